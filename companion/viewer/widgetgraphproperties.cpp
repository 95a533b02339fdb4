/*
 * Edits a working copy of one curve's record and emits the whole copy through propertiesChanged
 * after a change. setProperties() loads the record into the form, with a flag that keeps the field
 * slots quiet meanwhile. After that a field slot changes its part of the copy and emits it. The
 * colour picker is a second, non-modal dialog with its own accept and cancel, which work on a
 * separately saved colour. Closing the main dialog emits once more: the edited copy on OK, the
 * loaded one on Cancel.
 */
#include "widgetgraphproperties.h"

#include "ui_widgetgraphproperties.h"

#include "shell/config.h"
#include "shell/databasemanager.h"
#include "telemetry/telemetryunits.h"

#include <QColorDialog>
#include <QPixmap>

#include <cmath>

WidgetGraphProperties::WidgetGraphProperties(const TelemetryProperties& record, const QString& sensorName,
                                             QWidget* parent)
    : QDialog(parent, Qt::Window)
    , ui(new Ui::WidgetGraphProperties)
    , colorPicker(nullptr)
{
    ui->setupUi(this);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    ui->buttonBox->button(QDialogButtonBox::Ok)->setDefault(true);
    colorPicker = new QColorDialog(record.color, this);
    colorPicker->setModal(false);

    // Queued, so the graph's reaction runs from the event loop and not inside the picker's own
    // signal. A notice that arrives after acceptColor() has applied the same colour is dropped by
    // the comparison in setColor().
    connect(colorPicker, &QColorDialog::currentColorChanged, this, &WidgetGraphProperties::setColor,
            Qt::QueuedConnection);
    connect(colorPicker, &QDialog::rejected, this, &WidgetGraphProperties::rejectColor);
    connect(colorPicker, &QColorDialog::colorSelected, this, &WidgetGraphProperties::acceptColor);
    connect(ui->colorButton, &QPushButton::clicked, this, &WidgetGraphProperties::openColorDialog);
    connect(ui->fillChartBox, &QCheckBox::toggled, this, &WidgetGraphProperties::fillChartChanged);
    connect(ui->lineWidthBox, &QDoubleSpinBox::valueChanged, this, &WidgetGraphProperties::lineWidthChanged);
    connect(ui->transparencyBox, &QDoubleSpinBox::valueChanged, this, &WidgetGraphProperties::transparencyChanged);
    connect(ui->showGridBox, &QCheckBox::toggled, this, &WidgetGraphProperties::showGridChanged);
    connect(ui->lockBox, &QCheckBox::toggled, this, &WidgetGraphProperties::fixedRangeChanged);
    connect(ui->autoRangeBox, &QCheckBox::toggled, this, &WidgetGraphProperties::autoRangeChanged);
    connect(ui->minBox, &QDoubleSpinBox::valueChanged, this, &WidgetGraphProperties::minChanged);
    connect(ui->maxBox, &QDoubleSpinBox::valueChanged, this, &WidgetGraphProperties::maxChanged);
    connect(ui->unitCombo, &QComboBox::currentTextChanged, this, &WidgetGraphProperties::unitChanged);
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &WidgetGraphProperties::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &WidgetGraphProperties::reject);

    // Comes after the connections are made; the updating flag keeps this first fill from being
    // emitted as edits.
    setProperties(record, sensorName);
}

WidgetGraphProperties::~WidgetGraphProperties()
{
    delete ui;
}

void WidgetGraphProperties::drawSwatch()
{
    QPixmap swatch(64, 32);
    swatch.fill(edited.color);
    ui->colorButton->setIcon(QIcon(swatch));
}

void WidgetGraphProperties::setUnitRowVisible(bool visible)
{
    ui->unitLabel->setVisible(visible);
    ui->unitCombo->setVisible(visible);
}

void WidgetGraphProperties::setProperties(const TelemetryProperties& record, const QString& sensorName)
{
    // The setters below fire the change signals synchronously. Without this flag the slots would
    // take them for user edits and emit the record while the form is half filled.
    updating = true;
    edited = record;
    loaded = record;
    loadedName = sensorName;
    savedColor = record.color;
    setWindowTitle(tr("Chart properties: %1").arg(sensorName));

    ui->lineWidthBox->setValue(record.lineWidth);
    ui->fillChartBox->setChecked(record.fillChart);
    // The record holds 0 to 255, the box shows percent: 128 appears as about 50.2, and
    // transparencyChanged() turns 50.2 back into 128.
    ui->transparencyBox->setValue(record.fillTransparency / 255.0 * 100);
    ui->transparencyBox->setEnabled(record.fillChart);
    ui->showGridBox->setChecked(record.showGrid);
    ui->autoRangeBox->setChecked(record.autoRange);
    ui->lockBox->setChecked(record.locked);
    ui->minBox->setValue(record.rangeMin);
    ui->maxBox->setValue(record.rangeMax);
    ui->minBox->setEnabled(!record.autoRange);
    ui->maxBox->setEnabled(!record.autoRange);

    SensorData stored;
    DatabaseManager* db = Config::getDatabase();
    const bool found = db != nullptr && db->getSensorDataById(record.sensor.sensorId, uchar(record.sensor.param), &stored);
    ui->unitCombo->clear();
    if (found) {
        const QList<QString> units = GetConvertList(stored.unit);
        // An empty list means there is nothing to convert to, so label and combo are hidden
        // together.
        if (!units.isEmpty()) {
            ui->unitCombo->addItems(units);
            ui->unitCombo->setCurrentText(record.convertToUnit);
            setUnitRowVisible(true);
            unitIndex = ui->unitCombo->currentIndex();
        } else {
            setUnitRowVisible(false);
            unitIndex = -1;
        }
    }
    drawSwatch();
    updating = false;
}

