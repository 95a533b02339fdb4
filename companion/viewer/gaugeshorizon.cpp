/*
 * Draws an attitude from two telemetry variables and lets the user pick them in a dialog. The
 * chosen pairs come from load or from the dialog, and both routes go through setSensors, which
 * stores them and redraws at the last cursor time. From then on values reach the QML page in two
 * ways that both end in setAttitude: dataAdded shows the newest samples, mouseOverTimestampMoved
 * the values at a cursor time. Until connectManager has run there is no telemetry to look in, so
 * the instrument stays level.
 */
#include "gaugeshorizon.h"

#include "gaugespage.h"
#include "shell/jsonutil.h"
#include "shell/widgetmanager.h"
#include "telemetry/telemetrydata.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDragEnterEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QQuickItem>
#include <QVBoxLayout>

#include <cmath>

// ---------------------------------------------------------------------------------------------
// Properties dialog

WidgetHorizonProperties::WidgetHorizonProperties(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Horizon properties"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    // The dialog follows its size hint and cannot be resized by hand, so it grows when longer
    // sensor names fill the lists.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* group = new QGroupBox(tr("Selected sensors"), this);
    auto* form = new QFormLayout(group);
    rollCombo = new QComboBox(group);
    pitchCombo = new QComboBox(group);
    auto* rollLabel = new QLabel(tr("Roll"), group);
    auto* pitchLabel = new QLabel(tr("Pitch"), group);
    rollLabel->setBuddy(rollCombo);
    pitchLabel->setBuddy(pitchCombo);
    form->addRow(rollLabel, rollCombo);
    form->addRow(pitchLabel, pitchCombo);
    layout->addWidget(group);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &WidgetHorizonProperties::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &WidgetHorizonProperties::reject);
    layout->addWidget(buttons);
    initCombobox(rollCombo);
    initCombobox(pitchCombo);
    adjustSize();
}

// Expects an empty list: the "Not set" entry becomes index 0 and so the current one, the separator
// takes index 1, and sensors follow from index 2. The entry carries a default pair, so accept can
// read it like any other choice.
void WidgetHorizonProperties::initCombobox(QComboBox* chooser)
{
    chooser->addItem(tr("Not set"), QVariant::fromValue(TelemetrySimplePair()));
    chooser->insertSeparator(1);
}

// Rebuilds both lists from the telemetry, so setTelemetry has to come first; with none set, the
// lists offer just "Not set". The pairs are kept as the state that accept compares against.
void WidgetHorizonProperties::setSelectedSensors(TelemetrySimplePair r, TelemetrySimplePair p)
{
    roll = r;
    pitch = p;
    rollCombo->clear();
    pitchCombo->clear();
    initCombobox(rollCombo);
    initCombobox(pitchCombo);
    if (telemetry != nullptr) {
        for (const TelemetrySensor& sensor : telemetry->getConstData().getConstSensors()) {
            for (const TelemetryVar& var : sensor.getConstVariables()) {
                const uint32_t type = var.getType();
                // Variables of other type codes are left out of both lists.
                if (type != 0 && type != 1 && type != 4 && type != 8 && type != 12)
                    continue;
                const TelemetrySimplePair pair(sensor.getId(), var.getParam());
                const QString text = QStringLiteral("%1: %2").arg(sensor.getName(), var.getName());
                rollCombo->addItem(text, QVariant::fromValue(pair));
                pitchCombo->addItem(text, QVariant::fromValue(pair));
                // The entry was just appended, so its index is count() - 1: the first sensor entry
                // makes the count 3 and gets index 2. A pair that matches nothing leaves its list
                // on "Not set".
                if (pair == roll)
                    rollCombo->setCurrentIndex(rollCombo->count() - 1);
                if (pair == pitch)
                    pitchCombo->setCurrentIndex(pitchCombo->count() - 1);
            }
        }
    }
    adjustSize();
}

// Reports both pairs together, even if one alone was changed, and stays silent when neither
// differs from what setSelectedSensors was given. The signal goes out before the base class closes
// the dialog, which deletes itself on close.
void WidgetHorizonProperties::accept()
{
    const TelemetrySimplePair r = rollCombo->currentData(Qt::UserRole).value<TelemetrySimplePair>();
    const TelemetrySimplePair p = pitchCombo->currentData(Qt::UserRole).value<TelemetrySimplePair>();
    if (r != roll || p != pitch)
        emit selectedSensorsChanged(r, p);
    QDialog::accept();
}

