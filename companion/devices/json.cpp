/*
 * Reads JSON from a QIODevice into a tree of values, finds members in that tree, and writes JSON
 * text through a chunk buffer. Parse draws bytes through nextByte and tokens through nextToken,
 * while parseValue, parseArray and parseObject call one another to build the tree. Writing starts
 * with openFile, is checked against the stack of open levels, and ends with closeFile; the first
 * error sticks until then. Reader and writer share the buffer, the device and errorCode, so one
 * object does one job at a time.
 */
#include "devices/json.h"

#include <QtCore/QDebug>
#include <QtCore/QFileDevice>
#include <QtCore/QSaveFile>

#include <new>
#include <strings.h>

namespace {

void freeArray(Vector<JsonValue*>* list) {
  if (!list) return;
  for (JsonValue* v : *list) delete v;
  delete list;
}

void freeObject(Vector<JsonKeyValue*>* list) {
  if (!list) return;
  for (JsonKeyValue* kv : *list) delete kv;
  delete list;
}

// Only file devices have a name to log; for another device, such as a memory buffer, the cast
// gives null and nothing is printed.
void debugFileAction(QIODevice* device, const char* action) {
  if (auto* file = qobject_cast<QFileDevice*>(device))
    qDebug().noquote() << QString::fromLatin1(action) + file->fileName();
}

// Opens the device for the wanted direction unless it is open that way already.
bool ensureOpen(QIODevice* device, bool forWriting) {
  bool ready = device->isOpen() && (forWriting ? device->isWritable() : device->isReadable());
  if (ready) return true;
  return device->open(forWriting ? QIODevice::WriteOnly : QIODevice::ReadOnly);
}

void closeDevice(QIODevice* device) {
  // A QSaveFile is committed by its owner; closing it here would discard the guarantee.
  if (device && !qobject_cast<QSaveFile*>(device)) device->close();
  qDebug() << "Close file";
}

}  // namespace

// ---------------------------------------------------------------------------- JsonValue

void JsonValue::setValue(JsonGrammar newType, void* value) {
  // The old payload has to go before the type changes, because reset picks the matching delete by
  // the current type. An int is copied from the pointer, with null giving 0; a string, array or
  // object pointer is taken over and freed by a later reset.
  reset();
  type = newType;
  switch (newType) {
    case JSON_INT:
      intValue = value ? *static_cast<int*>(value) : 0;
      break;
    case JSON_STRING:
    case JSON_ARRAY:
    case JSON_OBJECT:
      payload = value;
      break;
    default:
      type = JSON_EMPTY;
      break;
  }
}

void JsonValue::reset() {
  switch (type) {
    case JSON_STRING:
      delete static_cast<String*>(payload);
      break;
    case JSON_ARRAY:
      freeArray(static_cast<Vector<JsonValue*>*>(payload));
      break;
    case JSON_OBJECT:
      freeObject(static_cast<Vector<JsonKeyValue*>*>(payload));
      break;
    default:
      break;
  }
  // Clearing pointer and type together makes a second reset harmless: JSON_EMPTY reaches the
  // default case and nothing is freed twice.
  payload = nullptr;
  intValue = 0;
  type = JSON_EMPTY;
}

// Moves the content without copying it. The source is left empty so that only one of the two
// values frees the payload, and the self check keeps reset from destroying the content about to be
// moved.
void JsonValue::take(JsonValue& other) {
  if (&other == this) return;
  reset();
  type = other.type;
  intValue = other.intValue;
  payload = other.payload;
  other.type = JSON_EMPTY;
  other.payload = nullptr;
  other.intValue = 0;
}

String* JsonValue::getString() const {
  return type == JSON_STRING ? static_cast<String*>(payload) : nullptr;
}

// Points into the value itself, so a caller can change the number in place; the pointer lasts only
// as long as the value does. Any other type gives null.
int* JsonValue::getInt() {
  return type == JSON_INT ? &intValue : nullptr;
}

