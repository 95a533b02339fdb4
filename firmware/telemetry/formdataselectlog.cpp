#include "telemetry/formdataselectlog.h"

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
}  // namespace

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
  clearComponents();
  Row* previous = filepage::navigationRow(false);
  addComponent(previous);
  if (!logpicker::previousShown(state)) previous->setVisible(false);

  const char* listed = listedFolder();
  logpicker::readPage(listed, atRoot, state, &listing);

  for (int i = 0; i < pageCount; ++i) {
    const FileFolder& e = page[i];
    String name, value;
    if (logpicker::isFolder(e)) {
      folderText(e.name.data, &name);
      addComponent(filepage::entryRow(&Images::Folder, name.data, Font::getFont(0), "", nullptr, nullptr));
      continue;
    }
    logpicker::logText(listed, e, &name);
    appendFileSize(value, int(e.size));
    addComponent(filepage::entryRow(&Images::GraphSmall, name.data, Font::getFont(0), value.data, nullptr, nullptr));
  }
  Row* next = filepage::navigationRow(true);
  addComponent(next);
  if (!logpicker::nextShown(state, listing)) next->setVisible(false);
}

const FileFolder* FormDataSelectLog::entryOfRow(int row) const {
  return row >= 1 && row <= pageCount ? &page[row - 1] : nullptr;
}

void FormDataSelectLog::checkButtons() {
  const bool onEntry = focusIndex >= 1 && focusIndex <= children.count - 2;
  setButton(2, onEntry ? SOFTKEY_IMAGE : SOFTKEY_IMAGE_DISABLED, &Images::Delete);
}

bool FormDataSelectLog::timerCallback() {
  checkButtons();
  return true;
}

void FormDataSelectLog::turnBack(const FileFolder* keyEntry) {
  logpicker::turnBack(&state, keyEntry);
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
  const FileFolder entry = *focused;
  const int rc = logpicker::deleteEntry(listedFolder(), entry);
  if (rc != 0) {
    Form::setStatusMessage(&text(kLogMsgDeviceFailure), 3);
    return false;
  }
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
        logpicker::turnNext(&state, listing);
        buildMenu();
        focusFront(0);
        break;
      }
      const FileFolder* e = entryOfRow(row);
      if (!e) break;
      if (atRoot) {
        if (!logpicker::isFolder(*e)) break;
        rootState = state;
        rootFocus = row;
        if (!logpicker::entryPath(kLogRoot, e->name.data, &folder)) break;
        atRoot = 0;
        state = PageState();
        buildMenu();
        focusFront(0);
        break;
      }
      if (logpicker::isFolder(*e)) break;
      if (output) {
        if (!logpicker::entryPath(folder.data, e->name.data, output)) {  // longer than the caller can keep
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
