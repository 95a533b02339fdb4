/*
 * Feeds expression texts to Expr and checks the value, the error flag and the calls that reach a
 * resolver. The helper eval builds a new Expr for each text and hands it a Calls log as context,
 * which resolve fills, so a test can see which calls were made, in what order and with what
 * arguments. The token tests go one level lower: they call reset with a text and then getToken
 * until EEOF. The last test covers the hexadecimal conversion hexStrToInt on its own.
 */
#include "runtime/expr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/fwstring.h"

namespace {

struct Call {
  std::string name;
  // A copy of the argument array, so that it can be compared after the evaluation has ended.
  std::vector<int32_t> args;
  void* context;
};

// Resolver of the tests: f and g are known (f gives 100 + the sum of its arguments, g gives
// the argument count), every call is recorded.
struct Calls {
  std::vector<Call> list;
};

// Logs the call before looking at the name, so unknown names appear in the list too. It sets found
// just for names it knows and leaves it untouched otherwise, which relies on the caller having
// cleared it.
int32_t resolve(const char* name, int argc, const int32_t* args, bool* found, void* context) {
  auto* calls = static_cast<Calls*>(context);
  calls->list.push_back({name, std::vector<int32_t>(args, args + argc), context});
  const std::string n(name);
  if (n == "f") {
    int32_t sum = 100;
    for (int i = 0; i < argc; ++i) sum += args[i];
    *found = true;
    return sum;
  }
  // The 16-letter name behaves like g and serves to test the longest name the tokenizer takes.
  if (n == "g" || n == "abcdefghijklmnop") {
    *found = true;
    return argc;
  }
  return 7;  // unknown: found stays false
}

struct Result {
  int32_t value;
  bool error;
};

// Without a log from the caller the calls go to a local one, declared before the Expr that holds
// its address. The error flag is read after parseString, which sets it.
Result eval(const std::string& text, Calls* calls = nullptr) {
  Calls own;
  Expr expr(resolve, calls ? calls : &own);
  String s(text.c_str());
  const int32_t v = expr.parseString(&s);
  return {v, expr.error};
}

struct ValueCase {
  const char* text;
  int32_t value;
};

}  // namespace

TEST(Expr, ValuesOfEveryOperatorAndTheBindingLevels) {
  // The levels differ from C. A sign or ! takes the whole sum after it: -2 + 3 is -(2 + 3) = -5,
  // and !0 + 1 is !(0 + 1) = 0. Operators of one level run left to right, so 4 | 1 & 2 is (4 | 1)
  // & 2 = 0. Shift counts use their low five bits: 33 shifts by 1. A decimal number that is too
  // large stops at 2147483647, while a hexadecimal one keeps its low 32 bits.
  const ValueCase cases[] = {
      // the documented examples
      {"1 + 2 * 3", 7},
      {"(1 + 2) * 3", 9},
      {"7 / 2", 3},
      {"-7 / 2", -3},
      {"1 << 33", 2},
      {"-8 >> 1", -4},
      {"0x1F", 31},
      {"0b101", 5},
      {"012", 12},
      {"3 == 3 == 1", 1},
      {"1 & 2 | 4", 4},
      {"-2 + 3", -5},
      {"2 * -3 + 1", -8},
      {"!0 + 1", 0},
      // each operator
      {"5 - 3", 2},
      {"10 - 4 - 3", 3},
      {"6 * 7", 42},
      {"100 / 10 / 4", 2},
      {"7 / -2", -3},
      {"2 < 3", 1},
      {"3 < 2", 0},
      {"2 <= 2", 1},
      {"3 <= 2", 0},
      {"4 > 3", 1},
      {"3 > 3", 0},
      {"3 >= 3", 1},
      {"3 >= 4", 0},
      {"3 == 4", 0},
      {"3 != 4", 1},
      {"3 != 3", 0},
      {"1 << 4", 16},
      {"1 << 32", 1},
      {"256 >> 4", 16},
      {"0x80000000 >> 4", -134217728},
      {"6 & 3", 2},
      {"6 | 3", 7},
      {"2 && 3", 1},
      {"2 && 0", 0},
      {"0 || 0", 0},
      {"0 || 7", 1},
      {"!5", 0},
      {"!0", 1},
      {"!!9", 1},
      {"-(2 + 3) * 2", -10},
      {"((4))", 4},
      // one level for && and ||, one for & and |, left to right
      {"1 || 0 && 0", 0},
      {"4 | 1 & 2", 0},
      // comparison above the bit level, shift above comparison, sum above shift
      {"3 == 3 & 2", 0},
      {"1 & 3 == 3", 1},
      {"1 << 2 == 4", 1},
      {"1 << 1 + 1", 4},
      {"2 + 3 * 4 - 6 / 2", 11},
      // numbers
      {"0", 0},
      {"0b", 0},
      {"0B11", 3},
      {"0XfF", 255},
      {"0xFFFFFFFF", -1},
      {"0x123456789", 0x23456789},
      {"0b11111111111111", 16383},
      {"1234567890123456", 2147483647},
      // white space and lines
      {"\t1 +\n 2 ", 3},
  };
  for (const auto& c : cases) {
    const Result r = eval(c.text);
    EXPECT_FALSE(r.error) << c.text;
    EXPECT_EQ(r.value, c.value) << c.text;
  }
}