Vector<JsonValue*>* JsonValue::getArray() const {
  return type == JSON_ARRAY ? static_cast<Vector<JsonValue*>*>(payload) : nullptr;
}

Vector<JsonKeyValue*>* JsonValue::getObject() const {
  return type == JSON_OBJECT ? static_cast<Vector<JsonKeyValue*>*>(payload) : nullptr;
}

// ---------------------------------------------------------------------------- callbacks

int ReadChunk(unsigned char* buf, int count, bool, QIODevice* device) {
  // An empty request succeeds before the device is looked at. A read of 0 bytes is reported as -1,
  // so the reader sees the end of the data and a failed read in the same way.
  if (count <= 0) return 0;
  if (!device || !device->isReadable()) return -1;
  qint64 n = device->read(reinterpret_cast<char*>(buf), count);
  if (n < 0) {
    qCritical() << "File error";
    return -1;
  }
  return n == 0 ? -1 : int(n);
}

// A count of 0 succeeds without touching the device, which openFile relies on for its opening call
// and flush for an empty buffer. A short write counts as a failure, since the remainder is not
// sent again.
int WriteBuffer(unsigned char* buf, int count, bool, bool, QIODevice* device) {
  if (count <= 0) return 0;
  if (!device || !device->isWritable()) return -1;
  qint64 n = device->write(reinterpret_cast<const char*>(buf), count);
  if (n != count) {
    qCritical() << "File error";
    return -1;
  }
  return count;
}

// ---------------------------------------------------------------------------- Json reader

Json::Json(bool pretty) : prettyPrint(pretty), nesting(8) {}

Json::~Json() = default;

void Json::reset() {
  line = 1;
  root.reset();
  tokenText.clear();
  readChunk = nullptr;
  memberCallback = nullptr;
  writeChunk = nullptr;
  device = nullptr;
  userData = nullptr;
  nesting.clear();
  lastToken = TokEnd;
  bufferPos = bufferFill = 0;
  errorCode = 0;
  lastWritten = 0;
}

// Refills the buffer when it is used up and returns -1 when no more data comes. Both positions are
// then 0, so a further call asks the reader again instead of returning old bytes.
int Json::nextByte() {
  if (bufferPos >= bufferFill) {
    int n = readChunk ? readChunk(buffer, kChunk, false, device) : -1;
    if (n <= 0) {
      bufferPos = bufferFill = 0;
      return -1;
    }
    bufferFill = uint16_t(n > kChunk ? kChunk : n);
    bufferPos = 0;
  }
  int b = buffer[bufferPos++];
  if (b == '\n') line++;
  return b;
}

