// The streaming JSON library's shared core: tokenizer, value-tree parser, case-insensitive key
// lookup and the writer's nesting rule and string quoting. The firmware (fixed pool, its own
// file channel) and the companion (QIODevice) build their Json classes on it; where they read
// differently the difference is a rule passed in. Plain C++, no allocation of its own.
#pragma once

#include <new>
#include <stddef.h>
#include <stdint.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace korvan::json {

// Result codes.
enum : int { kOk = 0, kErrorIO = 2, kErrorToken = 3, kErrorGrammar = 4, kErrorMemory = 5 };

// Value kinds, also the writer's levels.
enum Kind : int { kEmpty = 0, kInt = 1, kString = 2, kArray = 3, kObject = 4, kMember = 5 };

// Token codes.
enum Token : int {
  kTokOpenArray = 0,
  kTokCloseArray = 1,
  kTokOpenObject = 2,
  kTokCloseObject = 3,
  kTokColon = 4,
  kTokComma = 5,
  kTokString = 6,
  kTokInt = 7,
  kTokEnd = 8,
  kTokError = 9,
};

// How a reader takes what JSON leaves open.
struct ReadRules {
  bool decodeUnicode;  // "\uXXXX" (surrogate pairs too) becomes UTF-8; else kept as six bytes
  bool slashEscape;    // "\/" is a slash; else both bytes are kept
  bool checkedInts;    // digits past the 32-bit range are a token error; else they wrap
  bool controlEscapes; // "\b" and "\f" are a backspace and a form feed; else both bytes are kept
};

inline int lowerAscii(int c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

// Compares two texts without regard to ASCII case, bytes as unsigned.
inline int compareNoCase(const char* a, const char* b) {
  for (;; ++a, ++b) {
    const int ca = lowerAscii(static_cast<unsigned char>(*a));
    const int cb = lowerAscii(static_cast<unsigned char>(*b));
    if (ca != cb || ca == 0) return ca - cb;
  }
}

// ---- tokenizer -----------------------------------------------------------------------
// Input: Cursor& cursor(), the unread bytes of the current refill, and bool refill(), which
// makes at least one byte unread or answers false at the end of input. Every byte before the
// cursor has been read, so a reader counts its lines from what it consumed (countLineFeeds).
// Text: clear() and append(const char*, unsigned) (non-zero when it cannot take the bytes).

struct Cursor {
  const unsigned char* cur = nullptr;
  const unsigned char* end = nullptr;
};

inline int countLineFeeds(const unsigned char* from, const unsigned char* to) {
  int n = 0;
#if defined(__SSE2__)
  // Sixteen bytes at a time: each line feed takes one from a byte lane, so at most 255 blocks
  // before the lanes are added up.
  const __m128i lineFeed = _mm_set1_epi8('\n');
  for (size_t blocks; (blocks = size_t(to - from) / 16) != 0;) {
    if (blocks > 255) blocks = 255;
    const unsigned char* const last = from + 16 * blocks;
    __m128i lanes = _mm_setzero_si128();
    for (; from != last; from += 16)
      lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from)), lineFeed));
    const __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
    n += _mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4);
  }
#endif
  for (; from < to; ++from) n += *from == '\n';
  return n;
}

