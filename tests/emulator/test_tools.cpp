// The emulator's developer tools and its Tools and Help menus, offscreen.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QRadioButton>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "expressiontester.h"
#include "firmwarethread.h"
#include "helpwindow.h"
#include "imageconverter.h"
#include "messageboxanswer.h"
#include "runtime/fwstring.h"
#include "selfcheck.h"
#include "voicetester.h"
#include "../firmware/audio/voicetables.h"
#include "mainwindow.h"

namespace {

std::mutex toolsDebugMutex;
std::vector<std::string> toolsDebugLines;

void collectToolsDebug(QtMsgType, const QMessageLogContext&, const QString& text) {
  std::lock_guard<std::mutex> lock(toolsDebugMutex);
  toolsDebugLines.push_back(text.toStdString());
}

TEST(ExpressionTesterTool, ValuesOfTheResolvedNames) {
  prepareFirmwareMemory();
  struct Case {
    const char* text;
    const char* value;
  };
  const Case cases[] = {
      {"1+2", "3"},           {"max(3,9,-2)", "9"}, {"min(3, 9, -2)", "-2"}, {"in(4, 1, 4)", "1"},
      {"in(5, 1, 4)", "0"},   {"p(41)", "42"},      {"p()", "Error"},        {"p(1, 2)", "Error"},
      {"max()", "Error"},     {"in(3)", "Error"},   {"Max(1)", "0"},         {"2*(3+4)", "14"},
  };
  for (const Case& c : cases) EXPECT_EQ(ExpressionTester::evaluate(c.text).value, QString(c.value)) << c.text;
}

TEST(ExpressionTesterTool, TokenListsAndLexicalErrors) {
  prepareFirmwareMemory();
  EXPECT_EQ(ExpressionTester::evaluate("1+2").tokens, QStringLiteral("CONST_INT\t1\nPLUS\t\nCONST_INT\t2\n"));
  EXPECT_EQ(ExpressionTester::evaluate("max(3)").tokens,
            QStringLiteral("ID\tmax\nLBRACKET\t\nCONST_INT\t3\nRBRACKET\t\n"));
  const ExpressionTester::Outcome empty = ExpressionTester::evaluate("");
  EXPECT_TRUE(empty.tokens.isEmpty());
  const ExpressionTester::Outcome bad = ExpressionTester::evaluate("1 + $");
  EXPECT_TRUE(bad.tokens.startsWith("CONST_INT\t1\nPLUS\t\n")) << bad.tokens.toStdString();
  EXPECT_TRUE(bad.tokens.endsWith("Lexical Error on line: 1")) << bad.tokens.toStdString();
  EXPECT_EQ(bad.value, QStringLiteral("Error"));
}

TEST(ExpressionTesterTool, UnknownNamesAreLoggedWithTheirArguments) {
  prepareFirmwareMemory();
  {
    std::lock_guard<std::mutex> lock(toolsDebugMutex);
    toolsDebugLines.clear();
  }
  QtMessageHandler old = qInstallMessageHandler(collectToolsDebug);
  const ExpressionTester::Outcome o = ExpressionTester::evaluate("speed(7, 8)");
  qInstallMessageHandler(old);
  EXPECT_EQ(o.value, QStringLiteral("0"));
  std::lock_guard<std::mutex> lock(toolsDebugMutex);
  ASSERT_EQ(toolsDebugLines.size(), 1u);
  EXPECT_EQ(toolsDebugLines[0], "speed = 7, 8, ");
}

TEST(ExpressionTesterTool, DialogShowsTokensAndValue) {
  prepareFirmwareMemory();
  ExpressionTester d;
  auto* line = d.findChild<QLineEdit*>("lineEdit");
  auto* eval = d.findChild<QPushButton*>("evalBtn");
  auto* tokens = d.findChild<QTextEdit*>("resultBox");
  auto* value = d.findChild<QLineEdit*>("lineEdit_2");
  ASSERT_TRUE(line && eval && tokens && value);
  EXPECT_TRUE(value->isReadOnly());
  line->setText("max(3,9,-2)");
  eval->click();
  EXPECT_EQ(value->text(), QStringLiteral("9"));
  EXPECT_TRUE(tokens->toPlainText().startsWith("ID\tmax\n"));
  line->setText("p()");
  eval->click();
  EXPECT_EQ(value->text(), QStringLiteral("Error"));
}

TEST(HelpWindowTool, TitleVersionAndKeyHelp) {
  // Each emulator's firmware version; everything else is the same.
  QString firstKeys;
  for (const char* v : {"6.04", "5.08"}) {
    HelpWindow h{QString::fromLatin1(v)};
    EXPECT_EQ(h.windowTitle(), QStringLiteral("About"));
    auto* title = h.findChild<QLabel*>("label");
    auto* version = h.findChild<QLabel*>("version");
    auto* keys = h.findChild<QTextEdit*>("textEdit");
    ASSERT_TRUE(title && version && keys);
    EXPECT_EQ(title->text(), QStringLiteral("Korvan Arvex Emulator"));
    EXPECT_TRUE(version->text().contains(QStringLiteral("Version %1. Qt ").arg(v))) << v;
    EXPECT_TRUE(version->text().contains(QString::fromLatin1(qVersion())));
    const QString help = keys->toPlainText();
    EXPECT_TRUE(help.startsWith("Controls"));
    EXPECT_TRUE(help.contains("Spacebar - \"menu\" button emulation"));
    EXPECT_TRUE(help.contains("Numeric 1 to 5 - F(1) to F(5) buttons emulation"));
    EXPECT_TRUE(help.contains("Shift + A to J keys - move Sa to Sj switch left"));
    if (firstKeys.isEmpty()) firstKeys = help;
    EXPECT_EQ(help, firstKeys);
  }
}

TEST(WindowMenus, ToolsLosesTheDeveloperEntriesAndHelpOpensAbout) {
  QTemporaryDir tmp;
  qputenv("XDG_CONFIG_HOME", tmp.path().toUtf8());
  auto* w = new MainWindow();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QStringList menus;
  for (QAction* a : w->menuBar()->actions()) menus << a->text();
  EXPECT_EQ(menus, (QStringList{"File", "Tools", "Help"}));
  auto* tools = w->findChild<QMenu*>("menuTools");
  ASSERT_NE(tools, nullptr);
  for (const char* gone : {"actionAudio_tester", "actionBMP_converter", "actionExpression_evaluator",
                           "actionFont_converter", "actionTests"})
    EXPECT_EQ(w->findChild<QAction*>(gone), nullptr) << gone;
  QStringList kept;
  for (QAction* a : tools->actions()) kept << a->text();
  EXPECT_EQ(kept, (QStringList{"Localization", "Device Localization", "Voice Tester"}));
  tools->actions().last()->trigger();
  EXPECT_NE(w->findChild<Voicetester*>(), nullptr);
  auto* about = w->findChild<QAction*>("actionAbout");
  ASSERT_NE(about, nullptr);
  about->trigger();
  HelpWindow* shown = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* h = qobject_cast<HelpWindow*>(top)) shown = h;
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->isVisible());
  shown->close();
  // The removed entry's slot still opens its dialog.
  w->on_actionExpression_evaluator_triggered();
  EXPECT_NE(w->findChild<ExpressionTester*>(), nullptr);
  delete w;
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

