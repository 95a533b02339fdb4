/*
 * Shows one select box for each of the analyzer's units and writes a changed choice straight into
 * the AnalyzerState it was given. It saves nothing itself but sets modified, which tells the owner
 * of the state to do so. The state must outlive the form.
 */
#include "telemetry/formdataanalyzerconfig.h"

#include "runtime/locale.h"
#include "runtime/txhelpers.h"
#include "ui/font.h"
#include "ui/label.h"
#include "ui/row.h"
#include "ui/selectbox.h"

namespace {
enum : int { kMsgAnalyzerTitle = 56, kMsgCelsius = 201, kMsgFahrenheit = 202 };
constexpr int16_t kAnalyzerCaptionWidth = 168;
constexpr uint8_t kAnalyzerHelpPage = 17;
// The degree literal is split because a C directly after \xB0 would be read as another hex digit.
const char* const kAnalyzerCaptions[AnalyzerState::kUnits] = {"[m]", "[m/s]", ("[\xC2\xB0" "C]"), "[kPa]", "[ml]",
                                                              "[ml/min]"};
}  // namespace

FormDataAnalyzerConfig::FormDataAnalyzerConfig(AnalyzerState* a)
    : analyzer(a), titleText(locale.get(kMsgAnalyzerTitle)) {
  setTitle(&titleText);
  helpPage = kAnalyzerHelpPage;
  backgroundFlag = 6;
  setButton(4, SOFTKEY_TEXT, &locale.get(MSG_OK));
  temperatureTexts[0].assign(locale.get(kMsgCelsius));
  temperatureTexts[1].assign(locale.get(kMsgFahrenheit));
  // The select box gets pointers to strings held by the form, so they live as long as it does.
  temperatureList[0] = &temperatureTexts[0];
  temperatureList[1] = &temperatureTexts[1];
  // Same order as the captions and analyzer->units. The null entry selects the temperature list,
  // whose texts come from the locale.
  const char* const* tables[AnalyzerState::kUnits] = {DistanceUnits, SpeedUnits, nullptr,
                                                      PressureUnits, VolumeUnits, FlowUnits};
  for (int u = 0; u < AnalyzerState::kUnits; ++u) {
    Row* row = new Row();
    row->addComponent(new Label(kAnalyzerCaptions[u], false, 10, Font_Enum(0)), kAnalyzerCaptionWidth);
    row->addComponent(new Label(">>", false, 4, Font_Enum(0)));
    const int count = AnalyzerState::maximumOf(u) + 1;
    Selectbox* box = tables[u] ? new Selectbox(tables[u], count, Font_Enum(0), false)
                               : new Selectbox(temperatureList, 2, Font_Enum(0), false);
    // Set before the callback is attached, so showing the stored unit does not count as a change.
    if (analyzer) box->setIndex(analyzer->units[u]);
    box->setChangeCallback(&selectedIndexChanged, this);
    boxes[u] = box;
    row->addComponent(box);
    addComponent(row);
  }
}

void FormDataAnalyzerConfig::selectedIndexChanged(void* context, FormComponent*) {
  auto* f = static_cast<FormDataAnalyzerConfig*>(context);
  if (!f->analyzer) return;
  // Copies every box, whichever changed; a box without a selection leaves its unit as it was.
  for (int u = 0; u < AnalyzerState::kUnits; ++u)
    if (f->boxes[u] && f->boxes[u]->selected >= 0) f->analyzer->units[u] = uint8_t(f->boxes[u]->selected);
  f->analyzer->modified = 1;
}

bool FormDataAnalyzerConfig::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  // Nothing to store here, as each change is already in the analyzer.
  if (code == BUTTON_F5 || code == BUTTON_ESC) {
    Form::removeForm();
    return true;
  }
  return false;
}
