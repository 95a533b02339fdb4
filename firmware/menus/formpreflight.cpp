/*
 * Shows the pending pre-flight alarms as text lines made anew at each tick by alarmedit. The form
 * owns these strings and draws them from the same vector. F3 acknowledges the alarms after a
 * confirmation, while F5 and Esc close the form without acknowledging anything.
 */
#include "menus/formpreflight.h"

#include "audio/alarmedit.h"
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
};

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
  // Fills the lines at once instead of leaving the form empty until the first tick.
  timerCallback();
}

FormPreflightAlarm::~FormPreflightAlarm() { clearLines(); }

// The vector holds owning pointers, so the strings are deleted before the count drops to 0. It
// runs before each refill and in the destructor.
void FormPreflightAlarm::clearLines() {
  for (int i = 0; i < lines.count; ++i) delete lines.data[i];
  lines.count = 0;
}

void FormPreflightAlarm::formatLine(const AlarmSound& a, const Telemetry& t, String& out) {
  alarmedit::preflightLine(a, t, out);
}

bool FormPreflightAlarm::timerCallback() {
  clearLines();
  alarmedit::preflightLines(model, lines);
  if (lines.count == 0) Form::removeForm();
  return true;
}

bool FormPreflightAlarm::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  switch (code) {
    case BUTTON_F3: {
      FormManager* fm = FormManager::instance();
      // The result field is shared by the forms of the manager; zeroing it keeps an older answer
      // from counting as a yes here.
      fm->formResult = 0;
      fm->addForm(new FormYesNo(&text(PFA_TXT_REALLY_DELETE), nullptr, nullptr, 0, false, 0), true);
      if (fm->formResult == 0) return true;
      alarmedit::acknowledgeAll(model);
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

// The background goes first because the text is drawn over it. Line i starts at 15 + i * step
// below the form's top: with a font height of 20, the third line is at 55.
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
