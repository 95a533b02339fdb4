/*
 * Asks for a path and a size, has the graph draw itself at that size and writes the result as a
 * PNG. The constructor fills the form from the stored settings. OK leads to accept(), which checks
 * for an existing file, renders, stores the settings, writes and opens the picture, in that order.
 * A refusal or failure returns before QDialog::accept(), so the dialog stays open with its
 * entries.
 */
#include "widgetgraphexport.h"

#include "ui_widgetgraphexport.h"

#include "shell/config.h"
#include "widgetgraph.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageWriter>
#include <QMessageBox>
#include <QSaveFile>
#include <QUrl>

WidgetGraphExport::WidgetGraphExport(WidgetGraph* graph, QWidget* parent)
    : QDialog(parent, Qt::Dialog)
    , ui(new Ui::WidgetGraphExport)
    , graph(graph)
{
    ui->setupUi(this);
    setWindowModality(Qt::WindowModal);
    // Closing deletes the dialog, so it must be created with new and its pointer not used
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->buttonBox->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &WidgetGraphExport::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &WidgetGraphExport::reject);
    connect(ui->fileButton, &QPushButton::clicked, this, &WidgetGraphExport::openFileDialog);

    const Config* config = Config::getInstance();
    ui->pathEdit->setText(config->pngExportPath);
    ui->widthBox->setValue(config->pngExportWidth);
    ui->heightBox->setValue(config->pngExportHeight);
}

WidgetGraphExport::~WidgetGraphExport()
{
    delete ui;
}

void WidgetGraphExport::openFileDialog()
{
    const QString path = QFileDialog::getSaveFileName(this, tr("Export PNG image"), ui->pathEdit->text(),
                                                      tr("PNG images (*.png)"));
    if (path.isEmpty())
        return;
    ui->pathEdit->setText(path);
    chosenByDialog = true;
}

void WidgetGraphExport::accept()
{
    const QString path = ui->pathEdit->text();
    if (!chosenByDialog && QFileInfo::exists(path)
        && QMessageBox::question(this, tr("File exists"), tr("File exists. Overwrite?"),
                                 QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    const QImage picture = graph->renderPixmap(ui->widthBox->value(), ui->heightBox->value());
    // A null image means the rendering failed. Returning here also leaves the stored export
    // settings as they were.
    if (picture.isNull()) {
        QMessageBox::critical(this, tr("Ouf of memory"),
                              tr("Unable to allocate enough memory for the image. Image resolution may be too large."),
                              QMessageBox::Ok);
        return;
    }
    // Stored ahead of the write, so path and size are remembered even if saving fails.
    Config::setPngExportProperties(path, ui->widthBox->value(), ui->heightBox->value());
    // Written beside the target and renamed over it, so a failed save leaves any old file.
    QSaveFile file(path);
    QImageWriter writer(&file, "PNG");
    // Stays empty on success. The chain below stops at the first failing step, so commit() is
    // reached only after a complete write.
    QString error;
    if (!file.open(QIODevice::WriteOnly))
        error = file.errorString();
    else if (!writer.write(picture))
        error = writer.errorString();
    else if (!file.commit())
        error = file.errorString();
    if (!error.isEmpty()) {
        file.cancelWriting();
        // The dialog stays open so that another file can be chosen.
        QMessageBox::critical(this, tr("Export image"), tr("Unable to save the image to %1: %2").arg(path, error),
                              QMessageBox::Ok);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    QDialog::accept();
}
