/*
 * Runs the file functions on a card folder that is also the working directory, so the tests can
 * prepare and check the same files by relative path with std::filesystem and testhost. Paths go
 * through cardPath, which keeps them inside the card, before a file or folder is touched. Files
 * and folders are used through handles that are opened, passed by address and set to null on
 * closing. ReadChunk and WriteBuffer instead share the state shown by ropened and wopened: one
 * document is open at a time, and a start call must come before the data calls. Failures are told
 * apart by number, such as 5 for what cannot be opened and 2 for a change that did not happen.
 */
#include "testhost.h"

#include "runtime/files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using testhost::exists;
using testhost::readFile;

namespace {

class FilesTest : public CardTest {
protected:
  void TearDown() override {
    // A test that stops half way must not leave the shared JSON file open for the next one.
    Buffer128 b{};
    // First and last set together drop an open document without saving it, and a control call
    // without a path closes an open read. Both are harmless when nothing is open.
    WriteBuffer(&b, true, true, nullptr);
    ReadChunk(nullptr, 0, true, nullptr);
    CardTest::TearDown();
  }
};

void setModified(const std::string& path, int year, int month, int day) {
  struct tm t {};
  // struct tm counts years from 1900 and months from 0, so March 2024 is stored as 124 and 2.
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  // Noon UTC leaves room on both sides, so the date stays the same in time zones up to eleven
  // hours away.
  t.tm_hour = 12;
  const time_t when = timegm(&t);
  struct timespec times[2] = {{when, 0}, {when, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

using testhost::str;

// Reads every line of a file with readLine: each line with its end flag.
std::vector<std::pair<std::string, bool>> linesOf(const std::string& path, bool trim) {
  std::vector<std::pair<std::string, bool>> out;
  FILE* f = nullptr;
  EXPECT_EQ(openFileRead(path.c_str(), &f), 0);
  String line;
  bool end = false;
  // The count stops the loop if the end flag is not raised.
  while (!end && out.size() < 100) {
    EXPECT_EQ(readLine(&line, &f, &end, trim), 0);
    out.emplace_back(str(line), end);
  }
  closeFile(&f);
  return out;
}

// Reads every line with readLineBuffered until it gives 5.
std::vector<std::string> bufferedLinesOf(const std::string& path, bool trim) {
  std::vector<std::string> out;
  FILE* f = nullptr;
  EXPECT_EQ(openFileRead(path.c_str(), &f), 0);
  Buffer128 b{};
  String line;
  int rc;
  // Code 5 ends the loop in the normal case. If the limit of 1000 ends it, rc is still 0 and the
  // check below fails, so a reader that does not stop is noticed.
  while ((rc = readLineBuffered(&line, &f, &b, trim)) == 0 && out.size() < 1000)
    out.push_back(str(line));
  EXPECT_EQ(rc, 5);
  closeFile(&f);
  return out;
}

// Sets RLIMIT_FSIZE for its lifetime, so that writes past the limit fail with EFBIG.
class FileSizeLimit {
public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    // Crossing the limit raises SIGXFSZ, which ends the process by default. Ignoring it turns the
    // event into a failed write that the code under test can report.
    oldHandler_ = signal(SIGXFSZ, SIG_IGN);
    struct rlimit lim = old_;
    // Lowering just the soft limit lets the destructor raise it again without special rights.
    lim.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lim);
  }
  ~FileSizeLimit() {
    // The limit goes back before the handler, so the signal stays ignored for as long as the low
    // limit holds.
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, oldHandler_);
  }

private:
  struct rlimit old_;
  sighandler_t oldHandler_;
};

}  // namespace

// ---- Paths stay inside the card ----

TEST(CardPath, MapsEveryPathInsideTheRoot) {
  // A .. removes the folder before it and is dropped when there is none: Model/../../x loses Model
  // to the first .., the second has nothing to remove, and x is left. Names that merely begin with
  // two dots are ordinary names. The root comes out as a single dot, not as an empty text.
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"./Config.jsn", "Config.jsn"},
      {"Config.jsn", "Config.jsn"},
      {"/", "."},
      {"", "."},
      {".", "."},
      {"..", "."},
      {"/Update/lurvan.bin", "Update/lurvan.bin"},
      {"../../etc/passwd", "etc/passwd"},
      {"/../../../etc/passwd", "etc/passwd"},
      {"Model/../../x", "x"},
      {"a//b/./c/", "a/b/c"},
      {"a/b/..", "a"},
      {"a/b/../../..", "."},
      {"..hidden/..x", "..hidden/..x"},
  };
  for (const auto& c : cases) {
    char out[64];
    ASSERT_TRUE(cardPath(c.in, out, sizeof out)) << c.in;
    EXPECT_STREQ(out, c.out) << c.in;
  }
}

TEST(CardPath, RefusesNullAndPathsThatDoNotFit) {
  // Room for seven characters and the terminator: abcdefg fits, abcdefgh does not and is refused
  // instead of being cut.
  char out[8];
  EXPECT_FALSE(cardPath(nullptr, out, sizeof out));
  errno = 0;
  EXPECT_FALSE(cardPath("abcdefgh", out, sizeof out));
  EXPECT_EQ(errno, ENAMETOOLONG);
  EXPECT_TRUE(cardPath("abcdefg", out, sizeof out));
  EXPECT_STREQ(out, "abcdefg");
}