namespace detail {

template <class Input>
inline int nextByte(Input& in) {
  Cursor& c = in.cursor();
  if (c.cur == c.end && !in.refill()) return -1;
  return *c.cur++;
}

template <class Input>
int readHex4(Input& in) {
  int v = 0;
  for (int i = 0; i < 4; ++i) {
    const int c = nextByte(in);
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

// The code point of a "\u" escape (after the u) as UTF-8 into bytes; 0 when malformed or NUL.
template <class Input>
unsigned unicodeEscape(Input& in, char bytes[4]) {
  int cp = readHex4(in);
  if (cp >= 0xD800 && cp <= 0xDBFF) {  // a surrogate pair stands for one character
    if (nextByte(in) != '\\' || nextByte(in) != 'u') cp = -1;
    const int low = cp < 0 ? -1 : readHex4(in);
    cp = (low >= 0xDC00 && low <= 0xDFFF) ? 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00) : -1;
  } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
    cp = -1;
  }
  if (cp <= 0) return 0;
  if (cp < 0x80) {
    bytes[0] = char(cp);
    return 1;
  }
  if (cp < 0x800) {
    bytes[0] = char(0xC0 | (cp >> 6));
    bytes[1] = char(0x80 | (cp & 0x3F));
    return 2;
  }
  if (cp < 0x10000) {
    bytes[0] = char(0xE0 | (cp >> 12));
    bytes[1] = char(0x80 | ((cp >> 6) & 0x3F));
    bytes[2] = char(0x80 | (cp & 0x3F));
    return 3;
  }
  bytes[0] = char(0xF0 | (cp >> 18));
  bytes[1] = char(0x80 | ((cp >> 12) & 0x3F));
  bytes[2] = char(0x80 | ((cp >> 6) & 0x3F));
  bytes[3] = char(0x80 | (cp & 0x3F));
  return 4;
}

// Bytes that end a plain run inside a string: controls, the quote and the backslash.
struct PlainStringBytes {
  bool plain[256];
  constexpr PlainStringBytes() : plain() {
    for (int c = 0x20; c < 256; ++c) plain[c] = c != '"' && c != '\\';
  }
};
inline constexpr PlainStringBytes kPlainStringBytes{};
inline bool plainStringByte(unsigned char c) { return kPlainStringBytes.plain[c]; }

template <class Input, class Text>
int readString(Input& in, Text& text, const ReadRules& rules) {
  text.clear();
  Cursor& cursor = in.cursor();
  for (;;) {
    // The plain bytes of this refill go over in one piece.
    const unsigned char* run = cursor.cur;
    const unsigned char* p = run;
    const unsigned char* const end = cursor.end;
    while (p != end && plainStringByte(*p)) ++p;
    cursor.cur = p;
    if (p != run && text.append(reinterpret_cast<const char*>(run), unsigned(p - run)))
      return kTokError;
    if (p == end) {
      if (!in.refill()) return kTokError;  // the end of input inside the string
      continue;
    }
    const int c = *cursor.cur++;
    if (c == '"') return kTokString;
    if (c < 0x20) return kTokError;  // a control byte
    char bytes[4] = {char(c), 0, 0, 0};
    unsigned n = 1;
    const int e = nextByte(in);
    if (e < 0x20) return kTokError;
    if (e == '"' || e == '\\' || (e == '/' && rules.slashEscape)) {
      bytes[0] = char(e);
    } else if (e == 'n') {
      bytes[0] = '\n';
    } else if (e == 'r') {
      bytes[0] = '\r';
    } else if (e == 't') {
      bytes[0] = '\t';
    } else if ((e == 'b' || e == 'f') && rules.controlEscapes) {
      bytes[0] = e == 'b' ? '\b' : '\f';
    } else if (e == 'u' && rules.decodeUnicode) {
      n = unicodeEscape(in, bytes);
      if (n == 0) return kTokError;
    } else {
      bytes[1] = char(e);  // not an escape: both bytes stay
      n = 2;
    }
    if (text.append(bytes, n)) return kTokError;
  }
}

template <class Input>
int readNumber(Input& in, int first, int32_t& number, const ReadRules& rules) {
  const bool negative = first == '-';
  const uint64_t limit = negative ? 2147483648ULL : 2147483647ULL;
  uint64_t checked = negative ? 0 : uint64_t(first - '0');
  uint32_t wrapped = uint32_t(checked);
  Cursor& cursor = in.cursor();
  for (;;) {
    const unsigned char* p = cursor.cur;
    const unsigned char* const end = cursor.end;
    for (; p != end; ++p) {
      const unsigned digit = unsigned(*p) - '0';
      if (digit > 9) break;
      wrapped = wrapped * 10u + digit;
      if (rules.checkedInts) {
        checked = checked * 10 + digit;
        if (checked > limit) {
          cursor.cur = p + 1;
          return kTokError;
        }
      }
    }
    cursor.cur = p;
    if (p != end) break;
    if (!in.refill()) return kTokError;  // input ends directly after the digits
  }
  number = int32_t(negative ? 0u - wrapped : wrapped);
  return kTokInt;
}

}  // namespace detail

