/*
 * Lists chosen telemetry variables for a QML page, with their newest values or those under the
 * cursor. The widget keeps the choice twice: as pairs of ids, which are saved and outlast a
 * telemetry change, and as variable pointers in the model, rebuilt from the pairs by
 * sensorsUpdated. Additions come from the manager or from a drop on the page, and both end in
 * take. A timer has the page read the values again in latest mode, while cursor moves push a
 * timestamp into the model.
 */
#include "gaugesvalues.h"

#include "gaugespage.h"

#include "shell/config.h"
#include "shell/jsonutil.h"
#include "shell/widgetmanager.h"
#include "telemetry/telemetrydata.h"

#include <QCursor>
#include <QMenu>
#include <QMessageBox>
#include <QQmlContext>
#include <QQuickItem>
#include <QSpinBox>
#include <QStyle>
#include <QTimer>



// ---------------------------------------------------------------------------------------------
// SensorModel

SensorModel::SensorModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

int SensorModel::rowCount(const QModelIndex& parent) const
{
    // A list has no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(rows.size());
}

QHash<int, QByteArray> SensorModel::roleNames() const
{
    // These names are what the delegates of the page use, so renaming one here breaks the page
    // without a build error.
    return {{Label, "label"}, {Unit, "unit"},     {Value, "value"},       {Minimum, "minimum"}, {Maximum, "maximum"},
            {Id, "id"},       {Param, "param"},   {Decimals, "decimals"}, {Name, "name"}};
}

QVariant SensorModel::data(const QModelIndex& index, int role) const
{
    // Without a package nothing is shown, even if rows exist: both the sensor name and the
    // freshness check need it.
    if (package == nullptr || !index.isValid() || index.row() < 0 || index.row() >= rows.size())
        return {};
    const TelemetryVar* var = rows[index.row()];
    switch (role) {
    case Label:
        return var->getName();
    case Unit:
        return var->getUnit();
    case Value:
        return getValue(var);
    case Minimum:
        // No minimum yet gives an empty text, whereas a missing value gives "-" from getValue.
        return var->getMin() != nullptr ? var->getMin()->getValueFormated(var, true) : QString();
    case Maximum:
        return var->getMax() != nullptr ? var->getMax()->getValueFormated(var, true) : QString();
    case Id:
        return uint(var->getSensorID());
    case Param:
        return int(var->getParam());
    case Decimals:
        return int(var->getDecimals());
    case Name: {
        const TelemetrySensor* sensor = package->getConstSensorByParam(var);
        return sensor != nullptr ? sensor->getName() : QStringLiteral(" - ");
    }
    default:
        return {};
    }
}

// In latest mode the last sample counts as long as its sensor is current. In cursor mode the
// sample found for the timestamp is used, unless it is too old. Everything else gives "-".
QString SensorModel::getValue(const TelemetryVar* var) const
{
    const QString none = QStringLiteral("-");
    if (package == nullptr || var->getConstItems().isEmpty())
        return none;
    const QList<TelemetryItem>& items = var->getConstItems();
    if (latestFlag) {
        if (package->isTelemetryActual(var->getSensorID(), uint8_t(var->getParam())))
            return items.last().getValueFormated(var, true);
        return none;
    }
    // A negative timestamp means that the cursor points at no moment.
    if (timestamp < 0)
        return none;
    const int index = var->getIndexByTimestamp(timestamp);
    if (index < 0)
        return none;
    // A sample stands for the cursor position for less than 2500: at timestamp 10000 one from 7600
    // is shown (difference 2400), one from 7500 is not.
    if (timestamp - items[index].getTimestamp() >= 2500)
        return none;
    return items[index].getValueFormated(var, true);
}

void SensorModel::setSensors(const QList<const TelemetryVar*>& vars)
{
    beginResetModel();
    rows = vars;
    endResetModel();
}

void SensorModel::deleteAll()
{
    beginResetModel();
    rows.clear();
    endResetModel();
}

void SensorModel::addSensor(const TelemetryVar* var)
{
    // The new row goes to the end, so first and last are both the old size: with three rows, 3 and
    // 3. The announcement must precede the append.
    beginInsertRows(QModelIndex(), int(rows.size()), int(rows.size()));
    rows.append(var);
    endInsertRows();
}

void SensorModel::removeSensor(const TelemetryVar* var)
{
    if (var == nullptr)
        return;
    // A full reset, because removeAll may take out several rows or none, which a single row
    // removal could not announce.
    beginResetModel();
    rows.removeAll(var);
    endResetModel();
}

