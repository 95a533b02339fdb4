// marlet-sim's language table editor on real files: 721 texts, its own language box, what it
// writes read back by Python's json and csv and by a C compiler, and bad files that change
// nothing.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "localeconverter.h"
#include "mainwindow.h"
#include "messageboxanswer.h"
#include "runtime/locale.h"
// After the emulator's and the firmware's headers its fixture uses.
#include "langtestfiles.h"

namespace {

// Texts that need care in every format.
const QStringList kTricky = {QStringLiteral("Ano; \"ne\""), QStringLiteral("back\\slash"),
                             QStringLiteral("Příliš žluťoučký kůň")};

using MarletLangEditor = LangTools;

TEST_F(MarletLangEditor, SevenHundredTwentyOneTextsAndItsLanguages) {
  // Ids in the files count from 1 and rows from 0, so id 9 is row 8, where the English table has
  // Yes.
  ASSERT_TRUE(langWrite(path("Lang/de/lang.jsn"), "[{\"id\":9,\"text\":\"Ja\"}]"));
  Localeconverter editor;
  ASSERT_EQ(editor.model()->rowCount(), 721);
  EXPECT_EQ(editor.model()->translations().value(8), QStringLiteral("Yes"));
  QStringList codes;
  for (int i = 0; i < editor.languageBox()->count(); ++i) codes << editor.languageBox()->itemText(i);
  // Compares the order too, not just which codes are there.
  EXPECT_EQ(codes, (QStringList{"-1", "cz", "de", "en", "fr", "it", "es", "pt", "se", "zh"}));
  editor.languageBox()->setCurrentText("de");
  EXPECT_EQ(editor.model()->translations().value(8), QStringLiteral("Ja"));
  // "-1" is the English table.
  editor.languageBox()->setCurrentText("-1");
  EXPECT_EQ(editor.model()->translations().value(8), QStringLiteral("Yes"));
}

// One column "Translated text"; the rows are labelled with the texts of the language active
// when the window opened, and the labels stay when another language is loaded.
TEST_F(MarletLangEditor, OneTranslatedColumnWithTheTextsAsRowLabels) {
  ASSERT_TRUE(langWrite(path("Lang/de/lang.jsn"), "[{\"id\":9,\"text\":\"Ja\"}]"));
  Localeconverter editor;
  LocaleModel* m = editor.model();
  ASSERT_EQ(m->columnCount(), 1);
  EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Translated text"));
  // The labels are the English texts, although a German file is there, because English is active
  // when the editor opens.
  EXPECT_EQ(m->headerData(8, Qt::Vertical).toString(), QStringLiteral("Yes"));
  EXPECT_EQ(m->headerData(53, Qt::Vertical).toString(), QStringLiteral("Main Menu"));
  EXPECT_EQ(m->data(m->index(8, 0)).toString(), QStringLiteral("Yes"));
  EXPECT_TRUE(m->flags(m->index(8, 0)) & Qt::ItemIsEditable);
  // An edit changes the translation but not the row's label, so the translator still sees what is
  // being translated.
  EXPECT_TRUE(m->setData(m->index(8, 0), "Ano"));
  EXPECT_EQ(m->translations().value(8), QStringLiteral("Ano"));
  EXPECT_EQ(m->headerData(8, Qt::Vertical).toString(), QStringLiteral("Yes"));
  // Takes back the edit, so the row holds the firmware's text again before German is loaded.
  m->setTranslations(LocaleModel::firmwareTexts());
  editor.languageBox()->setCurrentText("de");
  EXPECT_EQ(m->data(m->index(8, 0)).toString(), QStringLiteral("Ja"));
  EXPECT_EQ(m->headerData(8, Qt::Vertical).toString(), QStringLiteral("Yes"));
  // Saves a picture for looking at when the variable names a folder; nothing is compared with it.
  if (const char* keep = getenv("KORVAN_KEEP_SHOTS")) editor.grab().save(QString(keep) + "/marlet_langeditor.png");
}

TEST_F(MarletLangEditor, JsonSavedWithEveryIdAndOpenedBack) {
  Localeconverter editor;
  LocaleModel* m = editor.model();
  // The rows are 3, 103 and 203, spread over the table; row 720 below is the last one and gets id
  // 721.
  for (int i = 0; i < kTricky.size(); ++i) m->setData(m->index(100 * i + 3, LocaleModel::kTranslationColumn), kTricky[i]);
  m->setData(m->index(720, LocaleModel::kTranslationColumn), "last");
  ASSERT_TRUE(editor.saveJson(path("lang.jsn")));
  // Python parses the file independently of Qt. json.dumps writes pure ASCII with escapes, so the
  // accents survive the pipe whatever its encoding.
  const QJsonDocument doc = python(
      "import json, sys\nprint(json.dumps(json.load(open(sys.argv[1], encoding='utf-8'))))", path("lang.jsn"));
  ASSERT_TRUE(doc.isArray());
  const QJsonArray rows = doc.array();
  ASSERT_EQ(rows.size(), 721);
  for (int i = 0; i < 721; ++i) {
    // All ids must be there in order, row 0 as id 1 and row 720 as id 721.
    EXPECT_EQ(rows[i].toObject()["id"].toInt(), i + 1);
    EXPECT_EQ(rows[i].toObject()["text"].toString(), m->translations()[i]) << i;
  }
  Localeconverter other;
  // Emptied first, so the texts compared below can have come only from the file.
  other.model()->setTranslations(QStringList());
  ASSERT_TRUE(other.openJson(path("lang.jsn")));
  EXPECT_EQ(other.model()->translations(), m->translations());
}

TEST_F(MarletLangEditor, BadFilesChangeNothing) {
  Localeconverter editor;
  const QStringList before = editor.model()->translations();
  // Lives through the whole test and collects the text of each box, so the CSV warning can be
  // looked up at the end.
  MessageBoxAnswer boxes;
  struct Case {
    const char* name;
    QByteArray bytes;
  };
  // An object where an array is expected; an array cut off after a complete first row, which must
  // not be applied either; and ids just outside 1 to 721 as well as a negative one.
  for (const Case& c : {Case{"object.jsn", "{\"id\":1,\"text\":\"a\"}"},
                        Case{"broken.jsn", "[{\"id\":1,\"text\":\"a\"},\n{\"id\":2,"},
                        Case{"ids.jsn", "[{\"id\":0,\"text\":\"zero\"},{\"id\":722,\"text\":\"past\"},"
                                        "{\"id\":-1,\"text\":\"neg\"}]"}}) {
    ASSERT_TRUE(langWrite(path(c.name), c.bytes));
    editor.openJson(path(c.name));
    EXPECT_EQ(editor.model()->translations(), before) << c.name;
  }
  ASSERT_TRUE(langWrite(path("ids.csv"), "ID;Original;Translation\n0;a;zero\n722;a;past\nx;a;word\n"));
  // Unlike a broken file, a CSV with unusable ids opens successfully: the rows with 0, 722 and a
  // word as id are skipped one by one.
  EXPECT_TRUE(editor.openCsv(path("ids.csv")));
  EXPECT_EQ(editor.model()->translations(), before);
  // A CSV that cannot be written says so.
  EXPECT_FALSE(editor.saveCsv(path("nowhere/lang.csv")));
  EXPECT_TRUE(boxes.texts().contains("Unable to save CSV")) << boxes.texts().join("|").toStdString();
  // The failed save must not make the missing folder.
  EXPECT_FALSE(QDir(path("nowhere")).exists());
}

TEST_F(MarletLangEditor, CsvRoundTripThroughPythonAndItsTextLimit) {
  Localeconverter editor;
  LocaleModel* m = editor.model();
  for (int i = 0; i < kTricky.size(); ++i) m->setData(m->index(10 + i, LocaleModel::kTranslationColumn), kTricky[i]);
  ASSERT_TRUE(editor.saveCsv(path("lang.csv")));
  ASSERT_EQ(m->rowCount(), 721);
  // The expected texts are the model's own, so the tricky rows 10 to 12 are compared along with
  // all the untouched ones.
  expectCsvAsPythonReadsIt(path("lang.csv"), m->translations());
  Localeconverter other;
  other.model()->setTranslations(QStringList());
  ASSERT_TRUE(other.openCsv(path("lang.csv")));
  EXPECT_EQ(other.model()->translations(), m->translations());

  // Up to 50 characters (not bytes) a text is taken, 51 are not; the last field is the text.
  const QString fifty = QString(49, QChar(0x17E)) + "x", fiftyOne = fifty + "y";
  ASSERT_TRUE(langWrite(path("limit.csv"), ("ID;Original;Translation\n5;a;" + fifty + "\n6;a;" + fiftyOne +
                                              "\n7;only\n").toUtf8()));
  const QStringList before = other.model()->translations();
  // A text that is too long doesn't fail the file: id 6 keeps what row 5 had before, and the row
  // after it is still read.
  ASSERT_TRUE(other.openCsv(path("limit.csv")));
  EXPECT_EQ(other.model()->translations()[4], fifty);
  EXPECT_EQ(other.model()->translations()[5], before[5]);
  // This row has just two fields, so its text is the second one, not the third.
  EXPECT_EQ(other.model()->translations()[6], "only");
}

TEST_F(MarletLangEditor, HeaderCompilesWithItsTexts) {
  Localeconverter editor;
  LocaleModel* m = editor.model();
  for (int i = 0; i < kTricky.size(); ++i) m->setData(m->index(20 + i, LocaleModel::kTranslationColumn), kTricky[i]);
  ASSERT_TRUE(editor.saveHeader(path("lang.h")));
  QByteArray header = langReadAll(path("lang.h"));
  // The saved header has a placeholder where the language code belongs, which is no valid C name,
  // so it must be replaced before compiling.
  ASSERT_TRUE(header.startsWith("static const char*  const  Messages_<LNG>[MESSAGES_SIZE]= \n{\n"));
  header.replace("<LNG>", "xx");
  ASSERT_TRUE(langWrite(path("lang_xx.h"), header));
  // MESSAGES_SIZE must be defined ahead of the include, because the header uses it as the array
  // size. The texts are escaped twice, once for this file and once for the program; the program
  // exits with 0 when rows 20 and 21 match.
  ASSERT_TRUE(langWrite(path("check.cpp"),
                          "#include <cstring>\n#define MESSAGES_SIZE 721\n#include \"lang_xx.h\"\n"
                          "static_assert(sizeof(Messages_xx) / sizeof(Messages_xx[0]) == 721, \"rows\");\n"
                          "int main() { return std::strcmp(Messages_xx[20], \"Ano; \\\"ne\\\"\") != 0 ||\n"
                          "  std::strcmp(Messages_xx[21], \"back\\\\slash\") != 0; }\n"));
  QProcess syntax;
  // With -Werror a mere warning about the header fails the test. The second run of g++ builds the
  // program that compares the texts.
  syntax.start("g++", {"-fsyntax-only", "-Wall", "-Werror", path("check.cpp")});
  ASSERT_TRUE(syntax.waitForFinished(60000));
  EXPECT_EQ(syntax.exitCode(), 0) << syntax.readAllStandardError().toStdString();
  QProcess build;
  build.start("g++", {"-o", path("check"), path("check.cpp")});
  ASSERT_TRUE(build.waitForFinished(60000));
  ASSERT_EQ(build.exitCode(), 0) << build.readAllStandardError().toStdString();
  QProcess run;
  run.start(path("check"), QStringList());
  // Waiting comes first, since the exit code means something only after the program has ended.
  ASSERT_TRUE(run.waitForFinished(10000));
  EXPECT_EQ(run.exitCode(), 0) << "the texts in the header differ";
}

}  // namespace
