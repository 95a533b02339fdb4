// The data table of the workspace: chosen variables side by side on a time grid, with the
// sampling settings and the CSV and XLSX exports on a second tab.
#pragma once

#include "shell/studiowidget.h"
#include "tablemodel.h"

#include <QList>
#include <QWidget>

class QCheckBox;
class QPushButton;
class QSpinBox;
class QTableView;

class WidgetDataTable : public StudioWidget<QWidget>
{
    Q_OBJECT
public:
    explicit WidgetDataTable(QWidget* parent);

    int save(Json* json, bool isExport) override;
    int load(Vector<JsonKeyValue*>* object) override;
    void connectManager(WidgetManager* manager) override;

    void addTelemetryVar(const TelemetryVar* var, bool remember);
    void removeSensor(const TelemetryVar* var);

    DataTableModel* tableModel() const { return model; }
    QTableView* tableView() const { return view; }
    QSpinBox* periodBox() const { return periodSpin; }
    QCheckBox* interpolateBox() const { return interpolateCheck; }
    QCheckBox* validOnlyBox() const { return validCheck; }
    const QList<const TelemetryVar*>& shownVariables() const { return variables; }
    const QList<TelemetrySimplePair>& rememberedPairs() const { return pairs; }
    // The header menu of a column, built as the right click builds it (tests).
    QMenu* buildHeaderMenu(int column);

public slots:
    void dataUpdated(const QList<TelemetrySensor>* sensors);
    void sensorsUpdated(const QList<TelemetrySensor>* sensors);
    void addData(const TelemetryVar* var);
    void contextMenu(QPoint pos);
    void deleteSensor();
    void sampleRateChanged();
    void exportCSVClicked();
    void exportExcelClicked();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    WidgetManager* manager = nullptr;
    QTableView* view = nullptr;
    QSpinBox* periodSpin = nullptr;
    QPushButton* excelButton = nullptr;
    QPushButton* csvButton = nullptr;
    QCheckBox* interpolateCheck = nullptr;
    QCheckBox* validCheck = nullptr;
    DataTableModel* model = nullptr;
    QList<const TelemetryVar*> variables;
    QList<TelemetrySimplePair> pairs;
};
