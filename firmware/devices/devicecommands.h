// What the device command overview and the command editor of either generation do with the
// model's device commands, apart from drawing: the rows grouped by device, the texts, which
// of the editor's rows are shown, and every change stored at once.
#pragma once

#include <stdint.h>

#include "runtime/vector.h"

class InputDevicebox;
class Model;
class String;
struct Command;
struct SwitchItem;

namespace devicecommands {

enum : int {
  kMsgOk = 10,
  kMsgEdit = 12,
  kMsgNone = 25,
  kMsgPercent = 26,
  kMsgMode = 38,
  kMsgControl = 133,
  kMsgValue = 149,
  kMsgChannel = 243,
  kMsgConstant = 301,
  kMsgResultBase = 313,
  kMsgReallyDelete = 351,
  kMsgTitle = 559,
  kMsgFull = 560,
};
constexpr int kConstantMin = -125;
constexpr int kConstantMax = 125;
constexpr int kChannelsMax = 24;

// Stores a description's command in the model (or finds the stored one of the same device and
// command): its index, or -1 when the list is full.
int add(Model* model, Command* command);
// The overview's rows: the model's command index, -1 for a device's heading row.
void rows(Model* model, Vector<int16_t>* out);
// The device's name from the table, or "..." when it is not there.
void deviceName(uint32_t id, String* out);
// " [ <low>:<high> ]", each half right-aligned in five places.
void idText(uint32_t id, String* out);
// The editor's device line: the name when the device is in the table, then the ids.
void headingText(uint32_t id, String* out);
// A command's source text and raw value (its row in the overview); false without the command.
// The caller holds the model's editing.
bool source(Model* model, int index, char* text, int size, int16_t* value);
// Refreshes the overview's boxes (null on a heading row) from their rows' commands, holding the
// model's editing meanwhile; either generation's box class. ModelT is Model, complete where used.
template <class ModelT, class Box>
void refresh(ModelT* model, const Vector<int16_t>& commands, const Vector<Box*>& boxes) {
  if (!model) return;
  model->startEditing();
  for (unsigned r = 0; r < boxes.count; ++r)
    if (Box* box = boxes[r]) source(model, commands[r], box->name, int(sizeof box->name), &box->value);
  model->finishEditing(false);
}
// Deletes a command; 0 or the result code (message 313 + code).
int remove(Model* model, int index);

// What the overview form of either generation keeps beside its components: the model, the
// command it opened for and its rows.
struct Overview {
  explicit Overview(Model* m) : model(m) {}
  // Stores the command the overview opens for (addedIndex, focused when listed); false when
  // the model's list is full. Nothing to store without a command or a model.
  bool addOpened(Command* command);
  // The model's index of the command on a row; -1 for a heading row or no row.
  int commandOfRow(int row) const {
    return row >= 0 && row < int(commands.count) ? commands[unsigned(row)] : -1;
  }

  Model* model;
  int addedIndex = -1;
  Vector<InputDevicebox*> boxes;  // per row; null for a heading
  Vector<int16_t> commands;       // per row: the model's command index, -1 for a heading
};

// The editor's channel choices after "None": 16 servo channels, 24 for a model with 24.
int channelCount(Model* model);
// A channel choice's text: the servo's label on channel k (from 0).
void channelText(Model* model, int k, String* out);

// Which of the editor's rows show, by the command's flags and mode.
struct EditorRows {
  int modes = 0;              // entries of the mode box: 0, 1 (control only) or 3
  bool modeFocusable = false;
  bool control = false, channel = false, constant = false;
};
EditorRows editorRows(uint8_t options, uint8_t mode);
// The command's flags the editor goes by (input, proportional) and its mode.
uint8_t options(Model* model, int index, uint8_t* mode);
void storeMode(Model* model, int index, int mode);
// The control (its proportional flags cleared when the command may not be proportional), the
// constant (kept within -125 to 125) and the channel.
void storeInput(Model* model, int index, const SwitchItem& control, int constant, int channel);

}  // namespace devicecommands
