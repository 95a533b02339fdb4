// The apps' `json` table: encode and decode with fixed settings, buffers in the SDRAM pool.
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "lauxlib.h"
#include "lua.h"
#include "glue/luaglue.h"
#include "lua/luajson.h"
#include "runtime/sdram.h"

namespace {

// Deepest nesting in both directions: 1000 tables or JSON containers inside each other pass, the
// 1001st raises an error.
constexpr int kJsonMaxDepth = 1000;
constexpr int kJsonSparseRatio = 2;
constexpr int kJsonSparseSafe = 10;
// Work of a value beyond its bytes, in the budget's work units (the bytes are charged as they
// are added): a number written is formatted (about an instruction's worth), a number read is
// parsed (half of that), a table entry looked at or another value made is a quarter of it.
constexpr size_t kJsonWorkPerValueWritten = 256;
constexpr size_t kJsonWorkPerNumberRead = 128;
constexpr size_t kJsonWorkPerValueRead = 64;

// A growable text buffer in the pool, released when it goes out of scope (also when a Lua
// error unwinds through it).
class JsonBuffer {
public:
  // Takes room for n bytes and a terminator, or 1023 bytes when n is 0 or less. A failed
  // allocation raises the error from the constructor, so no destructor runs, and there is no block
  // to free.
  JsonBuffer(lua_State* L, int n) : L_(L) {
    size_ = n <= 0 ? 1023 : n + 1;
    buf_ = static_cast<char*>(sdram_malloc(size_t(size_)));
    if (!buf_) luaL_error(L, "json %salloc: out of mem (%d bytes)", "m", size_);
    buf_[0] = 0;
  }
  ~JsonBuffer() { sdram_free(buf_); }
  JsonBuffer(const JsonBuffer&) = delete;
  JsonBuffer& operator=(const JsonBuffer&) = delete;

