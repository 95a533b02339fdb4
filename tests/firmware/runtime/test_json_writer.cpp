/*
 * Checks the JSON writer, the tree serializer and card saves by comparing exact output bytes and
 * the exact sequence of output calls. Streaming tests open a Json on an output callback, add
 * values in document order and finish with closeFile; tree tests build or parse a tree and pass
 * the same kind of callback to Serialize. MemoryOutput stands in for a file and can be told to
 * fail at the open, at a full buffer or at the close. The card tests use WriteBuffer and ReadChunk
 * on real files instead. Results run through all of it as codes: 0 for success, 2 when the output
 * fails, 4 when the document's structure is wrong.
 */
#include "testhost.h"

#include "runtime/files.h"
#include "runtime/json.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Output to memory, recording each call: "open", "full:<n>", "close:<n>" or "drop".
struct MemoryOutput {
  std::string bytes;
  std::vector<std::string> calls;
  bool refuseOpen = false;
  // The default -1 never matches the call counter, which starts at 0, so no full write fails.
  int failAfterFull = -1;  // the n-th full-buffer call (from 0) fails
  bool failClose = false;
  int fulls = 0;
};

// The two flags select one of four requests: open alone starts, close alone writes the last part,
// neither writes a full buffer, and both together discard the output. A failure is -1; success is
// 0, except for a full buffer, which gives 1.
int memoryWrite(Buffer128* b, bool open, bool close, const void* context) {
  auto* out = static_cast<MemoryOutput*>(const_cast<void*>(context));
  // The combined case has to be tested first, since either single-flag test below would also match
  // it.
  if (open && close) {
    out->calls.push_back("drop");
    out->bytes.clear();
    return 0;
  }
  if (open) {
    // The call is recorded before a refusal is returned, so a refused open still shows up in
    // calls.
    out->calls.push_back("open");
    EXPECT_EQ(b->fill, 0);
    return out->refuseOpen ? -1 : 0;
  }
  out->bytes.append(reinterpret_cast<const char*>(b->data), size_t(b->fill));
  if (close) {
    // The last part may hold any number of bytes, including 0 when the document ended exactly on a
    // buffer boundary.
    out->calls.push_back("close:" + std::to_string(b->fill));
    return out->failClose ? -1 : 0;
  }
  EXPECT_EQ(b->fill, 128);
  out->calls.push_back("full:" + std::to_string(b->fill));
  // The counter goes up after the comparison: with failAfterFull = 0 the first full write fails
  // and later ones would succeed.
  return out->fulls++ == out->failAfterFull ? -1 : 1;
}

// Lets expected calls be written inline in EXPECT_EQ: the parentheses of this call keep the commas
// of the braced list from splitting the macro's arguments.
std::vector<std::string> calls(std::initializer_list<const char*> l) {
  return std::vector<std::string>(l.begin(), l.end());
}

}  // namespace

TEST(JsonWriter, CompactDocument) {
  Json w;
  MemoryOutput out;
  ASSERT_EQ(w.openFile(memoryWrite, &out), 0);
  EXPECT_EQ(w.openObject(), 0);
  EXPECT_EQ(w.openObjectVar("a"), 0);
  EXPECT_EQ(w.addInt(1), 0);
  EXPECT_EQ(w.closeObjectVar(), 0);
  EXPECT_EQ(w.openObjectVar("b"), 0);
  EXPECT_EQ(w.openArray(), 0);
  EXPECT_EQ(w.addString("say \"hi\""), 0);
  EXPECT_EQ(w.addInt(-2), 0);
  EXPECT_EQ(w.closeArray(), 0);
  EXPECT_EQ(w.closeObjectVar(), 0);
  EXPECT_EQ(w.closeObject(), 0);
  EXPECT_EQ(w.closeFile(), 0);
  EXPECT_EQ(out.bytes, "{\"a\":1,\"b\":[\"say \\\"hi\\\"\",-2]}");
  // The whole text is 29 bytes, less than one 128-byte buffer, so it goes out in the closing call
  // alone.
  EXPECT_EQ(out.calls, calls({"open", "close:29"}));
}

