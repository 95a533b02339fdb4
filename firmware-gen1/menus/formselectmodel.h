// "Select Model": the model files twenty a page with the active model marked and each model's
// description beside its row; models are moved up and down, deleted (never the active one),
// and a model is loaded from the file the user picks in the host's file dialog.
#pragma once

#include <stdint.h>

#include "menus/modellist.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"
#include "ui/form.h"

class FormSelectModel : public Form {
public:
  enum : uint8_t {
    LIST_FLAG = 0x01,        // the last flag handed to getModels
    REBUILD_PENDING = 0x02,  // the next timer call rebuilds the list
    CURSOR_MASK = 0x0C,      // cursor after a rebuild: 0 same row, 1 first row, 2 last row
    FIRST_BUILD = 0x10,      // the first listing is not built yet; keys are ignored
    SAVE_FIRST = 0x20,       // save the model and the settings before the first listing
  };
  enum : uint8_t { CURSOR_SAME = 0, CURSOR_FIRST = 1, CURSOR_LAST = 2 };
  static constexpr unsigned kPathBytes = 1024;

  Vector<ModelListItem>* models = nullptr;
  int modelCount = 0;
  int pageStart = 0;
  ModelListItem itemBefore;
  ModelListItem itemAfter;
  uint8_t listState = 0;

  explicit FormSelectModel(bool saveFirst);
  ~FormSelectModel() override;
  static Form* instance(void*);

  void buildMenu();
  void checkButtons();
  void printForm(DisplayAdapter* adapter) override;
  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int getTimeout() override { return 100; }
  static void selectedIndexChanged(void* context, FormComponent* sender);

  int entryCount() const { return models ? models->count : 0; }
  // The entry of a frame row (row 1 = entry 0), null outside the entries.
  ModelListItem* entryOfRow(int row);

private:
  void setCursorMode(uint8_t mode) { listState = uint8_t((listState & ~CURSOR_MASK) | (mode << 2)); }
  uint8_t cursorMode() const { return uint8_t((listState & CURSOR_MASK) >> 2); }
  bool isActive(const ModelListItem& item) const;
  bool moveDown(int row);
  bool moveUp(int row);
  bool deleteEntry(int row);
  void loadFromHost();
  String title_, copy_, ok_;
};