// Skips blanks and // comments, then returns one token and keeps it in lastToken. The text of a
// string is left in tokenText and a number in tokenInt; both hold only until a later token of that
// kind overwrites them.
int Json::nextToken() {
  for (;;) {
    int c = nextByte();
    switch (c) {
      case -1:
        return lastToken = TokEnd;
      case ' ':
      case '\t':
      case '\r':
      case '\n':
        continue;
      case '/': {
        if (nextByte() != '/') return lastToken = TokError;
        int d;
        do {
          d = nextByte();
          // A comment has to end with a newline; input that stops inside one is an error, not a
          // normal end.
          if (d < 0) return lastToken = TokError;
        } while (d != '\n');
        continue;
      }
      case '[':
        return lastToken = TokOpenArray;
      case ']':
        return lastToken = TokCloseArray;
      case '{':
        return lastToken = TokOpenObject;
      case '}':
        return lastToken = TokCloseObject;
      case ':':
        return lastToken = TokColon;
      case ',':
        return lastToken = TokComma;
      case '"': {
        tokenText.clear();
        for (;;) {
          int d = nextByte();
          if (d < 0x20) return lastToken = TokError;  // end of input or a control byte
          if (d == '"') return lastToken = TokString;
          if (d == '\\') {
            int e = nextByte();
            if (e < 0x20) return lastToken = TokError;
            int r = 0;
            switch (e) {
              case '"':
                r = tokenText.append('"');
                break;
              case '\\':
                r = tokenText.append('\\');
                break;
              case 'n':
                r = tokenText.append('\n');
                break;
              case 'r':
                r = tokenText.append('\r');
                break;
              case 't':
                r = tokenText.append('\t');
                break;
              default:
                r = tokenText.append('\\') || tokenText.append(char(e));
                break;
            }
            if (r) return lastToken = TokError;
            continue;
          }
          if (tokenText.append(char(d))) return lastToken = TokError;
        }
      }
      default:
        break;
    }
    if (c == '-' || (c >= '0' && c <= '9')) {
      bool neg = c == '-';
      uint32_t v = neg ? 0 : uint32_t(c - '0');
      for (;;) {
        int d = nextByte();
        if (d < 0) return lastToken = TokError;
        if (d >= '0' && d <= '9') {
          // Unsigned arithmetic wraps on overflow instead of being undefined: 4294967297 is read
          // as 1. The sign is applied at the end, so -12 is collected as 12 and then negated.
          v = v * 10u + uint32_t(d - '0');
          continue;
        }
        // nextByte has just taken d from the buffer, so bufferPos is at least 1 even right after a
        // refill, and one step back lands on d again. The line count is taken back too, or a
        // newline after a number would count twice.
        bufferPos--;  // the byte belongs to the next token
        if (d == '\n') line--;
        break;
      }
      tokenInt = int32_t(neg ? 0u - v : v);
      return lastToken = TokInt;
    }
    return lastToken = TokError;
  }
}

// Opens the device if needed, reads one value and closes the device again. Text after that value
// is not examined. The callback sees array elements and object members, innermost first, but not
// the outermost value.
int Json::Parse(JsonReadChunk reader, JsonMemberCallback callback, QIODevice* dev, void* user) {
  line = 1;
  bufferPos = bufferFill = 0;
  readChunk = reader;
  memberCallback = callback;
  device = dev;
  userData = user;
  if (!dev || !reader || !ensureOpen(dev, false)) {
    errorCode = ErrorIO;
    return errorCode;
  }
  debugFileAction(dev, "Open file ");
  JsonValue value;
  int code = parseValue(&value, nextToken(), 0);
  // The tree is built in a local value and moved to root only on success, so after a failed parse
  // root still holds what it had before.
  if (code == Ok) root.take(value);
  closeDevice(dev);
  errorCode = code;
  return code;
}

// The caller has already fetched the token, which lets parseArray test for a closing bracket
// first. The depth grows by one for each container, so [[1]] reaches depth 2; strings and ints
// leave it alone. On failure, out is not changed.
int Json::parseValue(JsonValue* out, int token, int depth) {
  switch (token) {
    case TokOpenArray:
      return parseArray(out, depth + 1);
    case TokOpenObject:
      return parseObject(out, depth + 1);
    case TokString: {
      String* s = new (std::nothrow) String(tokenText);
      // A string without capacity is taken as a failed allocation, so running out of memory is
      // reported and not stored as empty text.
      if (!s || s->getCapacity() == 0) {
        delete s;
        return ErrorMemory;
      }
      out->setValue(JSON_STRING, s);
      return Ok;
    }
    case TokInt:
      out->setValue(JSON_INT, &tokenInt);
      return Ok;
    case TokError:
      return ErrorToken;
    default:
      return ErrorGrammar;
  }
}

