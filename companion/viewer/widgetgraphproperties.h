// The properties dialog of one graph curve: colour, line, fill, Y axis, range and unit.
// Every edit reaches the graph at once; Cancel sends the record back as it was loaded.
#pragma once

#include "viewer/telemetryproperties.h"

#include <QDialog>

namespace Ui {
class WidgetGraphProperties;
}
class QColorDialog;

class WidgetGraphProperties : public QDialog
{
    Q_OBJECT

public:
    WidgetGraphProperties(const TelemetryProperties& record, const QString& sensorName, QWidget* parent);
    ~WidgetGraphProperties() override;

    void setProperties(const TelemetryProperties& record, const QString& sensorName);
    const TelemetryProperties& editedRecord() const { return edited; }
    QColorDialog* colorDialog() const { return colorPicker; }
    Ui::WidgetGraphProperties* form() const { return ui; }

signals:
    void propertiesChanged(TelemetryProperties record);

public slots:
    void reject() override;
    void accept() override;
    void setColor(const QColor& color);
    void acceptColor(const QColor& color);
    void rejectColor();
    void openColorDialog();
    void lineWidthChanged(double value);
    void fillChartChanged(bool on);
    void transparencyChanged(double percent);
    void showGridChanged(bool on);
    void autoRangeChanged(bool on);
    void fixedRangeChanged(bool on);
    void minChanged(double value);
    void maxChanged(double value);
    void unitChanged(const QString& text);

private:
    void drawSwatch();
    void setUnitRowVisible(bool visible);

    Ui::WidgetGraphProperties* ui;
    QColorDialog* colorPicker;
    TelemetryProperties edited;
    TelemetryProperties loaded;
    QString loadedName;
    QColor savedColor;
    bool updating = false;
    int unitIndex = -1;
};