// Reads the next token: blanks and "//" comment lines are skipped; a string token's text goes
// into text, an integer's value into number.
template <class Input, class Text>
int readToken(Input& in, Text& text, int32_t& number, const ReadRules& rules) {
  Cursor& cursor = in.cursor();
  for (;;) {
    if (cursor.cur == cursor.end && !in.refill()) return kTokEnd;
    const int c = *cursor.cur++;
    switch (c) {
      case ' ':
      case '\t':
      case '\r':
      case '\n':
        continue;
      case '/': {
        if (detail::nextByte(in) != '/') return kTokError;
        int d;
        while ((d = detail::nextByte(in)) != '\n')
          if (d < 0) return kTokError;
        continue;
      }
      case '[':
        return kTokOpenArray;
      case ']':
        return kTokCloseArray;
      case '{':
        return kTokOpenObject;
      case '}':
        return kTokCloseObject;
      case ':':
        return kTokColon;
      case ',':
        return kTokComma;
      case '"':
        return detail::readString(in, text, rules);
      default:
        if (c == '-' || (c >= '0' && c <= '9')) return detail::readNumber(in, c, number, rules);
        return kTokError;
    }
  }
}

// ---- tokens in place -----------------------------------------------------------------
// For a reader that keeps a zero byte right after each refill and kScanPadding - 1 more bytes
// it may read after that (whatever they hold): a token that lies whole in the refill is read
// where it lies, each scan stopped by the zero byte at the latest. Anything else (a token the
// refill cuts, an escape, a comment) is left to the tokenizer above, so what is accepted and
// the values read stay the tokenizer's.

inline constexpr int kScanPadding = 16;

// What a token starting with each byte is: the token itself for punctuation, else one of these.
enum : int8_t { kStartString = 6, kStartInteger = 7, kStartBlank = 8, kStartOther = 9 };
struct TokenStarts {
  int8_t kind[256];
  constexpr TokenStarts() : kind() {
    for (int i = 0; i < 256; ++i) kind[i] = kStartOther;
    kind[int('[')] = kTokOpenArray;
    kind[int(']')] = kTokCloseArray;
    kind[int('{')] = kTokOpenObject;
    kind[int('}')] = kTokCloseObject;
    kind[int(':')] = kTokColon;
    kind[int(',')] = kTokComma;
    kind[int('"')] = kStartString;
    kind[int('-')] = kStartInteger;
    for (int d = '0'; d <= '9'; ++d) kind[d] = kStartInteger;
    kind[int(' ')] = kind[int('\t')] = kind[int('\r')] = kind[int('\n')] = kStartBlank;
  }
};
inline constexpr TokenStarts kTokenStarts{};
static_assert(kTokOpenArray == 0 && kTokComma == 5 && int(kStartString) == int(kTokString),
              "punctuation tokens are 0 to 5, strings start with 6");

// The first blank-free byte from p.
inline const unsigned char* skipBlanks(const unsigned char* p) {
  while (kTokenStarts.kind[*p] == kStartBlank) ++p;
  return p;
}

// The first byte from p that is not a plain string byte (a control, the quote or a backslash).
inline const unsigned char* plainRunEnd(const unsigned char* p) {
#if defined(__SSE2__)
  const __m128i quote = _mm_set1_epi8('"');
  const __m128i backslash = _mm_set1_epi8('\\');
  const __m128i lastControl = _mm_set1_epi8(0x1F);
  for (;; p += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i stops = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)),
                                       _mm_cmpeq_epi8(_mm_min_epu8(bytes, lastControl), bytes));
    const unsigned mask = unsigned(_mm_movemask_epi8(stops));
    if (mask) return p + __builtin_ctz(mask);
  }
