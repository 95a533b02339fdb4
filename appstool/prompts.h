#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>

class QWidget;

// Every question, message and file prompt of the editor window goes through this class, so
// that the window can be driven without a person at the screen.
class Prompts
{
public:
    virtual ~Prompts() = default;

    virtual QMessageBox::StandardButton question(QWidget *parent, const QString &title,
                                                 const QString &text,
                                                 QMessageBox::StandardButtons buttons,
                                                 QMessageBox::StandardButton defaultButton);
    virtual void message(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                         const QString &text);
    virtual QString saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                 const QString &filter);
    virtual QString openFileName(QWidget *parent, const QString &caption, const QString &dir,
                                 const QString &filter);
    // An item of the list or, when editable, a typed text; ok is false when cancelled.
    virtual QString item(QWidget *parent, const QString &title, const QString &label,
                         const QStringList &items, int current, bool editable, bool *ok);
    // A file (with name filters) or folder (without) below the directory of rootFile, as a
    // path relative to it; false when cancelled.
    virtual bool projectEntry(QWidget *parent, const QString &rootFile,
                              const QStringList &nameFilters, QString *path);
};
