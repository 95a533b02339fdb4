/*
 * Parses JSON from a QIODevice into a tree of values that own their content, and writes JSON back
 * out in chunks. Parse() hands the work to the shared korvan core, which calls back through
 * JsonTreeHost for bytes, tokens and the member callback; the static lookups then search the
 * finished tree. Writing starts with openFile(), passes each element through beginElement(), which
 * settles commas and refusals, and must end with closeFile(), which sends the remaining bytes.
 * Both directions share buffer, device and errorCode, so one Json does one of them at a time.
 */
#include "fwdata/json.h"

#include <QtCore/QDebug>
#include <QtCore/QFileDevice>
#include <QtCore/QSaveFile>

#include <new>

namespace {

// Deleting a value runs its destructor, which frees its own lists in turn, so one call releases
// the whole subtree.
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

// Devices without a file name, such as the QBuffer in Config::save(), are passed over silently.
void debugFileAction(QIODevice* device, const char* action) {
  if (auto* file = qobject_cast<QFileDevice*>(device))
    qDebug().noquote() << QString::fromLatin1(action) + file->fileName();
}

// Opens the device for the wanted direction unless it is open that way already.
bool ensureOpen(QIODevice* device, bool forWriting) {
  // A device already open in the wanted direction is used as it stands, from its current position.
  bool ready = device->isOpen() && (forWriting ? device->isWritable() : device->isReadable());
  if (ready) return true;
  return device->open(forWriting ? QIODevice::WriteOnly : QIODevice::ReadOnly);
}

// Null is accepted because closeFile() also runs after an openFile() that was given no device.
void closeDevice(QIODevice* device) {
  // A QSaveFile is committed by its owner; closing it here would discard the guarantee.
  if (device && !qobject_cast<QSaveFile*>(device)) device->close();
  qDebug() << "Close file";
}

}  // namespace

// ---------------------------------------------------------------------------- JsonValue

void JsonValue::setValue(JsonGrammar newType, void* value) {
  // Must come before the type changes, since reset() picks the delete by the old type. It also
  // means value must not point into this object: its content is gone by the time value is read.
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
    // Any other type leaves the value empty and does not take the pointer, which stays with the
    // caller.
    default:
      type = JSON_EMPTY;
      break;
  }
}

// The type tag alone decides how the untyped payload is deleted, so the two must change together.
// Integers and placeholders own nothing on the heap.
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
  payload = nullptr;
  intValue = 0;
  type = JSON_EMPTY;
}

void JsonValue::take(JsonValue& other) {
  // Taking from itself would free the payload and then copy the cleared fields.
  if (&other == this) return;
  reset();
  type = other.type;
  intValue = other.intValue;
  payload = other.payload;
  // The source lets go of the pointer, or both destructors would delete the same payload.
  other.type = JSON_EMPTY;
  other.payload = nullptr;
  other.intValue = 0;
}

// The number shares intValue with JSON_INT; only the tag tells them apart, so getInt() returns
// null here.
void JsonValue::setPlaceholder(int32_t number) {
  reset();
  type = JSON_PLACEHOLDER;
  intValue = number;
}

bool JsonValue::getPlaceholder(int32_t* number) const {
  if (type != JSON_PLACEHOLDER) return false;
  *number = intValue;
  return true;
}

// The value keeps ownership: the pointer is good only until the next reset(), setValue(),
// setPlaceholder() or take() on it.
String* JsonValue::getString() const {
  return type == JSON_STRING ? static_cast<String*>(payload) : nullptr;
}

// Points at the field itself, so a caller can change the number in place and can tell a stored 0
// from a value of another type.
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
  if (count <= 0) return 0;
  if (!device || !device->isReadable()) return -1;
  qint64 n = device->read(reinterpret_cast<char*>(buf), count);
  if (n < 0) {
    qCritical() << "File error";
    return -1;
  }
  // The end of the data is reported as -1, like an error; refill() ends the input on either.
  return n == 0 ? -1 : int(n);
}

int WriteBuffer(unsigned char* buf, int count, bool, bool, QIODevice* device) {
  // Lets the empty call from openFile() and an empty last flush succeed without touching the
  // device.
  if (count <= 0) return 0;
  if (!device || !device->isWritable()) return -1;
  qint64 n = device->write(reinterpret_cast<const char*>(buf), count);
  // A short write counts as a failure; the rest is not retried.
  if (n != count) {
    qCritical() << "File error";
    return -1;
  }
  return count;
}

// ---------------------------------------------------------------------------- Json reader

Json::Json() : nesting(8) {}

Json::~Json() = default;

// Frees the tree, so pointers gained from the lookups end here. The device is forgotten, not
// closed.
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
  lastToken = korvan::json::kTokEnd;
  bufferPos = bufferFill = 0;
  errorCode = 0;
  lastWritten = 0;
}

