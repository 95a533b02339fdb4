// Model files whose keys another program put in another order (sorted by key, as Qt's JSON
// writer does, or reversed): they load as the file this firmware wrote, so saving them again
// gives that file (sections kept as read keep the order they were read in).
#include <stdlib.h>
#include <string.h>

#include <functional>

#include "modelfile_test.h"

namespace {

// The model fixtures of this generation's test data.
std::vector<std::string> modelFixtures() {
  std::vector<std::string> out;
  for (const char* name : {"aero.jsn", "heli.jsn", "copter.jsn", "general.jsn", "full.jsn"}) {
    struct stat st;
    if (stat((std::string(KORVAN_TEST_DATA) + "/" + name).c_str(), &st) == 0) out.push_back(name);
  }
  return out;
}

// The members of every object in reverse order; arrays keep theirs.
void reverseMembers(JsonValue* v) {
  if (auto* members = v->getObject()) {
    std::reverse(members->data, members->data + members->count);
    for (int i = 0; i < members->count; ++i) reverseMembers(&members->data[i]->value);
  } else if (auto* elements = v->getArray()) {
    for (int i = 0; i < elements->count; ++i) reverseMembers(elements->data[i]);
  }
}

// The members of every object sorted by key.
void sortMembers(JsonValue* v) {
  if (auto* members = v->getObject()) {
    std::sort(members->data, members->data + members->count,
              [](const JsonKeyValue* a, const JsonKeyValue* b) { return strcmp(a->key.data, b->key.data) < 0; });
    for (int i = 0; i < members->count; ++i) sortMembers(&members->data[i]->value);
  } else if (auto* elements = v->getArray()) {
    for (int i = 0; i < elements->count; ++i) sortMembers(elements->data[i]);
  }
}

// The document with sorted members, compact: equal for documents that differ only in the
// order of members (a section kept as read keeps the order it was read in).
std::string canonical(const std::string& text) {
  testhost::writeFile("canonical.jsn", text);
  Json json;
  EXPECT_EQ(json.Parse(ReadChunk, nullptr, "canonical.jsn", nullptr), JSON_OK);
  sortMembers(json.getRoot());
  json.setPretty(false);
  EXPECT_EQ(json.Serialize(WriteBuffer, "canonical.jsn"), JSON_OK);
  return testhost::readFile("canonical.jsn");
}

struct Reorder {
  const char* name;
  // Writes the reordered copy of "Model/<from>" as "Model/<to>"; false when it failed.
  std::function<bool(const std::string& card, const std::string& from, const std::string& to)> make;
};

bool reversedCopy(const std::string&, const std::string& from, const std::string& to) {
  Json json;
  if (json.Parse(ReadChunk, nullptr, ("Model/" + from).c_str(), nullptr) != JSON_OK) return false;
  reverseMembers(json.getRoot());
  json.setPretty(false);
  return json.Serialize(WriteBuffer, ("Model/" + to).c_str()) == JSON_OK;
}

#ifdef KORVAN_QT_JSON_REWRITE
std::function<bool(const std::string&, const std::string&, const std::string&)> qtCopy(bool compact) {
  return [compact](const std::string& card, const std::string& from, const std::string& to) {
    const std::string command = std::string("'") + KORVAN_QT_JSON_REWRITE + "' '" + card + "/Model/" + from +
                                "' '" + card + "/Model/" + to + "'" + (compact ? " compact" : "");
    return system(command.c_str()) == 0;
  };
}
#endif

const Reorder kReorders[] = {
    {"Reversed", reversedCopy},
#ifdef KORVAN_QT_JSON_REWRITE
    {"QtIndented", qtCopy(false)},
    {"QtCompact", qtCopy(true)},
#endif
};

class ModelFileKeyOrder : public ModelFileTest, public ::testing::WithParamInterface<Reorder> {};

}  // namespace

TEST_P(ModelFileKeyOrder, ReorderedFilesLoadAsTheWrittenOne) {
  const std::vector<std::string> fixtures = modelFixtures();
  ASSERT_FALSE(fixtures.empty());
  for (const std::string& name : fixtures) {
    SCOPED_TRACE(name);
    Model original;
    ASSERT_EQ(loadText(original, fixture(name), name), 0);
    const std::string written = saveText(original);

    // The reordered copy is loaded under the written file's name, so that its "Filename" holds.
    putModel("written.jsn", written);
    ASSERT_TRUE(GetParam().make(card(), "written.jsn", name));
    const std::string reordered = modelFile(name);
    ASSERT_NE(memberNames(reordered), memberNames(written)) << "the sections kept their order";

    Model again;
    ASSERT_EQ(again.load(name.c_str(), false), 0);
    expectSameModel(original, again);
    EXPECT_EQ(canonical(saveText(again)), canonical(written));

    // Cut short, the reordered file still fails to load and leaves a default model.
    Model cut;
    EXPECT_NE(loadText(cut, reordered.substr(0, reordered.size() / 2), "cut.jsn"), 0);
    EXPECT_EQ(cut.stateWord, 0);
    EXPECT_EQ(cut.functions.count, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Reorders, ModelFileKeyOrder, ::testing::ValuesIn(kReorders),
                         [](const ::testing::TestParamInfo<Reorder>& info) { return info.param.name; });
