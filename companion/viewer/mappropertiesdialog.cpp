/*
 * Edits the map's position sensors, displayed time span and three-point colour scale, and sends
 * changes out through propertiesUpdated while the dialog is still open. setProperties loads a set
 * of values into the widgets and keeps a second copy, which reject sends back if anything was
 * changed. While it fills the widgets the updating flag is set, and the handlers return early
 * instead of treating the filling as user input. The sensor lists come from the manager's
 * telemetry, so the manager has to be in place before setProperties runs.
 */
#include "mappropertiesdialog.h"

#include "shell/widgetmanager.h"
#include "telemetry/telemetrydata.h"
#include "telemetry/telemetryunits.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QVBoxLayout>

// The widgets are created first because setupUI places them in layouts and connectSignals hooks
// them up. They are children of the dialog and are deleted with it. The sensor lists stay empty
// until setProperties is called.
WidgetMapsProperties::WidgetMapsProperties(QWidget* parent)
    : QDialog(parent, Qt::Window)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setWindowTitle(tr("Map properties"));
    minColorDialog = new QColorDialog(this);
    midColorDialog = new QColorDialog(this);
    maxColorDialog = new QColorDialog(this);
    latitudeCombo = new QComboBox(this);
    longitudeCombo = new QComboBox(this);
    restrictCheck = new QCheckBox(tr("Restrict displayed route"), this);
    restrictTimeSpin = new QSpinBox(this);
    lineColorCheck = new QCheckBox(tr("Change line color"), this);
    minColorButton = new QPushButton(this);
    midColorButton = new QPushButton(this);
    maxColorButton = new QPushButton(this);
    minValueSpin = new QSpinBox(this);
    midValueSpin = new QSpinBox(this);
    maxValueSpin = new QSpinBox(this);
    altitudeCombo = new QComboBox(this);
    setupUI();
    // Connected after setupUI, so setting ranges there cannot trigger the handlers.
    connectSignals();
}

QSpinBox* WidgetMapsProperties::valueBox(int which) const
{
    // 0 selects the low end of the scale, 1 the middle, and any other number the high end;
    // colourButton and colourDialog use the same numbering.
    return which == 0 ? minValueSpin : (which == 1 ? midValueSpin : maxValueSpin);
}

QPushButton* WidgetMapsProperties::colourButton(int which) const
{
    return which == 0 ? minColorButton : (which == 1 ? midColorButton : maxColorButton);
}

QColorDialog* WidgetMapsProperties::colourDialog(int which) const
{
    return which == 0 ? minColorDialog : (which == 1 ? midColorDialog : maxColorDialog);
}

