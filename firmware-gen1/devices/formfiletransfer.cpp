#include "devices/formfiletransfer.h"

#include "runtime/txhelpers.h"
#include "system-screens/formyesno.h"
#include "ui/formmanager.h"
#include "ui/formtextbox.h"
#include "ui/images.h"
#include "ui/textcomponents.h"

namespace {

using FTS = FileTransferSession;
constexpr int kFtNameWidth = 200;
constexpr int kFtPictureWidth = 30;

void ftRight(DisplayAdapter* a, const char* s, int right, int y, Font_Enum font) {
  a->string(right - Font::getFontWidth(font, s, -1), y, s, font);
}

}  // namespace

FormFileTransferDialog::FormFileTransferDialog(Model* model, DeviceStruct* ring, uint32_t deviceId)
    : session(model, ring, deviceId),
      ok_(FTS::message(FTS::kMsgOk)),
      esc_(FTS::message(FTS::kMsgEsc)),
      yes_(FTS::message(FTS::kMsgYes)),
      no_(FTS::message(FTS::kMsgNo)) {
  session.title(&title_);
  setTitle(&title_);
  setComponent(new Frame(int16_t(width), int16_t(height), 5, true, true));
  buildMenu();
  checkButtons();
}

FormFileTransferDialog::~FormFileTransferDialog() {}

void FormFileTransferDialog::buildMenu() {
  const int previous = content->focusedIndex;
  content->clearComponents();
  for (unsigned i = 0; i < session.listing.count; ++i) {
    const FileFolder& e = session.listing[i];
    const bool folder = (e.attributes & kAttrDirectory) != 0;
    Row* row = new Row(3);
    Buttonbox* picture = new Buttonbox(folder ? &Images::Folder : &Images::File);
    picture->disableFocus(true);
    row->addComponent(picture, kFtPictureWidth);
    row->addComponent(new Label(e.name.data, false, 0, 0), kFtNameWidth);
    String size;
    appendFileSize(size, int(e.size));
    row->addComponent(new Label(size.data, true, 10, 0));
    content->addComponent(row);
  }
  if (content->count() && !content->setFocus(true, previous > 0 ? previous : 0))
    content->setFocusBack(true, content->count() - 1);
}

void FormFileTransferDialog::checkButtons() {
  const bool running = transferRunning();
  content->setVisible(!running);
  if (running && session.exitPrompt) {
    buttons[0] = {KEY_TEXT, &no_};
    buttons[4] = {KEY_TEXT, &yes_};
    return;
  }
  const bool onRow = !running && content->focusedIndex >= 0 && content->focusedIndex < int(session.listing.count);
  buttons[0] = {KEY_EMPTY, nullptr};
  buttons[1] = {onRow ? KEY_PICTURE : KEY_PICTURE_INACTIVE, &Images::Download};
  buttons[2] = {running ? KEY_PICTURE_INACTIVE : KEY_PICTURE, &Images::Refresh};
  buttons[3] = {onRow ? KEY_PICTURE : KEY_PICTURE_INACTIVE, &Images::Delete};
  buttons[4] = {KEY_TEXT, running ? &esc_ : &ok_};
}

bool FormFileTransferDialog::downloadRow(int row) {
  const FileFolder* found = session.downloadable(row);
  if (!found) return false;
  const FileFolder entry = *found;
  FormManager* fm = FormManager::instance(nullptr);
  String question(FTS::message(FTS::kMsgSaveFile));
  String name(entry.name);
  fm->addForm(new FormYesNo(&question, &name, nullptr, 0, false, 0), true);
  if (fm->result == 0) return false;
  String path;
  FTS::proposedPath(entry, &path);
  setStatusMessage(FTS::message(FTS::kMsgSetFilename).data, kStatusSeconds);
  for (;;) {
    fm->addForm(new FormTextbox(&path, FTS::kLocalPathMax, false), true);
    if (fm->result == 0 || path.length == 0) return false;
    FileFolder info;
    if (!fileInfo(path.data, &info)) break;
    String overwrite(FTS::message(FTS::kMsgOverwrite));
    fm->addForm(new FormYesNo(&overwrite, &path, nullptr, 0, false, 0), true);
    if (fm->result != 0) break;
    setStatusMessage(static_cast<const char*>(nullptr), 0);
  }
  return session.startDownload(entry, path);
}

void FormFileTransferDialog::deleteRow(int row) {
  if (transferRunning() || row < 0 || row >= int(session.listing.count)) return;
  const FileFolder entry = session.listing[unsigned(row)];
  FormManager* fm = FormManager::instance(nullptr);
  String question(FTS::message(FTS::kMsgReallyDelete));
  String name(entry.name);
  fm->addForm(new FormYesNo(&question, &name, nullptr, 0, false, 0), true);
  if (fm->result != 0) session.startDelete(entry);
}

bool FormFileTransferDialog::buttonClicked(ButtonCode code, int) {
  switch (session.key(uint32_t(code))) {
    case FTS::ACT_NONE:
      return false;
    case FTS::ACT_CLOSE:
      removeForm();
      return true;
    case FTS::ACT_DOWNLOAD:
      downloadRow(content->focusedIndex);
      break;
    case FTS::ACT_REFRESH:
      session.refresh();
      break;
    case FTS::ACT_DELETE:
      deleteRow(content->focusedIndex);
      break;
    default:
      break;
  }
  checkButtons();
  return true;
}

bool FormFileTransferDialog::timerCallback() {
  switch (session.tick()) {
    case FTS::STEP_CLOSE:
      removeForm();
      return true;
    case FTS::STEP_REBUILD:
      buildMenu();
      break;
    default:
      break;
  }
  checkButtons();
  return true;
}

void FormFileTransferDialog::printForm(DisplayAdapter* a) {
  if (!transferRunning()) return;
  if (session.exitPrompt) {
    const char* q = FTS::message(FTS::kMsgReallyExit).data;
    a->string((int(width) - Font::getFontWidth(2, q, -1)) / 2, 30, q, 2);
  }
  uint32_t done = 0, total = 0;
  if (!session.ftp.getOperationProgress(&done, &total)) return;
  String progress;
  if (session.ftp.operation() == DeviceFTP::OP_LIST) progress.int2string(int(done), 0, 0, '.', false);
  else appendFileSize(progress, int(done));
  if (total) {
    progress.append(" / ");
    appendFileSize(progress, int(total));
    setColor(a, 8);
    a->rectangle(10, 80, unsigned(width - 20), 30);
    const uint64_t bar = uint64_t(width - 32) * (done > total ? total : done) / total;
    a->filledRectangle(12, 82, unsigned(bar), 26);
  } else {
    const Image& wait = Images::WaitSmall;
    a->bitmap(wait, (int(width) - wait.width) / 2, (int(height) - wait.height) / 2);
  }
  setColor(a, 1);
  ftRight(a, progress.data, int(width) - 10, 125, 0);
  if (session.localPath.length) ftRight(a, session.localPath.data, int(width) - 10, 55, 1);
}