bool Json::refill() {
  // The outgoing chunk is counted before the cursor moves back. With 2 line feeds in the first
  // chunk and 1 read so far in the second, line is 3 and getLine() gives 4.
  line += korvan::json::countLineFeeds(buffer, input.cur);
  input.cur = input.end = buffer;
  const int n = readChunk ? readChunk(buffer, kChunk, false, device) : -1;
  if (n <= 0) return false;
  // A reader that claims more than it was asked for is cut to kChunk, so the cursor cannot leave
  // the buffer.
  input.end = buffer + (n > kChunk ? kChunk : n);
  return true;
}

// The reader's side of the shared core: tokens from this Json's device, values in its types.
struct JsonTreeHost : korvan::json::TreeHostBase<JsonTreeHost, JsonGrammar, JsonValue, JsonKeyValue,
                                                  Vector<JsonValue*>, Vector<JsonKeyValue*>> {
  explicit JsonTreeHost(Json& j) : json(j) {}
  Json& json;

  using TreeHostBase::destroy;
  korvan::json::Cursor& cursor() { return json.input; }
  bool refill() { return json.refill(); }
  int nextToken() { return json.nextToken(); }
  const String& tokenText() const { return json.tokenText; }
  int32_t* tokenNumber() { return &json.tokenInt; }
  int maxDepth() const { return Json::kMaxDepth; }
  int depthError() const { return Json::ErrorGrammar; }
  template <class T>
  static bool append(Vector<T*>* list, T* item) {
    return list->append(item);
  }
  // Declaring destroy here hides the base's overloads, which is why the using declaration above
  // brings them back.
  void destroy(Vector<JsonValue*>* list) { freeArray(list); }
  void destroy(Vector<JsonKeyValue*>* list) { freeObject(list); }
  bool setString(Value* out) {
    String* s = new (std::nothrow) String(json.tokenText);
    // A copy left without capacity is treated as a failed allocation, just like a null from new.
    if (!s || s->getCapacity() == 0) {
      delete s;
      return false;
    }
    out->setValue(JSON_STRING, s);
    return true;
  }
  // Without a callback everything is kept. A callback that leaves the error alone reports 0, which
  // lets parsing go on.
  int handOver(Value* value, bool* keep) {
    JsonError err;
    *keep = json.memberCallback ? json.memberCallback(value, &err, json.userData) : true;
    return err.code;
  }
};

namespace {
// Unicode escapes stay six characters, a backslash before a slash stays, integers wrap.
constexpr korvan::json::ReadRules kCompanionJsonRules{false, false, false, false};
}  // namespace

// The token's text and number land in tokenText and tokenInt, where the next token overwrites
// them.
int Json::nextToken() {
  JsonTreeHost host(*this);
  return lastToken = korvan::json::readToken(host, tokenText, tokenInt, kCompanionJsonRules);
}

int Json::Parse(JsonReadChunk reader, JsonMemberCallback callback, QIODevice* dev, void* user) {
  line = 1;
  bufferPos = bufferFill = 0;
  input.cur = input.end = buffer;
  readChunk = reader;
  memberCallback = callback;
  device = dev;
  userData = user;
  if (!dev || !reader || !ensureOpen(dev, false)) {
    errorCode = ErrorIO;
    return errorCode;
  }
  debugFileAction(dev, "Open file ");
  // Built in a local first: after a failure its destructor frees whatever part of the tree exists.
  JsonValue value;
  int code = parseValue(&value, nextToken(), 0);
  // The root is handed to the member callback last, like every other completed value, so a
  // document that is one bare object reaches a callback that reads objects as they complete.
  bool keep = true;
  if (code == Ok && memberCallback) {
    JsonError err;
    keep = memberCallback(&value, &err, userData);
    code = err.code;
  }
  // The earlier root is replaced only here, so it survives a failed parse and a callback that
  // declines the value.
  if (code == Ok && keep) root.take(value);
  // getLine() counts up to the cursor, so the final line is stored before the cursor is reset.
  line = getLine();
  input.cur = input.end = buffer;
  closeDevice(dev);
  errorCode = code;
  return code;
}

int Json::parseValue(JsonValue* out, int token, int depth) {
  JsonTreeHost host(*this);
  return korvan::json::TreeParser<JsonTreeHost>(host).parseValue(out, token, depth);
}

// ---------------------------------------------------------------------------- lookups

JsonValue* Json::findMember(const char* key, Vector<JsonKeyValue*>* object) {
  if (!key || !object || object->isEmpty()) return nullptr;
  const auto keyOf = [](const JsonKeyValue* kv) { return kv->key.c_str(); };
  // The first lookup sorts the members in place and later ones reuse that order. Lookups therefore
  // change the object, and its members do not keep the order of the input.
  if (!object->isSorted()) {
    korvan::json::sortMembers(object->begin(), int(object->count()), keyOf);
    object->setSorted(true);
  }
  const int i = korvan::json::findSorted(object->begin(), int(object->count()), key, keyOf);
  return i < 0 ? nullptr : &(*object)[uint32_t(i)]->value;
}