TEST(JsonWriter, EscapesAndNumbers) {
  Json w;
  MemoryOutput out;
  ASSERT_EQ(w.openFile(memoryWrite, &out), 0);
  w.openArray();
  // Tab, newline, return, quote and backslash get short escapes; the two-byte UTF-8 character and
  // the slash pass through unchanged.
  w.addString("t\tn\nr\rq\"b\\ \xc5\x99/");
  // The magnitude of INT32_MIN doesn't fit in an int32_t, so simply negating the value before
  // printing its digits would overflow.
  w.addInt(INT32_MIN);
  w.addInt(INT32_MAX);
  w.addInt(0);
  w.addString("");
  // A null pointer is written as an empty string, the same as "" above, so the array keeps its
  // element count.
  w.addString(nullptr);
  w.closeArray();
  ASSERT_EQ(w.closeFile(), 0);
  EXPECT_EQ(out.bytes,
            "[\"t\\tn\\nr\\rq\\\"b\\\\ \xc5\x99/\",-2147483648,2147483647,0,\"\",\"\"]");
}

TEST(JsonWriter, ControlBytesAreEscapedAsJsonDoes) {
  Json w;
  MemoryOutput out;
  ASSERT_EQ(w.openFile(memoryWrite, &out), 0);
  // The literal is split before b because b is a hex digit and would otherwise be taken into the
  // \x1f escape.
  w.addString("a\x01\x08\x0b\x0c\x1f" "b");
  ASSERT_EQ(w.closeFile(), 0);
  EXPECT_EQ(out.bytes, "\"a\\u0001\\u0008\\u000B\\u000C\\u001Fb\"");
}

namespace {
// Reads a document from memory; the tree stays in json.
JsonError parseBytes(Json& json, const std::string& text) {
  struct In {
    const std::string* s;
    size_t pos;
  };
  // Static because a lambda without captures, as needed for a plain function pointer, can't reach
  // locals. It is reset for each call, so parses must run one after another.
  static In in;
  in = In{&text, 0};
  auto read = [](unsigned char* buf, int size, bool control, const void*) -> int {
    if (control) return 0;
    // End of input is reported as -1, not as a count of 0.
    if (in.pos >= in.s->size()) return -1;
    const size_t n = std::min(size_t(size), in.s->size() - in.pos);
    memcpy(buf, in.s->data() + in.pos, n);
    in.pos += n;
    return int(n);
  };
  return json.Parse(read, nullptr, &in, nullptr);
}
}  // namespace

// Every text the writer can write (a String holds up to 254 bytes) reads back as it was,
// as a value and as a member name.
TEST(JsonWriter, EveryWritableTextReadsBack) {
  std::string allControls;
  // Starts at 1 because the texts travel as C strings, where a zero byte would end them.
  for (int c = 1; c < 0x20; ++c) allControls += char(c);
  std::vector<std::string> texts = {
      std::string(254, 'a'),
      std::string(254, '\x01'),
      std::string(254, '"'),
      std::string(254, '\\'),
      std::string(254, '\n'),
      allControls,
      std::string(252, 'x') + "\xc5\x99",          // two-byte character at the end
      std::string(251, 'x') + "\xe2\x82\xac",      // three bytes
      std::string(250, 'x') + "\xf0\x9f\x98\x80",  // four bytes
      std::string(127, '\xc5') + "",              // stray lead bytes are kept as bytes
      "C:\\Pictures\\\"Extra\" \\u0041 /",
  };
  for (int c = 1; c < 0x20; ++c) texts.push_back(std::string("<") + char(c) + ">");
  for (const std::string& t : texts) {
    String held(t.c_str());
    // Guards the test itself: a text cut short by String would still read back equal to the
    // shortened copy and prove nothing.
    ASSERT_EQ(held.length, t.size()) << "a String holds the text";
    Json w;
    MemoryOutput out;
    ASSERT_EQ(w.openFile(memoryWrite, &out), 0);
    w.openObject();
    // The same text is used as name and value. For 254 bytes of 0x01, each escaped to six
    // characters, the document is 2 * 1524 + 7 = 3055 bytes, so it crosses many buffer boundaries,
    // some in the middle of an escape.
    w.openObjectVar(held.data);
    w.addString(held.data);
    w.closeObjectVar();
    w.closeObject();
    ASSERT_EQ(w.closeFile(), 0);
    // The cast matters where char is signed: bytes from 0x80 up would compare as negative and
    // fail.
    for (char c : out.bytes) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << "raw control byte";
    Json r;
    ASSERT_EQ(parseBytes(r, out.bytes), 0) << out.bytes;
    auto* members = r.getRoot()->getObject();
    ASSERT_NE(members, nullptr);
    ASSERT_EQ(members->count, 1);
    EXPECT_EQ(std::string(members->data[0]->key.data), t);
    String* value = Json::findString(members, held.data);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(std::string(value->data, value->length), t);
  }
}

