// "Sequencer - Advanced": name, overridden output channel, path type, cycling and finishing
// of one sequencer, and its reset.
#pragma once

#include <stdint.h>

#include "model/model.h"
#include "ui/form.h"

class Buttonbox;
class Selectbox;
class Textbox;

class FormSequencerAdvanced : public Form {
public:
  // Bounds channelNames, which has one slot beyond these 24.
  static constexpr int kMaxChannels = 24;

  FormSequencerAdvanced(Model* model, int index);
  ~FormSequencerAdvanced() override;

  void setValues();
  bool buttonClicked(ButtonCode code, int count) override;
  // Static because a component callback is a plain function with a void pointer; the context
  // carries the form.
  static void selectedIndexChanged(void* context, FormComponent* sender);
  static void buttonChanged(void* context, FormComponent* sender);

  Model* model;
  Sequencer* sequencer;
  uint8_t loading = 0;
  Textbox* labelBox = nullptr;
  Selectbox* channelBox = nullptr;
  Selectbox* pathBox = nullptr;
  Buttonbox* cycleButton = nullptr;
  Buttonbox* finishButton = nullptr;
  int channelCount = 0;

private:
  String heading;
  // Room for 24 channel names and one further entry; slots that are not filled stay null.
  String* channelNames[kMaxChannels + 1] = {};
  String* pathNames[2] = {};
};