TEST_F(FilesTest, AbsoluteAndClimbingPathsResolveInsideTheCard) {
  FILE* f = nullptr;
  // The path means etc/passwd on the card, which does not exist there, so the system's own file is
  // not opened.
  EXPECT_EQ(openFileRead("/etc/passwd", &f), 5);
  EXPECT_EQ(f, nullptr);
  ASSERT_EQ(openFileWrite("../../escape.txt", &f), 0);
  ASSERT_EQ(writeFile("x", 1, &f), 0);
  ASSERT_EQ(closeFile(&f), 0);
  EXPECT_EQ(readFile("escape.txt"), "x");
  // Looks where the two .. would have led if they had been followed from the card.
  EXPECT_FALSE(exists(fs::path(card()).parent_path() / "escape.txt"));
  FileFolder info;
  EXPECT_TRUE(fileInfo("/escape.txt", &info));
  EXPECT_EQ(info.size, 1u);
}

// ---- Files ----

TEST_F(FilesTest, OpenReadWriteCloseWithDebugLines) {
  FILE* f = nullptr;
  ASSERT_EQ(openFileWrite("./a.bin", &f), 0);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(writeFile("hello", 5, &f), 0);
  EXPECT_EQ(closeFile(&f), 0);
  EXPECT_EQ(f, nullptr);
  ASSERT_EQ(openFileRead("./a.bin", &f), 0);
  char buf[16];
  int count = -1;
  EXPECT_EQ(readFile(buf, 3, &f, &count), 0);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(std::string(buf, 3), "hel");
  EXPECT_FALSE(isEOF(&f));
  // Asking for more than is left stops at the end of the file: not an error.
  EXPECT_EQ(readFile(buf, 16, &f, &count), 0);
  // Three of the five bytes were read before, so two are left. The code is 0 all the same, and a
  // caller has to use count to know how much arrived.
  EXPECT_EQ(count, 2);
  EXPECT_TRUE(isEOF(&f));
  closeFile(&f);
  // The log quotes the path as the caller gave it, with its leading dot. Reading and writing add
  // no lines.
  const std::vector<std::string> expected = {"Opened file (write): ./a.bin", "File closed",
                                             "Opened file (read): ./a.bin", "File closed"};
  EXPECT_EQ(testhost::debugLines(), expected);
}

TEST_F(FilesTest, MissingOrUnreadableFiles) {
  // Starting from a pointer that is not null shows that a failed open clears the handle; otherwise
  // the calls below would use it.
  FILE* f = reinterpret_cast<FILE*>(1);
  EXPECT_EQ(openFileRead("nothing.txt", &f), 5);
  EXPECT_EQ(f, nullptr);
  EXPECT_TRUE(testhost::debugLines().empty());
  // Every call on a handle that failed to open gets a code instead of a crash.
  char buf[4];
  int count = -1;
  EXPECT_EQ(readFile(buf, 4, &f, &count), 5);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(writeFile("x", 1, &f), 5);
  EXPECT_EQ(fSeek(0, &f), 6);
  EXPECT_EQ(fTell(&f), 0);
  EXPECT_EQ(fSize(&f), 0);
  EXPECT_EQ(closeFile(&f), 0);
  // A folder opens as a stream but cannot be read: a short read before the end.
  fs::create_directory("dir");
  ASSERT_EQ(openFileRead("dir", &f), 0);
  EXPECT_EQ(readFile(buf, 4, &f, &count), 6);
  EXPECT_EQ(count, 0);
  closeFile(&f);
}

TEST_F(FilesTest, WriteFailuresAreReported) {
  FILE* f = nullptr;
  {
    FileSizeLimit limit(2);
    ASSERT_EQ(openFileWrite("full", &f), 0);
    // Small writes stay in the stream's buffer; the failure shows when it is closed.
    EXPECT_EQ(writeFile("abc", 3, &f), 0);
    // The three bytes go out when the stream is closed, and the limit is two. A caller that
    // ignores the code of closeFile would take this save for a success.
    EXPECT_EQ(closeFile(&f), 2);
    ASSERT_EQ(openFileWrite("full", &f), 0);
    // 64 KiB do not fit into the stream's buffer, so the data reaches the system during writeFile
    // and the failure shows there, and once more on closing.
    const std::vector<char> big(1 << 16, 'x');
    EXPECT_EQ(writeFile(big.data(), unsigned(big.size()), &f), 2);
    EXPECT_EQ(closeFile(&f), 2);
  }
  // A file whose folder is a regular file cannot be created.
  testhost::writeFile("plain", "x");
  EXPECT_EQ(openFileWrite("plain/a.txt", &f), 5);
  EXPECT_EQ(f, nullptr);
}

// A folder beside the card, holding one file; removed with the test.
class OutsideFolder {
public:
  // The name comes from the card's own, with -outside added, and the folder gets the same parent.
  // That lets the tests reach it with relative links.
  explicit OutsideFolder(const std::string& card)
      : path_(fs::path(card).parent_path() / (fs::path(card).filename().string() + "-outside")) {
    fs::create_directories(path_);
    testhost::writeFile((path_ / "secret.png").string(), "secret");
  }
  ~OutsideFolder() {
    std::error_code ec;
    // The form with an error code reports failure without throwing, which a destructor must not
    // do.
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }
  std::string secret() const { return testhost::readFile((path_ / "secret.png").string()); }

private:
  fs::path path_;
};

