// The model memory's list entries: one model file's header as the model selection and the
// start-up screen show it.
#pragma once

#include <stddef.h>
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

// An entry as it stands when nothing is known: type 1, everything else empty or 0.
void clearModelListItem(ModelListItem& item);
void copyModelListItem(ModelListItem& to, const ModelListItem& from);

// Reading stops with this code once the header has been read.
constexpr JsonError kModelHeaderRead = 6;

// The reader's value callback that reads the first "Global" object of a model file into the
// ModelListItem given as the user pointer, then stops the reading with kModelHeaderRead.
bool parseModelsCallback(JsonValue* value, JsonError* error, void* item);

// Models a page of the model selection holds.
constexpr int kModelPageSize = 20;

// The page of the model memory ("./Model", the ".jsn" files of at most 14 characters in the
// order of their names) that starts at index `first` (from 0): at most kModelPageSize entries
// with their headers, dates and positions. Stores the number of models in *total. With
// fillNeighbours the entries just before and after the page go to *previous and *next
// (position 0 where there is none); without it both are left as they are. The caller owns
// the page.
Vector<ModelListItem>* getModels(int first, int* total, ModelListItem* previous,
                                 ModelListItem* next, bool fillNeighbours);

// Exchanges two models' places in the list: each file keeps its first four characters (the
// number) and takes the rest of the other's name; the entries exchange everything but those
// characters and their positions. The files are renamed through a temporary name; when a
// rename fails the files are put back and the entries stay as they were. When one of the two
// is the current model, the settings' model file and the model's file name follow it after
// the files were renamed. 0, 2 when a file could not be renamed, 4 for names that cannot be
// exchanged (too short, or another file already holds a new name).
int swapModels(ModelListItem& a, ModelListItem& b);

// Removes "./Model/<name>". 0; 2 when it could not be removed; 4 for the current model or a
// name that is not a plain file name.
int deleteModel(const char* fileName);

// For a model just loaded from a host file at `path` (a card path), whose file name the load
// took from the path: true when that file is the model memory's own ("./Model/<name>"); the
// model then keeps it as its file. Otherwise the model keeps the name only when no file of
// the memory holds it (the name is cleared in fileName, `size` bytes), and the result is false.
bool keepLoadedFile(const char* path, char* fileName, size_t size);
