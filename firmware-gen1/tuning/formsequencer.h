// "Sequencer" (FormSequencer): two of the model's ten sequencers as curve strips on a time
// axis; the selected one's switch and the points of its curve edited at a time cursor that
// follows a running sequencer. "Sequencer - Advanced" (FormSequencerAdvanced): its label, the
// channel it overwrites, its path type, cycling, always finishing, and its reset.
#pragma once

#include <stdint.h>

#include "menus/seqedit.h"
#include "runtime/fwstring.h"
#include "ui/form.h"

class Buttonbox;
class Inputbox;
class Intbox;
class LinkSmall;
class Model;
class Selectbox;
class Textbox;

class FormSequencer : public Form {
public:
  FormSequencer();
  static Form* instance(void*) { return new FormSequencer(); }

  void buildMenu();
  void setValues();
  void updateSequence();
  void checkButtons();
  static void selectedIndexChanged(void* context, FormComponent* sender);
  static void advancedClicked(void* context, FormComponent* sender);
  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int getTimeout() override { return 100; }
  void printForm(DisplayAdapter* adapter) override;
  // One sequencer's strip in the adapter's box, scrolled by `scroll` pixels.
  void printSlider(DisplayAdapter* adapter, int index, int scroll, bool selected);

  Model* model;
  int selected = 0;
  int lowerSlot = 0;  // 1: the selected sequencer is in the lower strip
  int current = -1;   // the point at the cursor in the shown curve
  uint8_t loading = 0;
  seqedit::Follow follow;
  Inputbox* switchBox = nullptr;
  Intbox* timeBox = nullptr;
  Intbox* valueBox = nullptr;
  LinkSmall* advancedLink = nullptr;

private:
  Sequencer* sequencer();
  String title_, ok_, advanced_;
};

class FormSequencerAdvanced : public Form {
public:
  static constexpr int kLabelLength = 10;

  FormSequencerAdvanced(Model* model, int index);
  ~FormSequencerAdvanced() override;

  void setValues();
  static void selectedIndexChanged(void* context, FormComponent* sender);
  static void buttonChanged(void* context, FormComponent* sender);
  bool buttonClicked(ButtonCode code, int count) override;

  Model* model;
  Sequencer* seq;
  uint8_t loading = 0;
  Textbox* labelBox = nullptr;
  Selectbox* channelBox = nullptr;
  Selectbox* pathBox = nullptr;
  Buttonbox* cycleButton = nullptr;
  Buttonbox* finishButton = nullptr;
  int channelCount = 0;

private:
  String title_, clr_, ok_, heading_;
  String* channels_[25] = {};
  String* paths_[2] = {};
};