const TelemetryVar* SensorModel::getSensor(int row) const
{
    return row >= 0 && row < rows.size() ? rows[row] : nullptr;
}

void SensorModel::deleteItem(int index)
{
    if (index < 0 || index >= rows.size())
        return;
    beginRemoveRows(QModelIndex(), index, index);
    rows.removeAt(index);
    endRemoveRows();
}

void SensorModel::valuesUpdated()
{
    // With no rows the last index would be row -1, which is no valid range to announce.
    if (rows.isEmpty())
        return;
    emit dataChanged(index(0), index(int(rows.size()) - 1), {Value});
}

// Sets the time and mode together before one announcement, so the page doesn't read the new time
// in the old mode.
void SensorModel::valuesUpdated(qint64 time, bool latestValues)
{
    timestamp = time;
    latestFlag = latestValues;
    valuesUpdated();
}

// The timestamp is kept, so a switch to cursor mode shows the last one set until the cursor moves
// again.
void SensorModel::setDisplayLatest(bool latestValues)
{
    latestFlag = latestValues;
    valuesUpdated();
}

// Exchanges two rows and shifts nothing between them: moving 0 to 3 in A B C D gives D B C A.
bool SensorModel::move(int sourceRow, int position)
{
    if (rows.size() < 2 || sourceRow == position || sourceRow < 0 || position < 0 || sourceRow >= rows.size() ||
        position >= rows.size())
        return false;
    const bool neighbours = std::abs(sourceRow - position) == 1;
    // Qt counts the destination as the row to insert before, in the old numbering. Row 1 going
    // down to 2 therefore needs destination 3, while row 2 going up to 1 needs 1; a destination of
    // 2 for row 1 would be refused as no move.
    if (neighbours)
        beginMoveRows(QModelIndex(), sourceRow, sourceRow, QModelIndex(), position > sourceRow ? position + 1 : position);
    else
        beginResetModel();  // an exchange of rows that are not neighbours is no single move
    rows.swapItemsAt(sourceRow, position);
    if (neighbours)
        endMoveRows();
    else
        endResetModel();
    // Sent after the exchange, so rows[position] is the variable that came from sourceRow.
    emit sensorsSwapped(rows[position], rows[sourceRow]);
    return true;
}

// ---------------------------------------------------------------------------------------------
// ActionSpinbox

ActionSpinbox::ActionSpinbox(const QString& text, QObject* parent)
    : QWidgetAction(parent)
    , label(text)
{
    setText(text);
}

// Qt calls this when the action is added to a menu or toolbar, so box is the spin box made last.
QWidget* ActionSpinbox::createWidget(QWidget* parent)
{
    box = new QSpinBox(parent);
    return box;
}

// ---------------------------------------------------------------------------------------------
// WidgetValuesQuick

WidgetValuesQuick::WidgetValuesQuick(QWidget* parent)
    : StudioWidget<QQuickWidget>(parent)
{
    setResizeMode(QQuickWidget::SizeRootObjectToView);
    setMinimumSize(200, 100);
    setAcceptDrops(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QQuickWidget::statusChanged, this, &WidgetValuesQuick::onStatusChanged);
    timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &WidgetValuesQuick::timeout);
    timer->start(300);
    model = new SensorModel(this);
    // Keeps the saved order in step with the rows. The places are looked up by pair because pairs
    // may hold sensors missing from the telemetry: if the second of three is missing, row 1 is
    // pair 2.
    connect(model, &SensorModel::sensorsSwapped, this, [this](const TelemetryVar* a, const TelemetryVar* b) {
        const int i = int(pairs.indexOf(TelemetrySimplePair(a->getSensorID(), a->getParam())));
        const int j = int(pairs.indexOf(TelemetrySimplePair(b->getSensorID(), b->getParam())));
        if (i >= 0 && j >= 0)
            pairs.swapItemsAt(i, j);
    });
    // Set before the source, so that the page finds dataModel when its bindings are first
    // evaluated.
    rootContext()->setContextProperty(QStringLiteral("dataModel"), model);
    setSource(QUrl(QStringLiteral("qrc:///Qml/Qml/Values.qml")));
    // Covers a page that was ready by the time setSource returned. A repeated call is harmless,
    // since onStatusChanged binds just while root is null.
    if (status() == QQuickWidget::Ready)
        onStatusChanged(status());
}

void WidgetValuesQuick::onStatusChanged(QQuickWidget::Status s)
{
    if (gauges::pageReady(this, s) && root == nullptr)
        bindRoot(rootObject());
}