  // Doubles the size until the extra bytes and a terminator fit: with 1000 of 1023 bytes used, 100
  // more need 1101, so the block grows to 2046.
  void reserve(int extra) {
    const int needed = length_ + extra + 1;
    if (needed <= size_) return;
    int size = size_;
    while (size < needed) size *= 2;
    char* grown = static_cast<char*>(sdram_realloc(buf_, size_t(size)));
    // buf_ is replaced only after this check, so on failure the destructor still has the old
    // pointer to free.
    if (!grown) luaL_error(L_, "json %salloc: out of mem (%d bytes)", "re", size);
    buf_ = grown;
    size_ = size;
  }
  // Every byte added is work charged to the budget.
  void add(const char* text, int n) {
    luaGlueChargeWork(L_, size_t(n));
    reserve(n);
    // No terminator is written after the added bytes, so a reader of data() must go by length().
    // Decoded text may also hold zero bytes of its own.
    memcpy(buf_ + length_, text, size_t(n));
    length_ += n;
  }
  void add(const char* text) { add(text, int(strlen(text))); }
  void addChar(char c) {
    luaGlueChargeWork(L_, 1);
    reserve(1);
    buf_[length_++] = c;
  }
  const char* data() const { return buf_; }
  int length() const { return length_; }
  // Keeps the block, so the decoder collects one string after another in the same buffer.
  void clear() { length_ = 0; }

private:
  lua_State* L_;
  char* buf_ = nullptr;
  int size_ = 0;
  int length_ = 0;
};

[[noreturn]] void jsonEncodeError(lua_State* L, int index, const char* why) {
  luaL_error(L, "Cannot serialise %s: %s", luaL_typename(L, index), why);
  // luaL_error does not return. The abort only upholds the noreturn promise, on which the callers'
  // switch cases rely.
  abort();
}

void jsonAppendNumber(lua_State* L, JsonBuffer& out, int index) {
  const float n = float(lua_tonumber(L, index));
  if (isnan(n) || isinf(n)) jsonEncodeError(L, index, "must not be NaN or Infinity");
  char text[32];
  // Seven significant digits, about what a float holds: 1234567 is written whole, 12345678 becomes
  // 1.234568e+07.
  const int length = snprintf(text, sizeof text, "%.7g", double(n));
  out.reserve(32);
  out.add(text, length);
}

void jsonAppendString(lua_State* L, JsonBuffer& out, int index) {
  size_t length = 0;
  const char* s = lua_tolstring(L, index, &length);
  out.reserve(int(length) * 6 + 2);
  out.addChar('"');
  for (size_t i = 0; i < length; ++i) {
    // Unsigned, so that bytes from 0x80 up count as large values and are copied as they are, which
    // passes UTF-8 through. As negative chars they would fall under the test for control
    // characters.
    const unsigned char c = static_cast<unsigned char>(s[i]);
    switch (c) {
      case '"': out.add("\\\"", 2); break;
      case '\\': out.add("\\\\", 2); break;
      case '/': out.add("\\/", 2); break;
      case 8: out.add("\\b", 2); break;
      case 9: out.add("\\t", 2); break;
      case 10: out.add("\\n", 2); break;
      case 12: out.add("\\f", 2); break;
      case 13: out.add("\\r", 2); break;
      default:
        if (c < 32 || c == 127) {
          char esc[8];
          snprintf(esc, sizeof esc, "\\u%04x", c);
          out.add(esc, 6);
        } else {
          out.addChar(char(c));
        }
    }
  }
  out.addChar('"');
}

// The highest index when the table at index is an array; -1 for an object.
int jsonArrayLength(lua_State* L, int index) {
  int max = 0;
  int items = 0;
  lua_pushnil(L);
  while (lua_next(L, index)) {
    luaGlueChargeWork(L, kJsonWorkPerValueRead);
    lua_Integer k = 0;
    if (lua_type(L, -2) == LUA_TNUMBER && lua_numbertointeger(lua_tonumber(L, -2), &k) &&
        lua_Number(k) == lua_tonumber(L, -2) && k >= 1) {
      if (k > max) max = int(k);
      ++items;
      lua_pop(L, 1);
      continue;
    }
    // Drops the key and the value, leaving the stack as it was found. On the normal way out
    // lua_next has already removed the last key.
    lua_pop(L, 2);
    return -1;
  }
  // An empty table counts as an object and is encoded as {}.
  if (items == 0) return -1;
  // Holes are written as null, so this limits the padding. With highest index 11, five entries are
  // refused (10 < 11) and six pass (12). Up to index 10 any number of holes is accepted.
  if (max > kJsonSparseSafe && items * kJsonSparseRatio < max) jsonEncodeError(L, index, "excessively sparse array");
  return max;
}

void jsonAppendValue(lua_State* L, JsonBuffer& out, int depth);

// Encodes the table on top of the stack and leaves it there. Since depth grows with each level, a
// table that contains itself ends in the nesting error instead of recursing without end.
void jsonAppendTable(lua_State* L, JsonBuffer& out, int depth) {
  ++depth;
  if (depth > kJsonMaxDepth || !lua_checkstack(L, 3))
    luaL_error(L, "Cannot serialise, excessive nesting (%d)", depth);
  // An absolute index, because the keys and values pushed below would shift a relative one.
  const int table = lua_gettop(L);
  const int length = jsonArrayLength(L, table);
  if (length > 0) {
    out.addChar('[');
    for (int i = 1; i <= length; ++i) {
      if (i > 1) out.addChar(',');
      lua_rawgeti(L, table, i);
      jsonAppendValue(L, out, depth);
      lua_pop(L, 1);
    }
    out.addChar(']');
    return;
  }
  // One key that is not a positive whole number makes the whole table an object: {1, 2, x=3} gives
  // the keys "1", "2" and "x", in whatever order lua_next visits them.
  out.addChar('{');
  bool first = true;
  lua_pushnil(L);
  while (lua_next(L, table)) {
    if (!first) out.addChar(',');
    first = false;
    const int keyType = lua_type(L, -2);
    if (keyType == LUA_TNUMBER) {
      out.addChar('"');
      // The key is read with lua_tonumber. lua_tolstring would turn a number key into a string in
      // place and confuse the next lua_next.
      jsonAppendNumber(L, out, -2);
      out.add("\":", 2);
    } else if (keyType == LUA_TSTRING) {
      jsonAppendString(L, out, -2);
      out.addChar(':');
    } else {
      jsonEncodeError(L, -2, "table key must be a number or string");
    }
    jsonAppendValue(L, out, depth);
    lua_pop(L, 1);
  }
  out.addChar('}');
}

void jsonAppendValue(lua_State* L, JsonBuffer& out, int depth) {
  // Charged for each value, containers included, on top of the scan in jsonArrayLength and the
  // bytes. For [1,2] that is 3 * 256 + 2 * 64 + 5 = 901 units.
  luaGlueChargeWork(L, kJsonWorkPerValueWritten);
  switch (lua_type(L, -1)) {
    case LUA_TNIL: out.add("null", 4); break;
    case LUA_TBOOLEAN: lua_toboolean(L, -1) ? out.add("true", 4) : out.add("false", 5); break;
    case LUA_TNUMBER: jsonAppendNumber(L, out, -1); break;
    case LUA_TSTRING: jsonAppendString(L, out, -1); break;
    case LUA_TTABLE: jsonAppendTable(L, out, depth); break;
    case LUA_TLIGHTUSERDATA:
      // A null light userdata is what the decoder pushes for a JSON null, so null survives
      // decoding and encoding again.
      if (lua_touserdata(L, -1) == nullptr) {
        out.add("null", 4);
        break;
      }
      jsonEncodeError(L, -1, "type not supported");
    default: jsonEncodeError(L, -1, "type not supported");
  }
}

int jsonEncode(lua_State* L) {
  // With exactly one argument, the value to encode is also the top of the stack, where
  // jsonAppendValue expects it.
  luaL_argcheck(L, lua_gettop(L) == 1, 1, "expected 1 argument");
  JsonBuffer out(L, 0);
  jsonAppendValue(L, out, 0);
  lua_pushlstring(L, out.data(), size_t(out.length()));
  return 1;
}

// ---- Decoding ----

enum JsonTokenType {
  T_OBJ_BEGIN, T_OBJ_END, T_ARR_BEGIN, T_ARR_END, T_STRING, T_NUMBER, T_BOOLEAN,
  T_NULL, T_COLON, T_COMMA, T_END, T_WHITESPACE, T_ERROR, T_UNKNOWN,
};
// Indexed by JsonTokenType in jsonParseError, so the order must match the enum.
const char* const jsonTokenNames[] = {
    "T_OBJ_BEGIN", "T_OBJ_END", "T_ARR_BEGIN", "T_ARR_END", "T_STRING", "T_NUMBER", "T_BOOLEAN",
    "T_NULL", "T_COLON", "T_COMMA", "T_END", "T_WHITESPACE", "T_ERROR", "T_UNKNOWN"};

// One token is reused for the whole parse and keeps old fields, so type decides which of them
// count. index is an offset from 0; messages add 1.
struct JsonToken {
  JsonTokenType type = T_UNKNOWN;
  int index = 0;
  const char* error = nullptr;
  lua_Number number = 0;
  bool boolean = false;
  int stringLength = 0;
};

// The scan relies on the zero byte that ends a Lua string. text holds only the latest string
// token; the next one overwrites it.
struct JsonParse {
  lua_State* L;
  const char* data;
  const char* ptr;
  JsonBuffer* text;
  int depth = 0;
};

int jsonHex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Four hex digits at p; -1 when they are not.
int jsonCodeUnit(const char* p) {
  int v = 0;
  for (int i = 0; i < 4; ++i) {
    const int d = jsonHex(p[i]);
    // The terminator is no hex digit either, so a text cut short stops here before anything past
    // its end is read.
    if (d < 0) return -1;
    v = v * 16 + d;
  }
  return v;
}

// Encodes one code point in one to four bytes: 0xE9 becomes C3 A9. Surrogate halves do not get
// here, since jsonNextString refuses unpaired ones.
void jsonPutUtf8(JsonBuffer& out, unsigned cp) {
  char b[4];
  int n = 0;
  if (cp < 0x80) {
    b[n++] = char(cp);
  } else if (cp < 0x800) {
    b[n++] = char(0xC0 | (cp >> 6));
    b[n++] = char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    b[n++] = char(0xE0 | (cp >> 12));
    b[n++] = char(0x80 | ((cp >> 6) & 0x3F));
    b[n++] = char(0x80 | (cp & 0x3F));
  } else {
    b[n++] = char(0xF0 | (cp >> 18));
    b[n++] = char(0x80 | ((cp >> 12) & 0x3F));
    b[n++] = char(0x80 | ((cp >> 6) & 0x3F));
    b[n++] = char(0x80 | (cp & 0x3F));
  }
  out.add(b, n);
}

void jsonSetError(JsonToken& t, JsonParse& p, const char* why) {
  t.type = T_ERROR;
  // Points at the place where scanning stopped, such as the bad escape, rather than at the start
  // of the token.
  t.index = int(p.ptr - p.data);
  t.error = why;
}

void jsonNextString(JsonParse& p, JsonToken& t) {
  p.text->clear();
  ++p.ptr;  // the opening quote
  while (*p.ptr != '"') {
    if (*p.ptr == 0) return jsonSetError(t, p, "unexpected end of string");
    if (*p.ptr != '\\') {
      p.text->addChar(*p.ptr++);
      continue;
    }
    const char e = p.ptr[1];
    const char* simple = strchr("\"\\/bfnrt", e);
    // strchr also finds the terminator, so a backslash at the end of the text needs the test of e
    // to be refused.
    if (e && simple) {
      static const char values[] = "\"\\/\b\f\n\r\t";
      p.text->addChar(values[simple - "\"\\/bfnrt"]);
      p.ptr += 2;
      continue;
    }
    if (e != 'u') return jsonSetError(t, p, "invalid escape code");
    int unit = jsonCodeUnit(p.ptr + 2);
    if (unit < 0) return jsonSetError(t, p, "invalid unicode escape code");
    unsigned cp = unsigned(unit);
    int used = 6;
    if (unit >= 0xDC00 && unit <= 0xDFFF) return jsonSetError(t, p, "invalid unicode escape code");
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      // If the text ends after the first escape, the first comparison already settles it and the
      // byte beyond the terminator is not read.
      if (p.ptr[6] != '\\' || p.ptr[7] != 'u') return jsonSetError(t, p, "invalid unicode escape code");
      const int low = jsonCodeUnit(p.ptr + 8);
      if (low < 0xDC00 || low > 0xDFFF) return jsonSetError(t, p, "invalid unicode escape code");
      // Joins a surrogate pair: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      cp = 0x10000u + ((unsigned(unit) - 0xD800u) << 10) + (unsigned(low) - 0xDC00u);
      used = 12;
    }
    jsonPutUtf8(*p.text, cp);
    p.ptr += used;
  }
  ++p.ptr;
  t.type = T_STRING;
  t.stringLength = p.text->length();
}

