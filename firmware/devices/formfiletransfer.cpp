#include "devices/formfiletransfer.h"

#include <string.h>

#include "devices/devicesettings.h"
#include "hal/hal.h"
#include "menus/setupstep.h"
#include "model/model.h"
#include "runtime/txhelpers.h"
#include "ui/display.h"
#include "ui/filepage.h"
#include "ui/font.h"
#include "ui/formmanager.h"
#include "ui/formtextbox.h"
#include "ui/formyesno.h"
#include "ui/images.h"
#include "ui/row.h"

namespace {

enum : int {
  kFtMsgYes = 8,
  kFtMsgNo = 9,
  kFtMsgOk = 10,
  kFtMsgEsc = 24,
  kFtMsgResultBase = 313,
  kFtMsgReallyDelete = 351,
  kFtMsgStored = 538,
  kFtMsgReadFailed = 546,
  kFtMsgWriteFailed = 547,
  kFtMsgSetFilename = 552,
  kFtMsgOverwrite = 553,
  kFtMsgTransferTitle = 698,
  kFtMsgReallyExit = 699,
  kFtMsgSaveFile = 703,
  kFtMsgBrowserTitle = 704,
};
constexpr uint16_t kFtMaxStep = 20;

void ftDrawRight(DisplayAdapter* surface, const char* s, int right, int y, Font_Enum font) {
  const int w = Font::getFontWidth(font, s, int(strlen(s)));
  surface->string(right - w, y, s, font);
}

// The time since *last (host ms), at most one tick; *last moves on.
uint16_t ftElapsed(uint64_t* last) {
  const uint64_t now = txGetTime();
  const uint64_t d = now > *last ? now - *last : 0;
  *last = now;
  return uint16_t(d > kFtMaxStep ? kFtMaxStep : d);
}

void ftDrawPrompt(DisplayAdapter* surface) {
  drawTextCentred(surface, text(kFtMsgReallyExit).data, 30, Font::getFont(2));
}

}  // namespace

void drawTransferProgress(DisplayAdapter* surface, uint32_t done, uint32_t total, bool listing,
                          bool withText) {
  String progress;
  if (listing) {
    char n[12];
    snprintf(n, sizeof n, "%u", unsigned(done));
    progress.assign(n);
  } else {
    appendFileSize(progress, int(done));
  }
  if (total) {
    progress.append(" / ");
    appendFileSize(progress, int(total));
  }
  Form::setColor(surface, COLOR_TEXT);
  if (withText) ftDrawRight(surface, progress.data, surface->width() - 9, 125, Font::getFont(1));
  if (total) {
    Form::setColor(surface, COLOR_SELECTION);
    surface->roundedRectangle(10, 80, surface->width() - 19, 30, 4);
    const uint64_t bar = uint64_t(surface->width() + 1 - 32) * (done > total ? total : done) / total;
    surface->filledRectangle(12, 82, int(bar), 26);
  } else {
    const Image& wait = Images::WaitSmall;
    surface->drawBitmap(wait.data, (surface->width() - wait.width) / 2,
                        (surface->height() - wait.height) / 2, wait.width, wait.height, uint8_t(255),
                        wait.format);
  }
}

// ---- Browser ----

FormFileTransferDialog::FormFileTransferDialog(Model* m, DeviceStruct* r, uint32_t id)
    : model(m), ring(r), deviceId(id), ftp(m, r), lastTime(txGetTime()) {
  titleText.assign(text(kFtMsgBrowserTitle));
  if (model) model->startEditing();
  const Device* d = ring->getDeviceById(deviceId);
  if (d && d->name[0]) {
    titleText.append(" (");
    titleText.append(d->name);
    titleText.append(")");
  }
  if (model) model->finishEditing(false);
  setTitle(&titleText);
  zeta_log_init();
  showResult(ftp.listFiles(deviceId, ""));
  buildMenu();
  checkButtons();
}

FormFileTransferDialog::~FormFileTransferDialog() { zeta_log_finish(); }

void FormFileTransferDialog::showResult(int code) {
  if (code != 0) Form::setStatusMessage(&text(kFtMsgResultBase + code), 3);
}

void FormFileTransferDialog::buildMenu() {
  const int previous = focusIndex;
  clearComponents();
  for (unsigned i = 0; i < listing.count; ++i) {
    const FileFolder& e = listing[i];
    const bool folder = (e.attributes & kAttrDirectory) != 0;
    String size;
    appendFileSize(size, int(e.size));
    addComponent(filepage::entryRow(folder ? &Images::Folder : &Images::File, e.name.data,
                                    Font::getFont(0), size.data, nullptr, nullptr));
  }
  if (previous < 0 || !focusFront(previous)) focusFront(0);
}

