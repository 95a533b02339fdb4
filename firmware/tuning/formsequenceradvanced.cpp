/*
 * Edits the settings of one sequencer that are not points: its label, output channel, path and two
 * option flags. The constructor builds the lists and widgets, setValues() fills them from the
 * sequencer, and the two callbacks write each change back at once, so closing the form has nothing
 * left to save. The sequencer pointer is fetched once and used for the life of the form. The
 * loading flag keeps the filling of widgets from being stored as an edit.
 */
#include "tuning/formsequenceradvanced.h"

#include <initializer_list>

#include "menus/seqedit.h"
#include "menus/setupstep.h"
#include "runtime/locale.h"
#include "tuning/flightscope.h"
#include "tuning/tunetexts.h"
#include "ui/buttonbox.h"
#include "ui/formmanager.h"
#include "ui/formyesno.h"
#include "ui/images.h"
#include "ui/label.h"
#include "ui/row.h"
#include "ui/selectbox.h"
#include "ui/textbox.h"

namespace {
enum : int { TXT_SQA_TITLE = 498, TXT_SQA_OVERWRITE = 499, TXT_SQA_CYCLING = 500, TXT_SQA_PATH = 501,
             TXT_SQA_SYMMETRICAL = 502, TXT_SQA_ASYMMETRICAL = 503, TXT_SQA_FINISH = 504,
             TXT_SQA_RESET = 508 };
constexpr int kSqaLabelLength = 10;

Row* sqaRow(const char* label, FormComponent* c) {
  Row* r = new Row();
  r->addComponent(new Label(label, false, 10, Font_Enum(0)));
  r->addComponent(c);
  return r;
}
}  // namespace

// A null model or an unknown index leaves sequencer null. The constructor then stops before it
// touches the model or builds a widget, and setValues() and both callbacks return early.
FormSequencerAdvanced::FormSequencerAdvanced(Model* m, int index)
    : model(m), sequencer(m ? m->getSequencer(index) : nullptr) {
  setTitle(&text(TXT_SQA_TITLE));
  setButton(1, SOFTKEY_IMAGE, &Images::ServoDisplay);
  setButton(2, SOFTKEY_TEXT, &text(TXT_CLR));
  setButton(4, SOFTKEY_TEXT, &text(MSG_OK));
  if (!sequencer) {
    removeForm();
    return;
  }
  scope::Loading guard(loading);
  model->startEditing();
  const int outputs = seqedit::channels(model);
  // Entry 0 is the dots text and channel n sits at entry n, so the list index can be compared
  // directly with outputNumber. With 8 outputs channelCount becomes 9. The loop can fill entry
  // kMaxChannels, so the array needs one place more than that.
  channelCount = 1;
  channelNames[0] = new String(text(TXT_DOTS));
  for (int n = 1; n <= outputs && n <= kMaxChannels; ++n) {
    String* name = new String();
    const ModelServo* servo = model->getServo(n - 1);
    setServoLabel(model, servo ? servo->servoCode : 0, n - 1, name);
    channelNames[channelCount++] = name;
  }
  model->finishEditing(false);
  // These two point to texts held by the locale, unlike the channel names, which are allocated
  // here.
  pathNames[0] = &locale.get(LocaleMessages(TXT_SQA_SYMMETRICAL));
  pathNames[1] = &locale.get(LocaleMessages(TXT_SQA_ASYMMETRICAL));

  Row* first = new Row();
  // Index 0 gives "[ Q1 ]  ". The string is a member, so the characters passed to the label last
  // as long as the form.
  heading.assign("[ Q");
  heading.int2string(index + 1, 0, 0, '.', false);
  heading.append(" ]  ");
  first->addComponent(new Label(heading.data, false, 5, Font_Enum(1)));
  first->addComponent(new Label(text(TXT_LABEL).data, false, 10, Font_Enum(0)));
  labelBox = new Textbox(String(""), kSqaLabelLength, Font_Enum(0), false);
  first->addComponent(labelBox);
  addComponent(first);
  addComponent(new Spacer(0, 15));
  channelBox = new Selectbox(channelNames, channelCount, Font_Enum(0), false);
  channelBox->pickerMode = 1;
  addComponent(sqaRow(text(TXT_SQA_OVERWRITE).data, channelBox));
  pathBox = new Selectbox(pathNames, 2, Font_Enum(0), false);
  addComponent(sqaRow(text(TXT_SQA_PATH).data, pathBox));
  // The picture shows the state of the flag: confirm for set, reject for clear. setValues()
  // replaces this first picture.
  cycleButton = new Buttonbox(nullptr, &Images::RejectSmall, Font_Enum(0));
  addComponent(sqaRow(text(TXT_SQA_CYCLING).data, cycleButton));
  finishButton = new Buttonbox(nullptr, &Images::RejectSmall, Font_Enum(0));
  addComponent(sqaRow(text(TXT_SQA_FINISH).data, finishButton));
  for (FormComponent* c : {static_cast<FormComponent*>(labelBox), static_cast<FormComponent*>(channelBox),
                           static_cast<FormComponent*>(pathBox)})
    c->setChangeCallback(&selectedIndexChanged, this);
  cycleButton->setChangeCallback(&buttonChanged, this);
  finishButton->setChangeCallback(&buttonChanged, this);
  // Comes last because it uses all five widgets and channelCount.
  setValues();
}

