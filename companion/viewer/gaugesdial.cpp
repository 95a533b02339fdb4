#include "gaugesdial.h"

#include "gaugespage.h"
#include "shell/jsonutil.h"
#include "shell/widgetmanager.h"
#include "telemetry/telemetrydata.h"

#include <QCheckBox>
#include <QQuickItem>
#include <QCursor>
#include <QDebug>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <cmath>

// ---------------------------------------------------------------------------------------------
// Properties dialog

WidgetDialProperties::WidgetDialProperties(const DialProperties& p, QWidget* parent)
    : QDialog(parent, Qt::Window)
{
    setWindowTitle(tr("Dial properties"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(tr("Dial properties"), this);
    auto* box = new QVBoxLayout(group);
    autoCheck = new QCheckBox(tr("Automatic range"), group);
    box->addWidget(autoCheck);
    auto* form = new QFormLayout;
    maxSpin = new QDoubleSpinBox(group);
    minSpin = new QDoubleSpinBox(group);
    for (QDoubleSpinBox* spin : {maxSpin, minSpin}) {
        spin->setDecimals(2);
        spin->setRange(-1000000, 1000000);
    }
    form->addRow(tr("Manual range: Maximum"), maxSpin);
    form->addRow(tr("Manual range: Minimum"), minSpin);
    box->addLayout(form);
    layout->addWidget(group);
    layout->addStretch();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    layout->addWidget(buttons);
    connect(autoCheck, &QCheckBox::toggled, this, &WidgetDialProperties::autoRangeChanged);
    connect(minSpin, &QDoubleSpinBox::valueChanged, this, &WidgetDialProperties::minChanged);
    connect(maxSpin, &QDoubleSpinBox::valueChanged, this, &WidgetDialProperties::maxChanged);
    connect(buttons, &QDialogButtonBox::accepted, this, &WidgetDialProperties::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &WidgetDialProperties::reject);
    setProperties(p);
}

void WidgetDialProperties::setProperties(const DialProperties& p)
{
    properties = p;
    opening = p;
    const QSignalBlocker a(autoCheck);
    const QSignalBlocker b(minSpin);
    const QSignalBlocker c(maxSpin);
    autoCheck->setChecked(p.autoRange);
    minSpin->setEnabled(!p.autoRange);
    maxSpin->setEnabled(!p.autoRange);
    minSpin->setValue(p.min);
    maxSpin->setValue(p.max);
}

void WidgetDialProperties::autoRangeChanged(bool on)
{
    properties.autoRange = on;
    minSpin->setEnabled(!on);
    maxSpin->setEnabled(!on);
    if (!on && properties.max - properties.min <= 0.1) {
        properties.max = properties.min + 0.1;
        const QSignalBlocker block(maxSpin);
        maxSpin->setValue(properties.max);
    }
    emit propertiesChanged(properties);
}

void WidgetDialProperties::minChanged(double value)
{
    if (properties.max - value <= 0.1) {
        properties.min = properties.max - 0.1;
        const QSignalBlocker block(minSpin);
        minSpin->setValue(properties.min);
    } else {
        properties.min = value;
    }
    emit propertiesChanged(properties);
}

void WidgetDialProperties::maxChanged(double value)
{
    if (value - properties.min <= 0.1) {
        properties.max = properties.min + 0.1;
        const QSignalBlocker block(maxSpin);
        maxSpin->setValue(properties.max);
    } else {
        properties.max = value;
    }
    emit propertiesChanged(properties);
}

void WidgetDialProperties::accept()
{
    emit propertiesChanged(properties);
    QDialog::accept();
}

void WidgetDialProperties::reject()
{
    properties = opening;
    emit propertiesChanged(properties);
    QDialog::reject();
}

// ---------------------------------------------------------------------------------------------
// Dial

WidgetDial::WidgetDial(QWidget* parent)
    : StudioWidget<QQuickWidget>(parent)
{
    qRegisterMetaType<DialProperties>();
    setResizeMode(QQuickWidget::SizeRootObjectToView);
    setMinimumSize(200, 100);
    setAcceptDrops(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QQuickWidget::statusChanged, this, &WidgetDial::onStatusChanged);
    setSource(QUrl(QStringLiteral("qrc:///Qml/Qml/Dial.qml")));
    if (status() == QQuickWidget::Ready)
        onStatusChanged(status());
}

void WidgetDial::onStatusChanged(QQuickWidget::Status s)
{
    if (gauges::pageReady(this, s) && root == nullptr)
        bindRoot(rootObject());
}

void WidgetDial::bindRoot(QObject* newRoot)
{
    root = gauges::bindRoot(root, newRoot, this,
                            {{SIGNAL(sensorDropped(int, int)), SLOT(sensorDropped(int, int))},
                             {SIGNAL(popupMenu()), SLOT(popupMenu())},
                             {SIGNAL(setFocus()), SLOT(setFocus())}});
    // A page made again (the widget moved to another window, as "Undock window" does) starts
    // from its initial state: it gets the chosen variable back.
    if (root != nullptr && (sensorId != 0 || param != 0)) {
        setSensorLoaded(true, true);
        dataAdded(currentSensors());
    }
}

bool WidgetDial::event(QEvent* e)
{
    if (e->type() == QEvent::StyleChange && root != nullptr)
        root->setProperty("themeColor", gauges::themeColor());
    return QQuickWidget::event(e);
}

const QList<TelemetrySensor>* WidgetDial::currentSensors() const
{
    if (manager == nullptr || manager->getTelemetry() == nullptr)
        return nullptr;
    return &manager->getTelemetry()->getConstData().getConstSensors();
}

void WidgetDial::connectManager(WidgetManager* m)
{
    manager = m;
    connect(m, &WidgetManager::updateSensorsRequest, this, &WidgetDial::sensorsUpdated);
    connect(m, &WidgetManager::valueAddedRequest, this, &WidgetDial::dataAdded);
    connect(m, &WidgetManager::mouseOverTimestampRequest, this, &WidgetDial::mouseOverTimestampMoved);
}

int WidgetDial::save(Json* json, bool isExport)
{
    if (isExport)
        return 0;
    jsonutil::writeInt(*json, "Sensor", int(sensorId));
    jsonutil::writeInt(*json, "Param", param);
    json->openObjectVar("Props");
    json->openArray();
    json->addInt(properties.autoRange ? 1 : 0);
    json->addInt(int(std::lround(properties.min * 100)));
    json->addInt(int(std::lround(properties.max * 100)));
    json->addInt(properties.displayLatest ? 1 : 0);
    json->closeArray();
    json->closeObjectVar();
    return 0;
}

int WidgetDial::load(Vector<JsonKeyValue*>* object)
{
    const int* id = Json::findInt("Sensor", object);
    const int* p = Json::findInt("Param", object);
    if (id == nullptr || p == nullptr)
        return 0;
    sensorId = uint32_t(*id);
    param = *p;
    if (Vector<JsonValue*>* props = Json::findArray("Props", object)) {
        if (const int* v = Json::findInt(0, props))
            properties.autoRange = *v != 0;
        if (const int* v = Json::findInt(1, props))
            properties.min = *v / 100.0;
        if (const int* v = Json::findInt(2, props))
            properties.max = *v / 100.0;
        if (const int* v = Json::findInt(3, props))
            properties.displayLatest = *v != 0;
    }
    sensorsUpdated(currentSensors());
    setSensorLoaded(sensorId != 0 || param != 0, true);
    return 0;
}

const TelemetryVar* WidgetDial::findVar(const QList<TelemetrySensor>* sensors) const
{
    if (sensors == nullptr || (sensorId == 0 && param == 0))
        return nullptr;
    for (const TelemetrySensor& sensor : *sensors) {
        if (sensor.getId() == sensorId)
            return sensor.getConstVar(param);
    }
    return nullptr;
}

void WidgetDial::sensorsUpdated(const QList<TelemetrySensor>* sensors)
{
    dataAdded(sensors);
}

void WidgetDial::dataAdded(const QList<TelemetrySensor>* sensors)
{
    if (root == nullptr)
        return;
    const TelemetryVar* var = findVar(sensors != nullptr ? sensors : currentSensors());
    if (var != nullptr && !var->getConstItems().isEmpty()) {
        root->setProperty("name", var->getName());
        root->setProperty("unit", var->getUnit());
        root->setProperty("min", properties.autoRange ? var->getMinDouble() : properties.min);
        root->setProperty("max", properties.autoRange ? var->getMaxDouble() : properties.max);
        root->setProperty("autoRange", properties.autoRange);
        if (properties.displayLatest)
            root->setProperty("value", var->getConstItems().last().getDouble(var));
    } else {
        if (properties.autoRange) {
            root->setProperty("min", 0.0);
            root->setProperty("max", 0.0);
            root->setProperty("value", 0.0);
        } else {
            root->setProperty("min", properties.min);
            root->setProperty("max", properties.max);
            root->setProperty("value", (properties.min + properties.max) / 2);
        }
        root->setProperty("autoRange", properties.autoRange);
    }
}

void WidgetDial::mouseOverTimestampMoved(long timestamp, bool override)
{
    const TelemetryVar* var = variable();
    if (var == nullptr || root == nullptr)
        return;
    if (properties.displayLatest && !override)
        return;
    const double value = var->getDoubleAt(double(timestamp) / 1000.0, TelemetryVar::Linear);
    if (!std::isnan(value))
        root->setProperty("value", value);
}

void WidgetDial::sensorDropped(int id, int p)
{
    qDebug() << "id:" << id;
    sensorId = uint32_t(id);
    param = p;
    sensorsUpdated(currentSensors());
    setSensorLoaded(id != 0 || p != 0, false);
}

void WidgetDial::removeSensor()
{
    sensorId = 0;
    param = 0;
    setSensorLoaded(false, false);
}

void WidgetDial::setSensorLoaded(bool loaded, bool clearFirstLoad)
{
    if (root == nullptr)
        return;
    root->setProperty("sensorLoaded", loaded);
    if (clearFirstLoad)
        root->setProperty("firstLoad", false);
}

void WidgetDial::propertiesOpen()
{
    const TelemetryVar* var = variable();
    if (properties.autoRange && var != nullptr) {
        properties.min = var->getMinDouble();
        properties.max = var->getMaxDouble();
    }
    WidgetDialProperties dialog(properties, window());
    connect(&dialog, &WidgetDialProperties::propertiesChanged, this, &WidgetDial::setProperties);
    dialog.exec();
}

void WidgetDial::setProperties(DialProperties p)
{
    properties = p;
    sensorsUpdated(currentSensors());
}

void WidgetDial::displayLatest()
{
    auto* action = qobject_cast<QAction*>(sender());
    update();
    properties.displayLatest = action == nullptr || action->data().toInt() != 0;
}

QMenu* WidgetDial::buildMenu()
{
    auto* menu = new QMenu(this);
    QAction* latestAction = menu->addAction(tr("Latest values"));
    latestAction->setCheckable(true);
    latestAction->setChecked(properties.displayLatest);
    latestAction->setData(1);
    QAction* cursorAction = menu->addAction(tr("Values under cursor"));
    cursorAction->setCheckable(true);
    cursorAction->setChecked(!properties.displayLatest);
    cursorAction->setData(0);
    connect(latestAction, &QAction::triggered, this, &WidgetDial::displayLatest);
    connect(cursorAction, &QAction::triggered, this, &WidgetDial::displayLatest);
    connect(menu->addAction(tr("Properties...")), &QAction::triggered, this, &WidgetDial::propertiesOpen);
    connect(menu->addAction(style()->standardIcon(QStyle::SP_BrowserStop), tr("Remove sensor")), &QAction::triggered,
            this, &WidgetDial::removeSensor);
    return menu;
}

void WidgetDial::popupMenu()
{
    QMenu* menu = buildMenu();
    menu->exec(QCursor::pos());
    menu->deleteLater();
}

void WidgetDial::setFocus()
{
    if (manager != nullptr)
        manager->setActive(this);
}

void WidgetDial::timeout() {}