void jsonNextNumber(JsonParse& p, JsonToken& t) {
  char* end = nullptr;
  // strtod accepts more than JSON's grammar: +5, 0x10 (16), inf and nan are read as numbers too. A
  // lone sign consumes nothing and is an error.
  const double v = strtod(p.ptr, &end);
  if (end == p.ptr) return jsonSetError(t, p, "invalid number");
  t.type = T_NUMBER;
  t.number = lua_Number(v);
  p.ptr = end;
}

void jsonNextToken(JsonParse& p, JsonToken& t) {
  while (*p.ptr == ' ' || *p.ptr == '\t' || *p.ptr == '\n' || *p.ptr == '\r') ++p.ptr;
  t.index = int(p.ptr - p.data);
  const char c = *p.ptr;
  switch (c) {
    case '{': t.type = T_OBJ_BEGIN; ++p.ptr; return;
    case '}': t.type = T_OBJ_END; ++p.ptr; return;
    case '[': t.type = T_ARR_BEGIN; ++p.ptr; return;
    case ']': t.type = T_ARR_END; ++p.ptr; return;
    case ':': t.type = T_COLON; ++p.ptr; return;
    case ',': t.type = T_COMMA; ++p.ptr; return;
    // The pointer stays on the terminator, so asking again yields T_END again.
    case 0: t.type = T_END; return;
    case '"': return jsonNextString(p, t);
    default: break;
  }
  if (c == '+' || c == '-' || (c >= '0' && c <= '9')) return jsonNextNumber(p, t);
  // Only the prefix is compared; in "truex" the x is left over and fails as the next token.
  if (strncmp(p.ptr, "true", 4) == 0) {
    t.type = T_BOOLEAN;
    t.boolean = true;
    p.ptr += 4;
    return;
  }
  if (strncmp(p.ptr, "false", 5) == 0) {
    t.type = T_BOOLEAN;
    t.boolean = false;
    p.ptr += 5;
    return;
  }
  if (strncmp(p.ptr, "null", 4) == 0) {
    t.type = T_NULL;
    p.ptr += 4;
    return;
  }
  // strchr is only a quick filter on the first letter; the comparisons, which ignore case, decide.
  // The encoder, in contrast, refuses these values.
  if (c && strchr("INfint", c) && (strncasecmp(p.ptr, "inf", 3) == 0 || strncasecmp(p.ptr, "nan", 3) == 0))
    return jsonNextNumber(p, t);
  jsonSetError(t, p, "invalid token");
}

