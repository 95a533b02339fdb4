/*
 * Shows the tuner screen and keeps one setting, region, in a JSON file. The constructor reads the
 * file through loadRadio, and closing the form writes it through saveRadio, which copies the
 * members held in read_ and puts region in place. The state_ set by loading decides whether saving
 * copies the old members, writes a new object or leaves the file alone.
 */
#include "applications/formfmradio.h"

#include <string.h>

#include "runtime/config.h"
#include "runtime/files.h"
#include "system-screens/formyesno.h"
#include "system-screens/systemhooks.h"
#include "ui/formcomponent.h"
#include "ui/formmanager.h"
#include "ui/images.h"

FormFMRadio::FormFMRadio() : title_(text(641)), ok_(text(10)) {
  setTitle(&title_);
  setHelp(29);
  setComponent(new Frame(int16_t(width), int16_t(height - kTitleHeight), 5, false, true));
  buttons[0] = {KEY_PICTURE, &Images::Backward};
  buttons[1] = {KEY_PICTURE, &Images::Forward};
  buttons[2] = {KEY_PICTURE, &Images::ButtonLeft};
  buttons[3] = {KEY_PICTURE, &Images::ButtonRight};
  buttons[4] = {KEY_TEXT, &ok_};
  loadRadio();
}

Form* FormFMRadio::instance(void*) { return new FormFMRadio(); }

void FormFMRadio::loadRadio() {
  // The default for a missing file and for an object without an integer "Region".
  region = 0;
  const JsonError parsed = read_.Parse(ReadChunk, nullptr, kFile, nullptr);
  if (parsed == JSON_ERROR_IO) {
    state_ = FILE_MISSING;
    return;
  }
  Vector<JsonKeyValue*>* members = read_.getRoot()->getObject();
  // Readable JSON that is not an object counts as unreadable too, so saveRadio will not overwrite
  // it.
  if (parsed != JSON_OK || read_.getRoot()->grammar != JSON_OBJECT || !members) {
    state_ = FILE_UNREADABLE;
    return;
  }
  state_ = FILE_OBJECT;
  if (const int32_t* r = Json::findInt(members, "Region")) region = *r;
}

int FormFMRadio::saveRadio() {
  if (config.isLocked()) return 0;
  // A file that cannot be read is not replaced: what it holds is not known.
  if (state_ == FILE_UNREADABLE) return 0;
  Json w;
  if (w.openFile(WriteBuffer, kFile) != JSON_OK) return kSaveFailed;
  w.openObject();
  // "Region" of another type is kept as read (it read as 0).
  bool hasRegion = false;
  if (state_ == FILE_OBJECT) {
    Vector<JsonKeyValue*>* members = read_.getRoot()->getObject();
    for (unsigned i = 0; i < members->count; ++i) {
      JsonKeyValue* m = (*members)[i];
      w.openObjectVar(m->key.data);
      const bool isRegion = strcmp(m->key.data, "Region") == 0;
      // Just the first integer "Region" gets the new value; a later duplicate is copied as it was
      // read.
      if (isRegion && m->value.grammar == JSON_INT && !hasRegion) {
        w.addInt(region);
      } else {
        w.addValue(&m->value);
      }
      w.closeObjectVar();
      hasRegion |= isRegion;
    }
  }
  // Also the path for a missing file, which is created with this one member.
  if (!hasRegion) {
    w.openObjectVar("Region");
    w.addInt(region);
    w.closeObjectVar();
  }
  w.closeObject();
  return w.closeFile() == JSON_OK ? 0 : kSaveFailed;
}

bool FormFMRadio::buttonClicked(ButtonCode code, int) {
  if (code != BTN_F5 && code != BTN_ESC) return false;
  String question(text(622));
  FormManager::instance(nullptr)->addForm(new FormYesNo(&question, nullptr, nullptr, 0, false, 0),
                                          true);
  // The tuner has no driver here: either answer leaves nothing to switch off.
  if (saveRadio() != 0) Form::setStatusMessage(text(331), Form::kStatusSeconds);
  // The form closes even when saving failed; the status message is then the one sign of it.
  removeForm();
  return true;
}
