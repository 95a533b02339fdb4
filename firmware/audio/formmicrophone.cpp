/*
 * Puts up a form whose constructor reserves one large sample buffer and a word list, and whose
 * destructor gives both back. The key handler consumes the function keys, opens the save dialogue
 * only once recordedLength is non-zero, and closes the form on F5 or ESC. The dialogue stacks a
 * name box and an overwrite question on the form manager, reading the shared formResult after
 * each.
 */
#include "audio/formmicrophone.h"

#include "menus/setupstep.h"
#include "runtime/files.h"
#include "runtime/sdram.h"
#include "ui/display.h"
#include "ui/formmanager.h"
#include "ui/formtextbox.h"
#include "ui/formyesno.h"
#include "ui/images.h"
#include "ui/theme.h"

namespace {

enum : int {
  MIC_TXT_OK = 10,
  MIC_TXT_ERROR_OPENING = 318,
  MIC_TXT_SET_FILENAME = 552,
  MIC_TXT_OVERWRITE = 553,
  MIC_TXT_TITLE = 643,
};

constexpr uint8_t kMicStatusClass = 3;
constexpr int kMicWordsReserved = 8;
constexpr int kMicCorner = 5;

}  // namespace

Form* FormMicrophone::instance(void*) { return new FormMicrophone(); }

FormMicrophone::FormMicrophone() {
  setTitle(&text(MIC_TXT_TITLE));
  helpPage = 46;
  setButton(0, SOFTKEY_IMAGE, &Images::Rec);
  setButton(1, SOFTKEY_IMAGE, &Images::StopButton);
  setButton(2, SOFTKEY_IMAGE, &Images::PlayButton);
  setButton(3, SOFTKEY_IMAGE, &Images::Folder);
  setButton(4, SOFTKEY_TEXT, &text(MIC_TXT_OK));
  recordBuffer = static_cast<uint8_t*>(tlsf_malloc(kBufferBytes, sdram_heap));
  words = new Vector<TimeSeries>(kMicWordsReserved);
}

FormMicrophone::~FormMicrophone() {
  // The block must go back to the heap it was taken from. The list's elements are destroyed one by
  // one before the list itself, which holds them.
  if (recordBuffer) tlsf_free(recordBuffer, sdram_heap);
  recordBuffer = nullptr;
  for (int i = 0; i < words->count; ++i) words->data[i].destroy();
  delete words;
  words = nullptr;
}

bool FormMicrophone::buttonClicked(ButtonCode code, int count) {
  // The base class sees the key first, so the cases below handle just the keys it leaves.
  if (Form::buttonClicked(code, count)) return true;
  switch (code) {
    case BUTTON_F1:
    case BUTTON_F2:
    case BUTTON_F3:
      return true;
    case BUTTON_F4:
      if (recordedLength != 0) {
        String path;
        saveDialogue(&path);
      }
      return true;
    case BUTTON_F5:
    case BUTTON_ESC:
      Form::removeForm();
      return true;
    default:
      return false;
  }
}

bool FormMicrophone::saveDialogue(String* path) {
  FormManager* fm = FormManager::instance();
  Form::setStatusMessage(&text(MIC_TXT_SET_FILENAME), kMicStatusClass, 0, Form::kStatusSeconds);
  // A refused overwrite starts another round with an empty name; cancelling, an empty name or an
  // accepted path ends the loop.
  for (;;) {
    String name;
    fm->addForm(new FormTextbox(&name, kNameLength, false, false), true);
    if (fm->formResult == 0) {
      Form::setStatusMessage(static_cast<const String*>(nullptr), 0);
      return false;
    }
    if (name.length == 0) {
      Form::setStatusMessage(&text(MIC_TXT_ERROR_OPENING), Form::kStatusSeconds);
      return false;
    }
    createDir("./Audio");
    // assign starts the path afresh in each round, so "TEST" gives "./Audio/TEST.wav" even after a
    // refused name. After a refusal followed by a cancel, path still holds the refused name, so
    // callers must go by the return value.
    path->assign("./Audio/");
    path->append(name.data);
    path->append(".wav");
    FileFolder info;
    if (!fileInfo(path->data, &info)) return true;
    fm->addForm(new FormYesNo(&text(MIC_TXT_OVERWRITE), nullptr, nullptr, 0, false, 0), true);
    if (fm->formResult != 0) return true;
    Form::setStatusMessage(static_cast<const String*>(nullptr), 0);
  }
}

void FormMicrophone::printForm(DisplayAdapter* surface) {
  // The fill uses the global drawing colour, so it is set first and then switched to the text
  // colour for what is drawn next.
  Current_Color = GetColor(COLOR_ROW);
  surface->filledRoundedRectangle(surface->offsetX(), surface->offsetY(), surface->width(), surface->height(),
                                  kMicCorner);
  Current_Color = GetColor(COLOR_TEXT);
}
