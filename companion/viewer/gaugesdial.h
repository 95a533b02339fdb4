// The dial gauge: one variable on a QML dial with an automatic or fixed range, and its
// properties dialog.
#pragma once

#include "shell/studiowidget.h"
#include "telemetry/telemetrymodel.h"

#include <QDialog>
#include <QMetaType>
#include <QPointer>
#include <QQuickWidget>

class QCheckBox;
class QDoubleSpinBox;
class QMenu;

struct DialProperties
{
    bool autoRange = true;
    bool displayLatest = true;
    double min = 0;
    double max = 0;
};
Q_DECLARE_METATYPE(DialProperties)

class WidgetDialProperties : public QDialog
{
    Q_OBJECT
public:
    WidgetDialProperties(const DialProperties& properties, QWidget* parent);
    void setProperties(const DialProperties& properties);
    const DialProperties& current() const { return properties; }
    QCheckBox* autoRangeBox() const { return autoCheck; }
    QDoubleSpinBox* minimumBox() const { return minSpin; }
    QDoubleSpinBox* maximumBox() const { return maxSpin; }

signals:
    void propertiesChanged(DialProperties properties);

public slots:
    void accept() override;
    void reject() override;
    void autoRangeChanged(bool on);
    void minChanged(double value);
    void maxChanged(double value);

private:
    QCheckBox* autoCheck;
    QDoubleSpinBox* maxSpin;
    QDoubleSpinBox* minSpin;
    DialProperties properties;
    DialProperties opening;
};

class WidgetDial : public StudioWidget<QQuickWidget>
{
    Q_OBJECT
public:
    explicit WidgetDial(QWidget* parent);

    int load(Vector<JsonKeyValue*>* object) override;
    int save(Json* json, bool isExport) override;
    void connectManager(WidgetManager* manager) override;

    QObject* rootItem() const { return root; }
    // The chosen value in the hub's current telemetry (looked up each time: a log that loads
    // replaces the data under every widget).
    const TelemetryVar* variable() const { return findVar(currentSensors()); }
    TelemetrySimplePair chosenPair() const { return TelemetrySimplePair(sensorId, uint32_t(param)); }
    const DialProperties& dialProperties() const { return properties; }
    QMenu* buildMenu();

public slots:
    void sensorsUpdated(const QList<TelemetrySensor>* sensors);
    void dataAdded(const QList<TelemetrySensor>* sensors);
    void mouseOverTimestampMoved(long timestamp, bool override);
    void sensorDropped(int id, int param);
    void removeSensor();
    void setSensorLoaded(bool loaded, bool clearFirstLoad);
    void propertiesOpen();
    void setProperties(DialProperties properties);
    void displayLatest();
    void popupMenu();
    void setFocus();
    void timeout();
    void onStatusChanged(QQuickWidget::Status status);

protected:
    bool event(QEvent* event) override;

private:
    const QList<TelemetrySensor>* currentSensors() const;
    const TelemetryVar* findVar(const QList<TelemetrySensor>* sensors) const;
    void bindRoot(QObject* newRoot);

    WidgetManager* manager = nullptr;
    // Owned by the view (a new page replaces it): never kept past its life.
    QPointer<QObject> root;
    uint32_t sensorId = 0;
    int param = 0;
    DialProperties properties;
};
