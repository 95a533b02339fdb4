// The json table: encoding read back by Python's json module, decoding and its errors.
#include <stdio.h>

#include "luatest.h"

namespace {

// Python's canonical form (sorted keys, no blanks) of a JSON text; "error" when it rejects it.
std::string pythonCanonical(const std::string& text) {
  // Python opens the file by its bare name, so it must be written before popen and the child must
  // run in the same working directory.
  testhost::writeFile("py.json", text);
  FILE* py = popen(
      "python3 -c \"import json,sys\ntry:\n print(json.dumps(json.load(open('py.json')), sort_keys=True, "
      "separators=(',', ':'), ensure_ascii=False))\nexcept Exception:\n print('error')\"",
      "r");
  std::string out;
  char buf[512];
  while (py && fgets(buf, sizeof buf, py)) out += buf;
  if (py) pclose(py);
  // print ends its line with a newline, and one is dropped. If popen fails the result is empty,
  // which matches neither a case nor "error".
  if (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

}  // namespace

TEST_F(LuaTest, JsonEncodeIsReadBackByPython) {
  // 16777217 has eight digits and is written with seven, so Python reads 1.677722e+07 back as
  // 16777220.0. Gaps in an array are filled with null, while a table that also has a string key
  // becomes an object and its index 1 the key "1". The decoded null encodes to null again.
  struct Case {
    const char* lua;
    const char* canonical;  // python's reading of the text
    // nullptr marks tables with several keys, whose order in the text is not fixed. Those are
    // compared only after Python has sorted them.
    const char* exact;      // the text itself, where it is fixed
  } const cases[] = {
      {"0.1", "0.1", "0.1"},
      {"16777217", "16777220.0", "1.677722e+07"},
      {"'a/b'", "\"a/b\"", "\"a\\/b\""},
      {"'q\"\\\\\\1\\127x'", "\"q\\\"\\\\\\u0001\x7fx\"", "\"q\\\"\\\\\\u0001\\u007fx\""},
      {"{1, nil, nil, nil, 5}", "[1,null,null,null,5]", "[1,null,null,null,5]"},
      {"{[1] = true, a = false}", "{\"1\":true,\"a\":false}", nullptr},
      {"{}", "{}", "{}"},
      {"{list = {1, 'two', {x = -3}}, name = 'H\\xC3\\xB6he'}",
       "{\"list\":[1,\"two\",{\"x\":-3}],\"name\":\"Höhe\"}", nullptr},
      {"json.decode('null')", "null", "null"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lua);
    Lua::resetForTests();
    clearVector(apps);
    out.clear();
    // The text goes through a file, not print, so its bytes are compared without an added newline.
    run(std::string("local f = io.open('enc.json', 'w') io.write(f, json.encode(") + c.lua + ")) io.close(f)");
    const std::string text = testhost::readFile("enc.json");
    if (c.exact) { EXPECT_EQ(text, c.exact); }
    EXPECT_EQ(pythonCanonical(text), c.canonical) << text;
  }
}

TEST_F(LuaTest, JsonEncodeErrors) {
  // 1000 rounds put 1000 tables inside the outer one, which makes the 1001 levels the message
  // names. Two entries with a highest index of 20 are too sparse, whereas the encoding test
  // accepts two entries up to index 5.
  const std::string printed = run(R"(
    print(pcall(json.encode, 0/0))
    print(pcall(json.encode, {[1] = 1, [20] = 2}))
    print(pcall(json.encode, {[true] = 1}))
    print(pcall(json.encode, print))
    print(pcall(json.encode))
    local deep = {} local t = deep for i = 1, 1000 do t[1] = {} t = t[1] end
    print(pcall(json.encode, deep))
  )");
  for (const char* line : {
           "false\tCannot serialise number: must not be NaN or Infinity\n",
           "false\tCannot serialise table: excessively sparse array\n",
           "false\tCannot serialise boolean: table key must be a number or string\n",
           "false\tCannot serialise function: type not supported\n",
           "false\tbad argument #1 to 'json.encode' (expected 1 argument)\n",
           "false\tCannot serialise, excessive nesting (1001)\n"}) {
    EXPECT_NE(printed.find(line), std::string::npos) << line << printed;
  }
}

TEST_F(LuaTest, JsonDecode) {
  // Numbers decode to floats, so 1 prints as 1.0, and a JSON null is a value that differs from
  // nil. Of two equal keys the last wins. A zero byte after a complete value ends the text, as in
  // '[1]\0garbage', but one as the second byte, as in 'a\0b', is taken for a wide encoding and
  // refused.
  const std::string printed = run(R"(
    local t = json.decode([[ {"a": [1, 2.5, "x\u00e9"], "b": {"c": null}, "a2": true} ]])
    print(t.a[1], t.a[2], t.a[3], t.b.c == nil, type(t.b), t.a2)
    print(json.decode('+5'), json.decode('0x10'), json.decode('NaN') ~= json.decode('NaN'))
    print(json.decode([["\ud83d\ude00"]]) == '\xF0\x9F\x98\x80', #json.decode([["a\u0000b"]]))
    print(json.decode('{"k":1,"k":2}').k, json.decode('[1]\0garbage')[1])
    for _, text in ipairs({'[1,2,]', '{} x', [["\ud83d"]], 'True', '{"a" 1}', '[1 2]', '"abc', [["\q"]], '{1:2}'}) do
      print(pcall(json.decode, text))
    end
    print(pcall(json.decode, string.rep('[', 1001) .. string.rep(']', 1001)))
    print(pcall(json.decode, 'a\0b'))
  )");
  // Positions count from 1: in '[1,2,]' the closing bracket is character 6, and an unclosed '"abc'
  // ends at character 5. With 1001 opening brackets the error falls on the last of them.
  for (const char* line : {
           "1.0\t2.5\txé\tfalse\ttable\ttrue\n",
           "5.0\t16.0\ttrue\n",
           "true\t3\n",
           "2.0\t1.0\n",
           "false\tExpected value but found T_ARR_END at character 6\n",
           "false\tExpected the end but found invalid token at character 4\n",
           "false\tExpected value but found invalid unicode escape code at character 2\n",
           "false\tExpected value but found invalid token at character 1\n",
           "false\tExpected colon but found T_NUMBER at character 6\n",
           "false\tExpected comma or array end but found T_NUMBER at character 4\n",
           "false\tExpected value but found unexpected end of string at character 5\n",
           "false\tExpected value but found invalid escape code at character 2\n",
           "false\tExpected object key string but found T_NUMBER at character 2\n",
           "false\tFound too many nested data structures (1001) at character 1001\n",
           "false\tJSON parser does not support UTF-16 or UTF-32\n"}) {
    EXPECT_NE(printed.find(line), std::string::npos) << line << printed;
  }
}