TEST(Expr, ArithmeticWrapsAt32Bits) {
  // The lowest value is built as 0 - 2147483647 - 1, since a decimal literal stops at 2147483647.
  // Dividing it by -1 has no 32-bit result and is undefined in plain C++, so it needs a case of
  // its own; here it wraps back to INT32_MIN.
  const ValueCase cases[] = {
      {"2147483647 + 1", INT32_MIN},
      {"0 - 2147483647 - 2", INT32_MAX},
      {"0x7FFFFFFF * 2", -2},
      {"65536 * 65536", 0},
      {"1 << 31", INT32_MIN},
      {"-(0 - 2147483647 - 1)", INT32_MIN},
      {"(0 - 2147483647 - 1) / (0 - 1)", INT32_MIN},
      {"0x80000000 / -1", INT32_MIN},
      {"0x80000000 >> 31", -1},
  };
  for (const auto& c : cases) {
    const Result r = eval(c.text);
    EXPECT_FALSE(r.error) << c.text;
    EXPECT_EQ(r.value, c.value) << c.text;
  }
}

TEST(Expr, InvalidTextsSetTheErrorFlag) {
  const char* cases[] = {
      "",              // no expression
      "1 / 0",         // division by zero
      "(3 / 0) + 4",   // inside parentheses
      "1.5",           // float tokens are no value
      "2e3",
      "1 + 2.5",
      "0x",            // no hexadecimal digit
      "0xg",           // a letter instead
      "0x1G",          // a letter right after the digits
      "12a",           // a letter right after decimal digits
      "1.5.2",         // a second point
      "1.5x",          // a letter after a fraction
      "2e",            // an exponent without digits
      "2e+",
      "1 2",           // a token follows the expression
      "1$",            // a character that is no token
      "$",
      "1 = 1",         // = is no operator
      "(1 + 2",        // missing )
      "1 + 2)",
      "1 +",
      "* 2",
      "f",             // a bare name
      "f + 1",
      "f(1",           // missing )
      "f(1 2)",        // separator other than ,
      "f(1,)",
      "h(1)",          // the resolver does not know it
      "1 + \xc3\xa9",  // a non-ASCII letter
      "1 + 2 \xff",    // a byte that is no character
      "12345678901234567",  // a number of 17 characters
      "0x123456789ABCDEF0",
      "abcdefghijklmnopq(1)",  // a name of 17 characters
      "0x0000000000000001",    // the 16-character limit counts the digits too
  };
  // Just the flag is checked: a caller has to look at it before using the value.
  for (const char* text : cases) EXPECT_TRUE(eval(text).error) << text;
}

TEST(Expr, DivisionByZeroKeepsTheLeftValue) {
  // The division is left out and the running result stays, so the value alone does not reveal the
  // failure.
  const Result r = eval("7 / 0");
  EXPECT_TRUE(r.error);
  EXPECT_EQ(r.value, 7);
}

TEST(Expr, CallsPassNameCountArgumentsAndContext) {
  Calls calls;
  // f gives 100 + 1 + 2 = 103, and the result is doubled to 206.
  Result r = eval("f(1, 2) * 2", &calls);
  EXPECT_FALSE(r.error);
  EXPECT_EQ(r.value, 206);
  ASSERT_EQ(calls.list.size(), 1u);
  EXPECT_EQ(calls.list[0].name, "f");
  EXPECT_EQ(calls.list[0].args, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(calls.list[0].context, &calls);

  // The same log serves both evaluations and is not emptied by eval.
  calls.list.clear();
  r = eval("g() + f(g(1, 2, 3), -4)", &calls);
  EXPECT_FALSE(r.error);
  // g() gives 0 and the inner g gives 3, so f sees 3 and -4 and returns 99. An inner call is
  // logged before the call that takes its result.
  EXPECT_EQ(r.value, 0 + 100 + 3 - 4);
  ASSERT_EQ(calls.list.size(), 3u);
  EXPECT_TRUE(calls.list[0].args.empty());
  EXPECT_EQ(calls.list[1].args, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(calls.list[2].args, (std::vector<int32_t>{3, -4}));

  // the longest name
  EXPECT_EQ(eval("abcdefghijklmnop(5)").value, 1);
  EXPECT_FALSE(eval("abcdefghijklmnop(5)").error);
}

TEST(Expr, EightArgumentsAreTheMost) {
  Calls calls;
  Result r = eval("g(1, 2, 3, 4, 5, 6, 7, 8)", &calls);
  EXPECT_FALSE(r.error);
  EXPECT_EQ(r.value, 8);
  ASSERT_EQ(calls.list.size(), 1u);
  EXPECT_EQ(calls.list[0].args, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8}));

  calls.list.clear();
  // The ninth argument raises the error while the list is still being read, so the resolver is not
  // called with a shortened list.
  r = eval("g(1, 2, 3, 4, 5, 6, 7, 8, 9)", &calls);
  EXPECT_TRUE(r.error);
  EXPECT_TRUE(calls.list.empty());
}

