/*
 * Browses the files of a device and shows the progress of transfers. FormFileTransferDialog passes
 * keys and timer ticks to its FileTransferSession and acts on the answers: close, rebuild the
 * rows, refresh, download or delete; while a transfer runs, its printForm draws progress in place
 * of the rows. FormFileProgress watches a DeviceFTP handed to it, moves it on from the timer and
 * closes itself from printForm once the operation has finished or failed. Both draw through
 * drawTransferProgress.
 */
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

constexpr uint16_t kFtMaxStep = 20;

void ftDrawRight(DisplayAdapter* surface, const char* s, int right, int y, Font_Enum font) {
  const int w = Font::getFontWidth(font, s, int(strlen(s)));
  surface->string(right - w, y, s, font);
}

// The time since *last (host ms), at most one tick; *last moves on.
uint16_t ftElapsed(uint64_t* last) {
  const uint64_t now = txGetTime();
  // A clock that reads earlier than before counts as no time, where the unsigned subtraction would
  // give a huge step.
  const uint64_t d = now > *last ? now - *last : 0;
  *last = now;
  // After a pause of 300 ms the caller gets 20; the other 280 are dropped, since *last has already
  // moved to now.
  return uint16_t(d > kFtMaxStep ? kFtMaxStep : d);
}

void ftDrawPrompt(DisplayAdapter* surface) {
  drawTextCentred(surface, text(FileTransferSession::kMsgReallyExit).data, 30, Font::getFont(2));
}

}  // namespace

