/*
 * Lists a log folder one page at a time, makes the row texts and deletes entries. readPage goes
 * through the whole folder on each call but keeps only the entries nearest to the state's key, so
 * memory stays fixed however large the folder is. turnBack and turnNext change only the state; the
 * page is stale until readPage runs again. Reading a row's text and deleting both get their path
 * from entryPath.
 */
#include "telemetry/logpicker.h"

#include <string.h>

#include "model/model.h"
#include "runtime/config.h"
#include "telemetry/telemetry.h"

namespace logpicker {

namespace {

// Whether the name contains ".LOG" in any case.
bool hasLogExtension(const char* name) {
  // The tests run left to right and stop at the terminating zero, so a name ending in "." is not
  // read past its end. Setting bit 0x20 folds capitals to small letters. The match may be
  // anywhere: "a.log.bak" counts.
  for (const char* p = name; *p; ++p)
    if (p[0] == '.' && (p[1] | 0x20) == 'l' && (p[2] | 0x20) == 'o' && (p[3] | 0x20) == 'g') return true;
  return false;
}

}  // namespace

bool isFolder(const FileFolder& f) { return (f.attributes & kAttrDirectory) != 0; }

// The later name ranks higher, so for date names 20240201 comes before 20240131 and the list runs
// newest first.
int rank(const FileFolder& a, const FileFolder& b) {
  const bool fa = !isFolder(a), fb = !isFolder(b);
  if (fa != fb) return fa ? 1 : -1;
  return strcmpNoCase(a.name.data, b.name.data);
}

void readPage(const char* folder, bool root, const PageState& state, Page* out) {
  for (int i = 0; i < out->count; ++i) out->entries[i] = FileFolder();
  out->count = 0;
  out->total = 0;
  FileFolder* page = out->entries;
  DIR* dir = nullptr;
  if (openDir(folder, &dir) != 0) return;
  FileFolder e;
  while (readDir(folder, &dir, &e, 0) == 0) {
    if (!e.name.data || e.name.data[0] == '.' || e.name.data[0] == 0) continue;
    if (root ? !isFolder(e) : (isFolder(e) || !hasLogExtension(e.name.data))) continue;
    // Counted before the key test, so total covers the whole folder and not just one side of the
    // key; nextShown depends on that.
    ++out->total;
    // An entry equal to the key ranks 0 and is left out in both directions, so the entry a page
    // was turned on does not appear twice.
    if (state.hasKey) {
      const int c = rank(e, state.key);
      if (state.preceding ? c <= 0 : c >= 0) continue;
    }
    // The page stays in list order (highest rank first).
    int at = 0;
    while (at < out->count && rank(page[at], e) > 0) ++at;
    if (out->count == kPage) {
      // Going forward, the page keeps the highest entries below the key, so a better one pushes
      // out the last.
      if (!state.preceding) {
        if (at >= kPage) continue;  // below the lowest kept
        for (int i = kPage - 1; i > at; --i) page[i] = page[i - 1];
        page[at] = e;
      } else {
        // Going back, it keeps the lowest entries above the key, so the top one drops out. With at
        // = 4, entries 1 to 3 move to 0 to 2 and the new one lands at 3.
        if (at == 0) continue;  // above the highest kept
        for (int i = 0; i < at - 1; ++i) page[i] = page[i + 1];
        page[at - 1] = e;
      }
      continue;
    }
    for (int i = out->count; i > at; --i) page[i] = page[i - 1];
    page[at] = e;
    ++out->count;
  }
  closeDir(&dir);
}

bool previousShown(const PageState& state) { return state.offset >= 1; }

bool nextShown(const PageState& state, const Page& page) {
  // With 20 entries and offset 10, 10 + 10 is not below 20, so a full last page offers no next
  // page.
  return page.count >= kPage && state.offset + kPage < page.total;
}

void folderText(const char* name, String* out) {
  out->clear();
  if (strlen(name) == 8) {
    for (int i = 0; i < 8; ++i) {
      if (i == 4 || i == 6) out->append('/');
      out->append(name[i]);
    }
    return;
  }
  out->assign(name);
  out->stripUtfChars();
}

void startTimeText(const char* name, String* out) {
  out->clear();
  const bool timed = strlen(name) == 12;
  for (int i = 0; i < 8 && name[i]; ++i) {
    const char c = name[i];
    out->append(timed && (c < '0' || c > '9') ? ':' : c);
  }
}

bool entryPath(const char* folder, const char* name, String* out) {
  // A name that does not fit is refused whole: a cut path names another entry.
  String path(kPathBytes - 1);
  if (path.assign(folder) != 0 || path.append('/') != 0 || path.append(name) != 0) return false;
  if (path.length != strlen(folder) + 1 + strlen(name)) return false;
  return out->assign(path) == 0 && out->length == path.length;
}

void logText(const char* folder, const FileFolder& entry, String* out) {
  startTimeText(entry.name.data, out);
  String path(kPathBytes - 1);
  if (!entryPath(folder, entry.name.data, &path)) return;
  FILE* f = nullptr;
  if (openFileRead(path.data, &f) != 0) return;
  String line;
  bool end = false;
  if (readLine(&line, &f, &end, true) == 0 && line.length > 0 && line.data[0] == '#') {
    line.data[0] = ' ';
    out->append(line);
  }
  closeFile(&f);
}

// From offset 30 the state goes to 20 and keeps a key. From offset 10 it goes to 0 without a key,
// so the first page is read from the top of the list.
void turnBack(PageState* state, const FileFolder* keyEntry) {
  const int32_t old = state->offset;
  state->offset = old - kPage > 0 ? old - kPage : 0;
  // Deeper than the second page: the page before the entry; else the first page.
  if (old > kPage && keyEntry) {
    const FileFolder key = *keyEntry;  // may be an entry of the page that is rebuilt
    state->key = key;
    state->hasKey = true;
    state->preceding = true;
  } else {
    state->hasKey = false;
    state->preceding = false;
  }
}

void turnNext(PageState* state, const Page& page) {
  if (page.count == 0) return;
  state->key = page.entries[page.count - 1];
  state->hasKey = true;
  state->preceding = false;
  state->offset += kPage;
}

bool stopsRunningLog(const char* path) {
  Model* model = config.getModel();
  const char* open = telemetrylog::currentPath();
  if (!model || !model->telemetryLog || !open || !open[0]) return false;
  char a[kPathBytes], b[kPathBytes];
  // Both paths go through cardPath first, so that two spellings of one place can be compared byte
  // by byte.
  if (!cardPath(path, a, sizeof a) || !cardPath(open, b, sizeof b)) return true;  // cannot tell: be safe
  const size_t n = strlen(a);
  // The prefix must end at a path boundary: folder "20240131" covers "20240131/12-30-05.log" but
  // not "20240131x".
  return strncmp(a, b, n) == 0 && (b[n] == 0 || b[n] == '/');
}

int deleteEntry(const char* folder, const FileFolder& entry) {
  String path(kPathBytes - 1);
  // Checked before anything is touched: an entry whose path does not fit neither stops the running
  // log nor deletes anything.
  if (!entryPath(folder, entry.name.data, &path)) return RESULT_BAD_INDEX;
  // Only the log being written (or its day) stops the running log.
  if (stopsRunningLog(path.data)) config.getModel()->stopTelemetry();
  return isFolder(entry) ? unlinkDir(path.data) : unlinkFile(path.data);
}

}  // namespace logpicker