// The page talks back through these three signals; their signatures must match those declared in
// Values.qml.
void WidgetValuesQuick::bindRoot(QObject* newRoot)
{
    root = gauges::bindRoot(root, newRoot, this,
                            {{SIGNAL(sensorDropped(int, int)), SLOT(sensorDropped(int, int))},
                             {SIGNAL(popupMenu(int)), SLOT(popupMenu(int))},
                             {SIGNAL(setFocus()), SLOT(setFocus())}});
}

bool WidgetValuesQuick::event(QEvent* e)
{
    // The page can't see a style change by itself, so the colour is handed over again; before the
    // page has loaded there is no root to tell.
    if (e->type() == QEvent::StyleChange && root != nullptr)
        root->setProperty("themeColor", gauges::themeColor());
    return QQuickWidget::event(e);
}

void WidgetValuesQuick::connectManager(WidgetManager* m)
{
    manager = m;
    // The model needs the package before it shows anything, so rows stay blank if the manager has
    // no telemetry here.
    if (m->getTelemetry() != nullptr)
        model->setPackage(&m->getTelemetry()->getConstData());
    connect(m, &WidgetManager::addSensorRequest, this, &WidgetValuesQuick::addData);
    connect(m, &WidgetManager::updateSensorsRequest, this, &WidgetValuesQuick::sensorsUpdated);
    connect(m, &WidgetManager::mouseOverTimestampRequest, this, &WidgetValuesQuick::mouseOverTimestampMoved);
}

void WidgetValuesQuick::releaseData()
{
    // The rows point into the hub's data: a page on its way out shows nothing more.
    timer->stop();
    // Only the rows go; the pairs stay, so the choice can still be saved.
    model->deleteAll();
}

int WidgetValuesQuick::save(Json* json, bool isExport)
{
    // Written before the export check, so an export keeps the display mode but not the sensors.
    jsonutil::writeInt(*json, "DisplayLatest", latest ? 1 : 0);
    if (isExport)
        return 0;
    gauges::writePairs(*json, "Sensors", pairs);
    return 0;
}

// A missing "DisplayLatest" keeps the present mode, and a missing "Sensors" leaves the rows as
// they are.
int WidgetValuesQuick::load(Vector<JsonKeyValue*>* object)
{
    if (const int* v = Json::findInt("DisplayLatest", object)) {
        latest = *v != 0;
        model->setDisplayLatest(latest);
    }
    if (gauges::readPairs(object, "Sensors", pairs)) {
        const QList<TelemetrySensor>* sensors = nullptr;
        if (manager != nullptr && manager->getTelemetry() != nullptr)
            sensors = &manager->getTelemetry()->getConstData().getConstSensors();
        sensorsUpdated(sensors);
    }
    return 0;
}

// Rebuilds the rows in the order of pairs. A pair without a variable gets no row but stays in
// pairs, so it returns when later telemetry has it; a null list empties the rows in the same way.
void WidgetValuesQuick::sensorsUpdated(const QList<TelemetrySensor>* sensors)
{
    QList<const TelemetryVar*> vars;
    if (sensors != nullptr) {
        for (const TelemetrySimplePair& pair : std::as_const(pairs)) {
            for (const TelemetrySensor& sensor : *sensors) {
                if (sensor.getId() != pair.sensorId)
                    continue;
                if (const TelemetryVar* var = sensor.getConstVar(int(pair.param)))
                    vars.append(var);
                // One sensor per pair: the first with the id ends the search, whether or not it
                // had the parameter.
                break;
            }
        }
    }
    model->setSensors(vars);
    timer->start(300);
}

// New samples need no handling here: in latest mode the timer has the values read again.
void WidgetValuesQuick::dataAdded(const QList<TelemetrySensor>*) {}

void WidgetValuesQuick::mouseOverTimestampMoved(long timestamp, bool override)
{
    // In latest mode a plain cursor move is ignored, and a negative timestamp puts the model back
    // on the newest values.
    if (latest && !override) {
        if (timestamp < 0)
            model->valuesUpdated(-1, true);
    } else {
        model->valuesUpdated(timestamp, false);
        // An override shows the cursor time for a while although latest stays true. With latest
        // on, override at 5000 shows the values at 5000, and a following -1 brings the newest ones
        // back; in cursor mode -1 leaves dashes.
        if (timestamp < 0 && latest)
            model->valuesUpdated(-1, true);
    }
    timer->start(300);
}

