/*
 * Builds the About dialog in its constructor: a column of title, version with build details,
 * maker's text and a scrolling key help. The version and build details are joined into one rich
 * text label, and the key help is put together as HTML from a table. The widgets have the dialog
 * as parent and are deleted with it. After construction, only the OK button and closing the dialog
 * have any effect.
 */
#include "helpwindow.h"

#include <QDialogButtonBox>
#include <QFont>
#include <QLabel>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Key part and description of each line of the key help.
const char* const kHelpKeys[][2] = {
    {"Spacebar", " - &quot;menu&quot; button emulation"},
    {"Enter, right arrow", " - &quot;enter&quot; button emulation"},
    {"Escape, left arrow", " - &quot;esc&quot; button emulation"},
    {"Up, Down arrows", " - navigation in the structure, rotary button emulation"},
    {"Numeric 1 to 5", " - F(1) to F(5) buttons emulation"},
    {"A to J keys", " - move Sa to Sj switch right"},
    {"Shift + A to J keys - ", "move Sa to Sj switch left"},
};

// Contains a line break tag, so the label that shows it must be set to rich text.
QString helpBuildInfo() {
#if defined(__clang__)
  // Clang is tested first because it defines __GNUC__ as well and would otherwise be named GCC.
  const QString compiler = QStringLiteral("Clang ") + QStringLiteral(__clang_version__);
#elif defined(__GNUC__)
  const QString compiler = QStringLiteral("GCC ") + QStringLiteral(__VERSION__);
#else
  const QString compiler = QStringLiteral("unknown compiler");
#endif
  // qVersion() gives the Qt library running now, which can be newer than the one built against.
  // The date is that of compiling this source file.
  return QStringLiteral("Qt %1, %2<br>Built %3").arg(QString::fromLatin1(qVersion()), compiler,
                                                     QStringLiteral(__DATE__));
}

}  // namespace

HelpWindow::HelpWindow(const QString& versionText, QWidget* parent) : QDialog(parent) {
  setObjectName("HelpWindow");
  setWindowTitle(tr("About"));
  resize(276, 369);
  auto* column = new QVBoxLayout(this);
  auto* title = new QLabel(tr("Korvan Arvex Emulator"), this);
  title->setObjectName("label");
  QFont bold = title->font();
  bold.setBold(true);
  bold.setPointSize(12);
  title->setFont(bold);
  title->setAlignment(Qt::AlignCenter);
  auto* version = new QLabel(this);
  version->setObjectName("version");
  version->setTextFormat(Qt::RichText);
  version->setText(QStringLiteral("<p>Version %1. ").arg(versionText) + helpBuildInfo() +
                   QStringLiteral("</p>"));
  auto* maker = new QLabel(this);
  maker->setObjectName("label_2");
  maker->setWordWrap(true);
  maker->setTextFormat(Qt::RichText);
  maker->setText(tr("<p>This program is provided as is, without warranty of any kind.</p>"
                    "<p>Korvan model electronics</p>"));
  auto* keys = new QTextEdit(this);
  keys->setObjectName("textEdit");
  keys->setReadOnly(true);
  QString html = QStringLiteral(
      "<p><span style=\"font-size:10pt; font-weight:700; text-decoration: underline;\">Controls</span></p><p></p>");
  // The table's texts go in as HTML, with quotes already written as entities; a new row needs the
  // same escaping.
  for (const auto& k : kHelpKeys)
    html += QStringLiteral("<p><b>%1</b>%2</p>").arg(QString::fromLatin1(k[0]), QString::fromLatin1(k[1]));
  keys->setHtml(html);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, Qt::Horizontal, this);
  buttons->setObjectName("buttonBox");
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // The order of these calls is the order from top to bottom.
  column->addWidget(title);
  column->addWidget(version);
  column->addWidget(maker);
  column->addWidget(keys);
  column->addWidget(buttons);
}
