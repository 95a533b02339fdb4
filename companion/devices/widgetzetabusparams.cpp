/*
 * Shows a device's parameters in a table and keeps two copies of them in step: the window's
 * settings, used for writing and export, and the table model's data. Values from the bus go to
 * both through the same signal. An edit in the table comes back as paramChanged and is sent on by
 * writeParam. Import and export stay disabled until the bus reports 100 percent.
 */
#include "devices/widgetzetabusparams.h"

#include "devices/serialportwrapper.h"
#include "devices/zetabusshared.h"
#include "devices/zetabustablemodel.h"
#include "shell/config.h"

#include <QCloseEvent>
#include <QDebug>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>

WidgetZetaBusParams::WidgetZetaBusParams(const Device& dev, SerialPortWrapper* serial, QWidget* parent)
    : QWidget(parent, Qt::Window), bus(serial), device(dev)
{
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(tr("Zeta Bus Device Properties"));
    resize(640, 480);

    model = new ZetaBusTableModel(this);
    view = new QTableView(this);
    importButton = new QPushButton(QIcon(QStringLiteral(":/Icons/Program/Resources/import16x16.png")),
                                   tr("Import settings from file..."), this);
    exportButton = new QPushButton(QIcon(QStringLiteral(":/Icons/Program/Resources/export16x16.png")),
                                   tr("Export settings to file..."), this);
    // Enabled by serialPercentage once the values have been read.
    importButton->setEnabled(false);
    exportButton->setEnabled(false);

    auto* grid = new QGridLayout(this);
    if (Config::getInstance()->checkDev)
        grid->addWidget(new QLabel(tr("RW values are editable in test mode."), this), 0, 0, 1, 3);
    grid->addWidget(view, 1, 0, 2, 3);
    grid->setRowStretch(1, 1);
    grid->addWidget(importButton, 3, 0, Qt::AlignLeft);
    grid->addWidget(exportButton, 3, 2, Qt::AlignRight);

    if (bus) {
        // The model listens to the bus itself, so checkLoaded below only has to update the
        // window's settings.
        connect(bus, &SerialPortWrapper::ZetaBusValuesLoaded, model, &ZetaBusTableModel::ZetaBusValuesLoaded,
                Qt::QueuedConnection);
        connect(bus, &SerialPortWrapper::ZetaBusValuesLoaded, this, &WidgetZetaBusParams::checkLoaded,
                Qt::QueuedConnection);
        connect(bus, &SerialPortWrapper::ZetaBusError, this, &WidgetZetaBusParams::ZetaBusError, Qt::QueuedConnection);
        connect(bus, &SerialPortWrapper::percentageChanged, this, &WidgetZetaBusParams::serialPercentage,
                Qt::QueuedConnection);
    }
    connect(importButton, &QPushButton::clicked, this, &WidgetZetaBusParams::importData);
    connect(exportButton, &QPushButton::clicked, this, &WidgetZetaBusParams::exportData);
    connect(model, &ZetaBusTableModel::paramChanged, this, &WidgetZetaBusParams::writeParam);

    // Runs last, because it needs the model and the view and may open a message box.
    buildMenu(true);
}

// Loads the description, fills the table and then activates the settings on the bus. With
// checkVersion set, a notice about the device is shown first if there is one.
void WidgetZetaBusParams::buildMenu(bool checkVersion)
{
    if (settings.loadDeviceSettings(&device) != 0) {
        dialogs.run([&] {
            QMessageBox::critical(this, tr("Error"),
                                  tr("Error loading device configuration file: %1").arg(ZetaBus::deviceName(device)));
        });
        // The constructor calls this method, so the object cannot be destroyed on the spot;
        // deletion waits for the event loop.
        deleteLater();
        return;
    }
    // Done before the settings go to the model and the bus, so that both get them with this
    // applied.
    settings.setParamsRefreshable(400, true);
    setWindowTitle(tr("Zeta Bus Device Properties: %1").arg(ZetaBus::deviceName(device)));
    if (checkVersion) {
        const QString notice = ZetaBus::outdatedNotice(device, settings);
        if (!notice.isEmpty())
            dialogs.run([&] { QMessageBox::information(this, tr("Device information"), notice); });
        // A bus error during the notice may have asked the window to close, and then nothing may
        // be activated any more.
        if (dialogs.closing())
            return;
    }
    view->setModel(model);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    view->horizontalHeader()->setSectionsClickable(false);
    view->horizontalHeader()->setStretchLastSection(true);
    view->verticalHeader()->setSectionsClickable(false);
    view->setShowGrid(true);
    view->setWordWrap(false);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    model->setZetaBusData(settings);
    // Comes after the data is set, since the column widths are measured from the contents.
    view->resizeColumnsToContents();
    ZetaBus::activate(bus, settings);
}

// Stores the value in the window's settings first and sends a copy of the updated parameter. An id
// that is not in the settings is ignored.
void WidgetZetaBusParams::writeParam(int paramId, int value)
{
    DevParamMap* p = settings.getParamById(uint16_t(paramId));
    if (!p)
        return;
    ZetaBus::storeValue(*p, uint32_t(value));
    ZetaBus::write(bus, DevParamVector{*p});
}

// Keeps the settings current for a later export or write; addresses they do not contain are
// skipped.
void WidgetZetaBusParams::checkLoaded(DevParamVector params)
{
    for (const DevParamMap& p : params)
        if (DevParamMap* own = settings.getDeviceParamByAddr(p.addr, nullptr))
            *own = p;
}

void WidgetZetaBusParams::exportData()
{
    ZetaBus::exportSettings(this, dialogs, settings);
}

void WidgetZetaBusParams::importData()
{
    DevParamVector written;
    if (!ZetaBus::importSettings(this, dialogs, settings, &written))
        return;
    // The import bypasses the model's own editing, so the model is filled again from the settings
    // before the values go to the device.
    model->setZetaBusData(settings);
    ZetaBus::write(bus, written);
}

void WidgetZetaBusParams::serialPercentage(int percent)
{
    // Both buttons are disabled again whenever a report below 100 arrives, so neither works on
    // half-read values.
    importButton->setEnabled(percent == 100);
    exportButton->setEnabled(percent == 100);
}

void WidgetZetaBusParams::ZetaBusError(QString error)
{
    // One box: errors after the first find the window closing.
    if (dialogs.closing())
        return;
    dialogs.run([&] { QMessageBox::critical(this, tr("Device error"), error, QMessageBox::Ok); });
    dialogs.close();
}

// Releases the settings on the bus while they still exist; WA_DeleteOnClose deletes the window,
// and them with it, after the event is accepted.
void WidgetZetaBusParams::closeEvent(QCloseEvent* event)
{
    ZetaBus::release(bus, settings);
    qDebug() << "Close";
    event->accept();
}
