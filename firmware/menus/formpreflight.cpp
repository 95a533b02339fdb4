#include "menus/formpreflight.h"

#include "menus/setupstep.h"
#include "runtime/config.h"
#include "runtime/txhelpers.h"
#include "ui/display.h"
#include "ui/font.h"
#include "ui/formmanager.h"
#include "ui/formregistry.h"
#include "ui/formyesno.h"
#include "ui/images.h"
#include "ui/theme.h"

namespace {

enum : int {
  PFA_TXT_OK = 10,
  PFA_TXT_REALLY_DELETE = 351,
  PFA_TXT_TITLE = 354,
  PFA_TXT_ALARM = 432,
};

constexpr uint8_t kPreflightSensorKind = 2;
constexpr int kPreflightLineX = 10;
constexpr int kPreflightLineY = 15;
constexpr int kPreflightCorner = 5;

Form* preflightScreenFactory(Model*, bool) { return new FormPreflightAlarm(); }

}  // namespace

REGISTER_EXTERNAL_FORM(EXT_PREFLIGHT_ALARM, preflightScreenFactory);

FormPreflightAlarm::FormPreflightAlarm() : model(config.getModel()) {
  setTitle(&text(PFA_TXT_TITLE));
  setButton(2, SOFTKEY_IMAGE, &Images::Delete);
  setButton(4, SOFTKEY_TEXT, &text(PFA_TXT_OK));
  timerCallback();
}

FormPreflightAlarm::~FormPreflightAlarm() { clearLines(); }

void FormPreflightAlarm::clearLines() {
  for (int i = 0; i < lines.count; ++i) delete lines.data[i];
  lines.count = 0;
}

void FormPreflightAlarm::formatLine(const AlarmSound& a, const Telemetry& t, String& out) {
  const bool sensorKind = (a.flagsA & AlarmSound::STYPE_MASK) == kPreflightSensorKind;
  out.assign(text(PFA_TXT_ALARM));
  out.append(": ");
  if (sensorKind) appendStringFromRavlet(out, t.label);
  else out.append(t.label);
  out.append((a.flagsA & AlarmSound::VAR_GREATER) ? " > " : " < ");
  out.int2string(a.value, a.decimals, 0, '.', false);
  if (sensorKind) appendStringFromRavlet(out, t.unit);
  else out.append(t.unit);
  out.append("  (");
  out.int2string(t.value, t.decimals, 0, '.', false);
  out.append(")");
}

bool FormPreflightAlarm::timerCallback() {
  clearLines();
  model->startEditing();
  for (int i = 0; AlarmSound* a = model->getAlarm(i); ++i) {
    if (!(a->flagsB & AlarmSound::PREFLIGHT) || (a->flagsB & AlarmSound::SATISFIED)) continue;
    const Telemetry t = model->getTelemetryById(a->sensorId, a->sensorParam);
    if (t.id == 0 && t.param == 0) continue;
    auto* line = new String();
    formatLine(*a, t, *line);
    lines.append(line);
    if (lines.data[lines.count - 1] != line) delete line;  // no room: the line is dropped
  }
  model->finishEditing(false);
  if (lines.count == 0) Form::removeForm();
  return true;
}

bool FormPreflightAlarm::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  switch (code) {
    case BUTTON_F3: {
      FormManager* fm = FormManager::instance();
      fm->formResult = 0;
      fm->addForm(new FormYesNo(&text(PFA_TXT_REALLY_DELETE), nullptr, nullptr, 0, false, 0), true);
      if (fm->formResult == 0) return true;
      model->startEditing();
      for (int i = 0; AlarmSound* a = model->getAlarm(i); ++i) a->flagsB |= AlarmSound::SATISFIED;
      model->finishEditing(false);
      Form::removeForm();
      return true;
    }
    case BUTTON_F5:
    case BUTTON_ESC:
      Form::removeForm();
      return true;
    default:
      return false;
  }
}

void FormPreflightAlarm::printForm(DisplayAdapter* surface) {
  Current_Color = GetColor(COLOR_ROW);
  surface->filledRoundedRectangle(surface->offsetX(), surface->offsetY(), surface->width(), surface->height(),
                                  kPreflightCorner);
  Current_Color = GetColor(COLOR_TEXT);
  const Font_Enum font = Font::getFont(1);
  const int step = Font::getFontHeight(font);
  for (int i = 0; i < lines.count; ++i)
    surface->string(surface->offsetX() + kPreflightLineX, surface->offsetY() + kPreflightLineY + i * step,
                    lines.data[i]->data, font);
}
