/*
 * Builds a page of at most ten entries by reading the listed folder from start to end and keeping
 * those that rank next to a key entry, so the directory is not held in memory as a whole.
 * buildMenu takes its place in the listing from state; the key handler changes state first and
 * then rebuilds. Entering a folder saves state and focus for the way back. Row 0 is the previous
 * row, rows 1 to pageCount map to page, and the last is the next row, hidden or not. An entry
 * needed across a rebuild must be copied, because buildMenu empties page.
 */
#include "menus/formdataselectlog.h"

#include <string.h>

#include "menus/setupstep.h"
#include "model/model.h"
#include "runtime/config.h"
#include "runtime/txhelpers.h"
#include "system/formpassword.h"
#include "telemetry/telemetry.h"
#include "ui/filepage.h"
#include "ui/font.h"
#include "ui/formmanager.h"
#include "ui/formyesno.h"
#include "ui/images.h"
#include "ui/label.h"
#include "ui/row.h"

namespace {

enum : int { kLogMsgOk = 10, kLogMsgEsc = 24, kLogMsgDeviceFailure = 315, kLogMsgOpenError = 318, kLogMsgReallyDelete = 351,
             kLogMsgTitle = 473 };
constexpr int kLogPathBytes = 256;

bool logIsFolder(const FileFolder& f) { return (f.attributes & kAttrDirectory) != 0; }

// Whether the name contains ".LOG" in any case.
bool logHasLogExtension(const char* name) {
  // The tests stop at the first mismatch, so a name that ends after the dot is not read beyond its
  // terminator: 0 | 0x20 is a space, not 'l'. The match may lie anywhere, so "a.log.bak" counts
  // too.
  for (const char* p = name; *p; ++p)
    if (p[0] == '.' && (p[1] | 0x20) == 'l' && (p[2] | 0x20) == 'o' && (p[3] | 0x20) == 'g') return true;
  return false;
}

}  // namespace

// Both paths go through cardPath so that they compare in the same form. The character after the
// common prefix must end the path or start a child: ".../20240131" matches a log inside that
// folder, while ".../2024013" does not.
bool FormDataSelectLog::stopsRunningLog(const char* path) {
  Model* model = config.getModel();
  const char* open = telemetrylog::currentPath();
  if (!model || !model->telemetryLog || !open || !open[0]) return false;
  char a[kLogPathBytes], b[kLogPathBytes];
  if (!cardPath(path, a, sizeof a) || !cardPath(open, b, sizeof b)) return true;  // cannot tell: be safe
  const size_t n = strlen(a);
  return strncmp(a, b, n) == 0 && (b[n] == 0 || b[n] == '/');
}

// Names made of year, month and day put the newest first, as 20240201 ranks above 20240131. Paging
// relies on this order: an entry that ranks equal to the key is left out of the page.
int FormDataSelectLog::rank(const FileFolder& a, const FileFolder& b) {
  const bool fa = !logIsFolder(a), fb = !logIsFolder(b);
  if (fa != fb) return fa ? 1 : -1;
  return strcmpNoCase(a.name.data, b.name.data);
}

