/*
 * Shows the firmware's messages in an editable table and moves them between the firmware's
 * language table, JSON, CSV and a C header. Opening the window or choosing a language sends a
 * request to the firmware thread; the texts that come back replace the model's list, and the view
 * refreshes from the model reset. The window's file methods hand the path to the model and show a
 * message box when it returns false. Row i holds message i, which the file entries number i + 1.
 * One flag records unsaved edits, and the language box asks before it discards them.
 */
#include "localeconverter.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QTableView>
#include <QVBoxLayout>

#include "firmwaretasks.h"
#include "langfiles.h"
#include "gen_traits.h"
#include "runtime/locale.h"

const int LocaleModel::kMessages = LOCALE_MESSAGE_COUNT;
// The first generation's table has the translations alone, its texts as row labels; the
// second shows the English text in a column of its own beside the translation.
const int LocaleModel::kTranslationColumn = gen::kGeneration == 1 ? 0 : 1;

namespace {

// The language box and the window's width of each generation: the first offers no "jp" and
// starts with "-1" (the English texts).
const QStringList kLocaleCodes = gen::kGeneration == 1
    ? QStringList{"-1", "cz", "de", "en", "fr", "it", "es", "pt", "se", "zh"}
    : QStringList{"", "cz", "de", "en", "fr", "it", "es", "pt", "se", "zh", "jp"};
constexpr int kLocaleWindowWidth = gen::kGeneration == 1 ? 713 : 1023;

const char* const kLocaleJsonFilter = "Json files (*.jsn);;All files(*.*)";
const char* const kLocaleCsvFilter = "CSV files (*.csv);;All files(*.*)";

}  // namespace

LocaleModel::LocaleModel(QObject* parent) : QAbstractTableModel(parent) {
  // The list holds kMessages strings from the start, and setTranslations keeps that size, so data,
  // setData and the save methods can index it by row before any texts have arrived.
  for (int i = 0; i < kMessages; ++i) translations_ << QString();
}

int LocaleModel::rowCount(const QModelIndex&) const { return kMessages; }
int LocaleModel::columnCount(const QModelIndex&) const { return kTranslationColumn + 1; }

QVariant LocaleModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() < 0 || index.row() >= kMessages) return QVariant();
  if (role != Qt::DisplayRole && role != Qt::EditRole) return QVariant();
  // Tested before column 0 because the first generation's translations are column 0; in the other
  // order its cells would show the English text.
  if (index.column() == kTranslationColumn) return translations_.value(index.row());
  if (index.column() == 0) return QString::fromUtf8(Locale::getDefault(index.row()));
  return QVariant();
}

bool LocaleModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !index.isValid() || index.column() != kTranslationColumn || index.row() < 0 ||
      index.row() >= kMessages)
    return false;
  translations_[index.row()] = value.toString();
  // From here on the language box asks before it replaces the texts, until saveJson succeeds or a
  // new set of texts is loaded.
  saved_ = false;
  emit dataChanged(index, index, {Qt::EditRole});
  return true;
}

QVariant LocaleModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Vertical) {
    // Until the firmware's texts arrive rowLabels_ is empty, and the base class numbers the rows
    // from 1 instead.
    if (kTranslationColumn == 0 && role == Qt::DisplayRole && section >= 0 && section < rowLabels_.size())
      return rowLabels_[section];
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  if (role == Qt::DisplayRole) {
    if (section == kTranslationColumn) return kTranslationColumn == 0 ? tr("Translated text") : tr("Translation");
    if (section == 0) return tr("Text");
    return QVariant();
  }
  if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
  if (role == Qt::FontRole) {
    QFont font(QStringLiteral("Courier New"));
    font.setBold(true);
    return font;
  }
  return QVariant();
}

Qt::ItemFlags LocaleModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  if (index.column() == kTranslationColumn) return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
  return Qt::ItemIsEnabled;
}

// Reads the firmware's global table, so requests run it on the firmware thread. The list has one
// entry for each message, and a message without data becomes an empty string, which keeps list
// positions equal to message numbers.
QStringList LocaleModel::firmwareTexts() {
  QStringList texts;
  for (int i = 0; i < kMessages; ++i) {
    const String& s = locale.get(i);
    texts << QString::fromUtf8(s.data ? s.data : "", s.data ? s.length : 0);
  }
  return texts;
}

void LocaleModel::setTranslations(const QStringList& texts) {
  beginResetModel();
  // A longer list is cut and a shorter one is padded below, so the size stays kMessages whatever
  // the caller passes.
  translations_ = texts.mid(0, kMessages);
  while (translations_.size() < kMessages) translations_ << QString();
  // The cells now mirror what was just loaded, so there is no edit left to lose. The signal
  // follows endResetModel so that its receivers measure the new contents.
  saved_ = true;
  endResetModel();
  emit reloaded();
}

