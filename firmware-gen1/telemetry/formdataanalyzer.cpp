/*
 * Lets the user pick a telemetry log and up to three of its sensors and opens their graph; a
 * second form sets the display units. Both forms work on one AnalyzerState, whose modified flag
 * decides whether anything is saved. Opening a log parses it and refills the three sensor lists.
 * Saving happens after the units form closes and when the analyzer form is destroyed.
 */
#include "telemetry/formdataanalyzer.h"

#include "telemetry/formdatagraph.h"
#include "telemetry/formdataselectlog.h"
#include "runtime/txhelpers.h"
#include "system-screens/systemhooks.h"
#include "ui/formmanager.h"
#include "ui/images.h"
#include "ui/images_sources.h"
#include "ui/selectbox.h"
#include "ui/textcomponents.h"
#include "ui/uihooks.h"

namespace {

enum : int { kDaOk = 10, kDaResultBase = 313, kDaTitle = 56, kDaSelectLog = 529, kDaSelectVariable = 530,
             kDaCelsius = 201, kDaFahrenheit = 202 };
constexpr uint8_t kDaHelp = 17;
const char* const kDaNoLog = "...";
const char* const kDaSeriesLabels[AnalyzerState::kSeries] = {"1)", "2)", "3)"};
constexpr int kDaBarX = 30, kDaBarW = 30, kDaBarH = 5;
// Screen positions 22 pixels apart, one for each sensor row. printForm draws the bars apart from
// the frame, so a change to the row layout in the constructor needs a matching change here.
constexpr int kDaBarY[AnalyzerState::kSeries] = {87, 109, 131};

// Result codes index the messages from 313 on: code 2 shows text 315.
void daShowCode(int code) { Form::setStatusMessage(text(kDaResultBase + code), 3); }

Frame* daFrame(Form* f) { return new Frame(int16_t(f->width), int16_t(f->height), 5, true, true); }

}  // namespace

Form* FormDataAnalyzer::instance(void*) { return new FormDataAnalyzer(); }

FormDataAnalyzer::FormDataAnalyzer() : AnalyzerLog(kSensors), title_(text(kDaTitle)), ok_(text(kDaOk)) {
  setTitle(&title_);
  setHelp(kDaHelp);
  buttons[2] = {KEY_PICTURE, &Images::Options};
  // The graph key starts empty; checkButtons gives it its picture once there is a log path.
  buttons[3] = {KEY_EMPTY, &Images::Graph};
  buttons[4] = {KEY_TEXT, &ok_};
  state.load();

  Frame* frame = daFrame(this);
  setComponent(frame);
  frame->addComponent(new Label(text(kDaSelectLog), FONT_14x18_BOLD));
  frame->addComponent(new Spacer(0, 4));
  Row* pathRow = new Row(2);
  auto* picture = new Buttonbox(&Images::GraphSmall);
  picture->disableFocus(true);
  pathRow->addComponent(picture, 30);
  // Kept in a member because openLog rewrites the label with each log.
  pathLabel = new Label(kDaNoLog, FONT_14x18);
  pathRow->addComponent(pathLabel, 280);
  frame->addComponent(pathRow);
  frame->addComponent(new Spacer(0, 8));
  frame->addComponent(new Label(text(kDaSelectVariable), FONT_14x18_BOLD));
  for (int k = 0; k < kSeries; ++k) {
    Row* row = new Row(2);
    row->addComponent(new Label(kDaSeriesLabels[k], FONT_14x18), 40);
    // Right-aligned against the list icon, clear of the colour bar drawn over the row.
    boxes[k] = new Selectbox(nullptr, 0, FONT_14x18, true);
    boxes[k]->callback = selectedIndexChanged;
    boxes[k]->callbackContext = this;
    row->addComponent(boxes[k], 270);
    frame->addComponent(row);
  }
  // The state just loaded counts as unmodified, so it gives saveAnalyzer nothing to save and no
  // reason to ask for an unlock.
  state.modified = 0;
  if (state.path.length) openLog();
  checkButtons();
  frame->setFocus(true, ROW_PATH);
}

// Choices of log and sensor are not saved when they are made, so this is where they are written.
// The power form, disabled by a changed choice or a failed log, is allowed again.
FormDataAnalyzer::~FormDataAnalyzer() {
  saveAndTell();
  powerFormDisabled = 0;
}