#else
  while (detail::plainStringByte(*p)) ++p;
  return p;
#endif
}

// An integer at p (a digit or a minus) of one to ten digits inside the 32-bit range that ends
// before end: the byte after it, its value in number. Null for anything else, which the
// tokenizer reads (as it reads these, under either integer rule). The digits run to the zero
// byte at the latest; past twenty of them the value wraps, but those are refused anyway.
inline const unsigned char* integerInPlace(const unsigned char* p, const unsigned char* end, int32_t& number) {
  const unsigned negative = *p == '-';
  const unsigned char* const first = p + negative;
  const unsigned char* q = first;
  uint64_t v = 0;
  for (unsigned digit; (digit = unsigned(*q) - '0') <= 9; ++q) v = v * 10u + digit;
  if ((unsigned(q - first) - 1u >= 10u) | (q == end) | (v > 2147483647u + uint64_t(negative))) return nullptr;
  number = int32_t(negative ? 0u - uint32_t(v) : uint32_t(v));
  return q;
}

// ---- value tree ----------------------------------------------------------------------
// Host, the reader that owns the tokens and the value types:
//   types Value, Member, Elements, Members (lists of Value* and Member*)
//   type Tokens, made from the host in each loop of the parser: next() the next token,
//     expect<Expected>() the next one where the parser expects one kind most (a comma, colon or
//     key), which it may look for first, number() an integer token's value, reload() after a
//     nested container read on. A host may keep its input's cursor in it, a local of the loop;
//     TreeHostBase's asks the host's int nextToken() and template <int Expected> int expectToken()
//   int32_t* tokenNumber()
//   Value* newValue(); Member* newMember(); Elements* newElements(); Members* newMembers()
//     (null when memory ran out); a new member's key is already the token text
//   Value* valueOf(Member*); static bool append(Elements*, Value*) / append(Members*, Member*)
//   bool setString(Value*) (the token text as the value; false when memory ran out)
//   void setList(Value*, Kind, void* list); void setInt(Value*, int32_t)
//   void destroy(Elements*) / destroy(Members*) / destroy(Value*) / destroy(Member*)
//   bool recycle(Value*) / recycle(Member*): a value or member the callback dropped emptied
//     for the parser to fill again with the next one of its list (false: destroy it instead)
//   bool rekey(Member*): the token text as a recycled member's key (false when memory ran out)
//   int handOver(Value*, bool* keep): the value callback; its code
//   int maxDepth() and int depthError(): nesting limit and the code past it
// TreeHostBase gives the parts that only depend on the types (recycling nothing); Derived adds
// tokenText() and the rest.

template <class Derived, class Grammar, class ValueT, class MemberT, class ElementsT, class MembersT>
struct TreeHostBase {
  using Value = ValueT;
  using Member = MemberT;
  using Elements = ElementsT;
  using Members = MembersT;

  Value* newValue() { return new (std::nothrow) Value(); }
  Member* newMember() {
    auto* m = new (std::nothrow) Member();
    if (m && m->key.assign(static_cast<Derived*>(this)->tokenText()) != 0) {
      delete m;
      return nullptr;
    }
    return m;
  }
  Elements* newElements() { return new (std::nothrow) Elements(); }
  Members* newMembers() { return new (std::nothrow) Members(); }
  static Value* valueOf(Member* m) { return &m->value; }
  void setInt(Value* out, int32_t v) { out->setValue(Grammar(kInt), &v); }
  void setList(Value* out, Kind kind, void* list) { out->setValue(Grammar(kind), list); }
  void destroy(Value* v) { delete v; }
  void destroy(Member* m) { delete m; }
  bool recycle(Value*) { return false; }
  bool recycle(Member*) { return false; }
  bool rekey(Member* m) { return m->key.assign(static_cast<Derived*>(this)->tokenText()) == 0; }
  template <int Expected>
  int expectToken() {
    return static_cast<Derived*>(this)->nextToken();
  }
  struct Tokens {
    explicit Tokens(Derived& host) : h(host) {}
    Derived& h;
    int next() { return h.nextToken(); }
    template <int Expected>
    int expect() {
      return h.template expectToken<Expected>();
    }
    int32_t number() { return *h.tokenNumber(); }
    void reload() {}
  };
};

