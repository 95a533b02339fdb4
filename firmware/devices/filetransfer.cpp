/*
 * Drives one file operation at a time with a device and keeps what the browser needs between
 * ticks. The constructor already starts a listing; after that tick must be called regularly, as it
 * alone moves the transfer on and collects its result. A start method only begins an operation and
 * posts a message if that is refused. localPath links the download to its clean-up: it is set when
 * a download starts, cleared when one completes, and otherwise names the file to remove.
 */
#include "devices/filetransfer.h"

#include <string.h>

#include "devices/devicesettings.h"
#include "hal/hal.h"
#include "model/model.h"
#include "runtime/locale.h"
#include "runtime/statussink.h"

namespace {

constexpr uint16_t kFtsMaxStep = 20;
constexpr int kFtsStatusSeconds = 3;
constexpr int kFtsRefused = 7;

}  // namespace

const String& FileTransferSession::message(int id) { return locale.get(LocaleMessages(id)); }

void FileTransferSession::showResult(int code) {
  // Result codes map onto consecutive messages: kFtsRefused, 7, shows message 313 + 7 = 320. Code
  // 0 is success and stays silent.
  if (code != 0) StatusSink::post(message(kMsgResultBase + code).data, kFtsStatusSeconds);
}

FileTransferSession::FileTransferSession(Model* m, DeviceStruct* r, uint32_t id)
    : model(m), ring(r), deviceId(id), ftp(m, r), lastTime(txGetTime()) {
  zeta_log_init();
  showResult(ftp.listFiles(deviceId, ""));
}

FileTransferSession::~FileTransferSession() { zeta_log_finish(); }

void FileTransferSession::title(String* out) {
  out->assign(message(kMsgBrowserTitle));
  if (model) model->startEditing();
  const Device* d = ring->getDeviceById(deviceId);
  if (d && d->name[0]) {
    char n[Device::kNameSize];
    memcpy(n, d->name, sizeof n);
    // The copy takes the whole fixed-size field, so the last byte is forced to zero in case the
    // name fills it.
    n[Device::kNameSize - 1] = 0;
    out->append(" (");
    out->append(n);
    out->append(")");
  }
  if (model) model->finishEditing(false);
}

void FileTransferSession::refresh() {
  if (!running()) showResult(ftp.listFiles(deviceId, ""));
}

const FileFolder* FileTransferSession::downloadable(int row) {
  // Rows are refused during a transfer. The pointer returned refers into listing, so it holds only
  // until a tick takes a new listing.
  if (running() || row < 0 || row >= int(listing.count)) return nullptr;
  const FileFolder& entry = listing[unsigned(row)];
  // The name comes from the device: it must not lead out of the export folder.
  if (!isSafeDeviceFileName(entry.name.data)) {
    showResult(kFtsRefused);
    return nullptr;
  }
  return &entry;
}

void FileTransferSession::proposedPath(const FileFolder& entry, String* path) {
  path->assign(kExportFolder);
  path->append('/');
  path->append(entry.name);
}

bool FileTransferSession::startDownload(const FileFolder& entry, const String& path) {
  createDirRecursive(path.data, true);
  const int rc = ftp.receiveFile(entry.name.data, path.data, deviceId, int32_t(entry.size));
  showResult(rc);
  // Remembered only once the transfer has started, so a refused start never marks a file already
  // at that path for removal.
  if (rc == 0) localPath.assign(path);
  return rc == 0;
}

void FileTransferSession::startDelete(const FileFolder& entry) { showResult(ftp.deleteFile(entry.name.data, deviceId)); }

void FileTransferSession::dropPartialDownload() {
  if (localPath.length) unlinkFile(localPath.data);
  localPath.clear();
}

void FileTransferSession::takeListing() {
  listing.setSize(0);
  if (const Vector<FileFolder>* got = ftp.getFileList())
    for (unsigned i = 0; i < got->count; ++i) listing.append((*got)[i]);
  listing.sort();
}

FileTransferSession::Step FileTransferSession::tick() {
  if (model) model->startEditing();
  const DeviceState present = ring->getDeviceState(deviceId);
  if (model) model->finishEditing(false);
  if (present != DEVICE_ACTIVE) return STEP_CLOSE;
  const uint64_t now = txGetTime();
  // A clock that steps back counts as no time, which keeps the unsigned difference from wrapping
  // to a huge value.
  const uint64_t d = now > lastTime ? now - lastTime : 0;
  lastTime = now;
  // A late tick of 75 ms advances the transfer by 20 only; the other 55 are dropped, because
  // lastTime has already moved on.
  ftp.updateDeviceFTP(uint16_t(d > kFtsMaxStep ? kFtsMaxStep : d));
  uint8_t op = 0;
  Step step = STEP_NONE;
  if (ftp.operationFinished(&op)) {
    // Forgetting the path first keeps a completed download: a later dropPartialDownload then finds
    // nothing to remove.
    if (op != DeviceFTP::OP_NONE) localPath.clear();
    if (op == DeviceFTP::OP_LIST) {
      takeListing();
      ftp.resetOperation();
      step = STEP_REBUILD;
    } else if (op == DeviceFTP::OP_RECEIVE) {
      ftp.resetOperation();
      step = STEP_REBUILD;
      String stored(message(kMsgStored));
      stored.append("  \"");
      stored.append(message(kMsgOk));
      stored.append('"');
      StatusSink::post(stored.data, kFtsStatusSeconds);
    } else if (op == DeviceFTP::OP_DELETE) {
      ftp.resetOperation();
      // The rows are not rebuilt yet; STEP_REBUILD follows when this new listing has finished.
      showResult(ftp.listFiles(deviceId, ""));
    } else if (op != DeviceFTP::OP_NONE) {
      ftp.resetOperation();
    }
  } else {
    uint32_t done = 0, total = 0;
    if (!ftp.getOperationProgress(&done, &total)) {
      dropPartialDownload();
      StatusSink::post(message(kMsgReadFailed).data, kFtsStatusSeconds);
      ftp.resetOperation();
    }
  }
  // The question whether to leave applies only to a running transfer, so it goes away when the
  // transfer ends by itself.
  if (!running()) exitPrompt = false;
  return step;
}

FileTransferSession::KeyAction FileTransferSession::key(uint32_t code) {
  const bool busy = running();
  switch (code) {
    case KEY_F2:
    case KEY_ENTER:
      return busy ? ACT_HANDLED : ACT_DOWNLOAD;
    case KEY_F3:
      return busy ? ACT_HANDLED : ACT_REFRESH;
    case KEY_F4:
      return busy ? ACT_HANDLED : ACT_DELETE;
    case KEY_F5:
      if (!busy) return ACT_CLOSE;
      // The first press during a transfer raises the question, and the second one confirms it,
      // cancels and removes the partial file. ESC instead toggles the question and F1 takes it
      // back.
      if (!exitPrompt) {
        exitPrompt = true;
      } else {
        exitPrompt = false;
        ftp.cancelOperation();
        dropPartialDownload();
      }
      return ACT_HANDLED;
    case KEY_ESC:
      if (!busy) return ACT_CLOSE;
      exitPrompt = !exitPrompt;
      return ACT_HANDLED;
    case KEY_F1:
      exitPrompt = false;
      return ACT_HANDLED;
    case KEY_MENU:
    case KEY_POWER:
      if (busy) exitPrompt = true;
      return ACT_HANDLED;
    default:
      return ACT_NONE;
  }
}
