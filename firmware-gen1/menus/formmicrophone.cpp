/*
 * Sets up a form around a sound buffer taken from the SDRAM heap and asks for the file name a
 * recording gets. The form owns the buffer from its constructor to its destructor. F4 leads to the
 * name dialogue only once a recording exists, while F5 and Esc close the form.
 */
#include "menus/formmicrophone.h"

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
  // Null means the heap had no room; otherwise the buffer must go back to the same heap it came
  // from.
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
        saveDialogue(&path);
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

// Returns true with the path filled when the name is free or may be overwritten, false when the
// text box ends with result 0 or the name is empty. No to overwriting repeats the loop with a
// fresh, empty name.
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
    if (name.length == 0) {
      Form::setStatusMessage(text(kMicErrorOpening), Form::kStatusSeconds);
      return false;
    }
    createDir("./Audio");
    // assign drops the path of a refused round; the name "horn" gives "./Audio/horn.wav".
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
