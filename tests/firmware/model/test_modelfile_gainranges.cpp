// The tuning ranges of the gyro and governor functions in the model file: written as output
// points 4 to 6 of their three-point curve and read back from there; other curves unchanged.
#include <regex>

#include "modelfile_test.h"

namespace {

class GainRangesFileTest : public ModelFileTest {
protected:
  FunctionSpec& spec(Model& model, int16_t code, int mode = 0) {
    int index = -1;
    model.getFunctionById(code, &index);
    return *model.flightModes[mode].getSpec(index);
  }
  // The "Points-Out" arrays of the file, in order.
  static std::vector<std::string> pointsOut(const std::string& text) {
    std::vector<std::string> out;
    const std::regex re("\"Points-Out\"\\s*:\\s*\\[([^\\]]*)\\]");
    for (std::sregex_iterator it(text.begin(), text.end(), re), end; it != end; ++it) {
      std::string s = (*it)[1];
      s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
      out.push_back(s);
    }
    return out;
  }
};

TEST_F(GainRangesFileTest, RangesOfGainFunctionsSurviveTheFile) {
  addModes(*m, 2);
  for (int16_t code : {12, 13, 33, 34, 1}) ASSERT_EQ(m->addFunction(function(code)), 0);
  const struct {
    int16_t code;
    int mode;
    int8_t ranges[3];
  } cases[] = {{12, 0, {10, -20, 30}}, {13, 1, {-100, 0, 100}}, {33, 0, {1, 2, 3}}, {34, 1, {0, 0, -7}}};
  for (const auto& c : cases)
    for (int p = 0; p < 3; ++p) spec(*m, c.code, c.mode).weights[p] = c.ranges[p];
  // An aileron curve of five points keeps them; a gyro curve that is no longer a three-point
  // line carries no ranges.
  FunctionSpec& ail = spec(*m, 1);
  ail.curveType = 9;
  const int8_t ys[5] = {-90, -40, 0, 40, 90};
  for (int i = 0; i < 5; ++i) ail.curveY[i] = ys[i];
  FunctionSpec& five = spec(*m, 33, 1);
  five.curveType = 9;
  for (int i = 0; i < 5; ++i) five.curveY[i] = ys[i];
  five.weights[0] = 55;

  m->stateWord = 4;  // a loaded, running model is written
  const std::string text = saveText(*m);
  Model loaded;
  ASSERT_EQ(loaded.load(m->fileName, false), 0);
  for (const auto& c : cases)
    for (int p = 0; p < 3; ++p) EXPECT_EQ(spec(loaded, c.code, c.mode).weights[p], c.ranges[p]) << c.code;
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(spec(loaded, 1).curveY[i], ys[i]);
    EXPECT_EQ(spec(loaded, 33, 1).curveY[i], ys[i]);
  }
  EXPECT_EQ(spec(loaded, 33, 1).weights[0], 0);
  EXPECT_EQ(spec(loaded, 12).curveY[0], -50);
  EXPECT_EQ(spec(loaded, 13).curveY[2], 100);
  // A gyro's curve is written with nine points in and out: its three gains, its three ranges
  // and three more.
  const std::vector<std::string> arrays = pointsOut(text);
  EXPECT_NE(std::find(arrays.begin(), arrays.end(), "-50,0,50,10,-20,30,0,0,0"), arrays.end());
  EXPECT_NE(text.find(R"("Curve-Type":12,"Points-In":[-100,0,100,0,0,0,0,0,0],"Points-Out":[-50,0,50,10,-20,30,0,0,0])"),
            std::string::npos);
  EXPECT_EQ(text.find(R"("Points-In":[-100,0,100],)"), std::string::npos);
  EXPECT_NE(std::find(arrays.begin(), arrays.end(), "-90,-40,0,40,90"), arrays.end());
  // Written again, the file is the same.
  loaded.stateWord = 4;
  EXPECT_EQ(saveText(loaded), text);
}

}  // namespace
