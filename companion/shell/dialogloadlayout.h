// Lists the layouts stored in the library with their pictures; deletes them and hands the
// chosen one back.
#pragma once

#include "databasemanager.h"

#include <QDialog>
#include <QList>

class QPushButton;
class Ui_DialogLoadLayout;

class DialogLoadLayout : public QDialog
{
    Q_OBJECT
public:
    explicit DialogLoadLayout(QWidget* parent);
    ~DialogLoadLayout() override;

    // A copy of the chosen layout; an empty record (id 0) when none was chosen.
    LayoutData getCurrentItem() const;

public slots:
    void accept() override;
    void initData();
    void deleteLayout();

private slots:
    void on_layoutList_itemSelectionChanged();

private:
    // Row of the selected item when it names a loaded layout, else -1.
    int selectedRow() const;

    Ui_DialogLoadLayout* ui;
    QList<LayoutData> layouts;
    int chosen = -1;
    QPushButton* deleteButton;
};
