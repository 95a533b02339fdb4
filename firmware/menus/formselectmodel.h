// The model selection: the model memory twenty models a page, the current model marked, each
// model's description in a bubble; models are moved up and down, deleted (never the current
// one) and a model file is loaded through the host's file dialog.
#pragma once

#include <stdint.h>

#include "menus/modellist.h"
#include "runtime/vector.h"
#include "ui/form.h"

class FormSelectModel : public Form {
public:
  enum : uint8_t {
    FL_NEIGHBOURS = 0x01,     // getModels fills the neighbours
    FL_REBUILD = 0x02,        // rebuild at the next tick
    FL_FOCUS_MASK = 0x0C,     // focus after a rebuild (FOCUS_*)
    FL_FOCUS_CURRENT = 0x10,  // focus the current model; keys are ignored meanwhile
    FL_SAVE_FIRST = 0x20,     // save the model and the settings before the first listing
  };
  enum : uint8_t { FOCUS_SAME = 0, FOCUS_FIRST = 1, FOCUS_LAST = 2, FOCUS_DEFAULT = 3 };
  // Longest host path taken from the file dialog.
  static constexpr unsigned kPathBytes = 1024;

  Vector<ModelListItem>* models = nullptr;
  int first = 0;
  int total = 0;
  ModelListItem previous;
  ModelListItem next;
  Frame* list;
  uint8_t flags = 0;
  int currentRow = -1;

  explicit FormSelectModel(bool saveFirst);
  ~FormSelectModel() override;

  static Form* instance(void*);
  void buildMenu();
  void checkButtons();
  static void selectedIndexChanged(void* context, FormComponent* sender);
  bool buttonClicked(ButtonCode code, int count) override;
  void printForm(DisplayAdapter* surface) override;
  bool timerCallback() override;
  int16_t getTimeout() override { return 100; }

  int entryCount() const { return models ? models->count : 0; }

private:
  void setFocusMode(uint8_t mode) { flags = uint8_t((flags & ~FL_FOCUS_MASK) | (mode << 2)); }
  uint8_t focusMode() const { return uint8_t((flags & FL_FOCUS_MASK) >> 2); }
  void showResult(int code, uint8_t cls);
  void moveDown(int row);
  void moveUp(int row);
  // F3: a copy of the focused model at the end of the list.
  void copyEntry(int r);
  void deleteEntry(int row);
  void turnPage(bool forward);
  void loadFromHost();
};
