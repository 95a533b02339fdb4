#include "runtime/json.h"

#include <new>
#include <stddef.h>
#include <stdlib.h>
#include <string.h>

namespace {

// Token codes besides the single characters [ ] { } : ,
enum : int {
  TOKEN_END = 'e',
  TOKEN_ERROR = 'x',
  TOKEN_STRING = 's',
  TOKEN_INT = 'i',
};

constexpr int kBufferSize = int(sizeof(Buffer128::data));

template <typename T>
void destroyAll(Vector<T*>* items) {
  for (unsigned i = 0; i < items->count; ++i) delete items->data[i];
  delete items;
}

// Appends p to items; false when the array could not take it.
template <typename T>
bool appendTo(Vector<T*>* items, T* p) {
  const uint16_t before = items->count;
  items->append(p);
  return items->count != before;
}

// Sorts members by key without regard to case: a Shell sort with gaps from half the count
// halving down to 1.
void sortMembers(Vector<JsonKeyValue*>* members) {
  JsonKeyValue** m = members->data;
  const int n = members->count;
  for (int gap = n / 2; gap > 0; gap /= 2)
    for (int i = gap; i < n; ++i)
      for (int j = i - gap; j >= 0 && strcmpNoCase(m[j]->key.data, m[j + gap]->key.data) > 0;
           j -= gap) {
        JsonKeyValue* t = m[j];
        m[j] = m[j + gap];
        m[j + gap] = t;
      }
  members->flags |= VF_SORTED;
}

JsonValue* findMember(Vector<JsonKeyValue*>* members, const char* key, JsonGrammar grammar) {
  if (!members || !key || members->count == 0) return nullptr;
  if (!(members->flags & VF_SORTED)) sortMembers(members);
  int lo = 0, hi = members->count - 1;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    JsonKeyValue* kv = members->data[mid];
    const int cmp = strcmpNoCase(kv->key.data, key);
    if (cmp == 0) return kv->value.grammar == grammar ? &kv->value : nullptr;
    if (cmp > 0) {
      hi = mid - 1;
    } else {
      lo = mid + 1;
    }
  }
  return nullptr;
}

JsonValue* findElement(Vector<JsonValue*>* elements, int index, JsonGrammar grammar) {
  if (!elements || index < 0 || index >= elements->count) return nullptr;
  JsonValue* v = elements->data[index];
  return (v && v->grammar == grammar) ? v : nullptr;
}

int32_t* intOf(JsonValue* v) { return v ? &v->value : nullptr; }
template <typename T>
T* payloadOf(JsonValue* v) {
  return v ? static_cast<T*>(v->payload) : nullptr;
}

}  // namespace

// ---- Values ----

void JsonValue::reset() {
  switch (grammar) {
    case JSON_STRING:
      delete static_cast<String*>(payload);
      break;
    case JSON_ARRAY:
      if (payload) destroyAll(static_cast<Vector<JsonValue*>*>(payload));
      break;
    case JSON_OBJECT:
      if (payload) destroyAll(static_cast<Vector<JsonKeyValue*>*>(payload));
      break;
    default:
      break;
  }
  payload = nullptr;
  grammar = JSON_NONE;
}

void JsonValue::setValue(JsonGrammar g, void* pointer) {
  reset();
  grammar = g;
  if (g == JSON_INT) {
    value = pointer ? *static_cast<int32_t*>(pointer) : 0;
  } else if (g == JSON_STRING || g == JSON_ARRAY || g == JSON_OBJECT) {
    payload = pointer;
  }
}

Vector<JsonValue*>* JsonValue::getArray() const {
  return grammar == JSON_ARRAY ? static_cast<Vector<JsonValue*>*>(payload) : nullptr;
}

Vector<JsonKeyValue*>* JsonValue::getObject() const {
  return grammar == JSON_OBJECT ? static_cast<Vector<JsonKeyValue*>*>(payload) : nullptr;
}

JsonKeyValue* JsonKeyValue::fromValue(JsonValue* value) {
  if (!value) return nullptr;
  return reinterpret_cast<JsonKeyValue*>(reinterpret_cast<char*>(value) -
                                         offsetof(JsonKeyValue, value));
}

// ---- Lookups ----

