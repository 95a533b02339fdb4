// The picture viewers' walk through a folder (both generations): pictures only, in name order
// without regard to case, wrapping at both ends, hidden names skipped; and "./Images.jsn"
// written and read back.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "testhost.h"
#include "ui/slideshow.h"

namespace {

class SlideshowTest : public CardTest {
protected:
  void file(const std::string& name) { std::ofstream(card() + "/" + name) << "x"; }
  void folder(const std::string& name) { mkdir((card() + "/" + name).c_str(), 0755); }
  // The paths met stepping `n` times from `start`.
  static std::vector<std::string> walk(const char* start, int n, bool backwards) {
    String path(start);
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) {
      slideshow::step(path, backwards);
      out.push_back(path.data ? path.data : "");
    }
    return out;
  }
};

}  // namespace

TEST_F(SlideshowTest, StepsThroughThePicturesInNameOrderAndWraps) {
  folder("Img");
  for (const char* name : {"b.JPG", "a.png", "C.jpeg", "notes.txt", ".hidden.png", "d.bmp"}) file(std::string("Img/") + name);
  folder("Img/sub.png");
  EXPECT_EQ(walk("./Img", 4, false),
            (std::vector<std::string>{"./Img/a.png", "./Img/b.JPG", "./Img/C.jpeg", "./Img/a.png"}));
  EXPECT_EQ(walk("./Img/a.png", 2, true), (std::vector<std::string>{"./Img/C.jpeg", "./Img/b.JPG"}));
}

TEST_F(SlideshowTest, AFolderWithoutPicturesEmptiesThePath) {
  folder("Empty");
  file("Empty/readme.txt");
  EXPECT_EQ(walk("./Empty/x", 1, false), (std::vector<std::string>{""}));
  EXPECT_EQ(walk("./Missing/x.png", 1, false), (std::vector<std::string>{""}));
}

TEST_F(SlideshowTest, ThePathIsKeptInImagesJsn) {
  String path("./Img/b.JPG");
  ASSERT_EQ(slideshow::savePath(path), 0);
  std::ifstream in(card() + "/Images.jsn");
  const std::string stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(stored.find("\"Path\""), std::string::npos) << stored;
  String read("unchanged");
  slideshow::loadPath(read);
  EXPECT_STREQ(read.data, "./Img/b.JPG");
  // An object without "Path" gives the start folder; an unreadable file leaves the path alone.
  std::ofstream(card() + "/Images.jsn") << "{\"Other\":1}";
  slideshow::loadPath(read);
  EXPECT_STREQ(read.data, slideshow::kStartPath);
  std::ofstream(card() + "/Images.jsn") << "[1,";
  read.assign("kept");
  slideshow::loadPath(read);
  EXPECT_STREQ(read.data, "kept");
}
