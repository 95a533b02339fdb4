/*
 * Scales the screenshot once, then shows that picture and stores the same one with the layout
 * bytes. Only a successful insert closes the dialog as accepted; an empty name or a failed insert
 * shows a message and leaves it open with the input intact.
 */
#include "dialogsavelayout.h"

#include "config.h"
#include "databasemanager.h"
#include "ui_dialogsavelayout.h"

#include <QMessageBox>

// The picture keeps its proportions inside 320 by 240: a 1920 by 1080 screenshot becomes 320 by
// 180.
DialogSaveLayout::DialogSaveLayout(const QPixmap& screenshot, const QByteArray& layout, QWidget* parent)
    : QDialog(parent)
    , ui(new Ui_DialogSaveLayout)
    , preview(screenshot.scaled(320, 240, Qt::KeepAspectRatio, Qt::SmoothTransformation))
    , layout(layout)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->labelImage->setAlignment(Qt::AlignCenter);
    ui->labelImage->setPixmap(preview);
}

DialogSaveLayout::~DialogSaveLayout()
{
    delete ui;
}

void DialogSaveLayout::accept()
{
    DatabaseManager* database = Config::getDatabase();
    const QString name = ui->layoutName->text();
    if (name.isEmpty()) {
        QMessageBox::information(this, tr("Info"), tr("Please set the layout name"));
        return;
    }
    if (!database->addLayout(preview, layout, name, ui->textDescription->toPlainText())) {
        QMessageBox::critical(this, tr("Layout error"),
                              tr("<b>Unable to save layout:</b><ul><li>%1</li></ul>")
                                  .arg(database->lastError().text().toHtmlEscaped()));
        return;
    }
    QDialog::accept();
}