void LocaleModel::reload() {
  FirmwareTasks::request<QStringList>(this, &LocaleModel::firmwareTexts, [this](QStringList texts) {
    // The row labels are the texts of the language active when the window opened.
    if (rowLabels_.isEmpty()) rowLabels_ = texts.mid(0, kMessages);
    // Comes after the row labels are stored: the reset inside makes the view read its headers
    // again.
    setTranslations(texts);
  });
}

// Stores one text from a file. Ids count from 1, so id 1 lands in row 0 and id kMessages in the
// last row; an id outside that range is skipped, which also keeps the list index valid.
void LocaleModel::setTranslation(int32_t id, const QString& text) {
  if (id < 1 || id > kMessages) return;
  translations_[id - 1] = text;
  const QModelIndex cell = index(id - 1, kTranslationColumn);
  emit dataChanged(cell, cell);
}

// Merges a language file into the table: rows the file does not name keep their text, and of two
// entries with the same id the later one stays. The reason for a failure is the reader's own
// error, or a fixed text when the file parsed but its root is no array; error may be null.
bool LocaleModel::openJson(const QString& path, QString* error) {
  const LangFiles::ReadResult file = LangFiles::readTable(path);
  if (!file.parsed || !file.rootIsArray) {
    if (error) *error = file.parsed ? tr("the file holds no list of texts") : file.error;
    return false;
  }
  for (const LangFiles::Entry& e : file.entries) setTranslation(e.id, e.text);
  return true;
}

bool LocaleModel::saveJson(const QString& path) {
  std::vector<LangFiles::Entry> entries;
  // The first generation writes every row, the second only those with a text.
  for (int i = 0; i < kMessages; ++i)
    if (gen::kGeneration == 1 || !translations_[i].isEmpty()) entries.push_back({i + 1, translations_[i]});
  // A failed write returns before saved_ is set, so the edits still count as unsaved.
  if (!LangFiles::saveTable(path, entries)) return false;
  saved_ = true;
  return true;
}

bool LocaleModel::openCsv(const QString& path) {
  QFile file(path);
  // The size is checked before readAll, so an oversized file is never brought into memory.
  if (!file.open(QIODevice::ReadOnly) || file.size() > LangFiles::kMaxTableFile) return false;
  const QByteArray bytes = file.readAll();
  // readAll has no failure result of its own; without this check a read that broke off would be
  // imported as if it were the whole file.
  if (file.error() != QFileDevice::NoError) return false;
  // A text longer than the firmware takes would not load: it is left out, as the firmware does.
  for (const LangFiles::Entry& e : LangFiles::parseCsv(bytes))
    if (e.text.toUcs4().size() <= gen::kLocaleTextChars) setTranslation(e.id, e.text);
  return true;
}

// Pairs each English text with its translation by position. Unlike saveJson it leaves saved_
// alone, so edits that were only exported still bring up the question when the language changes.
bool LocaleModel::saveCsv(const QString& path) {
  QStringList originals;
  for (int i = 0; i < kMessages; ++i) originals << QString::fromUtf8(Locale::getDefault(i));
  return LangFiles::saveBytes(path, LangFiles::csvText(originals, translations_));
}

bool LocaleModel::saveHeader(const QString& path) {
  return LangFiles::saveBytes(path, LangFiles::headerText(translations_));
}

Localeconverter::Localeconverter(QWidget* parent) : QFrame(parent) {
  setObjectName("Localeconverter");
  setWindowTitle(tr("Frame"));
  resize(kLocaleWindowWidth, 538);
  setFrameShape(QFrame::StyledPanel);
  setFrameShadow(QFrame::Raised);
  auto* column = new QVBoxLayout(this);
  auto* row = new QHBoxLayout();
  box_ = new QComboBox(this);
  box_->setObjectName("comboBox");
  box_->addItems(kLocaleCodes);
  box_->setMaxVisibleItems(int(kLocaleCodes.size()));
  // The object names given here tie the buttons to their slots: connectSlotsByName links
  // "pushButton_5" to on_pushButton_5_clicked. A name changed on one side only leaves the button
  // dead.
  auto button = [this](const char* name, const QString& text) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    return b;
  };
  auto spacer = [] { return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum); };
  row->addWidget(box_);
  row->addItem(spacer());
  row->addWidget(button("pushButton", tr("Open...")));
  row->addWidget(button("pushButton_2", tr("Save...")));
  row->addItem(spacer());
  row->addWidget(button("pushButton_5", tr("Import CSV...")));
  row->addWidget(button("pushButton_4", tr("Export CSV...")));
  row->addItem(spacer());
  row->addWidget(button("pushButton_6", tr("Save header...")));
  row->addItem(spacer());
  row->addWidget(button("pushButton_3", tr("Close")));
  column->addLayout(row);
  view_ = new QTableView(this);
  view_->setObjectName("localeView");
  view_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  view_->horizontalHeader()->setStretchLastSection(true);
  column->addWidget(view_);

  previousIndex_ = box_->currentIndex();
  model_ = new LocaleModel(this);
  view_->setModel(model_);
  // Columns fit their contents once, when the first texts arrive.
  connect(model_, &LocaleModel::reloaded, this, [this] { view_->resizeColumnsToContents(); },
          Qt::SingleShotConnection);
  // Called after the connection above, because without a firmware thread the texts arrive inside
  // this call and the reloaded signal would otherwise be missed.
  model_->reload();
  // Comes last, when the named children exist. Filling the box changes its index, and an earlier
  // connection would have run the language slot while model_ was still null.
  QMetaObject::connectSlotsByName(this);
}

