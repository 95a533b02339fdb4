// Fixture of the first generation's model-file tests: the shared model-file fixture, plus a
// check of the file shape by python3 over every model file the test saved (every file under
// "./Model" but those the test put there itself and that still hold what it put).
#pragma once

#include <dirent.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <map>
#include <string>
#include <vector>

#include "modelfile_test.h"

class Gen1FileTest : public ModelFileTest {
protected:
  // How every file of this writer starts.
  static constexpr const char* kWrittenStart = R"({"Global":{"Type":"Global","Version":678,"TxVers":"5.08",)";
  void SetUp() override {
    ModelFileTest::SetUp();
    put_.clear();
  }
  void TearDown() override {
    const std::vector<std::string> files = writtenFiles();
    if (!files.empty()) {
      EXPECT_EQ(checkShape(files), 0) << "the shape checker found faults";
    }
    ModelFileTest::TearDown();
  }

  // The files the test puts under "./Model" itself are remembered.
  static void putModel(const std::string& name, const std::string& text) {
    put_["Model/" + name] = text;
    ModelFileTest::putModel(name, text);
  }
  static int loadText(Model& model, const std::string& text, const std::string& name = "t.jsn") {
    putModel(name, text);
    return model.load(name.c_str(), false);
  }
  int loadText(const std::string& text, const std::string& name = "t.jsn") { return loadText(*m, text, name); }

  // The files under "./Model" that the model wrote.
  static std::vector<std::string> writtenFiles() {
    std::vector<std::string> out;
    DIR* dir = opendir("Model");
    if (!dir) return out;
    while (dirent* e = readdir(dir)) {
      const std::string path = std::string("Model/") + e->d_name;
      if (e->d_name[0] == '.') continue;
      struct stat st;
      if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
      auto put = put_.find(path);
      if (put == put_.end() || put->second != testhost::readFile(path)) out.push_back(path);
    }
    closedir(dir);
    return out;
  }

  // Exit code of the shape checker over the files (paths relative to the card).
  static int checkShape(const std::vector<std::string>& files) {
    std::string command = std::string("\"") + KORVAN_TEST_PYTHON + "\" \"" + KORVAN_GEN1_MODEL_TESTS +
                          "/check_model_file.py\"";
    for (const std::string& f : files) command += " \"" + f + "\"";
    const int status = system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  static inline std::map<std::string, std::string> put_;
};
