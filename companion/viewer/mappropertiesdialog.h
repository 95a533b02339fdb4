// The "Map properties" dialog of a map view: the track's position variables, the restricted
// route and the line colour scale, applied live; Cancel goes back to the opening values.
#pragma once

#include "mapwidget.h"

#include <QColor>
#include <QDialog>

// Forward declarations are enough because this header only stores and returns pointers to these
// types. Code that calls into a control obtained from an accessor must include that widget's
// header itself.
class QCheckBox;
class QColorDialog;
class QComboBox;
class QPushButton;
class QSpinBox;
class WidgetManager;

class WidgetMapsProperties : public QDialog
{
    Q_OBJECT
public:
    enum Sensor { Latitude = 0, Longitude = 1, Altitude = 2 };

    explicit WidgetMapsProperties(QWidget* parent);

    void setProperties(const MapProperties& properties);
    void setManager(WidgetManager* m) { manager = m; }
    // Hands out a reference to the dialog's own member, so the caller sees later changes through
    // it and must not keep it beyond the dialog's life. Take a copy to hold on to one state.
    const MapProperties& currentProperties() const { return properties; }

    bool eventFilter(QObject* watched, QEvent* event) override;

    // Controls, for the tests.
    QComboBox* latitudeList() const { return latitudeCombo; }
    QComboBox* longitudeList() const { return longitudeCombo; }
    // Returns the altitude combo box: the same widget is called colour outside the class and
    // altitude inside it.
    QComboBox* colourList() const { return altitudeCombo; }
    QCheckBox* restrictBox() const { return restrictCheck; }
    QSpinBox* restrictSeconds() const { return restrictTimeSpin; }
    QCheckBox* lineColourBox() const { return lineColorCheck; }
    QSpinBox* valueBox(int which) const;
    QPushButton* colourButton(int which) const;
    QColorDialog* colourDialog(int which) const;

signals:
    void propertiesUpdated(const MapProperties& properties);

public slots:
    void openMinColorDialog();
    void openMidColorDialog();
    void openMaxColorDialog();
    void setMinColor(const QColor& color);
    void setMidColor(const QColor& color);
    void setMaxColor(const QColor& color);
    void setMinColorValue();
    void setMidColorValue();
    void setMaxColorValue();
    void setLatitudeSensor(int index);
    void setLongitudeSensor(int index);
    void setAltitudeSensor(int index);
    void rejectColor();
    void sensorsChanged();
    void accept() override;
    void reject() override;

private:
    void setupUI();
    void connectSignals();
    void fillCombobox(const QList<TelemetrySensor>* sensors, QComboBox* combo, Sensor kind);
    void presetColorSpinboxes();
    void updateColorButtons(const MapProperties& r);
    // Only field can be written; the other axis comes in as const. Swapping the arguments lets one
    // routine serve latitude and longitude alike.
    void choosePosition(QComboBox* own, QComboBox* other, TelemetrySimplePair& field, const TelemetrySimplePair& otherField,
                        int index);
    const TelemetryVar* colourVariable() const;
    void setValueSuffix(const QString& unit);

    MapProperties properties;
    MapProperties initialProperties;
    // Null until setManager() is called, so code that needs it depends on that call coming first.
    WidgetManager* manager = nullptr;
    // Unlike manager, the widget pointers have no initialiser here. They hold indeterminate values
    // until the constructor's code assigns them, and nothing may read them earlier.
    QComboBox* latitudeCombo;
    QComboBox* longitudeCombo;
    QCheckBox* restrictCheck;
    QSpinBox* restrictTimeSpin;
    QCheckBox* lineColorCheck;
    QColor savedMinColor;
    QColor savedMidColor;
    QColor savedMaxColor;
    QColorDialog* minColorDialog;
    QColorDialog* midColorDialog;
    QColorDialog* maxColorDialog;
    QPushButton* minColorButton;
    QPushButton* midColorButton;
    QPushButton* maxColorButton;
    QSpinBox* minValueSpin;
    QSpinBox* midValueSpin;
    QSpinBox* maxValueSpin;
    QComboBox* altitudeCombo;
    bool updating = false;
};
