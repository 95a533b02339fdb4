#include "runtime/json.h"

#include "gen_traits.h"

#include "korvan/fwcore/jsoncore.h"

#include <new>
#include <stddef.h>
#include <stdlib.h>
#include <string.h>

namespace {

constexpr int kBufferSize = int(sizeof(Buffer128::data));
static_assert(2 * kBufferSize - 2 <= String::kMaxLength, "a string token read in place always fits a text");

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

const char* keyOfMember(const JsonKeyValue* kv) { return kv->key.data; }

JsonValue* findMember(Vector<JsonKeyValue*>* members, const char* key, JsonGrammar grammar) {
  if (!members || !key || members->count == 0) return nullptr;
  if (!(members->flags & VF_SORTED)) {
    korvan::json::sortMembers(members->data, members->count, keyOfMember);
    members->flags |= VF_SORTED;
  }
  const int i = korvan::json::findSorted(members->data, members->count, key, keyOfMember);
  if (i < 0) return nullptr;
  JsonKeyValue* kv = members->data[i];
  return kv->value.grammar == grammar ? &kv->value : nullptr;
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
      input_{inputBytes_, inputBytes_},
      pretty_(true),
      buffer_{},
      inputBytes_{},
      result_(JSON_OK),
      token_(String::kMaxCapacity),
      tokenRun_(nullptr),
      tokenRunLength_(0),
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

bool Json::refill() {
  if (inputEnded_) return false;
  unsigned char* const end = inputBytes_ + (input_.end - inputBytes_);
  unsigned char* at = end;
  if (end - inputBytes_ > kBufferSize) {
    // The last refill's bytes move to the start (the first ones are read), the next read after
    // them: all of them taken before any is put, as the two places may overlap.
    unsigned char* const keep = end - kBufferSize;
    line_ += korvan::json::countLineFeeds(inputBytes_, keep);
    uint8_t kept[kBufferSize];
    memcpy(kept, keep, kBufferSize);
    memcpy(inputBytes_, kept, kBufferSize);
    input_.cur -= keep - inputBytes_;
    at = inputBytes_ + kBufferSize;
  }
  input_.end = at;
  const int n = read_(at, kBufferSize, false, readContext_);
  if (n <= 0) {
    *at = 0;
    inputEnded_ = true;
    return false;
  }
  const int placed = n > kBufferSize ? kBufferSize : n;
  at[placed] = 0;  // ends the in-place scans
  input_.end = at + placed;
  return true;
}

void Json::releaseSpares() {
  while (JsonValue* v = spareValues_.take()) delete v;
  while (JsonKeyValue* m = spareMembers_.take()) delete m;
  while (String* s = spareStrings_.take()) delete s;
  while (Vector<JsonValue*>* e = spareElements_.take()) delete e;
  while (Vector<JsonKeyValue*>* m = spareMemberLists_.take()) delete m;
}

namespace {

// A text the reader may give out again: its own growable buffer (a callback may have made it
// fixed or constant).
bool reusableText(const String& s) { return s.capacity != 0 && !(s.flags & String::FLAG_FIXED); }

// Empties a list for the reader to give out again as a new one: the room of its buffer stays,
// its capacity and flags become those of a new list. False when it cannot be.
template <typename T>
bool emptyForReuse(Vector<T>* list) {
  if (!list->data || list->capacity < Vector<T>::kGrowStep || list->maximum != 0 ||
      (list->flags & ~VF_SORTED) != 0)
    return false;
  list->clear();
  list->capacity = Vector<T>::kGrowStep;
  list->flags = 0;
  return true;
}

}  // namespace

namespace {

// A copy of text into s where it fits s's buffer, as String::assign copies it; false (s
// untouched) when the buffer would have to grow.
inline bool copyIntoBuffer(String& s, const String& text) {
  if (text.length >= s.capacity) return false;
  memcpy(s.data, text.data, text.length + 1u);
  s.length = text.length;
  s.cursor = 0;
  return true;
}

// Copies n bytes, exactly those, in at most two overlapping moves of a word or less (a token's
// bytes into a key or text: mostly short, where a call of memcpy costs more than the copy).
inline void copyShort(char* to, const unsigned char* from, unsigned n) {
  if (n >= 8) {
    if (n > 16) {
      memcpy(to, from, n);
      return;
    }
    uint64_t head, tail;
    memcpy(&head, from, 8);
    memcpy(&tail, from + n - 8, 8);
    memcpy(to, &head, 8);
    memcpy(to + n - 8, &tail, 8);
  } else if (n >= 4) {
    uint32_t head, tail;
    memcpy(&head, from, 4);
    memcpy(&tail, from + n - 4, 4);
    memcpy(to, &head, 4);
    memcpy(to + n - 4, &tail, 4);
  } else if (n) {
    to[0] = char(from[0]);
    to[n / 2] = char(from[n / 2]);
    to[n - 1] = char(from[n - 1]);
  }
}

// "\u", "\b" and "\f" escapes decoded, integers range-checked; "\/" as the generation reads it.
constexpr korvan::json::ReadRules kFirmwareJsonRules{true, gen::kJsonSlashEscape, true, true};

}  // namespace

// The reader's side of the shared core: tokens from this Json's input, values in its types.
// What the value callback drops goes to the spares and makes the next values, so a streaming
// parse allocates nothing per value.
struct JsonTreeHost : korvan::json::TreeHostBase<JsonTreeHost, JsonGrammar, JsonValue, JsonKeyValue,
                                                  Vector<JsonValue*>, Vector<JsonKeyValue*>> {
  explicit JsonTreeHost(Json& j) : json(j) {}
  Json& json;

  korvan::json::Cursor& cursor() { return json.input_; }
  bool refill() { return json.refill(); }
  // The parser's tokens, the cursor kept in a local of its loop (written through to the input
  // after each token, read again after anything else moved it). A bracket, brace, colon,
  // comma, integer or string that lies whole in the bytes read is taken here, blanks before it
  // skipped, without the call of the tokenizer: most tokens of a document. Inlined into the
  // parser's loops: a call of its own costs as much as a short token. The closing zero byte
  // ends each scan (it starts no token).
  struct Tokens {
    explicit Tokens(JsonTreeHost& host) : json(host.json), cur(host.json.input_.cur) {}
    explicit Tokens(Json& j) : json(j), cur(j.input_.cur) {}
    Json& json;
    const unsigned char* cur;
    int32_t value = 0;  // the last integer token's

    int32_t number() const { return value; }
    void reload() { cur = json.input_.cur; }
    void moveTo(const unsigned char* p) {
      cur = p;
      json.input_.cur = p;
    }
    __attribute__((always_inline)) int next() {
      const int t = inPlace();
      if (t >= 0) return t;
      return afterTokenizer(json.nextToken());
    }
    // A token the reader's own step read: the cursor and value it left.
    int afterTokenizer(int token) {
      reload();
      value = json.tokenValue_;
      return token;
    }
    // The same, looking first for the punctuation or key the parser expects.
    template <int Expected>
    __attribute__((always_inline)) int expect() {
      namespace kj = korvan::json;
      static_assert(Expected <= kj::kTokComma || Expected == kj::kTokString, "punctuation or a key");
      if constexpr (Expected == kj::kTokString) {
        if (*cur == '"') {
          const int t = stringInPlace();
          if (t >= 0) return t;
          return afterTokenizer(json.nextToken());
        }
      } else {
        if (*cur == "[]{}:,"[Expected]) {
          moveTo(cur + 1);
          return Expected;
        }
        // Else mostly the bracket or brace that closes the list.
        const int kind = kj::kTokenStarts.kind[*cur];
        if (kind < kj::kStartString) {
          moveTo(cur + 1);
          return kind;
        }
      }
      return afterTokenizer(anyToken(json));
    }
    // The token at the cursor read where it lies, or -1 (the cursor at its first byte) for one
    // the tokenizer reads: a token cut by the end of the bytes read, an escape, a comment.
    __attribute__((always_inline)) int inPlace() {
      namespace kj = korvan::json;
      for (;;) {
        const int kind = kj::kTokenStarts.kind[*cur];
        if (kind < kj::kStartString) {
          moveTo(cur + 1);
          return kind;
        }
        if (kind == kj::kStartInteger) {
          if (const unsigned char* after = kj::integerInPlace(cur, json.input_.end, value)) {
            moveTo(after);
            return kj::kTokInt;
          }
        } else if (kind == kj::kStartString) {
          return stringInPlace();
        } else if (kind == kj::kStartBlank) {
          moveTo(kj::skipBlanks(cur + 1));
          continue;
        }
        return -1;
      }
    }
    // A string at the cursor's quote whose plain bytes are closed before the end of the bytes
    // read: they stay where they are (the token's run) until a key or value takes them, before
    // the next token is read. -1 for any other string.
    __attribute__((always_inline)) int stringInPlace() {
      namespace kj = korvan::json;
      const unsigned char* const first = cur + 1;
      const unsigned char* const last = kj::plainRunEnd(first);
      if (*last != '"') return -1;
      json.tokenRun_ = first;
      json.tokenRunLength_ = unsigned(last - first);
      moveTo(last + 1);
      return kj::kTokString;
    }
  };
  // Any token, out of line: for the tokens the parser expects least.
  __attribute__((noinline)) static int anyToken(Json& json) {
    Tokens tokens(json);
    const int t = tokens.next();
    json.tokenValue_ = tokens.value;
    return t;
  }
  // The text of the string token just read.
  const String& tokenText() {
    if (json.tokenRun_) {
      String& text = json.token_;
      memcpy(text.data, json.tokenRun_, json.tokenRunLength_);
      text.data[json.tokenRunLength_] = 0;
      text.length = uint8_t(json.tokenRunLength_);
      text.cursor = 0;
      json.tokenRun_ = nullptr;
    }
    return json.token_;
  }
  // The token's text copied into s where it fits s's buffer, as String::assign copies it; false
  // (s untouched) when the buffer would have to grow.
  bool copyToken(String& s) {
    if (!json.tokenRun_) return copyIntoBuffer(s, json.token_);
    const unsigned n = json.tokenRunLength_;
    if (n >= s.capacity) return false;
    copyShort(s.data, json.tokenRun_, n);
    s.data[n] = 0;
    s.length = uint8_t(n);
    s.cursor = 0;
    return true;
  }
  int32_t* tokenNumber() { return &json.tokenValue_; }
  int maxDepth() const { return Json::kMaxDepth; }
  int depthError() const { return JSON_ERROR_MEMORY; }
  template <typename T>
  static bool append(Vector<T*>* items, T* item) {
    return appendTo(items, item);
  }

  // The values the parser fills are new, emptied or integers: nothing to release first (an
  // integer's payload is never read).
  void setInt(Value* out, int32_t v) {
    out->grammar = JSON_INT;
    out->value = v;
  }
  void setList(Value* out, korvan::json::Kind kind, void* list) {
    out->grammar = JsonGrammar(kind);
    out->value = 0;
    out->payload = list;
  }

  Value* newValue() {
    Value* v = json.spareValues_.take();
    return v ? v : TreeHostBase::newValue();
  }
  Member* newMember() {
    Member* m = json.spareMembers_.take();
    if (!m) return TreeHostBase::newMember();
    if (!rekey(m)) {
      delete m;
      return nullptr;
    }
    return m;
  }
  bool rekey(Member* m) { return copyToken(m->key) || m->key.assign(tokenText()) == 0; }
  Elements* newElements() {
    Elements* e = json.spareElements_.take();
    return e ? e : TreeHostBase::newElements();
  }
  Members* newMembers() {
    Members* m = json.spareMemberLists_.take();
    return m ? m : TreeHostBase::newMembers();
  }
  bool setString(Value* out) {
    String* s = json.spareStrings_.take();
    if (s && !copyToken(*s) && s->assign(tokenText()) != 0) {
      delete s;
      s = nullptr;
    }
    if (!s) s = new (std::nothrow) String(tokenText());
    if (!s || !s->data) {
      delete s;
      return false;
    }
    out->grammar = JSON_STRING;
    out->value = 0;
    out->payload = s;
    return true;
  }

  // Empties a value, keeping its parts as spares.
  void empty(Value* v) {
    switch (v->grammar) {
      case JSON_STRING: {
        auto* s = static_cast<String*>(v->payload);
        if (s && !(reusableText(*s) && json.spareStrings_.put(s))) delete s;
        break;
      }
      case JSON_ARRAY:
        if (v->payload) destroy(static_cast<Elements*>(v->payload));
        break;
      case JSON_OBJECT:
        if (v->payload) destroy(static_cast<Members*>(v->payload));
        break;
      default:
        break;
    }
    v->payload = nullptr;
    v->grammar = JSON_NONE;
    v->value = 0;
  }
  void destroy(Value* v) {
    recycle(v);
    if (!json.spareValues_.put(v)) delete v;
  }
  void destroy(Member* m) {
    empty(&m->value);
    if (!(reusableText(m->key) && json.spareMembers_.put(m))) delete m;
  }
  // A dropped value or member filled again by the parser: its parts kept as spares.
  bool recycle(Value* v) {
    if (v->grammar > JSON_INT) empty(v);
    return true;
  }
  bool recycle(Member* m) {
    if (!reusableText(m->key)) return false;
    recycle(&m->value);
    return true;
  }
  // A list's items go first (out of line: a list the callback emptied has none).
  void destroy(Elements* items) {
    if (items->count) destroyItems(items);
    if (!(emptyForReuse(items) && json.spareElements_.put(items))) delete items;
  }
  void destroy(Members* members) {
    if (members->count) destroyItems(members);
    if (!(emptyForReuse(members) && json.spareMemberLists_.put(members))) delete members;
  }
  template <typename List>
  __attribute__((noinline)) void destroyItems(List* list) {
    for (unsigned i = 0; i < list->count; ++i) destroy(list->data[i]);
  }
  JsonError handOver(Value* value, bool* keep) { return json.handOver(value, keep); }
};

namespace {

// Whether the token at p runs to end, the end of the bytes read: nothing there yet, or the
// digits of an integer or the plain bytes of a string up to it.
bool cutByTheEnd(const unsigned char* p, const unsigned char* end) {
  if (p == end) return true;
  const int kind = korvan::json::kTokenStarts.kind[*p];
  if (kind == korvan::json::kStartString) return korvan::json::plainRunEnd(p + 1) == end;
  if (kind != korvan::json::kStartInteger) return false;
  p += *p == '-';
  while (unsigned(*p) - '0' <= 9u) ++p;
  return p == end;
}

}  // namespace

int Json::nextToken() {
  JsonTreeHost host(*this);
  // A cut token that starts in the last 128 bytes goes on in the next refill, read after them.
  while (input_.end - input_.cur <= kBufferSize && cutByTheEnd(input_.cur, input_.end) && refill()) {
    JsonTreeHost::Tokens tokens(*this);
    const int t = tokens.inPlace();
    if (t >= 0) {
      tokenValue_ = tokens.value;
      return t;
    }
  }
  tokenRun_ = nullptr;
  return korvan::json::readToken(host, token_, tokenValue_, kFirmwareJsonRules);
}

JsonError Json::handOver(JsonValue* value, bool* keep) {
  JsonError error = JSON_OK;
  *keep = onValue_ ? onValue_(value, &error, user_) : true;
  return error;
}

JsonError Json::parseValue(JsonValue* out, int token, int depth) {
  JsonTreeHost host(*this);
  return korvan::json::TreeParser<JsonTreeHost>(host).parseValue(out, token, depth);
}

JsonError Json::Parse(JsonReadCallback read, JsonValueCallback onValue, const void* context,
                      void* user) {
  root_.reset();
  line_ = 1;
  input_.cur = input_.end = inputBytes_;
  inputEnded_ = false;
  tokenRun_ = nullptr;
  read_ = read;
  readContext_ = context;
  onValue_ = onValue;
  user_ = user;
  if (!read || read(inputBytes_, 0, true, context) < 0) return result_ = JSON_ERROR_IO;
  inputBytes_[0] = 0;

  JsonError result = parseValue(&root_, nextToken(), 0);
  if (result == JSON_OK) {
    bool keep = false;
    result = handOver(&root_, &keep);
    if (!keep || result != JSON_OK) root_.reset();
  } else {
    root_.reset();
  }
  releaseSpares();
  line_ = getLine();
  input_.cur = input_.end = inputBytes_;
  read(inputBytes_, 0, true, nullptr);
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
  korvan::json::putQuoted(text, [this](char c) { put(c); });
}

void Json::putInt(int32_t value) {
  korvan::json::putInt(value, [this](char c) { put(c); });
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
  const int32_t top = stack_.count == 0 ? JSON_NONE : stack_.data[stack_.count - 1];
  switch (korvan::json::placeElement(top, written_ != 0, member)) {
    case korvan::json::Placement::Refused:
      return fail(JSON_ERROR_GRAMMAR);
    case korvan::json::Placement::AfterComma:
      put(',');
      break;
    case korvan::json::Placement::Here:
      break;
  }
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
