/*
 * Shows the telemetry sensors as a tree in which units can be changed in place and variables
 * dragged or double-clicked onto graphs. The model member holds the rows; the delegate supplies a
 * unit list as editor and writes the choice back through the model. connectManager() joins the
 * widget to the hub: sensor lists, new values and the logging state come in, while user requests
 * go out as signals. A mouse press stores its position, and later moves measure from it to decide
 * when a drag begins.
 */
#include "widgetlogsensors.h"

#include "shell/widgetmanager.h"
#include "telemetry/telemetryunits.h"

#include <QApplication>
#include <QComboBox>
#include <QDataStream>
#include <QDrag>
#include <QHeaderView>
#include <QMenu>
#include <QMetaProperty>
#include <QMimeData>
#include <QMouseEvent>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyle>

#include <cmath>

// Returning null means that no editor opens. This happens for rows without a variable, for units
// without conversions, and for a model that is not a SensorsModel itself, such as a proxy around
// one.
QWidget* UnitSelectorDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                            const QModelIndex& index) const
{
    const auto* model = qobject_cast<const SensorsModel*>(index.model());
    const TelemetryVar* var = model != nullptr ? model->variableAt(index) : nullptr;
    if (var == nullptr)
        return nullptr;
    const QList<QString> units = GetConvertList(var->getRawUnit());
    if (units.isEmpty())
        return nullptr;
    auto* combo = new QComboBox(parent);
    combo->addItems(units);
    combo->setCurrentText(index.data(Qt::EditRole).toString());
    // Every pick is applied at once. The index may be gone by then (the unit change resets
    // the model): a persistent index turns invalid instead of pointing at freed rows.
    const QPersistentModelIndex target(index);
    QPointer<QComboBox> editor(combo);
    auto* itemModel = const_cast<QAbstractItemModel*>(index.model());
    // Connected only after the current text is set, so filling the list does not count as a pick.
    connect(combo, &QComboBox::currentIndexChanged, this, [this, editor, itemModel, target](int) {
        if (editor != nullptr && target.isValid())
            setModelData(editor, itemModel, target);
    });
    return combo;
}

void UnitSelectorDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    // The user property of a combo box is its current text, so the unit is passed on by name and
    // not by list position.
    const QByteArray property = editor->metaObject()->userProperty().name();
    if (property.isEmpty())
        return;
    model->setData(index, editor->property(property.constData()).toString(), Qt::EditRole);
}

WidgetLogSensors::WidgetLogSensors(QWidget* parent)
    : StudioWidget<QTreeView>(parent)
{
    exportIcon = QIcon(QStringLiteral(":/Icons/Program/Resources/export16x16.png"));
    // The model is a member and not owned by the view; the destructor detaches it for that reason.
    setModel(&model);
    connect(&model, &SensorsModel::unitChanged, this, &WidgetLogSensors::unitChanged);
    header()->setSectionResizeMode(QHeaderView::Interactive);
    setItemDelegate(new UnitSelectorDelegate(this));
    // Editing starts as soon as the current cell changes, so a single click or an arrow key is
    // enough to bring up the unit list.
    setEditTriggers(QAbstractItemView::CurrentChanged);
    // Needs exportIcon to be loaded already, and creates loggingItem, which setLogStatus() uses
    // without a check. It therefore has to run before connectManager().
    createContextMenu();
    setMinimumSize(200, 100);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QAbstractItemView::doubleClicked, this, &WidgetLogSensors::onDoubleClicked);
    connect(this, &QWidget::customContextMenuRequested, this, &WidgetLogSensors::customMenuRequested);
}

WidgetLogSensors::~WidgetLogSensors()
{
    // The view lets go of the model before the model member goes.
    setModel(nullptr);
}

void WidgetLogSensors::createContextMenu()
{
    menu = new QMenu(this);
    QAction* kml = menu->addAction(exportIcon, tr("Export to KML..."));
    kml->setStatusTip(tr("Exports the GPS path to KML"));
    connect(kml, &QAction::triggered, this, [this] { emit exportGPSRequest(); });
    QAction* remove = menu->addAction(tr("Delete sensors"));
    // The style finds this icon through the icon theme's folders: looked up when the menu is
    // first opened rather than while the main window is made.
    connect(menu, &QMenu::aboutToShow, remove, [this, remove] {
        if (remove->icon().isNull())
            remove->setIcon(QIcon(style()->standardPixmap(QStyle::SP_BrowserStop)));
    });
    remove->setStatusTip(tr("Delete sensor list"));
    connect(remove, &QAction::triggered, this, [this] { emit sensorsReset(); });
    loggingItem = menu->addAction(tr("Realtime logging"));
    loggingItem->setCheckable(true);
    loggingItem->setStatusTip(tr("Start/stop real-time logging"));
    // Uses triggered and not toggled: setChecked() in setLogStatus() raises only toggled, so a
    // status reported by the hub is not sent back to it as a user request.
    connect(loggingItem, &QAction::triggered, this, &WidgetLogSensors::loggingSet);
}

int WidgetLogSensors::load(Vector<JsonKeyValue*>*)
{
    return 0;
}

int WidgetLogSensors::save(Json*, bool)
{
    return 0;
}