int Json::parseArray(JsonValue* out, int depth) {
  // The depth limit bounds the recursion, so deeply nested input ends in an error instead of using
  // up the stack.
  if (depth > kMaxDepth) return ErrorGrammar;
  auto* list = new (std::nothrow) Vector<JsonValue*>();
  if (!list) return ErrorMemory;
  int code = Ok;
  for (;;) {
    int tok = nextToken();
    if (tok == TokCloseArray) break;  // empty array, or a comma before the bracket
    auto* v = new (std::nothrow) JsonValue;
    if (!v) {
      code = ErrorMemory;
      break;
    }
    code = parseValue(v, tok, depth);
    if (code != Ok) {
      delete v;
      break;
    }
    JsonError err;
    // The callback has two separate ways to act: returning false drops this element while parsing
    // goes on, and a nonzero err.code ends the parse. Without a callback every element is kept.
    bool keep = memberCallback ? memberCallback(v, &err, userData) : true;
    if (!keep) {
      delete v;
    } else if (!list->append(v)) {
      // A list that refuses an element has not taken it over, so it is still freed here.
      delete v;
      code = ErrorMemory;
      break;
    }
    if (err.code != 0) {
      code = err.code;
      break;
    }
    tok = nextToken();
    if (tok == TokComma) continue;
    if (tok == TokCloseArray) break;
    code = ErrorGrammar;
    break;
  }
  if (code != Ok) {
    // Until setValue hands it over, the list belongs to this method, so a failure frees it with
    // the elements gathered so far.
    freeArray(list);
    return code;
  }
  out->setValue(JSON_ARRAY, list);
  return Ok;
}

int Json::parseObject(JsonValue* out, int depth) {
  if (depth > kMaxDepth) return ErrorGrammar;
  auto* list = new (std::nothrow) Vector<JsonKeyValue*>();
  if (!list) return ErrorMemory;
  int code = Ok;
  for (;;) {
    if (nextToken() != TokString) {
      code = ErrorGrammar;
      break;
    }
    auto* kv = new (std::nothrow) JsonKeyValue;
    // The key is copied at once, because reading a string value overwrites tokenText.
    if (!kv || kv->key.assign(tokenText)) {
      delete kv;
      code = ErrorMemory;
      break;
    }
    if (nextToken() != TokColon) {
      delete kv;
      code = ErrorGrammar;
      break;
    }
    code = parseValue(&kv->value, nextToken(), depth);
    if (code != Ok) {
      delete kv;
      break;
    }
    JsonError err;
    bool keep = memberCallback ? memberCallback(&kv->value, &err, userData) : true;
    if (!keep) {
      // Deleting the pair drops the key along with its value; a rejected member therefore leaves
      // no trace in the object.
      delete kv;
    } else if (!list->append(kv)) {
      delete kv;
      code = ErrorMemory;
      break;
    }
    if (err.code != 0) {
      code = err.code;
      break;
    }
    int tok = nextToken();
    if (tok == TokComma) continue;
    if (tok == TokCloseObject) break;
    code = tok == TokError ? ErrorToken : ErrorGrammar;
    break;
  }
  if (code != Ok) {
    freeObject(list);
    return code;
  }
  out->setValue(JSON_OBJECT, list);
  return Ok;
}

// ---------------------------------------------------------------------------- lookups

JsonValue* Json::findMember(const char* key, Vector<JsonKeyValue*>* object) {
  // The first lookup sorts the members by key, ignoring case, and later ones go straight to the
  // binary search. Document order is lost by this. Only the pointers in the list move, so value
  // pointers handed out earlier stay usable. With equal keys, whichever one the search meets first
  // is returned.
  if (!key || !object || object->isEmpty()) return nullptr;
  if (!object->isSorted()) {
    object->shellSort([](const JsonKeyValue* a, const JsonKeyValue* b) {
      return strcasecmp(a->key.c_str(), b->key.c_str()) < 0;
    });
  }
  int low = 0;
  int high = int(object->count()) - 1;
  while (low <= high) {
    // For the keys A, b, c and a search for "C": mid is 1, b sorts lower, so low becomes 2 and the
    // next comparison finds c.
    int mid = (low + high) / 2;
    JsonKeyValue* kv = (*object)[uint32_t(mid)];
    int cmp = strcasecmp(kv->key.c_str(), key);
    if (cmp == 0) return &kv->value;
    if (cmp > 0)
      high = mid - 1;
    else
      low = mid + 1;
  }
  return nullptr;
}

