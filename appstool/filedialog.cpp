/*
 * Shows a file tree rooted at the folder of rootFile and lets the user pick one entry. Clicks,
 * double clicks and OK go through checkFile, which enables OK for a fitting entry and stores its
 * path relative to the root for getPath.
 */
#include "filedialog.h"
#include "ui_filedialog.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QPushButton>

FileDialog::FileDialog(const QString &rootFile, const QStringList &nameFilters, QWidget *parent)
    : QDialog(parent), ui(new Ui::FileDialog)
{
    ui->setupUi(this);
    const QString root = rootFile.isEmpty() ? QDir::currentPath()
                                            : QFileInfo(rootFile).absolutePath();
    fsModel = new QFileSystemModel(ui->treeView);
    if (!nameFilters.isEmpty()) {
        fsModel->setNameFilters(nameFilters);
        // Hides the files that don't match instead of showing them greyed out.
        fsModel->setNameFilterDisables(false);
        fsModel->setRootPath(root);
        fsModel->setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot);
        folderMode = false;
    } else {
        fsModel->setRootPath(root);
        fsModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
        folderMode = true;
    }
    ui->treeView->setModel(fsModel);
    ui->treeView->setRootIndex(fsModel->index(fsModel->rootPath()));
    ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(false);
}

FileDialog::~FileDialog()
{
    delete ui;
}

bool FileDialog::checkFile()
{
    const QModelIndex index = ui->treeView->currentIndex();
    const QString filePath = fsModel->filePath(index);
    // A file fits in file mode and a folder in folder mode; comparing with folderMode covers both.
    const bool acceptable = index.isValid() && QFileInfo(filePath).isFile() != folderMode;
    ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(acceptable);
    // An unsuitable selection leaves the path chosen before in place.
    if (acceptable)
        path = QDir(fsModel->rootPath()).relativeFilePath(filePath);
    return acceptable;
}

void FileDialog::on_treeView_clicked(const QModelIndex &)
{
    checkFile();
}

void FileDialog::on_treeView_doubleClicked(const QModelIndex &)
{
    if (checkFile())
        accept();
}

void FileDialog::on_treeView_activated(const QModelIndex &) {}

void FileDialog::on_buttonBox_accepted()
{
    checkFile();
}
