// A temporary storage card made the working directory for a benchmark, removed afterwards.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

class Card {
public:
  Card() {
    char tmpl[] = "/tmp/korvan-bench-XXXXXX";
    if (!mkdtemp(tmpl)) return;
    path_ = tmpl;
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
  ~Card() {
    std::error_code ec;
    if (path_.empty()) return;
    std::filesystem::current_path(old_, ec);
    std::filesystem::remove_all(path_, ec);
  }
  bool ok() const { return !path_.empty(); }

private:
  std::string path_;
  std::filesystem::path old_;
};
