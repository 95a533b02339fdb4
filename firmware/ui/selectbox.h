// Picking one entry of a list on a form row, changed in place: Enter starts editing, Up and
// Down move through the options without wrap-around, a short Enter confirms on release,
// Enter held until it repeats selects the default, Escape restores the confirmed choice.
// In picker mode Enter opens the full-screen list instead. A file selection box is always
// chosen in the full-screen file list.
// The option arrays and their texts belong to the form and must outlive the box.
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"
#include "ui/component.h"
#include "ui/fonttypes.h"

class Selectbox : public FormComponent {
public:
  enum : uint8_t { RIGHT_ALIGN = 0x1 };

  union {
    String* const* strings;   // when cStrings is 0
    const char* const* texts;  // when cStrings is 1
  } options;
  int32_t cStrings;
  int16_t count;
  int16_t selected;  // -1: none
  int16_t widest = -1;
  int16_t saved;
  int16_t defaultIndex = 0;
  Font_Enum font;
  uint8_t enterPending = 0;
  uint8_t pickerMode = 0;  // Enter opens the full-screen list picker
  uint8_t optionFlags;
  // A text too wide for the box is drawn in a narrower size (widget::fittingFont) before it is cut.
  bool narrowsToFit = false;

  Selectbox(String* const* options, int count, Font_Enum font, bool rightAlign);
  Selectbox(const char* const* options, int count, Font_Enum font, bool rightAlign);

  // Switches to a list of String entries; a selection beyond the new list is dropped.
  void setOptions(String* const* options, int count);
  // Selects (and confirms) an index below the count; -1 selects nothing.
  void setIndex(int index);
  void findWidestIndex();
  // The text of an option; null outside the list.
  const char* optionText(int index) const;

  int16_t componentWidth() const override;
  int16_t componentHeight() const override;
  void printComponent(DisplayAdapter* surface, bool focused) override;
  bool buttonClicked(ButtonCode code, int count) override;

  // True when there is a list with at least one option.
  bool hasOptions() const;

private:
  void start();
  void changed();
};

// A selection box whose options carry 16-bit keys, so forms read and set the key.
class KeyValueSelectbox : public Selectbox {
public:
  const uint16_t* keys = nullptr;  // parallel to the options, not owned; null: key = index

  using Selectbox::Selectbox;

  // The key of the selected option; with nothing selected the first option is selected and
  // its key returned; -1 without options.
  int selectedValue();
  // Selects the first option with this key (nothing when none has it).
  void setValue(int16_t value);
};

// A list of file names chosen in the full-screen file list; entry 0 is the "none" choice.
class FileSelectbox : public FormComponent {
public:
  const char* const* files;  // not owned
  int16_t count;
  int16_t selected;  // -1: none
  Font_Enum font;
  String shownName;  // the selected name without its non-ASCII bytes

  FileSelectbox(const char* const* files, int count, Font_Enum font);

  // Selects an index below the count; -1 selects nothing.
  void setIndex(int index);
  // The selected file name; empty outside the list.
  const char* selectedValue() const;

  // As wide as its widest file name with the list icon: never 0 wide in an automatic column.
  int16_t componentWidth() const override;
  int16_t componentHeight() const override;
  void printComponent(DisplayAdapter* surface, bool focused) override;
  bool buttonClicked(ButtonCode code, int count) override;
};
