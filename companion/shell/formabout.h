// The About box of the program.
#pragma once

#include <QDialog>

class QLabel;

class FormAbout : public QDialog
{
    Q_OBJECT
public:
    explicit FormAbout(QWidget* parent);

    QLabel* aboutLabel() const { return lblAbout; }

private:
    QLabel* logo;
    QLabel* lblAbout;
};
