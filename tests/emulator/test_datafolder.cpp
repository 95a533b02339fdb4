// Seeding of the data folder from the compiled-in defaults.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>

#include "datafolder.h"

namespace {

QByteArray read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void write(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

class DataFolderTest : public ::testing::Test {
protected:
  QString folder() const { return tmp.path() + "/Korvan-Studio/Emulator"; }
  QString file(const char* name) const { return folder() + "/" + name; }
  QTemporaryDir tmp;
};

}  // namespace

TEST_F(DataFolderTest, FollowsTheConfigurationLocation) {
  qputenv("XDG_CONFIG_HOME", tmp.path().toUtf8());
  EXPECT_EQ(DataFolder::path(), folder());
}

TEST_F(DataFolderTest, FirstStartCreatesTheFoldersAndCopiesTheDefaults) {
  ASSERT_TRUE(DataFolder::needsSeeding(folder()));
  ASSERT_TRUE(DataFolder::seed(folder()));
  for (const char* sub : {"Model", "Log", "Img", "Lang", "Apps", "Lang/en"})
    EXPECT_TRUE(QDir(file(sub)).exists()) << sub;
  EXPECT_EQ(read(file("Calib.jsn")), read(":/Resources/Calib.jsn"));
  EXPECT_EQ(read(file("Config.jsn")), read(":/Resources/Config.jsn"));
  EXPECT_TRUE(read(file("Config.jsn")).contains("\"4.24\""));
  // Every language of corvina-sim, each folder with its table.
  for (const char* code : {"cz", "jp", "en", "de", "fr", "it", "es", "pt", "se", "zh"}) {
    const QString table = QString(":/Resources/%1.jsn").arg(code);
    ASSERT_TRUE(QFile::exists(table)) << code;
    EXPECT_EQ(read(file(qPrintable(QString("Lang/%1/lang.jsn").arg(code)))), read(table)) << code;
  }
  EXPECT_EQ(QDir(file("Lang")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 10);
  // Copies of resources are writable, so the firmware can save over them.
  EXPECT_TRUE(QFileInfo(file("Calib.jsn")).isWritable());
  EXPECT_TRUE(QFileInfo(file("Lang/de/lang.jsn")).isWritable());
}

TEST_F(DataFolderTest, WhetherSeedingIsDue) {
  struct Case {
    const char* config;  // null: no file
    bool due;
  };
  const Case cases[] = {
      {nullptr, true},
      {"{\"version\":\"6.04\"}", false},
      {"{\"version\":\"4.24\"}", true},
      {"{\"user-Name\":\"x\"}", true},
      {"[1, 2, 3]", false},
      {"garbage", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.config ? c.config : "none");
    QDir(folder()).removeRecursively();
    QDir().mkpath(folder());
    if (c.config) write(file("Config.jsn"), c.config);
    EXPECT_EQ(DataFolder::needsSeeding(folder()), c.due);
  }
  QDir(folder()).removeRecursively();
  EXPECT_TRUE(DataFolder::needsSeeding(folder()));
}

// A card of another version gets this version's language tables; a current one keeps its own.
TEST_F(DataFolderTest, ARefreshReplacesTheLanguageTables) {
  const QByteArray edited = "[{\"id\":1,\"text\":\"Mein Deutsch\"}]";
  for (const char* version : {"6.04", "4.24"}) {
    SCOPED_TRACE(version);
    QDir(folder()).removeRecursively();
    write(file("Config.jsn"), QByteArray("{\"version\":\"") + version + "\"}");
    write(file("Lang/de/lang.jsn"), edited);
    write(file("Lang/xx/lang.jsn"), "[]");
    if (DataFolder::needsSeeding(folder())) DataFolder::seed(folder());
    const bool refreshed = strcmp(version, "6.04") != 0;
    EXPECT_EQ(read(file("Lang/de/lang.jsn")), refreshed ? read(":/Resources/de.jsn") : edited);
    // A language the user added is not the seeding's business.
    EXPECT_EQ(read(file("Lang/xx/lang.jsn")), "[]");
  }
}

TEST_F(DataFolderTest, UserFilesSurviveARefreshOnlyMissingOrUnreadableOnesAreReplaced) {
  write(file("Config.jsn"), "{\"version\":\"4.24\",\"user-Name\":\"Me\"}");
  write(file("Calib.jsn"), "[{\"control-Id\":1,\"Min\":-3000,\"Max\":3100,\"Center\":7}]");
  // A language table that cannot be opened (a link to nothing: even root cannot read it).
  QDir().mkpath(file("Lang/en"));
  ASSERT_TRUE(QFile::link(tmp.path() + "/nowhere", file("Lang/en/lang.jsn")));
  ASSERT_TRUE(DataFolder::needsSeeding(folder()));
  ASSERT_TRUE(DataFolder::seed(folder()));
  EXPECT_TRUE(read(file("Config.jsn")).contains("\"Me\""));
  EXPECT_TRUE(read(file("Calib.jsn")).contains("3100"));
  EXPECT_EQ(read(file("Lang/en/lang.jsn")), read(":/Resources/en.jsn"));

  // The user deletes the settings: a fresh copy comes back, the calibration stays.
  QFile::remove(file("Config.jsn"));
  ASSERT_TRUE(DataFolder::needsSeeding(folder()));
  DataFolder::seed(folder());
  EXPECT_EQ(read(file("Config.jsn")), read(":/Resources/Config.jsn"));
  EXPECT_TRUE(read(file("Calib.jsn")).contains("3100"));
}

// A current card without its language tables gets them at the start; a table it holds is
// kept, one it cannot read is given again.
TEST_F(DataFolderTest, TheStartGivesACurrentCardTheLanguageTablesItLacks) {
  const QByteArray settings = "{\"version\":\"6.04\",\"language\":\"de\"}";
  const QByteArray edited = "[{\"id\":1,\"text\":\"Mein Deutsch\"}]";
  write(file("Config.jsn"), settings);
  ASSERT_FALSE(DataFolder::needsSeeding(folder()));
  ASSERT_TRUE(DataFolder::prepare(folder()));
  for (const char* code : {"cz", "en", "de", "fr", "zh"})
    EXPECT_EQ(read(file(qPrintable(QString("Lang/%1/lang.jsn").arg(code)))), read(QString(":/Resources/%1.jsn").arg(code)))
        << code;
  EXPECT_EQ(read(file("Config.jsn")), settings);

  write(file("Lang/de/lang.jsn"), edited);
  QFile::remove(file("Lang/fr/lang.jsn"));
  ASSERT_TRUE(QFile::link(tmp.path() + "/nowhere", file("Lang/fr/lang.jsn")));
  ASSERT_TRUE(DataFolder::prepare(folder()));
  EXPECT_EQ(read(file("Lang/de/lang.jsn")), edited);
  EXPECT_EQ(read(file("Lang/fr/lang.jsn")), read(":/Resources/fr.jsn"));
}

TEST_F(DataFolderTest, AFolderThatCannotBeCreatedIsReported) {
  write(tmp.path() + "/Korvan-Studio", "a file where the folder should be");
  EXPECT_FALSE(DataFolder::seed(folder()));
}