// ---------------------------------------------------------------------------------------------
// Horizon

WidgetHorizon::WidgetHorizon(QWidget* parent)
    : StudioWidget<QQuickWidget>(parent)
{
    setResizeMode(QQuickWidget::SizeRootObjectToView);
    // Connected before setSource, because a local page can finish loading inside that call and its
    // status change would otherwise be missed.
    connect(this, &QQuickWidget::statusChanged, this, [this](QQuickWidget::Status s) { gauges::pageReady(this, s); });
    setSource(QUrl(QStringLiteral("qrc:///Qml/Qml/Horizon.qml")));
    if (status() == QQuickWidget::Error)
        gauges::pageReady(this, status());
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &WidgetHorizon::showContextMenu);
    // Needs the page's root object, so it comes after setSource; without a root it does nothing.
    clear();
    setAcceptDrops(true);
}

void WidgetHorizon::connectManager(WidgetManager* m)
{
    manager = m;
    connect(m, &WidgetManager::updateSensorsRequest, this, &WidgetHorizon::sensorsUpdated);
    connect(m, &WidgetManager::valueAddedRequest, this, &WidgetHorizon::dataAdded);
    // The lambda narrows the manager's long timestamp to the int that the slot and lastTime use.
    connect(m, &WidgetManager::mouseOverTimestampRequest, this,
            [this](long timestamp, bool override) { mouseOverTimestampMoved(int(timestamp), override); });
}

// The one place that writes to the page. With no root object, as after a failed load, the angles
// are dropped.
void WidgetHorizon::setAttitude(double rollDeg, double pitchDeg)
{
    if (QQuickItem* root = rootObject()) {
        root->setProperty("rollDeg", rollDeg);
        root->setProperty("pitchDeg", pitchDeg);
    }
}

void WidgetHorizon::clear()
{
    setAttitude(0, 0);
}

int WidgetHorizon::save(Json* json, bool isExport)
{
    // An export carries no sensor choice; just a normal save writes the two pairs.
    if (isExport)
        return 0;
    gauges::writePair(*json, "RollSensor", m_roll);
    gauges::writePair(*json, "PitchSensor", m_pitch);
    return 0;
}

// Starts from the current pairs and overwrites what the entry holds, so a missing key or element
// keeps its present value. For example, with roll at (5, 2), an entry "RollSensor": [7] gives (7,
// 2).
int WidgetHorizon::load(Vector<JsonKeyValue*>* object)
{
    TelemetrySimplePair r = m_roll;
    TelemetrySimplePair p = m_pitch;
    for (const auto& [key, pair] : {std::pair{"RollSensor", &r}, std::pair{"PitchSensor", &p}}) {
        if (Vector<JsonValue*>* array = Json::findArray(key, object)) {
            if (const int* id = Json::findInt(0, array))
                pair->sensorId = uint32_t(*id);
            if (const int* param = Json::findInt(1, array))
                pair->param = uint32_t(*param);
        }
    }
    // Both pairs are applied in one call, so the instrument is redrawn once and not with a
    // half-loaded choice.
    setSensors(r, p);
    return 0;
}

// Redraws at lastTime through sensorsUpdated, or levels the instrument when there is no telemetry
// to read.
void WidgetHorizon::setSensors(TelemetrySimplePair roll, TelemetrySimplePair pitch)
{
    m_roll = roll;
    m_pitch = pitch;
    if (manager != nullptr && manager->getTelemetry() != nullptr)
        sensorsUpdated(&manager->getTelemetry()->getConstData().getConstSensors());
    else
        clear();
}

const QList<TelemetrySensor>* WidgetHorizon::currentSensors() const
{
    if (manager == nullptr || manager->getTelemetry() == nullptr)
        return nullptr;
    return &manager->getTelemetry()->getConstData().getConstSensors();
}

// The first sensor with the id decides: if it lacks the parameter, the result is whatever
// getConstVar gives, and no later sensor is tried. Callers must check for null.
const TelemetryVar* WidgetHorizon::findVar(const QList<TelemetrySensor>* sensors, const TelemetrySimplePair& pair)
{
    if (sensors == nullptr)
        return nullptr;
    for (const TelemetrySensor& sensor : *sensors) {
        if (sensor.getId() == pair.sensorId)
            return sensor.getConstVar(int(pair.param));
    }
    return nullptr;
}