// For [1 2] the message reads: Expected comma or array end but found T_NUMBER at character 4.
[[noreturn]] void jsonParseError(JsonParse& p, const char* expected, const JsonToken& t) {
  const char* found = t.type == T_ERROR ? t.error : jsonTokenNames[t.type];
  luaL_error(p.L, "Expected %s but found %s at character %d", expected, found, t.index + 1);
  abort();
}

void jsonDecodeValue(JsonParse& p, JsonToken& t);

// Counts one more level and makes sure of the Lua stack slots: three for an object (table, key,
// value), two for an array. Each normal return of the callers takes the level back.
void jsonNest(JsonParse& p, const JsonToken& t, int slots) {
  ++p.depth;
  if (p.depth > kJsonMaxDepth || !lua_checkstack(p.L, slots))
    luaL_error(p.L, "Found too many nested data structures (%d) at character %d", p.depth, t.index + 1);
}

void jsonDecodeObject(JsonParse& p, JsonToken& t) {
  jsonNest(p, t, 3);
  lua_newtable(p.L);
  jsonNextToken(p, t);
  if (t.type == T_OBJ_END) {
    --p.depth;
    return;
  }
  for (;;) {
    if (t.type != T_STRING) jsonParseError(p, "object key string", t);
    // The key must go onto the Lua stack before the next token is read, because a string value
    // would overwrite the shared buffer.
    lua_pushlstring(p.L, p.text->data(), size_t(t.stringLength));
    jsonNextToken(p, t);
    if (t.type != T_COLON) jsonParseError(p, "colon", t);
    jsonNextToken(p, t);
    jsonDecodeValue(p, t);
    // Takes the key and value off the stack. When a key occurs twice, the later value wins.
    lua_rawset(p.L, -3);
    jsonNextToken(p, t);
    if (t.type == T_OBJ_END) {
      --p.depth;
      return;
    }
    if (t.type != T_COMMA) jsonParseError(p, "comma or object end", t);
    // After a comma another key has to follow, so {"a":1,} is refused at the closing brace.
    jsonNextToken(p, t);
  }
}

