/*
 * Lets the user pick a log and up to three of its values, and hands them to the graph form. The
 * constructor loads the saved state and opens its log; openLog fills the three boxes from the log,
 * and addGraph passes on the path, the parser and the chosen sensors. Changes set state.modified,
 * which saveIfChanged tests when the unit form or this form is left. The global powerFormDisabled
 * is set by a changed choice or a failed opening and cleared on leaving.
 */
#include "telemetry/formdataanalyzer.h"

#include "hal/hal.h"
#include "telemetry/formdataanalyzerconfig.h"
#include "telemetry/formdatagraph.h"
#include "telemetry/formdataselectlog.h"
#include "menus/setupstep.h"
#include "runtime/files.h"
#include "runtime/txhelpers.h"
#include "system/formpassword.h"
#include "ui/buttonbox.h"
#include "ui/canvas.h"
#include "ui/filepage.h"
#include "ui/font.h"
#include "ui/formmanager.h"
#include "ui/images.h"
#include "ui/label.h"
#include "ui/row.h"
#include "ui/selectbox.h"

namespace {

enum : int { kAnalyzerMsgOk = 10, kAnalyzerMsgResultBase = 313, kAnalyzerMsgTitle = 56,
             kAnalyzerMsgSelectLog = 529, kAnalyzerMsgSelectVariable = 530 };
constexpr uint8_t kAnalyzerHelp = 17;
constexpr int16_t kAnalyzerSwatchWidth = 40;
const char* const kAnalyzerNoLog = "...";
const char* const kAnalyzerSeriesLabels[AnalyzerState::kSeries] = {"1)", "2)", "3)"};

// The message number is the base plus the code: code 2 shows text 315.
void analyzerShowCode(int code) {
  Form::setStatusMessage(&text(kAnalyzerMsgResultBase + code), 3);
}

}  // namespace

Form* FormDataAnalyzer::instance(void*) { return new FormDataAnalyzer(); }

// The order of the added components must fit the ROW_ constants: the path row is the third child,
// index 2, and the three series rows are 5 to 7.
FormDataAnalyzer::FormDataAnalyzer() : AnalyzerLog(kSensors), titleText(text(kAnalyzerMsgTitle)) {
  setTitle(&titleText);
  helpPage = kAnalyzerHelp;
  backgroundFlag = 6;
  setButton(2, SOFTKEY_IMAGE, &Images::Options);
  setButton(3, SOFTKEY_IMAGE_DISABLED, &Images::Graph);
  setButton(4, SOFTKEY_TEXT, &text(kAnalyzerMsgOk));
  state.load();

  const Font_Enum f0 = Font::getFont(0), f1 = Font::getFont(1);
  addComponent(new Label(text(kAnalyzerMsgSelectLog).data, false, 10, f1));
  addComponent(new Spacer(0, 4));
  addComponent(filepage::entryRow(&Images::GraphSmall, kAnalyzerNoLog, f0, "", &pathLabel, nullptr));
  addComponent(new Spacer(0, 8));
  addComponent(new Label(text(kAnalyzerMsgSelectVariable).data, false, 10, f1));
  typedef Delegate<void(DisplayAdapter*)> Draw;
  const Draw swatches[kSeries] = {Draw::from<FormDataAnalyzer, &FormDataAnalyzer::drawSwatch0>(this),
                                  Draw::from<FormDataAnalyzer, &FormDataAnalyzer::drawSwatch1>(this),
                                  Draw::from<FormDataAnalyzer, &FormDataAnalyzer::drawSwatch2>(this)};
  for (int k = 0; k < kSeries; ++k) {
    Row* row = new Row();
    row->addComponent(new Label(kAnalyzerSeriesLabels[k], false, 10, f0));
    row->addComponent(new Canvas(swatches[k], kAnalyzerSwatchWidth, int16_t(2 * Font::getFontHeight(f0))),
                      kAnalyzerSwatchWidth);
    boxes[k] = new Selectbox(static_cast<String* const*>(nullptr), 0, f0, false);
    boxes[k]->setChangeCallback(&selectedIndexChanged, this);
    row->addComponent(boxes[k]);
    addComponent(row);
  }
  // Loaded settings count as unchanged; otherwise leaving could write the file although nothing
  // was chosen.
  state.modified = 0;
  // Needs the path label and the boxes, so it comes after they are built.
  if (state.path.length) openLog();
  // Matters without a stored path, when openLog and its own call of this do not run.
  checkButtons();
  focusFront(0);
}

