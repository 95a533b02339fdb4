/*
 * Runs the settings singleton against a real config.jsn and checks what it reads, refuses, applies
 * and writes back. A fixture test puts a file in place, or leaves none, then calls start(), which
 * drops the old singleton and makes one that reads that file, so the file has to be written first.
 * The checks look at the singleton's fields, the text of the saved file and the application's
 * style sheet, which is shared by the whole process and therefore cleared around each fixture
 * test. Tests outside the fixture cover the end of the settings in a child process and the
 * formatting of byte counts.
 */
#include "shell/config.h"
#include "shell/databasemanager.h"
#include "devices/bteadeviceproxy.h"
#include "devices/serialportwrapper.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QReadLocker>
#include <QTemporaryDir>

namespace {

class ConfigTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Config::resetInstance();
        // The style sheet belongs to the application and outlives the singleton, so a theme left
        // by an earlier test would upset the checks for an empty sheet.
        qApp->setStyleSheet(QString());
        // Opening a QFile for writing does not create folders, so the folder has to exist before
        // writeConfig() runs.
        QDir().mkpath(Config::configLocation());
        QFile::remove(configPath());
    }
    void TearDown() override
    {
        Config::resetInstance();
        QFile::remove(configPath());
        qApp->setStyleSheet(QString());
    }

    static QString configPath() { return Config::configLocation() + QStringLiteral("/config.jsn"); }

    // A failed ASSERT leaves only this helper, and the calling test goes on. The file is closed,
    // and so flushed, when the function returns, before start() reads it.
    static void writeConfig(const QByteArray& text)
    {
        QFile file(configPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    // A file that cannot be opened gives an empty array, just as an empty file does.
    static QByteArray readConfig()
    {
        QFile file(configPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A fresh singleton that reads the file as the program does at start.
    static Config* start()
    {
        // Without the reset getInstance() would hand back the existing object with its old values.
        // Pointers from an earlier start() must not be used afterwards.
        Config::resetInstance();
        return Config::getInstance();
    }
};

TEST(Config, TheSettingsEndWhileAnApplicationLeftWithoutQuittingStillExists)
{
    // A program that deletes its application without running its event loop (the benchmarks
    // do): the settings, their serial thread with them, end before the application is gone,
    // whose children are deleted only after it.
    QProcess child;
    // Both output streams arrive in one array, which each expectation below prints when it fails.
    child.setProcessChannelMode(QProcess::MergedChannels);
    // The test program starts itself with a switch, because ending the application in this process
    // would take qApp away from the other tests.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--settings-then-application-end")});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QByteArray output = child.readAll();
    // A crash during teardown shows here; the exit code means something only after a normal exit.
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.constData();
    EXPECT_EQ(child.exitCode(), 0) << output.constData();
    // The message proves that the child got as far as the check, and did not just leave early with
    // code 0.
    EXPECT_TRUE(output.contains("settings ended with the application there")) << output.constData();
}

TEST_F(ConfigTest, MissingFileKeepsDefaultsAndAppliesTheRedTheme)
{
    Config* config = start();
    EXPECT_FALSE(config->loaded);
    // A missing file gives the same code as a damaged one, but here the default theme is applied
    // all the same.
    EXPECT_EQ(config->load(), 19);
    EXPECT_EQ(config->pngExportWidth, 640);
    EXPECT_EQ(config->pngExportHeight, 480);
    EXPECT_TRUE(config->autoUpdate);
    EXPECT_TRUE(config->autoOpenTx);
    EXPECT_FALSE(config->checkDev);
    EXPECT_EQ(config->modelId, 0);
    EXPECT_EQ(config->exportDir, Config::configLocation() + QStringLiteral("/Export"));
    EXPECT_DOUBLE_EQ(config->mapOrigin.latitude, 60.0);
    EXPECT_DOUBLE_EQ(config->mapOrigin.longitude, -11.0);
    EXPECT_TRUE(config->version.isNull());
    EXPECT_TRUE(qApp->styleSheet().contains(QStringLiteral("#ff4248")));
    // The colour is the style sheet's #ff4248 with an alpha of DD in front, Qt's #AARRGGBB form.
    EXPECT_STREQ(Config::getCurrentThemeColor(), "#DDff4248");
    EXPECT_EQ(config->configFilePath, QDir::toNativeSeparators(configPath()));
}

TEST_F(ConfigTest, DamagedOrNonObjectFilesAreRefusedWithoutApplyingAnything)
{
    // The texts fail in different ways: cut off, wrong root type, a syntax error after valid
    // members, and no bytes at all. The last shows that an empty file is not treated like a
    // missing one, which would get the red theme.
    const QByteArray damaged[] = {
        "{\"Bmp-Export-Width\": 900, \"Theme\": 1",        // truncated
        "[{\"Theme\": 1}]",                                 // valid JSON, but an array
        "{\"Theme\": 1, \"Opendir\": \"/x\" \"Port\": 3}",  // missing comma
        "",
    };
    for (const QByteArray& text : damaged) {
        writeConfig(text);
        qApp->setStyleSheet(QString());
        Config* config = start();
        EXPECT_FALSE(config->loaded) << text.constData();
        EXPECT_EQ(config->load(), 19) << text.constData();
        // The first text gives a width of 900 before it breaks off; 640 shows that values ahead of
        // the error are not taken over either.
        EXPECT_EQ(config->pngExportWidth, 640);
        EXPECT_EQ(config->themeIndex, 0);
        EXPECT_TRUE(qApp->styleSheet().isEmpty()) << text.constData();
    }
}

TEST_F(ConfigTest, ReadsKeysInAnyCaseAndClampsThePictureSize)
{
    writeConfig("{\"version\":\"0.5.3\",\"OPENDIR\":\"/home/u/logs\",\"exportdir\":\"/home/u/exp\","
                "\"bmp-export-path\":\"/tmp/p.png\",\"bmp-export-width\":100,\"bmp-export-height\":100,"
                "\"model-id\":7,\"autoupdate\":0,\"checkdev\":1,\"win-state\":\"AB%25\","
                "\"win-size\":\"CD\",\"appsources\":[\"http://a\",\"http://b\"],"
                "\"autoopentx\":0,\"language\":\"de\",\"theme\":1}");
    Config* config = start();
    ASSERT_TRUE(config->loaded);
    EXPECT_EQ(config->version, QVersionNumber(0, 5, 3));
    EXPECT_EQ(config->lastDir, QStringLiteral("/home/u/logs"));
    EXPECT_EQ(config->exportDir, QStringLiteral("/home/u/exp"));
    EXPECT_EQ(config->pngExportPath, QStringLiteral("/tmp/p.png"));
    // 100 by 100 is below the smallest size taken from a file, so reading raises it to 200 by 150.
    EXPECT_EQ(config->pngExportWidth, 200);
    EXPECT_EQ(config->pngExportHeight, 150);
    EXPECT_EQ(config->modelId, 7);
    EXPECT_FALSE(config->autoUpdate);
    EXPECT_TRUE(config->checkDev);
    // The percent text is kept as it stands: %25 is not decoded to a percent sign.
    EXPECT_EQ(config->windowState, QByteArray("AB%25"));
    EXPECT_EQ(config->windowGeometry, QByteArray("CD"));
    EXPECT_EQ(config->appSources, (QList<QString>{QStringLiteral("http://a"), QStringLiteral("http://b")}));
    EXPECT_FALSE(config->autoOpenTx);
    EXPECT_EQ(config->language, QStringLiteral("de"));
    EXPECT_EQ(config->themeIndex, 1);
    EXPECT_STREQ(Config::getCurrentThemeColor(), "#DD4F6CAB");
    EXPECT_TRUE(qApp->styleSheet().contains(QStringLiteral("#4F6CAB")));

    // The lower limit holds for reading only; the setter stores 100 by 100 unchanged.
    Config::setPngExportProperties(QStringLiteral("/tmp/q.png"), 100, 100);
    EXPECT_EQ(config->pngExportWidth, 100);
    EXPECT_EQ(config->pngExportHeight, 100);
}

TEST_F(ConfigTest, WrongTypesCountAsAbsentAndBadThemesChangeNothing)
{
    // The valid indexes are 0 and 1, so these two lie just outside the range on either side.
    const char* const themes[] = {"2", "-1"};
    for (const char* theme : themes) {
        writeConfig(QByteArray("{\"Version\":5,\"Opendir\":3,\"Bmp-Export-Width\":\"900\",\"Theme\":")
                    + theme + "}");
        qApp->setStyleSheet(QString());
        Config* config = start();
        ASSERT_TRUE(config->loaded);
        // A version of the wrong type reads as 0.0.0, whereas without a file the version stays
        // null.
        EXPECT_EQ(config->version, QVersionNumber(0, 0, 0));
        EXPECT_TRUE(config->lastDir.isEmpty());
        // The quoted "900" is a string and is not converted, so the default stays.
        EXPECT_EQ(config->pngExportWidth, 640);
        EXPECT_EQ(config->themeIndex, 0);
        // A bad index applies no theme at all; it does not fall back to the red one.
        EXPECT_TRUE(qApp->styleSheet().isEmpty()) << theme;
    }
}

TEST_F(ConfigTest, AppSourcesStopAtTheFirstNonString)
{
    writeConfig("{\"AppSources\":[\"http://first\",5,\"http://third\"]}");
    // The entry before the number is kept, and the third is lost although it is a valid string.
    EXPECT_EQ(start()->appSources, (QList<QString>{QStringLiteral("http://first")}));
}

TEST_F(ConfigTest, SaveWritesEveryKeyAndReadsBackEqual)
{
    Config* config = start();
    config->lastDir = QStringLiteral("/data/Modelle/Überflug");
    // The quotes and the closing backslash must be escaped in JSON, or the saved file would not
    // parse again.
    config->exportDir = QStringLiteral("/data/export \"quoted\"\\");
    config->windowState = QByteArray("%00%FFstate");
    config->windowGeometry = QByteArray("%01geometry");
    config->pngExportPath = QStringLiteral("/tmp/graph.png");
    config->pngExportWidth = 1024;
    config->pngExportHeight = 768;
    config->autoUpdate = false;
    config->modelId = 42;
    config->checkDev = true;
    config->appSources = {QStringLiteral("https://apps.example/a"), QStringLiteral("https://apps.example/b")};
    config->autoOpenTx = false;
    config->language = QStringLiteral("cs");
    Config::setCurrentThemeIndex(1);
    ASSERT_EQ(Config::save(), 0);

    const QByteArray text = readConfig();
    // No file was read at the start, so this number does not come from loaded settings.
    EXPECT_TRUE(text.contains("\"Version\":\"1.2.3\"")) << text.constData();
    const char* const order[] = {"Version", "Opendir", "Exportdir", "Port", "Win-State", "Win-Size",
                                 "Joy-GUID", "Bmp-Export-Path", "Bmp-Export-Width", "Bmp-Export-Height",
                                 "AutoUpdate", "Model-ID", "CheckDev", "AppSources", "AutoOpenTx",
                                 "Language", "Theme"};
    // Starting at -1 allows a key at offset 0. A key that is missing also gives -1, which is never
    // greater than the previous position, so one check covers both presence and order.
    int previous = -1;
    for (const char* key : order) {
        // The quotes and colon belong to the pattern so that a value with the same text is not
        // taken for the key.
        const int at = text.indexOf(QByteArray("\"") + key + "\":");
        EXPECT_GT(at, previous) << key;
        previous = at;
    }

    Config* again = start();
    ASSERT_TRUE(again->loaded);
    EXPECT_EQ(again->version, QVersionNumber(1, 2, 3));
    EXPECT_EQ(again->lastDir, QStringLiteral("/data/Modelle/Überflug"));
    EXPECT_EQ(again->exportDir, QStringLiteral("/data/export \"quoted\"\\"));
    EXPECT_EQ(again->windowState, QByteArray("%00%FFstate"));
    EXPECT_EQ(again->windowGeometry, QByteArray("%01geometry"));
    EXPECT_EQ(again->pngExportPath, QStringLiteral("/tmp/graph.png"));
    EXPECT_EQ(again->pngExportWidth, 1024);
    EXPECT_EQ(again->pngExportHeight, 768);
    EXPECT_FALSE(again->autoUpdate);
    EXPECT_EQ(again->modelId, 42);
    EXPECT_TRUE(again->checkDev);
    EXPECT_EQ(again->appSources, (QList<QString>{QStringLiteral("https://apps.example/a"),
                                                 QStringLiteral("https://apps.example/b")}));
    EXPECT_FALSE(again->autoOpenTx);
    EXPECT_EQ(again->language, QStringLiteral("cs"));
    EXPECT_EQ(again->themeIndex, 1);
}

TEST_F(ConfigTest, EmptyAppSourcesWriteNoKeyAndPortComesFromTheSerialLink)
{
    // A port that does not exist is not requested; the next save writes what the link holds.
    writeConfig("{\"Port\":\"/dev/ttyNOPE-korvan\"}");
    Config* config = start();
    ASSERT_TRUE(config->loaded);
    ASSERT_EQ(Config::save(), 0);
    const QByteArray text = readConfig();
    EXPECT_FALSE(text.contains("AppSources"));
    EXPECT_TRUE(text.contains("\"Port\":\"\"")) << text.constData();
}

TEST_F(ConfigTest, FailedSaveReportsAndKeepsTheOldFile)
{
    writeConfig("{\"Model-ID\":3}");
    Config* config = start();
    config->modelId = 4;
    // The file's folder is replaced by a path that cannot hold a file.
    config->configFilePath = configPath() + QStringLiteral("/inside-a-file.jsn");
    // configPath() is a regular file here, so nothing can be opened below it, and save() has to
    // report that instead of returning 0.
    EXPECT_EQ(Config::save(), 19);
    // Memory holds 4 by now, so the 3 shows that the failed save left the file alone.
    EXPECT_EQ(readConfig(), QByteArray("{\"Model-ID\":3}"));
}

TEST_F(ConfigTest, DescriptionKeyComesFromTheSettingsAndIsSavedBack)
{
    // No key by default: only plain descriptions can be read.
    Config* config = start();
    EXPECT_TRUE(config->descriptionKey.isEmpty());
    EXPECT_EQ(BTEA_GetKey(7), nullptr);

    writeConfig(R"({"Description-Key":"0123456789abcdefFEDCBA9876543210"})");
    config = start();
    const uint32_t* key = BTEA_GetKey(7);
    // The 32 hex digits make four 32-bit words, leading digit first: 01234567 becomes key[0] and
    // the last eight, 76543210, become key[3]. Upper and lower case digits are both accepted.
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key[0], 0x01234567u);
    EXPECT_EQ(key[3], 0x76543210u);
    // Setting the key serves number 7; number 6 still has none.
    EXPECT_EQ(BTEA_GetKey(6), nullptr);
    ASSERT_EQ(Config::save(), 0);
    EXPECT_TRUE(readConfig().contains("\"Description-Key\":\"0123456789abcdefFEDCBA9876543210\""));

    // A malformed key is no key.
    writeConfig(R"({"Description-Key":"0123456789abcdefFEDCBA98765432"})");
    // With 30 digits the text is two short, and the key from the step before must not remain in
    // use.
    start();
    EXPECT_EQ(BTEA_GetKey(7), nullptr);
    // BTEA_GetKey() is a free function, so its key is shared by the whole program and is cleared
    // for later tests.
    BTEA_SetKey(std::nullopt);
}

TEST_F(ConfigTest, LanguageCodes)
{
    const struct
    {
        const char* locale;
        const char* code;
    } cases[] = {{"de_AT", "de"}, {"cs_CZ", "cz"}, {"it_IT", "en"}, {"C", "en"}, {"fr_FR", "fr"}, {"en_GB", "en"}};
    // Czech gives "cz" rather than the locale's own "cs", and Italian and the C locale fall back
    // to "en".
    for (const auto& c : cases)
        EXPECT_EQ(Config::getUpdatesDBLanguageCode(QLocale(QString::fromLatin1(c.locale))),
                  QString::fromLatin1(c.code)) << c.locale;

    // A QLocale made without arguments copies the current default. That default is global to the
    // process and is put back at the end.
    const QLocale saved;
    QLocale::setDefault(QLocale(QStringLiteral("cs_CZ")));
    EXPECT_EQ(Config::getLanguage(), QStringLiteral("cz"));
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    EXPECT_EQ(Config::getLanguage(), QStringLiteral("de"));
    QLocale::setDefault(saved);
}

TEST_F(ConfigTest, LastDirKeepsTheFolderOfAFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("flight.log"));
    QFile(file).open(QIODevice::WriteOnly);
    Config::setLastDir(file);
    EXPECT_EQ(Config::getInstance()->lastDir, QFileInfo(file).absolutePath());
    Config::setLastDir(dir.path());
    EXPECT_EQ(Config::getInstance()->lastDir, dir.path());
}

TEST_F(ConfigTest, ThemeNames)
{
    // The order matters, because a theme's position is the index stored in the file: Red is 0,
    // Blue is 1.
    EXPECT_EQ(start()->availableThemes(), (QStringList{QStringLiteral("Red"), QStringLiteral("Blue")}));
}

TEST_F(ConfigTest, DatabaseOpensInTheDataFolder)
{
    Config* config = start();
    // Making the singleton does not open the database; initializeDb() has to be called for that.
    EXPECT_FALSE(config->dbReady);
    ASSERT_TRUE(Config::initializeDb());
    EXPECT_TRUE(config->dbReady);
    EXPECT_TRUE(QFile::exists(Config::configLocation() + QStringLiteral("/data.sqlite")));
    EXPECT_EQ(Config::getDatabase(), config->databaseManager);
    // A repeated call with the database already open succeeds too.
    EXPECT_TRUE(Config::initializeDb());
}

TEST(SizeToHumanReadable, StepsOfAThousand)
{
    // The unit goes up only above 1000, so 1000 stays in bytes and 1001 becomes 1 kB. 999999 is
    // 999.999 kB, which does not pass the limit and is then rounded to 1000 kB. Negative counts
    // stay in bytes, down to the smallest int.
    const struct
    {
        int bytes;
        const char* text;
    } cases[] = {
        {0, "0 B"},           {1000, "1000 B"},       {1001, "1 kB"},
        {1500000, "2 MB"},    {999999, "1000 kB"},    {-5, "-5 B"},
        {2000000000, "2 GB"}, {-2147483647 - 1, "-2147483648 B"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(sizeToHumanReadable(c.bytes), c.text) << c.bytes;
}

}  // namespace