// Frees the allocated channel names, entry 0 included. The path names are not owned by the form.
FormSequencerAdvanced::~FormSequencerAdvanced() {
  for (int i = 0; i < channelCount; ++i) delete channelNames[i];
}

void FormSequencerAdvanced::setValues() {
  if (!sequencer) return;
  scope::Loading guard(loading);
  model->startEditing();
  labelBox->text.assign(sequencer->label);
  // A number beyond the list shows entry 0: with channelCount 9, outputNumber 12 selects the dots.
  channelBox->setIndex(sequencer->outputNumber < channelCount ? sequencer->outputNumber : 0);
  pathBox->setIndex((sequencer->options & Sequencer::ASYMMETRIC) ? 1 : 0);
  cycleButton->picture = (sequencer->options & Sequencer::CYCLE) ? &Images::ConfirmSmall : &Images::RejectSmall;
  finishButton->picture = (sequencer->options & Sequencer::FINISH) ? &Images::ConfirmSmall : &Images::RejectSmall;
  model->finishEditing(false);
}

// Path, label and channel are written together, whichever box changed. A call while setValues() is
// still filling them would store a mix of old and new settings, which the loading check prevents.
void FormSequencerAdvanced::selectedIndexChanged(void* context, FormComponent*) {
  auto* self = static_cast<FormSequencerAdvanced*>(context);
  if (!self || self->loading || !self->sequencer) return;
  Sequencer* s = self->sequencer;
  self->model->startEditing();
  seqedit::writeAdvanced(*s, self->pathBox->selected > 0, self->labelBox->text.data, self->channelBox->selected);
  self->model->finishEditing(true);
}

void FormSequencerAdvanced::buttonChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormSequencerAdvanced*>(context);
  if (!self || !self->sequencer) return;
  auto* b = static_cast<Buttonbox*>(sender);
  if (!b || !b->selected) return;
  // Clearing selected turns the button back into a push button, ready for the next press. A
  // callback with selected at 0 is ignored above.
  b->selected = 0;
  if (self->loading) return;
  const uint8_t bit = b == self->cycleButton ? Sequencer::CYCLE : Sequencer::FINISH;
  self->model->startEditing();
  // Each press flips just this flag and leaves the other options alone. If CYCLE was set, it is
  // now clear and the picture becomes the reject one.
  self->sequencer->options ^= bit;
  b->picture = (self->sequencer->options & bit) ? &Images::ConfirmSmall : &Images::RejectSmall;
  self->model->finishEditing(true);
}

bool FormSequencerAdvanced::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  switch (code) {
    case BUTTON_F2:
      tune::openOutputMonitor();
      return true;
    case BUTTON_F3: {
      FormManager* fm = FormManager::instance();
      // Cleared first, so that a result left by an earlier form is not taken as consent to the
      // reset.
      fm->formResult = 0;
      fm->addForm(new FormYesNo(&text(TXT_SQA_RESET), &labelBox->text, nullptr, 0, false, 0), true);
      if (fm->formResult != 0 && sequencer) {
        model->startEditing();
        seqedit::reset(*sequencer, 0);
        model->finishEditing(true);
        // The widgets still show the old settings after the reset. This comes after
        // finishEditing() because setValues() opens its own editing pair.
        setValues();
      }
      return true;
    }
    case BUTTON_F5:
    case BUTTON_ESC:
      removeForm();
      return true;
    default:
      return false;
  }
}
