// The voice announcement engine: tables read from "./Voice/<code>/numbers.jsn" name the sound
// files of number words, units and sensor labels; an announcement of a value is the ordered
// list of those files.
#pragma once

#include <stdint.h>
#include <strings.h>

#include "gen_traits.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"

struct Telemetry;
struct AudioItem;

// One sound file name: at most 14 bytes and the terminator.
struct Filestr {
  static constexpr int kSize = 15;
  char name[kSize] = {};

  // Pick lists are ordered by name without regard to case.
  bool operator<(const Filestr& o) const { return strcasecmp(name, o.name) < 0; }
};

struct VoiceNumberItem {
  int32_t from = 0;
  int32_t to = 0;
  int32_t minus = 0;
  uint16_t group = 0;
  uint8_t genders = 0;
  Filestr file;
  char options[4] = {};
};

struct VoiceUnitItem {
  int32_t from = 0;
  int32_t to = 0;
  char unit[5] = {};
  Filestr file;
  char options[4] = {};
  uint8_t genders = 0;
};

struct VoiceLabelItem {
  enum : uint8_t { KIND_SPOKEN = 0, KIND_TRANSLATION = 1 };
  char label[gen::kVoiceLabelBytes + 1] = {};
  char text[15] = {};  // the sound file (kind 0) or the translated label (kind 1)
  uint8_t kind = KIND_SPOKEN;
};

// One part of the announcement being composed.
struct VoiceGroupItem {
  // Kinds: digits + 1 for a word of the integer part, digits + 9 for one of the decimals;
  // 14 thousands, 15 hundreds, 16 connector U, 17 connector A, 18 connector B.
  enum : int32_t { THOUSANDS = 14, HUNDREDS = 15, CONNECTOR_U = 16, CONNECTOR_A = 17, CONNECTOR_B = 18 };
  int32_t kind = 0;
  const char* file = nullptr;
};

class Voice {
public:
  static constexpr int kMaxNumbers = 128;
  static constexpr int kMaxUnits = gen::kVoiceMaxUnits;
  static constexpr int kMaxLabels = 128;
  static constexpr int kMaxGroupItems = 16;

  bool loaded = false;
  int errorLine = 0;  // reader line of the last failed load; 0 after a good one

  // Loads the tables of a language code; 0 on success, 5 on any failure.
  int setLocale(const char* code);
  // The same from a file path.
  int setLocaleFile(const char* path);
  // The label text of entry index of the label table in its current order; null past the end.
  const char* getLabel(int index) const;
  // The sound files that say the record's value: label, number words, unit. 0, or 2 when the
  // tables are not loaded (the list is then empty).
  int processVoiceOutput(const Telemetry* t, Vector<Filestr>& out);
  // The sound of status message (class, id) from "./Voice/<language>/msg.jsn": the entry of
  // that id, else the class's entries of id 0, copied into item when its type is not 0 (else
  // item is left). 0; 2 when the tables are not loaded; 5 when the file is missing or bad.
  int processVoiceMessage(int cls, int id, AudioItem* item) const;
  // Replaces the label (a buffer of at least 15 bytes) by its translation; false when the
  // tables hold none.
  bool translateLabel(char* label);

  int numberCount() const { return numberCount_; }
  int unitCount() const { return unitCount_; }
  int labelCount() const { return labelCount_; }
  const char* groups() const { return groups_.data; }

private:
  friend struct VoiceLoader;

  int findInNumbers(int32_t value, int start, uint8_t genders, bool r, bool c, bool y) const;
  int findUnit(int32_t integer, const char* unit, bool hasDecimals) const;
  int findLabel(const char* label, uint8_t kind);
  void sortLabels();
  void addItem(int32_t kind, const char* file);
  void addGroupFile(int32_t kind, Vector<Filestr>& out);
  void clearTables();

  String groups_{255};
  Filestr minusMark_, decimalMark_, silence_, thousandsWord_, hundredsWord_;
  Filestr connectorU_, connectorA_, connectorB_;
  VoiceNumberItem numbers_[kMaxNumbers];
  VoiceUnitItem units_[kMaxUnits];
  VoiceLabelItem labels_[kMaxLabels];
  VoiceGroupItem groupItems_[kMaxGroupItems];
  int numberCount_ = 0;
  int unitCount_ = 0;
  int labelCount_ = 0;
  int groupCount_ = 0;
  bool numbersSorted_ = false;
  bool unitsSorted_ = false;
  bool labelsSorted_ = false;
  bool highGroupExists_ = false;
};

// Plays the sound that "msg.jsn" of the language gives a new status message, while the voice
// tables of the language are loaded; the system alarms then pause for a second. True when a
// sound was given.
bool playStatusMessageSound();