// Clears the global flag even when the form goes away without the exit keys.
FormDataAnalyzer::~FormDataAnalyzer() { powerFormDisabled = 0; }

void FormDataAnalyzer::drawSwatch(int series, DisplayAdapter* s) {
  Current_Color = GetGRaphColor(series);
  const int h = s->height();
  // A bar over the middle half: a height of 40 gives 20 rows starting at 10.
  s->filledRectangle(s->offsetX(), s->offsetY() + h / 4, s->width(), h / 2);
}

Telemetry* FormDataAnalyzer::chosen(int series) {
  if (series < 0 || series >= kSeries || !boxes[series]) return nullptr;
  return sensorOf(boxes[series]->selected);
}

void FormDataAnalyzer::openLog() {
  pathLabel->text.assign(state.path.length ? state.path.data : kAnalyzerNoLog);
  int selected[kSeries], preselect[kSeries];
  // The current choices are taken before setOptions replaces the lists; the base class turns them
  // into the indexes to preselect in the new log.
  for (int k = 0; k < kSeries; ++k) selected[k] = boxes[k]->selected;
  const int rc = AnalyzerLog::openLog(selected, preselect);
  if (rc != 0) {
    // Empties the boxes so that no choice of the earlier log stays on show.
    for (Selectbox* b : boxes) b->setOptions(nullptr, 0);
    pathLabel->text.assign(kAnalyzerNoLog);
    powerFormDisabled = 1;
    analyzerShowCode(rc);
    checkButtons();
    return;
  }
  Form::setStatusMessage(&parser.modelName, 1);
  for (int k = 0; k < kSeries; ++k) {
    boxes[k]->setOptions(optionTexts.data, int(optionTexts.count));
    // The index refers to the new options, so it is set after them.
    boxes[k]->setIndex(preselect[k]);
  }
  checkButtons();
}

// The graph receives pointers to members of this form, so this form must outlive it.
void FormDataAnalyzer::addGraph() {
  if (!state.path.length) return;
  FormManager::instance()->addForm(new FormDataGraph(&state.path, &parser, chosen(0), chosen(1), chosen(2)), true);
}

void FormDataAnalyzer::checkButtons() {
  const bool open = state.path.length > 0;
  // Hides everything below the path row while no log is chosen; the test against children.count
  // keeps the loop inside the list.
  for (int r = ROW_FIRST_HIDDEN; r < ROW_COUNT && r < int(children.count); ++r) children.data[r]->setVisible(open);
  setButton(3, open ? SOFTKEY_IMAGE : SOFTKEY_IMAGE_DISABLED, &Images::Graph);
}

void FormDataAnalyzer::saveIfChanged() {
  // While locked, the changes stay in memory and nothing is written.
  if (!state.modified || FormPassword::locked()) return;
  const int rc = state.save();
  if (rc != 0) analyzerShowCode(rc);
}

// One callback serves all three boxes; the sender tells which series changed.
void FormDataAnalyzer::selectedIndexChanged(void* context, FormComponent* sender) {
  auto* f = static_cast<FormDataAnalyzer*>(context);
  for (int k = 0; k < kSeries; ++k)
    if (f->boxes[k] == sender) f->choiceChanged(k, f->boxes[k]->selected);
  f->state.modified = 1;
  powerFormDisabled = 1;
}

bool FormDataAnalyzer::buttonClicked(ButtonCode code, int count) {
  // Keys that the base form takes do not reach the cases below.
  if (Form::buttonClicked(code, count)) return true;
  FormManager* fm = FormManager::instance();
  switch (code) {
    case BUTTON_F3:
      fm->addForm(new FormDataAnalyzerConfig(&state), true);
      // The unit form writes straight into state, so the log is opened again to apply new units
      // before saving. An earlier unsaved change leads here too.
      if (state.path.length && state.modified) openLog();
      saveIfChanged();
      return true;
    case BUTTON_F4:
      addGraph();
      return true;
    case BUTTON_ENTER:
      if (focusIndex == ROW_PATH) {
        fm->addForm(new FormDataSelectLog(&state.path), true);
        // Any result but 1 leaves the current log open.
        if (fm->formResult == 1) {
          openLog();
          // Marks the new path for saving when the form is left.
          state.modified = 1;
        }
        return true;
      }
      addGraph();
      return true;
    case BUTTON_F5:
    case BUTTON_ESC:
      // state belongs to this form, so it is saved before the form is removed.
      saveIfChanged();
      powerFormDisabled = 0;
      Form::removeForm();
      return true;
    default:
      return false;
  }
}
