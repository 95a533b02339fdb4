// The companion's form of the firmware's streaming JSON reader and writer, on a QIODevice.
// Values are integers, strings, arrays and objects; keys are found without regard to case;
// output is compact. Input is read, and output written, in 128-byte chunks.
#pragma once

#include <stdint.h>

#include "fwdata/fwstring.h"
#include "fwdata/fwvector.h"
#include "korvan/fwcore/jsoncore.h"

class QIODevice;

enum JsonGrammar : uint32_t {
  JSON_EMPTY = 0,
  JSON_INT = 1,
  JSON_STRING = 2,
  JSON_ARRAY = 3,
  JSON_OBJECT = 4,
  JSON_MEMBER = 5,
  JSON_PLACEHOLDER = 6,  // a value its reader keeps elsewhere under a number of its own
};

struct JsonKeyValue;

class JsonValue {
public:
  JsonValue() = default;
  JsonValue(const JsonValue&) = delete;
  JsonValue& operator=(const JsonValue&) = delete;
  ~JsonValue() { reset(); }

  // Frees the current payload and stores the new one: for JSON_INT the integer the pointer
  // addresses is copied; for strings, arrays and objects the value takes ownership.
  void setValue(JsonGrammar type, void* value);
  void reset();

  JsonGrammar getType() const { return type; }
  String* getString() const;
  int* getInt();
  Vector<JsonValue*>* getArray() const;
  Vector<JsonKeyValue*>* getObject() const;

  // Moves the content of other into this value and leaves other empty.
  void take(JsonValue& other);

  // Frees the payload and leaves a stand-in carrying number; the number of a stand-in, else
  // false.
  void setPlaceholder(int32_t number);
  bool getPlaceholder(int32_t* number) const;

private:
  JsonGrammar type = JSON_EMPTY;
  int32_t intValue = 0;
  void* payload = nullptr;
};

struct JsonKeyValue {
  String key;
  JsonValue value;
};

struct JsonError {
  int code = 0;
};

typedef int (*JsonReadChunk)(unsigned char* buf, int count, bool first, QIODevice* device);
typedef int (*JsonWriteChunk)(unsigned char* buf, int count, bool first, bool last,
                              QIODevice* device);
typedef bool (*JsonMemberCallback)(JsonValue* value, JsonError* error, void* userData);

// Device callbacks through which all bytes pass.
int ReadChunk(unsigned char* buf, int count, bool first, QIODevice* device);
int WriteBuffer(unsigned char* buf, int count, bool first, bool last, QIODevice* device);

class Json {
public:
  enum Result { Ok = 0, ErrorIO = 2, ErrorToken = 3, ErrorGrammar = 4, ErrorMemory = 5 };
  // Input deeper than this many levels is refused as a grammar error (protects the stack).
  static constexpr int kMaxDepth = 512;
  static constexpr int kChunk = 128;

  Json();
  Json(const Json&) = delete;
  Json& operator=(const Json&) = delete;
  ~Json();

  int Parse(JsonReadChunk reader, JsonMemberCallback callback, QIODevice* device,
            void* userData);
  void reset();

  JsonValue& getRoot() { return root; }
  int getErrorCode() const { return errorCode; }
  // The line of the last byte read (1 + the line feeds read so far).
  int getLine() const { return line + korvan::json::countLineFeeds(buffer, input.cur); }

  static String* findString(const char* key, Vector<JsonKeyValue*>* object);
  static int* findInt(const char* key, Vector<JsonKeyValue*>* object);
  static Vector<JsonValue*>* findArray(const char* key, Vector<JsonKeyValue*>* object);
  static Vector<JsonKeyValue*>* findObject(const char* key, Vector<JsonKeyValue*>* object);
  static String* findString(int index, Vector<JsonValue*>* array);
  static int* findInt(int index, Vector<JsonValue*>* array);
  static Vector<JsonValue*>* findArray(int index, Vector<JsonValue*>* array);
  static Vector<JsonKeyValue*>* findObject(int index, Vector<JsonValue*>* array);

  int openFile(JsonWriteChunk writer, QIODevice* device);
  int openObject();
  int closeObject();
  int openArray();
  int closeArray();
  int openObjectVar(const char* key);
  int closeObjectVar();
  int addString(const char* text);
  int addInt(int value);
  int closeFile();

private:
  bool refill();  // false at the end of input
  int nextToken();
  int parseValue(JsonValue* out, int token, int depth);
  friend struct JsonTreeHost;
  static JsonValue* findMember(const char* key, Vector<JsonKeyValue*>* object);
  static JsonValue* element(int index, Vector<JsonValue*>* array);

  int putByte(unsigned char b);
  int putText(const char* text);
  int putQuoted(const char* text);
  int flush(bool last);
  int fail(int code);
  int beginElement(bool isKey);
  int closeLevel(JsonGrammar type, char closer);

  int line = 1;  // 1 + the line feeds of the refills before the current one
  unsigned char buffer[kChunk];
  uint16_t bufferPos = 0;
  uint16_t bufferFill = 0;
  korvan::json::Cursor input{buffer, buffer};  // unread bytes of the current refill, in buffer
  JsonValue root;
  int errorCode = 0;
  String tokenText;
  int lastToken = korvan::json::kTokEnd;
  int tokenInt = 0;
  JsonReadChunk readChunk = nullptr;
  JsonMemberCallback memberCallback = nullptr;
  JsonWriteChunk writeChunk = nullptr;
  Vector<uint32_t> nesting;
  int lastWritten = 0;
  QIODevice* device = nullptr;
  void* userData = nullptr;
};
