// The artificial horizon: roll and pitch variables drive a QML attitude instrument.
#pragma once

#include "shell/studiowidget.h"
#include "telemetry/telemetrymodel.h"

#include <QDialog>
#include <QPointer>
#include <QQuickWidget>

class QComboBox;
class QMenu;
class TelemetryData;

// Picks the roll and pitch variables. The caller sets the telemetry, then the present pairs, and
// listens for the signal; the dialog itself changes nothing in the widget.
class WidgetHorizonProperties : public QDialog
{
    Q_OBJECT
public:
    explicit WidgetHorizonProperties(QWidget* parent);
    // The data is borrowed, not owned, and is read when setSelectedSensors fills the lists.
    void setTelemetry(const TelemetryData* data) { telemetry = data; }
    void setSelectedSensors(TelemetrySimplePair roll, TelemetrySimplePair pitch);
    QComboBox* rollList() const { return rollCombo; }
    QComboBox* pitchList() const { return pitchCombo; }

signals:
    // Sent from accept, and just when at least one pair differs from those last given to
    // setSelectedSensors.
    void selectedSensorsChanged(TelemetrySimplePair roll, TelemetrySimplePair pitch);

public slots:
    void accept() override;

private:
    void initCombobox(QComboBox* chooser);

    // The pairs the dialog was opened with, not the live choice, which stays in the lists until
    // accept.
    TelemetrySimplePair roll;
    TelemetrySimplePair pitch;
    QComboBox* rollCombo;
    QComboBox* pitchCombo;
    const TelemetryData* telemetry = nullptr;
};

// Keeps the choice as pairs of ids, so it survives a change of telemetry and can be saved while
// the sensors are absent.
class WidgetHorizon : public StudioWidget<QQuickWidget>
{
    Q_OBJECT
public:
    explicit WidgetHorizon(QWidget* parent);

    int load(Vector<JsonKeyValue*>* object) override;
    int save(Json* json, bool isExport) override;
    void connectManager(WidgetManager* manager) override;

    // Levels the instrument; the chosen pairs are kept.
    void clear();
    TelemetrySimplePair rollPair() const { return m_roll; }
    TelemetrySimplePair pitchPair() const { return m_pitch; }
    // The chosen values in the hub's current telemetry (looked up each time: a log that loads
    // replaces the data under every widget).
    const TelemetryVar* rollVariable() const { return findVar(currentSensors(), m_roll); }
    const TelemetryVar* pitchVariable() const { return findVar(currentSensors(), m_pitch); }
    // Null until the context menu has been asked for once.
    QMenu* menu() const { return contextMenu; }
    WidgetHorizonProperties* openedDialog() const { return dialog; }

public slots:
    void showContextMenu(const QPoint& point);
    void openPropertiesWidnow();
    void setSensors(TelemetrySimplePair m_roll, TelemetrySimplePair m_pitch);
    void dataAdded(const QList<TelemetrySensor>* sensors);
    void sensorsUpdated(const QList<TelemetrySensor>* sensors);
    void mouseOverTimestampMoved(int timestamp, bool overriden);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void setAttitude(double rollDeg, double pitchDeg);

    // Null until connectManager, so code that reads telemetry checks it first.
    WidgetManager* manager = nullptr;
    TelemetrySimplePair m_roll;
    TelemetrySimplePair m_pitch;
    const QList<TelemetrySensor>* currentSensors() const;
    static const TelemetryVar* findVar(const QList<TelemetrySensor>* sensors, const TelemetrySimplePair& pair);
    // The last cursor timestamp, in thousandths of the unit the value lookup takes; -1 until the
    // first one arrives.
    int lastTime = -1;
    QMenu* contextMenu = nullptr;
    // Turns null by itself when the dialog, which deletes itself on close, is gone.
    QPointer<WidgetHorizonProperties> dialog;
};
