/*
 * Builds a one-column table in which each row header shows a source text and the cell beside it
 * holds its translation. Loading a device file sets the headers and the row ids; loading a
 * translation file fills the cells whose row id matches; saving walks the rows and writes the
 * non-empty cells under their ids. Row r of the table and element r of the id vector must
 * therefore stay in step, so both change together in openDevice.
 */
#include "localedevconverter.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QTableWidget>
#include <QVBoxLayout>

#include "langfiles.h"

namespace {

const char* const kDevJsonFilter = "Json files (*.jsn);;All files(*.*)";
constexpr int kDevHeaderStep = 10;
// Shared by all windows of the class and kept after they close; a window already open takes a new
// value only at its next fixHeaderWidth.
int devHeaderWidth = 300;

}  // namespace

int localeDevConverter::headerWidth() { return devHeaderWidth; }
// Negative widths become 0: from 5, one step down asks for -5 and stores 0.
void localeDevConverter::setHeaderWidth(int width) { devHeaderWidth = width < 0 ? 0 : width; }

localeDevConverter::localeDevConverter(QWidget* parent) : QWidget(parent) {
  setObjectName("localeDevConverter");
  setWindowTitle(tr("Form"));
  resize(773, 582);
  auto* column = new QVBoxLayout(this);
  auto* row = new QHBoxLayout();
  // The object name has a use beyond lookup: connectSlotsByName pairs pB_devOpen with
  // on_pB_devOpen_clicked, so a renamed button needs its slot renamed too.
  auto button = [this, row](const char* name, const QString& text, bool enabled) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    b->setEnabled(enabled);
    row->addWidget(b);
    return b;
  };
  auto spacer = [] { return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum); };
  button("pB_devOpen", tr("Open device"), true);
  resizeMinus_ = button("pB_resizeM", tr("-"), false);
  resizeMinus_->setToolTip(tr("Row header size -"));
  resizeMinus_->setMaximumWidth(25);
  resizePlus_ = button("pB_resizeP", tr("+"), false);
  resizePlus_->setToolTip(tr("Row header size +"));
  resizePlus_->setFixedWidth(25);
  row->addItem(spacer());
  transOpen_ = button("pB_transOpen", tr("Open translation..."), false);
  transSave_ = button("pB_transSave", tr("Save translation..."), false);
  row->addItem(spacer());
  button("pB_Close", tr("Close"), true);
  column->addLayout(row);

  table_ = new QTableWidget(0, 1, this);
  table_->setObjectName("dataTab");
  table_->setFont(QFont(QStringLiteral("Courier New")));
  table_->setMinimumWidth(691);
  auto* head = new QTableWidgetItem(tr("Translated text"));
  QFont bold = head->font();
  bold.setBold(true);
  head->setFont(bold);
  table_->setHorizontalHeaderItem(0, head);
  QHeaderView* h = table_->horizontalHeader();
  h->setCascadingSectionResizes(true);
  h->setMinimumSectionSize(19);
  h->setDefaultSectionSize(300);
  h->setStretchLastSection(true);
  QHeaderView* v = table_->verticalHeader();
  v->setVisible(true);
  v->setMinimumSectionSize(30);
  v->setDefaultSectionSize(300);
  v->setStretchLastSection(true);
  column->addWidget(table_);
  // Runs last because it finds children by object name; a child created after it would stay
  // unconnected.
  QMetaObject::connectSlotsByName(this);
}

void localeDevConverter::fail(const QString& text) {
  QMessageBox::warning(this, tr("Error"), text);
}

void localeDevConverter::fixHeaderWidth() { table_->verticalHeader()->setFixedWidth(devHeaderWidth); }

bool localeDevConverter::openDevice(const QString& path) {
  const LangFiles::ReadResult file = LangFiles::readTable(path);
  // A file that fails here returns before anything is changed, so the rows and translations
  // already shown remain.
  if (!file.parsed || !file.rootIsArray) {
    fail(tr("Unable to read the device text file %1: %2")
             .arg(path, file.parsed ? tr("the file holds no list of texts") : file.error));
    return false;
  }
  std::vector<int32_t> ids;
  QStringList texts;
  for (const LangFiles::Entry& e : file.entries) {
    // Skipping before both additions keeps ids and texts at equal length: ids 4, 0, 9 give rows 0
    // and 1 with ids 4 and 9.
    if (e.id <= 0) continue;
    ids.push_back(e.id);
    texts << e.text;
  }
  ids_ = ids;
  table_->clearContents();
  table_->setRowCount(int(ids_.size()));
  table_->setVerticalHeaderLabels(texts);
  fixHeaderWidth();
  transOpen_->setEnabled(true);
  resizeMinus_->setEnabled(true);
  resizePlus_->setEnabled(true);
  return true;
}

void localeDevConverter::on_pB_resizeM_clicked() {
  setHeaderWidth(devHeaderWidth - kDevHeaderStep);
  fixHeaderWidth();
}

void localeDevConverter::on_pB_resizeP_clicked() {
  setHeaderWidth(devHeaderWidth + kDevHeaderStep);
  fixHeaderWidth();
}

bool localeDevConverter::openTranslation(const QString& path) {
  const LangFiles::ReadResult file = LangFiles::readTable(path);
  // Comes before the check, so that even after a failed read the typed cells can be saved.
  transSave_->setEnabled(true);
  if (!file.parsed || !file.rootIsArray) {
    fail(tr("Unable to read the translation file %1: %2")
             .arg(path, file.parsed ? tr("the file holds no list of texts") : file.error));
    return false;
  }
  table_->clearContents();
  for (const LangFiles::Entry& e : file.entries) {
    if (e.id <= 0) continue;
    // There is no break after a match, so a repeated source id fills all its rows: with ids 3, 7,
    // 3 an entry for 3 lands in rows 0 and 2. If the file repeats an id, its last entry wins,
    // since setItem replaces the earlier item.
    for (size_t r = 0; r < ids_.size(); ++r)
      if (ids_[r] == e.id) table_->setItem(int(r), 0, new QTableWidgetItem(e.text));
  }
  return true;
}

bool localeDevConverter::saveTranslation(const QString& path) {
  std::vector<LangFiles::Entry> entries;
  for (int r = 0; r < table_->rowCount() && size_t(r) < ids_.size(); ++r) {
    const QTableWidgetItem* cell = table_->item(r, 0);
    // A cell that was never filled has no item at all, hence the null test; untranslated rows are
    // left out of the file.
    if (cell && !cell->text().isEmpty()) entries.push_back({ids_[size_t(r)], cell->text()});
  }
  if (LangFiles::saveTable(path, entries)) return true;
  fail(tr("Unable to save the translation to %1").arg(path));
  return false;
}

void localeDevConverter::on_pB_devOpen_clicked() {
  const QString path = QFileDialog::getOpenFileName(this, tr("Open json language file"), QString(), tr(kDevJsonFilter));
  if (!path.isEmpty()) openDevice(path);
}

void localeDevConverter::on_pB_transOpen_clicked() {
  const QString path = QFileDialog::getOpenFileName(this, tr("Open json language file"), QString(), tr(kDevJsonFilter));
  if (!path.isEmpty()) openTranslation(path);
}

void localeDevConverter::on_pB_transSave_clicked() {
  const QString path = QFileDialog::getSaveFileName(this, tr("Save json language file"), QString(), tr(kDevJsonFilter));
  if (!path.isEmpty()) saveTranslation(path);
}

void localeDevConverter::on_pB_Close_clicked() { close(); }
