#include "ui/filelisting.h"

#include <string.h>

#include "runtime/files.h"
#include "runtime/txhelpers.h"

namespace {

char upperAscii(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

bool isFilterChar(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); }

// The first `bytes` bytes of a piece of a path, cut back to a whole UTF-8 character.
int utf8Cut(const char* text, int bytes, int max) {
  if (bytes <= max) return bytes;
  int n = max;
  while (n > 0 && (uint8_t(text[n]) & 0xC0) == 0x80) --n;
  return n;
}

}  // namespace

const char* const filepage::kNoneName = "...";

int16_t filepage::pageOf(int index) {
  return int16_t(index > 0 ? index / kPageSize * kPageSize : 0);
}

int16_t filepage::previousPage(int firstRow) {
  return int16_t(firstRow >= kPageSize ? firstRow - kPageSize : 0);
}

int filepage::entryOnRow(int firstRow, int row, int count) {
  if (row < 1 || row > kPageSize) return -1;
  const int index = firstRow + row - 1;
  return index < count ? index : -1;
}

bool filepage::hasNextPage(int firstRow, int count) { return firstRow + kPageSize < count; }

Filestr2 Filestr2::make(const char* name, int32_t value) {
  Filestr2 e;
  memset(&e, 0, sizeof e);
  e.setName(name);
  e.value = value;
  return e;
}

bool Filestr2::isNone() const { return strcmp(name, filepage::kNoneName) == 0; }

bool Filestr2::operator<(const Filestr2& other) const {
  if (isNone() != other.isNone()) return isNone();
  if (isFolder() != other.isFolder()) return isFolder();
  return strcmpNoCase(name, other.name) < 0;
}

bool Filestr2::setName(const char* text) {
  const size_t n = text ? strnlen(text, kNameBytes + 1) : 0;
  if (!text || n > size_t(kNameBytes)) return false;
  memcpy(name, text, n);
  name[n] = 0;
  return true;
}

FileListing::FileListing(String* path_, const char* filter, uint8_t options)
    : path(path_), listOptions(options) {
  entries.maximum = kMaxEntries;
  lastEntry = Filestr2::make("", 0);
  parseFilter(filter);
}

void FileListing::parseFilter(const char* filter) {
  memset(extensions, 0, sizeof extensions);
  extensionCount = 0;
  int i = 0;
  for (; filter && i < kFilterBytes && filter[i]; ++i) {
    const char c = upperAscii(filter[i]);
    if (isFilterChar(c)) {
      extensions[i] = c;
    } else {
      extensions[i] = 0;
      ++extensionCount;
    }
  }
  if (i < kFilterBytes) {
    extensions[i] = 0;
    ++extensionCount;
  } else if (extensions[kFilterBytes - 1] != 0) {
    extensions[kFilterBytes - 1] = 0;  // a filter that does not end within 32 characters
    ++extensionCount;
  }
}

bool FileListing::passesFilter(const char* name) const {
  if (!filterActive()) return true;
  const char* dot = strrchr(name, '.');
  if (!dot) return false;
  char ext[Filestr2::kNameBytes + 1];
  size_t n = 0;
  for (const char* p = dot + 1; *p && n < sizeof ext - 1; ++p) ext[n++] = upperAscii(*p);
  ext[n] = 0;
  const char* e = extensions;
  for (int k = 0; k < extensionCount && e < extensions + kFilterBytes; ++k) {
    if (strcmp(e, ext) == 0) return true;
    e += strnlen(e, size_t(extensions + kFilterBytes - e)) + 1;
  }
  return false;
}

void FileListing::splitStartPath() {
  folders.setSize(0);
  const char* p = path->data;
  while (*p) {
    while (*p == '/') ++p;
    const char* start = p;
    while (*p && *p != '/') ++p;
    const int n = int(p - start);
    if (n == 0) continue;
    if (n == 2 && start[0] == '.' && start[1] == '.') {
      // Climbs inside the card only: at the top there is nothing to leave.
      if (folders.count > 0) folders.setSize(folders.count - 1);
      continue;
    }
    char piece[Filestr2::kNameBytes + 1];
    const int keep = utf8Cut(start, n, Filestr2::kNameBytes);
    memcpy(piece, start, size_t(keep));
    piece[keep] = 0;
    folders.append(Filestr2::make(piece, -1));
  }
}

bool FileListing::folderPath(String* out) const {
  out->clear();
  for (int i = 0; i < folders.count; ++i) {
    if (i > 0 && out->append('/')) return false;
    if (out->append(folders.data[i].name)) return false;
  }
  return true;
}

