#include "runtime/locale.h"

#include <ctype.h>
#include <stdio.h>
#include <string.h>

#include "runtime/config.h"
#include "runtime/files.h"
#include "runtime/json.h"

Locale locale;

// Every text loaded from a language file, each with its terminator, one after the other.
char LocaleBuffer[Locale::kBufferSize];

namespace {

constexpr const char* kLangFolder = "./Lang";
constexpr int kStopBufferFull = 2;
constexpr int kStopNameTooLong = 4;
constexpr int kStopListFull = 5;
constexpr int kStopNameTaken = 6;
// A text longer than the language tables take either stops the loading (the texts read before
// it are kept) or is skipped alone, as the generation does it.
constexpr int kStopTextTooLong = 3;

// The two letters of a language code; anything else is English. Only the letters reach the
// path, so a code can never name a file outside its language folder.
void languageCode(const char* code, char out[3]) {
  out[0] = 'e';
  out[1] = 'n';
  out[2] = 0;
  if (code && isalpha(uint8_t(code[0])) && isalpha(uint8_t(code[1]))) {
    out[0] = code[0];
    out[1] = code[1];
  }
}

int utf8Chars(const String& s) {
  int n = 0;
  for (int i = 0; i < s.length; i++)
    if ((uint8_t(s.data[i]) & 0xC0) != 0x80) n++;
  return n;
}

// One object of a language file: its "id" and "text", or false when it has no such pair.
bool readEntry(JsonValue* value, int32_t* id, String** text) {
  Vector<JsonKeyValue*>* members = value->getObject();
  if (!members) return false;
  int32_t* idp = Json::findInt(members, "id");
  *text = Json::findString(members, "text");
  if (!idp) return false;
  *id = *idp;
  return true;
}

bool loadCallback(JsonValue* value, JsonError* error, void* user) {
  int32_t id;
  String* text;
  if (!readEntry(value, &id, &text)) return value->grammar != JSON_OBJECT;
  Locale* self = static_cast<Locale*>(user);
  const bool tooLong = text && utf8Chars(*text) > Locale::kMaxTextChars;
  if (tooLong && gen::kLocaleLongTextStops) {
    *error = kStopTextTooLong;
  } else if (id >= 1 && text && !tooLong && self->setString(id - 1, text) != 0) {
    *error = kStopBufferFull;
  }
  return false;
}

struct NameSearch {
  Vector<String*>* names;
  bool taken;
};

bool nameCallback(JsonValue* value, JsonError* error, void* user) {
  int32_t id;
  String* text;
  if (!readEntry(value, &id, &text)) return value->grammar != JSON_OBJECT;
  if (id != 1 || !text) return false;
  NameSearch* search = static_cast<NameSearch*>(user);
  if (text->length > Locale::kMaxNameBytes) {
    *error = kStopNameTooLong;
  } else if (search->names->count >= Locale::kMaxLanguages) {
    *error = kStopListFull;
  } else {
    search->names->append(new String(*text));
    search->taken = true;
    *error = kStopNameTaken;
  }
  return false;
}

}  // namespace

Locale::Locale()
    : texts_(LOCALE_MESSAGE_COUNT), codes_(kMaxLanguages), names_(kMaxLanguages), voice_(newLocaleVoice()) {
  const String empty;
  for (int i = 0; i < LOCALE_MESSAGE_COUNT; i++) texts_.append(empty);
  pointAtDefaults();
  no_ = &texts_[MSG_NO];
  yes_ = &texts_[MSG_YES];
}

Locale::~Locale() {
  clearLists();
  deleteLocaleVoice(voice_);
}

void Locale::reset() {
  pointAtDefaults();
  clearLists();
  texts_.flags &= uint8_t(~VF_OUT_OF_RANGE);
  deleteLocaleVoice(voice_);
  voice_ = newLocaleVoice();
  voiceSupport_ = false;
}

void Locale::pointAtDefaults() {
  for (int i = 0; i < LOCALE_MESSAGE_COUNT; i++)
    texts_[i].replaceConstString(const_cast<char*>(Messages[i]), true);
  fill_ = 0;
}

void Locale::clearLists() {
  // Both lists are fixed arrays of plain elements: emptying is dropping the count.
  for (int i = 0; i < names_.count; i++) delete names_[i];
  names_.count = 0;
  codes_.count = 0;
}

String& Locale::get(LocaleMessages id) {
  // Ids past the table fall back to message 0 and leave the out-of-range flag set.
  return texts_[unsigned(id)];
}

const char* Locale::getDefault(LocaleMessages id) {
  return unsigned(id) < unsigned(LOCALE_MESSAGE_COUNT) ? Messages[id] : Messages[0];
}

int Locale::setString(int index, const String* text) {
  if (index < 0 || index >= LOCALE_MESSAGE_COUNT || !text) return 0;
  const int n = text->length + 1;
  if (fill_ + n > kBufferSize) return 1;
  char* copy = LocaleBuffer + fill_;
  memcpy(copy, text->data, size_t(n));
  texts_[index].replaceConstString(copy, true);
  fill_ = uint16_t(fill_ + n);
  return 0;
}

int Locale::setLocaleFromFile(const char* code) {
  char c[3];
  languageCode(code, c);
  char path[32];
  snprintf(path, sizeof path, "%s/%s/lang.jsn", kLangFolder, c);
  pointAtDefaults();
  Json json;
  if (json.Parse(ReadChunk, loadCallback, path, this) != 0) return 5;
  const int result = setLocaleVoice(voice_, c);
  voiceSupport_ = result == 0;
  return result;
}

int Locale::setLocale(const char* code, bool withVoice) {
  (void)withVoice;
  return setLocaleFromFile(code);
}

Vector<String*>& Locale::getLanguages() {
  clearLists();
  Vector<FileFolder> folders;
  DIR* dir = nullptr;
  if (openDir(kLangFolder, &dir) == 0) {
    FileFolder entry;
    while (readDir(kLangFolder, &dir, &entry, 0) == 0) {
      if (!(entry.attributes & kAttrDirectory)) continue;
      if (strcmp(entry.name.data, ".") == 0 || strcmp(entry.name.data, "..") == 0) continue;
      folders.append(entry);
    }
    closeDir(&dir);
  }
  folders.sort();

  for (int i = 0; i < folders.count; i++) {
    const char* name = folders[i].name.data;
    char path[300];
    snprintf(path, sizeof path, "%s/%s/lang.jsn", kLangFolder, name);
    NameSearch search{&names_, false};
    Json json;
    json.Parse(ReadChunk, nameCallback, path, &search);
    if (!search.taken && names_.count < kMaxLanguages) names_.append(new String(name));
    if (codes_.count < kMaxLanguages) {
      Code code{};
      strncpy(code.text, name, sizeof code.text - 1);
      codes_.append(code);
    }
  }
  return names_;
}

const char* Locale::getCodeByIndex(int index) const {
  if (index < 0 || index >= codes_.count) return nullptr;
  return codes_[index].text;
}

int Locale::getIndexByCode(const char* code) const {
  if (!code) return -1;
  for (int i = 0; i < codes_.count; i++)
    if (strcmp(codes_[i].text, code) == 0) return i;
  return -1;
}

bool Locale::isActive(const char* code) const {
  const int index = getIndexByCode(code);
  return index >= 0 && index == config.languageIndex;
}

bool Locale::isChineseActive() const { return isActive("zh"); }
bool Locale::isJapaneseActive() const { return isActive("jp"); }