namespace {

// Compiles a C program that includes the header inside an array initialiser and prints the
// array's bytes in decimal, one a line.
QList<int> bytesOfHeader(const QString& dir, const QString& header) {
  const QString c = dir + "/dump.c";
  QFile f(c);
  if (!f.open(QIODevice::WriteOnly)) return {};
  f.write(QStringLiteral("#include <stdio.h>\nstatic const unsigned char data[] = {\n#include \"%1\"\n};\n"
                         "int main(void) { for (unsigned i = 0; i < sizeof data; ++i) printf(\"%d\\n\", data[i]); "
                         "return 0; }\n")
              .arg(header)
              .toUtf8());
  f.close();
  QProcess cc;
  cc.start("cc", {"-o", dir + "/dump", c});
  if (!cc.waitForFinished(30000) || cc.exitCode() != 0) {
    ADD_FAILURE() << cc.readAllStandardError().toStdString();
    return {};
  }
  QProcess run;
  run.start(dir + "/dump", QStringList());
  run.waitForFinished(10000);
  QList<int> out;
  for (const QByteArray& l : run.readAllStandardOutput().split('\n'))
    if (!l.isEmpty()) out << l.toInt();
  return out;
}

TEST(ImageConverterTool, BlackAndWhiteRowsCompiledAndComparedWithThePixels) {
  QTemporaryDir dir;
  QImage img(10, 2, QImage::Format_ARGB32);
  img.fill(Qt::black);
  img.setPixel(9, 1, qRgb(250, 250, 250));  // one white pixel: bit 6 of the second byte, row 1
  const QString png = dir.filePath("pic.png");
  ASSERT_TRUE(img.save(png));
  ImageConverter conv;
  conv.findChild<QCheckBox*>("smoothBox")->click();  // off: black and white
  EXPECT_FALSE(conv.findChild<QRadioButton*>("rgbRadio")->isEnabled());
  ASSERT_TRUE(conv.openFile(png));
  const QString header = dir.filePath("pic.h");
  ASSERT_TRUE(conv.saveFile(header));
  QFile f(header);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString text = QString::fromLatin1(f.readAll());
  EXPECT_TRUE(text.contains(" * Width : 10 px\n * Height: 2 px\n * Format: 1-bit B/W.\n */\n0xFF, 0xC0, \n0xFF, 0x80\n"))
      << text.toStdString();
  EXPECT_EQ(bytesOfHeader(dir.path(), header), (QList<int>{0xFF, 0xC0, 0xFF, 0x80}));
}

TEST(ImageConverterTool, ColourAndAlphaModesMatchTheSourcePixels) {
  QTemporaryDir dir;
  QImage img(3, 2, QImage::Format_ARGB32);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) img.setPixel(x, y, qRgba(10 * x + 1, 20 * y + 2, 30 + x + y, 100 + 50 * x));
  const QString png = dir.filePath("colour.png");
  ASSERT_TRUE(img.save(png));
  ImageConverter conv;
  ASSERT_TRUE(conv.openFile(png));
  const QImage src = conv.shownImage().convertToFormat(QImage::Format_ARGB32);
  struct Case {
    const char* radio;
    const char* format;
  };
  for (const Case& c : {Case{"alphaRadio", "8-bit Alpha"}, Case{"gray2Alpha", "8-bit Alpha"},
                        Case{"rgbRadio", "24-bit RGB"}, Case{"rgbaRadio", "32-bit ARGB"}}) {
    conv.findChild<QRadioButton*>(c.radio)->click();
    const QString header = dir.filePath(QStringLiteral("%1.h").arg(c.radio));
    ASSERT_TRUE(conv.saveFile(header));
    QList<int> want;
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) {
        const QRgb p = src.pixel(x, y);
        const QString r(c.radio);
        if (r == "alphaRadio") want << qAlpha(p);
        if (r == "gray2Alpha") want << 255 - ((11 * qRed(p) + 16 * qGreen(p) + 5 * qBlue(p)) >> 5);
        if (r.startsWith("rgb")) want << qBlue(p) << qGreen(p) << qRed(p);
        if (r == "rgbaRadio") want << qAlpha(p);
      }
    EXPECT_EQ(bytesOfHeader(dir.path(), header), want) << c.radio;
    QFile f(header);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains(QByteArray(" * Format: ") + c.format + ".\n")) << c.radio;
  }
  // Black and white and back: the source colours return.
  conv.findChild<QCheckBox*>("smoothBox")->click();
  EXPECT_NE(conv.shownImage().convertToFormat(QImage::Format_ARGB32), src);
  conv.findChild<QCheckBox*>("smoothBox")->click();
  EXPECT_EQ(conv.shownImage().convertToFormat(QImage::Format_ARGB32), src);
}

