#include "testhost.h"

#include "runtime/files.h"
#include "gen_traits.h"
#include "runtime/json.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Input from memory. The closing call carries no context, so the input in use is global.
struct MemoryInput {
  std::string bytes;
  size_t pos = 0;
  int chunk = 128;     // bytes handed over per refill at most
  int giveMore = 0;    // claims this many bytes more than it placed (a broken source)
  bool refuseOpen = false;
  int opens = 0, refills = 0, closes = 0;
};
MemoryInput* g_input = nullptr;

int memoryRead(unsigned char* buffer, int size, bool control, const void* context) {
  MemoryInput* in = g_input;
  if (control) {
    if (context) {
      ++in->opens;
      return in->refuseOpen ? -1 : 0;
    }
    ++in->closes;
    return 0;
  }
  ++in->refills;
  if (in->pos >= in->bytes.size()) return -1;
  const size_t n = std::min<size_t>({size_t(size), size_t(in->chunk), in->bytes.size() - in->pos});
  memcpy(buffer, in->bytes.data() + in->pos, n);
  in->pos += n;
  return int(n) + in->giveMore;
}

// Parses bytes from memory, keeping every value.
JsonError parse(Json& json, MemoryInput& in, JsonValueCallback onValue = nullptr,
                void* user = nullptr) {
  g_input = &in;
  return json.Parse(memoryRead, onValue, &in, user);
}

JsonError parseText(const std::string& text, Json* json = nullptr) {
  Json local;
  MemoryInput in;
  in.bytes = text;
  return parse(json ? *json : local, in);
}

using testhost::str;

// Every value handed to the callback, as a short text, in the order of the calls.
struct Trace {
  std::vector<std::string> seen;
  JsonError stopAt = 0;  // store this code when the value is the integer 99
  bool keep = true;
};

bool traceValue(JsonValue* v, JsonError* error, void* user) {
  Trace* t = static_cast<Trace*>(user);
  switch (v->grammar) {
    case JSON_INT:
      t->seen.push_back(std::to_string(v->value));
      if (v->value == 99 && t->stopAt) *error = t->stopAt;
      break;
    case JSON_STRING:
      t->seen.push_back("'" + str(static_cast<String*>(v->payload)) + "'");
      break;
    case JSON_ARRAY:
      t->seen.push_back("[" + std::to_string(v->getArray()->count) + "]");
      break;
    case JSON_OBJECT:
      t->seen.push_back("{" + std::to_string(v->getObject()->count) + "}");
      break;
    default:
      t->seen.push_back("?");
  }
  return t->keep;
}

}  // namespace