TEST_F(FilesTest, LinksLeadingOutOfTheCardAreNotFound) {
  OutsideFolder outside(card());
  fs::create_directories("Img/inner");
  testhost::writeFile("Img/inner/in.png", "in");
  fs::create_directory_symlink(outside.path(), "Img/out");                     // absolute
  // A relative link is resolved from the folder that holds it, so the target is worked out from
  // Img and not from the card's root.
  fs::create_symlink(fs::relative(outside.path() / "secret.png", "Img"), "Img/rel.png");
  // From Img/inner the three steps up are Img, the card and the card's parent, where the outside
  // folder lies.
  fs::create_symlink("../../../" + outside.path().filename().string(), "Img/inner/up");
  // Goes down into inner and then up past the card's root, so counting the .. parts without
  // following the folders is not enough.
  fs::create_symlink("inner/../../..", "Img/climb");
  // A link to itself has no end. It is refused as missing like the links that lead out.
  fs::create_symlink("loop", "loop");
  fs::create_directory_symlink("Img/inner", "inlink");                         // stays inside
  fs::create_symlink(fs::absolute("Img/inner/in.png"), "abs-in.png");          // stays inside
  fs::create_directory_symlink(".", "Apps");                                   // the root itself
  // Paths through a link that leads out: every call refuses them as missing.
  for (const char* path : {"Img/out/secret.png", "/Img/rel.png", "Img/inner/up/secret.png",
                           "Img/climb", "Img/climb/x", "loop", "Img/out", "Img/out/new.png"}) {
    char host[PATH_MAX];
    // Cleared first, so that the value checked below comes from this call.
    errno = 0;
    EXPECT_FALSE(cardPath(path, host, sizeof host)) << path;
    EXPECT_EQ(errno, ENOENT) << path << ": missing, as nothing outside the card exists";
    FILE* f = nullptr;
    EXPECT_EQ(openFileRead(path, &f), 5) << path;
    EXPECT_EQ(openFileWrite(path, &f), 5) << path;
    EXPECT_EQ(f, nullptr) << path;
    EXPECT_FALSE(fileInfo(path, nullptr)) << path;
    EXPECT_EQ(unlinkFile(path), 2) << path;
    EXPECT_EQ(moveFile(path, "moved.png"), 2) << path;
    // Written again on each round so that the source surely exists: the failed move is then due to
    // the target path.
    testhost::writeFile("mine.png", "mine");
    EXPECT_EQ(moveFile("mine.png", path), 2) << path;
    DIR* dir = nullptr;
    EXPECT_EQ(openDir(path, &dir), 5) << path;
    EXPECT_EQ(createDir(path), 2) << path;
    EXPECT_EQ(createDirRecursive(path, true), 2) << path;
    EXPECT_EQ(unlinkDir(path), 5) << path;
  }
  EXPECT_EQ(outside.secret(), "secret");
  // The loop tried to create new.png and to move mine.png to linked paths. Neither may have
  // appeared in the outside folder.
  EXPECT_FALSE(fs::exists(outside.path() / "new.png"));
  EXPECT_FALSE(fs::exists(outside.path() / "mine.png"));
  // The JSON file callbacks go through the same gate.
  EXPECT_EQ(ReadChunk(nullptr, 0, true, "Img/out/secret.png"), -1);
  Buffer128 b{};
  // The first call of a save already refuses the path, so no temporary file is made beside the
  // secret either.
  EXPECT_EQ(WriteBuffer(&b, true, false, "Img/out/secret.png"), -1);
  EXPECT_EQ(outside.secret(), "secret");
  // Links that stay inside the card work as the files they lead to.
  for (const char* path : {"inlink/in.png", "abs-in.png", "Apps/Img/inner/in.png"}) {
    FILE* f = nullptr;
    ASSERT_EQ(openFileRead(path, &f), 0) << path;
    char buf[4] = {};
    int count = 0;
    EXPECT_EQ(readFile(buf, 2, &f, &count), 0);
    EXPECT_EQ(std::string(buf, 2), "in") << path;
    closeFile(&f);
  }
}

TEST_F(FilesTest, ListingsPassOverLinksLeadingOut) {
  OutsideFolder outside(card());
  fs::create_directory("Img");
  testhost::writeFile("Img/a.png", "a");
  fs::create_symlink(outside.path() / "secret.png", "Img/b.png");
  fs::create_directory_symlink(outside.path(), "Img/c");
  testhost::writeFile("Img/d.png", "d");
  fs::create_symlink("a.png", "Img/e.png");
  DIR* dir = nullptr;
  ASSERT_EQ(openDir("Img", &dir), 0);
  std::vector<std::string> names;
  FileFolder e;
  while (readDir("Img", &dir, &e, 0) == 0) {
    names.push_back(str(e.name));
    // The size is that of the file the link leads to, 1 byte. The link itself would have 5, the
    // length of its target text a.png.
    if (str(e.name) == "e.png") { EXPECT_EQ(e.size, 1u); }
  }
  closeDir(&dir);
  // A folder is listed in no fixed order, so the names are sorted before they are compared.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{".", "..", "a.png", "d.png", "e.png"}));
}

TEST_F(FilesTest, SeekTellSize) {
  testhost::writeFile("s.bin", "0123456789");
  FILE* f = nullptr;
  ASSERT_EQ(openFileRead("s.bin", &f), 0);
  EXPECT_EQ(fSeek(4, &f), 0);
  EXPECT_EQ(fTell(&f), 4);
  // Measuring an open file usually means moving to its end, so the position is checked again
  // afterwards.
  EXPECT_EQ(fSize(&f), 10);
  EXPECT_EQ(fTell(&f), 4);  // the size leaves the position alone
  char c;
  int n;
  EXPECT_EQ(readFile(&c, 1, &f, &n), 0);
  EXPECT_EQ(c, '4');
  // A position before the start of the file is refused with the same code as a seek on a null
  // handle.
  EXPECT_EQ(fSeek(-1, &f), 6);
  closeFile(&f);
}

