/*
 * Turns a telemetry value into an ordered list of sound file names, using tables that
 * setLocaleFile reads from a language's JSON file. VoiceLoader fills the tables from the parser's
 * callback, and sorting then brings them into the order the searches rely on. processVoiceOutput
 * splits the value into words, tags each with a kind in groupItems_, and then walks the template
 * groups_ to emit them in the language's order. The word buffer belongs to the engine, so one
 * engine can work on only one value at a time. After a failed load the output stays empty and an
 * error is returned.
 */
#include "audio/voice.h"

#include <stdio.h>
#include <string.h>

#include <initializer_list>

#include "audio/units.h"
#include "model/records.h"
#include "model/vectorops.h"
#include "runtime/files.h"
#include "runtime/fwmath.h"
#include "runtime/json.h"
#include "runtime/locale.h"

namespace {

constexpr JsonError kMalformed = 1;
constexpr JsonError kNoRoom = 5;
constexpr int kLoadFailed = 5;
constexpr int kNotLoaded = 2;
// Gender bits of the number words when the value's unit is not in the table.
constexpr uint8_t kNoUnitGenders = 4;
constexpr uint8_t kChineseZeroGenders = 7;
constexpr int kShortLabel = 8;  // labels up to this long are spoken from "<label>.wav"

// Shell sort with the firmware's gaps; less(a, b) orders the elements.
template <typename T, typename Less>
void shellSort(T* a, int n, Less less) {
  static const int kGaps[] = {701, 301, 132, 57, 23, 10, 4, 1};
  // Short arrays start at gap 23. The final gap of 1 is a plain insertion sort, which guarantees
  // the order.
  for (int k = n < 58 ? 4 : 0; k < 8; ++k) {
    const int g = kGaps[k];
    if (g >= n) continue;
    for (int i = g; i < n; ++i) {
      T tmp = a[i];
      int j = i;
      for (; j >= g && less(tmp, a[j - g]); j -= g) a[j] = a[j - g];
      a[j] = tmp;
    }
  }
}

// A text of at most max bytes copied into out (max + 1 bytes); false when it is longer.
bool takeText(const String* s, char* out, int max) {
  // Too long a text is refused rather than cut, and out is left untouched, so a default already
  // there survives.
  if (!s || !s->data || s->length > max) return false;
  memcpy(out, s->data, size_t(s->length) + 1);
  return true;
}

// Reads the text as binary digits and shifts once more, so bit 0 stays clear: "101" gives 5, then
// 10. A null text gives 0, which matches no gender in findInNumbers.
uint8_t genderMask(const String* s) {
  if (!s || !s->data) return 0;
  uint32_t v = 0;
  for (int i = 0; i < 8 && s->data[i]; ++i) v = (v << 1) | (s->data[i] == '1' ? 1u : 0u);
  return uint8_t(v << 1);
}

// Zero counts as one digit.
int digitCount(int64_t v) {
  int n = 1;
  while (v >= 10) {
    v /= 10;
    ++n;
  }
  return n;
}

// A null name still adds an entry; a long one is cut to fit.
void append(Vector<Filestr>& out, const char* name) {
  Filestr f;
  if (name) copyString(f.name, name, Filestr::kSize - 1);
  appendItem(out, f);
}

}  // namespace

// Reads one table entry of "numbers.jsn" into the engine.
struct VoiceLoader {
  static bool callback(JsonValue* value, JsonError* error, void* user) {
    Vector<JsonKeyValue*>* m = value->getObject();
    if (!m) return true;
    const int32_t* type = Json::findInt(m, "Type");
    // Values that are no object or carry no integer "Type" enter no table and return true; typed
    // entries return false even when they set an error.
    if (!type) return true;
    const JsonError e = entry(*static_cast<Voice*>(user), m, *type);
    if (e != 0) *error = e;
    return false;
  }

  static JsonError entry(Voice& v, Vector<JsonKeyValue*>* m, int32_t type) {
    switch (type) {
      case 0: return general(v, m);
      case 1: return number(v, m);
      case 2: return label(v, m, VoiceLabelItem::KIND_SPOKEN, "File");
      case 3: return unit(v, m);
      case 4: return label(v, m, VoiceLabelItem::KIND_TRANSLATION, "Trans");
      default: return kMalformed;
    }
  }

