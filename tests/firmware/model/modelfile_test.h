// Shared fixture of the model file tests: files in "./Model", the fixture files of
// tests/firmware/model/data, a structural comparison of JSON documents and a field-by-field
// comparison of two models.
#pragma once

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include "modeltest.h"
#include "runtime/files.h"
#include "runtime/json.h"

// A model file document of the given top-level members.
inline std::string doc(std::initializer_list<std::string> members) {
  // The string starts as "{", so a size above 1 means a member is already in and a comma is due.
  // The members "A":1 and "B":2 give {"A":1,"B":2}, and an empty list gives {}. Members are pasted
  // in as they stand, so the caller supplies the quotes and the key.
  std::string out = "{";
  for (const std::string& m : members) out += (out.size() > 1 ? "," : "") + m;
  return out + "}";
}

// The bytes of a fixture file of tests/firmware/model/data.
inline std::string readFixture(const std::string& name) {
  // Binary mode keeps line ends as stored, which the byte comparisons depend on.
  std::ifstream in(std::string(KORVAN_TEST_DATA) + "/" + name, std::ios::binary);
  // An ASSERT can't be used in a function that returns a value, so a file that can't be opened is
  // reported here and the caller goes on with an empty string.
  EXPECT_TRUE(in.good()) << name;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Models are loaded and saved through real files on the test card, and the results can be compared
// at three levels: byte by byte (expectSameBytes), section by section regardless of where the
// sections stand (expectSectionsKept), and field by field in memory (expectSameModel). Nearly all
// helpers are static and take the model or text they work on, so one test can handle several
// models.
class ModelFileTest : public ModelTest {
protected:
  static std::string fixture(const std::string& name) { return readFixture(name); }
  static void putModel(const std::string& name, const std::string& text) {
    testhost::writeFile("Model/" + name, text);
  }
  static std::string modelFile(const std::string& name) { return testhost::readFile("Model/" + name); }

  // Loads text as "./Model/<name>" into model.
  static int loadText(Model& model, const std::string& text, const std::string& name = "t.jsn") {
    // The text is written to the card first because load takes a file name, given without the
    // folder. The result of load is passed on unchecked, so tests can also expect a failure.
    putModel(name, text);
    return model.load(name.c_str(), false);
  }
  int loadText(const std::string& text, const std::string& name = "t.jsn") {
    return loadText(*m, text, name);
  }
  // Saves with force and gives the bytes written.
  static std::string saveText(Model& model) {
    // The file name is read from the model after the save, so the bytes come from the file that
    // the model names at that point. A failed save is reported but doesn't stop the read.
    EXPECT_EQ(model.save(true), 0);
    return modelFile(model.fileName);
  }

  // A parsed document; null when the text is not one.
  struct Document {
    // The tree is reached through this object, so a Document has to be kept for as long as
    // pointers taken from root() are in use.
    Json json;
    JsonValue* root() { return json.getRoot()->grammar == JSON_NONE ? nullptr : json.getRoot(); }
  };
  static std::unique_ptr<Document> parse(const std::string& text) {
    // The parser reads through a file callback, so the text goes to a scratch file outside
    // "Model/". Each call overwrites the same file, so a test can't keep anything of its own under
    // that name.
    testhost::writeFile("parse.jsn", text);
    auto doc = std::make_unique<Document>();
    EXPECT_EQ(doc->json.Parse(ReadChunk, nullptr, "parse.jsn", nullptr), JSON_OK);
    return doc;
  }

  // The member of an object by exact key, without reordering its members.
  static const JsonValue* member(const JsonValue* object, const char* key) {
    // A null object gives a null member, so lookups can be chained without checks in between. With
    // duplicate keys the first one wins.
    const Vector<JsonKeyValue*>* members = object ? object->getObject() : nullptr;
    for (int i = 0; members && i < members->count; ++i)
      if (members->data[i]->key.data && strcmp(members->data[i]->key.data, key) == 0)
        return &members->data[i]->value;
    return nullptr;
  }
  static std::string typeOf(const JsonValue* object) {
    // A missing object, a missing "Type" and a "Type" that isn't a string all give the empty
    // string, which collect reads as "no type".
    const JsonValue* t = member(object, "Type");
    return t && t->grammar == JSON_STRING ? static_cast<String*>(t->payload)->data : "";
  }

  // Equal values, members in the same order; `why` names the first difference.
  static bool same(const JsonValue* a, const JsonValue* b, const std::string& path, std::string* why) {
    // A null on either side counts as a difference, even when both are null. The kinds must match
    // before any payload is cast, so the number 5 and the string "5" differ.
    if (!a || !b || a->grammar != b->grammar) {
      *why = path + ": kind differs";
      return false;
    }
    switch (a->grammar) {
      case JSON_INT:
        if (a->value == b->value) return true;
        *why = path + ": " + std::to_string(a->value) + " != " + std::to_string(b->value);
        return false;
      case JSON_STRING: {
        const std::string x = static_cast<String*>(a->payload)->data;
        const std::string y = static_cast<String*>(b->payload)->data;
        if (x == y) return true;
        *why = path + ": \"" + x + "\" != \"" + y + "\"";
        return false;
      }
      case JSON_ARRAY: {
        const auto* x = a->getArray();
        const auto* y = b->getArray();
        // Checking the counts first keeps the loop below within both arrays.
        if (x->count != y->count) {
          *why = path + ": " + std::to_string(x->count) + " elements != " + std::to_string(y->count);
          return false;
        }
        // The path grows with each level and the first difference ends the search, so `why` keeps
        // the deepest place, for example "Data[2]: 5 != 6".
        for (int i = 0; i < x->count; ++i)
          if (!same(x->data[i], y->data[i], path + "[" + std::to_string(i) + "]", why)) return false;
        return true;
      }
      case JSON_OBJECT: {
        const auto* x = a->getObject();
        const auto* y = b->getObject();
        if (x->count != y->count) {
          *why = path + ": " + std::to_string(x->count) + " members != " + std::to_string(y->count);
          return false;
        }
        for (int i = 0; i < x->count; ++i) {
          const std::string key = x->data[i]->key.data;
          // Members are paired by position, not looked up by key: {"A":1,"B":2} and {"B":2,"A":1}
          // already differ at the first member.
          if (key != y->data[i]->key.data) {
            *why = path + ": member " + key + " != " + y->data[i]->key.data;
            return false;
          }
          if (!same(&x->data[i]->value, &y->data[i]->value, path + "." + key, why)) return false;
        }
        return true;
      }
      default:
        // For the remaining kinds the equal grammar checked at the top decides, and no value is
        // compared.
        return true;
    }
  }

  // Every section object of a document under a name made of its "Type", its identifying keys
  // and its rank among objects with the same name. List sections that hold objects are opened
  // and their entries named instead; plain control entries are named by "ID".
  using Sections = std::map<std::string, const JsonValue*>;
  static void collect(const JsonValue* v, Sections& out, std::map<std::string, int>& seen,
                      const std::string& listType = "") {
    // A document that didn't parse has a null root and so yields no sections.
    if (!v) return;
    if (v->grammar == JSON_ARRAY) {
      // An array gets no name of its own. It hands listType down, so its untyped entries can be
      // named after the section that holds them.
      const auto* a = v->getArray();
      for (int i = 0; i < a->count; ++i) collect(a->data[i], out, seen, listType);
      return;
    }
    // Plain numbers and strings are dropped here, so scalar members at the top level never become
    // sections.
    if (v->grammar != JSON_OBJECT) return;
    std::string type = typeOf(v);
    const JsonValue* data = member(v, "Data");
    // Only the first element is looked at. A section whose "Data" is empty or holds plain values
    // stays whole and is compared as one object.
    const bool holdsObjects = data && data->grammar == JSON_ARRAY && data->getArray()->count > 0 &&
                              data->getArray()->data[0]->grammar == JSON_OBJECT;
    if (!type.empty() && holdsObjects) {
      // Only the entries go into the map. The enclosing section, with whatever members it has
      // beside "Data", isn't entered.
      collect(data, out, seen, type);
      return;
    }
    if (type.empty() && listType.empty()) {  // the root and other plain containers
      const auto* members = v->getObject();
      // listType is left at its empty default, so nested plain containers are opened in the same
      // way until a typed object or list is reached.
      for (int i = 0; i < members->count; ++i) collect(&members->data[i]->value, out, seen);
      return;
    }
    // An entry's own "Type" takes precedence over the name of its list.
    std::string name = type.empty() ? listType + "-entry" : type;
    // The keys are tried in this fixed order, so the name doesn't depend on the order of members
    // in the file. Keys that are missing or not integers add nothing.
    for (const char* key : {"Index", "ID", "Flight-Mode", "Function-Id"}) {
      const JsonValue* k = member(v, key);
      if (k && k->grammar == JSON_INT) name += std::string("|") + key + "=" + std::to_string(k->value);
    }
    // The count is kept under the name without its rank, and a new name starts at 0. Two entries
    // with "ID" 3 in a list of type "X" become "X-entry|ID=3#0" and "X-entry|ID=3#1", so equal
    // names are matched in document order.
    name += "#" + std::to_string(seen[name]++);
    out[name] = v;
  }
  static Sections sections(JsonValue* root) {
    Sections out;
    // The ranks start afresh for each document; otherwise the same section would get different
    // names in the two files being compared.
    std::map<std::string, int> seen;
    collect(root, out, seen);
    return out;
  }

  // Every section object of `expected` is in `actual` with the same members and values.
  static void expectSectionsKept(const std::string& expected, const std::string& actual) {
    // Both documents stay in scope to the end because the section maps hold bare pointers into
    // their trees.
    auto want = parse(expected);
    auto have = parse(actual);
    ASSERT_TRUE(want->root() && have->root());
    const Sections w = sections(want->root());
    const Sections h = sections(have->root());
    // Without this check an expected text with no sections would pass, since the loop would have
    // nothing to compare.
    ASSERT_FALSE(w.empty());
    // The check runs one way: sections found only in `actual` aren't reported.
    for (const auto& [name, value] : w) {
      SCOPED_TRACE(name);
      auto it = h.find(name);
      if (it == h.end()) {
        ADD_FAILURE() << "section missing from the written file";
        // Going on after a missing section lets one run list every section that was lost or
        // altered.
        continue;
      }
      std::string why;
      EXPECT_TRUE(same(value, it->second, name, &why)) << why;
    }
  }

  // Names of the top-level members in document order.
  static std::vector<std::string> memberNames(const std::string& text) {
    auto doc = parse(text);
    std::vector<std::string> names;
    // A null root gives an empty list. The names are copied into strings, so they outlive the
    // parsed document.
    const auto* members = doc->root() ? doc->root()->getObject() : nullptr;
    for (int i = 0; members && i < members->count; ++i) names.push_back(members->data[i]->key.data);
    return names;
  }

  // A String without data reads as empty, so the comparisons below treat an unset text and an
  // empty one as equal.
  static std::string text(const String& s) { return s.data ? s.data : ""; }

  // Byte-identical files; on a difference the place where they part is shown.
  static void expectSameBytes(const std::string& a, const std::string& b) {
    if (a == b) return;
    // When one file is the start of the other, i stops at the shorter size, which is then the
    // place where they part.
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    // The excerpt starts up to 60 bytes before the difference: at byte 200 it shows bytes 140 to
    // 259. The test against 60 keeps the unsigned subtraction from wrapping near the start of the
    // file.
    const size_t from = i > 60 ? i - 60 : 0;
    ADD_FAILURE() << "files differ at byte " << i << " (sizes " << a.size() << ", " << b.size()
                  << ")\n  " << a.substr(from, 120) << "\n  " << b.substr(from, 120);
  }

  // Taking both arrays by reference with one N keeps their length in the type, so arrays of
  // different lengths don't compile.
  template <typename T, size_t N>
  static void expectArray(const T (&a)[N], const T (&b)[N], const char* what) {
    EXPECT_TRUE(std::equal(a, a + N, b)) << what;
  }

  static void expectSameSwitch(const SwitchItem& a, const SwitchItem& b, const char* what) {
    EXPECT_EQ(a.id, b.id) << what;
    EXPECT_EQ(a.controlIndex, b.controlIndex) << what;
    // The STATE bit is masked out on both sides, so two items that differ only in that bit count
    // as the same setting.
    EXPECT_EQ(a.flags & ~SwitchItem::STATE, b.flags & ~SwitchItem::STATE) << what;
    EXPECT_EQ(a.value, b.value) << what;
    EXPECT_EQ(a.source, b.source) << what;
  }

  static void expectSameMode(const FlightMode& a, const FlightMode& b) {
// These macros expect parameters named a and b, and they stay defined through expectSameModel. The
// label is the source text, so a failure shows "trims[t].value" with the letter t; the
// SCOPED_TRACE calls in the loops supply the actual index.
#define EQ(f) EXPECT_EQ(a.f, b.f) << #f
#define ARR(f) expectArray(a.f, b.f, #f)
#define SW(f) expectSameSwitch(a.f, b.f, #f)
    EQ(id);
    EXPECT_EQ(text(a.name), text(b.name));
    EQ(delay);
    SW(modeSwitch);
    EXPECT_STREQ(a.audio, b.audio);
    for (int t = 0; t < FlightMode::kTrims; ++t) {
      SCOPED_TRACE(t);
      EQ(trims[t].funcId);
      EQ(trims[t].value);
      EQ(trims[t].stored);
      EQ(trims[t].step);
      EQ(trims[t].maxPos);
      EQ(trims[t].maxNeg);
      EQ(trims[t].modeGroup);
    }
    SW(trimControls[0]);
    SW(trimControls[1]);
    ARR(aDiffPos);
    ARR(aDiffNeg);
    EQ(aDiffVal);
    SW(aDiffSwitch);
    ARR(brakeMix);
    SW(brakeSwitch);
    EQ(brakeDelayPos);
    EQ(brakeDelayNeg);
    EQ(brakeOffset);
    ARR(brakeDiff);
    EQ(brakeSmoothing);
    EQ(brakeElevCurveType);
    ARR(brakeElevCurveX);
    ARR(brakeElevCurveY);
    SW(brakeAdjustSwitch);
    ARR(brakeAdjust);
    EQ(snapRoll.mode);
    SW(snapRoll.masterSwitch);
    ARR(snapRoll.aileron);
    ARR(snapRoll.elevator);
    ARR(snapRoll.rudder);
    ARR(snapRoll.delayPos);
    ARR(snapRoll.delayNeg);
    for (int i = 0; i < 4; ++i) SW(snapRoll.switches[i]);
    // One counter walks the 3 by 3 table row by row: i = 5 is gyroSwitches[1][2].
    for (int i = 0; i < 9; ++i) SW(gyroSwitches[i / 3][i % 3]);
    for (int i = 0; i < 3; ++i) SW(governorSwitches[i]);
    ARR(ailevator);
    // Unequal counts must stop here, or the loop would read past the shorter list. The ASSERT
    // leaves only this function, so expectSameModel still goes on to the next flight mode.
    ASSERT_EQ(a.specs.count, b.specs.count);
    for (int i = 0; i < a.specs.count; ++i) {
      SCOPED_TRACE("spec " + std::to_string(i));
      EQ(specs.data[i].functionId);
      ARR(specs.data[i].phaseTrim);
      for (int k = 0; k < 3; ++k) {
        ARR(specs.data[i].expos[k]);
        ARR(specs.data[i].rate[k]);
      }
      SW(specs.data[i].drSwitch);
      EQ(specs.data[i].delayPos);
      EQ(specs.data[i].delayNeg);
      EQ(specs.data[i].options);
      EQ(specs.data[i].curveType);
      ARR(specs.data[i].curveX);
      ARR(specs.data[i].curveY);
    }
    ASSERT_EQ(a.mixValues.count, b.mixValues.count);
    for (int i = 0; i < a.mixValues.count; ++i) {
      SCOPED_TRACE("mix " + std::to_string(i));
      EQ(mixValues.data[i].intensity);
      EQ(mixValues.data[i].delayPos);
      EQ(mixValues.data[i].delayNeg);
      EQ(mixValues.data[i].switchDelayPos);
      EQ(mixValues.data[i].switchDelayNeg);
      EQ(mixValues.data[i].options);
      ARR(mixValues.data[i].outputPos);
      ARR(mixValues.data[i].outputNeg);
      EQ(mixValues.data[i].curveType);
      EQ(mixValues.data[i].smoothCurve);
      ARR(mixValues.data[i].curveX);
      ARR(mixValues.data[i].curveY);
      SW(mixValues.data[i].mixSwitch);
    }
  }

  // The settings a model file carries, field by field.
  static void expectSameModel(const Model& a, const Model& b) {
    // Pass the original model as a and the one read back from its file as b. The order matters for
    // the control settings at the end, where an empty list in a has a special meaning.
    EQ(receiverId1);
    EQ(receiverId2);
    EQ(studentTxId);
    EQ(teacherTxId);
    EXPECT_EQ(text(a.name), text(b.name));
    EXPECT_EQ(text(a.description), text(b.description));
    EXPECT_EQ(text(a.imagePath), text(b.imagePath));
    EXPECT_EQ(text(a.backgroundImagePath), text(b.backgroundImagePath));
    EQ(radioFlags);
    EQ(receiverId900);
    SW(rx900Switch);
    // The file name is part of the comparison, so both models must carry the same one: loading the
    // saved text under another name fails here.
    EXPECT_STREQ(a.fileName, b.fileName);
    EQ(modelType);
    EQ(modelTimeMs);
    EQ(timeReset);
    EQ(wingType);
    EQ(tailType);
    EQ(motorCount);
    EQ(gearServos);
    EQ(airbrakeServos);
    EQ(swashType);
    EQ(heliFlag);
    EQ(commonBits);
    ARR(leverLengths);
    EQ(swashAileron);
    EQ(swashElevator);
    EQ(swashCollective);
    EQ(servoAngle);
    EQ(servoRotation);
    EQ(swashRingValue);
    EQ(optionBits1);
    EQ(globalBits);
    EQ(receiverStatus);
    EQ(rcSwitchBits);
    EQ(rcSwitchId);
    EQ(rcSwitchChannel);
    SW(rcSwitchItem);
    EXPECT_STREQ(a.rcSwitchText1, b.rcSwitchText1);
    EXPECT_STREQ(a.rcSwitchText2, b.rcSwitchText2);
    EQ(gimbal);
    ARR(globalTrims);
    EQ(optionWord);
    // Pointers to members let one loop check these switches. They share one label, so a failure
    // here shows the differing values but not which switch they belong to.
    for (auto f : {&Model::autotrimSwitch, &Model::trainerSwitch, &Model::loggingSwitch,
                          &Model::markerSwitch, &Model::telemetryVoiceSwitch, &Model::throttleCutSwitch,
                          &Model::throttleIdleSwitch, &Model::menuLeftSwitch, &Model::menuRightSwitch,
                          &Model::flightModeAnnounceSwitch})
      expectSameSwitch(a.*f, b.*f, "model switch");
    EQ(throttleCutValue);
    EQ(throttleIdleValue);
    for (int i = 0; i < 4; ++i) {
      SW(saveControlSwitches[i]);
      SW(trainerOutputs[i].control);
      EQ(trainerOutputs[i].enable);
      EQ(trainerOutputs[i].channel);
    }
    ARR(stickControls);
    for (int i = 0; i < Model::kMorseLetters; ++i) EXPECT_STREQ(a.morseFiles[i], b.morseFiles[i]);
    EQ(morseEnabled);
    EQ(clockId);
    EQ(clockParameter);
    EQ(clockType);
    EQ(colorScheme);
    EQ(backgroundImage);
    EQ(backgroundTransparency);
    EQ(mainPageOpacity);
    EQ(transmitterDifferent);
    EQ(controlDifferent);

    // From here on a differing list count ends the whole comparison, so lists further down aren't
    // checked in that run.
    ASSERT_EQ(a.functions.count, b.functions.count);
    for (int i = 0; i < a.functions.count; ++i) {
      SCOPED_TRACE("function " + std::to_string(i));
      EQ(functions.data[i].code);
      EXPECT_EQ(text(a.functions.data[i].label), text(b.functions.data[i].label));
      SW(functions.data[i].control);
      SW(functions.data[i].trimControl);
      EQ(functions.data[i].trimMax);
      EQ(functions.data[i].flags);
      EQ(functions.data[i].trainerValue);
      EQ(functions.data[i].trainerChannel);
    }
    ASSERT_EQ(a.flightModeCount, b.flightModeCount);
    // Only the modes in use are compared; slots of flightModes beyond the count may differ.
    for (int i = 0; i < a.flightModeCount; ++i) {
      SCOPED_TRACE("flight mode " + std::to_string(i));
      expectSameMode(a.flightModes[i], b.flightModes[i]);
    }
    ASSERT_EQ(a.mixes.count, b.mixes.count);
    for (int i = 0; i < a.mixes.count; ++i) {
      EQ(mixes.data[i].source);
      EQ(mixes.data[i].destination);
      EQ(mixes.data[i].flags);
    }
    ASSERT_EQ(a.servos.count, b.servos.count);
    for (int i = 0; i < a.servos.count; ++i) {
      SCOPED_TRACE("servo " + std::to_string(i));
      EQ(servos.data[i].servoCode);
      EQ(servos.data[i].middle);
      EQ(servos.data[i].maxPositive);
      EQ(servos.data[i].maxNegative);
      EQ(servos.data[i].limitPositive);
      EQ(servos.data[i].limitNegative);
      EQ(servos.data[i].failSafe);
      EQ(servos.data[i].delayPositive);
      EQ(servos.data[i].delayNegative);
      ARR(servos.data[i].curve);
      EQ(servos.data[i].offset);
      EQ(servos.data[i].flags);
    }
    ASSERT_EQ(a.timers.count, b.timers.count);
    for (int i = 0; i < a.timers.count; ++i) {
      SCOPED_TRACE("timer " + std::to_string(i));
      EXPECT_EQ(text(a.timers.data[i].name), text(b.timers.data[i].name));
      EQ(timers.data[i].id);
      EQ(timers.data[i].initTime);
      EQ(timers.data[i].destTime);
      EQ(timers.data[i].typeByte);
      SW(timers.data[i].startSwitch);
      SW(timers.data[i].resetSwitch);
      EQ(timers.data[i].options);
      // The current time and the laps are compared along with the settings, so both have to
      // survive the trip through the file.
      EQ(timers.data[i].time);
      EQ(timers.data[i].lapCount);
      ARR(timers.data[i].laps);
      EQ(timers.data[i].allModes);
    }
    ASSERT_EQ(a.logicSwitches.count, b.logicSwitches.count);
    for (int i = 0; i < a.logicSwitches.count; ++i) {
      SCOPED_TRACE("logic switch " + std::to_string(i));
      EXPECT_EQ(text(a.logicSwitches.data[i].label), text(b.logicSwitches.data[i].label));
      SW(logicSwitches.data[i].inputA);
      SW(logicSwitches.data[i].inputB);
      EQ(logicSwitches.data[i].conditions);
      EQ(logicSwitches.data[i].referenceA);
      EQ(logicSwitches.data[i].referenceB);
      EQ(logicSwitches.data[i].combination);
      EQ(logicSwitches.data[i].upTime);
      EQ(logicSwitches.data[i].downTime);
      EQ(logicSwitches.data[i].upDownType);
      EQ(logicSwitches.data[i].flags);
    }
    // The sequencers are a fixed array, so there is no count to check. Their time and value arrays
    // are compared in full, including places beyond forwardCount and returnCount.
    for (int i = 0; i < Model::kSequencers; ++i) {
      SCOPED_TRACE("sequencer " + std::to_string(i));
      SW(sequencers[i].seqSwitch);
      EXPECT_EQ(text(a.sequencers[i].label), text(b.sequencers[i].label));
      EQ(sequencers[i].outputNumber);
      EQ(sequencers[i].options);
      EQ(sequencers[i].forwardCount);
      ARR(sequencers[i].forwardTimes);
      ARR(sequencers[i].forwardValues);
      EQ(sequencers[i].returnCount);
      ARR(sequencers[i].returnTimes);
      ARR(sequencers[i].returnValues);
      EQ(sequencers[i].time);
    }
    ASSERT_EQ(a.userMenu.count, b.userMenu.count);
    for (int i = 0; i < a.userMenu.count; ++i) EQ(userMenu.data[i]);
    // A model without control entries writes the transmitter's present controls instead.
    if (a.controlSettings.count == 0) {
      // k counts entries of b and moves on only for controls that are present, while i walks the
      // whole control table. With control 0 absent and 1 and 2 present, those two are matched with
      // entries 0 and 1 of b.
      int k = 0;
      for (int i = 0; i < Control::kCount; ++i) {
        const ControlItem& c = config.controls.item(i);
        if (c.isAbsent()) continue;
        const ControlSuplement* s = checkedAt(b.controlSettings, k++);
        // Stops before s is used when b has fewer entries than there are present controls.
        ASSERT_TRUE(s) << "control " << c.id;
        EXPECT_EQ(s->id, c.id);
        EXPECT_EQ(s->type, c.type);
        EXPECT_EQ(s->requiredPosition, c.requiredPosition());
      }
      // The loop finds missing entries only; this catches surplus ones at the end of b.
      EXPECT_EQ(b.controlSettings.count, k);
    } else {
      ASSERT_EQ(a.controlSettings.count, b.controlSettings.count);
      for (int i = 0; i < a.controlSettings.count; ++i) {
        EQ(controlSettings.data[i].id);
        EQ(controlSettings.data[i].type);
        EQ(controlSettings.data[i].requiredPosition);
        EQ(controlSettings.data[i].buttonMemory);
        EQ(controlSettings.data[i].switchOn);
        EQ(controlSettings.data[i].switchOff);
      }
    }
#undef EQ
#undef ARR
#undef SW
  }
};

// The inode of a file, 0 when there is none: tells a file renamed into place from one rewritten.
inline ino_t inodeOf(const std::string& path) {
  struct stat st;
  // A file renamed into place existed beside the old one and so has a different inode, while
  // rewriting a file in place keeps its inode. Tests compare the values from before and after a
  // save.
  return stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// The save tests' model: loaded (state 1) and named.
class ModelFileSave : public ModelFileTest {
protected:
  void SetUp() override {
    // The base SetUp has to run first, since it creates the model that the next lines fill in.
    ModelFileTest::SetUp();
    m->stateWord = 1;
    m->name.assign("Extra 330");
  }
  // Marks the model changed the way a form does.
  void edit() {
    // No field is altered; the pair of calls alone marks the change. Both are needed, in this
    // order, because the mark is set when the editing bracket closes with true.
    m->startEditing();
    m->finishEditing(true);
  }
};