// Removing before adding avoids duplicates and moves a variable that is already listed to the end.
// Model and pairs get the same treatment so that their order stays equal.
void WidgetValuesQuick::take(const TelemetryVar* var)
{
    model->removeSensor(var);
    model->addSensor(var);
    const TelemetrySimplePair pair(var->getSensorID(), var->getParam());
    pairs.removeAll(pair);
    pairs.append(pair);
}

void WidgetValuesQuick::addData(const TelemetryVar* var)
{
    // The manager's request is not aimed at one widget, so just the active one takes the variable.
    if (var == nullptr || manager == nullptr || manager->getActiveWidget() != this)
        return;
    take(var);
}

void WidgetValuesQuick::sensorDropped(int id, int param)
{
    if (manager != nullptr && manager->getTelemetry() != nullptr) {
        const TelemetryDataPackage& p = manager->getTelemetry()->getConstData();
        if (const TelemetrySensor* sensor = p.getConstSensor(uint32_t(id))) {
            if (const TelemetryVar* var = sensor->getConstVar(param))
                take(var);
        }
        // Runs even if the sensor or parameter was not found: the drop itself makes this panel the
        // active one.
        manager->setActive(this);
    }
}

// The actions carry their meaning as data: 1 or 0 for the mode, read by displayLatest, and a row
// or -1 for removal, read by removeSensor. A negative index, for a click outside the rows, leaves
// out the entry for a single row.
QMenu* WidgetValuesQuick::buildMenu(int index)
{
    auto* menu = new QMenu(this);
    QAction* latestAction = menu->addAction(tr("Latest values"));
    latestAction->setCheckable(true);
    latestAction->setChecked(latest);
    latestAction->setData(1);
    QAction* cursorAction = menu->addAction(tr("Values under cursor"));
    cursorAction->setCheckable(true);
    cursorAction->setChecked(!latest);
    cursorAction->setData(0);
    connect(latestAction, &QAction::triggered, this, &WidgetValuesQuick::displayLatest);
    connect(cursorAction, &QAction::triggered, this, &WidgetValuesQuick::displayLatest);
    if (index >= 0) {
        const QString label = model->data(model->index(index), SensorModel::Label).toString();
        QAction* remove = menu->addAction(style()->standardIcon(QStyle::SP_BrowserStop), tr("Remove \"%1\"").arg(label));
        remove->setData(index);
        connect(remove, &QAction::triggered, this, qOverload<>(&WidgetValuesQuick::removeSensor));
    }
    QAction* all = menu->addAction(style()->standardIcon(QStyle::SP_BrowserStop), tr("Remove all"));
    all->setData(-1);
    connect(all, &QAction::triggered, this, qOverload<>(&WidgetValuesQuick::removeSensor));
    return menu;
}

void WidgetValuesQuick::popupMenu(int index)
{
    QMenu* menu = buildMenu(index);
    // exec waits until the menu closes, and the chosen action's slot runs before it returns, so
    // the menu can be discarded afterwards.
    menu->exec(QCursor::pos());
    menu->deleteLater();
}

void WidgetValuesQuick::removeSensor(const TelemetryVar* var)
{
    if (var == nullptr)
        return;
    pairs.removeAll(TelemetrySimplePair(var->getSensorID(), var->getParam()));
    model->removeSensor(var);
}

// Works just as a slot of a menu action, since the row comes from the sender; called directly, it
// does nothing.
void WidgetValuesQuick::removeSensor()
{
    auto* action = qobject_cast<QAction*>(sender());
    if (action == nullptr)
        return;
    const int index = action->data().toInt();
    if (index >= 0) {
        // getSensor gives null for a row that no longer exists, and the overload ignores null.
        removeSensor(model->getSensor(index));
    } else if (index == -1) {
        model->deleteAll();
        // Also forgets pairs that had no row because their sensor was missing from the telemetry.
        pairs.clear();
    }
}

void WidgetValuesQuick::displayLatest()
{
    auto* action = qobject_cast<QAction*>(sender());
    update();
    // Called without an action as sender, it selects latest mode.
    latest = action == nullptr || action->data().toInt() != 0;
    model->setDisplayLatest(latest);
}

// Called by the page's signal; it marks this panel as active in the manager and does not move the
// keyboard focus.
void WidgetValuesQuick::setFocus()
{
    if (manager != nullptr)
        manager->setActive(this);
}

void WidgetValuesQuick::timeout()
{
    // In cursor mode the values change with the cursor, not with time, so there is nothing to
    // refresh.
    if (latest)
        model->valuesUpdated();
}
