#include "ui/formselectfile.h"

#include <string.h>

#include "runtime/files.h"
#include "runtime/locale.h"
#include "runtime/txhelpers.h"
#include "ui/font.h"
#include "ui/formmanager.h"
#include "ui/formyesno.h"
#include "ui/images.h"
#include "ui/label.h"
#include "ui/row.h"

namespace {

constexpr LocaleMessages kMsgDeviceFailure = 315;
constexpr uint8_t kFailureClass = 2;

char upperAscii(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

bool isFilterChar(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); }

Filestr2 makeEntry(const char* name, int32_t value) {
  Filestr2 e;
  memset(&e, 0, sizeof e);
  e.setName(name);
  e.value = value;
  return e;
}

// The first `bytes` bytes of a piece of a path, cut back to a whole UTF-8 character.
int utf8Cut(const char* text, int bytes, int max) {
  if (bytes <= max) return bytes;
  int n = max;
  while (n > 0 && (uint8_t(text[n]) & 0xC0) == 0x80) --n;
  return n;
}

}  // namespace

FormSelectFile::FormSelectFile(String* path_, const char* filter, bool allowDelete,
                               bool hideExtension, bool showDate, bool browseFolders)
    : path(path_),
      options(uint8_t((allowDelete ? ALLOW_DELETE : 0) | (hideExtension ? HIDE_EXTENSION : 0) |
                      (showDate ? SHOW_DATE : 0) | (browseFolders ? BROWSE_FOLDERS : 0))) {
  entries.maximum = kMaxEntries;
  lastEntry = makeEntry("", 0);
  parseFilter(filter);
  setTitle(&locale.get(MSG_SELECT_FILE));
  setButton(0, SOFTKEY_TEXT, &locale.get(MSG_BACK));
  setButton(4, SOFTKEY_TEXT, &locale.get(MSG_OK));
  if (allowDelete) setButton(3, SOFTKEY_IMAGE, &Images::Delete);
  setBorder(BORDER_ROUNDED, 0, false, COLOR_ROW, true);
  if (!path) {
    Form::removeForm();
    return;
  }
  splitStartPath();
  loadFiles();
  buildMenu();
  checkButtons();
}

