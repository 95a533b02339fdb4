// Hooks of the Lua interpreter into its host: the interpreter prints and opens files only
// through them. The host installs its sinks and its path mapping at start-up; without them
// text goes to stdout/stderr unchanged and paths reach the platform as they are.
#pragma once

#include <stddef.h>

struct LuaGlueHooks {
  void (*write)(const char* text);                          // normal output
  void (*writeError)(const char* format, const char* arg);  // error output
  // Maps a path to the host path in out; false refuses it.
  bool (*mapPath)(const char* path, char* out, size_t size);
};
void luaGlueInstall(const LuaGlueHooks& hooks);
