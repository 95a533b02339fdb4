/*
 * Provides three voice-command screens: the command list, the learning screen for one slot, and a
 * test view of template distances or noise. Slot 0 is the keyword and the higher slots are
 * commands; the same slot number indexes names, templates and rows. Mode, push-to-talk switch and
 * enabled bits live in the model, while names, templates, sensitivity and volume live in the voice
 * data reached through config. The list opens the other two screens through FormManager and takes
 * over the switch again after the learning screen closes. Learning lasts exactly as long as that
 * screen exists.
 */
#include "audio/formvoicecommand.h"

#include "audio/audio.h"
#include "audio/wordmatch.h"
#include "menus/setupstep.h"
#include "audio/voicecommands.h"
#include "audio/voicetest.h"
#include "runtime/config.h"
#include "ui/buttonbox.h"
#include "ui/display.h"
#include "ui/font.h"
#include "ui/formmanager.h"
#include "ui/formyesno.h"
#include "ui/images.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/label.h"
#include "ui/link.h"
#include "ui/row.h"
#include "ui/selectbox.h"
#include "ui/textbox.h"
#include "ui/theme.h"

namespace {

// Numbers passed to text(). The four learning steps must be consecutive entries from VC_TXT_STEP1,
// 655 to 658, because the settings form adds its loop counter to the first.
enum : int {
  VC_TXT_OFF = 7,
  VC_TXT_OK = 10,
  VC_TXT_EDIT = 12,
  VC_TXT_NONE = 25,
  VC_TXT_PERCENT = 26,
  VC_TXT_MODE = 38,
  VC_TXT_VOLUME = 47,
  VC_TXT_LABEL = 138,
  VC_TXT_ENABLED = 242,
  VC_TXT_SENSITIVITY = 514,
  VC_TXT_TITLE = 649,
  VC_TXT_PTT = 650,
  VC_TXT_KEYWORD = 651,
  VC_TXT_KEYWORD_LINK = 652,
  VC_TXT_PTT_SWITCH = 653,
  VC_TXT_LEARN = 654,
  VC_TXT_STEP1 = 655,
  VC_TXT_WAITING = 659,
  VC_TXT_RESET = 660,
  VC_TXT_GLOBAL = 661,
  VC_TXT_CHOOSE = 662,
  VC_TXT_KEYWORD_DISTANCES = 665,
  VC_TXT_NOISE = 666,
};

constexpr int kVcHelpPage = 89;
constexpr int kVcNameLength = 15;
constexpr int16_t kVcStatusY = 225;
constexpr int16_t kVcStatusPictureY = 220;

// Dereferences the pointer without a check, so config.voiceData must be set before one of these
// forms is created.
VoiceRecognitionData& vcData() { return *config.voiceData; }

const Image* vcTick(bool on) { return on ? &Images::ConfirmSmall : &Images::RejectSmall; }

bool vcTemplatePresent(int slot, int t) { return vcData().templates[slot][t].present(); }

// Asks "Reset the voice command?" (with "Keyword" for slot 0) and resets the slot on Yes.
void vcAskReset(int slot) {
  FormManager* fm = FormManager::instance();
  // The code relies on addForm with true returning after the dialog has closed, because formResult
  // is read on the next statement. A result of 0 leaves the slot untouched.
  fm->addForm(new FormYesNo(&text(VC_TXT_RESET), slot == 0 ? &text(VC_TXT_KEYWORD) : nullptr, nullptr, 0, false, 0),
              true);
  if (fm->formResult != 0) vcData().reset(slot);
}

void vcDrawImage(DisplayAdapter* surface, const Image& image, int x, int y) {
  surface->drawBitmap(image.data, x, y, image.width, image.height, Font::getFont(0), image.format);
}

}  // namespace

// ---- FormVoiceCommand ----------------------------------------------------------------------

Form* FormVoiceCommand::instance(void*) { return new FormVoiceCommand(); }