template <class Host>
class TreeParser {
public:
  using Value = typename Host::Value;
  using Member = typename Host::Member;

  // The host is copied: one reference to its reader, kept in the parser itself.
  explicit TreeParser(const Host& host) : h_(host) {}
  TreeParser(const TreeParser&) = delete;
  TreeParser& operator=(const TreeParser&) = delete;
  ~TreeParser() {
    if (spareMember_) h_.destroy(spareMember_);
  }

  // Parses one value starting with token into out.
  int parseValue(Value* out, int token, int depth) {
    if (token == kTokInt) {  // the most common value, without the call of a container
      h_.setInt(out, *h_.tokenNumber());
      return kOk;
    }
    return parseOther(out, token, depth);
  }

private:
  // A value inside a list: an integer from the list's tokens, anything else as parseValue reads
  // it (a container reads on past its value).
  template <class Tokens>
  int listValue(Value* out, int token, int depth, Tokens& tokens) {
    if (token == kTokInt) {
      h_.setInt(out, tokens.number());
      return kOk;
    }
    const int result = parseOther(out, token, depth);
    tokens.reload();
    return result;
  }

  int parseOther(Value* out, int token, int depth) {
    switch (token) {
      case kTokOpenArray:
        return parseArray(out, depth + 1);
      case kTokOpenObject:
        return parseObject(out, depth + 1);
      case kTokString:
        return h_.setString(out) ? kOk : kErrorMemory;
      case kTokInt:
        h_.setInt(out, *h_.tokenNumber());
        return kOk;
      case kTokError:
        return kErrorToken;
      default:
        return kErrorGrammar;
    }
  }

  // Hands a finished value to the callback, then keeps item in list, or leaves it in spare to
  // be filled again by the next value or member of any list (recycled), or destroys it. The
  // callback's code, or a memory error.
  template <class List, class Item>
  int settle(Value* value, List* list, Item* item, Item*& spare) {
    bool keep = false;
    const int stop = h_.handOver(value, &keep);
    if (keep) {
      if (Host::append(list, item)) return stop;
      h_.destroy(item);
      return kErrorMemory;
    }
    if (!spare && h_.recycle(item)) {
      spare = item;
    } else {
      h_.destroy(item);
    }
    return stop;
  }

  int parseArray(Value* out, int depth) {
    if (depth > h_.maxDepth()) return h_.depthError();
    auto* items = h_.newElements();
    if (!items) return kErrorMemory;
    int result = kOk;
    Value* spare = nullptr;  // a value the callback dropped, emptied, for the next one
    typename Host::Tokens tokens(h_);
    for (;;) {
      int t = tokens.next();
      if (t == kTokCloseArray) break;  // "[]", or a comma before the closing bracket
      Value* v = spare;
      if (v) {
        spare = nullptr;
      } else if (!(v = h_.newValue())) {
        result = kErrorMemory;
        break;
      }
      result = listValue(v, t, depth, tokens);
      if (result != kOk) {
        h_.destroy(v);
        break;
      }
      result = settle(v, items, v, spare);
      if (result != kOk) break;
      t = tokens.template expect<kTokComma>();
      if (t == kTokCloseArray) break;
      if (t != kTokComma) {
        result = kErrorGrammar;
        break;
      }
    }
    if (spare) h_.destroy(spare);
    if (result != kOk) {
      h_.destroy(items);
      return result;
    }
    h_.setList(out, kArray, items);
    return kOk;
  }