TEST_F(FilesTest, MoveAndUnlink) {
  testhost::writeFile("a.txt", "A");
  EXPECT_EQ(moveFile("a.txt", "/b.txt"), 0);
  EXPECT_EQ(readFile("b.txt"), "A");
  EXPECT_FALSE(exists("a.txt"));
  // The source was moved away above, so a second move must fail and must not create c.txt.
  EXPECT_EQ(moveFile("a.txt", "c.txt"), 2);
  EXPECT_EQ(unlinkFile("b.txt"), 0);
  EXPECT_FALSE(exists("b.txt"));
  EXPECT_EQ(unlinkFile("b.txt"), 2);
  fs::create_directory("d");
  EXPECT_EQ(unlinkFile("d"), 2);  // a folder is not a file
  EXPECT_EQ(fileChmod("d", 0x01), 0);
}

TEST_F(FilesTest, FileInfoGivesSizeFatDateAndAttributes) {
  testhost::writeFile("f.txt", "12345");
  setModified("f.txt", 2024, 3, 15);
  FileFolder info;
  // fileInfo fills in size, date and attributes but leaves the name to the caller. The text set
  // here has to survive the call.
  info.name.assign("kept");
  ASSERT_TRUE(fileInfo("f.txt", &info));
  EXPECT_EQ(info.size, 5u);
  // A FAT date keeps the years since 1980 in the top seven bits, the month in the next four and
  // the day in the low five: 44 * 512 + 3 * 32 + 15 = 22639, which is 0x586F.
  EXPECT_EQ(info.date, 0x586F);
  EXPECT_EQ(info.attributes, 0);
  EXPECT_EQ(str(info.name), "kept");
  fs::create_directory("d");
  ASSERT_TRUE(fileInfo("d", &info));
  EXPECT_EQ(info.attributes, kAttrDirectory);
  EXPECT_FALSE(fileInfo("missing", &info));
  // Dates outside what a FAT date can hold are held to its range.
  setModified("f.txt", 1975, 6, 1);
  ASSERT_TRUE(fileInfo("f.txt", &info));
  // Years before 1980 would be negative in the seven-bit field, so 1975 becomes the first day it
  // can hold.
  EXPECT_EQ(info.date, createFATDate(1980, 1, 1));
}

// ---- Directories ----

TEST_F(FilesTest, ReadDirListsEveryEntryWithItsInformation) {
  fs::create_directories("Log/sub");
  testhost::writeFile("Log/a.log", "abc");
  setModified("Log/a.log", 2024, 3, 15);
  DIR* dir = nullptr;
  ASSERT_EQ(openDir("./Log", &dir), 0);
  std::vector<std::string> names;
  FileFolder e;
  while (readDir("./Log", &dir, &e, 0) == 0) {
    names.push_back(str(e.name));
    if (str(e.name) == "a.log") {  // the date of the edge case: 2024-03-15
      EXPECT_EQ(e.size, 3u);
      EXPECT_EQ(e.date, 0x586F);
      EXPECT_EQ(e.attributes, 0);
    }
    if (str(e.name) == "sub") {
      EXPECT_EQ(e.attributes, kAttrDirectory);
    }
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{".", "..", "a.log", "sub"}));
  EXPECT_EQ(readDir("./Log", &dir, &e, 0), 5);  // stays at the end
  EXPECT_EQ(closeDir(&dir), 0);
  EXPECT_EQ(dir, nullptr);
  // Closing a handle that is already null succeeds, so clean-up code may call it twice.
  EXPECT_EQ(closeDir(&dir), 0);
}

TEST_F(FilesTest, OpenDirOfTheRootAndOfMissingFolders) {
  testhost::writeFile("top.txt", "");
  // Four spellings of the root, among them the empty path, have to open the same folder.
  for (const char* root : {"", "/", "..", "."}) {
    DIR* dir = nullptr;
    ASSERT_EQ(openDir(root, &dir), 0) << root;
    FileFolder e;
    bool seen = false;
    while (readDir(root, &dir, &e, 0) == 0) seen = seen || str(e.name) == "top.txt";
    EXPECT_TRUE(seen) << root;
    closeDir(&dir);
  }
  DIR* dir = reinterpret_cast<DIR*>(1);
  EXPECT_EQ(openDir("missing", &dir), 5);
  EXPECT_EQ(dir, nullptr);
  FileFolder e;
  // A null handle gives the code that also marks the end of a listing, so a read loop after a
  // failed open ends at once.
  EXPECT_EQ(readDir("missing", &dir, &e, 0), 5);
}

// A link that leads nowhere is passed over: the entries listed after it still come (several
// links among many files, so that some file follows a link in any listing order).
TEST_F(FilesTest, ReadDirPassesOverLinksToNothing) {
  fs::create_directory("d");
  std::vector<std::string> files;
  for (int i = 0; i < 12; ++i) {
    files.push_back("f" + std::to_string(i) + ".txt");
    testhost::writeFile("d/" + files.back(), "x");
  }
  for (int i = 0; i < 5; ++i) fs::create_symlink("nowhere", "d/dangling" + std::to_string(i));
  // This target would lie in the card's root. It is inside the card but does not exist, unlike the
  // links that lead out.
  fs::create_symlink("../nowhere", "d/dangling-up");
  DIR* dir = nullptr;
  ASSERT_EQ(openDir("d", &dir), 0);
  FileFolder e;
  std::vector<std::string> names;
  while (readDir("d", &dir, &e, 0) == 0)
    if (str(e.name) != "." && str(e.name) != "..") names.push_back(str(e.name));
  // Passing over an entry must not restart the listing or turn its end into another code.
  EXPECT_EQ(readDir("d", &dir, &e, 0), 5) << "the end stays the end";
  closeDir(&dir);
  std::sort(names.begin(), names.end());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(names, files);
}