// Builds the rows for all modes once; showRows later hides those that the mode does not use, so
// pointers and child positions stay the same.
FormVoiceCommand::FormVoiceCommand() : model(config.getModel()) {
  setTitle(&text(VC_TXT_TITLE));
  helpPage = kVcHelpPage;
  setButton(1, SOFTKEY_IMAGE, &Images::Graph);
  setButton(2, SOFTKEY_IMAGE, &Images::Delete);
  setButton(3, SOFTKEY_TEXT, &text(VC_TXT_EDIT));
  setButton(4, SOFTKEY_TEXT, &text(VC_TXT_OK));
  const Font_Enum font = Font::getFont(0);
  const Font_Enum bold = Font::getFont(1);
  modeTexts[0] = text(VC_TXT_OFF).data;
  modeTexts[1] = text(VC_TXT_PTT).data;
  modeTexts[2] = text(VC_TXT_KEYWORD).data;

  model->startEditing();
  const VoiceRecognitionSettings& vs = model->voiceRecognition;
  modeRow = new Row();
  modeRow->addComponent(new Label(text(VC_TXT_MODE).data, false, 10, font));
  modeBox = new Selectbox(modeTexts, 3, font, false);
  // A stored mode above 2 has no entry in modeTexts and is shown as 0, off.
  modeBox->setIndex(vs.mode <= 2 ? vs.mode : 0);
  modeBox->setChangeCallback(&changed, this);
  modeRow->addComponent(modeBox);
  addComponent(modeRow);

  pttRow = new Row();
  pttRow->addComponent(new Label(text(VC_TXT_PTT_SWITCH).data, false, 10, font));
  pttBox = new Inputbox(&model->voiceRecognition.voiceSwitch, font);
  pttBox->setChangeCallback(&changed, this);
  pttRow->addComponent(pttBox);
  addComponent(pttRow);

  keywordLink = new LinkSmall(text(VC_TXT_KEYWORD_LINK), false, 10, font);
  // The tag carries the slot number to learnClicked; 0 selects the keyword.
  keywordLink->tag = 0;
  keywordLink->setChangeCallback(&learnClicked, this);
  addComponent(keywordLink);

  spacer = new Spacer(0, int16_t(Font::getFontHeight(font) / 2));
  addComponent(spacer);
  heading = new Row();
  heading->addComponent(new Label(text(VC_TXT_LABEL).data, false, 10, font));
  heading->addComponent(new Label(text(VC_TXT_ENABLED).data, false, 10, font));
  heading->disableFocus(true);
  addComponent(heading);

  // Starts at 1 because slot 0 has its own link above and neither a name box nor an enable button.
  // Entry 0 of the three row arrays is therefore not filled here.
  for (int slot = 1; slot < kSlots; ++slot) {
    Row* row = new Row();
    row->addComponent(new Label(VOICECMD_NAMES[slot], false, 10, bold));
    auto* name = new Textbox(vcData().commandNames[slot], kVcNameLength, font, false);
    name->setChangeCallback(&changed, this);
    row->addComponent(name);
    // Bit number slot of active holds the enabled state. With active at 6, binary 110, slots 1 and
    // 2 show a tick and slot 3 a cross.
    auto* enable = new Buttonbox(nullptr, vcTick((vs.active >> slot) & 1), font);
    enable->toggle = 1;
    enable->tag = int16_t(slot);
    enable->setChangeCallback(&enableClicked, this);
    row->addComponent(enable);
    auto* learn = new LinkSmall(text(VC_TXT_LEARN), false, 10, font);
    learn->tag = int16_t(slot);
    learn->setChangeCallback(&learnClicked, this);
    row->addComponent(learn);
    addComponent(row);
    commandRows[slot] = row;
    nameBoxes[slot] = name;
    enableBoxes[slot] = enable;
  }
  model->finishEditing(false);
  // Needs modeBox and the finished rows, so it follows the loop.
  showRows();
  setFocus(true, 0);
  checkButtons();
  // Cleared last: changed reads the mode, switch and name boxes together, and they must all exist
  // and hold stored values before it may write.
  filling = 0;
}

FormVoiceCommand::~FormVoiceCommand() { clearComponents(); }