// The list passed in is ignored, since the variables are looked up afresh. Override is true so
// that the last cursor time is evaluated again against the new data.
void WidgetHorizon::sensorsUpdated(const QList<TelemetrySensor>*)
{
    mouseOverTimestampMoved(lastTime, true);
}

// Shows the newest sample of both variables. Any early return leaves the last attitude standing,
// unlike mouseOverTimestampMoved, which levels the instrument when it has nothing to show.
void WidgetHorizon::dataAdded(const QList<TelemetrySensor>*)
{
    const TelemetryVar* rollVar = rollVariable();
    const TelemetryVar* pitchVar = pitchVariable();
    if (rollVar == nullptr || pitchVar == nullptr || manager == nullptr || manager->getTelemetry() == nullptr)
        return;
    const TelemetryDataPackage& p = manager->getTelemetry()->getConstData();
    // Both sensors must be current; one stale angle beside a fresh one would draw an attitude that
    // never occurred.
    if (!p.isTelemetryActual(m_roll.sensorId, uint8_t(m_roll.param)) ||
        !p.isTelemetryActual(m_pitch.sensorId, uint8_t(m_pitch.param)))
        return;
    // last() must not be called on an empty list, so this check has to precede it.
    if (rollVar->getConstItems().isEmpty() || pitchVar->getConstItems().isEmpty() || rootObject() == nullptr)
        return;
    setAttitude(rollVar->getConstItems().last().getDouble(rollVar), pitchVar->getConstItems().last().getDouble(pitchVar));
}

void WidgetHorizon::mouseOverTimestampMoved(int timestamp, bool overriden)
{
    // Stored even when nothing can be drawn, so a later sensorsUpdated can draw this moment once
    // the data is there.
    lastTime = timestamp;
    const TelemetryVar* rollVar = rollVariable();
    const TelemetryVar* pitchVar = pitchVariable();
    if (rootObject() != nullptr && rollVar != nullptr && pitchVar != nullptr && overriden) {
        // The lookup takes the time divided by 1000, so a timestamp of 1500 is read at 1.5,
        // interpolated linearly between samples.
        const double r = rollVar->getRawDoubleAt(double(timestamp) / 1000.0, TelemetryVar::Linear);
        const double p = pitchVar->getRawDoubleAt(double(timestamp) / 1000.0, TelemetryVar::Linear);
        // A NaN in either angle drops both and falls through to clear, so the page never receives
        // NaN from here.
        if (!std::isnan(r) && !std::isnan(p)) {
            setAttitude(r, p);
            return;
        }
    }
    clear();
}

void WidgetHorizon::showContextMenu(const QPoint& point)
{
    // Built on first use and then reused; the widget is its parent and deletes it.
    if (contextMenu == nullptr) {
        contextMenu = new QMenu(this);
        connect(contextMenu->addAction(tr("Properties")), &QAction::triggered, this,
                &WidgetHorizon::openPropertiesWidnow);
    }
    contextMenu->popup(mapToGlobal(point));
}

// The order matters: the telemetry is set before the lists are built from it, and the signal is
// connected before the dialog opens. open() returns at once, so the choice arrives later through
// setSensors.
void WidgetHorizon::openPropertiesWidnow()
{
    auto* d = new WidgetHorizonProperties(this);
    d->setAttribute(Qt::WA_DeleteOnClose);
    if (manager != nullptr)
        d->setTelemetry(manager->getTelemetry());
    d->setSelectedSensors(m_roll, m_pitch);
    connect(d, &WidgetHorizonProperties::selectedSensorsChanged, this, &WidgetHorizon::setSensors);
    dialog = d;
    d->open();
}

void WidgetHorizon::dragEnterEvent(QDragEnterEvent* event)
{
    dragMoveEvent(event);
}

void WidgetHorizon::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData()->hasFormat(QString::fromLatin1(kSensorMime)))
        event->acceptProposedAction();
    else
        event->ignore();
}

// The dropped sensor is not read. It could mean roll or pitch, so the drop opens the dialog where
// both are picked.
void WidgetHorizon::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasFormat(QString::fromLatin1(kSensorMime))) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    openPropertiesWidnow();
}