TEST(FileFolderOrder, FoldersFirstThenNamesWithoutCase) {
  FileFolder dirB, fileA, fileb, fileC;
  dirB.name.assign("B");
  dirB.attributes = kAttrDirectory;
  fileA.name.assign("a.txt");
  fileb.name.assign("B.txt");
  fileC.name.assign("c.txt");
  // The folder B comes before a.txt although its name sorts later: the kind is compared before the
  // name.
  EXPECT_TRUE(dirB < fileA);
  EXPECT_FALSE(fileA < dirB);
  EXPECT_TRUE(fileA < fileb);
  EXPECT_TRUE(fileb < fileC);
  EXPECT_FALSE(fileC < fileb);
  FileFolder fileA2;
  fileA2.name.assign("A.TXT");
  // Names that differ just in case are equal: neither is less than the other, as std::sort
  // requires of an ordering.
  EXPECT_FALSE(fileA < fileA2);
  EXPECT_FALSE(fileA2 < fileA);
}

TEST_F(FilesTest, CreateDirReportsFailures) {
  EXPECT_EQ(createDir("Model"), 0);
  EXPECT_TRUE(fs::is_directory("Model"));
  EXPECT_EQ(createDir("./Model/"), 0);  // already there
  EXPECT_EQ(createDir("/"), 0);
  testhost::writeFile("plain", "x");
  EXPECT_EQ(createDir("plain"), 2);       // a file of that name
  EXPECT_EQ(createDir("plain/sub"), 2);   // inside a file
  // createDir makes the last folder alone. Missing parents are a failure here and the job of
  // createDirRecursive.
  EXPECT_EQ(createDir("no/such/parent"), 2);
}

TEST_F(FilesTest, CreateDirRecursive) {
  EXPECT_EQ(createDirRecursive("./Model/Sub/", false), 0);
  EXPECT_TRUE(fs::is_directory("Model/Sub"));
  // With true the last part of the path is taken as a file name and left out, so the folder for a
  // log file can be made from the file's full path.
  EXPECT_EQ(createDirRecursive("Log/20240315/file.log", true), 0);
  EXPECT_TRUE(fs::is_directory("Log/20240315"));
  EXPECT_FALSE(exists("Log/20240315/file.log"));
  // There is no folder in front of the name, so nothing has to be made and the call succeeds.
  EXPECT_EQ(createDirRecursive("root.jsn", true), 0);
  EXPECT_FALSE(exists("root.jsn"));
  EXPECT_EQ(createDirRecursive("/../Up/Down", false), 0);
  EXPECT_TRUE(fs::is_directory("Up/Down"));
  // Longer than the 255 bytes a short copy would hold.
  std::string deep;
  // Thirty parts of ten characters, such as folder100/, make a path of 300 bytes.
  for (int i = 0; i < 30; ++i) deep += "folder" + std::to_string(100 + i) + "/";
  EXPECT_EQ(createDirRecursive(deep.c_str(), false), 0);
  EXPECT_TRUE(fs::is_directory(deep));
  testhost::writeFile("plain", "x");
  EXPECT_EQ(createDirRecursive("plain/a/b", false), 2);
}

TEST_F(FilesTest, UnlinkDirRemovesATreeDeeperThanAnyFixedBuffer) {
  std::string path = "Deep";
  for (int i = 0; i < 60; ++i) {
    // Each level adds 11 characters, so 60 levels and the 4 of Deep make 664, above the 600
    // asserted below. Files in some of the levels make sure that folders are emptied before they
    // are removed.
    path += "/level_" + std::to_string(1000 + i);
    if (i % 7 == 0) testhost::writeFile(path + "/file.txt", "x");
  }
  fs::create_directories(path);
  ASSERT_GT(path.size(), 600u);
  testhost::writeFile("Deep/top.txt", "x");
  EXPECT_EQ(unlinkDir("Deep"), 0);
  EXPECT_FALSE(exists("Deep"));
}

TEST_F(FilesTest, UnlinkDirRemovesLinksWithoutFollowingThem) {
  fs::create_directory("outside");
  testhost::writeFile("outside/keep.txt", "keep");
  fs::create_directories("Apps/x");
  // The target lies on the card, so the path check would allow it. What protects keep.txt is that
  // the removal deletes a link as an entry and does not enter it.
  fs::create_directory_symlink(fs::absolute("outside"), "Apps/x/link");
  EXPECT_EQ(unlinkDir("Apps"), 0);
  EXPECT_FALSE(exists("Apps"));
  EXPECT_EQ(readFile("outside/keep.txt"), "keep");
  // A link given as the folder itself is not emptied.
  fs::create_directory_symlink(fs::absolute("outside"), "ln");
  EXPECT_EQ(unlinkDir("ln"), 5);
  EXPECT_EQ(readFile("outside/keep.txt"), "keep");
}