TEST(Expr, BothSidesOfLogicalOperatorsAreEvaluated) {
  Calls calls;
  // There is no short cut: the right side runs although the left side already decides the result.
  // A resolver with side effects sees both calls.
  EXPECT_EQ(eval("0 && f(1)", &calls).value, 0);
  EXPECT_EQ(eval("1 || f(2)", &calls).value, 1);
  ASSERT_EQ(calls.list.size(), 2u);
  EXPECT_EQ(calls.list[1].args, (std::vector<int32_t>{2}));
}

TEST(Expr, UnknownNameAndMissingResolverAreErrors) {
  Calls calls;
  const Result r = eval("h(3) + 1", &calls);
  EXPECT_TRUE(r.error);
  ASSERT_EQ(calls.list.size(), 1u);
  EXPECT_EQ(calls.list[0].name, "h");

  // Without a resolver a call is an error, but plain arithmetic still works on the same object.
  Expr bare(nullptr, nullptr);
  String s("f(1)");
  bare.parseString(&s);
  EXPECT_TRUE(bare.error);
  String ok("2 * 21");
  EXPECT_EQ(bare.parseString(&ok), 42);
  EXPECT_FALSE(bare.error);  // parseString starts afresh
}

TEST(Expr, ErrorStopsFurtherCalls) {
  Calls calls;
  // The division fails first, and from then on the resolver is left alone, although f is a known
  // name.
  EXPECT_TRUE(eval("1 / 0 + f(1)", &calls).error);
  EXPECT_TRUE(calls.list.empty());
}

namespace {
struct Tok {
  int32_t code;
  int32_t kind;
  int32_t intValue;
};
}  // namespace

TEST(Expr, TokensOfEveryOperator) {
  Expr expr(nullptr, nullptr);
  String s("== = <= >= != < > << >> + - * / && || ! & | ( ) , 42 name7 1.5 0x10 0b11");
  expr.reset(&s);
  // For operators the kind is 0 and intValue holds a number that differs for each of them, from 2
  // for the comma, whose code is named DASH, to 22 for the closing bracket. For an integer token
  // intValue is the number itself.
  const Tok expected[] = {
      {Expr::EQUAL, 0, 3},     {Expr::ASSIGN, 0, 4},    {Expr::LEQUAL, 0, 5},
      {Expr::GEQUAL, 0, 6},    {Expr::NEQUAL, 0, 7},    {Expr::LESSER, 0, 8},
      {Expr::GREATER, 0, 9},   {Expr::LSHIFT, 0, 10},   {Expr::RSHIFT, 0, 11},
      {Expr::PLUS, 0, 12},     {Expr::MINUS, 0, 13},    {Expr::MUL, 0, 14},
      {Expr::DIV, 0, 15},      {Expr::AND, 0, 16},      {Expr::OR, 0, 17},
      {Expr::NOT, 0, 18},      {Expr::BIT_AND, 0, 19},  {Expr::BIT_OR, 0, 20},
      {Expr::LBRACKET, 0, 21}, {Expr::RBRACKET, 0, 22}, {Expr::DASH, 0, 2},
      {Expr::CONST_INT, 1, 42},
  };
  // One record is reused for the whole text, so values left from an earlier token would show up in
  // the checks.
  Expr::TokenData t;
  for (const Tok& e : expected) {
    EXPECT_EQ(expr.getToken(t), e.code);
    EXPECT_EQ(t.type, e.kind);
    EXPECT_EQ(t.intValue, e.intValue);
  }
  EXPECT_EQ(expr.getToken(t), Expr::ID);
  EXPECT_EQ(t.type, Expr::KIND_TEXT);
  EXPECT_STREQ(t.text, "name7");
  EXPECT_EQ(t.length, 5);
  EXPECT_EQ(expr.getToken(t), Expr::CONST_FLOAT);
  EXPECT_EQ(t.type, Expr::KIND_FLOAT);
  EXPECT_FLOAT_EQ(t.floatValue, 1.5f);
  EXPECT_EQ(expr.getToken(t), Expr::CONST_INT);
  EXPECT_EQ(t.intValue, 16);
  EXPECT_EQ(expr.getToken(t), Expr::CONST_INT);
  EXPECT_EQ(t.intValue, 3);
  EXPECT_EQ(expr.getToken(t), Expr::EEOF);
  EXPECT_EQ(t.type, 0);
  EXPECT_EQ(t.intValue, 0);
  EXPECT_EQ(expr.getToken(t), Expr::EEOF);  // the end stays the end
}

