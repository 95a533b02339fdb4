#include "audio/formmicrophone.h"

#include <string.h>

#include "runtime/files.h"
#include "runtime/sdram.h"
#include "system-screens/formyesno.h"
#include "system-screens/systemhooks.h"
#include "ui/formmanager.h"
#include "ui/formtextbox.h"
#include "ui/images.h"

namespace {

enum : int { kMicOk = 10, kMicErrorOpening = 318, kMicSetFileName = 552, kMicOverwrite = 553, kMicTitle = 643 };
constexpr int kMicHelpPage = 46;
constexpr uint32_t kMicRate = 11025;

void putLe(uint8_t* p, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) p[i] = uint8_t(v >> (8 * i));
}

// A name typed for the file: not empty, and no folder of its own.
bool plainName(const String& name) {
  return name.length != 0 && !strchr(name.data, '/') && !strchr(name.data, '\\');
}

}  // namespace

FormMicrophone::FormMicrophone() : title_(text(kMicTitle)), ok_(text(kMicOk)) {
  setHelp(kMicHelpPage);
  setTitle(&title_);
  // This generation's pictures for stop and play: the small stop and the right arrow.
  buttons[0] = {KEY_PICTURE, &Images::Rec};
  buttons[1] = {KEY_PICTURE, &Images::StopSmall};
  buttons[2] = {KEY_PICTURE, &Images::ButtonRight};
  buttons[3] = {KEY_PICTURE, &Images::Folder};
  buttons[4] = {KEY_TEXT, &ok_};
  recordBuffer = static_cast<uint8_t*>(tlsf_malloc(kBufferBytes, sdram_heap));
}

FormMicrophone::~FormMicrophone() {
  if (recordBuffer) tlsf_free(recordBuffer, sdram_heap);
  recordBuffer = nullptr;
  for (unsigned i = 0; i < words.count; ++i) words.data[i].destroy();
}

bool FormMicrophone::buttonClicked(ButtonCode code, int) {
  switch (code) {
    case BTN_F1:
    case BTN_F2:
    case BTN_F3:
      return true;
    case BTN_F4:
      if (recordedLength != 0) {
        String path;
        if (saveDialogue(&path) && !saveRecording(path.data))
          Form::setStatusMessage(text(kMicErrorOpening), Form::kStatusSeconds);
      }
      return true;
    case BTN_F5:
    case BTN_ESC:
      removeForm();
      return true;
    default:
      return false;
  }
}

bool FormMicrophone::saveDialogue(String* path) {
  FormManager* fm = FormManager::instance(nullptr);
  Form::setStatusMessage(text(kMicSetFileName), Form::kStatusSeconds);
  for (;;) {
    String name;
    fm->addForm(new FormTextbox(&name, kNameLength, false), true);
    if (fm->result == 0) {
      Form::setStatusMessage("", 0);
      return false;
    }
    if (!plainName(name)) {
      Form::setStatusMessage(text(kMicErrorOpening), Form::kStatusSeconds);
      return false;
    }
    createDir("./Audio");
    path->assign("./Audio/");
    path->append(name);
    path->append(".wav");
    FileFolder info;
    if (!fileInfo(path->data, &info)) return true;
    String question(text(kMicOverwrite));
    fm->addForm(new FormYesNo(&question, nullptr, nullptr, 0, false, 0), true);
    if (fm->result != 0) return true;
    Form::setStatusMessage("", 0);
  }
}

bool FormMicrophone::saveRecording(const char* path) const {
  if (!recordBuffer || !path) return false;
  // Whole 16-bit samples of what the buffer holds.
  const uint32_t length = (recordedLength < kBufferBytes ? recordedLength : kBufferBytes) & ~1u;
  uint8_t header[44];
  memcpy(header, "RIFF", 4);
  putLe(header + 4, 36 + length, 4);
  memcpy(header + 8, "WAVEfmt ", 8);
  putLe(header + 16, 16, 4);              // format block length
  putLe(header + 20, 1, 2);               // PCM
  putLe(header + 22, 1, 2);               // mono
  putLe(header + 24, kMicRate, 4);
  putLe(header + 28, kMicRate * 2, 4);    // bytes a second
  putLe(header + 32, 2, 2);               // bytes a frame
  putLe(header + 34, 16, 2);              // bits a sample
  memcpy(header + 36, "data", 4);
  putLe(header + 40, length, 4);
  // Written beside the target and renamed over it: an old file stays whole until then.
  String temp(path);
  temp.append(".tmp");
  FILE* file = nullptr;
  if (openFileWrite(temp.data, &file) != 0) return false;
  bool ok = writeFile(header, sizeof header, &file) == 0 && writeFile(recordBuffer, length, &file) == 0 &&
            flushFile(&file) == 0;
  ok = closeFile(&file) == 0 && ok;
  if (ok && moveFile(temp.data, path) == 0) return true;
  unlinkFile(temp.data);
  return false;
}