void FormDataSelectLog::folderText(const char* name, String* out) {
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

void FormDataSelectLog::startTimeText(const char* name, String* out) {
  out->clear();
  // Twelve characters is the length of "12-30-05.log"; with other lengths the first eight
  // characters are copied unchanged.
  const bool timed = strlen(name) == 12;
  for (int i = 0; i < 8 && name[i]; ++i) {
    const char c = name[i];
    out->append(timed && (c < '0' || c > '9') ? ':' : c);
  }
}

FormDataSelectLog::FormDataSelectLog(String* out) : output(out) {
  setTitle(&text(kLogMsgTitle));
  backgroundFlag = 6;
  setButton(0, SOFTKEY_TEXT, &text(kLogMsgEsc));
  setButton(2, SOFTKEY_IMAGE_DISABLED, &Images::Delete);
  setButton(4, SOFTKEY_TEXT, &text(kLogMsgOk));
  buildMenu();
  focusFront(0);
  checkButtons();
}

void FormDataSelectLog::buildMenu() {
  for (int i = 0; i < pageCount; ++i) page[i] = FileFolder();
  pageCount = 0;
  folderTotal = 0;
  clearComponents();
  Row* previous = filepage::navigationRow(false);
  addComponent(previous);
  if (state.offset < 1) previous->setVisible(false);

  DIR* dir = nullptr;
  const char* listed = listedFolder();
  if (openDir(listed, &dir) == 0) {
    FileFolder e;
    while (readDir(listed, &dir, &e, 0) == 0) {
      if (!e.name.data || e.name.data[0] == '.' || e.name.data[0] == 0) continue;
      if (atRoot ? !logIsFolder(e) : (logIsFolder(e) || !logHasLogExtension(e.name.data))) continue;
      // Counted before the key filter, so the total covers the whole folder and can be compared
      // with the offset below.
      ++folderTotal;
      if (state.hasKey) {
        const int c = rank(e, state.key);
        // A page before the key takes entries ranking above it, a page after the key those ranking
        // below; the key itself belongs to neither.
        if (state.preceding ? c <= 0 : c >= 0) continue;
      }
      // The page stays in list order (highest rank first).
      int at = 0;
      while (at < pageCount && rank(page[at], e) > 0) ++at;
      if (pageCount == kPage) {
        if (!state.preceding) {
          if (at >= kPage) continue;  // below the lowest kept
          for (int i = kPage - 1; i > at; --i) page[i] = page[i - 1];
          page[at] = e;
        } else {
          // A backward page keeps the ten lowest entries above the key, so a full page drops its
          // highest. With at = 3, entries 1 and 2 move to 0 and 1 and the new one goes to 2.
          if (at == 0) continue;  // above the highest kept
          for (int i = 0; i < at - 1; ++i) page[i] = page[i + 1];
          page[at - 1] = e;
        }
        continue;
      }
      for (int i = pageCount; i > at; --i) page[i] = page[i - 1];
      page[at] = e;
      ++pageCount;
    }
    closeDir(&dir);
  }

  for (int i = 0; i < pageCount; ++i) {
    const FileFolder& e = page[i];
    String name, value;
    if (logIsFolder(e)) {
      folderText(e.name.data, &name);
      addComponent(filepage::entryRow(&Images::Folder, name.data, Font::getFont(0), "", nullptr, nullptr));
      continue;
    }
    startTimeText(e.name.data, &name);
    String path(kLogPathBytes - 1);
    path.assign(listed);
    path.append('/');
    path.append(e.name);
    FILE* f = nullptr;
    if (openFileRead(path.data, &f) == 0) {
      String line;
      bool end = false;
      if (readLine(&line, &f, &end, true) == 0 && line.length > 0 && line.data[0] == '#') {
        // The mark becomes the space between time and text: "#Glider" shows as "12:30:05 Glider".
        line.data[0] = ' ';
        name.append(line);
      }
      closeFile(&f);
    }
    appendFileSize(value, int(e.size));
    addComponent(filepage::entryRow(&Images::GraphSmall, name.data, Font::getFont(0), value.data, nullptr, nullptr));
  }
  Row* next = filepage::navigationRow(true);
  addComponent(next);
  // With 25 entries the pages start at offsets 0, 10 and 20, and the third holds five, so the next
  // row is hidden. With exactly 20 the second page is full, and 10 + 10 >= 20 hides it.
  if (pageCount < kPage || state.offset + kPage >= folderTotal) next->setVisible(false);
}

const FileFolder* FormDataSelectLog::entryOfRow(int row) const {
  return row >= 1 && row <= pageCount ? &page[row - 1] : nullptr;
}

void FormDataSelectLog::checkButtons() {
  // children.count - 2 equals pageCount, so neither navigation row enables F3.
  const bool onEntry = focusIndex >= 1 && focusIndex <= children.count - 2;
  setButton(2, onEntry ? SOFTKEY_IMAGE : SOFTKEY_IMAGE_DISABLED, &Images::Delete);
}

bool FormDataSelectLog::timerCallback() {
  checkButtons();
  return true;
}

// From offset 20 the ten entries above keyEntry are built at offset 10. From offset 10 or less the
// first page follows, which needs no key and is filled from the top.
void FormDataSelectLog::turnBack(const FileFolder* keyEntry) {
  const int32_t old = state.offset;
  state.offset = old - kPage > 0 ? old - kPage : 0;
  // Deeper than the second page: the page before the entry; else the first page.
  if (old > kPage && keyEntry) {
    const FileFolder key = *keyEntry;  // may be an entry of the page that is rebuilt
    state.key = key;
    state.hasKey = true;
    state.preceding = true;
  } else {
    state.hasKey = false;
    state.preceding = false;
  }
  buildMenu();
  focusBack(children.count);
}

void FormDataSelectLog::deleteFocused() {
  const int row = focusIndex;
  const FileFolder* focused = entryOfRow(row);
  if (!focused) return;
  if (FormPassword::locked() && !FormPassword::unlock()) return;
  const FileFolder entry = *focused;
  FormManager* fm = FormManager::instance();
  fm->addForm(new FormYesNo(&text(kLogMsgReallyDelete), &entry.name, nullptr, 0, false, 0), true);
  if (fm->formResult == 0) return;
  deleteEntry(row);
}

bool FormDataSelectLog::deleteEntry(int row) {
  const FileFolder* focused = entryOfRow(row);
  if (!focused) return false;
  // A copy, because the rebuilds below empty the page that focused points into.
  const FileFolder entry = *focused;
  String path(kLogPathBytes - 1);
  path.assign(listedFolder());
  path.append('/');
  path.append(entry.name);
  // Only the log being written (or its day) stops the running log.
  if (stopsRunningLog(path.data)) config.getModel()->stopTelemetry();
  const int rc = logIsFolder(entry) ? unlinkDir(path.data) : unlinkFile(path.data);
  if (rc != 0) {
    Form::setStatusMessage(&text(kLogMsgDeviceFailure), 3);
    return false;
  }
  // The page's one entry is gone, so step back with the deleted entry as key. Ranking uses the
  // stored name and attributes, so the key need not exist on the card any more.
  if (pageCount == 1) {
    turnBack(&entry);
  } else {
    buildMenu();
    focusNear(row);
  }
  return true;
}

bool FormDataSelectLog::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) {
    checkButtons();
    return true;
  }
  const int row = focusIndex;
  switch (code) {
    case BUTTON_ESC:
    case BUTTON_F1:
      if (atRoot) {
        result = 0;
        Form::removeForm();
        return true;
      }
      atRoot = 1;
      folder.clear();
      state = rootState;
      buildMenu();
      if (!focusFront(rootFocus)) focusBack(children.count);
      break;
    case BUTTON_ENTER:
    case BUTTON_F5: {
      if (row == 0) {
        turnBack(pageCount > 0 ? &page[0] : nullptr);
        break;
      }
      if (row == children.count - 1 && row > pageCount) {
        if (pageCount == 0) break;
        state.key = page[pageCount - 1];
        state.hasKey = true;
        state.preceding = false;
        state.offset += kPage;
        buildMenu();
        focusFront(0);
        break;
      }
      const FileFolder* e = entryOfRow(row);
      if (!e) break;
      if (atRoot) {
        if (!logIsFolder(*e)) break;
        // state still describes the page the folder was chosen from, so it is saved before it is
        // reset for the folder's own listing.
        rootState = state;
        rootFocus = row;
        folder.assign(kLogRoot);
        folder.append('/');
        folder.append(e->name);
        atRoot = 0;
        state = PageState();
        buildMenu();
        focusFront(0);
        break;
      }
      if (logIsFolder(*e)) break;
      if (output) {
        String path(kLogPathBytes - 1);
        path.assign(folder);
        path.append('/');
        path.append(e->name);
        if (output->assign(path) != 0) {  // longer than the caller can keep
          Form::setStatusMessage(&text(kLogMsgOpenError), 3);
          return true;
        }
        result = 1;
        Form::removeForm();
      }
      return true;
    }
    case BUTTON_F3:
      deleteFocused();
      break;
    default:
      return false;
  }
  checkButtons();
  return true;
}