void FormFileTransferDialog::checkButtons() {
  const bool running = transferRunning();
  if (!running) exitPrompt_ = false;
  if (running && exitPrompt_) {
    setButton(0, SOFTKEY_TEXT, &text(kFtMsgNo));
    setButton(4, SOFTKEY_TEXT, &text(kFtMsgYes));
    return;
  }
  const bool onRow = !running && focusIndex >= 0 && focusIndex < int(listing.count);
  setButton(0, SOFTKEY_EMPTY, static_cast<const String*>(nullptr));
  setButton(1, onRow ? SOFTKEY_IMAGE : SOFTKEY_IMAGE_DISABLED, &Images::Download);
  setButton(2, running ? SOFTKEY_IMAGE_DISABLED : SOFTKEY_IMAGE, &Images::Refresh);
  setButton(3, onRow ? SOFTKEY_IMAGE : SOFTKEY_IMAGE_DISABLED, &Images::Delete);
  setButton(4, SOFTKEY_TEXT, &text(running ? kFtMsgEsc : kFtMsgOk));
}

void FormFileTransferDialog::refresh() {
  if (transferRunning()) return;
  showResult(ftp.listFiles(deviceId, ""));
  checkButtons();
}

void FormFileTransferDialog::dropPartialDownload() {
  if (localPath.length) unlinkFile(localPath.data);
  localPath.clear();
}

bool FormFileTransferDialog::downloadRow(int row) {
  if (transferRunning() || row < 0 || row >= int(listing.count)) return false;
  const FileFolder entry = listing[unsigned(row)];
  // The name comes from the device: it must not lead out of the export folder.
  if (!isSafeDeviceFileName(entry.name.data)) {
    showResult(7);
    return false;
  }
  FormManager* fm = FormManager::instance();
  fm->addForm(new FormYesNo(&text(kFtMsgSaveFile), &entry.name, nullptr, 0, false, 0), true);
  if (fm->formResult == 0) return false;
  String path(kLocalPathMax);
  path.assign(kExportFolder);
  path.append('/');
  path.append(entry.name);
  Form::setStatusMessage(&text(kFtMsgSetFilename), 3);
  for (;;) {
    fm->addForm(new FormTextbox(&path, kLocalPathMax, false, false), true);
    if (fm->formResult == 0 || path.length == 0) return false;
    FileFolder info;
    if (!fileInfo(path.data, &info)) break;
    fm->addForm(new FormYesNo(&text(kFtMsgOverwrite), &path, nullptr, 0, false, 0), true);
    if (fm->formResult != 0) break;
    Form::resetStatus();
  }
  createDirRecursive(path.data, true);
  const int rc = ftp.receiveFile(entry.name.data, path.data, deviceId, int32_t(entry.size));
  showResult(rc);
  if (rc == 0) localPath.assign(path);
  checkButtons();
  return rc == 0;
}

void FormFileTransferDialog::deleteRow(int row) {
  if (transferRunning() || row < 0 || row >= int(listing.count)) return;
  const FileFolder entry = listing[unsigned(row)];
  FormManager* fm = FormManager::instance();
  fm->addForm(new FormYesNo(&text(kFtMsgReallyDelete), &entry.name, nullptr, 0, false, 0), true);
  if (fm->formResult != 0) showResult(ftp.deleteFile(entry.name.data, deviceId));
  checkButtons();
}

bool FormFileTransferDialog::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) {
    checkButtons();
    return true;
  }
  const bool running = transferRunning();
  switch (code) {
    case BUTTON_F2:
    case BUTTON_ENTER:
      if (!running) downloadRow(focusIndex);
      break;
    case BUTTON_F3:
      if (!running) refresh();
      break;
    case BUTTON_F4:
      if (!running) deleteRow(focusIndex);
      break;
    case BUTTON_F5:
      if (!running) {
        Form::removeForm();
        return true;
      }
      if (!exitPrompt_) {
        exitPrompt_ = true;
      } else {
        exitPrompt_ = false;
        ftp.cancelOperation();
        dropPartialDownload();
      }
      break;
    case BUTTON_ESC:
      if (!running) {
        Form::removeForm();
        return true;
      }
      exitPrompt_ = !exitPrompt_;
      break;
    case BUTTON_F1:
      if (exitPrompt_) exitPrompt_ = false;
      break;
    case BUTTON_MENU:
    case BUTTON_POWER:
      if (running) exitPrompt_ = true;
      break;
    default:
      return false;
  }
  checkButtons();
  return true;
}

void FormFileTransferDialog::takeListing() {
  listing.setSize(0);
  if (const Vector<FileFolder>* got = ftp.getFileList())
    for (unsigned i = 0; i < got->count; ++i) listing.append((*got)[i]);
  listing.sort();
}

uint16_t FormFileTransferDialog::elapsed() { return ftElapsed(&lastTime); }