TEST(JsonReader, ResultCodes) {
  const std::string s254(254, 's');
  const struct {
    std::string text;
    JsonError code;
  } cases[] = {
      {"[1,2,3,]", 0},
      {"[]", 0},
      {"{\"a\":1}", 0},
      {"{}", 4},                   // an object has at least one member
      {"{\"a\":1,}", 4},           // no trailing comma in objects
      {"", 4},                     // input ends before a value
      {"// comment\n", 4},
      {"// comment", 3},           // a comment that reaches the end of input
      {"/ x", 3},
      {"[\"" + s254 + "\"]", 0},
      {"[\"" + s254 + "x\"]", 3},  // 255 bytes do not fit a text
      {"[\"\\u0041\\u00e9\\u20AC\\ud83d\\ude00\"]", 0},
      {"[\"\\u0000\"]", 3},     // a text cannot hold NUL
      {"[\"\\u00G1\"]", 3},
      {"[\"\\u12\"]", 3},
      {"[\"\\ud83d\"]", 3},     // half a surrogate pair
      {"[\"\\ude00\"]", 3},
      {"[12.5]", 4},               // the point after an element
      {"{\"a\":12.5}", 3},         // the point after a member value
      {"12.5", 0},                 // one value, nothing read after it
      {"12", 3},                   // input ends directly after the digits
      {"-", 3},
      {"[4294967297]", 3},         // out of the 32-bit range
      {"[2147483648]", 3},
      {"[-2147483649]", 3},
      {"[99999999999999999999]", 3},
      {"[2147483647,-2147483648]", 0},
      {"[999999999,-999999999,1000000000,-1000000000,00000000000000042]", 0},
      {"[-]", 0},                  // a lone minus reads as 0
      {"[-x]", 4},
      {"[1x]", 4},
      {"[00000000004294967296]", 3},
      {"[", 4},
      {"[1", 3},
      {"[1 ", 4},
      {"[1 2]", 4},
      {"{\"a\":1", 3},
      {"{\"a\":1 ", 4},
      {"{\"a\" 1}", 4},
      {"{1:2}", 4},
      {"{\"a\":1 \"b\":2}", 4},
      {"\"abc", 3},                // unterminated string
      {"[\"a\nb\"]", 3},           // control byte inside a string
      {"[\"a\\", 3},               // input ends after a backslash
      {"]", 4},
      {"[true]", 3},
      {"[{\"a\":]", 4},            // a broken member is not an empty array
      {"[{\"a\":1,]", 4},
      {"[[1,2}]", 4},
      {"{\"a\":1}x", 0},
      {"  \r\n\t[ 1 , 2 ]", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(parseText(c.text), c.code) << c.text;
}

TEST(JsonReader, TrailingCommaArrayGivesItsElements) {
  Json json;
  ASSERT_EQ(parseText("[1,2,3,]", &json), 0);
  Vector<JsonValue*>* a = json.getRoot()->getArray();
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(a->count, 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(*Json::findInt(a, i), i + 1);
}

TEST(JsonReader, ValuesAndEscapes) {
  Json json;
  ASSERT_EQ(parseText("{\"n\":-,\"x\":\"a\\xb\",\"e\":\"\\\"\\\\\\n\\r\\t\",\"u\":\"\xc5\x99\","
                      "\"m\":-2147483648,\"p\":007, \"k\":\"\"}",
                      &json),
            0);
  auto* o = json.getRoot()->getObject();
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(*Json::findInt(o, "n"), 0);  // a lone minus sign
  EXPECT_EQ(str(Json::findString(o, "x")), "a\\xb");
  EXPECT_EQ(str(Json::findString(o, "e")), "\"\\\n\r\t");
  EXPECT_EQ(str(Json::findString(o, "u")), "\xc5\x99");
  EXPECT_EQ(*Json::findInt(o, "m"), INT32_MIN);
  EXPECT_EQ(*Json::findInt(o, "p"), 7);
  EXPECT_EQ(str(Json::findString(o, "k")), "");
}

// "\b" and "\f", which other JSON writers use for these bytes, read as the bytes; any other
// letter after a backslash still keeps both bytes.
TEST(JsonReader, BackspaceAndFormFeedEscapes) {
  Json json;
  ASSERT_EQ(parseText("{\"\\bkey\\f\":[\"a\\bb\\fc\",\"\\B\\F\\a\\v\"]}", &json), 0);
  auto* o = json.getRoot()->getObject();
  ASSERT_NE(o, nullptr);
  ASSERT_EQ(o->count, 1);
  EXPECT_EQ(str(&o->data[0]->key), "\bkey\f");
  Vector<JsonValue*>* a = o->data[0]->value.getArray();
  EXPECT_EQ(str(Json::findString(a, 0)), "a\x08" "b\x0c" "c");
  EXPECT_EQ(str(Json::findString(a, 1)), "\\B\\F\\a\\v");
}

TEST(JsonReader, UnicodeEscapesBecomeUtf8) {
  Json json;
  ASSERT_EQ(parseText("[\"\\u0001\\u001f\\u0041\\u00e9\\u20AC\\ud83d\\ude00\"]", &json), 0);
  EXPECT_EQ(str(Json::findString(json.getRoot()->getArray(), 0)),
            "\x01\x1f" "A\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80");
}

// The second generation reads "\/" as a slash; the first keeps both bytes.
TEST(JsonReader, BackslashSlashAsTheGenerationReadsIt) {
  Json json;
  ASSERT_EQ(parseText("[\"a\\/b\"]", &json), 0);
  EXPECT_EQ(str(Json::findString(json.getRoot()->getArray(), 0)), gen::kGeneration == 1 ? "a\\/b" : "a/b");
}

TEST(JsonReader, TopLevelValueWithNothingAfterIt) {
  Json json;
  ASSERT_EQ(parseText("12.5", &json), 0);
  EXPECT_EQ(json.getRoot()->grammar, JSON_INT);
  EXPECT_EQ(json.getRoot()->value, 12);
  // A document followed by more bytes than the buffer holds: no refill after the value.
  MemoryInput in;
  in.bytes = "[1]" + std::string(300, 'z');
  ASSERT_EQ(parse(json, in), 0);
  EXPECT_EQ(in.refills, 1);
}

TEST(JsonReader, NestingDepthIsBounded) {
  const int max = Json::kMaxDepth;
  EXPECT_EQ(parseText(std::string(max, '[') + std::string(max, ']')), 0);
  EXPECT_EQ(parseText(std::string(max + 1, '[') + std::string(max + 1, ']')), 5);
  std::string objects;
  for (int i = 0; i < 5000; ++i) objects += "{\"a\":";
  EXPECT_EQ(parseText(objects), 5);
}

TEST(JsonReader, LinesAreCounted) {
  Json json;
  EXPECT_EQ(parseText("[1,\n\n2,\n// note\n3]", &json), 0);
  EXPECT_EQ(json.getLine(), 5);
  EXPECT_EQ(parseText("[1,\n\"ab\ncd\"]", &json), 3);
  EXPECT_EQ(json.getLine(), 3);  // the line feed that broke the string counts
  EXPECT_EQ(json.getResult(), 3);
}

TEST(JsonReader, ValuesAreHandedOverInnermostFirst) {
  Json json;
  MemoryInput in;
  in.bytes = "{\"a\":[1,2],\"b\":\"s\",\"c\":{\"d\":3}}";
  Trace t;
  ASSERT_EQ(parse(json, in, traceValue, &t), 0);
  EXPECT_EQ(t.seen, (std::vector<std::string>{"1", "2", "[2]", "'s'", "3", "{1}", "{3}"}));
  EXPECT_EQ(json.getRoot()->grammar, JSON_OBJECT);
}

TEST(JsonReader, DroppingEveryValueLeavesAnEmptyRoot) {
  Json json;
  MemoryInput in;
  in.bytes = "[{\"a\":1},{\"a\":2}]";
  Trace t;
  t.keep = false;
  ASSERT_EQ(parse(json, in, traceValue, &t), 0);
  EXPECT_EQ(t.seen, (std::vector<std::string>{"1", "{0}", "2", "{0}", "[0]"}));
  EXPECT_EQ(json.getRoot()->grammar, JSON_NONE);
}

TEST(JsonReader, CallbackCodeStopsTheParse) {
  Json json;
  MemoryInput in;
  in.bytes = "[1,99,3,4]";
  Trace t;
  t.stopAt = 42;
  EXPECT_EQ(parse(json, in, traceValue, &t), 42);
  EXPECT_EQ(t.seen, (std::vector<std::string>{"1", "99"}));
  EXPECT_EQ(json.getRoot()->grammar, JSON_NONE);
  EXPECT_EQ(in.closes, 1);
}

namespace {
bool keyOfMember(JsonValue* v, JsonError*, void* user) {
  if (v->grammar == JSON_INT) {
    auto* keys = static_cast<std::vector<std::string>*>(user);
    keys->push_back(str(&JsonKeyValue::fromValue(v)->key));
  }
  return true;
}
}  // namespace

TEST(JsonReader, MemberKeyIsReachableFromItsValue) {
  Json json;
  MemoryInput in;
  in.bytes = "{\"first\":1,\"second\":{\"inner\":2}}";
  std::vector<std::string> keys;
  ASSERT_EQ(parse(json, in, keyOfMember, &keys), 0);
  EXPECT_EQ(keys, (std::vector<std::string>{"first", "inner"}));
}

TEST(JsonReader, InputCallbackProtocol) {
  Json json;
  MemoryInput in;
  in.bytes = std::string("[") + std::string(300, ' ') + "1]";
  ASSERT_EQ(parse(json, in), 0);
  EXPECT_EQ(in.opens, 1);
  EXPECT_EQ(in.refills, 3);
  EXPECT_EQ(in.closes, 1);
  // An input that cannot be opened: 2, and no closing call.
  MemoryInput refused;
  refused.bytes = "[1]";
  refused.refuseOpen = true;
  EXPECT_EQ(parse(json, refused), 2);
  EXPECT_EQ(refused.closes, 0);
  EXPECT_EQ(refused.refills, 0);
  // No callback at all.
  EXPECT_EQ(json.Parse(nullptr, nullptr, nullptr, nullptr), 2);
}

TEST(JsonReader, SmallAndOversizedChunks) {
  Json json;
  MemoryInput in;
  in.bytes = "{\"key\":[\"some text\",12345,-6]}";
  in.chunk = 1;
  ASSERT_EQ(parse(json, in), 0);
  EXPECT_EQ(*Json::findInt(Json::findArray(json.getRoot()->getObject(), "key"), 1), 12345);
  // A source that claims more bytes than fit the buffer is held to the buffer.
  MemoryInput liar;
  liar.bytes = "[7]";
  liar.giveMore = 1000;
  EXPECT_EQ(parse(json, liar), 0);
  EXPECT_EQ(*Json::findInt(json.getRoot()->getArray(), 0), 7);
}

TEST(JsonReader, KeyLookupIgnoresCaseAndSortsTheMembers) {
  Json json;
  ASSERT_EQ(parseText("{\"zeta\":1,\"id\":2,\"Beta\":\"b\",\"alpha\":[3],\"Gamma\":{\"x\":4},"
                      "\"delta\":5,\"Eps\":6,\"c\":7,\"B2\":8}",
                      &json),
            0);
  auto* o = json.getRoot()->getObject();
  EXPECT_FALSE(o->flags & VF_SORTED);
  ASSERT_NE(Json::findInt(o, "ID"), nullptr);
  EXPECT_EQ(*Json::findInt(o, "ID"), 2);
  EXPECT_TRUE(o->flags & VF_SORTED);
  std::vector<std::string> order;
  for (unsigned i = 0; i < o->count; ++i) order.push_back(str(&o->data[i]->key));
  EXPECT_EQ(order, (std::vector<std::string>{"alpha", "B2", "Beta", "c", "delta", "Eps", "Gamma",
                                             "id", "zeta"}));
  EXPECT_EQ(str(Json::findString(o, "beta")), "b");
  EXPECT_EQ(*Json::findInt(Json::findArray(o, "ALPHA"), 0), 3);
  EXPECT_EQ(*Json::findInt(Json::findObject(o, "gamma"), "X"), 4);
  // Wrong grammar, unknown keys and null containers give null.
  EXPECT_EQ(Json::findString(o, "id"), nullptr);
  EXPECT_EQ(Json::findInt(o, "beta"), nullptr);
  EXPECT_EQ(Json::findArray(o, "gamma"), nullptr);
  EXPECT_EQ(Json::findObject(o, "alpha"), nullptr);
  EXPECT_EQ(Json::findInt(o, "missing"), nullptr);
  EXPECT_EQ(Json::findInt(o, nullptr), nullptr);
  EXPECT_EQ(Json::findInt(static_cast<Vector<JsonKeyValue*>*>(nullptr), "id"), nullptr);
}

TEST(JsonReader, IndexLookups) {
  Json json;
  ASSERT_EQ(parseText("[1,\"s\",[2],{\"k\":3}]", &json), 0);
  auto* a = json.getRoot()->getArray();
  EXPECT_EQ(*Json::findInt(a, 0), 1);
  EXPECT_EQ(str(Json::findString(a, 1)), "s");
  EXPECT_EQ(Json::findArray(a, 2)->count, 1);
  EXPECT_EQ(*Json::findInt(Json::findObject(a, 3), "k"), 3);
  EXPECT_EQ(Json::findInt(a, 1), nullptr);
  EXPECT_EQ(Json::findInt(a, -1), nullptr);
  EXPECT_EQ(Json::findInt(a, 4), nullptr);
  EXPECT_EQ(Json::findString(static_cast<Vector<JsonValue*>*>(nullptr), 0), nullptr);
  EXPECT_EQ(json.getRoot()->getObject(), nullptr);
}

TEST(JsonReader, FailedParseKeepsNothing) {
  Json json;
  ASSERT_EQ(parseText("[1,2]", &json), 0);
  EXPECT_EQ(parseText("[1,2,{\"a\":[\"x\",", &json), 4);
  EXPECT_EQ(json.getRoot()->grammar, JSON_NONE);
  EXPECT_EQ(json.getRoot()->payload, nullptr);
}

TEST(JsonValues, SetValueAndReset) {
  JsonValue v;
  int32_t n = 17;
  v.setValue(JSON_INT, &n);
  EXPECT_EQ(v.grammar, JSON_INT);
  EXPECT_EQ(v.value, 17);
  v.setValue(JSON_STRING, new String("owned"));
  EXPECT_EQ(str(static_cast<String*>(v.payload)), "owned");
  auto* items = new Vector<JsonValue*>();
  items->append(new JsonValue());
  v.setValue(JSON_ARRAY, items);  // the string is freed first
  EXPECT_EQ(v.getArray(), items);
  EXPECT_EQ(v.getObject(), nullptr);
  v.reset();
  EXPECT_EQ(v.grammar, JSON_NONE);
  EXPECT_EQ(v.payload, nullptr);
}

// ---- Files on the card ----

class JsonFileTest : public CardTest {};

TEST_F(JsonFileTest, ParsesAFileThroughReadChunk) {
  testhost::writeFile("Model/plane.jsn", "// model\n{\"Type\":\"Model\",\"Name\":\"Cub\",\"Ch\":[1,2]}");
  Json json;
  ASSERT_EQ(json.Parse(ReadChunk, nullptr, "./Model/plane.jsn", nullptr), 0);
  EXPECT_FALSE(ropened);
  auto* o = json.getRoot()->getObject();
  EXPECT_EQ(str(Json::findString(o, "name")), "Cub");
  EXPECT_EQ(Json::findArray(o, "ch")->count, 2);
}

TEST_F(JsonFileTest, MissingTruncatedAndUnreadableFiles) {
  Json json;
  EXPECT_EQ(json.Parse(ReadChunk, nullptr, "missing.jsn", nullptr), 2);
  testhost::writeFile("short.jsn", "{\"a\":[1,2");
  EXPECT_EQ(json.Parse(ReadChunk, nullptr, "short.jsn", nullptr), 3);
  testhost::writeFile("short.jsn", "{\"a\":[1,2,");
  EXPECT_EQ(json.Parse(ReadChunk, nullptr, "short.jsn", nullptr), 4);
  testhost::writeFile("empty.jsn", "");
  EXPECT_EQ(json.Parse(ReadChunk, nullptr, "empty.jsn", nullptr), 4);
  std::filesystem::create_directory("folder.jsn");
  EXPECT_EQ(json.Parse(ReadChunk, nullptr, "folder.jsn", nullptr), 4);
  EXPECT_FALSE(ropened);
  // A stopped parse closes its file too, so the next one can open.
  testhost::writeFile("ok.jsn", "[1,99,3]");
  Trace t;
  t.stopAt = 6;
  EXPECT_EQ(json.Parse(ReadChunk, traceValue, "ok.jsn", &t), 6);
  EXPECT_FALSE(ropened);
  EXPECT_EQ(json.Parse(ReadChunk, nullptr, "ok.jsn", nullptr), 0);
}

// Damaged documents: every result is a code, and a failed parse keeps nothing.
TEST(JsonReader, DamagedDocumentsNeverCrash) {
  const std::string good =
      "// settings\n{\"Name\":\"Cub \\\"1\\\"\",\"Ch\":[1,-2,3,],\"Sub\":{\"a\":[[4],{\"b\":\"x\\ty\"}]},"
      "\"Big\":2147483647,\"Neg\":-2147483648,\"Txt\":\"\xc5\x99\xe4\xb8\xad\"}";
  const char alphabet[] = "{}[]:,\"\\/-0123456789 \n\rax\x01\xff";
  uint32_t seed = 12345;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u, seed >> 8; };
  for (int round = 0; round < 3000; ++round) {
    std::string text = good;
    const int edits = 1 + int(next() % 4);
    for (int e = 0; e < edits; ++e) {
      const size_t at = next() % text.size();
      switch (next() % 3) {
        case 0:
          text[at] = alphabet[next() % (sizeof alphabet - 1)];
          break;
        case 1:
          text.erase(at, 1 + next() % 8);
          break;
        default:
          text.resize(at);
      }
      if (text.empty()) text = "[";
    }
    Json json;
    const JsonError rc = parseText(text, &json);
    EXPECT_TRUE(rc == 0 || rc == 3 || rc == 4 || rc == 5) << rc << " for " << text;
    if (rc != 0) {
      EXPECT_EQ(json.getRoot()->grammar, JSON_NONE) << text;
    }
  }
}

// ---- Refill edges and values given out again ----

namespace {

// A parsed tree as compact text, so trees from different reads compare as strings.
std::string render(const JsonValue* v) {
  switch (v->grammar) {
    case JSON_INT:
      return std::to_string(v->value);
    case JSON_STRING:
      return "'" + str(static_cast<String*>(v->payload)) + "'";
    case JSON_ARRAY: {
      std::string s = "[";
      const Vector<JsonValue*>* a = v->getArray();
      for (unsigned i = 0; i < a->count; ++i) s += (i ? "," : "") + render(a->data[i]);
      return s + "]";
    }
    case JSON_OBJECT: {
      std::string s = "{";
      const Vector<JsonKeyValue*>* o = v->getObject();
      for (unsigned i = 0; i < o->count; ++i)
        s += (i ? "," : "") + str(&o->data[i]->key) + ":" + render(&o->data[i]->value);
      return s + "}";
    }
    default:
      return "-";
  }
}

struct Outcome {
  JsonError code;
  int line;
  std::string tree;
  bool operator==(const Outcome& o) const { return code == o.code && line == o.line && tree == o.tree; }
};

Outcome parseInChunks(const std::string& text, int chunk) {
  Json json;
  MemoryInput in;
  in.bytes = text;
  in.chunk = chunk;
  const JsonError code = parse(json, in);
  return {code, json.getLine(), render(json.getRoot())};
}

}  // namespace

// Every value, escape and line feed reads the same wherever a refill splits it, and a cut
// document fails with the same code on the same line.
TEST(JsonReader, RefillsSplittingAnyTokenReadTheSame) {
  const std::string text254(254, 'w');
  const std::string doc =
      "// head\r\n{\"name\":\"a\\\"b\\\\c\\/d\\n\\r\\te\\x\\b\\f\",\r\n\"uni\":\"\\u00e9\\u20AC\\ud83d\\ude00\\u0041\","
      "\n\"raw\":\"\xc5\x99\xe2\x82\xac\",\"long\":\"" + text254 + "\",\n"
      "\"n\":[0,-0,7,-1,2147483647,-2147483648,0042,-,999999999,-999999999,1000000000,-1000000000,"
      "00000000042],\n  // a note\n"
      "\"deep\":[[[[{\"k\":[]}]]]],\"" + std::string(40, 'k') + "\":\"\"}";
  const Outcome whole = parseInChunks(doc, 128);
  ASSERT_EQ(whole.code, 0);
  EXPECT_EQ(whole.line, 7);
  EXPECT_NE(whole.tree.find("n:[0,0,7,-1,2147483647,-2147483648,42,0,999999999,-999999999,1000000000,-1000000000,42]"), std::string::npos) << whole.tree;
  EXPECT_NE(whole.tree.find(std::string("uni:'\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80" "A'")), std::string::npos);
  for (int chunk : {1, 2, 3, 4, 5, 7, 11, 13, 31, 64, 127}) {
    EXPECT_EQ(parseInChunks(doc, chunk), whole) << "chunk " << chunk;
  }
  for (size_t cut = 0; cut < doc.size(); ++cut) {
    const std::string part = doc.substr(0, cut);
    const Outcome a = parseInChunks(part, 128);
    EXPECT_NE(a.code, 0) << cut;
    EXPECT_EQ(a.tree, "-") << cut;
    for (int chunk : {1, 3, 17}) EXPECT_EQ(parseInChunks(part, chunk), a) << "cut " << cut << " chunk " << chunk;
  }
}

// Lines are counted up to the byte where a parse stops, whatever the refills.
TEST(JsonReader, ErrorLinesWhereTheParseStops) {
  const struct {
    const char* text;
    JsonError code;
    int line;
  } cases[] = {
      {"[1,\n2,\n\"a\nb\"]", 3, 4},       // a line feed in a string ends it
      {"[1,\n\n\"a\\\nb\"]", 3, 4},       // a line feed after a backslash
      {"[\"\\u12\n\"]\n", 3, 2},          // a line feed inside a \u escape
      {"[1,\n// open comment", 3, 2},
      {"\n\n[1,\n2\n", 4, 5},             // the end of input after the last line feed
      {"[1\n,2]\n\n\n", 0, 2},            // nothing after the root value is read
      {"{\"a\":\n\n1 x}", 3, 3},          // the bad byte after a member value
      {"[99999999999\n]", 3, 1},
  };
  for (const auto& c : cases) {
    for (int chunk : {1, 2, 128}) {
      const Outcome o = parseInChunks(c.text, chunk);
      EXPECT_EQ(o.code, c.code) << c.text << " chunk " << chunk;
      EXPECT_EQ(o.line, c.line) << c.text << " chunk " << chunk;
    }
  }
}

// Long lines and line feeds at every place of the refills' blocks.
TEST(JsonReader, LinesAreCountedOnLongLines) {
  std::string doc = "[";
  int lines = 1;
  for (int i = 0; i < 70; ++i) {
    doc += std::string(size_t(i * 7 % 41), ' ') + std::to_string(i) + ",\n";
    ++lines;
    if (i % 9 == 0) {
      doc += "\n\n// " + std::string(size_t(i), '-') + "\n";
      lines += 3;
    }
  }
  for (int chunk : {1, 16, 17, 100, 128}) {
    const Outcome bad = parseInChunks(doc + "  x]", chunk);
    EXPECT_EQ(bad.code, 3) << chunk;
    EXPECT_EQ(bad.line, lines) << chunk;
    const Outcome good = parseInChunks(doc + "\n 1]\n\n", chunk);
    EXPECT_EQ(good.code, 0) << chunk;
    EXPECT_EQ(good.line, lines + 1) << chunk;
  }
}

// The line feed count matches a byte-by-byte count on any stretch, short or long.
TEST(JsonCore, CountLineFeedsMatchesAByteCount) {
  std::string bytes(9000, 'a');
  uint32_t seed = 7;
  for (char& c : bytes) {
    seed = seed * 1103515245u + 12345u;
    const unsigned r = (seed >> 16) % 16;
    c = r == 0 ? '\n' : r == 1 ? char(0x8a) : r == 2 ? char(0x0b) : r == 3 ? char(0x09) : char('a' + r);
  }
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  for (size_t from : {0, 1, 7, 15}) {
    for (size_t length : {0, 1, 8, 15, 16, 17, 31, 128, 4079, 4080, 4081, 4096, 8191}) {
      const int expected = int(std::count(bytes.begin() + long(from), bytes.begin() + long(from + length), '\n'));
      EXPECT_EQ(korvan::json::countLineFeeds(p + from, p + from + length), expected) << from << " " << length;
    }
  }
  const std::string feeds(5000, '\n');
  const auto* f = reinterpret_cast<const unsigned char*>(feeds.data());
  EXPECT_EQ(korvan::json::countLineFeeds(f, f + feeds.size()), 5000);
}

namespace {

// Keeps arrays, objects whose first key is "plain" (not looked up) and objects holding "keep"
// (looked up, which sorts their members); drops texts starting "dropped".
bool keepMarked(JsonValue* v, JsonError*, void* user) {
  ++*static_cast<int*>(user);
  switch (v->grammar) {
    case JSON_STRING:
      return strncmp(static_cast<String*>(v->payload)->data, "dropped", 7) != 0;
    case JSON_OBJECT: {
      Vector<JsonKeyValue*>* o = v->getObject();
      if (o->count && str(&o->data[0]->key) == "plain") return true;
      return Json::findInt(o, "keep") != nullptr;
    }
    default:
      return true;
  }
}

}  // namespace

// Values the callback drops are given out again for later ones: what is kept is whole, and a
// list given out again starts as a new one (unsorted, its first growth step).
TEST(JsonReader, DroppedValuesGivenOutAgainLeaveKeptOnesWhole) {
  Json json;
  MemoryInput in;
  in.bytes =
      "[{\"b\":\"long text of the first\",\"a\":[1,2,3,4,5,6,7,8,9,10],\"x\":\"dropped\"},"
      "{\"plain\":1,\"zz\":\"s\",\"yy\":[\"t\",{\"plain\":2,\"d\":\"e\",\"c\":3}],\"xa\":3},"
      "{\"a\":{\"b\":{\"c\":\"dropped\"}}},"
      "{\"keep\":2,\"d\":\"second\",\"c\":[]}]";
  int calls = 0;
  ASSERT_EQ(parse(json, in, keepMarked, &calls), 0);
  EXPECT_EQ(calls, 33);
  Vector<JsonValue*>* root = json.getRoot()->getArray();
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(root->count, 2);
  EXPECT_EQ(render(root->data[0]), "{plain:1,zz:'s',yy:['t',{plain:2,d:'e',c:3}],xa:3}");
  EXPECT_EQ(render(root->data[1]), "{c:[],d:'second',keep:2}");
  Vector<JsonKeyValue*>* plain = root->data[0]->getObject();
  Vector<JsonKeyValue*>* inner = Json::findObject(Json::findArray(plain, "yy"), 1);
  ASSERT_NE(inner, nullptr);
  for (Vector<JsonKeyValue*>* o : {plain, inner}) {
    EXPECT_EQ(o->capacity, Vector<JsonKeyValue*>::kGrowStep);
    EXPECT_EQ(o->flags & VF_SORTED, (o == plain) ? VF_SORTED : 0);  // plain was just looked up
  }
  ASSERT_NE(Json::findInt(plain, "xa"), nullptr);
  ASSERT_NE(Json::findInt(inner, "c"), nullptr);
  EXPECT_EQ(*Json::findInt(inner, "c"), 3);
  EXPECT_EQ(str(Json::findString(inner, "d")), "e");
}

// ---- Tokens read in place ----

namespace {

bool dropEveryValue(JsonValue*, JsonError*, void* user) {
  ++*static_cast<int*>(user);
  return false;
}

}  // namespace

// A token that lies whole in a refill is read where it lies; in refills of one byte each every
// integer and string goes through the tokenizer instead. Both give the same codes, lines and
// values: integers at the limits of the range, strings around the sixteen bytes scanned at a
// time, bytes a text cannot hold (a NUL among them), blanks between the tokens.
TEST(JsonReader, TokensReadInPlaceReadAsTheTokenizerReadsThem) {
  const std::string s15(15, 'a'), s16(16, 'b'), s17(17, 'c'), s32(32, 'd');
  const struct {
    std::string text;
    JsonError code;
    std::string tree;
  } cases[] = {
      {"[2147483647,-2147483648,0,-0,9,-9,123456789,1234567890,-1234567890,99999999]", 0,
       "[2147483647,-2147483648,0,0,9,-9,123456789,1234567890,-1234567890,99999999]"},
      {"[00000000000000000000000007,-00000000000000000000002147483648]", 0, "[7,-2147483648]"},
      {"[2147483648]", 3, "-"},
      {"[-2147483649]", 3, "-"},
      {"[9999999999]", 3, "-"},
      {"[18446744073709551617]", 3, "-"},  // one past 2^64: wraps to 1 in a 64-bit sum
      {"[100000000000000000000000000000000000000000000000000]", 3, "-"},
      {"[-,-]", 0, "[0,0]"},
      {"[1-2]", 4, "-"},
      {"[\"\",\"" + s15 + "\",\"" + s16 + "\",\"" + s17 + "\",\"" + s32 + "\"]", 0,
       "['','" + s15 + "','" + s16 + "','" + s17 + "','" + s32 + "']"},
      {"{\"" + s16 + "\":\"" + s17 + "\",\"" + s15 + "\":1}", 0, "{" + s16 + ":'" + s17 + "'," + s15 + ":1}"},
      {"[\"" + s15 + "\\n\",\"" + s16 + "\\\"x\",\"" + s17 + "\\u00e9\"]", 0,
       "['" + s15 + "\n','" + s16 + "\"x','" + s17 + "\xc3\xa9']"},
      {"[\"\x7f\x80\xc5\x99\xff\"]", 0, "['\x7f\x80\xc5\x99\xff']"},  // bytes from 0x7F on are text
      {"[\"" + s16 + "\x1f\"]", 3, "-"},
      {std::string("[\"ab\0cd\"]", 9), 3, "-"},
      {std::string("[12\0]", 5), 4, "-"},
      {std::string("[12,\0]", 6), 3, "-"},
      {"[\"" + s17, 3, "-"},
      {"[123456", 3, "-"},
      {" \t\r\n{ \"a\" :\t[ 1 ,\r\n-2 , \"x\" ] ,\n\"b\" : { \"c\" : 3 } }", 0, "{a:[1,-2,'x'],b:{c:3}}"},
  };
  for (const auto& c : cases) {
    const Outcome whole = parseInChunks(c.text, 128);
    EXPECT_EQ(whole.code, c.code) << c.text;
    EXPECT_EQ(whole.tree, c.tree) << c.text;
    EXPECT_EQ(parseInChunks(c.text, 1), whole) << c.text;
  }
  // The same tokens at every place of a refill, the last ones ending at its end or cut by it.
  const std::string tokens = "1234567890,-7,\"" + s17 + "\",\"x\",[\"" + s15 + "\"],{\"k\":-2147483648}";
  for (size_t blanks = 0; blanks < 160; ++blanks) {
    const std::string doc = "[" + std::string(blanks, blanks % 3 ? ' ' : '\n') + tokens + "]";
    const Outcome whole = parseInChunks(doc, 128);
    EXPECT_EQ(whole.code, 0) << blanks;
    EXPECT_EQ(whole.tree, "[1234567890,-7,'" + s17 + "','x',['" + s15 + "'],{k:-2147483648}]") << blanks;
    EXPECT_EQ(parseInChunks(doc, 1), whole) << blanks;
  }
}

// A token that a refill cuts goes on in the next refill, read after the bytes before it: every
// integer length, the limits of the range, keys and texts of every length up to past sixteen
// bytes, each at every place of the first three refills (full ones and shorter ones), read as
// the tokenizer reads them, on the same lines.
TEST(JsonReader, TokensCutByARefillReadAsTheTokenizerReadsThem) {
  std::string ints, intsTree, texts, textsTree;
  for (int digits = 1; digits <= 10; ++digits) {
    const std::string n = std::string("1234567891").substr(0, digits);
    ints += n + ",-" + n + ",";
    intsTree += std::to_string(std::stoll(n)) + "," + std::to_string(-std::stoll(n)) + ",";
  }
  ints += "2147483647,-2147483648,0,-0";
  intsTree += "2147483647,-2147483648,0,0";
  for (int length = 0; length <= 18; ++length) {
    const std::string key(size_t(length), char('a' + length)), text(size_t(length), char('A' + length));
    texts += std::string(length ? "," : "") + "\"" + key + "\":\"" + text + "\"";
    textsTree += std::string(length ? "," : "") + key + ":'" + text + "'";
  }
  const std::string tokens = "[" + ints + "],\n{" + texts + "}";
  const std::string tree = "[[" + intsTree + "],{" + textsTree + "}]";
  for (size_t blanks = 0; blanks < 400; ++blanks) {
    const std::string doc = "[" + std::string(blanks, blanks % 5 ? ' ' : '\n') + tokens + "]";
    const Outcome byBytes = parseInChunks(doc, 1);
    ASSERT_EQ(byBytes.code, 0) << blanks;
    ASSERT_EQ(byBytes.tree, tree) << blanks;
    for (int chunk : {128, 100, 127})
      EXPECT_EQ(parseInChunks(doc, chunk), byBytes) << "blanks " << blanks << " chunk " << chunk;
    // Cut inside the last token: the same error on the same line.
    const std::string cut = doc.substr(0, doc.size() - 3);
    const Outcome cutByBytes = parseInChunks(cut, 1);
    EXPECT_EQ(cutByBytes.code, 3) << blanks;
    EXPECT_EQ(parseInChunks(cut, 128), cutByBytes) << blanks;
  }
}

// Values the callback drops are emptied and filled again by the next ones at any depth: the
// limit of the nesting holds, and a parse that fails deep inside ends cleanly (the sanitizer
// build sees what it leaves).
TEST(JsonReader, DroppedValuesRefilledAtAnyDepth) {
  const int max = Json::kMaxDepth;
  std::string nested, close;
  for (int i = 1; i < max; ++i) {
    nested += i % 2 ? "[{\"a\":1,\"b\":\"x\"}," : "{\"k\":[1,\"y\"],\"n\":";
    close.insert(close.begin(), i % 2 ? ']' : '}');
  }
  const struct {
    std::string text;
    JsonError code;
  } cases[] = {
      {nested + "[7]" + close, 0},
      {nested + "[[7]]" + close, 5},  // one level too deep
      {nested + "[7" + close, 4},
      {nested + "\"cut", 3},
  };
  for (const auto& c : cases) {
    for (int chunk : {1, 7, 128}) {
      Json json;
      MemoryInput in;
      in.bytes = c.text;
      in.chunk = chunk;
      int calls = 0;
      EXPECT_EQ(parse(json, in, dropEveryValue, &calls), c.code) << chunk << " " << c.text;
      EXPECT_EQ(json.getRoot()->grammar, JSON_NONE);
      // Three values inside each level, each level itself, the innermost array and its 7.
      if (c.code == 0) EXPECT_EQ(calls, 4 * (max - 1) + 2) << chunk;
    }
  }
}
