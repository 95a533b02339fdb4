#include "luaglue_interp.h"

#include <errno.h>

#undef fopen
#undef freopen

namespace {
LuaGlueHooks glueHooks{nullptr, nullptr, nullptr};
}  // namespace

void luaGlueInstall(const LuaGlueHooks& hooks) { glueHooks = hooks; }

void(lua_writestring)(const char* text, size_t length) {
  if (glueHooks.write) {
    glueHooks.write(text);
    return;
  }
  fwrite(text, 1, length, stdout);
}

void(lua_writeline)(void) {
  if (glueHooks.write) {
    glueHooks.write("\n");
    return;
  }
  fputc('\n', stdout);
  fflush(stdout);
}

void(lua_writestringerror)(const char* format, const char* argument) {
  if (glueHooks.writeError) {
    glueHooks.writeError(format, argument);
    return;
  }
  fprintf(stderr, format, argument);
  fflush(stderr);
}

FILE* korvanLuaFopen(const char* path, const char* mode) {
  if (!glueHooks.mapPath) return fopen(path, mode);
  char mapped[1024];
  if (!path || !glueHooks.mapPath(path, mapped, sizeof mapped)) {
    errno = ENOENT;
    return nullptr;
  }
  return fopen(mapped, mode);
}

FILE* korvanLuaFreopen(const char* path, const char* mode, FILE* stream) {
  if (!glueHooks.mapPath || !path) return freopen(path, mode, stream);
  char mapped[1024];
  if (!glueHooks.mapPath(path, mapped, sizeof mapped)) {
    fclose(stream);
    errno = ENOENT;
    return nullptr;
  }
  return freopen(mapped, mode, stream);
}
