#include "runtime/files.h"

#include "hal/hal.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

FILE* rwFile = nullptr;
bool ropened = false;
bool wopened = false;

namespace {

// Host path of a card path, or empty when it does not fit.
struct HostPath {
  char text[PATH_MAX];
  bool ok;
  explicit HostPath(const char* path) { ok = cardPath(path, text, sizeof text); }
};

bool isTrimByte(int c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

void trimEnd(String* line) {
  while (line->length > 0 && isTrimByte(static_cast<unsigned char>(line->data[line->length - 1])))
    line->deleteChar(line->length - 1);
}

uint16_t fatDateOf(time_t modified) {
  struct tm t;
  if (!gmtime_r(&modified, &t)) return createFATDate(1980, 1, 1);
  const int year = t.tm_year + 1900;
  if (year < 1980) return createFATDate(1980, 1, 1);
  if (year > 2107) return createFATDate(2107, 12, 31);
  return createFATDate(uint16_t(year), uint8_t(t.tm_mon + 1), uint8_t(t.tm_mday));
}

void fillInfo(const struct stat& st, FileFolder* info) {
  info->size = uint32_t(st.st_size);
  info->date = fatDateOf(st.st_mtime);
  info->attributes = S_ISDIR(st.st_mode) ? kAttrDirectory : 0;
}

bool isDots(const char* name) {
  return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0));
}