String* Json::findString(Vector<JsonKeyValue*>* m, const char* key) {
  return payloadOf<String>(findMember(m, key, JSON_STRING));
}
int32_t* Json::findInt(Vector<JsonKeyValue*>* m, const char* key) {
  return intOf(findMember(m, key, JSON_INT));
}
Vector<JsonValue*>* Json::findArray(Vector<JsonKeyValue*>* m, const char* key) {
  return payloadOf<Vector<JsonValue*>>(findMember(m, key, JSON_ARRAY));
}
Vector<JsonKeyValue*>* Json::findObject(Vector<JsonKeyValue*>* m, const char* key) {
  return payloadOf<Vector<JsonKeyValue*>>(findMember(m, key, JSON_OBJECT));
}
String* Json::findString(Vector<JsonValue*>* e, int index) {
  return payloadOf<String>(findElement(e, index, JSON_STRING));
}
int32_t* Json::findInt(Vector<JsonValue*>* e, int index) {
  return intOf(findElement(e, index, JSON_INT));
}
Vector<JsonValue*>* Json::findArray(Vector<JsonValue*>* e, int index) {
  return payloadOf<Vector<JsonValue*>>(findElement(e, index, JSON_ARRAY));
}
Vector<JsonKeyValue*>* Json::findObject(Vector<JsonValue*>* e, int index) {
  return payloadOf<Vector<JsonKeyValue*>>(findElement(e, index, JSON_OBJECT));
}

// ---- Reader ----

Json::Json()
    : line_(1),
      pretty_(true),
      buffer_{},
      result_(JSON_OK),
      token_(String::kMaxCapacity),
      tokenCode_(TOKEN_END),
      tokenValue_(0),
      inputEnded_(false),
      read_(nullptr),
      readContext_(nullptr),
      onValue_(nullptr),
      user_(nullptr),
      write_(nullptr),
      writeContext_(nullptr),
      writeError_(JSON_OK),
      written_(0) {}

int Json::peekByte() {
  if (buffer_.position >= buffer_.fill) {
    if (inputEnded_) return -1;
    const int n = read_(buffer_.data, kBufferSize, false, readContext_);
    if (n <= 0) {
      inputEnded_ = true;
      buffer_.position = buffer_.fill = 0;
      return -1;
    }
    buffer_.fill = int16_t(n > kBufferSize ? kBufferSize : n);
    buffer_.position = 0;
  }
  return buffer_.data[buffer_.position];
}

int Json::nextByte() {
  const int c = peekByte();
  if (c < 0) return c;
  ++buffer_.position;
  if (c == '\n') ++line_;
  return c;
}

// Four hexadecimal digits of a "\u" escape; -1 when they are not there.
int Json::readHex4() {
  int v = 0;
  for (int i = 0; i < 4; ++i) {
    const int c = nextByte();
    int d;
    if (c >= '0' && c <= '9') {
      d = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      d = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
      d = c - 'A' + 10;
    } else {
      return -1;
    }
    v = v * 16 + d;
  }
  return v;
}

