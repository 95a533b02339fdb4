/*
 * Checks that app records survive being written to a semicolon-separated file and read back, and
 * that the model holding them keeps its index, modified mark and signals in step. record builds a
 * filled-in AppConfig, while loadFrom writes raw bytes into a project directory and returns what a
 * fresh model reads from them, so a test can start from objects or from exact file text. Fixed
 * byte strings pin the written form; broken input shows what stays in the model after a failed
 * load. Some tests call the row splitter directly on strings, without a file.
 */
#include "appconfig.h"
#include "testutil.h"

#include <QSignalSpy>
#include <QTextStream>

namespace {

// The values need no quoting, so the line saved for this record can be compared byte for byte.
// Hardware and files hold two entries to cover the comma-separated lists inside a column.
AppConfig record(const QString &name)
{
    AppConfig cfg;
    cfg.names = {{QStringLiteral("en"), name}};
    cfg.author = QStringLiteral("Author");
    cfg.version = QVersionNumber(1, 2, 3);
    cfg.date = QDate(2021, 3, 5);
    cfg.icon = QStringLiteral("img/icon.png");
    cfg.minTxVersion = QVersionNumber(5, 8);
    cfg.hardware = {674, 3866};
    cfg.descriptions = {{QStringLiteral("en"), QStringLiteral("doc/en.html")}};
    cfg.files = {QStringLiteral("Clock.lua"), QStringLiteral("Clock")};
    return cfg;
}

// Returns the records even when the load fails, so a caller that cares must pass ok. Apps.csv is
// overwritten by each call, which lets one directory serve several texts in a test.
QList<AppConfig> loadFrom(const ProjectDir &dir, const QByteArray &text, bool *ok = nullptr)
{
    dir.write(QStringLiteral("Apps.csv"), text);
    AppConfigModel model;
    const bool loaded = model.load(dir.path(QStringLiteral("Apps.csv")));
    if (ok)
        *ok = loaded;
    return model.apps;
}

} // namespace