void Localeconverter::fail(const QString& text) {
  QMessageBox::critical(nullptr, tr("Error"), text);
}

void Localeconverter::on_comboBox_currentIndexChanged(int index) {
  if (!model_->isSaved() &&
      QMessageBox::question(this, QString(), tr("You have unsaved changes. Do you want to continue?"),
                            QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
    // Putting the old choice back changes the index again; with signals blocked this slot is not
    // entered a second time. Going from 2 (de) to 4 (fr) and answering No returns the box to 2,
    // and previousIndex_ stays 2.
    const QSignalBlocker block(box_);
    box_->setCurrentIndex(previousIndex_);
    return;
  }
  previousIndex_ = index;
  // Copied out as bytes and captured by value, so the job on the firmware thread touches no
  // widget.
  const QByteArray code = box_->currentText().toUtf8();
  // The language table belongs to the firmware thread: it switches and then reads it back.
  FirmwareTasks::request<QStringList>(
      model_,
      [code] {
        ::locale.setLocale(code.constData(), false);
        // Read in the same job as the switch, so the texts belong to the language just set.
        return LocaleModel::firmwareTexts();
      },
      [model = model_](QStringList texts) { model->setTranslations(texts); });
}

bool Localeconverter::openJson(const QString& path) {
  QString error;
  if (model_->openJson(path, &error)) return true;
  fail(tr("Unable to read the language file %1: %2").arg(path, error));
  return false;
}

bool Localeconverter::saveJson(const QString& path) {
  if (model_->saveJson(path)) return true;
  fail(tr("Unable to save JSON"));
  return false;
}

bool Localeconverter::openCsv(const QString& path) {
  if (model_->openCsv(path)) return true;
  fail(tr("Unable to open CSV"));
  return false;
}

bool Localeconverter::saveCsv(const QString& path) {
  if (model_->saveCsv(path)) return true;
  fail(tr("Unable to save CSV"));
  return false;
}

bool Localeconverter::saveHeader(const QString& path) {
  if (model_->saveHeader(path)) return true;
  fail(tr("Unable to save header"));
  return false;
}

// A cancelled dialog gives an empty path, which this and the other file slots take as nothing to
// do, not as a failure.
void Localeconverter::on_pushButton_clicked() {
  const QString path = QFileDialog::getOpenFileName(this, tr("Open json language file"), QString(), tr(kLocaleJsonFilter));
  if (!path.isEmpty()) openJson(path);
}

void Localeconverter::on_pushButton_2_clicked() {
  const QString path = QFileDialog::getSaveFileName(this, tr("Save json language file"), QString(), tr(kLocaleJsonFilter));
  if (!path.isEmpty()) saveJson(path);
}

void Localeconverter::on_pushButton_5_clicked() {
  const QString path = QFileDialog::getOpenFileName(this, tr("Open CSV language file"), QString(), tr(kLocaleCsvFilter));
  if (!path.isEmpty()) openCsv(path);
}

void Localeconverter::on_pushButton_4_clicked() {
  const QString path = QFileDialog::getSaveFileName(this, tr("Save CSV language file"), QString(), tr(kLocaleCsvFilter));
  if (!path.isEmpty()) saveCsv(path);
}

void Localeconverter::on_pushButton_6_clicked() {
  const QString path = QFileDialog::getSaveFileName(this, tr("Save header language file"), QString(),
                                                    tr("Header files (*.h);;All files(*.*)"));
  if (!path.isEmpty()) saveHeader(path);
}

void Localeconverter::on_pushButton_3_clicked() { close(); }
