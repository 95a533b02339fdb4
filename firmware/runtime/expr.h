// One-line integer expressions: numbers, arithmetic, shifts, comparisons, bit and logical
// operators, parentheses and calls of names whose values a caller-supplied resolver gives.
// Every value is a signed 32-bit integer with wrapping arithmetic. Errors never stop the
// parse: they set the error flag, and the caller treats the result as no value.
#pragma once

#include <stdint.h>

class String;

// Hexadecimal digits to a 32-bit value (higher digits shift out). False and *out untouched
// when a character is not a hexadecimal digit; an empty text gives true and 0.
bool hexStrToInt(const char* text, int* out);
// Digits "0" and "1" only, each shifting the value left by one; false for any other character.
bool binaryStrToInt(const char* text, int* out);

class Expr {
public:
  // Value of a call name(args...): sets *found when the name is known.
  typedef int32_t (*Resolver)(const char* name, int argc, const int32_t* args, bool* found,
                              void* context);

  static constexpr int kMaxArgs = 8;
  static constexpr int kMaxTokenText = 16;

  // Token codes returned by getToken; LEX_ERROR is a lexical error.
  enum Token : int32_t {
    LEX_ERROR = -1,
    EEOF = 0,
    SEMICOL = 1,  // never produced
    DASH = 2,     // ,
    EQUAL = 3,    // ==
    ASSIGN = 4,   // =
    LEQUAL = 5,   // <=
    GEQUAL = 6,   // >=
    NEQUAL = 7,   // !=
    LESSER = 8,   // <
    GREATER = 9,  // >
    LSHIFT = 10,  // <<
    RSHIFT = 11,  // >>
    PLUS = 12,
    MINUS = 13,
    MUL = 14,
    DIV = 15,
    AND = 16,      // &&
    OR = 17,       // ||
    NOT = 18,      // !
    BIT_AND = 19,  // &
    BIT_OR = 20,   // |
    LBRACKET = 21,
    RBRACKET = 22,
    CONST_INT = 23,
    CONST_STR = 24,  // never produced
    CONST_FLOAT = 25,
    ID = 26,
  };

  // Value kinds of a token record.
  enum : int32_t { KIND_NONE = 0, KIND_INT = 1, KIND_TEXT = 2, KIND_FLOAT = 3 };

  // One token. Operators have kind KIND_NONE with their code in intValue; the end of the
  // input and a lexical error leave kind KIND_NONE and 0.
  struct TokenData {
    int32_t type;
    union {
      int32_t intValue;
      float floatValue;
      char text[kMaxTokenText + 1];
    };
    uint8_t length;  // bytes of text
  };

  int32_t line;      // newlines read, starting at 1
  bool pushBack;     // the current character belongs to the next token
  int32_t current;   // the character last read
  String* source;    // not owned
  TokenData token;
  bool error;
  Resolver resolver;
  void* context;

  Expr(Resolver resolver, void* context);
  ~Expr() {}

  // Starts reading `text` from its beginning, clearing the error flag.
  void reset(String* text);
  // Evaluates the whole text; the result is meaningful only while the error flag is clear.
  int32_t parseString(String* text);
  // Reads the next token into `data`; returns its code.
  int32_t getToken(TokenData& data);

private:
  int32_t code_ = EEOF;  // code of `token`, the parser's current token

  int32_t nextChar();
  void advance() { code_ = getToken(token); }
  int32_t readNumber(TokenData& data, int32_t first);

  int32_t expression();
  int32_t bitLevel();
  int32_t comparison();
  int32_t shift();
  int32_t sum();
  int32_t product();
  int32_t factor();
  int32_t call(const char* name);
};