TEST_F(FilesTest, UnlinkDirFailures) {
  EXPECT_EQ(unlinkDir("missing"), 5);
  testhost::writeFile("plain", "x");
  EXPECT_EQ(unlinkDir("plain"), 5);
  EXPECT_EQ(readFile("plain"), "x");
  // The root cannot be removed, so nothing in it is deleted.
  fs::create_directory("d");
  for (const char* root : {"/", "", "..", "./"}) {
    // The refusal has to come before the contents are touched; emptying the folder first and
    // failing on the root at the end would lose the card's files.
    EXPECT_EQ(unlinkDir(root), 2) << root;
    EXPECT_TRUE(exists("d")) << root;
    EXPECT_TRUE(exists("plain")) << root;
  }
}

// ---- Lines ----

TEST_F(FilesTest, ReadLineEndings) {
  using Lines = std::vector<std::pair<std::string, bool>>;
  // The flag comes with the last line, not after it. A file that ends in a line end therefore
  // gives one more line, empty and with the flag set, and an empty file gives just that line. CR
  // LF counts as one line end, but two CR count as two.
  const struct {
    const char* bytes;
    Lines lines;
  } cases[] = {
      {"a\nb", {{"a", false}, {"b", true}}},
      {"a\nb\n", {{"a", false}, {"b", false}, {"", true}}},
      {"a\r\nb\r\n", {{"a", false}, {"b", false}, {"", true}}},
      {"a\rb\r", {{"a", false}, {"b", false}, {"", true}}},
      {"a\r\rb", {{"a", false}, {"", false}, {"b", true}}},
      {"a\n\r\nb", {{"a", false}, {"", false}, {"b", true}}},
      {"", {{"", true}}},
  };
  for (const auto& c : cases) {
    testhost::writeFile("t.txt", c.bytes);
    EXPECT_EQ(linesOf("t.txt", false), c.lines) << c.bytes;
  }
}

TEST_F(FilesTest, ReadLineTrimsAndCutsLongLines) {
  testhost::writeFile("t.txt", " \t\v\fx y \t\n" + std::string(300, 'L') + "\nend");
  const auto lines = linesOf("t.txt", true);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].first, "x y");
  // A line keeps at most 254 characters. The reader still moves on to the line end, so the next
  // call gives end and not the remaining 46 letters.
  EXPECT_EQ(lines[1].first, std::string(254, 'L'));  // the rest of the line is dropped
  EXPECT_EQ(lines[2], std::make_pair(std::string("end"), true));
  const auto raw = linesOf("t.txt", false);
  EXPECT_EQ(raw[0].first, " \t\v\fx y \t");
}

TEST_F(FilesTest, LineReadersRefuseNullArguments) {
  testhost::writeFile("t.txt", "a\n");
  FILE* f = nullptr;
  String line;
  bool end;
  Buffer128 b{};
  // The handle is still null at this point. Code 1 is kept apart from the codes for reading, so a
  // wrong call is not taken for the end of the file.
  EXPECT_EQ(readLine(&line, &f, &end, false), 1);
  EXPECT_EQ(readLineBuffered(&line, &f, &b, false), 1);
  ASSERT_EQ(openFileRead("t.txt", &f), 0);
  EXPECT_EQ(readLine(nullptr, &f, &end, false), 1);
  EXPECT_EQ(readLineBuffered(nullptr, &f, &b, false), 1);
  EXPECT_EQ(readLineBuffered(&line, &f, nullptr, false), 1);
  EXPECT_EQ(readLine(&line, nullptr, &end, false), 1);
  closeFile(&f);
}

TEST_F(FilesTest, ReadLineBufferedEndings) {
  // Unlike readLine, this reader reports the end by its return code, so a last line end adds no
  // empty line and an empty file gives no line. Empty lines in the middle are kept.
  const struct {
    const char* bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"a\nb", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},  // no extra empty line after the last line feed
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb", {"a", "b"}},
      {"a\n\nb", {"a", "", "b"}},
      {"", {}},
  };
  for (const auto& c : cases) {
    testhost::writeFile("t.txt", c.bytes);
    EXPECT_EQ(bufferedLinesOf("t.txt", false), c.lines) << c.bytes;
  }
}

TEST_F(FilesTest, ReadLineBufferedAcrossRefills) {
  // 300 bytes of short lines: the last refill is partly used.
  std::string text;
  std::vector<std::string> expected;
  for (int i = 0; text.size() < 290; ++i) {
    std::string l = "line" + std::to_string(i);
    expected.push_back(l);
    text += l + "\n";
  }
  while (text.size() < 300) text += 'z';
  // The lines end at 291 bytes and z fills up to 300, so the last line has 300 - 290 - 1 = 9
  // letters. The buffer is filled with 128, 128 and 44 bytes.
  expected.push_back(std::string(text.size() - text.rfind('\n') - 1, 'z'));
  ASSERT_EQ(text.size(), 300u);
  testhost::writeFile("t.txt", text);
  EXPECT_EQ(bufferedLinesOf("t.txt", false), expected);

  // A CR LF split by a refill still ends one line; exactly 128 bytes ending in LF.
  testhost::writeFile("t.txt", std::string(126, 'a') + "\r" + "\n" + "b\r\n");
  EXPECT_EQ(bufferedLinesOf("t.txt", false), (std::vector<std::string>{std::string(126, 'a'), "b"}));
  testhost::writeFile("t.txt", std::string(127, 'c') + "\n");
  // The line end is the last byte of a full buffer. The refill after it brings nothing, and that
  // must not count as another line.
  EXPECT_EQ(bufferedLinesOf("t.txt", false), (std::vector<std::string>{std::string(127, 'c')}));
  testhost::writeFile("t.txt", "  pad  \n" + std::string(400, 'q'));
  const auto lines = bufferedLinesOf("t.txt", true);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "pad");
  // The cut at 254 also holds when the line runs through several refills.
  EXPECT_EQ(lines[1], std::string(254, 'q'));
}

