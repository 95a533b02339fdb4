/*
 * Exercises Json in both directions. As a reader it pulls bytes from a QIODevice through a chunk
 * callback, builds a tree and shows finished values to an optional member callback, the root last.
 * As a writer it takes nested open, add and close calls between openFile and closeFile and passes
 * the text on in blocks. Both report 0 for success, 2 for device trouble and 3 or 4 for bad text
 * or bad nesting; a code set by a member callback comes back unchanged.
 */
#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QSaveFile>
#include <QtCore/QTemporaryDir>

#include <string>
#include <vector>

#include "fwdata/json.h"

namespace {

// Parse opens and closes the device itself, so the buffer is passed unopened. Callers read the
// tree after copy and buffer are gone, so it must not point into either of them.
int parseText(Json& json, const QByteArray& text, JsonMemberCallback cb = nullptr,
              void* user = nullptr) {
  QByteArray copy = text;
  QBuffer buffer(&copy);
  return json.Parse(ReadChunk, cb, &buffer, user);
}

struct ParseCase {
  const char* text;
  int code;
};

TEST(JsonReader, ResultCodes) {
  // The code depends on where the parser stands, not just on the bad text: 12.5 gives 4 as an
  // array element and 3 as a member value. A comma before the closing bracket is accepted in
  // arrays but not in objects, an empty object is refused while an empty array is fine, and text
  // after the root is ignored.
  const ParseCase cases[] = {
      {"[]", 0},
      {"[1,2,]", 0},
      {"{}", 4},
      {"{\"a\":1,}", 4},
      {"{\"a\":1} trailing text", 0},
      {"[\"line\nbreak\"]", 3},
      {"// comment\n{\"a\":1}", 0},
      {"/x{}", 3},
      {"[1 2]", 4},
      {"[12.5]", 4},
      {"{\"a\":12.5}", 3},
      {"{\"a\" 1}", 4},
      {"{\"a\":1 \"b\":2}", 4},
      {"{\"a\":[1,}", 4},
      {"[{\"a\":]}]", 4},  // a failing member value is not an array end
      {"{\"a\":1", 3},  // the end of input inside an integer
      {"{\"a\":\"x\"", 4},
      {"", 4},
      {"@", 3},
      {"[\"unterminated", 3},
      {"{\"a\":1}// comment at the end without line feed", 0},
  };
  for (const ParseCase& c : cases) {
    Json json;
    EXPECT_EQ(c.code, parseText(json, c.text)) << c.text;
  }
}

TEST(JsonReader, ArraysAndNumbers) {
  Json json;
  ASSERT_EQ(0, parseText(json, "[1,2,]"));
  Vector<JsonValue*>* a = json.getRoot().getArray();
  ASSERT_NE(nullptr, a);
  EXPECT_EQ(2u, a->count());

  Json numbers;
  ASSERT_EQ(0, parseText(numbers, "[-, 2147483648, -17, 0]"));
  Vector<JsonValue*>* n = numbers.getRoot().getArray();
  ASSERT_NE(nullptr, n);
  // A lone minus sign reads as 0, and 2147483648 wraps around to the lowest 32-bit integer.
  EXPECT_EQ(0, *Json::findInt(0, n));
  EXPECT_EQ(-2147483647 - 1, *Json::findInt(1, n));
  EXPECT_EQ(-17, *Json::findInt(2, n));
  // Four elements make 4 the first index past the end. A bad index, a wrong type and a null array
  // all give a null pointer, so a result has to be checked before it is dereferenced.
  EXPECT_EQ(nullptr, Json::findInt(4, n));
  EXPECT_EQ(nullptr, Json::findInt(-1, n));
  EXPECT_EQ(nullptr, Json::findString(0, n));
  EXPECT_EQ(nullptr, Json::findInt(0, nullptr));
}

TEST(JsonReader, StringEscapes) {
  Json json;
  // The text is escaped twice, for C++ and for JSON: the parser sees a backslash and an n where
  // the literal has two backslashes and an n.
  ASSERT_EQ(0, parseText(json, "[\"a\\\"b\\\\c\\nd\\te\\r\", \"\\u00e9\", \"\xC3\xA9\"]"));
  Vector<JsonValue*>* a = json.getRoot().getArray();
  EXPECT_STREQ("a\"b\\c\nd\te\r", Json::findString(0, a)->c_str());
  EXPECT_STREQ("\\u00e9", Json::findString(1, a)->c_str());  // stays six characters
  EXPECT_STREQ("\xC3\xA9", Json::findString(2, a)->c_str());
  // Other letters after a backslash keep both bytes, "\b" and "\f" too.
  ASSERT_EQ(0, parseText(json, "[\"a\\bb\\fc\\x\"]"));
  // The second parse replaced the root, so the array is fetched anew instead of going through the
  // pointer a from the earlier tree.
  EXPECT_STREQ("a\\bb\\fc\\x", Json::findString(0, json.getRoot().getArray())->c_str());
}

TEST(JsonReader, CaseInsensitiveLookupSortsMembers) {
  Json json;
  ASSERT_EQ(0, parseText(json, "{\"Zeta\":1,\"ALPHA\":\"x\",\"mid\":{\"Inner\":[3]},\"b\":2}"));
  Vector<JsonKeyValue*>* o = json.getRoot().getObject();
  ASSERT_NE(nullptr, o);
  ASSERT_NE(nullptr, Json::findString("alpha", o));
  EXPECT_STREQ("x", Json::findString("alpha", o)->c_str());
  EXPECT_EQ(1, *Json::findInt("ZETA", o));
  EXPECT_EQ(nullptr, Json::findInt("alpha", o));  // wrong type
  EXPECT_EQ(nullptr, Json::findInt("missing", o));
  Vector<JsonKeyValue*>* mid = Json::findObject("MID", o);
  ASSERT_NE(nullptr, mid);
  // Lookups nest because each one returns the container inside the value it found: object, then
  // array, then element 0.
  EXPECT_EQ(3, *Json::findInt(0, Json::findArray("inner", mid)));
  // After the first lookup the members are in case-insensitive key order.
  std::vector<std::string> keys;
  for (JsonKeyValue* kv : *o) keys.push_back(kv->key.c_str());
  // Plain byte order would put Zeta before b, as capitals come first in ASCII. Code that needs the
  // members in document order must walk them before any lookup by key.
  EXPECT_EQ((std::vector<std::string>{"ALPHA", "b", "mid", "Zeta"}), keys);
}

// Returning false drops the value from its container. getInt is null for values that are not
// integers, such as the root array that arrives last, hence the check before the dereference.
bool dropTwos(JsonValue* v, JsonError*, void*) {
  return !(v->getInt() && *v->getInt() == 2);
}

bool stopAtThree(JsonValue* v, JsonError* e, void* user) {
  ++*static_cast<int*>(user);
  // Setting a code ends the parse, even though the value itself is accepted with true.
  if (v->getInt() && *v->getInt() == 3) e->code = 6;
  return true;
}

TEST(JsonReader, MemberCallback) {
  Json json;
  ASSERT_EQ(0, parseText(json, "[1,2,3,2]", dropTwos));
  Vector<JsonValue*>* a = json.getRoot().getArray();
  ASSERT_EQ(2u, a->count());
  // Both twos are gone, so the 3 has moved from index 2 to index 1.
  EXPECT_EQ(3, *Json::findInt(1, a));

  Json stopped;
  int calls = 0;
  EXPECT_EQ(6, parseText(stopped, "[1,2,3,4]", stopAtThree, &calls));
  // Called for 1, 2 and 3; the 4 and the root array are never reached, so the root stays empty.
  EXPECT_EQ(3, calls);
  EXPECT_EQ(JSON_EMPTY, stopped.getRoot().getType());
}

// Collects the "Type" of every object the callback sees and takes it over (drops it).
bool takeTypedObjects(JsonValue* value, JsonError*, void* user) {
  Vector<JsonKeyValue*>* object = value->getObject();
  String* type = object ? Json::findString("Type", object) : nullptr;
  if (!type) return true;
  // The text is copied into a std::string because the value is dropped on return. The user pointer
  // must be a vector of std::string.
  static_cast<std::vector<std::string>*>(user)->push_back(type->c_str());
  return false;
}

bool failOnObjects(JsonValue* value, JsonError* error, void*) {
  if (value->getObject()) error->code = 7;
  return true;
}

TEST(JsonReader, RootValueReachesTheCallbackLast) {
  // A document that is one bare object is handed over like the objects of an array.
  std::vector<std::string> seen;
  Json bare;
  ASSERT_EQ(0, parseText(bare, "{\"Type\":\"Params\",\"Data\":{\"Type\":\"Inner\"}}", takeTypedObjects, &seen));
  // An inner object is complete before the one around it, so it is reported first.
  EXPECT_EQ((std::vector<std::string>{"Inner", "Params"}), seen);
  EXPECT_EQ(JSON_EMPTY, bare.getRoot().getType());  // taken by the callback

  seen.clear();
  Json list;
  ASSERT_EQ(0, parseText(list, "[{\"Type\":\"A\"},{\"Type\":\"B\"}]", takeTypedObjects, &seen));
  EXPECT_EQ((std::vector<std::string>{"A", "B"}), seen);
  ASSERT_NE(nullptr, list.getRoot().getArray());  // kept: the callback returned true for it
  EXPECT_EQ(0u, list.getRoot().getArray()->count());

  // A code set for the root stops the parse with that code and leaves the root as it was.
  Json stopped;
  // This parse has no callback; it just gives the root a value that the failing parse below must
  // not disturb.
  ASSERT_EQ(0, parseText(stopped, "[5]"));
  EXPECT_EQ(7, parseText(stopped, "{\"a\":1}", failOnObjects));
  ASSERT_NE(nullptr, stopped.getRoot().getArray());
}

TEST(JsonReader, FailedParseKeepsRootAndCountsLines) {
  Json json;
  ASSERT_EQ(0, parseText(json, "{\"a\":1}"));
  EXPECT_EQ(4, parseText(json, "{\n\n\"a\" 1}"));
  // Counting starts at 1 and the two line feeds before the key bring it to 3, the line with the
  // missing colon.
  EXPECT_EQ(3, json.getLine());
  ASSERT_NE(nullptr, json.getRoot().getObject());
  EXPECT_EQ(1, *Json::findInt("a", json.getRoot().getObject()));
}

TEST(JsonReader, LongInputAcrossChunksAndDeepNesting) {
  // Nearly 10000 bytes in total, so that numbers and the long string can fall across the border
  // between two chunks.
  QByteArray text = "[";
  for (int i = 0; i < 1000; i++) text += QByteArray::number(i * 7) + ",";
  text += "\"" + QByteArray(5000, 'q') + "\"]";
  Json json;
  ASSERT_EQ(0, parseText(json, text));
  Vector<JsonValue*>* a = json.getRoot().getArray();
  EXPECT_EQ(1001u, a->count());
  EXPECT_EQ(999 * 7, *Json::findInt(999, a));
  EXPECT_EQ(5000u, Json::findString(1000, a)->getLength());

  Json deep;
  EXPECT_EQ(4, parseText(deep, QByteArray(100000, '[')));  // refused, no stack overflow
  Json ok;
  // A hundred levels still pass; the limit on nesting lies somewhere between this and the case
  // above.
  EXPECT_EQ(0, parseText(ok, QByteArray(100, '[') + QByteArray(100, ']')));
}

TEST(JsonReader, DeviceErrors) {
  Json json;
  // A null device and a file that cannot be opened give the same code as other device trouble.
  EXPECT_EQ(2, json.Parse(ReadChunk, nullptr, nullptr, nullptr));
  QFile missing(QStringLiteral("/nonexistent/folder/file.jsn"));
  EXPECT_EQ(2, json.Parse(ReadChunk, nullptr, &missing, nullptr));
  QTemporaryDir dir;
  QFile file(dir.filePath(QStringLiteral("a.jsn")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("{\"k\":\"v\"}");
  // Closing flushes the bytes to disk and lets Parse open the same object again for reading.
  file.close();
  EXPECT_EQ(0, json.Parse(ReadChunk, nullptr, &file, nullptr));
  EXPECT_FALSE(file.isOpen());  // closed after parsing
}

// Records what the writer hands to its chunk callback.
std::vector<int> chunkSizes;
int recordingWriter(unsigned char* buf, int count, bool first, bool last, QIODevice* dev) {
  // Calls without bytes are passed on but not recorded, so the list holds nothing but real blocks.
  if (count > 0) chunkSizes.push_back(count);
  return WriteBuffer(buf, count, first, last, dev);
}

int failingWriter(unsigned char*, int count, bool, bool, QIODevice*) {
  // A call with no bytes succeeds, so the failure is tied to actual output and not to opening or
  // closing.
  return count > 0 ? -1 : 0;
}

TEST(JsonWriter, ExactBytes) {
  QByteArray out;
  QBuffer buffer(&out);
  Json json;
  ASSERT_EQ(0, json.openFile(WriteBuffer, &buffer));
  json.openObject();
  // A member is written in three steps: openObjectVar for the key, exactly one value, then
  // closeObjectVar. The writer sets the commas itself.
  json.openObjectVar("a");
  json.addInt(1);
  json.closeObjectVar();
  json.openObjectVar("b");
  json.addString("x\"y");
  json.closeObjectVar();
  json.closeObject();
  // Output is held back in a block, so the bytes are complete only after closeFile.
  EXPECT_EQ(0, json.closeFile());
  EXPECT_EQ(QByteArray("{\"a\":1,\"b\":\"x\\\"y\"}"), out);
  EXPECT_EQ(18, out.size());
  EXPECT_FALSE(buffer.isOpen());
}

TEST(JsonWriter, EscapesArraysAndRoundTrip) {
  QByteArray out;
  QBuffer buffer(&out);
  Json json;
  json.openFile(WriteBuffer, &buffer);
  json.openObject();
  json.openObjectVar("list");
  json.openArray();
  json.addInt(-5);
  // Tab, line feed, carriage return and backslash are escaped, while the two bytes of the accented
  // letter pass through as they are.
  json.addString("t\tn\nr\rb\\\xC3\xA9");
  json.openObject();
  json.closeObject();
  json.closeArray();
  json.closeObjectVar();
  json.closeObject();
  ASSERT_EQ(0, json.closeFile());
  EXPECT_EQ(QByteArray("{\"list\":[-5,\"t\\tn\\nr\\rb\\\\\xC3\xA9\",{}]}"), out);

  Json reader;
  // The text is repeated with [] in place of {}, because the reader refuses the empty object that
  // the writer can produce.
  ASSERT_EQ(0, parseText(reader, QByteArray("{\"list\":[-5,\"t\\tn\\nr\\rb\\\\\xC3\xA9\",[]]}")));
  Vector<JsonValue*>* list = Json::findArray("list", reader.getRoot().getObject());
  EXPECT_STREQ("t\tn\nr\rb\\\xC3\xA9", Json::findString(1, list)->c_str());
}

TEST(JsonWriter, NestingErrorsAreSticky) {
  // addInt directly inside an object
  {
    QByteArray out;
    QBuffer buffer(&out);
    Json json;
    json.openFile(WriteBuffer, &buffer);
    json.openObject();
    // A value in an object needs a key opened before it.
    EXPECT_EQ(4, json.addInt(1));
    // This close would be right on its own; it fails because the first error is kept and returned
    // by later calls.
    EXPECT_EQ(4, json.closeObject());  // sticky
    EXPECT_EQ(4, json.closeFile());
  }
  // levels left open: 4, and the device is still closed
  {
    QByteArray out;
    QBuffer buffer(&out);
    Json json;
    json.openFile(WriteBuffer, &buffer);
    json.openObject();
    EXPECT_EQ(4, json.closeFile());
    EXPECT_FALSE(buffer.isOpen());
  }
  // a second root value
  {
    QByteArray out;
    QBuffer buffer(&out);
    Json json;
    json.openFile(WriteBuffer, &buffer);
    json.openObject();
    json.closeObject();
    // A document has one root value, and it was complete with the close before.
    EXPECT_EQ(4, json.openObject());
  }
  // two values for one member, and a wrong close
  {
    QByteArray out;
    QBuffer buffer(&out);
    Json json;
    json.openFile(WriteBuffer, &buffer);
    json.openObject();
    json.openObjectVar("k");
    json.addInt(1);
    // The first value already filled the member k, which is still open.
    EXPECT_EQ(4, json.addInt(2));
  }
  {
    QByteArray out;
    QBuffer buffer(&out);
    Json json;
    json.openFile(WriteBuffer, &buffer);
    json.openArray();
    EXPECT_EQ(4, json.closeObject());
  }
}

// A key is only written directly in an object: a key right after another key would give text
// that no reader takes.
TEST(JsonWriter, KeysOnlyDirectlyInObjects) {
  const struct {
    const char* name;
    // Each entry returns the code of its last call, the one that breaks the rule. Lambdas without
    // captures convert to this plain function pointer.
    int (*steps)(Json&);
  } cases[] = {
      {"key after key",
       [](Json& j) {
         j.openObject();
         j.openObjectVar("a");
         return j.openObjectVar("b");
       }},
      {"key in array",
       [](Json& j) {
         j.openArray();
         return j.openObjectVar("a");
       }},
      {"key at the top", [](Json& j) { return j.openObjectVar("a"); }},
  };
  for (const auto& c : cases) {
    QByteArray out;
    QBuffer buffer(&out);
    Json json;
    ASSERT_EQ(0, json.openFile(WriteBuffer, &buffer)) << c.name;
    EXPECT_EQ(4, c.steps(json)) << c.name;
    // The error from the bad key must also reach a caller who checks nothing but closeFile.
    EXPECT_EQ(4, json.closeFile()) << c.name;
  }
}

// Control bytes other than tab, line feed and carriage return are written as escapes, so what
// the writer wrote the reader takes back.
TEST(JsonWriter, ControlBytesAreEscapedAndReadBack) {
  QByteArray out;
  QBuffer buffer(&out);
  Json json;
  ASSERT_EQ(0, json.openFile(WriteBuffer, &buffer));
  json.openArray();
  // Split after \x01 because the b would otherwise be read as another hex digit of the escape.
  json.addString("a\x01" "b\x1f\tc");
  json.closeArray();
  ASSERT_EQ(0, json.closeFile());
  EXPECT_EQ(QByteArray("[\"a\\u0001b\\u001F\\tc\"]"), out);
  Json back;
  ASSERT_EQ(0, parseText(back, out));
  // The reader keeps Unicode escapes as they stand.
  EXPECT_STREQ("a\\u0001b\\u001F\tc", Json::findString(0, back.getRoot().getArray())->c_str());
}

TEST(JsonWriter, WritesIn128ByteBlocks) {
  QByteArray out;
  QBuffer buffer(&out);
  Json json;
  chunkSizes.clear();
  json.openFile(recordingWriter, &buffer);
  json.openArray();
  // Each string takes 12 bytes with its quotes, so 30 of them, 29 commas and two brackets make 391
  // bytes: three blocks of 128 and a rest of 7. Strings run across the block borders.
  for (int i = 0; i < 30; i++) json.addString("0123456789");
  json.closeArray();
  ASSERT_EQ(0, json.closeFile());
  int total = 0;
  for (size_t i = 0; i < chunkSizes.size(); i++) {
    // The last block may be shorter, so it is left out of this check.
    if (i + 1 < chunkSizes.size()) {
      EXPECT_EQ(128, chunkSizes[i]);
    }
    total += chunkSizes[i];
  }
  EXPECT_EQ(out.size(), total);
  EXPECT_EQ(2 + 30 * 12 + 29, total);
  EXPECT_LT(chunkSizes.back(), 128);
}

TEST(JsonWriter, WriteFailuresGiveTwo) {
  QByteArray out;
  QBuffer buffer(&out);
  Json json;
  json.openFile(failingWriter, &buffer);
  json.openObject();
  json.closeObject();
  // Two bytes do not fill a block, so they are first written when the file is closed, and the
  // failure shows up there.
  EXPECT_EQ(2, json.closeFile());

  Json noDevice;
  EXPECT_EQ(2, noDevice.openFile(WriteBuffer, nullptr));
  QFile unwritable(QStringLiteral("/nonexistent/folder/out.jsn"));
  EXPECT_EQ(2, noDevice.openFile(WriteBuffer, &unwritable));
}

TEST(JsonWriter, SaveFileIsLeftForItsOwnerToCommit) {
  QTemporaryDir dir;
  QString path = dir.filePath(QStringLiteral("config.jsn"));
  // QSaveFile collects the data in a temporary file and puts it in place on commit. It does not
  // allow close, so the writer must not end it the way it closes other devices.
  QSaveFile file(path);
  Json json;
  ASSERT_EQ(0, json.openFile(WriteBuffer, &file));
  json.openObject();
  json.openObjectVar("Version");
  json.addString("1.2.3");
  json.closeObjectVar();
  json.closeObject();
  ASSERT_EQ(0, json.closeFile());
  ASSERT_TRUE(file.commit());
  QFile in(path);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  EXPECT_EQ(QByteArray("{\"Version\":\"1.2.3\"}"), in.readAll());
}

}  // namespace