// Null for a series out of range or without a box, otherwise whatever sensorOf finds for the
// chosen list entry.
Telemetry* FormDataAnalyzer::chosen(int series) {
  if (series < 0 || series >= kSeries || !boxes[series]) return nullptr;
  return sensorOf(boxes[series]->index);
}

void FormDataAnalyzer::openLog() {
  pathLabel->setLabel(state.path.length ? state.path.data : kDaNoLog);
  int selected[kSeries], preselect[kSeries];
  // The old choices are read before the lists are replaced; the base class gets them and returns
  // the entries to preselect.
  for (int k = 0; k < kSeries; ++k) selected[k] = boxes[k]->index;
  const int rc = AnalyzerLog::openLog(selected, preselect);
  if (rc != 0) {
    // Emptied so that no box goes on offering the previous log's sensors.
    for (Selectbox* b : boxes) b->setOptions(nullptr, 0);
    pathLabel->setLabel(kDaNoLog);
    powerFormDisabled = 1;
    daShowCode(rc);
    checkButtons();
    return;
  }
  setStatusMessage(&parser.modelName, 1);
  for (int k = 0; k < kSeries; ++k) {
    // The options go in before the index, because preselect counts in the new list.
    boxes[k]->setOptions(optionTexts.data, int(optionTexts.count));
    boxes[k]->setIndex(preselect[k]);
  }
  checkButtons();
}

void FormDataAnalyzer::addGraph() {
  if (!state.path.length) return;
  // The graph form gets pointers to this form's path and parser and to the chosen sensors. They
  // must stay unchanged until the modal addForm returns.
  FormManager::instance(nullptr)->addForm(new FormDataGraph(&state.path, &parser, chosen(0), chosen(1), chosen(2)),
                                          true);
}

void FormDataAnalyzer::checkButtons() {
  const bool open = state.path.length > 0;
  // The rows from ROW_FIRST_HIDDEN on are shown only with a log path. The second bound keeps the
  // loop within the rows the frame really has.
  for (int r = ROW_FIRST_HIDDEN; r < ROW_COUNT && r < content->count(); ++r)
    content->components.data[r]->setVisible(open);
  buttons[3].kind = open ? KEY_PICTURE : KEY_EMPTY;
}

int FormDataAnalyzer::saveAnalyzer() {
  // The order matters: the unlock question comes up only when there is something to save. A
  // refused unlock also returns 0, so 0 does not prove that the state was written.
  if (!state.modified || !uiHooks().userUnlocked()) return 0;
  return state.save();
}

void FormDataAnalyzer::saveAndTell() {
  const int rc = saveAnalyzer();
  if (rc != 0) daShowCode(rc);
}

void FormDataAnalyzer::selectedIndexChanged(void* context, FormComponent* sender) {
  auto* f = static_cast<FormDataAnalyzer*>(context);
  // One callback serves the three boxes; the sender's position in boxes tells which series
  // changed.
  for (int k = 0; k < kSeries; ++k)
    if (f->boxes[k] == sender) f->choiceChanged(k, f->boxes[k]->index);
  f->state.modified = 1;
  powerFormDisabled = 1;
}

bool FormDataAnalyzer::buttonClicked(ButtonCode code, int) {
  FormManager* fm = FormManager::instance(nullptr);
  switch (code) {
    case BTN_F3:
      fm->addForm(new FormDataAnalyzerConfig(&state), true);
      // Both the units form and the sensor boxes set modified; either one reopens the log here,
      // before the state is saved.
      if (state.path.length && state.modified) openLog();
      saveAndTell();
      return true;
    case BTN_F4:
      addGraph();
      return true;
    case BTN_ENTER:
    {
      // ENTER took the frame's focus into the row: the list gets it back afterwards.
      const int row = content->focusedIndex;
      if (row == ROW_PATH) {
        fm->addForm(new FormDataSelectLog(&state.path), true);
        // Only result 1 means that a log was chosen; otherwise the current log and its lists stay.
        if (fm->result == 1) {
          openLog();
          state.modified = 1;
        }
      } else {
        addGraph();
      }
      // A negative row means nothing had the focus, and it then goes to the path row.
      content->setFocus(true, row < 0 ? ROW_PATH : row);
      return true;
    }
    case BTN_F5:
    case BTN_ESC:
      removeForm();
      return true;
    default:
      return false;
  }
}