TEST(ImageConverterTool, BadPictureAndUnwritableTargetWarnAndKeepFiles) {
  QTemporaryDir dir;
  const QString junk = dir.filePath("junk.png");
  QFile j(junk);
  ASSERT_TRUE(j.open(QIODevice::WriteOnly));
  j.write("not a picture");
  j.close();
  ImageConverter conv;
  {
    MessageBoxAnswer w;
    EXPECT_FALSE(conv.openFile(junk));
    EXPECT_EQ(w.text(), QStringLiteral("Error loading picture"));
  }
  const QString blocked = dir.filePath("no-such-folder/pic.h");
  {
    MessageBoxAnswer w;
    EXPECT_FALSE(conv.saveFile(blocked));
    EXPECT_EQ(w.text(), QStringLiteral("Error saving picture: Unable to open file."));
  }
  EXPECT_FALSE(QFile::exists(blocked));
  // The user's junk file is untouched.
  ASSERT_TRUE(j.open(QIODevice::ReadOnly));
  EXPECT_EQ(j.readAll(), QByteArray("not a picture"));
}

}  // namespace

namespace {

TEST(SelfCheckTool, StringVectorAndSizesReport) {
  prepareFirmwareMemory();
  {
    std::lock_guard<std::mutex> lock(toolsDebugMutex);
    toolsDebugLines.clear();
  }
  QtMessageHandler old = qInstallMessageHandler(collectToolsDebug);
  const bool stringOk = ::Test::testString();
  ::Test::testVector();
  ::Test::testComponents();
  qInstallMessageHandler(old);
  EXPECT_TRUE(stringOk);
  std::vector<std::string> lines;
  {
    std::lock_guard<std::mutex> lock(toolsDebugMutex);
    lines = toolsDebugLines;
  }
  auto has = [&lines](const std::string& l) { return std::find(lines.begin(), lines.end(), l) != lines.end(); };
  EXPECT_TRUE(has("+----- Test Passed ------+"));
  EXPECT_FALSE(has("+----- Test Failed ------+"));
  EXPECT_TRUE(has("10000 FFFF 0010 00FCDA16"));
  EXPECT_TRUE(has("1 5 158 968754 2 10 56 12 "));
  EXPECT_TRUE(has("1 2 5 10 12 56 158 968754 "));
  EXPECT_TRUE(has("not found"));
  EXPECT_TRUE(has("158 found"));
  EXPECT_TRUE(has("1 found"));
  const auto sorted = std::find(lines.begin(), lines.end(), "+----- Sorted vector ------+");
  ASSERT_NE(sorted, lines.end());
  const std::vector<std::string> words(sorted + 1, sorted + 8);
  EXPECT_EQ(words, (std::vector<std::string>{"123", "abcd", "Dfgh", "Efgh", "Gfgh", "njn", "test"}));
  EXPECT_TRUE(has("+----- ISIND ------------+"));
  const auto isindAt = std::find(lines.begin(), lines.end(), "+----- ISIND ------------+");
  ASSERT_GE(lines.end() - isindAt, 7);
  const char* labels[6] = {"10deg ", "90deg ", "45deg ", "30,2deg ", "30,3deg ", "30,4deg "};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(isindAt[i + 1].rfind(labels[i], 0), 0u) << isindAt[i + 1];
  EXPECT_TRUE(has("Velikost String: " + std::to_string(sizeof(String))));
}

}  // namespace

