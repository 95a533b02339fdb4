/*
 * Fills a menu group in a fixed order, with the links of Lua apps registered for menu 3 after the
 * built-in rows. Apps therefore do not shift the positions of the rows before them.
 */
#include "menus/formadvancedmenu.h"

#include "lua/lua.h"
#include "audio/formvoicecommand.h"
#include "menus/menucodes.h"
#include "system-screens/systemhooks.h"
#include "ui/images.h"
#include "ui/textcomponents.h"

namespace {

constexpr int kAdTitle = 266;
constexpr int kAdVoiceCommands = 649;

}  // namespace

Form* FormAdvancedMenu::instance(void*) { return new FormAdvancedMenu(); }

FormAdvancedMenu::FormAdvancedMenu() : GroupMenu(kAdTitle) {
  // The rows must exist before restoreRow can focus one of them.
  addRows();
  restoreRow();
}

void FormAdvancedMenu::addRows() {
  for (int code : {MC_OTHER_OPTIONS, MC_STICKS, MC_TRAINER, MC_LOGICAL, MC_EVENT_SOUNDS, MC_SOUND_OF_CONTROLS,
                   MC_TELEMETRY_CONTROLS})
    addRow(code);
  // Voice commands have no menu code of their own.
  content->addComponent(
      new Link(text(kAdVoiceCommands), -1, FormVoiceCommand::instance, &Images::Microphone));
  addRow(MC_SEQUENCER);
  addRow(MC_ACCELEROMETER);
  Lua::appendLuaLinks(content, 3);
}