TEST(CatalogueFile, SavedProjectReopensEqualWithAwkwardTexts)
{
    ProjectDir dir;
    AppConfigModel model;
    AppConfig plain = record(QStringLiteral("Clock"));
    // Holds the column separator and the quote character together: the field has to be quoted and
    // its inner quotes doubled, or the columns after it shift.
    AppConfig awkward = record(QStringLiteral("Höhe; \"Pro\" 高度計"));
    awkward.names.insert(QStringLiteral("cz"), QStringLiteral("Výška;\"x\""));
    // The line break spreads this record over two lines of the file. The plain record is saved
    // before it, so lines[1] below is still a whole record.
    awkward.author = QStringLiteral("\"Quoted\"; semi\nnext line");
    awkward.icon = QStringLiteral("\"img\";a.png");
    awkward.descriptions.insert(QStringLiteral("de"), QStringLiteral("doc/de;\"1\".html"));
    // The files column is a list within a column: a comma splits entries and a semicolon splits
    // columns, so both need protection. The blanks of " spaced " must survive, although blanks
    // around unquoted entries are dropped on reading.
    awkward.files = {QStringLiteral("a,b.lua"), QStringLiteral(" spaced "), QStringLiteral("\"q\".lua"),
                     QStringLiteral("semi;colon"), QStringLiteral("ünï/cødé.lua")};
    AppConfig oneEmptyEntry = record(QStringLiteral("Empty entry"));
    // A list with one empty entry is not an empty list; written without quotes, both would give
    // the same empty column.
    oneEmptyEntry.files = {QString()};
    model.apps = {plain, awkward, oneEmptyEntry};
    // Assigning apps directly does not go through an operation of the model, so the mark is set by
    // hand to show that save clears it.
    model.modified = true;

    const QString file = dir.path(QStringLiteral("Apps.csv"));
    ASSERT_TRUE(model.save(file));
    EXPECT_FALSE(model.modified);

    AppConfigModel reopened;
    ASSERT_TRUE(reopened.load(file));
    ASSERT_EQ(reopened.apps.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(reopened.apps[i] == model.apps[i]) << "record " << i;

    // A record without special characters is written exactly as the unquoted format has it.
    const QList<QByteArray> lines = dir.read(QStringLiteral("Apps.csv")).split('\n');
    // split removes the line break that kHeader ends with, so it is put back for the comparison.
    EXPECT_EQ(lines[0] + '\n', kHeader);
    // The date is written day first, and the minor part of the minimum version takes two digits:
    // 5.8 becomes 5.08, while the app version 1.2.3 is not padded.
    EXPECT_EQ(lines[1], QByteArray("{\"en\":\"Clock\"};Author;1.2.3;674,3866;05-03-2021;"
                                   "{\"en\":\"doc/en.html\"};Clock.lua,Clock;img/icon.png;5.08"));
}

// Versions are compared as numbers, so a quoted "1.02" reads as 1.2. A hardware entry that is no
// number stays in the list as 0, giving 674, 675, 0, and the blanks around the file list are
// trimmed.
TEST(CatalogueFile, ReadsUnquotedLinesAsBefore)
{
    ProjectDir dir;
    bool ok = false;
    const QList<AppConfig> apps = loadFrom(
        dir,
        kHeader + "{\"en\":\"Clock\",\"de\":\"Uhr\"};Bob;\"1.02\";674,675,x;05-03-2021;"
                  "{\"en\":\"doc/en.html\"}; Clock.lua,Clock ;img/icon.png;\"5.08\"\n",
        &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(apps.size(), 1);
    const AppConfig &cfg = apps[0];
    EXPECT_EQ(cfg.names.value("de"), "Uhr");
    EXPECT_EQ(cfg.author, "Bob");
    EXPECT_EQ(cfg.version, QVersionNumber(1, 2));
    EXPECT_EQ(cfg.hardware, (QList<qint32>{674, 675, 0}));
    EXPECT_EQ(cfg.date, QDate(2021, 3, 5));
    EXPECT_EQ(cfg.files, (QStringList{"Clock.lua", "Clock"}));
    EXPECT_EQ(cfg.icon, "img/icon.png");
    EXPECT_EQ(cfg.minTxVersion, QVersionNumber(5, 8));
}

// A file with just the header is a valid empty project: the load succeeds, clears the modified
// mark and signals once. A header line met again further down is skipped, so two headers and two
// records give two apps.
TEST(CatalogueFile, HeaderOnlyAndHeaderInTheMiddle)
{
    ProjectDir dir;
    dir.write("Apps.csv", kHeader);
    AppConfigModel model;
    model.modified = true;
    QSignalSpy changed(&model, &AppConfigModel::appsChanged);
    ASSERT_TRUE(model.load(dir.path("Apps.csv")));
    EXPECT_TRUE(model.apps.isEmpty());
    EXPECT_FALSE(model.modified);
    EXPECT_EQ(changed.count(), 1);

    bool ok = false;
    const QByteArray line = "{\"en\":\"A\"};;;1;;{};;\n";
    EXPECT_EQ(loadFrom(dir, kHeader + line + kHeader + line, &ok).size(), 2);
    EXPECT_TRUE(ok);
}

// The first save and load is not an exact round trip: an empty hardware column comes back as the
// single id 0, and the second save then writes that 0.
TEST(CatalogueFile, ValuesThatChangeOnTheWayThrough)
{
    ProjectDir dir;
    AppConfigModel model;
    AppConfig cfg;
    cfg.names = {{"en", "X"}};
    model.apps = {cfg};
    ASSERT_TRUE(model.save(dir.path("Apps.csv")));
    // Empty hardware is written empty and read as the single id 0; no minimum version as 0.00.
    EXPECT_EQ(dir.read("Apps.csv").split('\n')[1], QByteArray("{\"en\":\"X\"};;;;;{};;;0.00"));

    AppConfigModel again;
    ASSERT_TRUE(again.load(dir.path("Apps.csv")));
    EXPECT_EQ(again.apps[0].hardware, QList<qint32>{0});
    EXPECT_EQ(again.apps[0].minTxVersion, QVersionNumber(0, 0));
    EXPECT_FALSE(again.apps[0].date.isValid());
    ASSERT_TRUE(again.save(dir.path("Apps.csv")));
    EXPECT_EQ(dir.read("Apps.csv").split('\n')[1], QByteArray("{\"en\":\"X\"};;;0;;{};;;0.00"));

    // A minimum version entered as 5.8 is kept as 5.08.
    again.setIndex(0);
    // applyChanges edits the record at the current index, so setIndex has to come first. The empty
    // transmitter list empties the hardware again, and the 0 written before is gone from the next
    // line.
    again.applyChanges({{"en", "X"}}, "", "1.02", QDate(), "", "5.8", {});
    EXPECT_EQ(again.apps[0].version, QVersionNumber(1, 2));
    ASSERT_TRUE(again.save(dir.path("Apps.csv")));
    EXPECT_EQ(dir.read("Apps.csv").split('\n')[1], QByteArray("{\"en\":\"X\"};;1.2;;;{};;;5.08"));
}

// Four spellings of one day must give the same QDate, and unreadable or empty text an invalid one.
// In the file, blanks around the date are ignored.
TEST(CatalogueFile, DateForms)
{
    const QDate expected(2021, 3, 5);
    for (const char *text : {"2021-03-05", "05-03-2021", "Fri Mar 5 2021", "Fri, 05 Mar 2021 10:00:00 +0000"})
        EXPECT_EQ(toDate(QString::fromLatin1(text)), expected) << text;
    EXPECT_FALSE(toDate("yesterday").isValid());
    EXPECT_FALSE(toDate("").isValid());

    ProjectDir dir;
    bool ok = false;
    const QList<AppConfig> apps =
        loadFrom(dir, kHeader + "{};;;;  2021-03-05 ;{};\n{};;;;Fri Mar 5 2021;{};\n", &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(apps.size(), 2);
    EXPECT_EQ(apps[0].date, expected);
    EXPECT_EQ(apps[1].date, expected);
}

// Seven fields are enough for a record; the eighth is the icon and the ninth the minimum version.
// A missing version column leaves a null version, unlike a saved "0.00", which reads as 0.0.
TEST(CatalogueFile, ShortLinesAndOptionalColumns)
{
    ProjectDir dir;
    bool ok = false;
    QList<AppConfig> apps = loadFrom(dir, kHeader + "{};a;1;1;;{};f\n{};a;1;1;;{};f;icon.png\n", &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(apps.size(), 2);
    EXPECT_TRUE(apps[0].icon.isEmpty());
    EXPECT_TRUE(apps[0].minTxVersion.isNull());
    EXPECT_EQ(apps[1].icon, "icon.png");
    EXPECT_TRUE(apps[1].minTxVersion.isNull());

    // Ten fields: the tenth is ignored.
    apps = loadFrom(dir, kHeader + "{};a;1;1;;{};f;i;5.08;extra\n", &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(apps[0].minTxVersion, QVersionNumber(5, 8));
}

// Reading stops at the first bad line. The records before it stay in the model, but index,
// modified mark and signals are left as if no load had taken place.
TEST(CatalogueFile, MalformedLinesFailTheLoadKeepingEarlierRecords)
{
    const QByteArray good = "{\"en\":\"A\"};;;1;;{};;\n";
    // A good record stands before the bad line in these texts, hence the expected size of 1. The
    // "empty line" case has another good one after it, which must not be read.
    const struct { const char *why; QByteArray text; } cases[] = {
        {"six fields", kHeader + good + "{};a;1;1;;{}\n"},
        {"empty line", kHeader + good + "\n" + good},
        {"bad NAME", kHeader + good + "{\"en\":;a;1;1;;{};f\n"},
        {"bad DESCRIPTION", kHeader + good + "{};a;1;1;;{x};f\n"},
    };
    for (const auto &c : cases) {
        ProjectDir dir;
        dir.write("Apps.csv", c.text);
        AppConfigModel model;
        // Index 3 lies outside the one record that gets read, so finding it unchanged shows that
        // load did not adjust it.
        model.currentIndex = 3;
        model.modified = true;
        QSignalSpy changed(&model, &AppConfigModel::appsChanged);
        EXPECT_FALSE(model.load(dir.path("Apps.csv"))) << c.why;
        EXPECT_EQ(model.apps.size(), 1) << c.why;
        EXPECT_EQ(model.currentIndex, 3) << c.why;
        EXPECT_TRUE(model.modified) << c.why;
        EXPECT_EQ(changed.count(), 0) << c.why;
    }
}

// A file that can't be opened leaves the records in the model. Saving fails for a folder in the
// file's place and for a missing parent folder, and the modified mark stays set.
TEST(CatalogueFile, MissingAndUnwritableFiles)
{
    ProjectDir dir;
    AppConfigModel model;
    model.apps = {record("A")};
    model.modified = true;
    EXPECT_FALSE(model.load(dir.path("missing.csv")));
    EXPECT_EQ(model.apps.size(), 1);

    QDir(dir.path()).mkdir("folder");
    EXPECT_FALSE(model.save(dir.path("folder")));
    EXPECT_FALSE(model.save(dir.path("no/such/dir/Apps.csv")));
    EXPECT_TRUE(model.modified);

    // A failed save leaves the previous file as it was.
    dir.write("Apps.csv", kHeader);
    // The file is replaced by a folder of the same name, a target that can't be written even by
    // root, for whom permissions would not help.
    QFile::remove(dir.path("Apps.csv"));
    QDir(dir.path()).mkdir("Apps.csv");
    EXPECT_FALSE(model.save(dir.path("Apps.csv")));
    EXPECT_TRUE(QFileInfo(dir.path("Apps.csv")).isDir());
}

// Removing from an empty model changes no record, yet sets the modified mark and signals
// appsChanged. Creating a record selects it.
TEST(CatalogueModel, OperationsAndCurrentIndex)
{
    AppConfigModel model;
    QSignalSpy changed(&model, &AppConfigModel::appsChanged);
    QSignalSpy index(&model, &AppConfigModel::currentIndexChanged);

    model.removeCurrent();
    EXPECT_TRUE(model.modified);
    EXPECT_EQ(model.currentIndex, -1);
    EXPECT_EQ(changed.count(), 1);

    model.createNew();
    EXPECT_EQ(model.currentIndex, 0);
    EXPECT_EQ(model.apps[0].names.value("en"), "[New App]");
    // createNew and removeCurrent move the index without currentIndexChanged; setIndex below is
    // the call that raises the count to 1.
    EXPECT_EQ(index.count(), 0);
    model.removeCurrent();
    EXPECT_TRUE(model.apps.isEmpty());
    EXPECT_EQ(model.currentIndex, -1);

    for (int i = 0; i < 5; ++i)
        model.createNew();
    EXPECT_EQ(model.currentIndex, 4);
    model.setIndex(2);
    EXPECT_EQ(index.count(), 1);
    // With five records the valid indexes are 0 to 4, so 5 is the first one past the end.
    EXPECT_EQ(model.getAppCfg(5), nullptr);
    EXPECT_EQ(model.getAppCfg(-1), nullptr);
    model.clear();
    EXPECT_FALSE(model.modified);
    EXPECT_EQ(model.currentIndex, -1);
}

// Loading keeps the current index, so after five records and then a file of two it still says 4.
// The model then answers with a default record and must not write into a real one.
TEST(CatalogueModel, IndexPastTheEndAfterLoadingAShorterProject)
{
    ProjectDir dir;
    AppConfigModel model;
    for (int i = 0; i < 5; ++i)
        model.createNew();
    EXPECT_EQ(model.currentIndex, 4);
    dir.write("Apps.csv", kHeader + "{\"en\":\"A\"};;;1;;{};;\n{\"en\":\"B\"};;;1;;{};;\n");
    ASSERT_TRUE(model.load(dir.path("Apps.csv")));
    EXPECT_EQ(model.currentIndex, 4);
    EXPECT_TRUE(model.getCurrentCfg() == AppConfig());

    QSignalSpy changed(&model, &AppConfigModel::appsChanged);
    model.applyChanges({{"en", "changed"}}, "x", "1", QDate(), "", "", {1});
    EXPECT_EQ(changed.count(), 0);
    model.setDescriptionFiles({{"en", "x.html"}});
    model.setAppFiles({"x.lua"});
    // The two setters signal even though there was no record to change; applyChanges did not.
    EXPECT_EQ(changed.count(), 2);
    EXPECT_FALSE(model.modified);
    EXPECT_EQ(model.apps[0].names.value("en"), "A");
    EXPECT_TRUE(model.apps[1].files.isEmpty());

    // With index 4 and two records nothing is removed: the index drops to the last record, 1, and
    // the modified mark is set all the same.
    model.removeCurrent();
    EXPECT_EQ(model.apps.size(), 2);
    EXPECT_EQ(model.currentIndex, 1);
    EXPECT_TRUE(model.modified);
}

// The numbers given to applyChanges are types, which the model turns into hardware ids: 5 and 12
// give 678 and 3859. Unknown types such as 99 and -1 are dropped. Types 0 and 1 share the id 673,
// so one id can make a record compatible with both.
TEST(CatalogueModel, TransmitterTypes)
{
    AppConfigModel model;
    model.createNew();
    model.applyChanges({{"en", "A"}}, "", "", QDate(), "", "", {5, 12});
    EXPECT_EQ(model.apps[0].hardware, (QList<qint32>{678, 3859}));
    model.applyChanges({{"en", "A"}}, "", "", QDate(), "", "", {8, 19, 20, 99, -1});
    EXPECT_EQ(model.apps[0].hardware, (QList<qint32>{652, 3866, 3867}));

    AppConfig cfg;
    cfg.hardware = {673};
    EXPECT_TRUE(cfg.isCompatible(0));
    EXPECT_TRUE(cfg.isCompatible(1));
    EXPECT_FALSE(cfg.isCompatible(2));
    cfg.hardware = {3859};
    EXPECT_TRUE(cfg.isCompatible(12));
    EXPECT_FALSE(cfg.isCompatible(5));
    EXPECT_FALSE(cfg.isCompatible(21));
}

TEST(CatalogueFile, QuotedFieldSplitting)
{
    // A quote opens a quoted field just at the field's start; inside one, a doubled quote stands
    // for a single quote. Empty text is one empty field, and a trailing separator adds an empty
    // last one.
    const struct { const char *text; QStringList fields; bool open; } cases[] = {
        {"", {""}, false},
        {"a;;b;", {"a", "", "b", ""}, false},
        {"\"a;b\";c", {"a;b", "c"}, false},
        {"\"say \"\"hi\"\"\";x", {"say \"hi\"", "x"}, false},
        {"{\"en\":\"x\"};y", {"{\"en\":\"x\"}", "y"}, false}, // quotes inside an unquoted field
        {"\"open;", {"open;"}, true},
    };
    for (const auto &c : cases) {
        bool open = false;
        EXPECT_EQ(splitQuoted(QString::fromUtf8(c.text), u';', &open), c.fields) << c.text;
        EXPECT_EQ(open, c.open) << c.text;
    }
    const QStringList awkward = {"", " x", "a,b", "\"", "plain"};
    EXPECT_EQ(splitQuoted(joinQuoted(awkward, u',', true), u','), awkward);

    // The first row covers two lines of text. The last has no line break and still counts, and the
    // call after it returns false with the fields emptied, so no old row is left to be taken for a
    // new one.
    QString text = "\"multi\nline\";b\nnext";
    QTextStream in(&text);
    QStringList fields;
    ASSERT_TRUE(readCSVRow(in, fields));
    EXPECT_EQ(fields, (QStringList{"multi\nline", "b"}));
    ASSERT_TRUE(readCSVRow(in, fields));
    EXPECT_EQ(fields, QStringList{"next"});
    EXPECT_FALSE(readCSVRow(in, fields));
    EXPECT_TRUE(fields.isEmpty());
}

// A quoted field left open at the end of the file: the records before it are read, the load
// reports the line where the broken record starts, and the rest of the file is not taken in.
TEST(CatalogueFile, UnclosedQuoteAtTheEndIsAnErrorKeepingEarlierRecords)
{
    const QByteArray good = "{\"en\":\"A\"};;;1;;{};;\n";
    const struct { const char *why; QByteArray text; int records; int line; } cases[] = {
        {"open in the first field", kHeader + good + good + "\"{\"\"en\"\":1};a;1;1;;{};f\nmore\n", 2, 4},
        {"open in the last field", kHeader + good + "{};a;1;1;;{};f;i;\"5.08\n", 1, 3},
        {"open record of one line", kHeader + "\"", 0, 2},
    };
    for (const auto &c : cases) {
        ProjectDir dir;
        dir.write("Apps.csv", c.text);
        AppConfigModel model;
        // Unlike the malformed lines above, an unclosed quote is expected to leave the modified
        // mark cleared.
        model.modified = true;
        AppConfigModel::LoadError error;
        EXPECT_FALSE(model.load(dir.path("Apps.csv"), &error)) << c.why;
        EXPECT_EQ(error.kind, AppConfigModel::LoadError::UnclosedQuote) << c.why;
        EXPECT_EQ(error.line, c.line) << c.why;
        EXPECT_EQ(model.apps.size(), c.records) << c.why;
        EXPECT_FALSE(model.modified) << c.why;
    }

    // A quoted field closed on a later line is one record.
    ProjectDir dir;
    dir.write("Apps.csv", kHeader + "{\"en\":\"A\"};\"two\nlines\";;1;;{};;\n" + good);
    AppConfigModel model;
    AppConfigModel::LoadError error;
    ASSERT_TRUE(model.load(dir.path("Apps.csv"), &error));
    EXPECT_EQ(error.kind, AppConfigModel::LoadError::None);
    ASSERT_EQ(model.apps.size(), 2);
    EXPECT_EQ(model.apps[0].author, "two\nlines");
}

// A record whose quote never closes takes in the lines after it once, not once per line:
// 100,000 of them are read in one pass (the field ends up holding them all).
TEST(CatalogueFile, UnclosedQuoteReadsTheRestInOnePass)
{
    QString text = QStringLiteral("\"open");
    for (int i = 0; i < 100000; ++i)
        text += QStringLiteral("\nline;%1").arg(i);
    QTextStream in(&text);
    QStringList fields;
    bool unterminated = false;
    int lines = 0;
    // The unclosed row is still returned as a row and reported through the flag. The count is the
    // opening line plus 100,000 more, and the semicolons stay inside the field because the quote
    // is open.
    ASSERT_TRUE(readCSVRow(in, fields, &unterminated, &lines));
    EXPECT_TRUE(unterminated);
    EXPECT_EQ(lines, 100001);
    ASSERT_EQ(fields.size(), 1);
    EXPECT_TRUE(fields[0].endsWith(QStringLiteral("\nline;99999")));
    EXPECT_FALSE(readCSVRow(in, fields));
}
