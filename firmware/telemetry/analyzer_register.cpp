// The menus open the data analyzer by its menu code, the main screen by name.
#include "telemetry/formdataanalyzer.h"
#include "menus/menutable.h"
#include "ui/formregistry.h"

namespace {
Form* analyzerFromMainScreen(Model*, bool) { return new FormDataAnalyzer(); }
}  // namespace

REGISTER_MENU_FORM(MENU_DATA_ANALYZER, &FormDataAnalyzer::instance);
REGISTER_EXTERNAL_FORM(EXT_DATA_ANALYZER, analyzerFromMainScreen);