TEST(JsonWriter, NestingErrorsAreStoredAndDropTheOutput) {
  struct Case {
    const char* name;
    // Runs on a writer that is already open. The last call in each case is the one that breaks the
    // nesting, and its result is ignored here because the writer stores it.
    void (*calls)(Json&);
  };
  const Case cases[] = {
      {"value directly inside an object", [](Json& w) { w.openObject(); w.addInt(1); }},
      {"two values in one member",
       [](Json& w) { w.openObject(); w.openObjectVar("a"); w.addInt(1); w.addInt(2); }},
      {"closeArray with an object innermost", [](Json& w) { w.openObject(); w.closeArray(); }},
      {"closeObject with an array innermost", [](Json& w) { w.openArray(); w.closeObject(); }},
      {"closeObjectVar outside a member", [](Json& w) { w.openObject(); w.closeObjectVar(); }},
      {"close at the top level", [](Json& w) { w.closeArray(); }},
      {"second top-level value", [](Json& w) { w.openArray(); w.closeArray(); w.addInt(1); }},
      {"member at the top level", [](Json& w) { w.openObjectVar("a"); }},
      {"member inside an array", [](Json& w) { w.openArray(); w.openObjectVar("a"); }},
      {"member inside a member", [](Json& w) { w.openObject(); w.openObjectVar("a"); w.openObjectVar("b"); }},
  };
  for (const Case& c : cases) {
    Json w;
    MemoryOutput out;
    ASSERT_EQ(w.openFile(memoryWrite, &out), 0);
    c.calls(w);
    // The drop comes with the bad call itself, before closeFile. Checking the list again after
    // closeFile shows that the output is dropped once and not closed as well.
    EXPECT_EQ(out.calls, calls({"open", "drop"})) << c.name;
    // Every later call gives the stored error and writes nothing.
    EXPECT_EQ(w.addInt(5), 4) << c.name;
    EXPECT_EQ(w.openArray(), 4) << c.name;
    EXPECT_EQ(w.closeFile(), 4) << c.name;
    EXPECT_EQ(out.calls, calls({"open", "drop"})) << c.name;
  }
}

TEST(JsonWriter, UnfinishedDocumentGives4AndIsDropped) {
  Json w;
  MemoryOutput out;
  ASSERT_EQ(w.openFile(memoryWrite, &out), 0);
  w.openObject();
  w.openObjectVar("a");
  w.openArray();
  w.addInt(1);
  // Nothing was wrong up to here; the open array, member and object are only noticed at closeFile,
  // which then drops the output instead of closing it.
  EXPECT_EQ(w.closeFile(), 4);
  EXPECT_EQ(out.calls, calls({"open", "drop"}));
}

TEST(JsonWriter, TopLevelScalarAndEmptyContainers) {
  Json w;
  MemoryOutput out;
  ASSERT_EQ(w.openFile(memoryWrite, &out), 0);
  EXPECT_EQ(w.addInt(42), 0);
  EXPECT_EQ(w.closeFile(), 0);
  EXPECT_EQ(out.bytes, "42");
  MemoryOutput out2;
  // The same writer is reused after a finished top-level value, which would otherwise make the
  // next value an error.
  ASSERT_EQ(w.openFile(memoryWrite, &out2), 0);  // a new document starts clean
  w.openArray();
  w.openArray();
  w.closeArray();
  w.openObject();
  w.closeObject();
  w.closeArray();
  EXPECT_EQ(w.closeFile(), 0);
  EXPECT_EQ(out2.bytes, "[[],{}]");
}

