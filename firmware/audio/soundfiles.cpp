/*
 * Handles the shared keys of the sound forms and builds their labelled rows. Whether F1 looks
 * active is worked out afresh from hasChosenFile on each timer call and after each key the base
 * form takes, so no flag has to be kept in step with the focus.
 */
#include "audio/soundfiles.h"

#include <string.h>
#include <strings.h>

#include "runtime/fwmath.h"
#include "telemetry/audioitem.h"
#include "menus/setupstep.h"
#include "ui/font.h"
#include "ui/images.h"
#include "ui/label.h"
#include "ui/row.h"

bool SoundFileForm::timerCallback() {
  checkButtons();
  return false;
}

void SoundFileForm::checkButtons() {
  setButton(0, hasChosenFile() ? SOFTKEY_IMAGE : SOFTKEY_IMAGE_DISABLED, &Images::PlayButton);
}

bool SoundFileForm::buttonClicked(ButtonCode code, int count) {
  // The base form gets the key first, so the cases below see just what it left; a key it took may
  // have changed the focused row or its file, hence the recheck.
  if (Form::buttonClicked(code, count)) {
    checkButtons();
    return true;
  }
  switch (code) {
    case BUTTON_F1:
      play();
      return true;
    case BUTTON_F2:
      return true;
    case BUTTON_F5:
    case BUTTON_ESC:
      Form::removeForm();
      return true;
    default:
      return false;
  }
}

Row* addLabelledRow(Form* form, int message, FormComponent* box) {
  Row* row = new Row();
  row->addComponent(new Label(text(message).data, false, 10, Font::getFont(0)));
  if (box) row->addComponent(box);
  form->addComponent(row);
  return row;
}

Row* addPictureRow(Form* form, int message, FormComponent* picture) {
  Row* row = new Row();
  row->addComponent(fillsRow(new Label(text(message).data, false, 10, Font::getFont(0))));
  row->addComponent(picture, kPictureCellWidth);
  form->addComponent(row);
  return row;
}
