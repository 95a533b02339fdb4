// The help pages (the MENU tap and the applications menu's "Help") and the diagnostics form.
#include "devices/formexplorer.h"
#include "menus/menucodes.h"
#include "menus/menus.h"
#include "system-screens/formdebugconfig.h"
#include "system-screens/laterforms.h"
#include "ui/formhtmlviewer.h"
#include "ui/uihooks.h"

void registerHelpForms() {
  uiHooks().openHelp = TxHelp::RunHelp;
  registerMenuForm(MC_HELP, FormHtmlViewer::instance);
  // A page or text chosen in the file explorer; one the viewer cannot open shows its error.
  FormExplorer::pageViewer = [](const char* path) -> Form* { return new FormHtmlViewer(path); };
  registerLaterForm(LF_DEBUG_CONFIG, [](int) -> Form* { return new FormDebugConfig(); });
}
