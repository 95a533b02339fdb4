// Stores the current workspace layout in the library under a name and description.
#pragma once

#include <QByteArray>
#include <QDialog>
#include <QPixmap>

class Ui_DialogSaveLayout;

class DialogSaveLayout : public QDialog
{
    Q_OBJECT
public:
    DialogSaveLayout(const QPixmap& screenshot, const QByteArray& layout, QWidget* parent);
    ~DialogSaveLayout() override;

    // The picture that is stored with the layout.
    const QPixmap& getPreview() const { return preview; }

public slots:
    void accept() override;

private:
    Ui_DialogSaveLayout* ui;
    QPixmap preview;
    QByteArray layout;
};
