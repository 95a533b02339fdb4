// The main window's KML export of the open log's GPS track.
#include "mainwindow.h"

#include "config.h"
#include "viewer/kmlexport.h"
#include "widgetmanager.h"

#include <QDir>
#include <QFileDialog>

// Writes the GPS track of the open log to a KML file in one pass: one dialog names the three
// sensors, a second the target file, and the sensors are then looked up in the log and handed to
// the writer. Cancelling either dialog ends it silently, while a missing sensor, a track without a
// fix and a failed save each show an error.
void MainWindow::exportGPS()
{
    DialogKMLExport dialog(widgetManager, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString path = QFileDialog::getSaveFileName(this, tr("Save as KML file"),
                                                      QDir(Config::getInstance()->lastDir).absolutePath(),
                                                      tr("KML files (*.kml);;All files(*.*)"));
    if (path.isEmpty())
        return;
    Config::setLastDir(path);
    const TelemetryDataPackage& package = widgetManager->getTelemetry()->getConstData();
    const TelemetryVar* latitude = package.getConstParamById(dialog.getSelectedParam(1));
    const TelemetryVar* longitude = package.getConstParamById(dialog.getSelectedParam(2));
    const TelemetryVar* altitude = package.getConstParamById(dialog.getSelectedParam(3));
    // Has to come before the writer is set up, which dereferences longitude.
    if (latitude == nullptr || longitude == nullptr || altitude == nullptr) {
        critical(tr("Sensor Error"), tr("<b>Unable to export KML file:</b><ul><li>Sensor doesn't exist</li></ul>"));
        return;
    }
    KmlWriter writer;
    writer.setDeparture(0);
    // The longitude sensor's item count alone sets the end of the range.
    writer.setFinish(int(longitude->getConstItems().size()));
    writer.setFlightPoints(latitude, longitude, altitude);
    if (!writer.hasTrack()) {
        critical(tr("KML Export Error"), tr("<b>Unable to export KML file:</b><ul><li>The track has no GPS fix</li></ul>"));
        return;
    }
    if (!writer.save(path))
        critical(tr("KML Export Error"), tr("<b>Unable to export KML file:</b><ul><li>%1</li></ul>").arg(path));
}