void jsonDecodeArray(JsonParse& p, JsonToken& t) {
  jsonNest(p, t, 2);
  lua_newtable(p.L);
  jsonNextToken(p, t);
  if (t.type == T_ARR_END) {
    --p.depth;
    return;
  }
  for (lua_Integer i = 1;; ++i) {
    jsonDecodeValue(p, t);
    lua_rawseti(p.L, -2, i);
    jsonNextToken(p, t);
    if (t.type == T_ARR_END) {
      --p.depth;
      return;
    }
    if (t.type != T_COMMA) jsonParseError(p, "comma or array end", t);
    jsonNextToken(p, t);
  }
}

// Expects the value's first token already read in t and pushes exactly one Lua value. The token
// after the value is left for the caller to read.
void jsonDecodeValue(JsonParse& p, JsonToken& t) {
  luaGlueChargeWork(p.L, t.type == T_NUMBER ? kJsonWorkPerNumberRead : kJsonWorkPerValueRead);
  switch (t.type) {
    case T_STRING: lua_pushlstring(p.L, p.text->data(), size_t(t.stringLength)); break;
    case T_NUMBER: lua_pushnumber(p.L, t.number); break;
    case T_BOOLEAN: lua_pushboolean(p.L, t.boolean); break;
    // nil cannot be stored in a table: the key would vanish, or the array would get a hole.
    case T_NULL: lua_pushlightuserdata(p.L, nullptr); break;
    case T_OBJ_BEGIN: jsonDecodeObject(p, t); break;
    case T_ARR_BEGIN: jsonDecodeArray(p, t); break;
    default: jsonParseError(p, "value", t);
  }
}

int jsonDecode(lua_State* L) {
  luaL_argcheck(L, lua_gettop(L) == 1, 1, "expected 1 argument");
  size_t length = 0;
  const char* text = luaL_checklstring(L, 1, &length);
  // JSON text starts with ASCII characters, which have a zero among their first two bytes in
  // UTF-16 and UTF-32.
  if (length >= 2 && (text[0] == 0 || text[1] == 0))
    luaL_error(L, "JSON parser does not support UTF-16 or UTF-32");
  luaGlueChargeWork(L, length);
  // Decoding never lengthens a string (a six-byte escape gives at most three bytes, a twelve-byte
  // pair four), so this size suffices for every string of the text.
  JsonBuffer strings(L, int(length));
  JsonParse p{L, text, text, &strings};
  JsonToken t;
  jsonNextToken(p, t);
  jsonDecodeValue(p, t);
  jsonNextToken(p, t);
  // Anything but whitespace after the first value is an error, as in "1 2".
  if (t.type != T_END) jsonParseError(p, "the end", t);
  return 1;
}

const luaL_Reg jsonFunctions[] = {{"encode", jsonEncode}, {"decode", jsonDecode}, {nullptr, nullptr}};

}  // namespace

int luaopen_cjson(lua_State* L) {
  lua_createtable(L, 0, 2);
  luaL_setfuncs(L, jsonFunctions, 0);
  return 1;
}