namespace {

class VoiceTesterTool : public ::testing::Test {
protected:
  void SetUp() override {
    prepareFirmwareMemory();
    ASSERT_TRUE(dir_.isValid());
    oldCwd_ = QDir::currentPath();
    QDir::setCurrent(dir_.path());  // the data folder the engine sees
  }
  void TearDown() override { QDir::setCurrent(oldCwd_); }
  QString writeTable(const std::string& text) {
    const QString path = dir_.filePath("numbers.jsn");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return {};
    f.write(text.data(), qint64(text.size()));
    return path;
  }
  QString process(Voicetester& v, const QString& label, double value, int decimals) {
    auto* labels = v.findChild<QComboBox*>("comboBox");
    if (labels->findText(label) < 0) labels->addItem(label);
    labels->setCurrentText(label);
    v.findChild<QDoubleSpinBox*>("doubleSpinBox")->setValue(value);
    v.findChild<QComboBox*>("comboBox_2")->setCurrentIndex(decimals);
    v.findChild<QPushButton*>("pushButton")->click();
    return v.findChild<QTextEdit*>("textEdit")->toPlainText();
  }
  QTemporaryDir dir_;
  QString oldCwd_;
};

TEST_F(VoiceTesterTool, ValueTextThenTheFilesOfTheEngine) {
  Voicetester v;
  MessageBoxAnswer w;
  EXPECT_FALSE(v.findChild<QPushButton*>("pushButton_3")->isVisible());
  ASSERT_TRUE(v.loadTable(writeTable(voicetables::exampleTables())));
  auto* labels = v.findChild<QComboBox*>("comboBox");
  ASSERT_GE(labels->count(), 2);
  EXPECT_EQ(labels->itemText(0), QStringLiteral("Test"));
  EXPECT_EQ(labels->itemText(1), QStringLiteral("Speed"));
  const QString volts = process(v, "Napeti", 12.34, 1);
  EXPECT_TRUE(volts.startsWith("< 12,3 >[")) << volts.toStdString();
  EXPECT_TRUE(volts.endsWith("[Volt.wav]")) << volts.toStdString();
  EXPECT_TRUE(volts.contains("[12.wav]")) << volts.toStdString();
  EXPECT_TRUE(process(v, "Test", -0.05, 1).startsWith("< -0,1 >"));
  EXPECT_STREQ(Voicetester::fixedUnit("teplota"), "\xC2\xB0" "C");
  EXPECT_EQ(Voicetester::fixedUnit("Speed"), nullptr);
  EXPECT_TRUE(w.text().isEmpty()) << w.text().toStdString();
  // A table outside the data folder is refused with a message.
  QTemporaryDir outside;
  const QString elsewhere = outside.filePath("numbers.jsn");
  ASSERT_TRUE(QFile::copy(dir_.filePath("numbers.jsn"), elsewhere));
  EXPECT_FALSE(v.loadTable(elsewhere));
  EXPECT_TRUE(w.text().startsWith("The voice file must lie inside the data folder")) << w.text().toStdString();
}

TEST_F(VoiceTesterTool, BrokenTableNamesItsLineAndLeavesTheBoxesEmpty) {
  Voicetester v;
  MessageBoxAnswer w;
  EXPECT_FALSE(v.loadTable(writeTable("[\n{\"Type\":0,\n\"Groups\": ]\n")));
  EXPECT_TRUE(w.text().startsWith("Error loading voice file. Line:")) << w.text().toStdString();
  EXPECT_NE(w.text(), QStringLiteral("Error loading voice file. Line:0"));
  EXPECT_EQ(v.findChild<QComboBox*>("comboBox")->count(), 0);
  EXPECT_TRUE(v.findChild<QTextEdit*>("textEdit")->toPlainText().isEmpty());
}

}  // namespace