  static JsonError general(Voice& v, Vector<JsonKeyValue*>* m) {
    const String* groups = Json::findString(m, "Groups");
    // The template is required, since without it no number word would be emitted.
    if (!groups) return kMalformed;
    v.groups_.assign(*groups);
    const struct {
      const char* key;
      Filestr* name;
    } names[] = {{"Minus-Mark", &v.minusMark_}, {"Decimal-Mark", &v.decimalMark_}, {"Silence", &v.silence_},
                 {"T", &v.thousandsWord_},      {"H", &v.hundredsWord_},         {"U", &v.connectorU_},
                 {"A", &v.connectorA_},         {"B", &v.connectorB_}};
    // These names are optional: the result is ignored, and an absent or overlong one keeps the
    // empty name set by clearTables.
    for (const auto& n : names) takeText(Json::findString(m, n.key), n.name->name, Filestr::kSize - 1);
    return 0;
  }

  static JsonError number(Voice& v, Vector<JsonKeyValue*>* m) {
    if (v.numberCount_ >= Voice::kMaxNumbers) return kNoRoom;
    VoiceNumberItem item;
    // The file name is the only required key; the others keep the item's defaults when absent.
    if (!takeText(Json::findString(m, "File"), item.file.name, Filestr::kSize - 1)) return kMalformed;
    if (const int32_t* i = Json::findInt(m, "From")) item.from = *i;
    if (const int32_t* i = Json::findInt(m, "To")) item.to = *i;
    if (const int32_t* i = Json::findInt(m, "Minus")) item.minus = *i;
    if (const int32_t* i = Json::findInt(m, "Group")) item.group = uint16_t(*i);
    // Option texts of more than three letters are ignored as a whole.
    takeText(Json::findString(m, "Opt"), item.options, 3);
    item.genders = genderMask(Json::findString(m, "Gender"));
    v.numbers_[v.numberCount_++] = item;
    v.numbersSorted_ = false;
    return 0;
  }

  static JsonError unit(Voice& v, Vector<JsonKeyValue*>* m) {
    if (v.unitCount_ >= Voice::kMaxUnits) return kNoRoom;
    VoiceUnitItem item;
    if (!takeText(Json::findString(m, "File"), item.file.name, Filestr::kSize - 1)) return kMalformed;
    if (!takeText(Json::findString(m, "Unit"), item.unit, 4)) return kMalformed;
    if (const int32_t* i = Json::findInt(m, "From")) item.from = *i;
    if (const int32_t* i = Json::findInt(m, "To")) item.to = *i;
    takeText(Json::findString(m, "Opt"), item.options, 3);
    item.genders = genderMask(Json::findString(m, "Gender"));
    v.units_[v.unitCount_++] = item;
    v.unitsSorted_ = false;
    return 0;
  }

  // Serves both kinds of label; textKey names the key that holds the sound file or the
  // translation.
  static JsonError label(Voice& v, Vector<JsonKeyValue*>* m, uint8_t kind, const char* textKey) {
    if (v.labelCount_ >= Voice::kMaxLabels) return kNoRoom;
    VoiceLabelItem item;
    item.kind = kind;
    if (!takeText(Json::findString(m, "Label"), item.label, gen::kVoiceLabelBytes)) return kMalformed;
    if (!takeText(Json::findString(m, textKey), item.text, 14)) return kMalformed;
    v.labels_[v.labelCount_++] = item;
    v.labelsSorted_ = false;
    return 0;
  }
};

void Voice::clearTables() {
  groups_.clear();
  for (Filestr* f : {&minusMark_, &decimalMark_, &silence_, &thousandsWord_, &hundredsWord_, &connectorU_,
                     &connectorA_, &connectorB_})
    *f = Filestr();
  numberCount_ = unitCount_ = labelCount_ = 0;
  numbersSorted_ = unitsSorted_ = labelsSorted_ = false;
}

int Voice::setLocale(const char* code) {
  char path[32];
  // Only the two letters of the code name its folder.
  snprintf(path, sizeof path, "./Voice/%.2s/numbers.jsn", code ? code : "");
  return setLocaleFile(path);
}

int Voice::setLocaleFile(const char* path) {
  // The loader appends to the tables, so they must be emptied before another language is read.
  clearTables();
  loaded = false;
  errorLine = 0;
  Json json;
  if (json.Parse(ReadChunk, &VoiceLoader::callback, path, this) != JSON_OK) {
    errorLine = json.getLine();
    return kLoadFailed;
  }
  // Ascending by "From"; where ranges overlap, the search meets the entry with the lower start
  // first.
  shellSort(numbers_, numberCount_, [](const VoiceNumberItem& a, const VoiceNumberItem& b) { return a.from < b.from; });
  shellSort(units_, unitCount_, [](const VoiceUnitItem& a, const VoiceUnitItem& b) {
    const int c = strcmp(a.unit, b.unit);
    return c < 0 || (c == 0 && a.from < b.from);
  });
  numbersSorted_ = unitsSorted_ = true;
  sortLabels();
  loaded = true;
  return 0;
}

