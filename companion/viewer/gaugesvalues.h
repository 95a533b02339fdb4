// The values panel: chosen variables listed by a QML page with their current (or cursor)
// value, minimum and maximum.
#pragma once

#include "shell/studiowidget.h"
#include "telemetry/telemetrymodel.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QQuickWidget>
#include <QWidgetAction>

#include <QSpinBox>
class QTimer;

// A flat list of variables for QML. It owns neither the variables nor the package, and it has to
// be emptied or refilled before they go away.
class SensorModel : public QAbstractListModel
{
    Q_OBJECT
public:
    // Starts one above Qt::UserRole (256), clear of Qt's own roles, and counts up to 265 for Name.
    enum Roles { Label = 257, Unit, Value, Minimum, Maximum, Id, Param, Decimals, Name };

    explicit SensorModel(QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Announces nothing to views, so rows already shown are read again just at the next change.
    void setPackage(const TelemetryDataPackage* p) { package = p; }
    void setSensors(const QList<const TelemetryVar*>& vars);
    void deleteAll();
    void addSensor(const TelemetryVar* var);
    void removeSensor(const TelemetryVar* var);
    const TelemetryVar* getSensor(int row) const;
    QString getValue(const TelemetryVar* var) const;
    void valuesUpdated();
    void valuesUpdated(qint64 timestamp, bool latest);
    void setDisplayLatest(bool latest);
    bool isDisplayLatest() const { return latestFlag; }
    qint64 getTimestamp() const { return timestamp; }

    Q_INVOKABLE void deleteItem(int index);
    // Both rows must exist and differ; otherwise it returns false and announces nothing.
    Q_INVOKABLE bool move(int sourceRow, int position);

signals:
    void sensorsSwapped(const TelemetryVar* first, const TelemetryVar* second);

private:
    // Pointers into the telemetry data, in display order.
    QList<const TelemetryVar*> rows;
    const TelemetryDataPackage* package = nullptr;
    // What the rows show right now; during a cursor override this is false while the widget's own
    // latest is still true.
    bool latestFlag = true;
    qint64 timestamp = 0;
};

// A menu action that shows a spin box.
class ActionSpinbox : public QWidgetAction
{
    Q_OBJECT
    Q_PROPERTY(QSpinBox* spinBox READ spinBox)
public:
    ActionSpinbox(const QString& text, QObject* parent);
    // Null before the action has been placed in a menu or toolbar, and again once that spin box is
    // deleted.
    QSpinBox* spinBox() const { return box; }

protected:
    QWidget* createWidget(QWidget* parent) override;

private:
    QString label;
    QPointer<QSpinBox> box;
};


// The panel around the model: it stores the choice, follows the manager and answers the page's
// signals.
class WidgetValuesQuick : public StudioWidget<QQuickWidget>
{
    Q_OBJECT
public:
    explicit WidgetValuesQuick(QWidget* parent);

    int load(Vector<JsonKeyValue*>* object) override;
    int save(Json* json, bool isExport) override;
    void connectManager(WidgetManager* manager) override;
    void releaseData() override;

    SensorModel* sensorModel() const { return model; }
    QObject* rootItem() const { return root; }
    bool isDisplayLatest() const { return latest; }
    // Can be longer than the model's rows, because pairs missing from the telemetry are included.
    const QList<TelemetrySimplePair>& chosenPairs() const { return pairs; }
    QTimer* refreshTimer() const { return timer; }
    // The row menu as popupMenu builds it (tests).
    QMenu* buildMenu(int index);

public slots:
    void sensorsUpdated(const QList<TelemetrySensor>* sensors);
    void dataAdded(const QList<TelemetrySensor>* sensors);
    void mouseOverTimestampMoved(long timestamp, bool override);
    void addData(const TelemetryVar* var);
    void sensorDropped(int id, int param);
    void popupMenu(int index);
    void removeSensor(const TelemetryVar* var);
    // For menu actions: the row to remove is read from the sender's data.
    void removeSensor();
    void displayLatest();
    void setFocus();
    void timeout();
    void onStatusChanged(QQuickWidget::Status status);

protected:
    bool event(QEvent* event) override;

private:
    void take(const TelemetryVar* var);
    void bindRoot(QObject* newRoot);

    WidgetManager* manager = nullptr;
    // Owned by the view (a new page replaces it): never kept past its life.
    QPointer<QObject> root;
    SensorModel* model = nullptr;
    // The choice as it is saved, in display order; the rows are derived from it, so a change to
    // one must be made in the other too.
    QList<TelemetrySimplePair> pairs;
    // The mode picked by the user or loaded; a cursor override doesn't change it.
    bool latest = true;
    // Set to 300 ms and restarted by cursor moves and sensor updates, so the next refresh comes a
    // full interval after them.
    QTimer* timer = nullptr;
};
