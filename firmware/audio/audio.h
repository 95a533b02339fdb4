// Audio output volumes, the model's vario settings (a model record: model/vario.h), the voice
// engine carried by the language tables, and the transmitter-wide voice-command settings kept
// in "./Config.jsn".
#pragma once

#include <stdint.h>

#include "audio/voice.h"
#include "model/vario.h"
#include "runtime/audiovolumes.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"
#include "runtime/voicecommands.h"

class Json;
struct JsonKeyValue;