TEST(JsonWriter, ExactlyOneBufferOfOutput) {
  // [ + "..." of 126 bytes + ] = 128 bytes.
  Json w;
  MemoryOutput out;
  ASSERT_EQ(w.openFile(memoryWrite, &out), 0);
  w.openArray();
  w.addString(std::string(124, 'x').c_str());
  w.closeArray();
  EXPECT_EQ(w.closeFile(), 0);
  EXPECT_EQ(out.bytes.size(), 128u);
  // A buffer goes out as soon as it is full, so the closing call has 0 bytes left but must still
  // come, since it is what finishes the output.
  EXPECT_EQ(out.calls, calls({"open", "full:128", "close:0"}));
}

TEST(JsonWriter, FailedOutputGives2) {
  Json w;
  MemoryOutput refused;
  refused.refuseOpen = true;
  EXPECT_EQ(w.openFile(memoryWrite, &refused), 2);
  EXPECT_EQ(w.openArray(), 2);
  EXPECT_EQ(w.closeFile(), 2);
  // There is no drop after a refused open, because no output was started.
  EXPECT_EQ(refused.calls, calls({"open"}));

  MemoryOutput failing;
  failing.failAfterFull = 0;
  // Opening again also clears the stored 2 from the refused output.
  ASSERT_EQ(w.openFile(memoryWrite, &failing), 0);
  w.openArray();
  JsonError rc = 0;
  // After 18 numbers the text has 1 + 6 + 17 * 7 = 126 bytes, so the 19th fills the buffer and
  // gets the failure. The limit of 100 only keeps the loop finite if no error comes.
  for (int i = 0; i < 100 && rc == 0; ++i) rc = w.addInt(123456);
  EXPECT_EQ(rc, 2);
  EXPECT_EQ(w.closeArray(), 2);
  EXPECT_EQ(w.closeFile(), 2);
  EXPECT_EQ(failing.calls, calls({"open", "full:128", "drop"}));

  // The closing write fails: not a success.
  MemoryOutput badClose;
  badClose.failClose = true;
  ASSERT_EQ(w.openFile(memoryWrite, &badClose), 0);
  w.addInt(1);
  EXPECT_EQ(w.closeFile(), 2);

  Json noOutput;
  // A missing callback is reported as failed output.
  EXPECT_EQ(noOutput.openFile(nullptr, nullptr), 2);
}

// ---- Tree serialization ----

namespace {
// Builds {"a":[1,2],"s\"":"x\ty"} by hand, without the parser. Nodes are allocated with new and
// handed over by pointer through append and setValue; they aren't deleted here.
void buildTree(Json& json) {
  auto* members = new Vector<JsonKeyValue*>();
  auto* kv = new JsonKeyValue();
  kv->key.assign("a");
  auto* items = new Vector<JsonValue*>();
  for (int32_t n : {1, 2}) {
    auto* v = new JsonValue();
    // The number is passed by address and n is gone after the loop, so the tests rely on setValue
    // keeping the number and not the pointer.
    v->setValue(JSON_INT, &n);
    items->append(v);
  }
  kv->value.setValue(JSON_ARRAY, items);
  members->append(kv);
  auto* kv2 = new JsonKeyValue();
  // A quote in the name and a tab in the value make both go through escaping.
  kv2->key.assign("s\"");
  kv2->value.setValue(JSON_STRING, new String("x\ty"));
  members->append(kv2);
  json.getRoot()->setValue(JSON_OBJECT, members);
}
}  // namespace