bool FormFileTransferDialog::timerCallback() {
  DeviceState present;
  if (model) model->startEditing();
  present = ring->getDeviceState(deviceId);
  if (model) model->finishEditing(false);
  if (present != DEVICE_ACTIVE) {
    Form::removeForm();
    return true;
  }
  ftp.updateDeviceFTP(elapsed());
  uint8_t op = 0;
  if (ftp.operationFinished(&op)) {
    if (op == DeviceFTP::OP_LIST) {
      localPath.clear();
      takeListing();
      ftp.resetOperation();
      buildMenu();
    } else if (op == DeviceFTP::OP_RECEIVE) {
      localPath.clear();
      ftp.resetOperation();
      buildMenu();
      String stored(text(kFtMsgStored));
      stored.append("  \"");
      stored.append(text(kFtMsgOk));
      stored.append('"');
      Form::setStatusMessage(&stored, 3);
    } else if (op == DeviceFTP::OP_DELETE) {
      localPath.clear();
      ftp.resetOperation();
      showResult(ftp.listFiles(deviceId, ""));
    } else if (op != DeviceFTP::OP_NONE) {
      ftp.resetOperation();
    }
  } else {
    uint32_t done = 0, total = 0;
    if (!ftp.getOperationProgress(&done, &total)) {
      dropPartialDownload();
      Form::setStatusMessage(&text(kFtMsgReadFailed), 3);
      ftp.resetOperation();
    }
  }
  checkButtons();
  return true;
}

void FormFileTransferDialog::printForm(DisplayAdapter* surface) {
  if (!transferRunning()) {
    Form::printForm(surface);
    return;
  }
  if (exitPrompt_) ftDrawPrompt(surface);
  uint32_t done = 0, total = 0;
  if (!ftp.getOperationProgress(&done, &total)) return;
  drawTransferProgress(surface, done, total, ftp.operation() == DeviceFTP::OP_LIST, true);
  if (localPath.length) {
    Form::setColor(surface, COLOR_TEXT);
    ftDrawRight(surface, localPath.data, surface->width() - 9, 55, Font::getFont(1));
  }
}

// ---- Progress of someone else's transfer ----

FormFileProgress::FormFileProgress(DeviceFTP* t, const String* leftText, const String* rightText)
    : transfer(t), lastTime(txGetTime()) {
  if (leftText) left.assign(*leftText);
  if (rightText) right.assign(*rightText);
  titleText.assign(text(kFtMsgTransferTitle));
  if (left.length) {
    titleText.append(" (");
    titleText.append(left);
    titleText.append(")");
  }
  setTitle(&titleText);
  zeta_log_init();
  if (!transfer) Form::removeForm();
  checkButtons();
}

FormFileProgress::~FormFileProgress() { zeta_log_finish(); }

void FormFileProgress::checkButtons() {
  setButton(0, SOFTKEY_TEXT, &text(exitPrompt_ ? kFtMsgNo : kFtMsgEsc));
  if (exitPrompt_)
    setButton(4, SOFTKEY_TEXT, &text(kFtMsgYes));
  else
    setButton(4, SOFTKEY_EMPTY, static_cast<const String*>(nullptr));
}

bool FormFileProgress::timerCallback() {
  if (!transfer) return false;
  return transfer->updateDeviceFTP(ftElapsed(&lastTime)) != 0;
}

bool FormFileProgress::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  switch (code) {
    case BUTTON_F1:
    case BUTTON_ESC:
    case BUTTON_MENU:
      exitPrompt_ = !exitPrompt_;
      break;
    case BUTTON_F5:
    case BUTTON_ENTER:
      if (exitPrompt_ && transfer) {
        transfer->cancelOperation();
        Form::removeForm();
        return true;
      }
      break;
    default:
      return false;
  }
  checkButtons();
  return true;
}

void FormFileProgress::printForm(DisplayAdapter* surface) {
  if (!transfer) return;
  uint8_t op = 0;
  if (transfer->operationFinished(&op)) {
    Form::removeForm();
    return;
  }
  uint32_t done = 0, total = 0;
  if (!transfer->getOperationProgress(&done, &total)) {
    Form::setStatusMessage(&text(op == DeviceFTP::OP_SEND ? kFtMsgWriteFailed : kFtMsgReadFailed), 3);
    Form::removeForm();
    return;
  }
  if (exitPrompt_) {
    ftDrawPrompt(surface);
    drawTransferProgress(surface, done, total, op == DeviceFTP::OP_LIST, false);
    return;
  }
  drawTransferProgress(surface, done, total, op == DeviceFTP::OP_LIST, true);
  const Font_Enum f = Font::getFont(1);
  Form::setColor(surface, COLOR_TEXT);
  surface->string(140, 55, "...", f);
  ftDrawRight(surface, right.data, surface->width() - 9, 55, f);
  surface->string(10, 55, left.data, f);
}
