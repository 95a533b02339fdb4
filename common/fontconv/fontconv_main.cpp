// Command-line front of the font converter, run by the build to make the compiled-in fonts
// and the per-language font files.
//
// fontconv --font <ttf> --size <px> [--weight-entry <0-3>] [--height <px> --offset-x <px>
//          --offset-y <px>] [--mono | --4bit] [--lang <xx>] [--extra <U+XXXX,...>]
//          [--extra-text <utf-8 file>] [--header <out.h> --entry <out.inc>] [--bin <out.bin>]
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "fontconv/fontconv.h"
#include "korvan/shared.h"
#include "runtime/fwstring.h"

// The runtime's debug log has nowhere to go in this tool.
extern "C" void txDebug(const char*, ...) {}

namespace {

bool writeAll(const std::string& path, const void* data, size_t size) {
  std::ofstream out(path, std::ios::binary);
  out.write(static_cast<const char*>(data), std::streamsize(size));
  // Closing writes out what is still buffered, so an error at that late point also shows in the
  // returned state.
  out.close();
  return bool(out);
}

// Code points of a UTF-8 text above U+017E (what the starting set lacks).
void addTextCharacters(const std::string& text, std::vector<uint32_t>* out) {
  for (const char* p = text.c_str(); *p;) {
    int cp = 0;
    // A null result means that no character could be decoded here; moving on by one byte lets the
    // loop find the next readable one.
    const char* next = String::utf8_decode(p, &cp);
    if (!next) {
      ++p;
      continue;
    }
    if (cp > 0x17E) out->push_back(uint32_t(cp));
    p = next;
  }
}

}  // namespace

// The options are all read before anything is rendered, so their order doesn't matter. The exit
// status is 2 for a bad command line, 1 when rendering or writing fails and 0 otherwise.
int main(int argc, char** argv) {
  fontconv::Settings s;
  std::string header, entry, bin;
  std::vector<uint32_t> chars = fontconv::startingCharacters();
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Takes the following argument and moves the loop's own index past it, so the value isn't read
    // as an option.
    auto next = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::cerr << "fontconv: " << a << " needs a value\n";
        exit(2);
      }
      return argv[++i];
    };
    if (a == "--font") s.fontPath = next();
    else if (a == "--size") s.pixelSize = std::atoi(next().c_str());
    else if (a == "--weight-entry") s.weightEntry = std::atoi(next().c_str());
    else if (a == "--height") { s.advanced = true; s.height = std::atoi(next().c_str()); }
    else if (a == "--offset-x") { s.advanced = true; s.offsetX = std::atoi(next().c_str()); }
    else if (a == "--offset-y") { s.advanced = true; s.offsetY = std::atoi(next().c_str()); }
    else if (a == "--mono") s.monochrome = true;
    else if (a == "--4bit") s.fourBits = true;
    else if (a == "--lang") s.language = next();
    else if (a == "--extra") {
      std::stringstream list(next());
      // The codes are hexadecimal, with or without the prefix: "U+20AC,2116" adds 0x20AC and
      // 0x2116. An item that isn't a number adds 0, a duplicate that render removes.
      for (std::string item; std::getline(list, item, ',');)
        chars.push_back(uint32_t(std::strtoul(item.c_str() + (item.rfind("U+", 0) == 0 ? 2 : 0), nullptr, 16)));
    } else if (a == "--extra-text") {
      std::ifstream in(next(), std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      addTextCharacters(text.str(), &chars);
    } else if (a == "--header") header = next();
    else if (a == "--entry") entry = next();
    else if (a == "--bin") bin = next();
    else {
      std::cerr << "fontconv: unknown option " << a << "\n";
      return 2;
    }
  }
  // The weight entry only labels the result, here and in the table's name. render draws the font
  // file as it is, so that file must already have the wanted weight.
  s.description = s.fontPath + ", weight " + std::to_string(fontconv::weightOf(s.weightEntry));
  fontconv::Converter conv;
  std::string error;
  if (!conv.render(s, chars, &error)) {
    std::cerr << "fontconv: " << error << "\n";
    return 1;
  }
  if (!header.empty()) {
    // Without a slash, npos + 1 wraps to 0 and the whole path is the name.
    const std::string name = header.substr(header.find_last_of('/') + 1);
    const std::string text = conv.headerFile(name);
    if (!writeAll(header, text.data(), text.size())) {
      std::cerr << "fontconv: Error font header: Unable to open file " << header << "\n";
      return 1;
    }
  }
  if (!entry.empty()) {
    // The table's name contains the widest glyph's width, known only after rendering, so it is
    // passed on through this file.
    const std::string line = "FONT_TABLES(" + conv.tableName() + ")\n";
    if (!writeAll(entry, line.data(), line.size())) return 1;
  }
  if (!bin.empty()) {
    const std::vector<uint8_t> bytes = conv.fontFile();
    // The size is tested before writing, so a font that is too large leaves an existing file
    // untouched. The limit itself is already too much.
    if (bytes.size() >= korvan::kFontFileSizeLimit) {
      std::cerr << "fontconv: " << bin << " would take " << bytes.size() << " bytes; the firmware reads font files below "
                << korvan::kFontFileSizeLimit << " bytes only\n";
      return 1;
    }
    if (!writeAll(bin, bytes.data(), bytes.size())) {
      std::cerr << "fontconv: Error font binary: Unable to open file " << bin << "\n";
      return 1;
    }
  }
  return 0;
}