JsonValue* Json::element(int index, Vector<JsonValue*>* array) {
  // The range is checked here because the list's own operator would return its first entry for an
  // index past the end.
  if (!array || index < 0 || uint32_t(index) >= array->count()) return nullptr;
  return (*array)[uint32_t(index)];
}

// Null means either that the key is absent or that its value is no string; a caller who must tell
// these apart uses findMember. The other typed lookups work the same way.
String* Json::findString(const char* key, Vector<JsonKeyValue*>* object) {
  JsonValue* v = findMember(key, object);
  return v ? v->getString() : nullptr;
}

int* Json::findInt(const char* key, Vector<JsonKeyValue*>* object) {
  JsonValue* v = findMember(key, object);
  return v ? v->getInt() : nullptr;
}

Vector<JsonValue*>* Json::findArray(const char* key, Vector<JsonKeyValue*>* object) {
  JsonValue* v = findMember(key, object);
  return v ? v->getArray() : nullptr;
}

Vector<JsonKeyValue*>* Json::findObject(const char* key, Vector<JsonKeyValue*>* object) {
  JsonValue* v = findMember(key, object);
  return v ? v->getObject() : nullptr;
}

String* Json::findString(int index, Vector<JsonValue*>* array) {
  JsonValue* v = element(index, array);
  return v ? v->getString() : nullptr;
}

int* Json::findInt(int index, Vector<JsonValue*>* array) {
  JsonValue* v = element(index, array);
  return v ? v->getInt() : nullptr;
}

Vector<JsonValue*>* Json::findArray(int index, Vector<JsonValue*>* array) {
  JsonValue* v = element(index, array);
  return v ? v->getArray() : nullptr;
}

Vector<JsonKeyValue*>* Json::findObject(int index, Vector<JsonValue*>* array) {
  JsonValue* v = element(index, array);
  return v ? v->getObject() : nullptr;
}

// ---------------------------------------------------------------------------- Json writer

int Json::openFile(JsonWriteChunk writer, QIODevice* dev) {
  writeChunk = writer;
  device = dev;
  nesting.clear();
  bufferPos = bufferFill = 0;
  errorCode = Ok;
  lastWritten = 0;
  if (!dev || !writer || !ensureOpen(dev, true)) return errorCode = ErrorIO;
  debugFileAction(dev, "Open file ");
  // The writer is called once with no bytes and its third argument true, before any text, so that
  // it can prepare or refuse the output.
  if (writer(buffer, 0, true, false, dev) < 0) return errorCode = ErrorIO;
  return Ok;
}

// The buffer is emptied even when the write fails, so the bytes are not offered a second time.
int Json::flush(bool last) {
  if (!writeChunk) return ErrorIO;
  int n = writeChunk(buffer, bufferFill, false, last, device);
  bufferFill = 0;
  return n < 0 ? ErrorIO : Ok;
}

// Flushing as soon as the buffer is full leaves room for the next byte on each entry. Once an
// error is set, nothing more is stored.
int Json::putByte(unsigned char b) {
  if (errorCode) return errorCode;
  buffer[bufferFill++] = b;
  if (bufferFill >= kChunk && flush(false) != Ok) errorCode = ErrorIO;
  return errorCode;
}

int Json::putText(const char* text) {
  for (const char* p = text; *p; p++)
    if (putByte(static_cast<unsigned char>(*p))) return errorCode;
  return errorCode;
}

// Escapes the same five characters that nextToken decodes, so a tab goes out as backslash and t
// and comes back as a tab. Null is written as an empty string.
int Json::putQuoted(const char* text) {
  putByte('"');
  for (const char* p = text ? text : ""; *p && !errorCode; p++) {
    switch (*p) {
      case '\t':
        putText("\\t");
        break;
      case '\n':
        putText("\\n");
        break;
      case '\r':
        putText("\\r");
        break;
      case '"':
        putText("\\\"");
        break;
      case '\\':
        putText("\\\\");
        break;
      default:
        putByte(static_cast<unsigned char>(*p));
        break;
    }
  }
  return putByte('"');
}