void FormDataAnalyzer::printForm(DisplayAdapter* a) {
  if (!state.path.length) return;
  for (int k = 0; k < kSeries; ++k) {
    // The bar serves as the key to the graph, so its colour is looked up by the same series number
    // as its row.
    a->setColor(GetGRaphColor(k));
    a->filledRectangle(kDaBarX, kDaBarY[k], kDaBarW, kDaBarH);
  }
}

namespace {

// The degree sign's literal ends before the C: C is a hex digit and would otherwise be read as
// part of the escape.
const char* const kDaCaptions[AnalyzerState::kUnits] = {"[m]", "[m/s]", ("[\xC2\xB0" "C]"), "[kPa]", "[ml]",
                                                        "[ml/min]"};
// The unit rows mix two box classes without a shared index here, so each is tried in turn. -1
// means neither matched.
int16_t daIndexOf(FormComponent* box) {
  if (auto* s = dynamic_cast<Selectbox*>(box)) return s->index;
  if (auto* c = dynamic_cast<CharSelectbox*>(box)) return c->index;
  return -1;
}

}  // namespace

// The analyzer may be null: the boxes then start at entry 0 and changes are dropped.
FormDataAnalyzerConfig::FormDataAnalyzerConfig(AnalyzerState* a)
    : analyzer(a), title_(text(kDaTitle)), ok_(text(kDaOk)) {
  setTitle(&title_);
  setHelp(kDaHelp);
  buttons[4] = {KEY_TEXT, &ok_};
  temperatureTexts[0].assign(text(kDaCelsius));
  temperatureTexts[1].assign(text(kDaFahrenheit));
  // The box takes pointers, so the texts and this list are members that live as long as the form.
  temperatureList[0] = &temperatureTexts[0];
  temperatureList[1] = &temperatureTexts[1];
  // The null entry marks temperature, whose names come from the current language instead of a
  // fixed table.
  const char* const* tables[AnalyzerState::kUnits] = {DistanceUnits, SpeedUnits, nullptr,
                                                      PressureUnits, VolumeUnits, FlowUnits};
  Frame* frame = daFrame(this);
  setComponent(frame);
  for (int u = 0; u < AnalyzerState::kUnits; ++u) {
    Row* row = new Row(3);
    row->addComponent(new Label(kDaCaptions[u], FONT_14x18), 140);
    // The arrows fill most of their 30 pixels: a small margin keeps them inside.
    row->addComponent(new Label(">>", false, 2, FONT_14x18), 30);
    // maximumOf gives the highest valid index, so a maximum of 3 means 4 entries.
    const int count = AnalyzerState::maximumOf(u) + 1;
    const int at = analyzer ? analyzer->units[u] : 0;
    FormComponent* box;
    if (tables[u]) {
      auto* c = new CharSelectbox(tables[u], count, FONT_14x18);
      c->setIndex(at);
      box = c;
    } else {
      auto* s = new Selectbox(temperatureList, 2, FONT_14x18, false);
      s->setIndex(at);
      box = s;
    }
    box->callback = selectedIndexChanged;
    box->callbackContext = this;
    boxes[u] = box;
    row->addComponent(box, 140);
    frame->addComponent(row);
  }
  frame->setFocus(true, 0);
}

// Rereads every box instead of looking for the sender; the unchanged ones just write their old
// value again.
void FormDataAnalyzerConfig::selectedIndexChanged(void* context, FormComponent*) {
  auto* f = static_cast<FormDataAnalyzerConfig*>(context);
  if (!f->analyzer) return;
  for (int u = 0; u < AnalyzerState::kUnits; ++u) {
    const int16_t i = daIndexOf(f->boxes[u]);
    // An index of -1 is skipped, since as uint8_t it would be stored as 255.
    if (i >= 0) f->analyzer->units[u] = uint8_t(i);
  }
  f->analyzer->modified = 1;
}

// Closing saves nothing here: the choices are already in the shared state, and the analyzer form
// saves it once its addForm call returns.
bool FormDataAnalyzerConfig::buttonClicked(ButtonCode code, int) {
  if (code == BTN_F5 || code == BTN_ESC) {
    removeForm();
    return true;
  }
  return false;
}