void FormSelectFile::parseFilter(const char* filter) {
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

bool FormSelectFile::passesFilter(const char* name) const {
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

void FormSelectFile::splitStartPath() {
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
    folders.append(makeEntry(piece, -1));
  }
}

bool FormSelectFile::folderPath(String* out) const {
  out->clear();
  for (int i = 0; i < folders.count; ++i) {
    if (i > 0 && out->append('/')) return false;
    if (out->append(folders.data[i].name)) return false;
  }
  return true;
}

bool FormSelectFile::buildPath(const char* name) {
  const Filestr2 none = makeEntry("", 0);
  if (strcmp(name, "..") == 0) {
    if (folders.count > 0) {
      lastEntry = folders.data[folders.count - 1];
      folders.setSize(folders.count - 1);
    } else {
      lastEntry = none;
    }
  } else if (strcmp(name, "...") == 0) {
    if (folders.count > 0) folders.setSize(folders.count - 1);
    lastEntry = none;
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
    lastEntry = makeEntry(name, 0);
  }
  path->assign(joined);
  return ok;
}

void FormSelectFile::loadFiles() {
  entries.setSize(0);
  entries.append(makeEntry(filepage::kNoneName, 0));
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
  if (folders.count > 0) entries.append(makeEntry("..", -1));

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
  if (lastEntry.name[0]) {
    for (int i = 0; i < entries.count; ++i) {
      const Filestr2& e = entries.data[i];
      if (e.isFolder() == lastEntry.isFolder() && strcmpNoCase(e.name, lastEntry.name) == 0) {
        firstRow = int16_t(i / filepage::kPageSize * filepage::kPageSize);
        break;
      }
    }
  }
}

const Filestr2* FormSelectFile::entryOfRow(int row) const {
  if (row < 1 || row > filepage::kPageSize) return nullptr;
  const int index = firstRow + row - 1;
  return index < entries.count ? &entries.data[index] : nullptr;
}

void FormSelectFile::buildMenu() {
  clearComponents();
  memset(rowLabels, 0, sizeof rowLabels);
  Row* previous = filepage::navigationRow(false);
  addComponent(previous);
  if (firstRow == 0) previous->setVisible(false);

  int focusRow = -1;
  for (int r = 1; r <= filepage::kPageSize; ++r) {
    const Filestr2* e = entryOfRow(r);
    if (!e) break;
    Label** labels = &rowLabels[2 * (r - 1)];
    Row* row;
    if (e->isNone()) {
      row = filepage::entryRow(&Images::RejectSmall, locale.get(MSG_NONE).data, Font::getFont(0),
                               "", &labels[0], &labels[1]);
    } else {
      String name(e->name);
      String value;
      if (!e->isFolder()) {
        if (has(HIDE_EXTENSION)) {
          const char* dot = strrchr(e->name, '.');
          if (dot) {
            name.clear();
            for (const char* p = e->name; p < dot; ++p) name.append(*p);
          }
        }
        if (has(SHOW_DATE)) {
          uint16_t y;
          uint8_t m, d;
          getDate(uint16_t(e->value), &y, &m, &d);
          value.int2string(y, 0, 4, '.', true);
          value.append('/');
          value.int2string(m, 0, 2, '.', true);
          value.append('/');
          value.int2string(d, 0, 2, '.', true);
        } else {
          appendFileSize(value, e->value);
        }
      }
      row = filepage::entryRow(e->isFolder() ? &Images::Folder : &Images::File, name.data,
                               Font::getFont(0), value.data, &labels[0], &labels[1]);
      if (lastEntry.name[0] && e->isFolder() == lastEntry.isFolder() &&
          strcmpNoCase(e->name, lastEntry.name) == 0)
        focusRow = r;
    }
    addComponent(row);
  }
  Row* next = filepage::navigationRow(true);
  addComponent(next);
  if (firstRow + filepage::kPageSize >= entries.count) next->setVisible(false);

  if (focusRow < 0 || !children.data[focusRow]->setFocus()) focusFront(0);
  scrollPosition = scrollTarget = 0;
}

void FormSelectFile::checkButtons() {
  if (!has(ALLOW_DELETE)) return;
  const Filestr2* e = entryOfRow(focusIndex);
  filepage::showPictureKey(this, 3, &Images::Delete, e && !e->isNone() && !e->isFolder());
}

bool FormSelectFile::timerCallback() {
  checkButtons();
  return true;
}

void FormSelectFile::reload() {
  loadFiles();
  buildMenu();
  checkButtons();
}

void FormSelectFile::deleteFocused() {
  const int row = focusIndex;
  const Filestr2* e = entryOfRow(row);
  if (!e) return;
  const Filestr2 victim = *e;
  FormManager* fm = FormManager::instance();
  fm->addForm(new FormYesNo(&locale.get(MSG_REALLY_DELETE), nullptr, nullptr, 0, false, 0), true);
  if (fm->formResult == 0) return;

  String target;
  bool ok = folderPath(&target);
  ok = ok && target.append('/') == 0 && target.append(victim.name) == 0;
  if (!ok || unlinkFile(target.data) != 0) {
    Form::setStatusMessage(&locale.get(kMsgDeviceFailure), kFailureClass, 0, Form::kStatusSeconds);
    return;
  }
  const int16_t page = firstRow;
  lastEntry = makeEntry("", 0);
  loadFiles();
  firstRow = page;
  if (row == 1 && firstRow > 0) {
    firstRow = int16_t(firstRow - filepage::kPageSize);
    buildMenu();
    focusBack(children.count);
  } else {
    while (firstRow > 0 && firstRow >= entries.count) firstRow = int16_t(firstRow - filepage::kPageSize);
    buildMenu();
    const int lastEntryRow = children.count - 2;
    if (row > lastEntryRow || !children.data[row]->setFocus()) focusBack(lastEntryRow + 1);
  }
  checkButtons();
}

bool FormSelectFile::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) {
    checkButtons();
    return true;
  }
  const int row = focusIndex;
  switch (code) {
    case BUTTON_ENTER:
    case BUTTON_F5: {
      if (row == 0) {
        filepage::pageBack(this);
        checkButtons();
        return true;
      }
      const Filestr2* e = entryOfRow(row);
      if (!e) {
        if (row >= 0 && row == children.count - 1) {
          filepage::pageOn(this);
          checkButtons();
          return true;
        }
        return false;
      }
      const Filestr2 chosen = *e;
      if (chosen.isNone()) {
        result = 1;
        buildPath("/");
        Form::removeForm();
      } else if (chosen.isFolder()) {
        if (strcmp(chosen.name, "..") == 0) {
          buildPath("..");
        } else {
          folders.append(chosen);
          // A folder whose path would not fit is not entered.
          if (!buildPath(".")) buildPath("...");
        }
        reload();
      } else if (buildPath(chosen.name)) {
        result = 1;
        Form::removeForm();
      } else {
        buildPath(".");
        Form::setStatusMessage(&locale.get(kMsgDeviceFailure), kFailureClass, 0, Form::kStatusSeconds);
      }
      return true;
    }
    case BUTTON_F4: {
      const Filestr2* e = entryOfRow(row);
      if (!has(ALLOW_DELETE) || !e || e->isNone() || e->isFolder()) return false;
      deleteFocused();
      return true;
    }
    case BUTTON_F2:
      firstRow = 0;
      buildMenu();
      focusFront(0);
      checkButtons();
      return true;
    case BUTTON_ESC:
      if (has(BROWSE_FOLDERS) && folders.count > 0) {
        buildPath("..");
        reload();
        return true;
      }
      result = 0;
      Form::removeForm();
      return true;
    case BUTTON_F1:
      result = 0;
      Form::removeForm();
      return true;
    default:
      return false;
  }
}
