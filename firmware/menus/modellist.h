// The model memory's list entries: one model file's header as the model selection and the
// start-up screen show it.
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"
#include "runtime/json.h"

struct ModelListItem {
  int32_t receiverId = 0;
  String name;
  int32_t type = 1;  // 1 aeroplane, 2 helicopter, 3 general, 4 multicopter
  char fileName[16] = {};  // 15 characters and the terminator
  int16_t position = 0;  // place in the whole list from 1; 0 = no model
  uint16_t date = 0;     // FAT date
  String description;
};

// Reading stops with this code once the header has been read.
constexpr JsonError kModelHeaderRead = 6;

// The reader's value callback that reads the first "Global" object of a model file into the
// ModelListItem given as the user pointer, then stops the reading with kModelHeaderRead.
bool parseModelsCallback(JsonValue* value, JsonError* error, void* item);