void Voice::sortLabels() {
  shellSort(labels_, labelCount_, [](const VoiceLabelItem& a, const VoiceLabelItem& b) {
    // findLabel searches by halving and compares in this same way, kind first and then label
    // without regard to case. Both have to change together.
    return a.kind < b.kind || (a.kind == b.kind && strcmpNoCase(a.label, b.label) < 0);
  });
  labelsSorted_ = true;
}

const char* Voice::getLabel(int index) const {
  return index >= 0 && index < labelCount_ ? labels_[index].label : nullptr;
}

int Voice::findLabel(const char* label, uint8_t kind) {
  if (labelCount_ == 0) return -1;
  // The loader clears the flag with each label added, so a search sorts first if that has not been
  // done.
  if (!labelsSorted_) sortLabels();
  // The key is cut to the size of a stored label, so that a longer text is compared by the part
  // that fits.
  char key[sizeof labels_[0].label];
  copyString(key, label, sizeof key - 1);
  int lo = 0, hi = labelCount_ - 1;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    const VoiceLabelItem& e = labels_[mid];
    const int c = e.kind != kind ? (e.kind < kind ? -1 : 1) : strcmpNoCase(e.label, key);
    if (c == 0) return mid;
    if (c < 0) lo = mid + 1;
    else hi = mid - 1;
  }
  return -1;
}

bool Voice::translateLabel(char* label) {
  if (!label) return false;
  const int i = findLabel(label, VoiceLabelItem::KIND_TRANSLATION);
  if (i < 0) return false;
  // Overwrites the caller's text in place, so the buffer needs room for Filestr::kSize bytes.
  copyString(label, labels_[i].text, Filestr::kSize - 1);
  return true;
}

// Returns the first entry from start whose range holds the value, whose options all allow it and
// which shares a gender bit. Callers pass r for a word that is not the first, c for a value with
// decimals and y for the decimal part.
int Voice::findInNumbers(int32_t value, int start, uint8_t genders, bool r, bool c, bool y) const {
  for (int i = start < 0 ? 0 : start; i < numberCount_; ++i) {
    const VoiceNumberItem& e = numbers_[i];
    if (value < e.from || value > e.to) continue;
    bool rejected = false;
    for (const char* o = e.options; *o && !rejected; ++o) {
      // Letters come in pairs: R, C and Y exclude an entry when their condition holds, N, F and Z
      // when it does not. Unknown letters have no effect here.
      switch (*o) {
        case 'R': rejected = r; break;
        case 'N': rejected = !r; break;
        case 'C': rejected = c; break;
        case 'F': rejected = !c; break;
        case 'Y': rejected = y; break;
        case 'Z': rejected = !y; break;
        default: break;
      }
    }
    if (!rejected && (e.genders & genders)) return i;
  }
  return -1;
}

int Voice::findUnit(int32_t integer, const char* unit, bool hasDecimals) const {
  int fallback = -1;
  for (int i = 0; i < unitCount_; ++i) {
    const VoiceUnitItem& e = units_[i];
    if (strcmpNoCase(e.unit, unit) != 0 || integer < e.from || integer > e.to) continue;
    // An entry without options is accepted at once.
    if (!e.options[0]) return i;
    bool rejected = false;
    for (const char* o = e.options; *o; ++o) {
      // A 'V' entry is remembered even when another of its letters rejects it, and is returned if
      // no later entry fits. The last one seen wins.
      if (*o == 'V') fallback = i;
      if (*o == 'C' && hasDecimals) rejected = true;
      if (*o == 'F' && !hasDecimals) rejected = true;
    }
    if (!rejected) return i;
  }
  return fallback;
}

void Voice::addItem(int32_t kind, const char* file) {
  // Words beyond the buffer are dropped without an error.
  if (groupCount_ >= kMaxGroupItems) return;
  groupItems_[groupCount_++] = VoiceGroupItem{kind, file};
}