int Json::readString() {
  // The token text is a fixed buffer of our own: bytes go straight into it.
  if (!token_.data || token_.capacity == 0) return TOKEN_ERROR;
  const unsigned room = token_.capacity - 1u;
  unsigned len = 0;
  int result = TOKEN_ERROR;
  // Appends n bytes; false when they do not fit the token text.
  auto put = [&](const char* bytes, unsigned n) {
    if (len + n > room) return false;
    for (unsigned i = 0; i < n; ++i) token_.data[len++] = bytes[i];
    return true;
  };
  for (;;) {
    int c = nextByte();
    if (c < 0x20) break;  // also the end of input
    if (c == '"') {
      result = TOKEN_STRING;
      break;
    }
    char bytes[4] = {char(c), 0, 0, 0};
    unsigned n = 1;
    if (c == '\\') {
      const int e = nextByte();
      if (e < 0x20) break;
      switch (e) {
        case '"':
        case '\\':
        case '/':
          bytes[0] = char(e);
          break;
        case 'n':
          bytes[0] = '\n';
          break;
        case 'r':
          bytes[0] = '\r';
          break;
        case 't':
          bytes[0] = '\t';
          break;
        case 'u': {
          int cp = readHex4();
          if (cp >= 0xD800 && cp <= 0xDBFF) {  // a surrogate pair stands for one character
            if (nextByte() != '\\' || nextByte() != 'u') cp = -1;
            const int low = cp < 0 ? -1 : readHex4();
            cp = (low >= 0xDC00 && low <= 0xDFFF) ? 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00)
                                                  : -1;
          } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            cp = -1;
          }
          if (cp <= 0) {  // malformed, or a NUL the text cannot hold
            n = 0;
            break;
          }
          if (cp < 0x80) {
            bytes[0] = char(cp);
          } else if (cp < 0x800) {
            bytes[0] = char(0xC0 | (cp >> 6));
            bytes[1] = char(0x80 | (cp & 0x3F));
            n = 2;
          } else if (cp < 0x10000) {
            bytes[0] = char(0xE0 | (cp >> 12));
            bytes[1] = char(0x80 | ((cp >> 6) & 0x3F));
            bytes[2] = char(0x80 | (cp & 0x3F));
            n = 3;
          } else {
            bytes[0] = char(0xF0 | (cp >> 18));
            bytes[1] = char(0x80 | ((cp >> 12) & 0x3F));
            bytes[2] = char(0x80 | ((cp >> 6) & 0x3F));
            bytes[3] = char(0x80 | (cp & 0x3F));
            n = 4;
          }
          break;
        }
        default:
          // Not an escape: both bytes stay.
          bytes[1] = char(e);
          n = 2;
          break;
      }
      if (n == 0) break;
    }
    if (!put(bytes, n)) break;  // too long for the token text
  }
  token_.data[len] = 0;
  token_.length = uint8_t(len);
  token_.cursor = 0;
  return result;
}

int Json::readNumber(int first) {
  const bool negative = first == '-';
  int64_t magnitude = negative ? 0 : first - '0';
  const int64_t limit = negative ? 2147483648LL : 2147483647LL;
  for (;;) {
    const int c = peekByte();
    if (c < 0) return TOKEN_ERROR;  // input ends directly after the digits
    if (c < '0' || c > '9') break;
    nextByte();
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > limit) return TOKEN_ERROR;
  }
  tokenValue_ = int32_t(negative ? -magnitude : magnitude);
  return TOKEN_INT;
}

int Json::nextToken() {
  for (;;) {
    const int c = nextByte();
    switch (c) {
      case -1:
        return tokenCode_ = TOKEN_END;
      case ' ':
      case '\t':
      case '\r':
      case '\n':
        continue;
      case '/': {
        if (nextByte() != '/') return tokenCode_ = TOKEN_ERROR;
        int d;
        while ((d = nextByte()) != '\n')
          if (d < 0) return tokenCode_ = TOKEN_ERROR;
        continue;
      }
      case '[':
      case ']':
      case '{':
      case '}':
      case ':':
      case ',':
        return tokenCode_ = c;
      case '"':
        return tokenCode_ = readString();
      default:
        if (c == '-' || (c >= '0' && c <= '9')) return tokenCode_ = readNumber(c);
        return tokenCode_ = TOKEN_ERROR;
    }
  }
}

JsonError Json::handOver(JsonValue* value, bool* keep) {
  JsonError error = JSON_OK;
  *keep = onValue_ ? onValue_(value, &error, user_) : true;
  return error;
}

template <typename T>
JsonError Json::settle(JsonValue* value, Vector<T*>* items, T* item) {
  bool keep = false;
  const JsonError stop = handOver(value, &keep);
  if (keep && appendTo(items, item)) return stop;
  delete item;
  return keep ? JSON_ERROR_MEMORY : stop;
}

JsonError Json::parseValue(JsonValue* out, int token, int depth) {
  switch (token) {
    case '[':
      return parseArray(out, depth + 1);
    case '{':
      return parseObject(out, depth + 1);
    case TOKEN_STRING: {
      String* s = new (std::nothrow) String(token_);
      if (!s || !s->data) {
        delete s;
        return JSON_ERROR_MEMORY;
      }
      out->setValue(JSON_STRING, s);
      return JSON_OK;
    }
    case TOKEN_INT:
      out->setValue(JSON_INT, &tokenValue_);
      return JSON_OK;
    case TOKEN_ERROR:
      return JSON_ERROR_TOKEN;
    default:
      return JSON_ERROR_GRAMMAR;
  }
}