// Shows the rows that voicecommands::rowsFor assigns to the selected mode.
void FormVoiceCommand::showRows() {
  const voicecommands::Rows rows = voicecommands::rowsFor(modeBox->selected);
  // Visibility and focus change together, so the cursor cannot land on a hidden row. The spacer
  // and heading need no focus change below.
  auto show = [](FormComponent* c, bool on) {
    c->setVisible(on);
    c->disableFocus(!on);
  };
  show(pttRow, rows.pushToTalk);
  show(keywordLink, rows.keyword);
  spacer->setVisible(rows.commands);
  heading->setVisible(rows.commands);
  for (int slot = 1; slot < kSlots; ++slot) show(commandRows[slot], rows.commands);
}

// Turns the focused child into a slot number: 0 for the keyword link, 3 for the row of slot 3, and
// -1 for anything else, such as the mode row. Hidden rows also give -1, so the delete and edit
// keys cannot act on a slot the user does not see.
int FormVoiceCommand::focusedSlot() const {
  if (focusIndex < 0 || focusIndex >= children.count) return -1;
  const FormComponent* c = children.data[focusIndex];
  if (c == keywordLink && keywordLink->isVisible()) return 0;
  for (int slot = 1; slot < kSlots; ++slot)
    if (c == commandRows[slot] && c->isVisible()) return slot;
  return -1;
}

void FormVoiceCommand::checkButtons() {
  voicecommands::commandCaption(vcData(), f1Caption);
  setButton(0, SOFTKEY_TEXT, &f1Caption);
  // Delete and edit work on the focused slot, so both captions are greyed when there is none.
  // buttonClicked makes the same test before it acts.
  const bool onSlot = focusedSlot() >= 0;
  setButton(2, onSlot ? SOFTKEY_IMAGE : SOFTKEY_IMAGE_DISABLED, &Images::Delete);
  setButton(3, onSlot ? SOFTKEY_TEXT : SOFTKEY_TEXT_DISABLED, &text(VC_TXT_EDIT));
}

// The caption depends on the voice data and the key states on the focus. Both can change without a
// change callback, so they are refreshed on the timer.
bool FormVoiceCommand::timerCallback() {
  checkButtons();
  return true;
}

// Stores mode, switch and all names together, whichever box was changed. That is why each box must
// hold the current value, including the switch after a visit to the settings form.
void FormVoiceCommand::changed(void* context, FormComponent* sender) {
  auto* self = static_cast<FormVoiceCommand*>(context);
  if (self->filling) return;
  // Entry 0 stays null, as the keyword has no name box.
  const String* names[kSlots] = {};
  for (int slot = 1; slot < kSlots; ++slot) names[slot] = &self->nameBoxes[slot]->text;
  const bool notice = voicecommands::store(*self->model, vcData(), self->modeBox->selected, self->pttBox->item, names);
  // The rows are brought in line with the new mode before the notice opens. The notice is shown
  // just for a mode change, even if store asks for it after another edit.
  if (sender == self->modeBox) {
    self->showRows();
    if (notice)
      FormManager::instance()->addForm(
          new FormYesNo(&text(VC_TXT_TITLE), &text(VC_TXT_GLOBAL), &text(VC_TXT_CHOOSE), 0, true, 0), true);
  }
  self->checkButtons();
}

void FormVoiceCommand::enableClicked(void* context, FormComponent* sender) {
  auto* self = static_cast<FormVoiceCommand*>(context);
  const int slot = sender->tag;
  // The tag is used as an array index and a bit number, so it is limited to the command slots.
  // Slot 0 is refused because the keyword has no enable button.
  if (slot < 1 || slot >= kSlots) return;
  // toggleEnabled returns the new state, so the picture follows the model rather than the button's
  // own toggle.
  self->enableBoxes[slot]->picture = vcTick(voicecommands::toggleEnabled(*self->model, slot));
}

void FormVoiceCommand::learnClicked(void* context, FormComponent* sender) {
  static_cast<FormVoiceCommand*>(context)->openSettings(sender->tag);
}

