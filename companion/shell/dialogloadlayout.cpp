#include "dialogloadlayout.h"

#include "config.h"
#include "ui_dialogloadlayout.h"

#include <QMessageBox>
#include <QPushButton>

DialogLoadLayout::DialogLoadLayout(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui_DialogLoadLayout)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->layoutList->setViewMode(QListView::IconMode);
    ui->layoutList->setIconSize(QSize(320, 240));
    ui->layoutList->setMovement(QListView::Static);
    ui->layoutList->setSpacing(12);
    deleteButton = ui->buttonBox->addButton(tr("Delete layout"), QDialogButtonBox::DestructiveRole);
    connect(deleteButton, &QPushButton::clicked, this, &DialogLoadLayout::deleteLayout);
    connect(ui->layoutList, &QListWidget::doubleClicked, this, &DialogLoadLayout::accept);
    initData();
}

DialogLoadLayout::~DialogLoadLayout()
{
    delete ui;
}

void DialogLoadLayout::initData()
{
    chosen = -1;
    ui->layoutList->clear();
    deleteButton->setEnabled(false);
    layouts = Config::getDatabase()->getLayouts();
    for (const LayoutData& layout : std::as_const(layouts)) {
        auto* item = new QListWidgetItem(QIcon(layout.screenshot), layout.name, ui->layoutList);
        item->setData(Qt::UserRole, layout.id);
        item->setTextAlignment(Qt::AlignHCenter);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        item->setToolTip(tr("Date: %1<br>%2")
                             .arg(layout.dateCreated.toString(tr("d-M-yyyy")), layout.description.toHtmlEscaped()));
    }
}

int DialogLoadLayout::selectedRow() const
{
    const QList<QListWidgetItem*> selected = ui->layoutList->selectedItems();
    if (selected.isEmpty())
        return -1;
    const int row = ui->layoutList->row(selected.first());
    return row >= 0 && row < layouts.size() ? row : -1;
}

void DialogLoadLayout::on_layoutList_itemSelectionChanged()
{
    const int row = selectedRow();
    if (row < 0) {
        ui->description->clear();
        deleteButton->setEnabled(false);
        return;
    }
    const LayoutData& layout = layouts[row];
    ui->description->setHtml(tr("<b>%1</b><br>%2<br><br><i>Created: %3</i>")
                                 .arg(layout.name.toHtmlEscaped(), layout.description.toHtmlEscaped(),
                                      layout.dateCreated.toString(tr("d-M-yyyy"))));
    deleteButton->setEnabled(true);
}

void DialogLoadLayout::deleteLayout()
{
    const int row = selectedRow();
    if (row < 0) {
        ui->description->clear();
        return;
    }
    if (QMessageBox::question(this, tr("Confirmation"), tr("Really delete layout?"),
                              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    if (Config::getDatabase()->deleteLayout(layouts[row].id))
        initData();
    else
        QMessageBox::critical(this, tr("Layout error"), tr("<b>Unable to delete the layout</b>"), QMessageBox::Ok);
}

void DialogLoadLayout::accept()
{
    const int row = ui->layoutList->currentRow();
    if (row < 0 || row >= layouts.size())
        return;
    chosen = row;
    QDialog::accept();
}

LayoutData DialogLoadLayout::getCurrentItem() const
{
    return chosen >= 0 && chosen < layouts.size() ? layouts[chosen] : LayoutData();
}
