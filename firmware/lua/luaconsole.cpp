// Console output of the Lua runtime: stdout/stderr, the host window's log and the line ring
// that the console screen shows.
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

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

void consoleAdvanceLine(char kind) {
  Lua::lines[Lua::currentLine][Lua::currentChar] = 0;
  Lua::currentLine = uint8_t((Lua::currentLine + 1) % Lua::kLines);
  Lua::currentChar = 0;
  Lua::lines[Lua::currentLine][0] = 0;
  Lua::lines[Lua::currentLine][Lua::kLineBytes - 1] = kind;
}

}  // namespace

void writestring(const char* text, char kind) {
  if (!text) return;
  if (kind == 0) {
    // print() hands over its values and the line's end apart: stdout gets whole lines only,
    // so the window's own lines on stdout never land inside an app's line.
    static std::string pending;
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
    if (Lua::currentChar >= Lua::kLineChars) consoleAdvanceLine(kind);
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
  luaGlueInstall(hooks);
}
