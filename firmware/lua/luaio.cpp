// The apps' file library `io`. Every path is a path of the storage card: it is mapped inside
// the card before it reaches the platform.
#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

#include "lauxlib.h"
#include "lua.h"
#include "glue/luaglue.h"
#include "lua/luaio.h"
#include "runtime/files.h"

namespace {

constexpr const char* kFileMeta = "FILE*";
constexpr size_t kIoPathBytes = 512;

// Maps an app's path into the card; false (errno set by cardPath) when it is refused.
bool ioMapPath(const char* path, char* out) { return cardPath(path, out, kIoPathBytes); }

FILE** ioHandle(lua_State* L) { return static_cast<FILE**>(luaL_checkudata(L, 1, kFileMeta)); }

// The file of an open handle, taken again after every growth of a buffer: the collector may
// run an app's finalizer there, and that may close the handle.
FILE* ioStillOpen(lua_State* L, FILE** handle) {
  if (!*handle) luaL_error(L, "attempt to use a closed file");
  return *handle;
}

// The open file of argument 1; an error for a closed handle.
FILE* ioOpenFile(lua_State* L) { return ioStillOpen(L, ioHandle(L)); }

// An open file as the state's record holds it.
void ioRelease(void* file) { fclose(static_cast<FILE*>(file)); }

int ioGc(lua_State* L) {
  FILE** f = static_cast<FILE**>(luaL_checkudata(L, 1, kFileMeta));
  if (*f) {
    luaGlueReleaseOwned(*f, ioRelease);
    *f = nullptr;
  }
  return 0;
}

int ioClose(lua_State* L) {
  if (lua_isnone(L, 1)) lua_getfield(L, LUA_REGISTRYINDEX, "_IO_output");
  FILE** f = ioHandle(L);
  if (!*f) luaL_error(L, "attempt to use a closed file");
  luaGlueDisown(*f, ioRelease);
  const int rc = fclose(*f);
  *f = nullptr;
  return luaL_fileresult(L, rc == 0, nullptr);
}

// A new handle (holding no file yet) on top of the stack.
FILE** ioNewHandle(lua_State* L) {
  FILE** f = static_cast<FILE**>(lua_newuserdata(L, sizeof(FILE*)));
  *f = nullptr;
  luaL_setmetatable(L, kFileMeta);
  return f;
}

// Opens the mapped path into the handle, which the state's record then holds with it.
bool ioOpenInto(lua_State* L, FILE** f, const char* mapped, const char* mode) {
  *f = fopen(mapped, mode);
  if (*f) luaGlueOwn(L, *f, ioRelease);
  return *f != nullptr;
}

// One of r, w, a; then an optional +; then an optional b.
bool ioModeValid(const char* mode) {
  if (*mode == 0 || !strchr("rwa", *mode)) return false;
  ++mode;
  if (*mode == '+') ++mode;
  if (*mode == 'b') ++mode;
  return *mode == 0;
}

int ioOpen(lua_State* L) {
  const char* path = luaL_checkstring(L, 1);
  const char* mode = luaL_optstring(L, 2, "r");
  luaL_argcheck(L, strlen(mode) <= 3, 2, "invalid mode");
  luaGlueRefuseClosing(L);
  FILE** f = ioNewHandle(L);
  char binaryMode[5] = {0};
  strcpy(binaryMode, mode);
  if (!strchr(binaryMode, 'b') && strlen(binaryMode) < 3) strcat(binaryMode, "b");
  luaL_argcheck(L, ioModeValid(binaryMode), 2, "invalid mode");
  char mapped[kIoPathBytes];
  if (ioMapPath(path, mapped)) ioOpenInto(L, f, mapped, binaryMode);
  return *f ? 1 : luaL_fileresult(L, 0, path);
}

int ioRead(lua_State* L) {
  FILE** handle = ioHandle(L);
  ioStillOpen(L, handle);
  lua_Integer count = lua_tointeger(L, 2);
  luaL_Buffer b;
  luaL_buffinit(L, &b);
  while (count > 0) {
    const size_t want = count < lua_Integer(LUAL_BUFFERSIZE) ? size_t(count) : LUAL_BUFFERSIZE;
    char* p = luaL_prepbuffsize(&b, want);
    const size_t got = fread(p, 1, want, ioStillOpen(L, handle));
    luaL_addsize(&b, got);
    count -= lua_Integer(got);
    if (got < want) break;
  }
  luaL_pushresult(&b);
  return 1;
}

int ioReadline(lua_State* L) {
  FILE** handle = ioHandle(L);
  ioStillOpen(L, handle);
  luaL_Buffer b;
  luaL_buffinit(L, &b);
  int c = EOF;
  size_t n = 0;
  for (;;) {
    char* p = luaL_prepbuffsize(&b, LUAL_BUFFERSIZE);
    FILE* f = ioStillOpen(L, handle);
    size_t i = 0;
    while (i < LUAL_BUFFERSIZE && (c = getc(f)) != EOF && c != '\n') p[i++] = char(c);
    luaL_addsize(&b, i);
    n += i;
    if (i < LUAL_BUFFERSIZE) break;
  }
  luaL_pushresult(&b);
  if (c == EOF && n == 0) return 0;
  return 1;
}

int ioReadall(lua_State* L) {
  const char* path = luaL_checkstring(L, 1);
  char mapped[kIoPathBytes];
  if (!ioMapPath(path, mapped)) return 0;
  // The file is held by a handle while the buffer grows: a memory error leaves it to the handle.
  FILE** handle = ioNewHandle(L);
  if (!ioOpenInto(L, handle, mapped, "rb")) return 0;
  FILE* f = *handle;
  long size = -1;
  if (fseek(f, 0, SEEK_END) == 0) size = ftell(f);
  if (size <= 0 || fseek(f, 0, SEEK_SET) != 0) {
    luaGlueReleaseOwned(f, ioRelease);
    *handle = nullptr;
    return 0;
  }
  luaL_Buffer b;
  char* p = luaL_buffinitsize(L, &b, size_t(size));
  const size_t got = fread(p, 1, size_t(size), f);
  luaGlueReleaseOwned(f, ioRelease);
  *handle = nullptr;
  if (got == 0) return 0;
  luaL_pushresultsize(&b, got);
  return 1;
}

int ioWrite(lua_State* L) {
  FILE* f = ioOpenFile(L);
  const int last = lua_gettop(L);
  bool ok = true;
  bool stringsFailed = false;
  for (int arg = 2; arg <= last; ++arg) {
    if (lua_type(L, arg) == LUA_TNUMBER) {
      const int written = lua_isinteger(L, arg)
                              ? fprintf(f, "%d", int(lua_tointeger(L, arg)))
                              : fprintf(f, "%.7g", double(lua_tonumber(L, arg)));
      if (written <= 0) ok = false;
    } else {
      size_t length = 0;
      const char* text = luaL_checklstring(L, arg, &length);
      if (stringsFailed) continue;
      luaGlueChargeWork(L, length);
      if (fwrite(text, 1, length, f) != length) {
        ok = false;
        stringsFailed = true;
      }
    }
  }
  if (ok) {
    lua_settop(L, 1);
    return 1;
  }
  return luaL_fileresult(L, 0, nullptr);
}

int ioSeek(lua_State* L) {
  FILE* f = ioOpenFile(L);
  if (lua_gettop(L) == 2 && lua_isinteger(L, 2)) {
    const uint32_t offset = uint32_t(lua_tointeger(L, 2));
    lua_pushinteger(L, fseek(f, long(offset), SEEK_SET) == 0 ? 0 : -1);
    return 1;
  }
  static const int modes[] = {SEEK_SET, SEEK_CUR, SEEK_END};
  static const char* const names[] = {"set", "cur", "end", nullptr};
  const int origin = luaL_checkoption(L, 2, "cur", names);
  const lua_Integer offset = luaL_optinteger(L, 3, 0);
  if (fseek(f, long(offset), modes[origin]) != 0) return luaL_fileresult(L, 0, nullptr);
  lua_pushinteger(L, lua_Integer(ftell(f)));
  return 1;
}

int ioRemove(lua_State* L) {
  const char* path = luaL_checkstring(L, 1);
  char mapped[kIoPathBytes];
  return luaL_fileresult(L, ioMapPath(path, mapped) && remove(mapped) == 0, path);
}

int ioRename(lua_State* L) {
  const char* from = luaL_checkstring(L, 1);
  const char* to = luaL_checkstring(L, 2);
  char mappedFrom[kIoPathBytes];
  char mappedTo[kIoPathBytes];
  const bool ok = ioMapPath(from, mappedFrom) && ioMapPath(to, mappedTo) &&
                  rename(mappedFrom, mappedTo) == 0;
  return luaL_fileresult(L, ok, nullptr);
}

int ioMkdir(lua_State* L) {
  const char* path = luaL_checkstring(L, 1);
  char mapped[kIoPathBytes];
  return luaL_fileresult(L, ioMapPath(path, mapped) && mkdir(mapped, 0777) == 0, path);
}

const luaL_Reg ioFunctions[] = {
    {"close", ioClose},       {"seek", ioSeek},       {"open", ioOpen},     {"read", ioRead},
    {"readline", ioReadline}, {"readall", ioReadall}, {"write", ioWrite},   {"remove", ioRemove},
    {"rename", ioRename},     {"mkdir", ioMkdir},     {nullptr, nullptr}};

}  // namespace

int luaopen_io(lua_State* L) {
  luaL_newlib(L, ioFunctions);
  luaL_newmetatable(L, kFileMeta);
  lua_pushcfunction(L, ioGc);
  lua_setfield(L, -2, "__gc");
  lua_pop(L, 1);
  return 1;
}

int luaIoRemove(lua_State* L) { return ioRemove(L); }
int luaIoRename(lua_State* L) { return ioRename(L); }