void drawTransferProgress(DisplayAdapter* surface, uint32_t done, uint32_t total, bool listing,
                          bool withText) {
  String progress;
  // For a listing, done is printed as a plain number, otherwise as a file size.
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
  // A total of 0 means the size is not known: there is no bar, and no division by zero, but a
  // centred wait picture.
  if (total) {
    Form::setColor(surface, COLOR_SELECTION);
    surface->roundedRectangle(10, 80, surface->width() - 19, 30, 4);
    // On a display 320 wide the full bar is 289, so 500 of 1000 bytes give 144. The product is
    // taken in 64 bits because 289 times a file of some 15 million bytes no longer fits in 32.
    // Limiting done to total keeps the bar from growing past its full length.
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

FormFileTransferDialog::FormFileTransferDialog(Model* m, DeviceStruct* r, uint32_t id) : session(m, r, id) {
  session.title(&titleText);
  setTitle(&titleText);
  buildMenu();
  checkButtons();
}

FormFileTransferDialog::~FormFileTransferDialog() {}

void FormFileTransferDialog::buildMenu() {
  const int previous = focusIndex;
  clearComponents();
  // Row i is made from listing[i], and the keys use focusIndex as an index into the listing. A
  // component added before or between these rows would make them act on the wrong file.
  for (unsigned i = 0; i < session.listing.count; ++i) {
    const FileFolder& e = session.listing[i];
    const bool folder = (e.attributes & kAttrDirectory) != 0;
    String size;
    appendFileSize(size, int(e.size));
    addComponent(filepage::entryRow(folder ? &Images::Folder : &Images::File, e.name.data,
                                    Font::getFont(0), size.data, nullptr, nullptr));
  }
  // Keeps the position over a rebuild; if that row is gone or takes no focus, the first one gets
  // it.
  if (previous < 0 || !focusFront(previous)) focusFront(0);
}

void FormFileTransferDialog::checkButtons() {
  const bool running = transferRunning();
  // While the user is asked about leaving, only the outer two keys change to No and Yes; the three
  // between keep what an earlier call gave them.
  if (running && session.exitPrompt) {
    setButton(0, SOFTKEY_TEXT, &text(FileTransferSession::kMsgNo));
    setButton(4, SOFTKEY_TEXT, &text(FileTransferSession::kMsgYes));
    return;
  }
  // Download and delete need a listed row and an idle session, so a running transfer disables
  // both.
  const bool onRow = !running && focusIndex >= 0 && focusIndex < int(session.listing.count);
  setButton(0, SOFTKEY_EMPTY, static_cast<const String*>(nullptr));
  setButton(1, onRow ? SOFTKEY_IMAGE : SOFTKEY_IMAGE_DISABLED, &Images::Download);
  setButton(2, running ? SOFTKEY_IMAGE_DISABLED : SOFTKEY_IMAGE, &Images::Refresh);
  setButton(3, onRow ? SOFTKEY_IMAGE : SOFTKEY_IMAGE_DISABLED, &Images::Delete);
  setButton(4, SOFTKEY_TEXT, &text(running ? FileTransferSession::kMsgEsc : FileTransferSession::kMsgOk));
}

void FormFileTransferDialog::refresh() {
  session.refresh();
  checkButtons();
}

// Asks for everything before anything starts: whether to save, under which name, and whether an
// existing file may be replaced. False means that nothing was started.
bool FormFileTransferDialog::downloadRow(int row) {
  const FileFolder* found = session.downloadable(row);
  if (!found) return false;
  // A copy, so that the entry does not depend on the session's listing while the questions are
  // open.
  const FileFolder entry = *found;
  FormManager* fm = FormManager::instance();
  fm->addForm(new FormYesNo(&text(FileTransferSession::kMsgSaveFile), &entry.name, nullptr, 0, false, 0), true);
  // formResult belongs to the form shown last, so it is read before another one opens.
  if (fm->formResult == 0) return false;
  String path(kLocalPathMax);
  FileTransferSession::proposedPath(entry, &path);
  Form::setStatusMessage(&text(FileTransferSession::kMsgSetFilename), 3);
  for (;;) {
    fm->addForm(new FormTextbox(&path, kLocalPathMax, false, false), true);
    if (fm->formResult == 0 || path.length == 0) return false;
    FileFolder info;
    // No such file means the name is free and the loop ends. If it exists and the user refuses to
    // overwrite it, the text box comes back with the path just entered.
    if (!fileInfo(path.data, &info)) break;
    fm->addForm(new FormYesNo(&text(FileTransferSession::kMsgOverwrite), &path, nullptr, 0, false, 0), true);
    if (fm->formResult != 0) break;
    Form::resetStatus();
  }
  const bool started = session.startDownload(entry, path);
  checkButtons();
  return started;
}

void FormFileTransferDialog::deleteRow(int row) {
  if (transferRunning() || row < 0 || row >= int(session.listing.count)) return;
  // Copied before the question, so the entry confirmed is the entry deleted even if the listing
  // changes meanwhile.
  const FileFolder entry = session.listing[unsigned(row)];
  FormManager* fm = FormManager::instance();
  fm->addForm(new FormYesNo(&text(FileTransferSession::kMsgReallyDelete), &entry.name, nullptr, 0, false, 0), true);
  if (fm->formResult != 0) session.startDelete(entry);
  checkButtons();
}

bool FormFileTransferDialog::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) {
    checkButtons();
    return true;
  }
  // The session decides what a key means in its present state; ACT_NONE leaves the key unhandled.
  // A download or deletion the user calls off still counts as a handled key.
  switch (session.key(uint32_t(code))) {
    case FileTransferSession::ACT_NONE:
      return false;
    case FileTransferSession::ACT_CLOSE:
      Form::removeForm();
      return true;
    case FileTransferSession::ACT_DOWNLOAD:
      downloadRow(focusIndex);
      break;
    case FileTransferSession::ACT_REFRESH:
      refresh();
      break;
    case FileTransferSession::ACT_DELETE:
      deleteRow(focusIndex);
      break;
    default:
      break;
  }
  checkButtons();
  return true;
}

bool FormFileTransferDialog::timerCallback() {
  // The tick moves the session on. A transfer can end without a key being pressed, so the soft
  // keys are set again after each tick that does not close the form.
  switch (session.tick()) {
    case FileTransferSession::STEP_CLOSE:
      Form::removeForm();
      return true;
    case FileTransferSession::STEP_REBUILD:
      buildMenu();
      break;
    default:
      break;
  }
  checkButtons();
  return true;
}

