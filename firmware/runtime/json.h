// Streaming JSON reader and writer. The grammar is a subset of JSON: 32-bit integers and
// strings (no fractions, true, false or null), plus "//" line comments. Input and output
// pass through 128-byte buffers and callbacks, so large files are handled record by record.
#pragma once

#include <stdint.h>

#include "korvan/fwcore/jsoncore.h"

#include "runtime/files.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"

enum JsonGrammar : int32_t {
  JSON_NONE = 0,
  JSON_INT = 1,
  JSON_STRING = 2,
  JSON_ARRAY = 3,
  JSON_OBJECT = 4,
  JSON_MEMBER = 5,  // an open object member (writer's nesting stack only)
};

// Result of the reader and the writer. A value callback may store any other code to stop.
typedef int32_t JsonError;
enum : int32_t {
  JSON_OK = 0,
  JSON_ERROR_IO = 2,       // input could not be opened, or a write failed
  JSON_ERROR_TOKEN = 3,    // invalid character, unterminated string or comment, string too
                           // long, integer out of the 32-bit range
  JSON_ERROR_GRAMMAR = 4,  // a token where it is not allowed, or input ended inside a value
  JSON_ERROR_MEMORY = 5,   // a container could not take another element, or nested too deep
};

struct JsonKeyValue;
class Json;

class JsonValue {
public:
  JsonGrammar grammar;
  int32_t value;  // grammar 1
  void* payload;  // owned: String (2), Vector<JsonValue*> (3), Vector<JsonKeyValue*> (4)

  JsonValue() : grammar(JSON_NONE), value(0), payload(nullptr) {}
  ~JsonValue() { reset(); }
  JsonValue(const JsonValue&) = delete;
  JsonValue& operator=(const JsonValue&) = delete;

  // Destroys the payload and everything below it; grammar 0.
  void reset();
  // Grammar 1 copies the integer at pointer; 2, 3 and 4 take ownership of the String or
  // Vector pointed to.
  void setValue(JsonGrammar grammar, void* pointer);
  Vector<JsonValue*>* getArray() const;
  Vector<JsonKeyValue*>* getObject() const;
};

// Values kept as compact JSON text, in the order they were kept: what a section whose own code
// is not built holds, written back in its place. Copies are deep copies.
class JsonText {
public:
  JsonText() = default;
  JsonText(const JsonText& other) { copyFrom(other); }
  JsonText& operator=(const JsonText& other);
  ~JsonText() { clear(); }

  // Keeps the value as compact text; false when memory ran out (nothing kept).
  bool append(const JsonValue* value);
  void clear();
  int count() const { return count_; }
  // The kept values, each as a value of the writer's open container.
  JsonError writeTo(Json& json) const;

private:
  void copyFrom(const JsonText& other);

  char* text_ = nullptr;  // the values, each followed by a line feed
  unsigned size_ = 0;
  int count_ = 0;
};

struct JsonKeyValue {
  String key;
  JsonValue value;

  // The member whose value this is: valid only for a value handed to a value callback as an
  // object member (or taken from an object's members).
  static JsonKeyValue* fromValue(JsonValue* value);
};

// Input: called with (buffer, 0, true, context) to open, (buffer, 128, false, context) for
// each refill (bytes placed, or negative at the end of input or on failure), and
// (buffer, 0, true, null) to close.
typedef int (*JsonReadCallback)(unsigned char* buffer, int size, bool control,
                                const void* context);
// Called for every completed value, innermost first, the root last. True keeps the value,
// false destroys it at once. A non-zero code stored through error stops the parse.
typedef bool (*JsonValueCallback)(JsonValue* value, JsonError* error, void* user);
// Output: called with open once at the start, with neither flag for every full buffer, and
// with close at the end (write buffer->fill bytes and close). Open and close together mean
// the document failed: drop what was written.
typedef int (*JsonWriteCallback)(Buffer128* buffer, bool open, bool close, const void* context);

class Json {
public:
  static constexpr int kMaxDepth = 64;  // arrays and objects inside each other

  Json();
  Json(const Json&) = delete;
  Json& operator=(const Json&) = delete;

  // Reads exactly one value; what follows it is never read, so text after the root value is
  // not an error. onValue may be null (keep everything).
  JsonError Parse(JsonReadCallback read, JsonValueCallback onValue, const void* context,
                  void* user);

  JsonValue* getRoot() { return &root_; }
  JsonError getResult() const { return result_; }
  // The line of the last byte read (1 + the line feeds read so far).
  int getLine() const { return line_ + korvan::json::countLineFeeds(inputBytes_, input_.cur); }
  void setPretty(bool pretty) { pretty_ = pretty; }

