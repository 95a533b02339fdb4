/*
 * Runs typed values through the voice engine and shows the files it picks. Loading a voice table
 * fills the parameter box with the engine's labels; the PROCESS! button then builds a Telemetry
 * from the input widgets, passes it to the same Voice object and prints the formatted number
 * followed by the file names in brackets. The dialog owns that object for its whole life, so a
 * loaded table stays in use for later values.
 */
#include "voicetester.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include <cmath>

#include "audio/voice.h"
#include "model/records.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"

Voicetester::Voicetester(QWidget* parent) : QDialog(parent), voice_(new Voice()) {
  setObjectName("Voicetester");
  setWindowTitle(tr("Voice Tester"));
  resize(750, 467);
  auto* column = new QVBoxLayout(this);
  auto* group = new QGroupBox(tr("Telemety -> Voice"), this);
  auto* inGroup = new QVBoxLayout(group);
  auto* row = new QHBoxLayout();
  auto* test = new QPushButton(tr("Test"), group);
  test->setObjectName("pushButton_3");
  auto* open = new QPushButton(tr("Open numbers.jsn..."), group);
  open->setObjectName("pushButton_2");
  auto label = [group](const char* name, const QString& text) {
    auto* l = new QLabel(text, group);
    l->setObjectName(name);
    return l;
  };
  labels_ = new QComboBox(group);
  labels_->setObjectName("comboBox");
  labels_->setMinimumWidth(100);
  value_ = new QDoubleSpinBox(group);
  value_->setObjectName("doubleSpinBox");
  value_->setMinimumWidth(100);
  // With at most two decimals the largest scaled value is 29999900, which fits the int32_t that
  // on_pushButton_clicked makes of it.
  value_->setRange(-299999, 299999);
  decimals_ = new QComboBox(group);
  decimals_->setObjectName("comboBox_2");
  decimals_->setMinimumWidth(50);
  // The position in this list is the number of decimals: on_pushButton_clicked uses the index, not
  // the text.
  decimals_->addItems({"0", "1", "2"});
  units_ = new QComboBox(group);
  units_->setObjectName("comboBox_3");
  units_->addItems({"", "l", "hl", "ml", "gal", "floz", "kPa", "psi", "atm", "b", "h", "min", "m", "km"});
  auto* process = new QPushButton(tr("PROCESS!"), group);
  process->setObjectName("pushButton");
  process->setDefault(true);
  for (QWidget* w : std::initializer_list<QWidget*>{test, open, label("label", tr("Parameter:")), labels_,
                                                   label("label_2", tr("Value:")), value_,
                                                   label("label_3", tr("Decimals:")), decimals_,
                                                   label("label_4", tr("Unit:")), units_, process})
    row->addWidget(w);
  inGroup->addLayout(row);
  result_ = new QTextEdit(group);
  result_->setObjectName("textEdit");
  inGroup->addWidget(result_);
  column->addWidget(group);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, Qt::Horizontal, this);
  buttons->setObjectName("buttonBox");
  buttons->setFocusPolicy(Qt::NoFocus);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  column->addWidget(buttons);
  // Links "pushButton" and "pushButton_2" to their on_..._clicked slots by object name, so it has
  // to follow the creation of the buttons.
  QMetaObject::connectSlotsByName(this);
  test->hide();
}

// Defined here, where Voice is a complete type: the header only declares it, and the unique_ptr
// needs the full class to delete it.
Voicetester::~Voicetester() = default;

const char* Voicetester::fixedUnit(const QString& label) {
  // The degree sign is spelled as its two UTF-8 bytes. The literal is split before "C" because C
  // is a hex digit and would otherwise be read as part of the escape.
  static const char* const kUnits[][2] = {{"Vyska", "m"},  {"Napeti", "V"}, {"Kapacita", "Ah"},
                                          {"Tlak", "hPa"}, {"Proud", "A"},  {"Teplota", "\xC2\xB0" "C"}};
  for (const auto& u : kUnits)
    if (label.compare(QLatin1String(u[0]), Qt::CaseInsensitive) == 0) return u[1];
  return nullptr;
}

bool Voicetester::loadTable(const QString& path) {
  // Both are emptied before any check, so a refused file leaves no labels or output of an earlier
  // table behind.
  labels_->clear();
  result_->clear();
  // The engine reads through the firmware's file layer, which sees the data folder only.
  const QString inCard = QDir::current().relativeFilePath(QFileInfo(path).absoluteFilePath());
  // A path that climbs out starts with "..", and one on another Windows drive stays absolute; both
  // lie outside the folder.
  if (inCard.startsWith(QLatin1String("..")) || QDir::isAbsolutePath(inCard)) {
    QMessageBox::warning(this, tr("Error loading file"),
                         tr("The voice file must lie inside the data folder: %1").arg(QDir::currentPath()));
    return false;
  }
  const int result = voice_->setLocaleFile(inCard.toUtf8().constData());
  if (result != 0) {
    QMessageBox::warning(this, tr("Error loading file"),
                         tr("Error loading voice file. Line:") + QString::number(voice_->errorLine));
    return false;
  }
  labels_->addItem(QStringLiteral("Test"));
  // Labels are asked for by rising index until the engine returns null.
  for (int i = 0; const char* l = voice_->getLabel(i); ++i) labels_->addItem(QString::fromUtf8(l));
  return true;
}

void Voicetester::on_pushButton_2_clicked() {
  const QString name = QFileDialog::getOpenFileName(this, tr("Open json voice file"), QString(),
                                                    tr("Json files (*.jsn);;All files(*.*)"));
  if (!name.isEmpty()) loadTable(name);
}

void Voicetester::on_pushButton_clicked() {
  // A box without a selection has index -1 and counts as no decimals.
  const int d = decimals_->currentIndex() < 0 ? 0 : decimals_->currentIndex();
  // 12.34 with one decimal is scaled by 10 to 123.4 and rounded to 123; the Telemetry gets that
  // integer together with d.
  const double scale = std::pow(10.0, d);
  const QByteArray label = labels_->currentText().toUtf8();
  // A label with a unit of its own overrides the unit box: "Tlak" is sent with hPa even when psi
  // is chosen.
  const char* fixed = fixedUnit(labels_->currentText());
  const QByteArray unit = fixed ? QByteArray(fixed) : units_->currentText().toUtf8();
  // Half away from zero.
  const int32_t raw = int32_t(std::lround(value_->value() * scale));
  Telemetry t;
  // The lengths are UTF-8 byte counts, not characters. label and unit are declared before t and so
  // outlive it.
  t.setLabel(label.constData(), int(label.size()));
  t.setUnit(unit.constData(), int(unit.size()));
  t.setValue(1, raw, uint8_t(d));
  Vector<Filestr> files;
  voice_->processVoiceOutput(&t, files);
  String shown;
  shown.int2string(raw, uint8_t(d), 0, ',', false);
  QString text = QStringLiteral("< ") + QString::fromLatin1(shown.data ? shown.data : "") + QStringLiteral(" >");
  // strnlen stops at the size of the name field, so a name that fills it without a terminator is
  // not read past its end.
  for (unsigned i = 0; i < files.count; ++i)
    text += QLatin1Char('[') + QString::fromLatin1(files.data[i].name, int(strnlen(files.data[i].name, Filestr::kSize))) +
            QLatin1Char(']');
  result_->setPlainText(text);
}
