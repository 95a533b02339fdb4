// Console output of the Lua runtime: stdout/stderr, the host window's log and the line ring
// that the console screen shows.
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>

#include <string>
#include <vector>

#include "glue/luaglue.h"
#include "hal/hal.h"
#include "lua/lua.h"
#include "lua/luahost.h"
#include "runtime/files.h"

char Lua::lines[Lua::kLines][Lua::kLineBytes] = {};
uint8_t Lua::currentLine = 0;
uint8_t Lua::currentChar = 0;

namespace {

void consoleAdvanceLine(char kind, bool continued = false) {
  Lua::lines[Lua::currentLine][Lua::currentChar] = 0;
  Lua::lines[Lua::currentLine][Lua::kContinuedByte] = continued ? 1 : 0;
  Lua::currentLine = uint8_t((Lua::currentLine + 1) % Lua::kLines);
  Lua::currentChar = 0;
  Lua::lines[Lua::currentLine][0] = 0;
  Lua::lines[Lua::currentLine][Lua::kContinuedByte] = 0;
  Lua::lines[Lua::currentLine][Lua::kLineBytes - 1] = kind;
}

size_t utf8Length(unsigned char lead) { return lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4; }

// Cuts one console line into rows that fit the width.
void wrapLine(const std::string& s, bool error, int width, const std::function<int(const char*)>& measure,
              std::vector<Lua::ConsoleRow>* out) {
  if (s.empty()) {
    out->push_back({std::string(), error});
    return;
  }
  size_t start = 0;
  while (start < s.size()) {
    size_t i = start, afterBlank = 0;
    while (i < s.size()) {
      const size_t next = std::min(s.size(), i + utf8Length(static_cast<unsigned char>(s[i])));
      if (measure(s.substr(start, next - start).c_str()) > width) break;
      if (s[i] == ' ') afterBlank = next;
      i = next;
    }
    // A blank where the width ends stays at the row's end, where it draws nothing.
    size_t end = i;
    if (i < s.size() && s[i] == ' ') end = i + 1;
    else if (i == start) end = std::min(s.size(), i + utf8Length(static_cast<unsigned char>(s[i])));
    else if (i < s.size() && afterBlank > start) end = afterBlank;
    out->push_back({s.substr(start, end - start), error});
    start = end;
  }
}

}  // namespace

std::vector<Lua::ConsoleRow> Lua::consoleRows(int width, const std::function<int(const char*)>& measure) {
  std::vector<ConsoleRow> rows;
  std::string joined;
  bool error = false, open = false;
  for (int n = 0; n < kLines; ++n) {
    const char* line = getTextLine(n);
    char shown[kShownLineBytes];
    shownTextLine(line, shown);
    const bool lineError = line[kLineBytes - 1] == 1;
    if (open && lineError != error) {
      wrapLine(joined, error, width, measure, &rows);
      joined.clear();
    }
    joined += shown;
    error = lineError;
    open = true;
    if (line[kContinuedByte] && n + 1 < kLines) continue;
    wrapLine(joined, error, width, measure, &rows);
    joined.clear();
    open = false;
  }
  return rows;
}

namespace {
// Output of kind 0 not yet ended by a newline: stdout gets it with its line's end.
std::string pending;
}  // namespace

void luaConsoleForget() { pending.clear(); }

void writestring(const char* text, char kind) {
  if (!text) return;
  if (kind == 0) {
    // print() hands over its values and the line's end apart: stdout gets whole lines only,
    // so the window's own lines on stdout never land inside an app's line.
    pending += text;
    const size_t end = pending.rfind('\n');
    if (end != std::string::npos) {
      fwrite(pending.data(), 1, end + 1, stdout);
      fflush(stdout);
      pending.erase(0, end + 1);
    }
    txLogAppend(text);
  }
  char* line = Lua::lines[Lua::currentLine];
  if (line[Lua::kLineBytes - 1] != kind) {
    if (Lua::currentChar > 0) consoleAdvanceLine(kind);
    Lua::currentChar = 0;
    Lua::lines[Lua::currentLine][Lua::kLineBytes - 1] = kind;
  }
  for (const char* p = text; *p; ++p) {
    if (*p == '\n') {
      consoleAdvanceLine(kind);
      continue;
    }
    if (Lua::currentChar >= Lua::kLineChars) consoleAdvanceLine(kind, true);
    Lua::lines[Lua::currentLine][Lua::currentChar++] = *p;
  }
  Lua::lines[Lua::currentLine][Lua::currentChar] = 0;
}

const char* Lua::getTextLine(int n) {
  if (n < 0 || n >= kLines) return nullptr;
  return lines[(currentLine + 1 + n) % kLines];
}

void Lua::shownTextLine(const char* line, char (&shown)[kShownLineBytes]) {
  size_t n = 0;
  for (; *line && n + kTabColumns < sizeof shown; ++line) {
    if (*line != '\t') {
      shown[n++] = *line;
      continue;
    }
    do shown[n++] = ' ';
    while (n % kTabColumns != 0);
  }
  shown[n] = 0;
}

void Lua::clearTextLines() {
  memset(lines, 0, sizeof lines);
  currentLine = 0;
  currentChar = 0;
}

namespace {

void consoleWrite(const char* text) { writestring(text, 0); }

}  // namespace

void luaWriteError(const char* format, const char* argument) {
  fprintf(stderr, format, argument);
  fflush(stderr);
  const int length = snprintf(nullptr, 0, format, argument);
  if (length > 0) {
    std::vector<char> full(size_t(length) + 1);
    snprintf(full.data(), full.size(), format, argument);
    txLogAppend(full.data());
  }
  char cut[128];
  snprintf(cut, sizeof cut, format, argument);
  writestring(cut, 1);
}

namespace {

void consoleWriteError(const char* format, const char* argument) { luaWriteError(format, argument); }

}  // namespace

// Installed with the first state; also installs the card's path mapping.
void luaConsoleInstall() {
  LuaGlueHooks hooks{};
  hooks.write = consoleWrite;
  hooks.writeError = consoleWriteError;
  hooks.mapPath = cardPath;
  hooks.work = luaBudgetWork;
  hooks.owe = luaBudgetOwe;
  hooks.waitRoom = luaBudgetWaitRoom;
  hooks.waited = luaBudgetWaited;
  luaGlueInstall(hooks);
}
