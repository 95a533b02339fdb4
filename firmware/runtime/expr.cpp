/*
 * Evaluates a text formula in 32-bit integers while reading it, without building a tree.
 * parseString starts the reader and descends from expression through bitLevel, comparison, shift,
 * sum and product to factor. Each level handles its own operators and leaves the first token it
 * cannot use in code_ for its caller. Names with arguments go to the resolver callback. The error
 * flag stays set until reset, and a result counts only while it is clear.
 */
#include "runtime/expr.h"

#include <string.h>

#include "runtime/fwstring.h"

namespace {

// C classification of the ASCII range; other code points belong to no class.
bool isAsciiSpace(int32_t c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isDigit(int32_t c) { return c >= '0' && c <= '9'; }
bool isLetter(int32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isHexDigit(int32_t c) {
  return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Marks a byte sequence inside the text that is no character.
constexpr int32_t kBrokenChar = -2;

// Wrapping 32-bit arithmetic, as the processor does it.
int32_t wrap(uint32_t v) { return int32_t(v); }
int32_t add(int32_t a, int32_t b) { return wrap(uint32_t(a) + uint32_t(b)); }
int32_t sub(int32_t a, int32_t b) { return wrap(uint32_t(a) - uint32_t(b)); }
int32_t mul(int32_t a, int32_t b) { return wrap(uint32_t(a) * uint32_t(b)); }
int32_t neg(int32_t a) { return wrap(0u - uint32_t(a)); }
// The divisor must not be 0; product checks that before calling.
int32_t quotient(int32_t a, int32_t b) {
  if (b == -1) return neg(a);  // the most negative value divided by -1 stays itself
  return a / b;
}
// Only the low five bits of the count are used, so shifting by 33 shifts by 1.
int32_t shiftLeft(int32_t a, int32_t n) { return wrap(uint32_t(a) << (uint32_t(n) & 31)); }
// Keeps the sign without relying on how the compiler shifts negative numbers: for -8 by 1, the
// inverted value 7 becomes 3, and inverting again gives -4.
int32_t shiftRight(int32_t a, int32_t n) {
  const uint32_t s = uint32_t(n) & 31;
  return a < 0 ? ~int32_t(~uint32_t(a) >> s) : int32_t(uint32_t(a) >> s);
}

// Decimal fraction text (digits, optional "." and digits, optional exponent) as a float,
// independent of the C locale.
float decimalFraction(const char* text) {
  // All digits go into one whole number and scale counts the powers of ten: "12.5e1" gives 125
  // with scale -1 + 1 = 0, so 125.
  double mantissa = 0;
  int scale = 0;
  const char* p = text;
  for (; isDigit(*p); ++p) mantissa = mantissa * 10 + (*p - '0');
  if (*p == '.') {
    for (++p; isDigit(*p); ++p) {
      mantissa = mantissa * 10 + (*p - '0');
      --scale;
    }
  }
  if (*p == 'e' || *p == 'E') {
    ++p;
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-') ++p;
    int exponent = 0;
    // The exponent stops growing once it reaches 100000, so a long digit string cannot overflow
    // it.
    for (; isDigit(*p); ++p)
      if (exponent < 100000) exponent = exponent * 10 + (*p - '0');
    scale += negative ? -exponent : exponent;
  }
  double power = 1;
  // The limit on power keeps it finite and ends the loop early for huge exponents.
  for (int i = scale < 0 ? -scale : scale; i > 0 && power < 1e300; --i) power *= 10;
  return float(scale < 0 ? mantissa / power : mantissa * power);
}

}  // namespace

// "1F" gives 1 * 16 + 15 = 31. An empty text succeeds with 0, and beyond eight digits only the low
// 32 bits remain. The output is written only on success.
bool hexStrToInt(const char* text, int* out) {
  if (!text || !out) return false;
  uint32_t value = 0;
  for (const char* p = text; *p; ++p) {
    const char c = *p;
    uint32_t digit;
    if (isDigit(c)) {
      digit = uint32_t(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      digit = uint32_t(c - 'a' + 10);
    } else if (c >= 'A' && c <= 'F') {
      digit = uint32_t(c - 'A' + 10);
    } else {
      return false;
    }
    value = value * 16 + digit;
  }
  *out = int(value);
  return true;
}

// Follows the same rules as hexStrToInt with one bit per digit: "101" gives 5.
bool binaryStrToInt(const char* text, int* out) {
  if (!text || !out) return false;
  uint32_t value = 0;
  for (const char* p = text; *p; ++p) {
    if (*p != '0' && *p != '1') return false;
    value = (value << 1) | uint32_t(*p - '0');
  }
  *out = int(value);
  return true;
}

Expr::Expr(Resolver resolver_, void* context_)
    : line(1), pushBack(false), current(0), source(nullptr), error(false),
      resolver(resolver_), context(context_) {
  memset(&token, 0, sizeof(token));
}

// The text is referenced, not copied, so it must outlive the parsing. A null text reads as an
// empty one.
void Expr::reset(String* text) {
  error = false;
  line = 1;
  pushBack = false;
  source = text;
  if (source) source->setCursor(0);
}

// pushBack makes the next call return current once more. There is room for just one character, so
// a reader may give back only the last one it took.
int32_t Expr::nextChar() {
  if (pushBack) {
    pushBack = false;
    return current;
  }
  if (!source) {
    current = -1;
  } else {
    current = source->utfGetChar();
    // The reader stops at a byte sequence that is no character: that is not the end.
    if (current <= 0 && source->getCursor() < source->getLength()) current = kBrokenChar;
  }
  return current;
}

// Skips white space, then returns the token's code and fills data with its value or text. Clearing
// data first also leaves the text of a name terminated.
int32_t Expr::getToken(TokenData& data) {
  memset(&data, 0, sizeof(data));
  int32_t c = nextChar();
  while (c > 0 && isAsciiSpace(c)) {
    if (c == '\n') ++line;
    c = nextChar();
  }
  if (c == kBrokenChar) return LEX_ERROR;
  if (c <= 0) return EEOF;

  // Operators: one character, or two when the second completes a pair.
  auto pair = [&](char second, int32_t both, int32_t single) {
    if (nextChar() == second) return both;
    pushBack = true;
    return single;
  };
  int32_t op = -1;
  switch (c) {
    case ',': op = DASH; break;
    case '+': op = PLUS; break;
    case '-': op = MINUS; break;
    case '*': op = MUL; break;
    case '/': op = DIV; break;
    case '(': op = LBRACKET; break;
    case ')': op = RBRACKET; break;
    case '=': op = pair('=', EQUAL, ASSIGN); break;
    case '!': op = pair('=', NEQUAL, NOT); break;
    case '&': op = pair('&', AND, BIT_AND); break;
    case '|': op = pair('|', OR, BIT_OR); break;
    case '<':
      op = pair('=', LEQUAL, LESSER);
      // The first try has read the second character and pushed it back, so this one sees it again:
      // "<<" fails on '=' and then matches '<'.
      if (op == LESSER) op = pair('<', LSHIFT, LESSER);
      break;
    case '>':
      op = pair('=', GEQUAL, GREATER);
      if (op == GREATER) op = pair('>', RSHIFT, GREATER);
      break;
    default: break;
  }
  if (op >= 0) {
    data.intValue = op;
    return op;
  }

  if (isLetter(c)) {
    uint8_t n = 0;
    while (isLetter(c) || isDigit(c)) {
      if (n == kMaxTokenText) {
        memset(&data, 0, sizeof(data));
        return LEX_ERROR;
      }
      data.text[n++] = char(c);
      c = nextChar();
    }
    // The character that ended the name belongs to the next token. At the end of the text this
    // pushes back the end mark, which is then returned again.
    pushBack = true;
    data.type = KIND_TEXT;
    data.length = n;
    return ID;
  }

  if (isDigit(c)) return readNumber(data, c);
  return LEX_ERROR;  // the character is consumed
}

int32_t Expr::readNumber(TokenData& data, int32_t first) {
  // The number is collected as text: "0" and the digits for the prefixed forms.
  char buf[kMaxTokenText + 1] = {};
  int n = 0;
  bool tooLong = false;
  // Refuses a character once the buffer is full and remembers it in tooLong, for the calls below
  // that do not check the result.
  auto put = [&](int32_t ch) {
    if (n == kMaxTokenText) {
      tooLong = true;
      return false;
    }
    buf[n++] = char(ch);
    return true;
  };
  auto integer = [&](uint32_t value) {
    pushBack = true;
    data.type = KIND_INT;
    data.intValue = int32_t(value);
    return int32_t(CONST_INT);
  };

  // The leading 0 stays in the buffer: "0x1F" collects "01F", which converts to 31, while the
  // binary form skips it with buf + 1.
  put(first);
  int32_t c;
  if (first == '0') {
    c = nextChar();
    if (c == 'x' || c == 'X') {
      int digits = 0;
      while (isHexDigit(c = nextChar())) {
        if (!put(c)) return LEX_ERROR;
        ++digits;
      }
      // Rejects a bare "0x" and a number that runs into a letter, such as "0x1G".
      if (digits == 0 || isLetter(c)) return LEX_ERROR;
      int value = 0;
      hexStrToInt(buf, &value);
      return integer(uint32_t(value));
    }
    if (c == 'b' || c == 'B') {
      while ((c = nextChar()) == '0' || c == '1')
        if (!put(c)) return LEX_ERROR;
      int value = 0;
      binaryStrToInt(buf + 1, &value);
      return integer(uint32_t(value));
    }
    // The character after the 0 is read again by the loop below, so "012" is 12, not an octal
    // number.
    pushBack = true;  // an ordinary decimal digit string that starts with 0
  }

  while (isDigit(c = nextChar()))
    if (!put(c)) return LEX_ERROR;

  if (c == '.' || c == 'e' || c == 'E') {
    if (c == '.') {
      put(c);
      while (isDigit(c = nextChar()))
        if (!put(c)) return LEX_ERROR;
    }
    if (c == 'e' || c == 'E') {
      put(c);
      c = nextChar();
      if (c == '+' || c == '-') {
        put(c);
        c = nextChar();
      }
      int digits = 0;
      for (; isDigit(c); c = nextChar()) {
        put(c);
        ++digits;
      }
      if (digits == 0) return LEX_ERROR;
    }
    // Exponent digits were collected without checking for room, so a full buffer is caught here,
    // along with texts such as "1.2.3" or "1.5x".
    if (tooLong || c == '.' || isLetter(c)) return LEX_ERROR;
    pushBack = true;
    data.type = KIND_FLOAT;
    data.floatValue = decimalFraction(buf);
    return CONST_FLOAT;
  }
  if (isLetter(c)) return LEX_ERROR;

  // Base 10; a value beyond the 32-bit range saturates.
  uint64_t value = 0;
  for (int i = 0; i < n; ++i) value = value * 10 + uint64_t(buf[i] - '0');
  return integer(value > 0x7FFFFFFF ? 0x7FFFFFFFu : uint32_t(value));
}

int32_t Expr::parseString(String* text) {
  reset(text);
  advance();
  int32_t result = 0;
  if (code_ != LEX_ERROR) result = expression();
  // The whole text has to be used up: "1 2" stops at the second number and is an error. The
  // returned number alone does not show this, so callers have to look at the error flag.
  if (code_ != EEOF) error = true;
  return result;
}

// Both logical operators share one rank and run left to right: "1 || 0 && 0" is (1 || 0) && 0 = 0.
// The right side is always parsed, even when the left one decides, because its tokens have to be
// consumed.
int32_t Expr::expression() {
  if (error) return 0;
  int32_t value = bitLevel();
  while (code_ == OR || code_ == AND) {
    const int32_t op = code_;
    advance();
    const int32_t right = bitLevel();
    if (op == OR) {
      value = (value != 0 || right != 0) ? 1 : 0;
    } else {
      value = (!error && value != 0 && right != 0) ? 1 : 0;
    }
  }
  return value;
}

// Comparisons bind tighter than the bit operators: "6 & 3 == 3" is 6 & 1 = 0. Here too both
// operators share one rank.
int32_t Expr::bitLevel() {
  if (error) return 0;
  int32_t value = comparison();
  while (code_ == BIT_AND || code_ == BIT_OR) {
    const int32_t op = code_;
    advance();
    const int32_t right = comparison();
    if (op == BIT_OR) {
      value |= right;
    } else {
      value = error ? 0 : (value & right);
    }
  }
  return value;
}

// Gives 0 or 1 and chains from the left: "3 > 2 > 1" compares 1 > 1 and gives 0.
int32_t Expr::comparison() {
  if (error) return 0;
  int32_t value = shift();
  for (;;) {
    const int32_t op = code_;
    if (op != EQUAL && op != NEQUAL && op != LESSER && op != LEQUAL && op != GREATER &&
        op != GEQUAL)
      return value;
    advance();
    const int32_t right = shift();
    switch (op) {
      case EQUAL: value = value == right; break;
      case NEQUAL: value = value != right; break;
      case LESSER: value = value < right; break;
      case LEQUAL: value = value <= right; break;
      case GREATER: value = value > right; break;
      default: value = value >= right; break;
    }
  }
}

// Sums bind tighter than shifts, so "1 << 2 + 1" is 8.
int32_t Expr::shift() {
  if (error) return 0;
  int32_t value = sum();
  while (code_ == LSHIFT || code_ == RSHIFT) {
    const int32_t op = code_;
    advance();
    const int32_t count = sum();
    value = op == LSHIFT ? shiftLeft(value, count) : shiftRight(value, count);
  }
  return value;
}

int32_t Expr::sum() {
  if (error) return 0;
  int32_t value = product();
  while (code_ == PLUS || code_ == MINUS) {
    const int32_t op = code_;
    advance();
    const int32_t right = product();  // 0 without reading while the error flag is set
    value = op == PLUS ? add(value, right) : sub(value, right);
  }
  return value;
}

// Works left to right with division that drops the fraction: "7 / 2 * 2" is 6. After an error
// factor returns 0 without reading, but each turn of the loop still advances, so the loop ends.
int32_t Expr::product() {
  if (error) return 0;
  int32_t value = factor();
  while (code_ == MUL || code_ == DIV) {
    const int32_t op = code_;
    advance();
    const int32_t right = factor();
    if (op == MUL) {
      value = mul(value, right);
    } else if (right == 0) {
      error = true;  // the left value stays
    } else {
      value = quotient(value, right);
    }
  }
  return value;
}

// Takes one operand and leaves code_ on the token after it. There is no case for CONST_FLOAT, so a
// number such as 1.5 ends in the error branch.
int32_t Expr::factor() {
  if (error) return 0;
  switch (code_) {
    case CONST_INT: {
      const int32_t value = token.intValue;
      advance();
      return value;
    }
    case LBRACKET: {
      advance();
      const int32_t value = expression();
      if (code_ != RBRACKET) {
        error = true;
        return value;
      }
      advance();
      return value;
    }
    case MINUS:
      advance();
      // The sign applies to the whole expression that follows: "-2 + 3" gives -5. The NOT below
      // takes its operand the same way.
      return neg(expression());
    case NOT:
      advance();
      return expression() == 0 ? 1 : 0;
    case ID: {
      char name[kMaxTokenText + 1];
      // The name is copied first because advance overwrites the token that holds it.
      memcpy(name, token.text, sizeof(name));
      advance();
      return call(name);
    }
    default:
      error = true;
      return 0;
  }
}

// Expects code_ on the token after the name. Arguments are full expressions, evaluated left to
// right before the resolver runs.
int32_t Expr::call(const char* name) {
  if (!resolver || code_ != LBRACKET) {
    error = true;  // a bare name is no value
    return 0;
  }
  int32_t args[kMaxArgs];
  int argc = 0;
  advance();
  if (code_ == RBRACKET) {
    advance();
  } else {
    for (;;) {
      // Checked before storing, so one argument too many sets the error instead of writing past
      // args.
      if (argc == kMaxArgs) {
        error = true;
        return 0;
      }
      args[argc++] = expression();
      if (error) return 0;
      // DASH is the code getToken gives for a comma. Another argument has to follow it: in "f(1,)"
      // factor meets the bracket and sets the error.
      if (code_ == DASH) {
        advance();
        continue;
      }
      if (code_ != RBRACKET) {
        error = true;
        return 0;
      }
      advance();
      break;
    }
  }
  bool found = false;
  // Only the first argc entries of args are filled. The resolver reports through found whether it
  // knows the name; if it does not, its value is dropped.
  const int32_t value = resolver(name, argc, args, &found, context);
  if (!found) {
    error = true;
    return 0;
  }
  return value;
}