// Meant for one call per hub, because a repeated call would connect the signals again and each
// would then be handled twice.
void WidgetLogSensors::connectManager(WidgetManager* hub)
{
    manager = hub;
    connect(hub, &WidgetManager::updateSensorsRequest, this, &WidgetLogSensors::updateItems);
    connect(hub, &WidgetManager::valueAddedRequest, this, &WidgetLogSensors::updateLoggedValues);
    connect(hub, &WidgetManager::setLogStatusRequest, this, &WidgetLogSensors::setLogStatus);
    connect(this, &WidgetLogSensors::sensorsReset, hub, &WidgetManager::sensorsCleared);
    connect(this, &WidgetLogSensors::loggingSet, hub, &WidgetManager::logStatusChanged);
    connect(this, &WidgetLogSensors::sensorDblClick, hub, &WidgetManager::addSensorToActiveWidget);
    connect(this, &WidgetLogSensors::exportGPSRequest, hub, &WidgetManager::GPSExport);
    connect(this, &WidgetLogSensors::unitChanged, hub, &WidgetManager::unitChanged);
    // The signals report only later changes, so the present logging state and sensor list are
    // fetched once here. Without telemetry the tree waits for the first update request.
    if (const TelemetryData* telemetry = hub->getTelemetry()) {
        connect(telemetry, &TelemetryData::loggingStatusChanged, this, &WidgetLogSensors::setLogStatus);
        setLogStatus(telemetry->getConstData().isTelemetryLogging());
        updateItems(&telemetry->getConstData().getConstSensors());
    }
}

// The order matters: expanding and column sizing work on the rows present at that moment, so the
// model has to be updated first.
void WidgetLogSensors::updateItems(const QList<TelemetrySensor>* sensors)
{
    model.sensorsChanged(sensors);
    expandAll();
    resizeColumnToContents(0);
}

void WidgetLogSensors::updateLoggedValues(const QList<TelemetrySensor>* sensors)
{
    // The list serves only as a null check; the model refreshes from what it already has, with no
    // expanding or resizing.
    if (sensors != nullptr)
        model.refreshInfo();
}

void WidgetLogSensors::setLogStatus(bool status)
{
    loggingItem->setChecked(status);
}

void WidgetLogSensors::onDoubleClicked(const QModelIndex& index)
{
    if (const TelemetryVar* var = model.variableAt(index))
        emit sensorDblClick(var);
}

void WidgetLogSensors::customMenuRequested(QPoint pos)
{
    // The position arrives in viewport coordinates, not those of the whole widget with its header.
    // popup() returns at once, without waiting for a choice.
    menu->popup(viewport()->mapToGlobal(pos));
}

void WidgetLogSensors::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        pressX = int(std::lround(event->position().x()));
        pressY = int(std::lround(event->position().y()));
    }
    // The base class makes the pressed row current, which is the row mouseMoveEvent() later drags.
    QTreeView::mousePressEvent(event);
}

// The caller takes ownership of the returned object; mouseMoveEvent() hands it to the drag.
QMimeData* WidgetLogSensors::mimeDataFor(const TelemetryVar& var)
{
    QByteArray bytes;
    {
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        // Five bytes, with the number in QDataStream's default big-endian order: sensor 1 with
        // param 2 gives 00 00 00 01 02. A drop target has to read the same types in the same
        // order.
        stream << qint32(var.getSensorID()) << qint8(var.getParam());
    }
    // The mask makes the param an unsigned number in the text: 200 is written as 200 here, while
    // the signed byte above holds it as -56.
    const QByteArray json = QStringLiteral("{\"Sensor\":%1,\"Param\":%2}")
                                .arg(var.getSensorID())
                                .arg(var.getParam() & 0xFF)
                                .toUtf8();
    auto* mime = new QMimeData;
    mime->setData(QStringLiteral("application/x-korvanstudiosensor"), bytes);
    mime->setData(QStringLiteral("text/json"), json);
    mime->setData(QStringLiteral("text/plain"), json);
    // The same bytes under a second format name, so a target can recognise a GPS variable from the
    // format alone.
    if (var.getType() == TelemetryItem::Gps)
        mime->setData(QStringLiteral("application/x-korvanstudio-gps"), bytes);
    return mime;
}

void WidgetLogSensors::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const int x = int(std::lround(event->position().x()));
    const int y = int(std::lround(event->position().y()));
    // Horizontal and vertical travel are added up. With a drag distance of 10, a move of 4 and 5
    // makes 9 and is ignored, while 6 and 4 starts the drag.
    if (std::abs(x - pressX) + std::abs(y - pressY) < QApplication::startDragDistance())
        return;
    const QModelIndex current = currentIndex();
    // Top-level rows are not draggable; only rows below them can stand for a variable here.
    if (!current.parent().isValid())
        return;
    const TelemetryVar* var = model.variableAt(current);
    if (var == nullptr)
        return;
    const bool gps = var->getType() == TelemetryItem::Gps;
    // Allocated with new because Qt disposes of the drag object itself after exec().
    auto* drag = new QDrag(this);
    drag->setMimeData(mimeDataFor(*var));
    drag->setPixmap(QPixmap(gps ? QStringLiteral(":/Icons/Program/Resources/globe32x32.png")
                                : QStringLiteral(":/Icons/Program/Resources/chart32x32.png")));
    drag->setHotSpot(QPoint(32, 0));
    // Events go on being handled until the drop, and the model may change meanwhile, so var is
    // used only before this call.
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
}