TEST(JsonSerialize, PrettyAndCompact) {
  Json json;
  buildTree(json);
  MemoryOutput out;
  ASSERT_EQ(json.Serialize(memoryWrite, &out), 0);
  // Pretty output is the default: two spaces per level and no space after the colon. Serialize
  // ends the text with a newline in both modes, which closeFile doesn't do for streamed documents.
  EXPECT_EQ(out.bytes, "{\n  \"a\":[\n    1,\n    2\n  ],\n  \"s\\\"\":\"x\\ty\"\n}\n");
  json.setPretty(false);
  MemoryOutput compact;
  ASSERT_EQ(json.Serialize(memoryWrite, &compact), 0);
  EXPECT_EQ(compact.bytes, "{\"a\":[1,2],\"s\\\"\":\"x\\ty\"}\n");
}

TEST(JsonSerialize, ParsedTreeWritesBackAndReadsAgain) {
  // Already in compact form with members in order, so the output must equal the input plus the
  // final newline. It covers a negative number, an escaped backslash, an empty array, nested
  // arrays and an empty string.
  const std::string text = "{\"list\":[{\"n\":-7,\"t\":\"a\\\\b\"},[],[[3]]],\"z\":\"\"}";
  Json json;
  struct In {
    const std::string* s;
    size_t pos;
  } in{&text, 0};
  static In* current;
  current = &in;
  auto read = [](unsigned char* buf, int size, bool control, const void*) -> int {
    if (control) return 0;
    if (current->pos >= current->s->size()) return -1;
    const size_t n = std::min(size_t(size), current->s->size() - current->pos);
    memcpy(buf, current->s->data() + current->pos, n);
    current->pos += n;
    return int(n);
  };
  ASSERT_EQ(json.Parse(read, nullptr, &in, nullptr), 0);
  json.setPretty(false);
  MemoryOutput out;
  ASSERT_EQ(json.Serialize(memoryWrite, &out), 0);
  EXPECT_EQ(out.bytes, text + "\n");
}

// A backspace and a form feed read from "\b" and "\f" are written as Unicode escapes, which
// read back as the same bytes.
TEST(JsonSerialize, BackspaceAndFormFeedReadWriteAndReadAgain) {
  static std::string text;
  static size_t pos;
  auto read = [](unsigned char* buf, int size, bool control, const void*) -> int {
    if (control) return 0;
    if (pos >= text.size()) return -1;
    const size_t n = std::min(size_t(size), text.size() - pos);
    memcpy(buf, text.data() + pos, n);
    pos += n;
    return int(n);
  };
  Json json;
  json.setPretty(false);
  text = "[\"a\\bb\\fc\"]";
  pos = 0;
  ASSERT_EQ(json.Parse(read, nullptr, &text, nullptr), 0);
  MemoryOutput out;
  ASSERT_EQ(json.Serialize(memoryWrite, &out), 0);
  EXPECT_EQ(out.bytes, "[\"a\\u0008b\\u000Cc\"]\n");
  // The written text, final newline included, becomes the next input. The position must go back to
  // 0 as well, or the reader would start past the beginning.
  text = out.bytes;
  pos = 0;
  ASSERT_EQ(json.Parse(read, nullptr, &text, nullptr), 0);
  ASSERT_NE(Json::findString(json.getRoot()->getArray(), 0), nullptr);
  EXPECT_STREQ(Json::findString(json.getRoot()->getArray(), 0)->data, "a\bb\fc");
}

TEST(JsonSerialize, FailuresAreReported) {
  Json json;
  buildTree(json);
  MemoryOutput refused;
  refused.refuseOpen = true;
  EXPECT_EQ(json.Serialize(memoryWrite, &refused), 2);
  MemoryOutput badClose;
  badClose.failClose = true;
  // This tree takes only 45 bytes, so the closing write is the only one that carries data and its
  // failure must reach the caller.
  EXPECT_EQ(json.Serialize(memoryWrite, &badClose), 2);
  // A tree larger than a buffer whose first full write fails.
  auto* items = json.getRoot()->getObject()->data[0]->value.getArray();
  // Each added number takes at least 7 bytes in pretty form (four spaces, a digit, a comma, a
  // newline), so the text passes 128 bytes long before the end.
  for (int32_t n = 0; n < 100; ++n) {
    auto* v = new JsonValue();
    v->setValue(JSON_INT, &n);
    items->append(v);
  }
  MemoryOutput failing;
  failing.failAfterFull = 0;
  EXPECT_EQ(json.Serialize(memoryWrite, &failing), 2);
  EXPECT_EQ(failing.calls, calls({"open", "full:128", "drop"}));
}

