// The dialog that saves the graph as a PNG picture of a chosen size.
#pragma once

#include <QDialog>

namespace Ui {
class WidgetGraphExport;
}
class WidgetGraph;

class WidgetGraphExport : public QDialog
{
    Q_OBJECT

public:
    WidgetGraphExport(WidgetGraph* graph, QWidget* parent);
    ~WidgetGraphExport() override;

    Ui::WidgetGraphExport* form() const { return ui; }

public slots:
    void accept() override;
    void openFileDialog();

private:
    Ui::WidgetGraphExport* ui;
    WidgetGraph* graph;
    bool chosenByDialog = false;
};