// Only the first error is kept. The text gathered so far is flushed before the code is set, so the
// output ends near the place where the call order went wrong.
int Json::fail(int code) {
  if (!errorCode) {
    flush(false);
    errorCode = code;
  }
  return errorCode;
}

// Checks whether a value or key may come next and writes the comma before it. A lastWritten of 0
// means that the current level is still empty: in an array the first addInt gets no comma, the
// second does. Outside all levels one value is allowed.
int Json::beginElement(bool isKey) {
  if (errorCode) return errorCode;
  if (nesting.isEmpty()) return lastWritten != 0 ? fail(ErrorGrammar) : Ok;
  switch (nesting.last()) {
    case JSON_ARRAY:
      return lastWritten != 0 ? putByte(',') : Ok;
    case JSON_OBJECT:
      // Directly inside an object only a key may follow; its value has to be written between
      // openObjectVar and closeObjectVar.
      if (!isKey) return fail(ErrorGrammar);
      return lastWritten != 0 ? putByte(',') : Ok;
    default:  // member: one value only
      return lastWritten != 0 ? fail(ErrorGrammar) : Ok;
  }
}

int Json::openObject() {
  if (beginElement(false) || putByte('{')) return errorCode;
  nesting.append(JSON_OBJECT);
  // The new level starts empty, so its first element gets no comma.
  lastWritten = 0;
  return Ok;
}

int Json::openArray() {
  if (beginElement(false) || putByte('[')) return errorCode;
  nesting.append(JSON_ARRAY);
  lastWritten = 0;
  return Ok;
}

int Json::closeLevel(JsonGrammar type, char closer) {
  if (errorCode) return errorCode;
  if (nesting.isEmpty() || nesting.last() != type) return fail(ErrorGrammar);
  if (closer && putByte(static_cast<unsigned char>(closer))) return errorCode;
  nesting.removeAt(nesting.count() - 1);
  // For the enclosing level the closed one now counts as a written element, so the next sibling
  // gets its comma or, in a member, is refused.
  lastWritten = int(type);
  return Ok;
}

int Json::closeObject() {
  return closeLevel(JSON_OBJECT, '}');
}

int Json::closeArray() {
  return closeLevel(JSON_ARRAY, ']');
}

int Json::openObjectVar(const char* key) {
  // The separating comma belongs before the key. Pushing JSON_MEMBER then makes beginElement
  // accept one value: openObject, openObjectVar("a"), addInt(1), closeObjectVar, closeObject
  // writes {"a":1}.
  if (beginElement(true) || putQuoted(key) || putByte(':')) return errorCode;
  nesting.append(JSON_MEMBER);
  lastWritten = 0;
  return Ok;
}

int Json::closeObjectVar() {
  // A member has no closing character, so 0 is passed and only the level is removed.
  return closeLevel(JSON_MEMBER, 0);
}

int Json::addString(const char* text) {
  if (beginElement(false) || putQuoted(text)) return errorCode;
  lastWritten = JSON_STRING;
  return Ok;
}

int Json::addInt(int value) {
  if (beginElement(false)) return errorCode;
  String digits;
  digits.int2string(value);
  if (putText(digits.c_str())) return errorCode;
  lastWritten = JSON_INT;
  return Ok;
}

int Json::closeFile() {
  // The last chunk goes out only if no error came before. Levels left open are found after that
  // flush, so the text is already written when ErrorGrammar is returned. The device is closed in
  // either case, except for a QSaveFile.
  if (errorCode == Ok) {
    if (flush(true) != Ok)
      errorCode = ErrorIO;
    else if (!nesting.isEmpty())
      errorCode = ErrorGrammar;
  }
  closeDevice(device);
  return errorCode;
}
