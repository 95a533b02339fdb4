/*
 * Fills a form from one row of the library's model and writes it back on OK. The constructor reads
 * the name through the model's display role but the description from the tree node behind the row;
 * accept() stores both through setData() and closes the dialog only when both calls succeed.
 */
#include "telemetry/dialogeditlog.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QVBoxLayout>

#include "telemetry/logpropertiesbox.h"
#include "telemetry/modelfoldertree.h"

DialogEditLog::DialogEditLog(QAbstractItemModel* itemModel, const QModelIndex& index, QWidget* parent)
    : QDialog(parent), model(itemModel) {
  setWindowTitle(tr("Edit log file"));
  resize(498, 385);
  setSizeGripEnabled(true);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  auto* layout = new QVBoxLayout(this);
  auto* splitter = new QSplitter(Qt::Horizontal, this);
  // Sets name and description, which the code below relies on.
  auto* group = makeLogPropertiesBox(splitter, &name, &description);
  group->setObjectName(QStringLiteral("group"));
  splitter->addWidget(group);
  layout->addWidget(splitter);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->setObjectName(QStringLiteral("buttonBox"));
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &DialogEditLog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &DialogEditLog::reject);

  // Should the row be removed while the dialog is open, these indexes turn invalid and accept()
  // reports an error instead of writing to another row.
  nameIndex = index.sibling(index.row(), 0);
  descriptionIndex = index.sibling(index.row(), 1);
  name->setText(nameIndex.data(Qt::DisplayRole).toString());
  // With another kind of model or node the casts give null and the field stays empty.
  if (auto* tree = dynamic_cast<TreeModel*>(model))
    if (auto* node = dynamic_cast<ModelFolderTree*>(tree->getItem(nameIndex)->getData()))
      description->setPlainText(node->getUserValue(3).toString());
}

void DialogEditLog::accept() {
  // The library refuses a change it cannot store: the dialog says so and stays open.
  if (!nameIndex.isValid() || !model->setData(nameIndex, name->text(), Qt::EditRole) ||
      !model->setData(descriptionIndex, description->toPlainText(), Qt::EditRole)) {
    QMessageBox::critical(this, tr("Error"), tr("<b>Unable to save the log file's properties</b>"));
    return;
  }
  QDialog::accept();
}