TEST(Expr, TokensSplitWithoutBlanks) {
  Expr expr(nullptr, nullptr);
  // Tokens end where the next character no longer fits. The minus after < is a token of its own,
  // while the one in 2e-1 belongs to the exponent. After the error at _ reading goes on with b.
  String s("a_b<-2e-1)0b12");
  expr.reset(&s);
  Expr::TokenData t;
  EXPECT_EQ(expr.getToken(t), Expr::ID);
  EXPECT_STREQ(t.text, "a");
  EXPECT_EQ(expr.getToken(t), Expr::LEX_ERROR);  // "_" is no part of a name
  EXPECT_EQ(expr.getToken(t), Expr::ID);
  EXPECT_STREQ(t.text, "b");
  EXPECT_EQ(expr.getToken(t), Expr::LESSER);
  EXPECT_EQ(expr.getToken(t), Expr::MINUS);
  EXPECT_EQ(expr.getToken(t), Expr::CONST_FLOAT);
  EXPECT_FLOAT_EQ(t.floatValue, 0.2f);
  EXPECT_EQ(expr.getToken(t), Expr::RBRACKET);
  EXPECT_EQ(expr.getToken(t), Expr::CONST_INT);  // 0b1, then the 2 is the next token
  EXPECT_EQ(t.intValue, 1);
  EXPECT_EQ(expr.getToken(t), Expr::CONST_INT);
  EXPECT_EQ(t.intValue, 2);
  EXPECT_EQ(expr.getToken(t), Expr::EEOF);
}

TEST(Expr, LexicalErrorLeavesAnEmptyRecordAndTheLineNumber) {
  Expr expr(nullptr, nullptr);
  String s("1\n\n  abcdefghijklmnopq");
  expr.reset(&s);
  Expr::TokenData t;
  EXPECT_EQ(expr.getToken(t), Expr::CONST_INT);
  EXPECT_EQ(expr.getToken(t), Expr::LEX_ERROR);
  // The integer token before it left type 1 and value 1 in the record; the error has to clear
  // both.
  EXPECT_EQ(t.type, 0);
  EXPECT_EQ(t.intValue, 0);
  EXPECT_EQ(expr.line, 3);

  expr.reset(&s);  // back to the start, line 1
  EXPECT_EQ(expr.line, 1);
  EXPECT_EQ(expr.getToken(t), Expr::CONST_INT);
  EXPECT_EQ(t.intValue, 1);
}

TEST(Expr, FloatTokenValues) {
  const struct {
    const char* text;
    float value;
  } cases[] = {{"2e3", 2000.0f}, {"1.25", 1.25f}, {"5.", 5.0f}, {"3E-2", 0.03f},
               {"7.5e+1", 75.0f}, {"1e30", 1e30f}};
  for (const auto& c : cases) {
    Expr expr(nullptr, nullptr);
    String s(c.text);
    expr.reset(&s);
    Expr::TokenData t;
    EXPECT_EQ(expr.getToken(t), Expr::CONST_FLOAT) << c.text;
    EXPECT_FLOAT_EQ(t.floatValue, c.value) << c.text;
    // Reaching the end at once shows that the text was taken as one token, also for 5. with no
    // digit after the point.
    EXPECT_EQ(expr.getToken(t), Expr::EEOF) << c.text;
  }
}

TEST(Expr, HexTextToInteger) {
  const struct {
    const char* text;
    bool ok;
    int value;
  } cases[] = {{"", true, 0},          {"1F", true, 31},          {"ff", true, 255},
               {"0", true, 0},         {"FFFFFFFF", true, -1},    {"123456789", true, 0x23456789},
               {"12G", false, -5},     {"0x1", false, -5},        {" 1", false, -5}};
  for (const auto& c : cases) {
    // A start value no case produces: it shows that a failed conversion leaves the output alone.
    // An empty text succeeds with 0, nine digits keep the low 32 bits, and a 0x prefix or a blank
    // is refused.
    int out = -5;
    EXPECT_EQ(hexStrToInt(c.text, &out), c.ok) << c.text;
    EXPECT_EQ(out, c.value) << c.text;
  }
  int out = -5;
  EXPECT_FALSE(hexStrToInt(nullptr, &out));
  EXPECT_EQ(out, -5);
}