void WidgetGraphProperties::lineWidthChanged(double value)
{
    if (updating)
        return;
    edited.lineWidth = value;
    emit propertiesChanged(edited);
}

void WidgetGraphProperties::fillChartChanged(bool on)
{
    if (updating)
        return;
    edited.fillChart = on;
    ui->transparencyBox->setEnabled(on);
    emit propertiesChanged(edited);
}

void WidgetGraphProperties::transparencyChanged(double percent)
{
    if (updating)
        return;
    // Rounded to the nearest step: 50 percent is 127.5 and becomes 128. The percentage must stay
    // within 0 to 100, or the result no longer fits the eight bits.
    edited.fillTransparency = quint8(std::lround(percent / 100 * 255));
    emit propertiesChanged(edited);
}

void WidgetGraphProperties::showGridChanged(bool on)
{
    if (updating)
        return;
    edited.showGrid = on;
    emit propertiesChanged(edited);
}

void WidgetGraphProperties::fixedRangeChanged(bool on)
{
    if (updating)
        return;
    edited.locked = on;
    emit propertiesChanged(edited);
}

void WidgetGraphProperties::autoRangeChanged(bool on)
{
    if (updating)
        return;
    edited.autoRange = on;
    if (!on)
        edited.valueOffset = 0;
    ui->minBox->setEnabled(!on);
    ui->maxBox->setEnabled(!on);
    // A manual range is kept about 0.1 wide or more. With both limits at 2, the maximum becomes
    // 2.1. Setting the box calls maxChanged(), which emits too, so listeners can get two signals
    // for one click.
    if (!on && edited.rangeMax - edited.rangeMin <= 0.1) {
        edited.rangeMax = edited.rangeMin + 0.1;
        ui->maxBox->setValue(edited.rangeMax);
    }
    emit propertiesChanged(edited);
}

void WidgetGraphProperties::minChanged(double value)
{
    if (updating)
        return;
    // The edited end gives way, never the other one: with a maximum of 5, entering 4.95 leaves
    // only 0.05, so the minimum becomes 4.9. Writing that to the box enters this slot again; the
    // nested call sets the same value, which raises no further signal, and the recursion ends.
    if (edited.rangeMax - value <= 0.1) {
        edited.rangeMin = edited.rangeMax - 0.1;
        ui->minBox->setValue(edited.rangeMin);
    } else {
        edited.rangeMin = value;
    }
    emit propertiesChanged(edited);
}

void WidgetGraphProperties::maxChanged(double value)
{
    if (updating)
        return;
    // Mirror of minChanged(): with a minimum of 0, entering -3 gives a maximum of 0.1.
    if (value - edited.rangeMin <= 0.1) {
        edited.rangeMax = edited.rangeMin + 0.1;
        ui->maxBox->setValue(edited.rangeMax);
    } else {
        edited.rangeMax = value;
    }
    emit propertiesChanged(edited);
}

void WidgetGraphProperties::unitChanged(const QString& text)
{
    if (updating)
        return;
    edited.convertToUnit = text;
    unitIndex = ui->unitCombo->currentIndex();
    emit propertiesChanged(edited);
}

void WidgetGraphProperties::openColorDialog()
{
    colorPicker->show();
    // The picker is reused between openings, so it has to be given the current colour each time.
    colorPicker->setCurrentColor(edited.color);
}

void WidgetGraphProperties::setColor(const QColor& color)
{
    if (color == edited.color)
        return;
    edited.color = color;
    drawSwatch();
    if (!updating)
        emit propertiesChanged(edited);
}

void WidgetGraphProperties::acceptColor(const QColor& color)
{
    setColor(color);
    // From now on a cancelled picker returns to this colour instead of the one that was loaded.
    savedColor = color;
}

// Takes back the live preview: if red was saved and green is being tried, the curve turns red
// again. Other edits in the dialog are kept.
void WidgetGraphProperties::rejectColor()
{
    setColor(savedColor);
}

void WidgetGraphProperties::accept()
{
    if (ui->setDefaultBox->isChecked()) {
        SensorData stored;
        DatabaseManager* db = Config::getDatabase();
        // The sensor's row is read afresh and only its default fields are changed, so the rest is
        // written back as stored.
        if (db != nullptr && db->getSensorDataById(edited.sensor.sensorId, uchar(edited.sensor.param), &stored)) {
            stored.defaultColor = edited.color.rgb();
            // With auto range on, both default limits are stored as 0 and the numbers in the
            // disabled boxes are not kept.
            stored.defaultMin = edited.autoRange ? 0 : edited.rangeMin;
            stored.defaultMax = edited.autoRange ? 0 : edited.rangeMax;
            if (edited.convertToUnit.isEmpty() || edited.convertToUnit == stored.unitConversion)
                stored.unitConversion = QString();
            else
                stored.unitConversion = edited.convertToUnit;
            db->updateSensorData(stored);
        }
    }
    emit propertiesChanged(edited);
    // Must follow the emit, since listeners need the real sensor in the record. Afterwards
    // editedRecord() no longer names that sensor.
    edited.sensor = TelemetrySimplePair(0, 0);
    QDialog::accept();
}

// Also reached by Escape and by the window's close button, which QDialog routes here. The loaded
// record is emitted even if nothing was edited.
void WidgetGraphProperties::reject()
{
    edited = loaded;
    emit propertiesChanged(edited);
    edited.sensor = TelemetrySimplePair(0, 0);
    QDialog::reject();
}