JsonValue* Json::element(int index, Vector<JsonValue*>* array) {
  // Negative indexes are refused before the cast, which would turn -1 into 4294967295.
  if (!array || index < 0 || uint32_t(index) >= array->count()) return nullptr;
  return (*array)[uint32_t(index)];
}

// A missing key and a value of another type both give null. The string still belongs to the tree.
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

// Null is accepted as the object, so the result of one lookup can go straight into the next.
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
  // An empty call marked as first announces the start to the writer before any data.
  if (writer(buffer, 0, true, false, dev) < 0) return errorCode = ErrorIO;
  return Ok;
}

int Json::flush(bool last) {
  if (!writeChunk) return ErrorIO;
  int n = writeChunk(buffer, bufferFill, false, last, device);
  // Emptied even after a failed write, so putByte() always has room for its next byte.
  bufferFill = 0;
  return n < 0 ? ErrorIO : Ok;
}

int Json::putByte(unsigned char b) {
  if (errorCode) return errorCode;
  buffer[bufferFill++] = b;
  // The buffer goes out as soon as its 128th byte is stored.
  if (bufferFill >= kChunk && flush(false) != Ok) errorCode = ErrorIO;
  return errorCode;
}

int Json::putText(const char* text) {
  for (const char* p = text; *p; p++)
    if (putByte(static_cast<unsigned char>(*p))) return errorCode;
  return errorCode;
}

int Json::putQuoted(const char* text) {
  // The lambda drops putByte()'s result; after an error the remaining bytes are ignored and
  // errorCode tells.
  korvan::json::putQuoted(text, [this](char c) { putByte(static_cast<unsigned char>(c)); });
  return errorCode;
}

int Json::fail(int code) {
  // The first error wins. Text collected so far is flushed before the code is set.
  if (!errorCode) {
    flush(false);
    errorCode = code;
  }
  return errorCode;
}

int Json::beginElement(bool isKey) {
  if (errorCode) return errorCode;
  // JSON_EMPTY stands for the outermost level. lastWritten is 0 right after openArray() and
  // JSON_INT after addInt(1), which tells a first element from a later one.
  const int top = nesting.isEmpty() ? int(JSON_EMPTY) : int(nesting.last());
  switch (korvan::json::placeElement(top, lastWritten != 0, isKey)) {
    case korvan::json::Placement::Refused:
      return fail(ErrorGrammar);
    case korvan::json::Placement::AfterComma:
      return putByte(',');
    case korvan::json::Placement::Here:
      break;
  }
  return Ok;
}

int Json::openObject() {
  if (beginElement(false) || putByte('{')) return errorCode;
  nesting.append(JSON_OBJECT);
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
  // Levels must close in the reverse order of opening; anything else is a grammar error.
  if (nesting.isEmpty() || nesting.last() != type) return fail(ErrorGrammar);
  if (closer && putByte(static_cast<unsigned char>(closer))) return errorCode;
  nesting.removeAt(nesting.count() - 1);
  // The closed level now counts as an element of its parent, so the next sibling is not taken for
  // the first.
  lastWritten = int(type);
  return Ok;
}

int Json::closeObject() {
  return closeLevel(JSON_OBJECT, '}');
}

int Json::closeArray() {
  return closeLevel(JSON_ARRAY, ']');
}

// The key opens a level of its own: openObjectVar("a"), addInt(1), closeObjectVar() writes "a":1.
int Json::openObjectVar(const char* key) {
  if (beginElement(true) || putQuoted(key) || putByte(':')) return errorCode;
  nesting.append(JSON_MEMBER);
  lastWritten = 0;
  return Ok;
}

int Json::closeObjectVar() {
  return closeLevel(JSON_MEMBER, 0);
}

int Json::addString(const char* text) {
  if (beginElement(false) || putQuoted(text)) return errorCode;
  lastWritten = JSON_STRING;
  return Ok;
}

int Json::addInt(int value) {
  if (beginElement(false)) return errorCode;
  korvan::json::putInt(value, [this](char c) { putByte(static_cast<unsigned char>(c)); });
  if (errorCode) return errorCode;
  lastWritten = JSON_INT;
  return Ok;
}

int Json::closeFile() {
  if (errorCode == Ok) {
    // The last flush happens even with an empty buffer, so the writer sees last set. Levels still
    // open are reported after it.
    if (flush(true) != Ok)
      errorCode = ErrorIO;
    else if (!nesting.isEmpty())
      errorCode = ErrorGrammar;
  }
  closeDevice(device);
  return errorCode;
}
