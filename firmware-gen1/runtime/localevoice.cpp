// The voice side of a language switch. This generation's announcement engine is not part of
// the runtime; until it registers, a language's voice tables are only checked for being
// readable: "./Voice/<code>/numbers.jsn" must parse.
#include <stdio.h>

#include "runtime/files.h"
#include "runtime/json.h"
#include "runtime/locale.h"

Voice* newLocaleVoice() { return nullptr; }
void deleteLocaleVoice(Voice*) {}

int setLocaleVoice(Voice*, const char* code) {
  char path[32];
  snprintf(path, sizeof path, "./Voice/%.2s/numbers.jsn", code);
  Json json;
  return json.Parse(ReadChunk, nullptr, path, nullptr) == JSON_OK ? 0 : 5;
}
