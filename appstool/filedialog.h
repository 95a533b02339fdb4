#pragma once

#include <QDialog>
#include <QModelIndex>

class QFileSystemModel;
namespace Ui {
class FileDialog;
}

// Modal chooser of a file or folder below the project directory; the result is relative to it.
class FileDialog : public QDialog
{
    Q_OBJECT

public:
    // With name filters the dialog chooses files matching them, without any it chooses folders.
    FileDialog(const QString &rootFile, const QStringList &nameFilters, QWidget *parent = nullptr);
    ~FileDialog() override;

    QString getPath() const { return path; }

private slots:
    void on_treeView_clicked(const QModelIndex &index);
    void on_treeView_doubleClicked(const QModelIndex &index);
    void on_treeView_activated(const QModelIndex &index);
    void on_buttonBox_accepted();

private:
    bool checkFile();

    QFileSystemModel *fsModel = nullptr;
    QString path;
    bool folderMode = false;
    Ui::FileDialog *ui;
};