TEST_F(FilesTest, ReadLineBufferedSurvivesABrokenBuffer) {
  testhost::writeFile("t.txt", "one\n");
  FILE* f = nullptr;
  ASSERT_EQ(openFileRead("t.txt", &f), 0);
  Buffer128 b{};
  // Both values lie outside the 128 bytes of the buffer. The reader has to treat such a buffer as
  // empty and fill it anew, not index with them.
  b.position = 500;
  b.fill = -3;
  String line;
  EXPECT_EQ(readLineBuffered(&line, &f, &b, false), 0);
  EXPECT_EQ(str(line), "one");
  closeFile(&f);
}

// ---- Dates and names ----

TEST(FileDates, FatDateWords) {
  EXPECT_EQ(createFATDate(2024, 3, 15), 0x586F);
  EXPECT_EQ(createFATDate(1980, 1, 1), 0x0021);
  uint16_t y;
  uint8_t m, d;
  getDate(0x586F, &y, &m, &d);
  EXPECT_EQ(y, 2024);
  EXPECT_EQ(m, 3);
  EXPECT_EQ(d, 15);
  // The upper end of the format: 127 years after 1980, month 12 and day 31.
  getDate(0xFF9F, &y, &m, &d);
  EXPECT_EQ(y, 2107);
  EXPECT_EQ(m, 12);
  EXPECT_EQ(d, 31);
}

TEST(FileNames, ExtensionsAndSoundFiles) {
  // The text after the last dot counts. Without one, or with a null name, the result is an empty
  // text, so callers can compare it without a null check.
  EXPECT_STREQ(getExt("Model/plane.jsn"), "jsn");
  EXPECT_STREQ(getExt("archive.tar.gz"), "gz");
  EXPECT_STREQ(getExt("noext"), "");
  EXPECT_STREQ(getExt("name."), "");
  EXPECT_STREQ(getExt(nullptr), "");
  // The comparison is exact: WAV and MP3 count in capitals, longer extensions such as WAVE do not,
  // and a name without a dot has no extension.
  const struct {
    const char* name;
    bool sound;
  } cases[] = {{"beep.WAV", true}, {"beep.MP3", true}, {"beep.wav", false},
               {"beep.Wav", false}, {"beep.WAVE", false}, {"WAV", false},
               {"a.wav.WAV", true}, {"beep.", false}, {nullptr, false}};
  // A null name must not be streamed as text, so the message uses a word in its place.
  for (const auto& c : cases) EXPECT_EQ(isSoundFile(c.name), c.sound) << (c.name ? c.name : "null");
}

// ---- JSON file callbacks ----

TEST_F(FilesTest, ReadChunkProtocol) {
  testhost::writeFile("in.jsn", "0123456789");
  unsigned char buf[128];
  EXPECT_EQ(ReadChunk(buf, 0, true, "in.jsn"), 0);
  EXPECT_TRUE(ropened);
  EXPECT_EQ(ReadChunk(buf, 4, false, nullptr), 4);
  EXPECT_EQ(std::string((char*)buf, 4), "0123");
  // Ten bytes are in the file and four were taken, so a request for 128 gives the six that are
  // left. The end is reported by the next call.
  EXPECT_EQ(ReadChunk(buf, 128, false, nullptr), 6);
  EXPECT_EQ(ReadChunk(buf, 128, false, nullptr), -1);  // end of file closes it
  EXPECT_FALSE(ropened);
  EXPECT_EQ(ReadChunk(buf, 128, false, nullptr), -1);
  EXPECT_EQ(ReadChunk(buf, 0, true, "missing.jsn"), -1);
  EXPECT_FALSE(ropened);
  // The closing call of a reader that stopped early closes the file.
  EXPECT_EQ(ReadChunk(buf, 0, true, "in.jsn"), 0);
  // The closing call gives -1 although nothing went wrong; ropened shows that it worked.
  EXPECT_EQ(ReadChunk(buf, 0, true, nullptr), -1);
  EXPECT_FALSE(ropened);
  // A control call with a path while open starts that file from its beginning.
  EXPECT_EQ(ReadChunk(buf, 0, true, "in.jsn"), 0);
  EXPECT_EQ(ReadChunk(buf, 2, false, nullptr), 2);
  EXPECT_EQ(ReadChunk(buf, 0, true, "/in.jsn"), 0);
  EXPECT_EQ(ReadChunk(buf, 2, false, nullptr), 2);
  // Had the open file been continued, these two bytes would be 23.
  EXPECT_EQ(std::string((char*)buf, 2), "01");
  EXPECT_EQ(ReadChunk(buf, 0, true, nullptr), -1);
}

TEST_F(FilesTest, ReadChunkRefusedWhileAWriteIsOpen) {
  testhost::writeFile("out.jsn", "old");
  Buffer128 b{};
  ASSERT_EQ(WriteBuffer(&b, true, false, "out.jsn"), 1);
  unsigned char buf[8];
  // The refused read must leave the write alone: the document is finished below and saved in full.
  EXPECT_EQ(ReadChunk(buf, 0, true, "out.jsn"), -1);
  EXPECT_FALSE(ropened);
  memcpy(b.data, "new", 3);
  // fill tells how many of the 128 bytes count; the rest of the buffer is not written.
  b.fill = 3;
  EXPECT_EQ(WriteBuffer(&b, false, true, "out.jsn"), 0);
  EXPECT_EQ(readFile("out.jsn"), "new");
  // And the other way round.
  EXPECT_EQ(ReadChunk(buf, 0, true, "out.jsn"), 0);
  EXPECT_EQ(WriteBuffer(&b, true, false, "out.jsn"), -1);
  EXPECT_EQ(ReadChunk(buf, 0, true, nullptr), -1);
  EXPECT_EQ(readFile("out.jsn"), "new");
}

