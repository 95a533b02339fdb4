// The language table editor and the device text converter, offscreen on real files: what they
// write read back by Python's json and csv, by a C compiler and by the firmware's own reader.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <thread>

#include "firmwaretasks.h"
#include "firmwarethread.h"
#include "langfiles.h"
#include "localeconverter.h"
#include "localedevconverter.h"
#include "mainwindow.h"
#include "messageboxanswer.h"
#include "runtime/locale.h"
// After the emulator's and the firmware's headers its fixture uses.
#include "langtestfiles.h"

namespace {


// Texts that need care in every format.
const QStringList kAwkward = {QStringLiteral("Ano; \"ne\""), QStringLiteral("tab\there\\back"),
                              QStringLiteral("Příliš žluťoučký ?\?= kůň"), QStringLiteral("two\nlines")};

// A message's id in the file is its row plus one, and a row without a translation is left out:
// with the table cleared, rows 0 and 2 are saved as ids 1 and 3, and nothing stands for id 2.
TEST_F(LangTools, JsonSavedInTheFirmwareLayoutAndReadBackByPython) {
  Localeconverter editor;
  LocaleModel* m = editor.model();
  ASSERT_EQ(m->rowCount(), 794);
  EXPECT_EQ(m->translations().value(8), QStringLiteral("Yes"));  // the active (English) table
  EXPECT_TRUE(m->isSaved());
  // Cleared first, so that the exact bytes compared below hold just the two rows set here and none
  // of the English texts.
  m->setTranslations(QStringList());
  ASSERT_TRUE(m->setData(m->index(0, 1), "Cesky"));
  ASSERT_TRUE(m->setData(m->index(2, 1), "Prazdna"));
  EXPECT_FALSE(m->isSaved());
  ASSERT_TRUE(editor.saveJson(path("two.jsn")));
  EXPECT_TRUE(m->isSaved());
  EXPECT_EQ(langReadAll(path("two.jsn")),
            QByteArray("[\n  {\n    \"id\":1,\n    \"text\":\"Cesky\"\n  },\n  {\n    \"id\":3,\n"
                       "    \"text\":\"Prazdna\"\n  }\n]\n"));

  // Rows 5, 105, 205 and 305 take the four awkward texts and are saved as ids 6, 106, 206 and 306;
  // row 793 is the last of the 794 and tests the upper end.
  for (int i = 0; i < kAwkward.size(); ++i) m->setData(m->index(100 * i + 5, 1), kAwkward[i]);
  m->setData(m->index(793, 1), "last");
  ASSERT_TRUE(editor.saveJson(path("lang.jsn")));
  // Python parses the file and dumps it again, so a slip in the escaping fails in a strict parser
  // that shares no code with the writer.
  const QJsonDocument doc = python(
      "import json, sys\nprint(json.dumps(json.load(open(sys.argv[1], encoding='utf-8'))))", path("lang.jsn"));
  ASSERT_TRUE(doc.isArray());
  QMap<int, QString> seen;
  for (const QJsonValue& v : doc.array()) seen[v.toObject()["id"].toInt()] = v.toObject()["text"].toString();
  QMap<int, QString> want{{1, "Cesky"}, {3, "Prazdna"}, {794, "last"}};
  for (int i = 0; i < kAwkward.size(); ++i) want[100 * i + 6] = kAwkward[i];
  // The whole maps are compared, so an extra id in the file fails as surely as a missing one.
  EXPECT_EQ(seen, want);

  // Read back: the named messages change, the others keep their translation.
  Localeconverter other;
  // Only seven texts for 794 rows: rows 305 and 793 are read below, so the table has to cover its
  // full length after the import, however short the list it was given.
  other.model()->setTranslations(QStringList{"keep0", "keep1", "keep2", "keep3", "keep4", "keep5", "keep6"});
  ASSERT_TRUE(other.openJson(path("lang.jsn")));
  const QStringList& t = other.model()->translations();
  EXPECT_EQ(t[0], "Cesky");
  EXPECT_EQ(t[1], "keep1");
  EXPECT_EQ(t[4], "keep4");
  EXPECT_EQ(t[5], kAwkward[0]);
  EXPECT_EQ(t[305], kAwkward[3]);
  EXPECT_EQ(t[793], "last");
  EXPECT_TRUE(other.model()->isSaved());  // an import does not mark the table edited
}

// Usable ids run from 1 to 794, so 0, -3 and 795 drop out, as do an element without a text, a text
// or id of the wrong JSON type, and elements that are no objects. Keys count in either case and in
// either order: "ID" 8 lands in row 7 and id 794 in row 793.
TEST_F(LangTools, JsonElementsWithoutAUsableIdOrTextAreSkipped) {
  ASSERT_TRUE(langWrite(path("odd.jsn"),
                        "[{\"id\":0,\"text\":\"zero\"},{\"id\":-3,\"text\":\"neg\"},{\"id\":795,\"text\":\"past\"},"
                        "{\"id\":4},{\"id\":5,\"text\":12},{\"id\":\"6\",\"text\":\"six\"},7,\"x\",[1],"
                        "{\"ID\":8,\"TEXT\":\"upper\"},{\"text\":\"first\",\"id\":794}]"));
  Localeconverter editor;
  const QStringList before = editor.model()->translations();
  ASSERT_TRUE(editor.openJson(path("odd.jsn")));
  QStringList want = before;
  want[7] = "upper";
  want[793] = "first";
  EXPECT_EQ(editor.model()->translations(), want);
}

TEST_F(LangTools, BrokenOrForeignJsonGivesAMessageAndChangesNothing) {
  Localeconverter editor;
  editor.model()->setData(editor.model()->index(3, 1), "mine");
  // This save gives the user's last good file; its bytes are compared after the failed opens,
  // which must not write to it.
  ASSERT_TRUE(editor.saveJson(path("user.jsn")));
  const QByteArray userFile = langReadAll(path("user.jsn"));
  const QStringList before = editor.model()->translations();
  // Declared before the first failing call, so that its list holds the messages from here on: the
  // three opens fill places 0 to 2, and the failed saves are read from place 3.
  MessageBoxAnswer boxes;
  const QByteArray broken = "[{\"id\":1,\"text\":\"a\"},\n{\"id\":2,\"text\":\"b\"\n";
  ASSERT_TRUE(langWrite(path("broken.jsn"), broken));
  ASSERT_TRUE(langWrite(path("object.jsn"), "{\"id\":1,\"text\":\"a\"}"));
  EXPECT_FALSE(editor.openJson(path("broken.jsn")));
  EXPECT_FALSE(editor.openJson(path("object.jsn")));
  EXPECT_FALSE(editor.openJson(path("missing.jsn")));
  ASSERT_EQ(boxes.texts().size(), 3);
  EXPECT_TRUE(boxes.texts()[0].contains("line 3")) << boxes.texts()[0].toStdString();
  EXPECT_TRUE(boxes.texts()[1].contains("no list of texts")) << boxes.texts()[1].toStdString();
  EXPECT_EQ(editor.model()->translations(), before);
  EXPECT_EQ(langReadAll(path("broken.jsn")), broken);
  EXPECT_EQ(langReadAll(path("user.jsn")), userFile);

  // Saves that cannot be written say so, keep the table unsaved and leave no file.
  editor.model()->setData(editor.model()->index(4, 1), "edit");
  // The folder does not exist and a save must not create it; the edit made just before has to stay
  // marked as unsaved, since none of the three writes succeeded.
  EXPECT_FALSE(editor.saveJson(path("nowhere/lang.jsn")));
  EXPECT_FALSE(editor.saveCsv(path("nowhere/lang.csv")));
  EXPECT_FALSE(editor.saveHeader(path("nowhere/lang.h")));
  EXPECT_EQ(boxes.texts().mid(3),
            (QStringList{"Unable to save JSON", "Unable to save CSV", "Unable to save header"}));
  EXPECT_FALSE(editor.model()->isSaved());
  EXPECT_FALSE(QDir(path("nowhere")).exists());
}

TEST_F(LangTools, CsvQuotedForPythonsReaderAndReadBack) {
  Localeconverter editor;
  LocaleModel* m = editor.model();
  for (int i = 0; i < kAwkward.size(); ++i) m->setData(m->index(10 + i, 1), kAwkward[i]);
  ASSERT_TRUE(editor.saveCsv(path("lang.csv")));
  EXPECT_FALSE(m->isSaved());  // an export is no save of the table
  expectCsvAsPythonReadsIt(path("lang.csv"), m->translations());

  // Our own file reads back whole; older unquoted files keep their last part.
  Localeconverter other;
  // Emptied first: a fresh table already holds the English texts, which would hide rows that the
  // file failed to bring.
  other.model()->setTranslations(QStringList());
  ASSERT_TRUE(other.openCsv(path("lang.csv")));
  for (int i = 0; i < 794; ++i) EXPECT_EQ(other.model()->translations()[i], m->translations()[i]) << i;
  // Line by line: the heading, "x" and 800 give no usable id and are skipped. "5" alone is its own
  // last part, so row 4 gets "5". "7;Orig;a;b " splits at each semicolon and row 6 gets the
  // trimmed "b". In the line of id 9 the quoted semicolon does not split, and the spaces inside
  // the quotes of the last part are kept for row 8.
  ASSERT_TRUE(langWrite(path("old.csv"), "ID;Original;Translation\r\n5\r\n7;Orig;a;b \r\nx;y;z\n800;a;b\n"
                                         "9;\"q;\"\"u\"\"\";\" spaced \"\n"));
  QStringList want = other.model()->translations();
  want[4] = "5";
  want[6] = "b";
  want[8] = " spaced ";
  ASSERT_TRUE(other.openCsv(path("old.csv")));
  EXPECT_EQ(other.model()->translations(), want);
  MessageBoxAnswer boxes;
  EXPECT_FALSE(other.openCsv(path("missing.csv")));
  EXPECT_EQ(boxes.texts(), QStringList{"Unable to open CSV"});
  EXPECT_EQ(other.model()->translations(), want);
}

TEST_F(LangTools, HeaderCompiledAndItsStringsCompared) {
  Localeconverter editor;
  LocaleModel* m = editor.model();
  for (int i = 0; i < kAwkward.size(); ++i) m->setData(m->index(20 + i, 1), kAwkward[i]);
  // The C array links a text to its message by position alone, so an empty row must still be
  // written as "" here, where the JSON leaves it out; otherwise every later message would move up
  // by one.
  m->setData(m->index(0, 1), QString());
  ASSERT_TRUE(editor.saveHeader(path("lang.h")));
  const QByteArray header = langReadAll(path("lang.h"));
  EXPECT_TRUE(header.startsWith("static const char*  const  Messages_<LNG>[MESSAGES_SIZE]= \n{\n\"\",\n\"Battery\",\n"))
      << header.left(120).toStdString();
  EXPECT_TRUE(header.endsWith("\n};"));
  // The developer names the language in the template, then compiles it.
  QByteArray named = header;
  // The placeholder's angle brackets cannot stand in a C identifier, so the header does not
  // compile until they are replaced.
  named.replace("<LNG>", "xx");
  ASSERT_TRUE(langWrite(path("lang_xx.h"), named));
  // Each message is printed as hex on a line of its own, so the line break inside one of the
  // awkward texts cannot be taken for the end of a message. The unsigned pointer keeps bytes above
  // 0x7f at two digits.
  ASSERT_TRUE(langWrite(path("dump.c"),
                        "#include <stdio.h>\n#define MESSAGES_SIZE 794\n#include \"lang_xx.h\"\n"
                        "int main(void) {\n  for (int i = 0; i < MESSAGES_SIZE; ++i) {\n"
                        "    for (const unsigned char* p = (const unsigned char*)Messages_xx[i]; *p; ++p)"
                        " printf(\"%02x\", *p);\n    printf(\"\\n\");\n  }\n  return 0;\n}\n"));
  QProcess cc;
  // In strict C99 mode two question marks and an equals sign form a trigraph that turns into "#".
  // One awkward text holds that sequence, so the header has to break it up for the strings to
  // compare equal.
  cc.start("cc", {"-std=c99", "-Wall", "-Werror", "-Wno-unused-variable", "-o", path("dump"), path("dump.c")});
  ASSERT_TRUE(cc.waitForFinished(60000));
  ASSERT_EQ(cc.exitCode(), 0) << cc.readAllStandardError().toStdString();
  QProcess run;
  run.start(path("dump"), QStringList());
  ASSERT_TRUE(run.waitForFinished(10000));
  const QList<QByteArray> lines = run.readAllStandardOutput().split('\n');
  // The output ends in a line break, so splitting gives one empty piece more than the 794
  // messages; the check also guards the indexing below.
  ASSERT_GE(lines.size(), 794);
  for (int i = 0; i < 794; ++i)
    EXPECT_EQ(QByteArray::fromHex(lines[i]), m->translations()[i].toUtf8()) << i;
}

// Id 9 is row 8, "Yes" in English, and row 9 is "No". Neither language file has a text for row 9,
// so it falls back to English and shows whether a hand edit there was kept or dropped.
TEST_F(LangTools, ChoosingALanguageSwitchesTheFirmwaresTableAndAsksBeforeDroppingEdits) {
  ASSERT_TRUE(langWrite(path("Lang/de/lang.jsn"), "[{\"id\":1,\"text\":\"Deutsch\"},{\"id\":9,\"text\":\"Ja\"}]"));
  ASSERT_TRUE(langWrite(path("Lang/fr/lang.jsn"), "[{\"id\":9,\"text\":\"Oui\"}]"));
  Localeconverter editor;
  QComboBox* box = editor.languageBox();
  ASSERT_EQ(box->count(), 11);
  EXPECT_EQ(box->itemText(0), QString());
  EXPECT_EQ(box->itemText(10), QStringLiteral("jp"));
  box->setCurrentText("de");
  EXPECT_STREQ(::locale.get(8).data, "Ja");
  EXPECT_EQ(editor.model()->translations()[8], "Ja");
  EXPECT_EQ(editor.model()->translations()[9], "No");

  editor.model()->setData(editor.model()->index(9, 1), "Nein");
  {
    MessageBoxAnswer no(QMessageBox::No);
    box->setCurrentText("fr");
    // Exactly one question: putting the box back to "de" after the No must not count as a new
    // choice and ask again.
    EXPECT_EQ(no.texts(), QStringList{"You have unsaved changes. Do you want to continue?"});
  }
  EXPECT_EQ(box->currentText(), "de");
  EXPECT_EQ(editor.model()->translations()[9], "Nein");
  EXPECT_STREQ(::locale.get(8).data, "Ja");
  {
    MessageBoxAnswer yes(QMessageBox::Yes);
    box->setCurrentText("fr");
    EXPECT_EQ(yes.texts().size(), 1);
  }
  EXPECT_STREQ(::locale.get(8).data, "Oui");
  // The Yes dropped "Nein", and as the French file has no id 10 the row is back at the English
  // text.
  EXPECT_EQ(editor.model()->translations()[9], "No");
  EXPECT_TRUE(editor.model()->isSaved());
  // The empty choice is English.
  box->setCurrentIndex(0);
  EXPECT_STREQ(::locale.get(8).data, "Yes");
}

TEST_F(LangTools, WhileTheFirmwareRunsTheSwitchHappensOnItsThread) {
  ASSERT_TRUE(langWrite(path("Lang/de/lang.jsn"), "[{\"id\":9,\"text\":\"Ja\"}]"));
  Localeconverter editor;
  // With this flag set, a language choice is queued for the firmware's thread instead of being
  // carried out at once as in the test before.
  FirmwareTasks::setFirmwareRunning(true);
  editor.languageBox()->setCurrentText("de");
  // Nothing changed yet: the request waits for the firmware's tick.
  EXPECT_STREQ(::locale.get(8).data, "Yes");
  EXPECT_EQ(editor.model()->translations()[8], "Yes");
  // This thread plays the firmware's tick. Joining it before the table is read keeps the two
  // threads from touching the table at the same time.
  std::thread tick([] { FirmwareTasks::runPending(); });
  tick.join();
  EXPECT_STREQ(::locale.get(8).data, "Ja");
  EXPECT_EQ(editor.model()->translations()[8], "Yes");  // handed back through the event loop
  QCoreApplication::processEvents();
  EXPECT_EQ(editor.model()->translations()[8], "Ja");
  // A window closed before the answer arrives is left alone.
  {
    // The window is destroyed with its answer still in the event queue. The events processed
    // afterwards must not reach it, while the firmware's table has been switched to English all
    // the same.
    Localeconverter gone;
    gone.languageBox()->setCurrentText("en");
    std::thread later([] { FirmwareTasks::runPending(); });
    later.join();
  }
  QCoreApplication::processEvents();
  // The flag is global: left set, it would make language choices in later tests wait for a tick
  // that nobody runs.
  FirmwareTasks::setFirmwareRunning(false);
  EXPECT_STREQ(::locale.get(8).data, "Yes");
}

TEST_F(LangTools, DeviceTextsMatchedByIdAndReadByTheFirmwaresLanguageReader) {
  // Id 2 has no text and id 0 is not valid, so the rows stand for ids 1, 3 and 4. The row number
  // no longer gives the id, which the tool has to keep for each row.
  ASSERT_TRUE(langWrite(path("device.jsn"), "[{\"id\":1,\"text\":\"Alpha\"},{\"id\":2},{\"id\":3,\"text\":\"Gamma\"},"
                                            "{\"id\":0,\"text\":\"zero\"},{\"id\":4,\"text\":\"Delta\"}]"));
  // Out of order on purpose: id 3 comes first but belongs in row 1. Ids 2 and 9 have no row in the
  // device's table and are dropped.
  ASSERT_TRUE(langWrite(path("trans.jsn"), "[{\"id\":3,\"text\":\"Gamma-de\"},{\"id\":1,\"text\":\"Alpha \\\"de\\\"\"},"
                                           "{\"id\":2,\"text\":\"nobody\"},{\"id\":9,\"text\":\"past\"}]"));
  localeDevConverter tool;
  EXPECT_FALSE(tool.findChild<QPushButton*>("pB_transOpen")->isEnabled());
  ASSERT_TRUE(tool.openDevice(path("device.jsn")));
  QTableWidget* t = tool.table();
  ASSERT_EQ(t->rowCount(), 3);
  EXPECT_EQ(t->verticalHeaderItem(0)->text(), "Alpha");
  EXPECT_EQ(t->verticalHeaderItem(1)->text(), "Gamma");
  EXPECT_EQ(t->verticalHeaderItem(2)->text(), "Delta");
  EXPECT_TRUE(tool.findChild<QPushButton*>("pB_transOpen")->isEnabled());
  EXPECT_FALSE(tool.findChild<QPushButton*>("pB_transSave")->isEnabled());
  ASSERT_TRUE(tool.openTranslation(path("trans.jsn")));
  EXPECT_EQ(t->item(0, 0)->text(), "Alpha \"de\"");
  EXPECT_EQ(t->item(1, 0)->text(), "Gamma-de");
  EXPECT_EQ(t->item(2, 0), nullptr);  // no translation for id 4: left out of the save
  ASSERT_TRUE(QDir().mkpath(path("Lang/xx")));
  ASSERT_TRUE(tool.saveTranslation(path("Lang/xx/lang.jsn")));

  // The firmware's own reader of this form takes the file by id.
  ::locale.setLocaleFromFile("xx");  // its voice tables are missing: the texts load all the same
  // The saved ids 1 and 3 are messages 0 and 2. Had the tool numbered its rows afresh, "Gamma-de"
  // would turn up at message 1, which must show its default.
  EXPECT_STREQ(::locale.get(0).data, "Alpha \"de\"");
  EXPECT_STREQ(::locale.get(1).data, Locale::getDefault(1));
  EXPECT_STREQ(::locale.get(2).data, "Gamma-de");
  EXPECT_STREQ(::locale.get(3).data, Locale::getDefault(3));

  // Every cell empty: an empty list.
  t->clearContents();
  ASSERT_TRUE(tool.saveTranslation(path("empty.jsn")));
  EXPECT_EQ(langReadAll(path("empty.jsn")), QByteArray("[\n]\n"));
}

TEST_F(LangTools, DeviceConverterRefusesBrokenFilesWithAMessageAndKeepsItsWork) {
  ASSERT_TRUE(langWrite(path("device.jsn"), "[{\"id\":1,\"text\":\"Alpha\"},{\"id\":2,\"text\":\"Beta\"}]"));
  ASSERT_TRUE(langWrite(path("broken.jsn"), "[{\"id\":1,\"text\":\"Alp"));
  localeDevConverter tool;
  ASSERT_TRUE(tool.openDevice(path("device.jsn")));
  // Stands for work typed by hand, which a refused file must not wipe out: a device file has to be
  // read to its end before the table is emptied.
  tool.table()->setItem(0, 0, new QTableWidgetItem("typed"));
  MessageBoxAnswer boxes;
  EXPECT_FALSE(tool.openTranslation(path("broken.jsn")));
  EXPECT_FALSE(tool.openDevice(path("broken.jsn")));
  EXPECT_EQ(boxes.texts().size(), 2);
  EXPECT_EQ(tool.table()->rowCount(), 2);
  EXPECT_EQ(tool.table()->item(0, 0)->text(), "typed");
  // No translation file was ever opened here, yet Save is available: the typed cell can be saved,
  // and the refused files must not turn the button off.
  EXPECT_TRUE(tool.findChild<QPushButton*>("pB_transSave")->isEnabled());
  const QByteArray before = langReadAll(path("device.jsn"));
  EXPECT_FALSE(tool.saveTranslation(path("nowhere/out.jsn")));
  EXPECT_EQ(boxes.texts().size(), 3);
  EXPECT_FALSE(QFile::exists(path("nowhere/out.jsn")));
  EXPECT_EQ(langReadAll(path("device.jsn")), before);
}

// One click changes the width by 10: thirty clicks take 300 to 0, one more stays at 0, and two
// clicks the other way give 20. The width belongs to the class, so a window opened later starts
// with 20.
TEST_F(LangTools, RowHeaderWidthIsSharedAndNeverNegative) {
  localeDevConverter::setHeaderWidth(300);
  ASSERT_TRUE(langWrite(path("device.jsn"), "[{\"id\":1,\"text\":\"Alpha\"}]"));
  {
    localeDevConverter first;
    ASSERT_TRUE(first.openDevice(path("device.jsn")));
    EXPECT_EQ(first.table()->verticalHeader()->width(), 300);
    auto* minus = first.findChild<QPushButton*>("pB_resizeM");
    for (int i = 0; i < 30; ++i) minus->click();
    EXPECT_EQ(localeDevConverter::headerWidth(), 0);
    minus->click();
    EXPECT_EQ(localeDevConverter::headerWidth(), 0);
    first.findChild<QPushButton*>("pB_resizeP")->click();
    first.findChild<QPushButton*>("pB_resizeP")->click();
    EXPECT_EQ(first.table()->verticalHeader()->width(), 20);
  }
  localeDevConverter second;
  ASSERT_TRUE(second.openDevice(path("device.jsn")));
  EXPECT_EQ(second.table()->verticalHeader()->width(), 20);
  // The shared width outlives the test, so it is put back to the 300 set at the start.
  localeDevConverter::setHeaderWidth(300);
}

TEST_F(LangTools, ToolsMenuOpensBothWindowsAsTheProgramDoes) {
  QTemporaryDir home;
  // Set before the main window is built, so that settings kept under the configuration folder go
  // to the temporary one and not to the user's own.
  qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
  auto* w = new MainWindow();
  auto* menu = w->findChild<QAction*>("actionLocalization");
  auto* device = w->findChild<QAction*>("actionDevice_Localization");
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(device, nullptr);
  menu->trigger();
  device->trigger();
  Localeconverter* editor = nullptr;
  localeDevConverter* converter = nullptr;
  // The editor has no parent, so a search among the main window's children would not find it; the
  // list of top-level widgets does.
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (auto* e = qobject_cast<Localeconverter*>(top)) editor = e;
    if (auto* c = qobject_cast<localeDevConverter*>(top)) converter = c;
  }
  ASSERT_NE(editor, nullptr);
  ASSERT_NE(converter, nullptr);
  EXPECT_EQ(editor->parentWidget(), nullptr);
  EXPECT_EQ(editor->windowModality(), Qt::ApplicationModal);
  EXPECT_EQ(editor->windowTitle(), "Frame");
  EXPECT_EQ(converter->windowModality(), Qt::NonModal);
  EXPECT_EQ(converter->windowTitle(), "Form");
  EXPECT_TRUE(editor->isVisible());
  editor->findChild<QPushButton*>("pushButton_3")->click();
  converter->findChild<QPushButton*>("pB_Close")->click();
  // A deletion put off with deleteLater waits for an event loop, and none runs here, so it is
  // carried out by hand: once for the closed tools while the main window still exists, and once
  // more after that window is gone.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  delete w;
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