void WidgetMapsProperties::setupUI()
{
    // Lets a click on an empty part of the dialog take the focus from a spin box, which ends the
    // edit there and fires its editingFinished.
    setFocusPolicy(Qt::ClickFocus);
    auto* layout = new QVBoxLayout(this);

    auto* position = new QGroupBox(tr("Position sensor"), this);
    auto* grid = new QGridLayout(position);
    grid->addWidget(new QLabel(tr("Latitude"), position), 0, 0);
    grid->addWidget(latitudeCombo, 0, 1);
    grid->addWidget(new QLabel(tr("Longitude"), position), 0, 3);
    grid->addWidget(longitudeCombo, 0, 4);
    grid->addWidget(restrictCheck, 1, 0, 1, 2);
    grid->addWidget(new QLabel(tr("Display only last"), position), 1, 3);
    grid->addWidget(restrictTimeSpin, 1, 4);
    // Column 2 is an elastic gap across both rows, which keeps the latitude side and the longitude
    // side apart.
    grid->addItem(new QSpacerItem(10, 10, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2, 2, 1);
    grid->setColumnStretch(2, 1);
    for (QComboBox* combo : {latitudeCombo, longitudeCombo}) {
        combo->setMinimumWidth(80);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    }
    restrictTimeSpin->setSuffix(QStringLiteral("s"));
    restrictTimeSpin->setAlignment(Qt::AlignRight);
    restrictTimeSpin->setRange(0, 999);
    layout->addWidget(position);

    auto* colours = new QGroupBox(tr("Line color"), this);
    auto* box = new QVBoxLayout(colours);
    auto* row = new QHBoxLayout;
    row->addWidget(lineColorCheck);
    row->addStretch(1);
    row->addWidget(new QLabel(tr("Sensor"), colours));
    row->addWidget(altitudeCombo);
    altitudeCombo->setMinimumWidth(80);
    altitudeCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    box->addLayout(row);
    auto* scale = new QGridLayout;
    scale->addWidget(new QLabel(tr("Color"), colours), 0, 0);
    scale->addWidget(new QLabel(tr("Value"), colours), 1, 0);
    QPushButton* buttons[3] = {minColorButton, midColorButton, maxColorButton};
    QSpinBox* spins[3] = {minValueSpin, midValueSpin, maxValueSpin};
    for (int i = 0; i < 3; ++i) {
        buttons[i]->setMinimumHeight(20);
        scale->addWidget(buttons[i], 0, 2 + 2 * i);
        scale->addWidget(spins[i], 1, 2 + 2 * i);
        spins[i]->setAlignment(Qt::AlignRight);
        spins[i]->setMinimumWidth(100);
        spins[i]->setRange(-1000000, 1000000);
        // Sends the spin box's key presses through eventFilter first, which handles the Enter key.
        spins[i]->installEventFilter(this);
    }
    // Buttons and spin boxes sit in columns 2, 4 and 6 (2 + 2 * i), so the odd columns around them
    // take the elastic gaps.
    for (int c : {1, 3, 5, 7}) {
        scale->addItem(new QSpacerItem(10, 10, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, c, 2, 1);
        scale->setColumnStretch(c, 1);
    }
    box->addLayout(scale);
    layout->addWidget(colours);

    auto* buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &WidgetMapsProperties::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &WidgetMapsProperties::reject);
    buttonBox->button(QDialogButtonBox::Ok)->setDefault(true);
    layout->addWidget(buttonBox);
    // Ties the dialog to its size hint: it grows or shrinks when the combo boxes adjust to new
    // sensor names, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void WidgetMapsProperties::connectSignals()
{
    connect(latitudeCombo, &QComboBox::currentIndexChanged, this, &WidgetMapsProperties::setLatitudeSensor);
    connect(longitudeCombo, &QComboBox::currentIndexChanged, this, &WidgetMapsProperties::setLongitudeSensor);
    connect(restrictCheck, &QCheckBox::toggled, this, [this](bool checked) {
        if (updating)
            return;
        restrictTimeSpin->setEnabled(checked);
        properties.restrictRoute = checked;
        emit propertiesUpdated(properties);
    });
    connect(restrictTimeSpin, &QSpinBox::valueChanged, this, [this](int v) {
        if (updating)
            return;
        // The box shows seconds while the property holds milliseconds: 20 in the box is stored as
        // 20000.
        properties.restrictedTime = v * 1000;
        emit propertiesUpdated(properties);
    });
    connect(altitudeCombo, &QComboBox::currentIndexChanged, this, &WidgetMapsProperties::setAltitudeSensor);
    connect(lineColorCheck, &QCheckBox::toggled, this, [this](bool checked) {
        if (updating)
            return;
        // The toggled signal comes after the check box has changed, and updateColorButtons reads
        // the box itself, so it already sees the new state although customLineColor is stored one
        // line later.
        updateColorButtons(properties);
        properties.customLineColor = checked;
        emit propertiesUpdated(properties);
    });
    // currentColorChanged fires while the user is still choosing, so the map can follow the colour
    // before the colour dialog is closed. This is why a cancelled choice has to be undone in
    // rejectColor.
    connect(minColorDialog, &QColorDialog::currentColorChanged, this, &WidgetMapsProperties::setMinColor);
    connect(midColorDialog, &QColorDialog::currentColorChanged, this, &WidgetMapsProperties::setMidColor);
    connect(maxColorDialog, &QColorDialog::currentColorChanged, this, &WidgetMapsProperties::setMaxColor);
    for (QColorDialog* dialog : {minColorDialog, midColorDialog, maxColorDialog})
        connect(dialog, &QDialog::rejected, this, &WidgetMapsProperties::rejectColor);
    connect(minColorButton, &QPushButton::clicked, this, &WidgetMapsProperties::openMinColorDialog);
    connect(midColorButton, &QPushButton::clicked, this, &WidgetMapsProperties::openMidColorDialog);
    connect(maxColorButton, &QPushButton::clicked, this, &WidgetMapsProperties::openMaxColorDialog);
    // editingFinished is used rather than valueChanged so that half-typed numbers are not checked
    // against the neighbouring value. With a middle value of 100, typing 250 for the maximum
    // passes through 2 and 25, which would both be rejected as too small.
    connect(minValueSpin, &QSpinBox::editingFinished, this, &WidgetMapsProperties::setMinColorValue);
    connect(midValueSpin, &QSpinBox::editingFinished, this, &WidgetMapsProperties::setMidColorValue);
    connect(maxValueSpin, &QSpinBox::editingFinished, this, &WidgetMapsProperties::setMaxColorValue);
}

// Appends to the combo box, so the caller has to clear it first. It also selects the entry
// matching the pair stored in properties, which therefore must be set before the call.
void WidgetMapsProperties::fillCombobox(const QList<TelemetrySensor>* sensors, QComboBox* combo, Sensor kind)
{
    // Entry 0 carries a default pair and entry 1 is the separator, so real sensors start at index
    // 2. Other code relies on this when it tests currentIndex() > 0 for a chosen sensor.
    combo->addItem(tr("Not set"), QVariant::fromValue(TelemetrySimplePair()));
    combo->insertSeparator(1);
    if (sensors == nullptr)
        return;
    // The stored pair for this kind; if no variable matches it, the combo box stays on "Not set".
    const TelemetrySimplePair& field =
        kind == Latitude ? properties.sensorLat : (kind == Longitude ? properties.sensorLon : properties.sensorAlti);
    for (const TelemetrySensor& sensor : *sensors) {
        for (const TelemetryVar& var : sensor.getConstVariables()) {
            const uint32_t type = var.getType();
            bool accepted = false;
            if (kind == Latitude)
                accepted = type == TelemetryItem::Gps && var.isGPSLat();
            else if (kind == Longitude)
                accepted = type == TelemetryItem::Gps && !var.isGPSLat();
            else
                accepted = type != TelemetryItem::Gps && type != TelemetryItem::Text;
            // Latitude and longitude are separate GPS variables told apart by isGPSLat. The colour
            // sensor may be any variable that is neither GPS nor text.
            if (!accepted)
                continue;
            const TelemetrySimplePair pair(var.getSensorID(), var.getParam());
            combo->addItem(QStringLiteral("%1: %2").arg(sensor.getName(), var.getName()), QVariant::fromValue(pair));
            if (pair == field)
                combo->setCurrentIndex(combo->count() - 1);
        }
    }
}

// Looks the colour sensor up afresh on each call and returns nullptr when there is no manager or
// telemetry, so callers have to check the result.
const TelemetryVar* WidgetMapsProperties::colourVariable() const
{
    if (manager == nullptr || manager->getTelemetry() == nullptr)
        return nullptr;
    return manager->getTelemetry()->getConstData().getConstParamById(properties.sensorAlti);
}

void WidgetMapsProperties::setValueSuffix(const QString& unit)
{
    for (QSpinBox* spin : {minValueSpin, midValueSpin, maxValueSpin})
        spin->setSuffix(QStringLiteral(" ") + unit);
}

void WidgetMapsProperties::setProperties(const MapProperties& p)
{
    // Has to be set before the first clear(): clearing and refilling the combo boxes changes their
    // index, and the handlers would otherwise overwrite the properties just loaded and report them
    // as edits.
    updating = true;
    properties = p;
    // Kept unchanged during editing, as the state that reject compares with and restores.
    initialProperties = p;
    latitudeCombo->clear();
    longitudeCombo->clear();
    altitudeCombo->clear();
    const QList<TelemetrySensor>* sensors = nullptr;
    if (manager != nullptr && manager->getTelemetry() != nullptr)
        sensors = &manager->getTelemetry()->getConstData().getConstSensors();
    fillCombobox(sensors, latitudeCombo, Latitude);
    fillCombobox(sensors, longitudeCombo, Longitude);
    fillCombobox(sensors, altitudeCombo, Altitude);
    // The route can be restricted only when both coordinates were found in the lists. A stored
    // sensor missing from the telemetry shows as "Not set", but properties keeps its pair until
    // the user picks another.
    restrictCheck->setEnabled(latitudeCombo->currentIndex() > 0 && longitudeCombo->currentIndex() > 0);
    restrictCheck->setChecked(properties.restrictRoute);
    restrictTimeSpin->setEnabled(restrictCheck->isEnabled() && restrictCheck->isChecked());
    // Whole seconds only: 1500 ms shows as 1. The stored 1500 stays as it is until the user
    // changes the box, because updating is still set here.
    restrictTimeSpin->setValue(properties.restrictedTime / 1000);
    lineColorCheck->setEnabled(altitudeCombo->currentIndex() > 0);
    lineColorCheck->setChecked(properties.customLineColor);
    minColorDialog->setCurrentColor(properties.minColor);
    midColorDialog->setCurrentColor(properties.midColor);
    maxColorDialog->setCurrentColor(properties.maxColor);
    if (const TelemetryVar* var = colourVariable()) {
        minValueSpin->setValue(properties.minColorValue);
        midValueSpin->setValue(properties.midColorValue);
        maxValueSpin->setValue(properties.maxColorValue);
        setValueSuffix(var->getUnit());
    }
    // Comes after the check box and its enabled state are set, since both decide how the buttons
    // look.
    updateColorButtons(properties);
    updating = false;
}

// Takes the colours from r but the enabled state from the check box, so the scale is editable only
// with a colour sensor chosen and the box ticked.
void WidgetMapsProperties::updateColorButtons(const MapProperties& r)
{
    const bool enabled = lineColorCheck->isEnabled() && lineColorCheck->isChecked();
    const QColor colours[3] = {r.minColor, r.midColor, r.maxColor};
    QPushButton* buttons[3] = {minColorButton, midColorButton, maxColorButton};
    QSpinBox* spins[3] = {minValueSpin, midValueSpin, maxValueSpin};
    for (int i = 0; i < 3; ++i) {
        buttons[i]->setEnabled(enabled);
        spins[i]->setEnabled(enabled);
        QColor c = colours[i];
        // Fades the colour of a disabled button to about half opacity. Red (255, 0, 0) becomes
        // #7fff0000, which is why the style sheet needs the HexArgb form.
        if (!enabled)
            c.setAlpha(127);
        buttons[i]->setStyleSheet(QStringLiteral("background-color: %1; border-style: none;").arg(c.name(QColor::HexArgb)));
    }
}

// Shared by both coordinates: own and field are the side the user changed, other and otherField
// the opposite one. Both fields are references into properties, so assigning field updates the
// properties at once.
void WidgetMapsProperties::choosePosition(QComboBox* own, QComboBox* other, TelemetrySimplePair& field,
                                          const TelemetrySimplePair& otherField, int index)
{
    field = own->itemData(index).value<TelemetrySimplePair>();
    if (field != TelemetrySimplePair()) {
        restrictCheck->setEnabled(true);
    } else {
        restrictCheck->setEnabled(false);
        // If the box was ticked, this runs its toggled handler, which clears restrictRoute as
        // well.
        restrictCheck->setChecked(false);
    }
    restrictTimeSpin->setEnabled(restrictCheck->isEnabled() && restrictCheck->isChecked());
    // Latitude and longitude should come from one sensor, so only the sensor ids are compared; the
    // parameters differ by nature.
    if (field.sensorId != otherField.sensorId) {
        if (signalsBlocked()) {
            emit propertiesUpdated(properties);
            return;
        }
        // Silences the dialog's own signals, not those of the combo box, so the other side's
        // handler still runs and stores its field. Example: latitude moves to sensor 7 while
        // longitude is on sensor 3. The longitude box jumps to its first entry of sensor 7, the
        // nested call finds equal ids and goes no further, and its signal is swallowed. Listeners
        // then get the matched pair from the outer call.
        blockSignals(true);
        for (int i = 0; i < other->count(); ++i) {
            // The isValid test below skips the separator, which has no data and would otherwise
            // convert to a default pair and match "Not set".
            if (other->itemData(i).value<TelemetrySimplePair>().sensorId == field.sensorId &&
                other->itemData(i).isValid()) {
                other->setCurrentIndex(i);
                break;
            }
        }
        blockSignals(false);
    }
    // Left to the outer call, which runs with signals unblocked once both sides are settled.
    if (!signalsBlocked()) {
        properties.sensorValid =
            ID_indextab(uint16_t(field.sensorId)) == 1 ? TelemetrySimplePair(field.sensorId, 4) : TelemetrySimplePair();
    }
    emit propertiesUpdated(properties);
}

void WidgetMapsProperties::setLatitudeSensor(int index)
{
    // The index is -1 when the combo box is empty, and there is no item to read then.
    if (updating || index < 0)
        return;
    choosePosition(latitudeCombo, longitudeCombo, properties.sensorLat, properties.sensorLon, index);
}

void WidgetMapsProperties::setLongitudeSensor(int index)
{
    if (updating || index < 0)
        return;
    choosePosition(longitudeCombo, latitudeCombo, properties.sensorLon, properties.sensorLat, index);
}

void WidgetMapsProperties::setAltitudeSensor(int index)
{
    if (updating || index < 0)
        return;
    properties.sensorAlti = altitudeCombo->itemData(index).value<TelemetrySimplePair>();
    if (properties.sensorAlti != TelemetrySimplePair()) {
        lineColorCheck->setEnabled(true);
        // A new sensor brings its own value range, so the old scale is replaced by one spanning
        // that sensor's data.
        presetColorSpinboxes();
    } else {
        // Unticking runs the toggled handler, which stores customLineColor as false.
        lineColorCheck->setChecked(false);
        lineColorCheck->setEnabled(false);
    }
    updateColorButtons(properties);
    emit propertiesUpdated(properties);
}

void WidgetMapsProperties::presetColorSpinboxes()
{
    const TelemetryVar* var = colourVariable();
    if (var == nullptr)
        return;
    // The casts drop the fraction: a range of -3.7 to 120.9 gives -3 and 120, and a middle of 117
    // / 2 = 58.
    properties.minColorValue = int(var->getMinDouble());
    properties.maxColorValue = int(var->getMaxDouble());
    properties.midColorValue = (properties.minColorValue + properties.maxColorValue) / 2;
    setValueSuffix(var->getUnit());
    // setValue does not emit editingFinished, so the range checks do not run here and the order of
    // the three calls does not matter. The caller reports the change.
    minValueSpin->setValue(properties.minColorValue);
    maxValueSpin->setValue(properties.maxColorValue);
    midValueSpin->setValue(properties.midColorValue);
}

// Refreshes only the unit shown; the colour values and the sensor lists stay as they are.
void WidgetMapsProperties::sensorsChanged()
{
    if (const TelemetryVar* var = colourVariable())
        setValueSuffix(var->getUnit());
}

// Together with the middle and maximum handlers this keeps entered values in the order min <= mid
// <= max; equal neighbours are allowed.
void WidgetMapsProperties::setMinColorValue()
{
    if (updating)
        return;
    const int v = minValueSpin->value();
    if (v > properties.midColorValue) {
        minValueSpin->setValue(properties.midColorValue);
        return;
    }
    // editingFinished also fires when the box merely loses focus, so an unchanged value is not
    // reported again.
    if (v != properties.minColorValue) {
        properties.minColorValue = v;
        emit propertiesUpdated(properties);
    }
}

void WidgetMapsProperties::setMidColorValue()
{
    if (updating)
        return;
    const int v = midValueSpin->value();
    // The middle value has a neighbour on both sides, so it is checked against the maximum first
    // and then the minimum.
    if (v > properties.maxColorValue) {
        midValueSpin->setValue(properties.maxColorValue);
        return;
    }
    if (v < properties.minColorValue) {
        midValueSpin->setValue(properties.minColorValue);
        return;
    }
    if (v != properties.midColorValue) {
        properties.midColorValue = v;
        emit propertiesUpdated(properties);
    }
}

void WidgetMapsProperties::setMaxColorValue()
{
    if (updating)
        return;
    const int v = maxValueSpin->value();
    if (v < properties.midColorValue) {
        maxValueSpin->setValue(properties.midColorValue);
        return;
    }
    if (v != properties.maxColorValue) {
        properties.maxColorValue = v;
        emit propertiesUpdated(properties);
    }
}

bool WidgetMapsProperties::eventFilter(QObject* watched, QEvent* event)
{
    // Key_Enter is the keypad key; the main Return key has its own code, Key_Return, and passes
    // through.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter) {
        for (QSpinBox* spin : {minValueSpin, midValueSpin, maxValueSpin}) {
            if (watched == spin) {
                // Commits the value by hand, then drops the focus. Returning true consumes the
                // key, so it does not reach the default OK button and close the dialog. The focus
                // change may fire editingFinished again, which has no effect once the value is
                // stored.
                emit spin->editingFinished();
                setFocus();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void WidgetMapsProperties::openMinColorDialog()
{
    // Remembered before the dialog opens, because properties.minColor changes with each colour
    // tried; rejectColor goes back to this one.
    savedMinColor = properties.minColor;
    minColorDialog->setCurrentColor(properties.minColor);
    minColorDialog->show();
}

void WidgetMapsProperties::openMidColorDialog()
{
    savedMidColor = properties.midColor;
    midColorDialog->setCurrentColor(properties.midColor);
    midColorDialog->show();
}

void WidgetMapsProperties::openMaxColorDialog()
{
    savedMaxColor = properties.maxColor;
    maxColorDialog->setCurrentColor(properties.maxColor);
    maxColorDialog->show();
}

void WidgetMapsProperties::setMinColor(const QColor& color)
{
    if (updating)
        return;
    // Runs for each colour tried in the colour dialog and, through rejectColor, for the restored
    // one, so the button and listeners follow both.
    properties.minColor = color;
    updateColorButtons(properties);
    emit propertiesUpdated(properties);
}

void WidgetMapsProperties::setMidColor(const QColor& color)
{
    if (updating)
        return;
    properties.midColor = color;
    updateColorButtons(properties);
    emit propertiesUpdated(properties);
}

void WidgetMapsProperties::setMaxColor(const QColor& color)
{
    if (updating)
        return;
    properties.maxColor = color;
    updateColorButtons(properties);
    emit propertiesUpdated(properties);
}

void WidgetMapsProperties::rejectColor()
{
    // sender() is known only while a signal is being delivered, so this works as a slot and does
    // nothing when called directly.
    if (sender() == minColorDialog)
        setMinColor(savedMinColor);
    else if (sender() == midColorDialog)
        setMidColor(savedMidColor);
    else if (sender() == maxColorDialog)
        setMaxColor(savedMaxColor);
}

void WidgetMapsProperties::accept()
{
    // Nothing is sent here, because edits went out through propertiesUpdated as they were made.
    QDialog::accept();
}

void WidgetMapsProperties::reject()
{
    // Listeners have already received the edits, so cancelling has to send them the starting
    // values; without a change there is nothing to undo.
    if (properties != initialProperties)
        emit propertiesUpdated(initialProperties);
    QDialog::reject();
}