TEST_F(FilesTest, WriteBufferReplacesTheTargetOnlyWhenClosed) {
  testhost::writeFile("Model/m.jsn", "old");
  Buffer128 b{};
  ASSERT_EQ(WriteBuffer(&b, true, false, "./Model/m.jsn"), 1);
  memset(b.data, 'a', 128);
  b.fill = 128;
  EXPECT_EQ(WriteBuffer(&b, false, false, "./Model/m.jsn"), 1);
  EXPECT_EQ(readFile("Model/m.jsn"), "old");  // untouched while the document is written
  memcpy(b.data, "tail", 4);
  b.fill = 4;
  // The last call writes the remaining 4 bytes and then puts the finished document in place of the
  // old file, which makes 132 bytes.
  EXPECT_EQ(WriteBuffer(&b, false, true, "./Model/m.jsn"), 0);
  EXPECT_FALSE(wopened);
  EXPECT_EQ(readFile("Model/m.jsn"), std::string(128, 'a') + "tail");
  // Nothing is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator("Model"), fs::directory_iterator()), 1);
  // Calls without an open document are refused.
  EXPECT_EQ(WriteBuffer(&b, false, false, "./Model/m.jsn"), -1);
  EXPECT_EQ(WriteBuffer(&b, false, true, "./Model/m.jsn"), -1);
}

TEST_F(FilesTest, AbandonedDocumentsKeepTheOldFile) {
  testhost::writeFile("c.jsn", "old");
  Buffer128 b{};
  ASSERT_EQ(WriteBuffer(&b, true, false, "c.jsn"), 1);
  memcpy(b.data, "half", 4);
  b.fill = 4;
  EXPECT_EQ(WriteBuffer(&b, false, false, "c.jsn"), 1);
  // After half has been handed over, this call gives up the document: 0 means that it was dropped,
  // not saved.
  EXPECT_EQ(WriteBuffer(&b, true, true, "c.jsn"), 0);  // abandon
  EXPECT_FALSE(wopened);
  EXPECT_EQ(readFile("c.jsn"), "old");
  // A document left open is dropped when the next one starts; it is never saved.
  ASSERT_EQ(WriteBuffer(&b, true, false, "c.jsn"), 1);
  EXPECT_EQ(WriteBuffer(&b, false, false, "c.jsn"), 1);
  b.fill = 0;
  // Starting d.jsn while c.jsn is still open succeeds and discards the unfinished c.jsn. Saving it
  // would replace a whole file by half of one.
  ASSERT_EQ(WriteBuffer(&b, true, false, "d.jsn"), 1);
  memcpy(b.data, "d", 1);
  b.fill = 1;
  EXPECT_EQ(WriteBuffer(&b, false, true, "d.jsn"), 0);
  EXPECT_EQ(readFile("c.jsn"), "old");
  EXPECT_EQ(readFile("d.jsn"), "d");
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 2);
}

TEST_F(FilesTest, FailedSaveKeepsTheOldFile) {
  const std::string old(1000, 'o');
  testhost::writeFile("Config.jsn", old);
  Buffer128 b{};
  int rc;
  {
    FileSizeLimit limit(300);
    ASSERT_EQ(WriteBuffer(&b, true, false, "./Config.jsn"), 1);
    memset(b.data, 'n', 128);
    b.fill = 128;
    // Three buffers of 128 bytes make 384, more than the limit of 300. The codes are not checked
    // here, since buffering decides which call notices the failure. What counts is that the
    // closing call reports it.
    for (int i = 0; i < 3; ++i) WriteBuffer(&b, false, false, "./Config.jsn");
    b.fill = 10;
    rc = WriteBuffer(&b, false, true, "./Config.jsn");
  }
  EXPECT_EQ(rc, -1);
  EXPECT_FALSE(wopened);
  EXPECT_EQ(readFile("Config.jsn"), old);
  // The unfinished file has to be removed after the failure too, leaving Config.jsn as the one
  // entry.
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
}

TEST_F(FilesTest, SaveIntoAMissingOrBlockedFolderFails) {
  Buffer128 b{};
  EXPECT_EQ(WriteBuffer(&b, true, false, "NoFolder/x.jsn"), -1);
  EXPECT_FALSE(wopened);
  testhost::writeFile("plain", "x");
  EXPECT_EQ(WriteBuffer(&b, true, false, "plain/x.jsn"), -1);
  // The target is a folder: the rename fails and the folder stays.
  fs::create_directories("Dir.jsn/inner");
  // Starting succeeds because the document is written beside the target, which is not replaced
  // before the closing call.
  ASSERT_EQ(WriteBuffer(&b, true, false, "Dir.jsn"), 1);
  EXPECT_EQ(WriteBuffer(&b, false, true, "Dir.jsn"), -1);
  EXPECT_TRUE(fs::is_directory("Dir.jsn/inner"));
  // Just plain and Dir.jsn are left, so the failed rename also removed the file it could not put
  // in place.
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 2);
}