// ---- Saving files on the card ----

class JsonSaveTest : public CardTest {};

namespace {
// Writes three members and returns the result of closeFile. The other results can be ignored,
// since the first error is stored and comes back there. With finish false the object stays open,
// which gives 4.
JsonError saveSettings(const char* path, int32_t volume, bool finish = true) {
  Json w;
  w.openFile(WriteBuffer, path);
  w.openObject();
  w.openObjectVar("Name");
  w.addString("Corvina");
  w.closeObjectVar();
  w.openObjectVar("Volume");
  w.addInt(volume);
  w.closeObjectVar();
  w.openObjectVar("Pad");
  // The padding pushes the text past 128 bytes, so a full buffer reaches the card before closeFile
  // decides whether the save succeeded.
  w.addString(std::string(100, 'p').c_str());
  w.closeObjectVar();
  if (finish) w.closeObject();
  return w.closeFile();
}
}  // namespace

TEST_F(JsonSaveTest, SavedFileReadsBack) {
  ASSERT_EQ(saveSettings("./Config.jsn", 7), 0);
  Json json;
  ASSERT_EQ(json.Parse(ReadChunk, nullptr, "./Config.jsn", nullptr), 0);
  auto* o = json.getRoot()->getObject();
  // The file has "Volume" and "Name"; finding them by lower-case names shows that the lookup
  // ignores case.
  EXPECT_EQ(*Json::findInt(o, "volume"), 7);
  EXPECT_EQ(std::string(Json::findString(o, "name")->data), "Corvina");
  // 18 bytes for the name member with its brace and comma, 11 for the volume, 108 for the padding
  // and 1 for the closing brace.
  EXPECT_EQ(testhost::readFile("Config.jsn").size(), 138u);  // more than one buffer
}

TEST_F(JsonSaveTest, FailedSaveKeepsTheOldFile) {
  ASSERT_EQ(saveSettings("./Config.jsn", 7), 0);
  const std::string good = testhost::readFile("Config.jsn");
  // Left open: nothing replaces the saved file.
  EXPECT_EQ(saveSettings("./Config.jsn", 8, false), 4);
  EXPECT_EQ(testhost::readFile("Config.jsn"), good);
  // A dropped save must not leave the write side marked as open.
  EXPECT_FALSE(wopened);
  // A nesting error half way.
  Json w;
  w.openFile(WriteBuffer, "./Config.jsn");
  w.openObject();
  w.openObjectVar("Volume");
  w.addInt(9);
  // Here the error comes while the text is still shorter than one buffer, unlike the unfinished
  // save above.
  EXPECT_EQ(w.addInt(10), 4);
  EXPECT_EQ(w.closeFile(), 4);
  EXPECT_EQ(testhost::readFile("Config.jsn"), good);
  // A folder that cannot be written: 2 at once, and nothing else is touched.
  testhost::writeFile("plain", "x");
  // "plain" is a regular file, so no file can be created below it.
  EXPECT_EQ(saveSettings("plain/Config.jsn", 1), 2);
  // Only Config.jsn and plain may be in the folder: the failed saves leave no partial file behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."),
                          std::filesystem::directory_iterator()),
            2);
}

TEST_F(JsonSaveTest, SaveRefusedWhileAFileIsBeingRead) {
  testhost::writeFile("in.jsn", "[1,2,3]");
  unsigned char buf[4];
  // A control call with a name starts a read, and the one with nullptr further down ends it. Until
  // then a save gives 2 and creates no file.
  ASSERT_EQ(ReadChunk(buf, 0, true, "in.jsn"), 0);
  EXPECT_EQ(saveSettings("out.jsn", 1), 2);
  EXPECT_FALSE(testhost::exists("out.jsn"));
  ReadChunk(buf, 0, true, nullptr);
  // The same save succeeds once the read has ended, so the refusal came from the open read and not
  // from the path.
  EXPECT_EQ(saveSettings("out.jsn", 1), 0);
}