// Serves both the learn links and the F4 key, and accepts slot 0 as well as the commands.
void FormVoiceCommand::openSettings(int slot) {
  if (slot < 0 || slot >= kSlots) return;
  FormManager::instance()->addForm(new FormVoiceCommandSettings(model, slot), true);
  model->startEditing();
  // The settings form edits the same push-to-talk switch. Without this copy pttBox would keep the
  // old one, and the next call to changed would write it back over the new choice.
  pttBox->item = model->voiceRecognition.voiceSwitch;
  model->finishEditing(false);
}

bool FormVoiceCommand::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  switch (code) {
    case BUTTON_F1:
    case BUTTON_F2:
      // Both keys open the test form: F1 with the distance table, F2 with the noise view.
      FormManager::instance()->addForm(new FormVoiceRecognitionTest(code == BUTTON_F2), true);
      return true;
    case BUTTON_F3:
      // The key counts as handled even with no slot focused, so it does nothing then but is not
      // passed on.
      if (focusedSlot() >= 0) vcAskReset(focusedSlot());
      return true;
    case BUTTON_F4:
      if (focusedSlot() >= 0) openSettings(focusedSlot());
      return true;
    case BUTTON_F5:
    case BUTTON_ESC:
      Form::removeForm();
      return true;
    default:
      return false;
  }
}

// ---- FormVoiceCommandSettings --------------------------------------------------------------

FormVoiceCommandSettings::FormVoiceCommandSettings(Model* m, int s) : model(m), slot(s) {
  setTitle(&text(VC_TXT_TITLE));
  helpPage = kVcHelpPage;
  setButton(2, SOFTKEY_IMAGE, &Images::Delete);
  setButton(4, SOFTKEY_TEXT, &text(VC_TXT_OK));
  // Learning starts for this slot before anything is drawn; the destructor ends it.
  vcData().setLearning(true, slot);
  const Font_Enum font = Font::getFont(0);
  const Font_Enum bold = Font::getFont(1);
  const Font_Enum small = Font::getFont(3);

  headingText.assign("[");
  headingText.append(VOICECMD_NAMES[slot]);
  headingText.append("]  ");
  // The keyword uses a fixed text, the other slots the name the user gave them.
  headingText.append(slot == 0 ? text(VC_TXT_KEYWORD) : vcData().commandNames[slot]);
  addComponent(new Label(headingText.data, false, 10, bold));
  addComponent(new Spacer(0, int16_t(Font::getFontHeight(font))));

  model->startEditing();
  Row* ptt = new Row();
  ptt->addComponent(new Label(text(VC_TXT_PTT_SWITCH).data, false, 10, font));
  pttBox = new Inputbox(&model->voiceRecognition.voiceSwitch, font);
  pttBox->setChangeCallback(&changed, this);
  ptt->addComponent(pttBox);
  addComponent(ptt);
  model->finishEditing(false);

  // text() returns a const String but the box takes a plain pointer. The entry is shared by both
  // number boxes and must not be changed through it.
  String* percent = const_cast<String*>(&text(VC_TXT_PERCENT));
  Row* numbers = new Row();
  numbers->addComponent(new Label(text(VC_TXT_SENSITIVITY).data, false, 10, font));
  sensitivityBox = new Intbox32(0, 100, vcData().sensitivity, 1, 3, percent, font);
  sensitivityBox->setChangeCallback(&changed, this);
  numbers->addComponent(sensitivityBox);
  numbers->addComponent(new Label(text(VC_TXT_VOLUME).data, false, 10, font));
  volumeBox = new Intbox32(0, 100, vcData().volume, 1, 3, percent, font);
  volumeBox->setChangeCallback(&changed, this);
  numbers->addComponent(volumeBox);
  addComponent(numbers);
  addComponent(new Spacer(0, int16_t(Font::getFontHeight(font) / 2)));

  // Numbers the instructions from 1: i = 0 gives "1) " with text 655, and i = 3 gives "4) " with
  // text 658.
  for (int i = 0; i < 4; ++i) {
    lineTexts[i].clear();
    lineTexts[i].int2string(i + 1, 0, 0, '.', false);
    lineTexts[i].append(") ");
    lineTexts[i].append(text(VC_TXT_STEP1 + i));
    addComponent(new Label(lineTexts[i].data, false, 10, small));
  }
  // Child 0 is the heading and child 1 a spacer, so 2 is the push-to-talk row. Adding a component
  // above it means changing this number.
  setFocus(true, 2);
  filling = 0;
}