JsonError Json::parseArray(JsonValue* out, int depth) {
  if (depth > kMaxDepth) return JSON_ERROR_MEMORY;
  auto* items = new (std::nothrow) Vector<JsonValue*>();
  if (!items) return JSON_ERROR_MEMORY;
  out->setValue(JSON_ARRAY, items);
  JsonError result = JSON_OK;
  for (;;) {
    int t = nextToken();
    if (t == ']') return JSON_OK;  // "[]", or a comma before the closing bracket
    auto* v = new (std::nothrow) JsonValue();
    if (!v) {
      result = JSON_ERROR_MEMORY;
      break;
    }
    result = parseValue(v, t, depth);
    if (result != JSON_OK) {
      delete v;
      break;
    }
    result = settle(v, items, v);
    if (result != JSON_OK) break;
    t = nextToken();
    if (t == ']') return JSON_OK;
    if (t != ',') {
      result = JSON_ERROR_GRAMMAR;
      break;
    }
  }
  out->reset();
  return result;
}

JsonError Json::parseObject(JsonValue* out, int depth) {
  if (depth > kMaxDepth) return JSON_ERROR_MEMORY;
  auto* members = new (std::nothrow) Vector<JsonKeyValue*>();
  if (!members) return JSON_ERROR_MEMORY;
  out->setValue(JSON_OBJECT, members);
  JsonError result = JSON_OK;
  for (;;) {
    if (nextToken() != TOKEN_STRING) {
      result = JSON_ERROR_GRAMMAR;
      break;
    }
    auto* kv = new (std::nothrow) JsonKeyValue();
    if (!kv || kv->key.assign(token_) != 0) {
      delete kv;
      result = JSON_ERROR_MEMORY;
      break;
    }
    result = nextToken() == ':' ? parseValue(&kv->value, nextToken(), depth) : JSON_ERROR_GRAMMAR;
    if (result != JSON_OK) {
      delete kv;
      break;
    }
    result = settle(&kv->value, members, kv);
    if (result != JSON_OK) break;
    const int t = nextToken();
    if (t == '}') return JSON_OK;
    if (t != ',') {
      result = t == TOKEN_ERROR ? JSON_ERROR_TOKEN : JSON_ERROR_GRAMMAR;
      break;
    }
  }
  out->reset();
  return result;
}

JsonError Json::Parse(JsonReadCallback read, JsonValueCallback onValue, const void* context,
                      void* user) {
  root_.reset();
  line_ = 1;
  buffer_.position = buffer_.fill = 0;
  buffer_.end = 0;
  inputEnded_ = false;
  tokenCode_ = TOKEN_END;
  read_ = read;
  readContext_ = context;
  onValue_ = onValue;
  user_ = user;
  if (!read || read(buffer_.data, 0, true, context) < 0) return result_ = JSON_ERROR_IO;

  JsonError result = parseValue(&root_, nextToken(), 0);
  if (result == JSON_OK) {
    bool keep = false;
    result = handOver(&root_, &keep);
    if (!keep || result != JSON_OK) root_.reset();
  } else {
    root_.reset();
  }
  read(buffer_.data, 0, true, nullptr);
  return result_ = result;
}

// ---- Writer ----

JsonError Json::fail(JsonError error) {
  if (writeError_ == JSON_OK) {
    writeError_ = error;
    if (write_) write_(&buffer_, true, true, writeContext_);  // drop the document
    write_ = nullptr;
  }
  return writeError_;
}

void Json::put(char c) {
  if (writeError_ != JSON_OK) return;
  buffer_.data[buffer_.fill++] = uint8_t(c);
  if (buffer_.fill < kBufferSize) return;
  if (!write_ || write_(&buffer_, false, false, writeContext_) < 0) {
    fail(JSON_ERROR_IO);
    return;
  }
  buffer_.fill = 0;
}

void Json::putText(const char* text) {
  while (*text) put(*text++);
}

void Json::putString(const char* text) {
  static const char kHex[] = "0123456789ABCDEF";
  put('"');
  for (const char* p = text ? text : ""; *p; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    switch (c) {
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
      case '\\':
        put('\\');
        put(char(c));
        break;
      default:
        if (c < 0x20) {  // the other control bytes as JSON writes them
          putText("\\u00");
          put(kHex[c >> 4]);
          put(kHex[c & 0x0F]);
        } else {
          put(char(c));
        }
    }
  }
  put('"');
}