// Deletes everything inside the directory open as dirFd (which it closes). Works through
// descriptors, so the depth of the tree is not bound by a path length, and a symbolic link
// is removed as a link, never followed.
int emptyDirAt(int dirFd) {
  DIR* dir = fdopendir(dirFd);
  if (!dir) {
    close(dirFd);
    return 5;
  }
  int result = 0;
  bool removed = true;
  // Entries removed while listing may hide others, so list again until a pass removes nothing.
  while (result == 0 && removed) {
    removed = false;
    rewinddir(dir);
    while (struct dirent* e = readdir(dir)) {
      if (e->d_name[0] == 0) break;
      if (isDots(e->d_name)) continue;
      struct stat st;
      if (fstatat(dirFd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) break;
      if (S_ISDIR(st.st_mode)) {
        const int sub = openat(dirFd, e->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (sub < 0 || emptyDirAt(sub) != 0 || unlinkat(dirFd, e->d_name, AT_REMOVEDIR) != 0) {
          result = 2;
          break;
        }
      } else if (unlinkat(dirFd, e->d_name, 0) != 0) {
        result = 2;
        break;
      }
      removed = true;
    }
  }
  closedir(dir);
  return result;
}

// Makes a rename in the folder of hostPath durable: the folder's entries are written to the
// disk. False only when the disk reports that it failed; a folder that cannot be opened for
// reading, or a file system without folder syncing, has nothing more to offer.
bool syncFolderOf(const char* hostPath) {
  char folder[PATH_MAX];
  const char* slash = strrchr(hostPath, '/');
  if (!slash) {
    strcpy(folder, ".");
  } else {
    const size_t n = slash == hostPath ? 1 : size_t(slash - hostPath);
    memcpy(folder, hostPath, n);
    folder[n] = 0;
  }
  const int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return true;
  const bool ok = fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
  close(fd);
  return ok;
}

// Whether two host paths lie in the same folder.
bool sameFolder(const char* a, const char* b) {
  const char* sa = strrchr(a, '/');
  const char* sb = strrchr(b, '/');
  const size_t na = sa ? size_t(sa - a) : 0;
  const size_t nb = sb ? size_t(sb - b) : 0;
  return na == nb && memcmp(a, b, na) == 0;
}

// The JSON file being saved: written to a temporary file beside its target.
char g_saveTarget[PATH_MAX];
char g_saveTemp[PATH_MAX];
bool g_saveFailed = false;

bool beginSave(const char* path) {
  HostPath target(path);
  if (!target.ok) return false;
  const char* slash = strrchr(target.text, '/');
  const int dirLen = slash ? int(slash - target.text) + 1 : 0;
  const char* base = target.text + dirLen;
  if (snprintf(g_saveTemp, sizeof g_saveTemp, "%.*s.%s.tmp", dirLen, target.text, base) >=
      int(sizeof g_saveTemp))
    return false;
  HostPath temp(g_saveTemp);  // a link in its place must not lead out either
  if (!temp.ok) return false;
  rwFile = fopen(g_saveTemp, "wb");
  if (!rwFile) return false;
  memcpy(g_saveTarget, target.text, sizeof g_saveTarget);
  wopened = true;
  g_saveFailed = false;
  return true;
}

void abandonSave() {
  if (!wopened) return;
  fclose(rwFile);
  unlink(g_saveTemp);
  rwFile = nullptr;
  wopened = false;
}

// Flushes the temporary file to the disk and renames it over the target.
bool commitSave() {
  bool ok = !g_saveFailed && fflush(rwFile) == 0 && !ferror(rwFile) && fsync(fileno(rwFile)) == 0;
  ok = (fclose(rwFile) == 0) && ok;
  rwFile = nullptr;
  wopened = false;
  if (ok && rename(g_saveTemp, g_saveTarget) == 0) return syncFolderOf(g_saveTarget);
  unlink(g_saveTemp);
  return false;
}

}  // namespace

bool FileFolder::operator<(const FileFolder& other) const {
  const bool dir = (attributes & kAttrDirectory) != 0;
  const bool otherDir = (other.attributes & kAttrDirectory) != 0;
  if (dir != otherDir) return dir;
  return strcmpNoCase(name.data ? name.data : "", other.name.data ? other.name.data : "") < 0;
}

namespace {
int lowerAscii(int c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; }
}  // namespace

int strcmpNoCase(const char* a, const char* b) {
  for (;; ++a, ++b) {
    const int ca = lowerAscii(static_cast<unsigned char>(*a));
    const int cb = lowerAscii(static_cast<unsigned char>(*b));
    if (ca != cb || ca == 0) return ca - cb;
  }
}

namespace {

constexpr int kMaxLinks = 40;

// The part of an absolute host path below the root, or null when it is not below it.
const char* belowRoot(const char* path, const char* root) {
  const size_t n = strlen(root);
  if (n == 1 && root[0] == '/') return path + 1;
  if (strncmp(path, root, n) != 0 || (path[n] != 0 && path[n] != '/')) return nullptr;
  return path + n;
}

// Turns an absolute link target into a path relative to the card root; false when it lies
// outside. The root is the working directory, which the kernel gives without links; a target
// reached through other links of the host is compared by its real path.
bool absoluteInCard(const char* target, char* relative, size_t size) {
  char root[PATH_MAX];
  if (!getcwd(root, sizeof root)) return false;
  const char* rest = belowRoot(target, root);
  char real[PATH_MAX];
  if (!rest && realpath(target, real)) rest = belowRoot(real, root);
  if (!rest) return false;
  while (*rest == '/') ++rest;
  if (strlen(rest) + 1 > size) return false;
  strcpy(relative, rest);
  return true;
}

// One component of a relative path: separators and "." are passed over, "..", a name or the
// end come back. p moves past the component.
enum class Component { End, Up, Name };
Component nextComponent(const char*& p, const char*& start, size_t& n) {
  for (;;) {
    while (*p == '/') ++p;
    start = p;
    while (*p && *p != '/') ++p;
    n = size_t(p - start);
    if (n == 0) return Component::End;
    if (n == 1 && start[0] == '.') continue;
    if (n == 2 && start[0] == '.' && start[1] == '.') return Component::Up;
    return Component::Name;
  }
}

// Drops the last component of the relative path in buf[0, len).
void dropLastComponent(const char* buf, size_t& len) {
  while (len > 0 && buf[len - 1] != '/') --len;
  if (len > 0) --len;
}

// Appends a component to the relative path in buf[0, len); false when it does not fit.
bool appendComponent(char* buf, size_t& len, size_t size, const char* start, size_t n) {
  if (len + (len ? 1 : 0) + n + 1 > size) return false;
  if (len) buf[len++] = '/';
  memcpy(buf + len, start, n);
  len += n;
  buf[len] = 0;
  return true;
}

// Whether a card path (already free of "." and "..") resolves inside the card when its
// symbolic links are followed. Each component that exists is looked at once; a link's target
// is walked in its place, and a ".." that would climb above the root, or an absolute target
// outside it, refuses the path. Below a missing component nothing can be a link.
bool staysInCard(const char* path) {
  if (path[0] == '.' && path[1] == 0) return true;
  char resolved[PATH_MAX];  // the real folders walked so far, relative to the root
  char pending[PATH_MAX];   // what is left to walk
  size_t len = 0;
  if (strlen(path) + 1 > sizeof pending) return false;
  strcpy(pending, path);
  const char* p = pending;
  bool missing = false;
  int links = 0;
  const char* start;
  size_t n;
  for (Component c; (c = nextComponent(p, start, n)) != Component::End;) {
    if (c == Component::Up) {
      if (len == 0) return false;
      dropLastComponent(resolved, len);
      continue;
    }
    const size_t before = len;
    if (!appendComponent(resolved, len, sizeof resolved, start, n)) return false;
    if (missing) continue;
    struct stat st;
    if (lstat(resolved, &st) != 0) {
      missing = true;
      continue;
    }
    if (!S_ISLNK(st.st_mode)) continue;
    if (++links > kMaxLinks) return false;
    char target[PATH_MAX];
    const ssize_t t = readlink(resolved, target, sizeof target - 1);
    if (t <= 0) return false;
    target[t] = 0;
    len = before;
    resolved[len] = 0;
    char joined[PATH_MAX];
    const char* relTarget = target;
    char fromRoot[PATH_MAX];
    if (target[0] == '/') {
      if (!absoluteInCard(target, fromRoot, sizeof fromRoot)) return false;
      relTarget = fromRoot;
      len = 0;
    }
    if (snprintf(joined, sizeof joined, "%s/%s", relTarget, p) >= int(sizeof joined)) return false;
    strcpy(pending, joined);
    p = pending;
  }
  return true;
}

}  // namespace

bool cardPath(const char* path, char* out, size_t size) {
  if (!path || !out || size < 2) {
    errno = ENOENT;
    return false;
  }
  size_t len = 0;
  const char* p = path;
  const char* start;
  size_t n;
  for (Component c; (c = nextComponent(p, start, n)) != Component::End;) {
    if (c == Component::Up) {
      dropLastComponent(out, len);
    } else if (!appendComponent(out, len, size, start, n)) {
      errno = ENAMETOOLONG;
      return false;
    }
  }
  if (len == 0) out[len++] = '.';
  out[len] = 0;
  if (staysInCard(out)) return true;
  errno = ENOENT;
  return false;
}

// ---- Files ----

int openFileRead(const char* path, FILE** file) {
  if (!file) return 5;
  HostPath host(path);
  *file = host.ok ? fopen(host.text, "rb") : nullptr;
  if (!*file) return 5;
  txDebug("Opened file (read): %s", path);
  return 0;
}

int openFileWrite(const char* path, FILE** file) {
  if (!file) return 5;
  HostPath host(path);
  *file = host.ok ? fopen(host.text, "wb") : nullptr;
  if (!*file) return 5;
  txDebug("Opened file (write): %s", path);
  return 0;
}

int closeFile(FILE** file) {
  if (!file || !*file) return 0;
  const bool failed = ferror(*file) != 0;
  const int rc = fclose(*file);
  *file = nullptr;
  txDebug("File closed");
  return (rc != 0 || failed) ? 2 : 0;
}

int readFile(void* buffer, unsigned length, FILE** file, int* count) {
  if (count) *count = 0;
  if (!file || !*file || (!buffer && length)) return 5;
  const size_t got = length ? fread(buffer, 1, length, *file) : 0;
  if (count) *count = int(got);
  return (got < length && !feof(*file)) ? 6 : 0;
}

int writeFile(const void* data, unsigned length, FILE** file) {
  if (!file || !*file || (!data && length)) return 5;
  if (length == 0) return 0;
  return fwrite(data, 1, length, *file) == length ? 0 : 2;
}

int flushFile(FILE** file) {
  if (!file || !*file) return 5;
  return (fflush(*file) == 0 && !ferror(*file)) ? 0 : 2;
}

int fSeek(long offset, FILE** file) {
  if (!file || !*file) return 6;
  return fseek(*file, offset, SEEK_SET) == 0 ? 0 : 6;
}

long fTell(FILE** file) {
  if (!file || !*file) return 0;
  const long pos = ftell(*file);
  return pos < 0 ? 0 : pos;
}

long fSize(FILE** file) {
  if (!file || !*file) return 0;
  const long pos = ftell(*file);
  if (pos < 0 || fseek(*file, 0, SEEK_END) != 0) return 0;
  const long size = ftell(*file);
  fseek(*file, pos, SEEK_SET);
  return size < 0 ? 0 : size;
}

bool isEOF(FILE** file) { return !file || !*file || feof(*file); }

int moveFile(const char* from, const char* to) {
  HostPath a(from), b(to);
  if (!a.ok || !b.ok || rename(a.text, b.text) != 0) return 2;
  bool synced = syncFolderOf(b.text);
  if (!sameFolder(a.text, b.text)) synced = syncFolderOf(a.text) && synced;
  return synced ? 0 : 2;
}

int unlinkFile(const char* path) {
  HostPath host(path);
  return (host.ok && unlink(host.text) == 0) ? 0 : 2;
}

int fileChmod(const char*, uint8_t) { return 0; }

bool fileInfo(const char* path, FileFolder* info) {
  HostPath host(path);
  struct stat st;
  if (!host.ok || stat(host.text, &st) != 0) return false;
  if (info) fillInfo(st, info);
  return true;
}

// ---- Directories ----

int openDir(const char* path, DIR** dir) {
  if (!dir) return 5;
  HostPath host(path ? path : "");
  *dir = host.ok ? opendir(host.text) : nullptr;
  return *dir ? 0 : 5;
}

int closeDir(DIR** dir) {
  if (dir && *dir) {
    closedir(*dir);
    *dir = nullptr;
  }
  return 0;
}

int readDir(const char* path, DIR** dir, FileFolder* entry, int) {
  if (!dir || !*dir || !entry) return 5;
  struct dirent* e = readdir(*dir);
  if (!e) return 5;
  // The folder itself was let in when it was opened: only a link among its entries can lead
  // elsewhere. One that leads out of the card or to nothing, and an entry gone since it was
  // listed, are passed over as if they were not there; the entries after them still come.
  struct stat st;
  for (;; e = readdir(*dir)) {
    if (!e) return 5;
    if (fstatat(dirfd(*dir), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISLNK(st.st_mode)) break;
    char entryPath[PATH_MAX];
    const bool top = !path || !path[0];
    if (snprintf(entryPath, sizeof entryPath, "%s%s%s", top ? "" : path, top ? "" : "/",
                 e->d_name) >= int(sizeof entryPath))
      continue;
    HostPath host(entryPath);
    if (host.ok && stat(host.text, &st) == 0) break;
  }
  entry->name.assign(e->d_name);
  fillInfo(st, entry);
  return 0;
}

namespace {
int makeDir(const char* hostPath) {
  if (mkdir(hostPath, 0777) == 0) return 0;
  struct stat st;
  return (errno == EEXIST && stat(hostPath, &st) == 0 && S_ISDIR(st.st_mode)) ? 0 : 2;
}
}  // namespace

int createDir(const char* path) {
  HostPath host(path);
  return host.ok ? makeDir(host.text) : 2;
}

int createDirRecursive(const char* path, bool lastIsFile) {
  HostPath host(path);
  if (!host.ok) return 2;
  char* text = host.text;
  if (lastIsFile) {
    char* slash = strrchr(text, '/');
    if (!slash) return 0;  // a file in the root
    *slash = 0;
  }
  if (strcmp(text, ".") == 0) return 0;
  for (char* p = text + 1; *p; ++p) {
    if (*p != '/') continue;
    *p = 0;
    const int rc = makeDir(text);
    *p = '/';
    if (rc != 0) return rc;
  }
  return makeDir(text);
}

int unlinkDir(const char* path) {
  HostPath host(path ? path : "");
  if (!host.ok) return 5;
  // The card root can never be removed: refuse before emptying it.
  if (strcmp(host.text, ".") == 0) return 2;
  const int fd = open(host.text, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return 5;
  const int rc = emptyDirAt(fd);
  if (rc != 0) return rc;
  return rmdir(host.text) == 0 ? 0 : 2;
}

// ---- Lines ----

namespace {

// Collects one line from next() (a byte, or -1 at the end); after a CR, skipLf() takes a
// LF that directly follows, so CR LF ends one line.
template <typename Next, typename SkipLf>
void collectLine(String* line, bool trim, Next next, SkipLf skipLf) {
  line->clear();
  bool leading = trim;
  for (int c; (c = next()) >= 0;) {
    if (c == '\n') break;
    if (c == '\r') {
      skipLf();
      break;
    }
    if (leading && isTrimByte(c)) continue;
    leading = false;
    line->append(char(c));
  }
  if (trim) trimEnd(line);
}

// True when the buffer holds a byte to take, refilling it from the file when it is used up.
bool bufferedByte(FILE* f, Buffer128* b) {
  if (b->position < b->fill) return true;
  if (b->end) return false;
  const size_t got = fread(b->data, 1, sizeof b->data, f);
  b->position = 0;
  b->fill = int16_t(got);
  if (got < sizeof b->data) b->end = 1;
  return got > 0;
}

}  // namespace

int readLine(String* line, FILE** file, bool* end, bool trim) {
  if (!line || !file || !*file) return 1;
  FILE* f = *file;
  bool atEnd = false;
  collectLine(
      line, trim,
      [&] {
        const int c = getc(f);
        if (c == EOF) atEnd = true;
        return c == EOF ? -1 : c;
      },
      [&] {
        const int next = getc(f);
        if (next != '\n' && next != EOF) ungetc(next, f);
      });
  if (end) *end = atEnd;
  return 0;
}

int readLineBuffered(String* line, FILE** file, Buffer128* buffer, bool trim) {
  if (!line || !file || !*file || !buffer) return 1;
  FILE* f = *file;
  Buffer128* b = buffer;
  if (b->fill < 0 || b->fill > int16_t(sizeof b->data) || b->position < 0 ||
      b->position > b->fill)
    b->position = b->fill = 0;
  if (!bufferedByte(f, b)) {
    line->clear();
    return 5;
  }
  collectLine(
      line, trim, [&] { return bufferedByte(f, b) ? int(b->data[b->position++]) : -1; },
      [&] {
        if (bufferedByte(f, b) && b->data[b->position] == '\n') b->position++;
      });
  return 0;
}

// ---- Dates and names ----

void getDate(uint16_t date, uint16_t* year, uint8_t* month, uint8_t* day) {
  if (year) *year = uint16_t((date >> 9) + 1980);
  if (month) *month = uint8_t((date >> 5) & 0x0F);
  if (day) *day = uint8_t(date & 0x1F);
}

uint16_t createFATDate(uint16_t year, uint8_t month, uint8_t day) {
  return uint16_t(((year - 1980) << 9) | (month << 5) | day);
}

const char* getExt(const char* path) {
  if (!path) return "";
  const char* dot = strrchr(path, '.');
  return dot ? dot + 1 : path + strlen(path);
}

bool isSoundFile(const char* name) {
  if (!name || !strchr(name, '.')) return false;
  const char* ext = getExt(name);
  return strcmp(ext, "WAV") == 0 || strcmp(ext, "MP3") == 0;
}

// ---- JSON file callbacks ----

int ReadChunk(unsigned char* buffer, int size, bool control, const void* path) {
  if (wopened) return -1;
  if (ropened && control) {
    fclose(rwFile);
    rwFile = nullptr;
    ropened = false;
    if (!path) return -1;
  }
  if (!ropened) {
    if (!control || !path) return -1;
    HostPath host(static_cast<const char*>(path));
    rwFile = host.ok ? fopen(host.text, "rb") : nullptr;
    if (!rwFile) return -1;
    ropened = true;
  }
  if (size < 1) return 0;
  if (!buffer) return -1;
  const size_t got = fread(buffer, 1, size_t(size), rwFile);
  if (got == 0 || ferror(rwFile)) {
    fclose(rwFile);
    rwFile = nullptr;
    ropened = false;
    return -1;
  }
  return int(got);
}

int WriteBuffer(Buffer128* buffer, bool open, bool close, const void* path) {
  if (ropened) return -1;
  if (open && close) {
    abandonSave();
    return 0;
  }
  if (open) {
    abandonSave();  // a document left unfinished is never saved
    if (!path || !beginSave(static_cast<const char*>(path))) return -1;
  } else if (!wopened) {
    return -1;
  }
  int fill = buffer ? buffer->fill : 0;
  if (fill < 0 || fill > int(sizeof buffer->data)) fill = 0;
  if (fill > 0 && fwrite(buffer->data, 1, size_t(fill), rwFile) != size_t(fill))
    g_saveFailed = true;
  if (!close) return g_saveFailed ? -1 : 1;
  return commitSave() ? 0 : -1;
}