// Emits the run that starts at the first word of this kind: the words of the same kind and the
// connector items between or after them, up to the next word of another kind.
void Voice::addGroupFile(int32_t kind, Vector<Filestr>& out) {
  int i = 0;
  while (i < groupCount_ && groupItems_[i].kind != kind) ++i;
  if (i < groupCount_) {
    if (kind >= 4) highGroupExists_ = true;
    for (; i < groupCount_; ++i) {
      const int32_t k = groupItems_[i].kind;
      if (k != kind && (k < VoiceGroupItem::THOUSANDS || k > VoiceGroupItem::CONNECTOR_B)) break;
      append(out, groupItems_[i].file);
    }
    return;
  }
  // Chinese speaks a zero for an empty tens place below a higher one, as in 105. It depends on the
  // template naming the higher places first, since those calls set highGroupExists_.
  if (gen::kVoiceChineseZero && kind == 3 && locale.isChineseActive() && highGroupExists_) {
    const int zero = findInNumbers(0, 0, kChineseZeroGenders, false, false, false);
    if (zero >= 0) append(out, numbers_[zero].file.name);
  }
}

int Voice::processVoiceOutput(const Telemetry* t, Vector<Filestr>& out) {
  groupCount_ = 0;
  clearVector(out);
  if (!loaded) return kNotLoaded;
  if (!t) return 0;
  // Conversion changes the record in place, so it works on a copy and the caller's record keeps
  // its unit.
  Telemetry copy = *t;
  ConvertTelemValues(&copy);

  const int d = copy.decimals;
  // The sign is kept apart because the integer part of a value such as -0.5 is 0 and would lose
  // it.
  const bool negative = copy.value < 0;
  int64_t integer = copy.value;
  int64_t decimals = 0;
  if (d > 0) {
    int64_t p = 1;
    for (int i = 0; i < d; ++i) p *= 10;
    integer = copy.value / p;
    decimals = copy.value % p;
    // Two decimal digits are kept, truncated: -12345 with 3 decimals splits into -12 and -345,
    // then -34, and ends as 12 and 34 after the sign is removed.
    for (int i = 2; i < d; ++i) decimals /= 10;
  }
  if (negative) {
    integer = -integer;
    decimals = -decimals;
  }
  const bool hasDecimals = decimals > 0;
  // Negating the smallest 32-bit value gives one more than INT32_MAX, hence the limit.
  const int32_t integer32 = integer > INT32_MAX ? INT32_MAX : int32_t(integer);

  // Label.
  const int labelIndex = findLabel(copy.label, VoiceLabelItem::KIND_SPOKEN);
  if (labelIndex >= 0) {
    append(out, labels_[labelIndex].text);
  } else {
    const size_t n = strlen(copy.label);
    // A label without a table entry names its own file; with ".wav" and the terminator it takes up
    // to 13 bytes. Longer labels are left unspoken.
    if (n >= 1 && n <= size_t(kShortLabel)) {
      char file[Filestr::kSize];
      memcpy(file, copy.label, n);
      memcpy(file + n, ".wav", 5);
      append(out, file);
    }
  }

  // Unit and the genders of the number words.
  const int unitIndex = findUnit(integer32, copy.unit, hasDecimals);
  // The unit is spoken last but looked up first, because its genders select the forms of the
  // number words.
  const uint8_t genders = unitIndex >= 0 ? units_[unitIndex].genders : kNoUnitGenders;

  // Integer part.
  if (integer == 0) {
    const int zero = findInNumbers(0, 0, genders, false, hasDecimals, false);
    if (zero >= 0) addItem(2, numbers_[zero].file.name);
  } else {
    int64_t rest = integer;
    bool first = true;
    bool pendingU = false;
    // Each word takes something off the value; a table whose words take off little would
    // otherwise go on long after the word list is full.
    for (int words = 0; words < kMaxGroupItems && groupCount_ < kMaxGroupItems; ++words) {
      // The digit count before subtraction gives the word's place: kind 2 for ones, 3 for tens, 4
      // for hundreds. If the table has words taking off 100, 20 and 3, then 123 yields kinds 4, 3
      // and 2.
      const int n = digitCount(rest);
      const int w = findInNumbers(int32_t(rest > INT32_MAX ? INT32_MAX : rest), 0, genders, !first, hasDecimals, false);
      if (w < 0) break;
      const VoiceNumberItem& e = numbers_[w];
      addItem(n + 1, e.file.name);
      // A 'U' option puts its connector after the following word, so it travels with that word's
      // group. A template with ones before tens can thus say "three and twenty".
      if (pendingU) addItem(VoiceGroupItem::CONNECTOR_U, connectorU_.name);
      const int64_t before = rest;
      rest -= e.minus;
      pendingU = false;
      for (const char* o = e.options; *o; ++o) {
        if (*o == 'A') addItem(VoiceGroupItem::CONNECTOR_A, connectorA_.name);
        if (*o == 'B') addItem(VoiceGroupItem::CONNECTOR_B, connectorB_.name);
        if (*o == 'H') addItem(VoiceGroupItem::HUNDREDS, hundredsWord_.name);
        if (*o == 'T') addItem(VoiceGroupItem::THOUSANDS, thousandsWord_.name);
        if (*o == 'U') pendingU = true;
      }
      // A word that takes nothing off would never end the value.
      if (rest <= 0 || rest >= before) break;
      // From here on the search gets r set, which brings the 'R' and 'N' options into play.
      first = false;
    }
  }

  // Decimals.
  if (hasDecimals) {
    const int zero = findInNumbers(0, 0, genders, false, true, true);
    const int shown = d < 2 ? d : 2;
    // Restores a leading zero lost in the number: 3.05 has decimals 5, one digit of two shown, so
    // a zero goes in as kind 11, the tenths place.
    if (digitCount(decimals) < shown && zero >= 0) addItem(11, numbers_[zero].file.name);
    int64_t rest = decimals;
    for (int words = 0; rest > 0 && words < kMaxGroupItems && groupCount_ < kMaxGroupItems; ++words) {
      const int n = digitCount(rest);
      const int w = findInNumbers(int32_t(rest), 0, genders, true, true, true);
      if (w < 0) break;
      const VoiceNumberItem& e = numbers_[w];
      // Decimal words use kinds 10 and 11, apart from the lower kinds of the integer's ones and
      // tens.
      addItem(n + 9, e.file.name);
      const int64_t before = rest;
      rest -= e.minus;
      for (const char* o = e.options; *o; ++o) {
        if (*o == 'B') addItem(VoiceGroupItem::CONNECTOR_B, connectorB_.name);
        // Unlike in the integer part, the connector follows its own word directly.
        if (*o == 'U') addItem(VoiceGroupItem::CONNECTOR_U, connectorU_.name);
        if (*o == 'A') addItem(VoiceGroupItem::CONNECTOR_A, connectorA_.name);
      }
      // A word that takes nothing off would repeat until the buffer is full.
      if (rest >= before) break;
    }
  }

  // The template.
  highGroupExists_ = false;
  bool afterMark = false;
  for (const char* g = groups_.data; g && *g; ++g) {
    const char ch = *g;
    if (ch >= '1' && ch <= '6') {
      // Digit '1' asks for kind 2 before the mark and kind 10 after it. Groups after the mark are
      // skipped when there are no decimals.
      if (!(afterMark && !hasDecimals)) addGroupFile((ch - '0') + (afterMark ? 9 : 1), out);
    } else if (ch == 'A') {
      append(out, connectorA_.name);
    } else if (ch == 'B') {
      append(out, connectorB_.name);
    } else if (ch == 'U') {
      append(out, connectorU_.name);
    } else if (ch == 'H') {
      // Spoken only if the value reaches that size; 'T' below works the same way from 1000.
      if (integer >= 100) append(out, hundredsWord_.name);
    } else if (ch == 'T') {
      if (integer >= 1000) append(out, thousandsWord_.name);
    } else if (ch == 'M') {
      if (negative) append(out, minusMark_.name);
    } else if (ch == 'D') {
      if (hasDecimals) {
        // The unit table may hold entries named "D" that replace the general decimal mark for
        // certain integer values.
        const int mark = findUnit(integer32, "D", true);
        append(out, mark >= 0 ? units_[mark].file.name : decimalMark_.name);
      }
      // Set even when no mark is spoken, so that the digits after it are not taken for integer
      // places.
      afterMark = true;
    }
  }

  // Unit.
  if (unitIndex >= 0) {
    append(out, units_[unitIndex].file.name);
  } else if (silence_.name[0]) {
    // Stands in for the unit when none was found and the language defines a silence file.
    append(out, silence_.name);
  }
  return 0;
}

// The caller owns the engine and releases it through deleteLocaleVoice.
Voice* newLocaleVoice() { return new Voice(); }
void deleteLocaleVoice(Voice* voice) { delete voice; }
int setLocaleVoice(Voice* voice, const char* code) { return voice->setLocale(code); }