FormVoiceCommandSettings::~FormVoiceCommandSettings() {
  // Ending learning here covers each way the form can be closed, not just the keys handled in
  // buttonClicked.
  vcData().setLearning(false, -1);
  clearComponents();
}

// The switch belongs to the model and is written inside its editing section; the two levels belong
// to the voice data and are stored separately. Both parts are written whichever box changed.
void FormVoiceCommandSettings::changed(void* context, FormComponent*) {
  auto* self = static_cast<FormVoiceCommandSettings*>(context);
  if (self->filling) return;
  self->model->startEditing();
  self->model->voiceRecognition.voiceSwitch = self->pttBox->item;
  self->model->finishEditing(true);
  voicecommands::storeLevels(vcData(), self->sensitivityBox->value, self->volumeBox->value);
}

bool FormVoiceCommandSettings::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  switch (code) {
    case BUTTON_F3:
      // The form stays open after a reset, so the slot can be learned again straight away.
      vcAskReset(slot);
      return true;
    case BUTTON_F5:
    case BUTTON_ESC:
      Form::removeForm();
      return true;
    default:
      return false;
  }
}

// Builds the text at the lower right. Waiting takes precedence over an earlier result, and with no
// valid recognised command the text stays empty.
void FormVoiceCommandSettings::statusText(String* out) const {
  const VoiceRecognitionData& d = vcData();
  out->clear();
  if (d.isWaiting()) {
    out->assign(text(VC_TXT_WAITING));
  } else if (d.recognisedCommand >= 0 && d.recognisedCommand < FormVoiceCommand::kSlots) {
    out->int2string(d.recognisedCommand, 0, 0, '.', false);
    out->append(") ");
    out->append(d.commandNames[d.recognisedCommand]);
    out->append(" [");
    // A slot has three templates, so the remainder gives the template within the slot, counted
    // from 0. Command 4 with bestTemplate 13 and distance 250 reads "4) ", the name, then " [1,
    // 250]".
    out->int2string(d.bestTemplate % 3, 0, 0, '.', false);
    out->append(", ");
    out->int2string(int32_t(d.bestDistance), 0, 0, '.', false);
    out->append("]");
  }
}

void FormVoiceCommandSettings::printForm(DisplayAdapter* surface) {
  Form::printForm(surface);
  const VoiceRecognitionData& d = vcData();
  const Font_Enum font = Font::getFont(0);
  const Font_Enum bold = Font::getFont(1);
  Current_Color = GetColor(COLOR_TEXT);
  if (voiceRecognition.isWord()) vcDrawImage(surface, Images::PlayButton, 10, kVcStatusPictureY);
  // Flips each time the timestamp passes a multiple of 1000: 12900 gives 12 and false, 13100 gives
  // 13 and true.
  const bool oddSecond = (Config::getTimestamp() / 1000) & 1;
  for (int t = 0; t < 3; ++t) {
    const bool present = vcTemplatePresent(slot, t);
    const bool current = t == d.learnTemplate;
    // The template being learned alternates between the OK and none texts while the recogniser
    // waits, but just if it already exists. The other two stay steady.
    const bool blink = present && current && d.isWaiting() && oddSecond;
    const char* s = present && !blink ? text(VC_TXT_OK).data : text(VC_TXT_NONE).data;
    widget::drawText(surface, 40 + 30 * t, kVcStatusY, s, current ? bold : font);
  }
  widget::drawText(surface, 145, kVcStatusY, "=>", font);
  // The slot counts as complete when all three templates exist; one missing template turns the
  // mark into a cross.
  const bool all = vcTemplatePresent(slot, 0) && vcTemplatePresent(slot, 1) && vcTemplatePresent(slot, 2);
  // Current_Color is shared drawing state, so the alarm colour must be set back before the status
  // text is drawn.
  Current_Color = GetColor(all ? COLOR_TEXT : COLOR_ALARM);
  vcDrawImage(surface, all ? Images::ConfirmBig : Images::RejectBig, 170, kVcStatusPictureY);
  Current_Color = GetColor(COLOR_TEXT);
  String right;
  statusText(&right);
  if (right.length)
    widget::drawText(surface, surface->width() - 10 - widget::textWidth(right, font), kVcStatusY, right.data, font);
}

