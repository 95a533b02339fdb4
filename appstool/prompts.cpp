#include "prompts.h"
#include "filedialog.h"

#include <QFileDialog>
#include <QInputDialog>

QMessageBox::StandardButton Prompts::question(QWidget *parent, const QString &title,
                                              const QString &text,
                                              QMessageBox::StandardButtons buttons,
                                              QMessageBox::StandardButton defaultButton)
{
    return QMessageBox::question(parent, title, text, buttons, defaultButton);
}

void Prompts::message(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                      const QString &text)
{
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.exec();
}

QString Prompts::saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                              const QString &filter)
{
    return QFileDialog::getSaveFileName(parent, caption, dir, filter);
}

QString Prompts::openFileName(QWidget *parent, const QString &caption, const QString &dir,
                              const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString Prompts::item(QWidget *parent, const QString &title, const QString &label,
                      const QStringList &items, int current, bool editable, bool *ok)
{
    return QInputDialog::getItem(parent, title, label, items, current, editable, ok);
}

bool Prompts::projectEntry(QWidget *parent, const QString &rootFile,
                           const QStringList &nameFilters, QString *path)
{
    FileDialog dialog(rootFile, nameFilters, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    *path = dialog.getPath();
    return true;
}