  int parseObject(Value* out, int depth) {
    if (depth > h_.maxDepth()) return h_.depthError();
    auto* members = h_.newMembers();
    if (!members) return kErrorMemory;
    int result = kOk;
    typename Host::Tokens tokens(h_);
    for (;;) {
      if (tokens.template expect<kTokString>() != kTokString) {
        result = kErrorGrammar;
        break;
      }
      Member* m = spareMember_;
      if (m) {
        spareMember_ = nullptr;
        if (!h_.rekey(m)) {
          h_.destroy(m);
          result = kErrorMemory;
          break;
        }
      } else if (!(m = h_.newMember())) {
        result = kErrorMemory;
        break;
      }
      result = kErrorGrammar;
      if (tokens.template expect<kTokColon>() == kTokColon) {
        result = listValue(h_.valueOf(m), tokens.next(), depth, tokens);
      }
      if (result != kOk) {
        h_.destroy(m);
        break;
      }
      result = settle(h_.valueOf(m), members, m, spareMember_);
      if (result != kOk) break;
      const int t = tokens.template expect<kTokComma>();
      if (t == kTokCloseObject) break;
      if (t != kTokComma) {
        result = t == kTokError ? kErrorToken : kErrorGrammar;
        break;
      }
    }
    if (result != kOk) {
      h_.destroy(members);
      return result;
    }
    h_.setList(out, kObject, members);
    return kOk;
  }

  Host h_;
  Member* spareMember_ = nullptr;  // a member the callback dropped, emptied, for the next one
};

// ---- key lookup ----------------------------------------------------------------------

// Sorts members by key without regard to case: a Shell sort with gaps from half the count
// halving down to 1, each pass an insertion by swapping at the gap. keyOf(member) gives the key.
template <class Member, class KeyOf>
void sortMembers(Member** m, int n, KeyOf keyOf) {
  for (int gap = n / 2; gap > 0; gap /= 2)
    for (int i = gap; i < n; ++i)
      for (int j = i - gap; j >= 0 && compareNoCase(keyOf(m[j]), keyOf(m[j + gap])) > 0; j -= gap) {
        Member* t = m[j];
        m[j] = m[j + gap];
        m[j + gap] = t;
      }
}

// Bisection over members sorted as above; the index of a member with the key, or -1.
template <class Member, class KeyOf>
int findSorted(Member* const* m, int n, const char* key, KeyOf keyOf) {
  int lo = 0, hi = n - 1;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    const int cmp = compareNoCase(keyOf(m[mid]), key);
    if (cmp == 0) return mid;
    if (cmp > 0) {
      hi = mid - 1;
    } else {
      lo = mid + 1;
    }
  }
  return -1;
}

// ---- writer --------------------------------------------------------------------------

enum class Placement { Here, AfterComma, Refused };

// Where the next element may go: top is the open level (kEmpty at the top level, kArray,
// kObject or kMember), written whether something was completed at it, key whether the element
// is a member key. One root value; keys only directly in objects; one value per member.
inline Placement placeElement(int top, bool written, bool key) {
  if (top == kEmpty) return key || written ? Placement::Refused : Placement::Here;
  if ((top == kObject) != key) return Placement::Refused;
  if (!written) return Placement::Here;
  return top == kMember ? Placement::Refused : Placement::AfterComma;
}

// Writes text quoted through put(char): tab, line feed, carriage return, quote and backslash
// escaped, the other control bytes as \u00XX, every other byte as it is.
template <class Put>
void putQuoted(const char* text, Put put) {
  static const char kHex[] = "0123456789ABCDEF";
  put('"');
  for (const char* p = text ? text : ""; *p; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    switch (c) {
      case '\t':
        put('\\');
        put('t');
        break;
      case '\n':
        put('\\');
        put('n');
        break;
      case '\r':
        put('\\');
        put('r');
        break;
      case '"':
      case '\\':
        put('\\');
        put(char(c));
        break;
      default:
        if (c < 0x20) {
          put('\\');
          put('u');
          put('0');
          put('0');
          put(kHex[c >> 4]);
          put(kHex[c & 0x0F]);
        } else {
          put(char(c));
        }
    }
  }
  put('"');
}

// Writes a 32-bit integer in decimal through put(char).
template <class Put>
void putInt(int32_t value, Put put) {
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

}  // namespace korvan::json
