// The help pages of the forms, the same for both generations.
#pragma once

namespace TxHelp {
constexpr int kHelpFiles = 92;
// Help page paths relative to a language folder, by a form's help page number; 0 is none.
extern const char* const HTML_FILES[kHelpFiles];
}  // namespace TxHelp
