// The sensor tree of the workspace: the sensors and variables of the telemetry model, with
// the unit choice, drags of variables onto other widgets and the logging menu.
#pragma once

#include "sensorsmodel.h"
#include "shell/studiowidget.h"

#include <QIcon>
#include <QStyledItemDelegate>
#include <QTreeView>

class QAction;
class QMenu;
class QMimeData;

// Only the making of the editor and the write-back are overridden. Filling the open editor stays
// with QStyledItemDelegate, which puts the index's edit role into the editor's user property.
class UnitSelectorDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit UnitSelectorDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

    // Const, as one delegate serves many cells: what a single edit needs to remember belongs in
    // the editor.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};

class WidgetLogSensors : public StudioWidget<QTreeView>
{
    Q_OBJECT

public:
    explicit WidgetLogSensors(QWidget* parent);
    ~WidgetLogSensors() override;

    int load(Vector<JsonKeyValue*>* object) override;
    int save(Json* json, bool isExport) override;
    void connectManager(WidgetManager* manager) override;

    SensorsModel& sensorsModel() { return model; }
    // The menu and its logging action both start as null, so a caller has to reckon with null
    // until they are made.
    QMenu* contextMenu() const { return menu; }
    QAction* loggingAction() const { return loggingItem; }
    // The drag data of a variable in all its formats.
    static QMimeData* mimeDataFor(const TelemetryVar& var);

signals:
    void sensorsReset();
    void loggingSet(bool status);
    // Carries a bare pointer, not a copy: a slot that needs the variable later must copy it.
    void sensorDblClick(const TelemetryVar* var);
    void exportGPSRequest();
    void unitChanged(TelemetrySimplePair sensor, QString unit);

public slots:
    void updateLoggedValues(const QList<TelemetrySensor>* sensors);
    void updateItems(const QList<TelemetrySensor>* sensors);
    void setLogStatus(bool status);
    void onDoubleClicked(const QModelIndex& index);
    void customMenuRequested(QPoint pos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void createContextMenu();

    // Held by value, so it is destroyed before the tree view base; a reference from sensorsModel()
    // must not outlive the widget.
    SensorsModel model;
    QIcon exportIcon;
    QMenu* menu = nullptr;
    QAction* loggingItem = nullptr;
    int pressX = 0;
    int pressY = 0;
    WidgetManager* manager = nullptr;
};