bool FileListing::buildPath(const char* name) {
  const Filestr2 none = Filestr2::make("", 0);
  if (strcmp(name, "..") == 0) {
    if (folders.count > 0) {
      lastEntry = folders.data[folders.count - 1];
      folders.setSize(folders.count - 1);
    } else {
      lastEntry = none;
    }
  } else if (strcmp(name, "...") == 0) {
    // The element left becomes the selection as a file (a start path that names a file).
    if (folders.count > 0) {
      lastEntry = Filestr2::make(folders.data[folders.count - 1].name, 0);
      folders.setSize(folders.count - 1);
    } else {
      lastEntry = none;
    }
  } else if (strcmp(name, "/") == 0) {
    folders.setSize(0);
    lastEntry = none;
    path->clear();
    return true;
  } else if (strcmp(name, ".") == 0) {
    lastEntry = none;
  }
  String joined;
  bool ok = folderPath(&joined);
  const bool isName = strcmp(name, "..") != 0 && strcmp(name, "...") != 0 && strcmp(name, ".") != 0;
  if (isName) {
    if (joined.length > 0) ok = ok && joined.append('/') == 0;
    ok = ok && joined.append(name) == 0;
    lastEntry = Filestr2::make(name, 0);
  }
  path->assign(joined);
  return ok;
}

void FileListing::loadFiles() {
  entries.setSize(0);
  entries.append(Filestr2::make(filepage::kNoneName, 0));
  if (path->length == 0) path->assign("/");
  DIR* dir = nullptr;
  int rc = openDir(path->data, &dir);
  if (rc != 0 && has(BROWSE_FOLDERS)) {
    buildPath("...");
    rc = openDir(path->length ? path->data : "/", &dir);
    if (rc != 0) {
      buildPath("/");
      rc = openDir("/", &dir);
    }
    if (path->length == 0) path->assign("/");
  }
  if (folders.count > 0) entries.append(Filestr2::make("..", -1));

  if (rc == 0) {
    FileFolder item;
    while (entries.count < kMaxEntries && readDir(path->data, &dir, &item, 0) == 0) {
      const char* name = item.name.data;
      if (!name || !name[0]) break;
      if (name[0] == '.') continue;
      Filestr2 e;
      if (!e.setName(name)) continue;  // longer than 14 bytes: not listed
      if (item.attributes & kAttrDirectory) {
        if (!has(BROWSE_FOLDERS)) continue;
        e.value = -1;
      } else {
        if (!passesFilter(name)) continue;
        // A size beyond 2 GiB stays positive: a negative value would mean a folder.
        e.value = has(SHOW_DATE) ? int32_t(item.date)
                                 : int32_t(item.size > 0x7FFFFFFFu ? 0x7FFFFFFFu : item.size);
      }
      entries.append(e);
    }
    closeDir(&dir);
  }
  entries.sort();

  firstRow = 0;
  for (int i = 0; i < entries.count; ++i) {
    if (isLastEntry(entries.data[i])) {
      firstRow = filepage::pageOf(i);
      break;
    }
  }
}

bool FileListing::isLastEntry(const Filestr2& e) const {
  return lastEntry.name[0] && e.isFolder() == lastEntry.isFolder() &&
         strcmpNoCase(e.name, lastEntry.name) == 0;
}

const Filestr2* FileListing::entryOfRow(int row) const {
  const int index = filepage::entryOnRow(firstRow, row, entries.count);
  return index >= 0 ? &entries.data[index] : nullptr;
}

void FileListing::shownName(const Filestr2& e, String* out) const {
  out->assign(e.name);
  const char* dot = strrchr(e.name, '.');
  if (e.isFolder() || !has(HIDE_EXTENSION) || !dot) return;
  out->clear();
  for (const char* p = e.name; p < dot; ++p) out->append(*p);
}

void FileListing::valueText(const Filestr2& e, String* out) const {
  out->clear();
  if (e.isFolder() || e.isNone()) return;
  if (has(SHOW_DATE)) {
    uint16_t y;
    uint8_t m, d;
    getDate(uint16_t(e.value), &y, &m, &d);
    out->int2string(y, 0, 4, '.', true);
    out->append('/');
    out->int2string(m, 0, 2, '.', true);
    out->append('/');
    out->int2string(d, 0, 2, '.', true);
  } else {
    appendFileSize(*out, e.value);
  }
}

FileListing::EnterResult FileListing::enter(const Filestr2& entry) {
  if (entry.isNone()) {
    buildPath("/");
    return CHOSEN;
  }
  if (entry.isFolder()) {
    if (strcmp(entry.name, "..") == 0) {
      buildPath("..");
    } else {
      folders.append(entry);
      // A folder whose path would not fit is not entered.
      if (!buildPath(".")) buildPath("...");
    }
    return MOVED;
  }
  if (buildPath(entry.name)) return CHOSEN;
  buildPath(".");
  return FAILED;
}

bool FileListing::leaveFolder() {
  if (!has(BROWSE_FOLDERS) || folders.count == 0) return false;
  buildPath("..");
  return true;
}

bool FileListing::deleteFile(const Filestr2& entry) const {
  if (entry.isNone() || entry.isFolder()) return false;
  String target;
  bool ok = folderPath(&target);
  ok = ok && target.append('/') == 0 && target.append(entry.name) == 0;
  return ok && unlinkFile(target.data) == 0;
}

int FileListing::pageAfterDelete(int16_t page, int row) {
  lastEntry = Filestr2::make("", 0);
  firstRow = page;
  if (row == 1 && firstRow > 0) {
    firstRow = filepage::previousPage(firstRow);
    return -1;
  }
  while (firstRow > 0 && firstRow >= entries.count) firstRow = filepage::previousPage(firstRow);
  return row;
}