  // Lookups by key (without regard to ASCII case) in an object's members, or by index in an
  // array's elements; null when the container is null, nothing matches or the grammar
  // differs. A lookup by key sorts the members by key first.
  static String* findString(Vector<JsonKeyValue*>* members, const char* key);
  static int32_t* findInt(Vector<JsonKeyValue*>* members, const char* key);
  static Vector<JsonValue*>* findArray(Vector<JsonKeyValue*>* members, const char* key);
  static Vector<JsonKeyValue*>* findObject(Vector<JsonKeyValue*>* members, const char* key);
  static String* findString(Vector<JsonValue*>* elements, int index);
  static int32_t* findInt(Vector<JsonValue*>* elements, int index);
  static Vector<JsonValue*>* findArray(Vector<JsonValue*>* elements, int index);
  static Vector<JsonKeyValue*>* findObject(Vector<JsonValue*>* elements, int index);

  // Streaming writer: compact output, nesting checked as it goes. The first error is stored,
  // the output dropped, and every later call returns it.
  JsonError openFile(JsonWriteCallback write, const void* context);
  JsonError openObject();
  JsonError openArray();
  JsonError openObjectVar(const char* name);
  JsonError addString(const char* text);
  JsonError addInt(int32_t value);
  // A value of a parsed tree, written compact.
  JsonError addValue(const JsonValue* value);
  // JSON text as it stands (one complete value the writer wrote before).
  JsonError addRaw(const char* text, unsigned length);
  // Several such values, each ended by a line feed (the form JsonText keeps them in).
  JsonError addRawValues(const char* text, unsigned size);
  JsonError closeObject();
  JsonError closeArray();
  JsonError closeObjectVar();
  // Finishes the document; 4 (and nothing saved) when something is left open.
  JsonError closeFile();

  // Writes the root value as a document (indented when pretty) with a final line feed.
  JsonError Serialize(JsonWriteCallback write, const void* context);

private:
  // Reader
  korvan::json::Cursor& cursor() { return input_; }
  // The next refill after the last 128 bytes read (the cursor stands in them); false at the
  // end of input, the bytes read left as they are.
  bool refill();
  // A token the in-place step did not take: one cut by the end of the bytes read goes on in the
  // next refill and is read in place, anything else goes through the tokenizer.
  int nextToken();
  JsonError parseValue(JsonValue* out, int token, int depth);
  // The value callback for a finished value: its code, and whether to keep the value.
  JsonError handOver(JsonValue* value, bool* keep);
  friend struct JsonTreeHost;

  // Writer
  JsonError fail(JsonError error);
  void put(char c);
  void putText(const char* text);
  void putString(const char* text);
  void putInt(int32_t value);
  JsonError beginOutput(JsonWriteCallback write, const void* context);
  JsonError finishOutput();
  JsonError checkNesting(bool member);
  JsonError push(int32_t kind);
  JsonError close(int32_t kind, char c);
  void writeTree(const JsonValue* value, int level);
  void indent(int level);

  // Values, members, texts and lists that the value callback dropped, taken again for the
  // next values of the same parse; what is left is released when the parse ends.
  template <typename T>
  struct Spares {
    static constexpr int kCount = 8;
    T* items[kCount];
    int count = 0;
    T* take() { return count ? items[--count] : nullptr; }
    bool put(T* item) {
      if (count == kCount) return false;
      items[count++] = item;
      return true;
    }
  };
  void releaseSpares();

  int line_;  // 1 + the line feeds of the bytes read before inputBytes_
  korvan::json::Cursor input_;  // unread bytes of the current refill, in inputBytes_
  Spares<JsonValue> spareValues_;
  Spares<JsonKeyValue> spareMembers_;
  Spares<String> spareStrings_;
  Spares<Vector<JsonValue*>> spareElements_;
  Spares<Vector<JsonKeyValue*>> spareMemberLists_;
  bool pretty_;
  Buffer128 buffer_;  // the writer's output
  // The last two refills, one after the other (a token the second one cut goes on in the next
  // refill, read after it), then a zero byte that ends every scan of the reader at their end,
  // then room for the scans that read sixteen bytes at a time.
  uint8_t inputBytes_[2 * sizeof(Buffer128::data) + korvan::json::kScanPadding];
  JsonValue root_;
  JsonError result_;
  String token_;  // the text of the last string token, unless it is still a run of the input
  const unsigned char* tokenRun_;  // the last string token's bytes in inputBytes_, or null
  unsigned tokenRunLength_;
  int32_t tokenValue_;
  bool inputEnded_;
  JsonReadCallback read_;
  const void* readContext_;
  JsonValueCallback onValue_;
  void* user_;

  JsonWriteCallback write_;
  const void* writeContext_;
  JsonError writeError_;
  Vector<int32_t> stack_;
  int32_t written_;  // last written at this level: 0 nothing, 1 int, 2 string, 3-5 closed
};
