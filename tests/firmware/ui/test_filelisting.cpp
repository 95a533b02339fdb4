// The listing behind the file pickers of both generations, on a real folder of the card:
// "None" first, folders before files, names starting with "." and names longer than 14 bytes
// left out, the extension filter, the limit of 500 entries, the page that holds the entry
// left, and a folder that cannot be opened.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "testhost.h"
#include "ui/filelisting.h"

namespace {

class FileListingTest : public CardTest {
protected:
  void file(const std::string& name) { std::ofstream(card() + "/" + name) << "x"; }
  void folder(const std::string& name) { mkdir((card() + "/" + name).c_str(), 0755); }
  static std::vector<std::string> names(const FileListing& l) {
    std::vector<std::string> out;
    for (unsigned i = 0; i < l.entries.count; ++i) out.push_back(l.entries.data[i].name);
    return out;
  }
};

}  // namespace

TEST_F(FileListingTest, NoneFirstThenFoldersThenFilesAndUnlistableNamesLeftOut) {
  folder("Sounds");
  folder("Music");
  folder(".hidden");
  file("beta.wav");
  file("Alpha.WAV");
  file(".secret.wav");
  file("notes.txt");
  file("fourteen_b.wav");   // 14 bytes: listed
  file("fifteen_by.wav1");  // 15 bytes: left out
  file("\xC3\xA9t\xC3\xA9.wav");  // non-ASCII, 8 bytes: listed
  String path("/");
  FileListing all(&path, nullptr, FileListing::BROWSE_FOLDERS);
  all.splitStartPath();
  all.loadFiles();
  EXPECT_EQ(names(all), (std::vector<std::string>{"...", "Music", "Sounds", "Alpha.WAV", "beta.wav",
                                                  "fourteen_b.wav", "notes.txt", "\xC3\xA9t\xC3\xA9.wav"}));
  EXPECT_TRUE(all.entries.data[1].isFolder());

  FileListing sounds(&path, "wav,mp3", 0);
  sounds.splitStartPath();
  sounds.loadFiles();
  EXPECT_EQ(names(sounds),
            (std::vector<std::string>{"...", "Alpha.WAV", "beta.wav", "fourteen_b.wav", "\xC3\xA9t\xC3\xA9.wav"}))
      << "no folders without browsing, only the filter's extensions";
}

TEST_F(FileListingTest, SixHundredFilesListFiveHundredEntriesAndThePageOfTheEntryLeft) {
  folder("Many");
  for (int i = 0; i < 600; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "Many/f%03d.txt", i);
    file(name);
  }
  String path("Many");
  FileListing l(&path, nullptr, FileListing::BROWSE_FOLDERS);
  l.splitStartPath();
  ASSERT_EQ(l.folders.count, 1u);
  l.loadFiles();
  EXPECT_EQ(l.entries.count, FileListing::kMaxEntries) << "None, .. and 498 files";
  EXPECT_TRUE(l.entries.data[0].isNone());
  EXPECT_STREQ(l.entries.data[1].name, "..");
  EXPECT_EQ(l.firstRow, 0);
  // Listed again with entry 310 left: the page of entries 300 to 319 is shown.
  const std::string left = l.entries.data[310].name;
  l.lastEntry = Filestr2::make(left.c_str(), 0);
  l.loadFiles();
  EXPECT_EQ(l.firstRow, 300);
  ASSERT_NE(l.entryOfRow(11), nullptr);
  EXPECT_EQ(std::string(l.entryOfRow(11)->name), left);
  EXPECT_EQ(l.entryOfRow(0), nullptr);
  EXPECT_EQ(l.entryOfRow(filepage::kPageSize + 1), nullptr);
}

TEST_F(FileListingTest, PathsClimbInsideTheCardAndAnUnreadableFolderFallsBack) {
  folder("A");
  folder("A/B");
  file("A/B/x.txt");
  String path("/../A/B/../B");
  FileListing l(&path, nullptr, FileListing::BROWSE_FOLDERS);
  l.splitStartPath();
  ASSERT_EQ(l.folders.count, 2u) << "never above the top";
  EXPECT_TRUE(l.buildPath("x.txt"));
  EXPECT_STREQ(path.data, "A/B/x.txt");
  EXPECT_TRUE(l.buildPath(".."));
  EXPECT_STREQ(path.data, "A");
  EXPECT_STREQ(l.lastEntry.name, "B") << "the folder left is focused";
  EXPECT_TRUE(l.buildPath("/"));
  EXPECT_EQ(path.length, 0);

  // A start path that names a file: its folder is listed with the file focused.
  String named("A/B/x.txt");
  FileListing n(&named, nullptr, FileListing::BROWSE_FOLDERS);
  n.splitStartPath();
  n.loadFiles();
  EXPECT_STREQ(named.data, "A/B");
  EXPECT_STREQ(n.lastEntry.name, "x.txt");
  EXPECT_FALSE(n.lastEntry.isFolder());

  // A folder that is gone: the listing climbs to one that opens and still offers "None".
  String gone("A/Missing");
  FileListing m(&gone, nullptr, FileListing::BROWSE_FOLDERS);
  m.splitStartPath();
  m.loadFiles();
  EXPECT_STREQ(gone.data, "A");
  ASSERT_GE(m.entries.count, 2u);
  EXPECT_TRUE(m.entries.data[0].isNone());
  EXPECT_STREQ(m.entries.data[2].name, "B");
  if (geteuid() != 0) {
    // A folder without read permission behaves the same.
    folder("Locked");
    chmod((card() + "/Locked").c_str(), 0);
    String locked("Locked");
    FileListing k(&locked, nullptr, FileListing::BROWSE_FOLDERS);
    k.splitStartPath();
    k.loadFiles();
    EXPECT_EQ(locked.length == 0 || std::string(locked.data) == "/", true) << locked.data;
    chmod((card() + "/Locked").c_str(), 0755);
  }
}