void Json::putInt(int32_t value) {
  char digits[12];
  int n = 0;
  uint32_t magnitude = value < 0 ? 0u - uint32_t(value) : uint32_t(value);
  do {
    digits[n++] = char('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude);
  if (value < 0) put('-');
  while (n) put(digits[--n]);
}

JsonError Json::beginOutput(JsonWriteCallback write, const void* context) {
  stack_.setSize(0);
  buffer_.position = buffer_.fill = 0;
  buffer_.end = 0;
  writeError_ = JSON_OK;
  written_ = 0;
  write_ = write;
  writeContext_ = context;
  if (!write || write(&buffer_, true, false, context) < 0) {
    write_ = nullptr;
    return writeError_ = JSON_ERROR_IO;
  }
  buffer_.position = buffer_.fill = 0;  // whatever the callback did with them
  return JSON_OK;
}

JsonError Json::finishOutput() {
  if (writeError_ != JSON_OK) return writeError_;
  if (!write_ || write_(&buffer_, false, true, writeContext_) < 0) writeError_ = JSON_ERROR_IO;
  buffer_.fill = 0;
  write_ = nullptr;
  return writeError_;
}

JsonError Json::openFile(JsonWriteCallback write, const void* context) {
  return beginOutput(write, context);
}

JsonError Json::checkNesting(bool member) {
  if (writeError_ != JSON_OK) return writeError_;
  if (stack_.count == 0) return (member || written_ != 0) ? fail(JSON_ERROR_GRAMMAR) : JSON_OK;
  const int32_t top = stack_.data[stack_.count - 1];
  if ((top == JSON_OBJECT) != member) return fail(JSON_ERROR_GRAMMAR);
  if (written_ == 0) return JSON_OK;
  if (top == JSON_MEMBER) return fail(JSON_ERROR_GRAMMAR);  // a member takes one value
  put(',');
  return writeError_;
}

JsonError Json::push(int32_t kind) {
  if (writeError_ != JSON_OK) return writeError_;
  const uint16_t before = stack_.count;
  stack_.append(kind);
  if (stack_.count == before) return fail(JSON_ERROR_MEMORY);
  written_ = 0;
  return JSON_OK;
}

JsonError Json::openObject() {
  if (checkNesting(false) != JSON_OK) return writeError_;
  put('{');
  return push(JSON_OBJECT);
}

JsonError Json::openArray() {
  if (checkNesting(false) != JSON_OK) return writeError_;
  put('[');
  return push(JSON_ARRAY);
}

JsonError Json::openObjectVar(const char* name) {
  if (checkNesting(true) != JSON_OK) return writeError_;
  putString(name);
  put(':');
  return push(JSON_MEMBER);
}

JsonError Json::addString(const char* text) {
  if (checkNesting(false) != JSON_OK) return writeError_;
  putString(text);
  written_ = 2;
  return writeError_;
}

JsonError Json::addInt(int32_t value) {
  if (checkNesting(false) != JSON_OK) return writeError_;
  putInt(value);
  written_ = 1;
  return writeError_;
}

JsonError Json::addValue(const JsonValue* value) {
  if (!value) return addString("");
  if (checkNesting(false) != JSON_OK) return writeError_;
  const bool pretty = pretty_;
  pretty_ = false;
  writeTree(value, 1);
  pretty_ = pretty;
  written_ = 2;
  return writeError_;
}

JsonError Json::addRaw(const char* text, unsigned length) {
  if (checkNesting(false) != JSON_OK) return writeError_;
  for (unsigned i = 0; i < length; ++i) put(text[i]);
  written_ = 2;
  return writeError_;
}

JsonError Json::close(int32_t kind, char c) {
  if (writeError_ != JSON_OK) return writeError_;
  if (stack_.count == 0 || stack_.data[stack_.count - 1] != kind) return fail(JSON_ERROR_GRAMMAR);
  if (c) put(c);
  stack_.setSize(stack_.count - 1);
  written_ = kind;
  return writeError_;
}

JsonError Json::closeObject() { return close(JSON_OBJECT, '}'); }
JsonError Json::closeArray() { return close(JSON_ARRAY, ']'); }
JsonError Json::closeObjectVar() { return close(JSON_MEMBER, 0); }

JsonError Json::closeFile() {
  if (writeError_ == JSON_OK && stack_.count != 0) return fail(JSON_ERROR_GRAMMAR);
  return finishOutput();
}

void Json::indent(int level) {
  if (!pretty_) return;
  for (int i = 0; i < 2 * level; ++i) put(' ');
}

void Json::writeTree(const JsonValue* v, int level) {
  switch (v->grammar) {
    case JSON_INT:
      putInt(v->value);
      break;
    case JSON_STRING:
      putString(v->payload ? static_cast<String*>(v->payload)->data : "");
      break;
    case JSON_ARRAY:
    case JSON_OBJECT: {
      const bool object = v->grammar == JSON_OBJECT;
      auto* elements = static_cast<Vector<JsonValue*>*>(v->payload);
      auto* members = static_cast<Vector<JsonKeyValue*>*>(v->payload);
      const unsigned n = v->payload ? (object ? members->count : elements->count) : 0;
      put(object ? '{' : '[');
      if (pretty_) put('\n');
      for (unsigned i = 0; i < n && writeError_ == JSON_OK; ++i) {
        indent(level);
        const JsonValue* item = object ? &members->data[i]->value : elements->data[i];
        if (object) {
          putString(members->data[i]->key.data);
          put(':');
        }
        if (item) writeTree(item, level + 1);
        if (i + 1 < n) put(',');
        if (pretty_) put('\n');
      }
      indent(level - 1);
      put(object ? '}' : ']');
      break;
    }
    default:
      break;
  }
}

JsonError Json::Serialize(JsonWriteCallback write, const void* context) {
  if (beginOutput(write, context) != JSON_OK) return writeError_;
  writeTree(&root_, 1);
  put('\n');
  return finishOutput();
}

// ---- Kept text ----

namespace {

struct TextSink {
  char* data;
  unsigned size;
  bool failed;
};

int appendToSink(Buffer128* buffer, bool open, bool close, const void* context) {
  auto* sink = static_cast<TextSink*>(const_cast<void*>(context));
  if (open) return 0;  // opening, or dropping a failed document
  const unsigned n = unsigned(buffer->fill);
  if (n == 0) return 0;
  char* grown = static_cast<char*>(realloc(sink->data, sink->size + n + 1));
  if (!grown) {
    sink->failed = true;
    return -1;
  }
  memcpy(grown + sink->size, buffer->data, n);
  sink->data = grown;
  sink->size += n;
  (void)close;
  return 0;
}

}  // namespace

JsonText& JsonText::operator=(const JsonText& other) {
  if (this != &other) {
    clear();
    copyFrom(other);
  }
  return *this;
}

void JsonText::copyFrom(const JsonText& other) {
  if (!other.text_) return;
  text_ = static_cast<char*>(malloc(other.size_));
  if (!text_) return;
  memcpy(text_, other.text_, other.size_);
  size_ = other.size_;
  count_ = other.count_;
}

void JsonText::clear() {
  free(text_);
  text_ = nullptr;
  size_ = 0;
  count_ = 0;
}

bool JsonText::append(const JsonValue* value) {
  TextSink sink{nullptr, 0, false};
  Json writer;
  writer.setPretty(false);
  bool ok = writer.openFile(appendToSink, &sink) == JSON_OK && writer.addValue(value) == JSON_OK &&
            writer.closeFile() == JSON_OK && !sink.failed && sink.size > 0;
  char* grown = ok ? static_cast<char*>(realloc(text_, size_ + sink.size + 1)) : nullptr;
  if (grown) {
    memcpy(grown + size_, sink.data, sink.size);
    grown[size_ + sink.size] = '\n';
    text_ = grown;
    size_ += sink.size + 1;
    ++count_;
  }
  free(sink.data);
  return grown != nullptr;
}

JsonError Json::addRawValues(const char* text, unsigned size) {
  unsigned start = 0;
  for (unsigned i = 0; i < size && writeError_ == JSON_OK; ++i) {
    if (text[i] != '\n') continue;
    addRaw(text + start, i - start);
    start = i + 1;
  }
  return writeError_;
}

JsonError JsonText::writeTo(Json& json) const { return json.addRawValues(text_, size_); }