// ---- FormVoiceRecognitionTest --------------------------------------------------------------

FormVoiceRecognitionTest::FormVoiceRecognitionTest(bool noise) : noiseView(noise) {
  setTitle(&text(VC_TXT_TITLE));
  helpPage = kVcHelpPage;
  setButton(4, SOFTKEY_TEXT, &text(VC_TXT_OK));
  checkButtons();
}

// There are two pages, 0 and 1, so the left key is greyed on the first and the right key on the
// second. The graph key is highlighted while the noise view is shown.
void FormVoiceRecognitionTest::checkButtons() {
  setButton(1, page == 0 ? SOFTKEY_IMAGE_DISABLED : SOFTKEY_IMAGE, &Images::ButtonLeft);
  setButton(2, page == 1 ? SOFTKEY_IMAGE_DISABLED : SOFTKEY_IMAGE, &Images::ButtonRight);
  setButton(3, noiseView ? SOFTKEY_IMAGE_HIGHLIGHTED : SOFTKEY_IMAGE, &Images::Graph);
}

bool FormVoiceRecognitionTest::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  if (code == BUTTON_F5 || code == BUTTON_ESC) {
    Form::removeForm();
    return true;
  }
  // Maps the keys to the numbers voicetest::press expects. Other keys become 0; when press does
  // not accept a key, it is reported as unhandled.
  const int fkey = code == BUTTON_F2 ? 2 : code == BUTTON_F3 ? 3 : code == BUTTON_F4 ? 4 : 0;
  // press works on a copy of the view, which is taken over just when the key was accepted.
  voicetest::View view{page, noiseView};
  if (!voicetest::press(view, fkey)) return false;
  page = view.page;
  noiseView = view.graph;
  checkButtons();
  return true;
}

void FormVoiceRecognitionTest::printForm(DisplayAdapter* surface) {
  Form::printForm(surface);
  const VoiceRecognitionData& d = vcData();
  const Font_Enum bold = Font::getFont(1);
  const Font_Enum small = Font::getFont(3);
  const int boldHeight = Font::getFontHeight(bold);
  const int smallHeight = Font::getFontHeight(small);
  Current_Color = GetColor(COLOR_TEXT);
  String noise(text(VC_TXT_NOISE));
  noise.append(": 10dB");
  widget::drawText(surface, 10, 5 + boldHeight, noise.data, small);
  // The noise line above is common to both views; the distance table below belongs to the other
  // one.
  if (noiseView) return;
  widget::drawText(surface, 10, 5, text(VC_TXT_KEYWORD_DISTANCES).data, bold);
  for (int i = 0; i < 8; ++i) {
    // Page 0 covers slots 0 to 7 and page 1 slots 8 to 15, so page 1 with i = 3 is slot 11.
    const int slot = 8 * page + i;
    // Leaves room for the heading and the noise line. With font heights of 20 and 12, the first
    // row is at 37 and the third at 61.
    const int y = 5 + boldHeight + smallHeight + i * smallHeight;
    widget::drawText(surface, 10, y, VOICECMD_NAMES[slot], small);
    for (int t = 0; t < 3; ++t) {
      String cell;
      voicetest::distanceText(d, slot, t, cell);
      // One column per template, at x = 35, 135 and 235.
      widget::drawText(surface, 35 + 100 * t, y, cell.data, small);
    }
  }
}
