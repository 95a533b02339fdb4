// The language tables: every text the firmware shows, by message id. The table starts as the
// built-in English one; a language's "./Lang/<code>/lang.jsn" overlays the texts it holds.
#pragma once

#include <stdint.h>

#include "gen_traits.h"
#include "runtime/fwstring.h"
#include "runtime/messages.h"
#include "runtime/vector.h"

class Voice;

// The voice engine that switches language with the texts; the audio layer of each generation
// supplies it. setLocaleVoice answers 0, or 5 when the language's voice tables can't be read.
Voice* newLocaleVoice();
void deleteLocaleVoice(Voice* voice);
int setLocaleVoice(Voice* voice, const char* code);

class Locale {
public:
  static constexpr int kBufferSize = gen::kLocaleBuffer;  // bytes of all loaded texts with terminators
  static constexpr int kMaxLanguages = 10;
  static constexpr int kMaxNameBytes = 15;
  // Characters (UTF-8) of a language text; a longer one is refused (see gen_traits.h).
  static constexpr int kMaxTextChars = gen::kLocaleTextChars;
  static constexpr const char* CODE_CHINESE = "zh";
  static constexpr const char* CODE_ENGLISH = "en";

  // A language code: two letters and terminators.
  struct Code {
    char text[4];
  };

  Locale();
  ~Locale();
  Locale(const Locale&) = delete;
  Locale& operator=(const Locale&) = delete;

  // English texts, empty lists, voice tables unloaded.
  void reset();

  // The text of id; message 0 (and the out-of-range flag of the texts) for an id past the table.
  String& get(LocaleMessages id);
  // The built-in English text.
  static const char* getDefault(LocaleMessages id);
  const String& yes() const { return *yes_; }
  const String& no() const { return *no_; }

  // Copies text into the language buffer and points message index at it. 0 when stored or the
  // index is out of range (nothing stored); 1 when the buffer is full.
  int setString(int index, const String* text);
  // Loads a language: 0, 5 (missing, unreadable or refused file) or the voice engine's result.
  int setLocaleFromFile(const char* code);
  // The same; the voice always follows a successful load.
  int setLocale(const char* code, bool withVoice);

  // Rebuilds the list of languages from the folders of "./Lang"; gives their names.
  Vector<String*>& getLanguages();
  const char* getCodeByIndex(int index) const;
  int getIndexByCode(const char* code) const;
  bool isChineseActive() const;
  bool isJapaneseActive() const;
  bool hasVoiceSupport() const { return voiceSupport_; }
  Voice& voice() { return *voice_; }
  int languageCount() const { return codes_.count; }
  int bufferUsed() const { return fill_; }

private:
  void pointAtDefaults();
  void clearLists();
  bool isActive(const char* code) const;

  Vector<String> texts_;
  Vector<Code> codes_;
  Vector<String*> names_;
  uint16_t fill_ = 0;
  Voice* voice_;  // owned
  bool voiceSupport_ = false;
  String* no_ = nullptr;
  String* yes_ = nullptr;
};

extern Locale locale;