void FormFileTransferDialog::printForm(DisplayAdapter* surface) {
  if (!transferRunning()) {
    Form::printForm(surface);
    return;
  }
  // The question stands at y 30, above the bar at y 80, so the progress stays visible while the
  // user decides.
  if (session.exitPrompt) ftDrawPrompt(surface);
  uint32_t done = 0, total = 0;
  if (!session.ftp.getOperationProgress(&done, &total)) return;
  drawTransferProgress(surface, done, total, session.ftp.operation() == DeviceFTP::OP_LIST, true);
  if (session.localPath.length) {
    Form::setColor(surface, COLOR_TEXT);
    ftDrawRight(surface, session.localPath.data, surface->width() - 9, 55, Font::getFont(1));
  }
}

// ---- Progress of someone else's transfer ----

FormFileProgress::FormFileProgress(DeviceFTP* t, const String* leftText, const String* rightText)
    : transfer(t), lastTime(txGetTime()) {
  // Either text may be null and then stays empty; an empty left text also leaves the brackets out
  // of the title.
  if (leftText) left.assign(*leftText);
  if (rightText) right.assign(*rightText);
  titleText.assign(text(FileTransferSession::kMsgTransferTitle));
  if (left.length) {
    titleText.append(" (");
    titleText.append(left);
    titleText.append(")");
  }
  setTitle(&titleText);
  zeta_log_init();
  // Without a transfer the form asks to be removed at once. It can still be called before it goes,
  // which is why the other methods test the pointer.
  if (!transfer) Form::removeForm();
  checkButtons();
}

// Pairs with zeta_log_init in the constructor, so the two must be kept or removed together.
FormFileProgress::~FormFileProgress() { zeta_log_finish(); }

void FormFileProgress::checkButtons() {
  setButton(0, SOFTKEY_TEXT, &text(exitPrompt_ ? FileTransferSession::kMsgNo : FileTransferSession::kMsgEsc));
  if (exitPrompt_)
    setButton(4, SOFTKEY_TEXT, &text(FileTransferSession::kMsgYes));
  else
    setButton(4, SOFTKEY_EMPTY, static_cast<const String*>(nullptr));
}

bool FormFileProgress::timerCallback() {
  if (!transfer) return false;
  // The transfer advances by the time since the last call, at most 20 ms, and the result tells
  // whether the update returned anything but 0.
  return transfer->updateDeviceFTP(ftElapsed(&lastTime)) != 0;
}

bool FormFileProgress::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  switch (code) {
    case BUTTON_F1:
    case BUTTON_ESC:
    case BUTTON_MENU:
      // The same keys open and withdraw the question: F1 reads Esc before it and No during it.
      exitPrompt_ = !exitPrompt_;
      break;
    case BUTTON_F5:
    case BUTTON_ENTER:
      // F5 and ENTER act only as the answer to the question. The operation is cancelled before the
      // form goes; without the question the key is taken and nothing happens.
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
  // This call comes first because op is needed below, to choose the failure message and to tell a
  // listing from a file.
  if (transfer->operationFinished(&op)) {
    Form::removeForm();
    return;
  }
  uint32_t done = 0, total = 0;
  // An operation that is not finished yet reports no progress is taken as failed: a send shows the
  // write message, the others the read message.
  if (!transfer->getOperationProgress(&done, &total)) {
    Form::setStatusMessage(&text(op == DeviceFTP::OP_SEND ? FileTransferSession::kMsgWriteFailed : FileTransferSession::kMsgReadFailed), 3);
    Form::removeForm();
    return;
  }
  if (exitPrompt_) {
    ftDrawPrompt(surface);
    // The last argument leaves out the size text, and the return skips both names, so only the bar
    // or wait picture accompanies the question.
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
