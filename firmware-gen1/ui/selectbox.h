// Selection boxes: one entry of a list, edited in place with UP and DOWN (each change is
// reported at once, ESC restores, releasing ENTER confirms, holding ENTER resets to the first
// entry) or in a picker form. The lists belong to the caller.
#pragma once

#include "runtime/fwstring.h"
#include "ui/formcomponent.h"

// The editing scheme shared by Selectbox, CharSelectbox and KeyValueSelectbox.
class ListBox : public FormComponent {
public:
  enum : uint8_t { EDITING = 1, CONFIRM_PENDING = 2, USE_PICKER = 4, ALIGN_RIGHT = 8 };
  int16_t count;
  int16_t index;       // the entry shown
  int16_t savedIndex;  // the entry confirmed last
  Font_Enum font;
  uint8_t boxFlags;

  int16_t selectedIndex() const { return index; }
  bool setFocus(bool focus) override;
  bool buttonClicked(ButtonCode code, int count) override;
  void printComponent(DisplayAdapter* adapter, bool focused) override;
  bool editing() const { return boxFlags & EDITING; }

protected:
  ListBox(int16_t count, bool hasList, Font_Enum font);
  // The text of the entry shown (index >= 0).
  virtual const char* shownText() = 0;
  // False when the box has no list to show (an index past -1 is then never taken).
  virtual bool hasList() const = 0;
  int16_t entries() const { return hasList() && count > 0 ? count : 0; }
  // Called after index changed.
  virtual void indexChanged() {}
  // A release that confirms: handled or not.
  virtual bool releaseHandled() const { return false; }
  // Where the text stands: against the list icon (the default), or at the padding (a Selectbox
  // made left-aligned).
  bool alignedRight() const { return (boxFlags & ALIGN_RIGHT) != 0; }
  void setFlag(uint8_t bit, bool on) { boxFlags = uint8_t(on ? boxFlags | bit : boxFlags & ~bit); }
};

class Selectbox : public ListBox {
public:
  String** options;

  Selectbox(String** options, int count, Font_Enum font, bool alignRight);
  void setIndex(int i);
  void setOptions(String** options, int count);

protected:
  const char* shownText() override { return options[index]->data; }
  bool hasList() const override { return options != nullptr; }
};

class CharSelectbox : public ListBox {
public:
  const char* const* options;
  String text;  // the shown entry without bytes of 0x80 and above

  CharSelectbox(const char* const* options, int count, Font_Enum font);
  void setIndex(int i);

protected:
  const char* shownText() override { return text.data; }
  bool hasList() const override { return options != nullptr; }
  void indexChanged() override;
  bool releaseHandled() const override { return true; }
};

class KeyValueSelectbox : public ListBox {
public:
  String** options;
  const int16_t* values;  // null: an entry's value is its index

  KeyValueSelectbox(String** options, const int16_t* values, int count, Font_Enum font);
  int16_t selectedValue();
  void setValue(int16_t v);

protected:
  const char* shownText() override { return options ? options[index]->data : nullptr; }
  bool hasList() const override { return options != nullptr; }
};

class FileSelectbox : public FormComponent {
public:
  const char** files;
  int16_t count;
  int16_t index;
  Font_Enum font;
  String text;  // ASCII copy of the chosen name

  FileSelectbox(const char** files, int count, Font_Enum font);
  void setIndex(int i);
  const char* selectedValue() const;
  void printComponent(DisplayAdapter* adapter, bool focused) override;
  bool buttonClicked(ButtonCode code, int count) override;
};

class Channelbox : public FormComponent {
public:
  int8_t channel;
  String label;
  Font_Enum font;

  Channelbox(int8_t channel, Font_Enum font);
  void setValue(int8_t c) { channel = c; }
  // "...", "N/A", "Ch.3" or "3)" by the channel and the width.
  void numberText(String* out) const;
  void printComponent(DisplayAdapter* adapter, bool focused) override;
  bool buttonClicked(ButtonCode code, int count) override;
};

// The text of a list box as shown: the entry, or "..." without one.
void printListText(FormComponent* box, DisplayAdapter* a, const char* text, Font_Enum font,
                   bool editing, bool alignRight, bool focused);
