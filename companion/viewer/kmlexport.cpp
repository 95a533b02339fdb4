#include "kmlexport.h"

#include "shell/widgetmanager.h"
#include "telemetry/telemetrydata.h"
#include "telemetry/telemetryunits.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QTextStream>
#include <QVBoxLayout>

namespace {

const char* const kNamespace = "http://earth.google.com/kml/2.0";
const char* const kIconHost = "http://maps.google.com";

}  // namespace

// ---------------------------------------------------------------------------------------------
// Dialog

DialogKMLExport::DialogKMLExport(WidgetManager* manager, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DialogKMLExport"));
    resize(400, 288);
    setWindowTitle(tr("KML Export Properties"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    auto* group = new QGroupBox(tr("Coordinate properties"), this);
    group->setObjectName(QStringLiteral("groupBox"));
    auto* form = new QFormLayout(group);
    form->setObjectName(QStringLiteral("formLayout"));
    comboLat = new QComboBox(group);
    comboLon = new QComboBox(group);
    comboAlt = new QComboBox(group);
    comboLat->setObjectName(QStringLiteral("comboLat"));
    comboLon->setObjectName(QStringLiteral("comboLon"));
    comboAlt->setObjectName(QStringLiteral("comboAlt"));
    form->addRow(new QLabel(tr("GPS Latitude"), group), comboLat);
    form->addRow(new QLabel(tr("GPS Longitude"), group), comboLon);
    form->addRow(new QLabel(tr("Altitude"), group), comboAlt);
    layout->addWidget(group);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttonBox);

    QList<TelemetrySensor> sensors;
    if (manager != nullptr && manager->getTelemetry() != nullptr)
        sensors = manager->getTelemetry()->getConstData().getConstSensors();
    fillCombobox(sensors, comboAlt, 3);
    connect(comboAlt, &QComboBox::currentIndexChanged, this, &DialogKMLExport::checkEnabled);
    fillCombobox(sensors, comboLat, 1);
    connect(comboLat, &QComboBox::currentIndexChanged, this, &DialogKMLExport::checkEnabled);
    fillCombobox(sensors, comboLon, 2);
    connect(comboLon, &QComboBox::currentIndexChanged, this, &DialogKMLExport::checkEnabled);
}

QComboBox* DialogKMLExport::list(int which) const
{
    return which == 1 ? comboLat : (which == 2 ? comboLon : comboAlt);
}

bool DialogKMLExport::okEnabled() const
{
    return buttonBox->button(QDialogButtonBox::Ok)->isEnabled();
}

void DialogKMLExport::checkEnabled()
{
    buttonBox->button(QDialogButtonBox::Ok)
        ->setEnabled(comboLat->currentIndex() >= 0 && comboLon->currentIndex() >= 0 && comboAlt->currentIndex() >= 0);
}

TelemetrySimplePair DialogKMLExport::getSelectedParam(int which) const
{
    if (which < 1 || which > 3)
        return {};
    const QComboBox* combo = list(which);
    if (combo->currentIndex() < 0)
        return {};
    return combo->currentData(Qt::UserRole).value<TelemetrySimplePair>();
}

QIcon DialogKMLExport::getIcon(const TelemetryVar* var)
{
    if (var->getType() == TelemetryItem::Gps)
        return QIcon(QStringLiteral(":/Icons/Program/Resources/globe16x16.png"));
    if (var->getType() == TelemetryItem::DateTime)
        return QIcon(QStringLiteral(":/Icons/Program/Resources/clock16x16.png"));
    if (!var->getConstItems().isEmpty())
        return QIcon(QStringLiteral(":/Icons/Program/Resources/chart16x16.png"));
    return QIcon(QStringLiteral(":/Icons/Program/Resources/cancel16x16.png"));
}

bool DialogKMLExport::suits(const TelemetrySensor& sensor, const TelemetryVar& var, int which)
{
    if (which == 1)
        return var.getType() == TelemetryItem::Gps && var.isGPSLat();
    if (which == 2)
        return var.getType() == TelemetryItem::Gps && !var.isGPSLat();
    if (ID_IsLumex(uint16_t(sensor.getId())))
        return var.getParam() == 6 || var.getParam() == 9;
    if (var.getRawUnit() != QLatin1String("m"))
        return false;
    for (const char* word : {"alti", "hoehe", "vyska", "alt."}) {
        if (var.getName().contains(QLatin1String(word), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

void DialogKMLExport::fillCombobox(const QList<TelemetrySensor>& sensors, QComboBox* combo, int which)
{
    bool preselected = false;
    for (int s = 0; s < sensors.size(); ++s) {
        const TelemetrySensor& sensor = sensors[s];
        const QString label = sensor.getName().isEmpty() ? QString() : sensor.getName() + QStringLiteral(": ");
        for (const TelemetryVar& var : sensor.getConstVariables()) {
            const QString number = QStringLiteral("%1").arg(var.getParam(), 2, 10, QLatin1Char(' '));
            const QString text = var.getName().isEmpty()
                                     ? tr("%1%2. Param").arg(label, number)
                                     : tr("%1%2. %3\t[%4]").arg(label, number, var.getName(), var.getRawUnit());
            combo->addItem(getIcon(&var), text,
                           QVariant::fromValue(TelemetrySimplePair(var.getSensorID(), var.getParam())));
            if (!preselected && suits(sensor, var, which)) {
                combo->setCurrentIndex(combo->count() - 1);
                preselected = true;
            }
        }
        if (s + 1 < sensors.size())
            combo->insertSeparator(combo->count());
    }
    if (!preselected)
        buttonBox->button(QDialogButtonBox::Ok)->setEnabled(false);
}

// ---------------------------------------------------------------------------------------------
// Writer

void KmlWriter::setFlightPoints(const TelemetryVar* latitude, const TelemetryVar* longitude, const TelemetryVar* altitude)
{
    lat = latitude;
    lon = longitude;
    alt = altitude;
}

double KmlWriter::latitudeAt(int index) const
{
    const qint64 t = lon->getConstItems()[index].getTimestamp();
    return lat->getDoubleAt(double(t) / 1000.0, TelemetryVar::Linear);
}

double KmlWriter::altitudeAt(qint64 timestamp) const
{
    if (alt == nullptr || alt->getConstItems().isEmpty())
        return 0;
    int index = alt->getIndexByTimestamp(timestamp);
    // After the altitude's last sample its last value holds.
    if (index < 0)
        index = int(alt->getConstItems().size()) - 1;
    return alt->getConstItems()[index].getRawDouble();
}

bool KmlWriter::isFix(int index) const
{
    return lon->getConstItems()[index].getRawDouble() != 0 && latitudeAt(index) != 0;
}

bool KmlWriter::hasTrack() const
{
    if (lat == nullptr || lon == nullptr)
        return false;
    for (int i = 0; i < lon->getConstItems().size(); ++i) {
        if (isFix(i))
            return true;
    }
    return false;
}

QString KmlWriter::coordinate(int index) const
{
    const TelemetryItem& item = lon->getConstItems()[index];
    QString text;
    QTextStream out(&text);
    out << QString::number(item.getRawDouble(), 'f', 7) << ',' << QString::number(latitudeAt(index), 'f', 7) << ','
        << altitudeAt(item.getTimestamp()) << ' ';
    out.flush();
    return text;
}

void KmlWriter::streamCoordinates(QTextStream& out) const
{
    for (int i = 0; i < lon->getConstItems().size(); ++i) {
        if (lon->getConstItems()[i].getRawDouble() == 0 || latitudeAt(i) == 0)
            continue;
        out << coordinate(i) << '\n';
    }
}

void KmlWriter::streamPoint(QTextStream& out, const char* name, const char* icon, int index) const
{
    out << "  <Placemark>\n";
    out << "    <name>" << name << "</name>\n";
    out << "    <Style>\n";
    out << "      <IconStyle>\n";
    out << "        <Icon>\n";
    out << "          <href>" << kIconHost << "/mapfiles/kml/paddle/" << icon << "</href>\n";
    out << "        </Icon>\n";
    out << "      </IconStyle>\n";
    out << "    </Style>\n";
    out << "    <Point>\n";
    out << "      <altitudeMode>absolute</altitudeMode>\n";
    out << "      <coordinates>" << coordinate(index) << "</coordinates>\n";
    out << "    </Point>\n";
    out << "  </Placemark>\n";
}

void KmlWriter::streamStart(QTextStream& out) const
{
    // The first fix from the departure on: a log may start before the receiver has one.
    const int count = int(lon->getConstItems().size());
    int index = std::clamp(departure, 0, count - 1);
    for (int i = index; i < count; ++i) {
        if (isFix(i)) {
            index = i;
            break;
        }
    }
    streamPoint(out, "Start", "go.png", index);
}

void KmlWriter::streamLanding(QTextStream& out)
{
    const int count = int(lon->getConstItems().size());
    if (finish >= count)
        finish = count - 1;
    int index = std::max(finish, 0);
    // The last fix up to the finish: a log may go on after the fix was lost.
    for (int i = index; i >= 0; --i) {
        if (isFix(i)) {
            index = i;
            break;
        }
    }
    streamPoint(out, "Landing", "red-square.png", index);
}

bool KmlWriter::save(const QString& path)
{
    if (lat == nullptr || lon == nullptr || lon->getConstItems().isEmpty())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QTextStream out(&file);
    out.setEncoding(QStringConverter::Utf8);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out << "<kml xmlns=\"" << kNamespace << "\">\n";
    out << "  <Folder>";
    out << "   <Placemark>\n";
    out << "     <name>GPS tracklog</name>\n";
    out << "     <description></description>\n";
    out << "     <visibility>1</visibility>\n";
    out << "     <open>0</open>\n";
    out << "     <Style>\n";
    out << "       <LineStyle>\n";
    out << "         <color>ff00a5ff</color>\n";
    out << "         <width>3</width>\n";
    out << "       </LineStyle>\n";
    out << "     </Style>\n";
    out << "     <LineString>\n";
    out << "     <altitudeMode>absolute</altitudeMode>\n";
    out << "     <coordinates>\n";
    streamCoordinates(out);
    out << "     </coordinates>\n";
    out << "   </LineString>\n";
    out << " </Placemark>\n";
    streamStart(out);
    streamLanding(out);
    out << "  </Folder>\n";
    out << "</kml>\n";
    out.flush();
    if (out.status() != QTextStream::Ok) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
