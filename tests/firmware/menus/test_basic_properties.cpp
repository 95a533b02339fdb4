// Basic properties: what each type writes, the helicopter rows that follow the unit and the
// swash type, leaving the form outside the sequence, and the swashplate drawing.
#include <fstream>
#include <sstream>
#include <string>

#include "menus/2_formbasicproperties.h"
#include "menus/3_formfunctionassignment.h"
#include "menus/4_formservoassignment.h"
#include "setup_fixture.h"
#include "ui/intbox.h"
#include "ui/label.h"
#include "ui/row.h"
#include "ui/selectbox.h"
#include "ui/textbox.h"

namespace {

using testhost::screen::countNot;

class BasicPropertiesTest : public SetupTest {
protected:
  static void pick(Selectbox* box, int index) {
    box->setIndex(index);
    box->changeCallback(box->callbackContext, box);
  }
};

TEST_F(BasicPropertiesTest, VantorForcesMechanicalSwashAndHidesRows) {
  Model* m = config.getModel();
  m->modelType = MODEL_HELI;
  m->optionBits1 |= Model::OB_GYRO2;
  FormBasicProperties f(nullptr);
  EXPECT_TRUE(f.rearRow->isVisible());
  EXPECT_STREQ(f.leverHeading->text.data, "Lever lengths (Servo 1-3):");
  EXPECT_FALSE(f.leverBoxes[3]->isVisible());
  pick(f.swashBox, 1);
  EXPECT_STREQ(f.leverHeading->text.data, "Lever lengths (Servo 1-4):");
  EXPECT_TRUE(f.leverBoxes[3]->isVisible());
  EXPECT_FALSE(f.rearRow->isVisible());
  EXPECT_FALSE(f.angleBox->isVisible());
  EXPECT_TRUE(f.angleRow->isVisible());
  EXPECT_EQ(m->swashType, 1);
  pick(f.heliBox, 1);
  EXPECT_EQ(m->heliFlag, 1);
  EXPECT_EQ(m->swashType, 2) << "Vantor: mechanical";
  EXPECT_FALSE(m->optionBits1 & Model::OB_GYRO2);
  EXPECT_FALSE(f.swashRow->isVisible());
  EXPECT_FALSE(f.leverFrame->isVisible());
  EXPECT_FALSE(f.gyroRows[1]->isVisible());
  EXPECT_EQ(m->motorCount, 1);
}

// The choices of the helicopter rows read the English table: a single servo sits at the front
// or the rear of the swashplate.
TEST_F(BasicPropertiesTest, HeliChoicesShowTheirOwnTexts) {
  Model* m = config.getModel();
  m->modelType = MODEL_HELI;
  FormBasicProperties f(nullptr);
  ASSERT_EQ(f.rearBox->count, 2);
  EXPECT_STREQ(f.rearBox->options.strings[0]->data, "Front");
  EXPECT_STREQ(f.rearBox->options.strings[1]->data, "Rear");
  ASSERT_EQ(f.swashBox->count, 3);
  EXPECT_STREQ(f.swashBox->options.strings[0]->data, "3 Servos (def 120°)");
  EXPECT_STREQ(f.swashBox->options.strings[1]->data, "4 Servos (90°)");
  EXPECT_STREQ(f.swashBox->options.strings[2]->data, "Mechanical");
}

TEST_F(BasicPropertiesTest, GeneralModelEndsWithoutBrakesOrGear) {
  Model* m = config.getModel();
  m->modelType = MODEL_GENERAL;
  m->gearServos = 3;
  m->airbrakeServos = 2;
  FormBasicProperties f(nullptr);
  pick(f.motorTypeBox, 1);
  EXPECT_EQ(m->gearServos, 0);
  EXPECT_EQ(m->airbrakeServos, 0);
  EXPECT_FALSE(m->optionWord & Model::OW_MOTOR_SINGLE_DIRECTION);
}

TEST_F(BasicPropertiesTest, LeavingAfterAChangeRunsFunctionAndServoAssignment) {
  Model* m = config.getModel();
  FormFunctionAssignment::assignDefault(m);
  std::vector<std::string> opened;
  auto* f = new FormBasicProperties(nullptr);
  drive(f, [&](unsigned tick) -> uint32_t {
    Form* top = fm->topForm();
    if (dynamic_cast<FormFunctionAssignment*>(top) || dynamic_cast<FormServoAssignment*>(top)) {
      const std::string name = dynamic_cast<FormFunctionAssignment*>(top) ? "functions" : "servos";
      if (opened.empty() || opened.back() != name) opened.push_back(name);
      return BUTTON_ESC;
    }
    if (tick == 2) {
      f->wingBox->setIndex(2);
      FormBasicProperties::updateModel(f, f->wingBox);
      return 0;
    }
    return tick == 4 ? uint32_t(BUTTON_F5) : 0u;
  });
  EXPECT_EQ(opened, (std::vector<std::string>{"functions", "servos"}));
  EXPECT_TRUE(m->hasFunction(FUNC_FLAP)) << "wing type 2 brings the flaps";
}

TEST_F(BasicPropertiesTest, NameChangeAloneOpensNothingButDefaultsAreCompleted) {
  Model* m = config.getModel();
  std::vector<Form*> tops;
  auto* f = new FormBasicProperties(nullptr);
  drive(f, [&](unsigned tick) -> uint32_t {
    if (fm->topForm() != f && fm->topForm() != base) tops.push_back(fm->topForm());
    if (tick == 2) {
      f->nameBox->text.assign("Renamed");
      FormBasicProperties::updateModel(f, f->nameBox);
    }
    return tick == 4 ? uint32_t(BUTTON_ESC) : 0u;
  });
  EXPECT_TRUE(tops.empty());
  EXPECT_STREQ(m->name.data, "Renamed");
  EXPECT_EQ(codes(*m), (std::set<int>{1, 2, 3, 4}));
}

TEST_F(BasicPropertiesTest, SwashDrawingPlacesFourServosAroundTheCentre) {
  Model* m = config.getModel();
  m->modelType = MODEL_HELI;
  m->swashType = 1;
  FormBasicProperties f(nullptr);
  DisplayAdapter screen;
  screen.setDimensions(0, 0, 480, 480);
  DisplayAdapter area(&screen);
  area.setDimensions(0, 0, 310, 80);
  testhost::screen::clear(0xFFFFFF);
  f.printHeli(&area);
  // Lever 100 %: distance 28. Squares 7 x 7 at (152 + x, 28 - y).
  EXPECT_EQ(countNot(152 - 28, 28, 7, 7, 0xFFFFFF), 49) << "servo 2 left";
  EXPECT_EQ(countNot(152 + 28, 28, 7, 7, 0xFFFFFF), 49) << "servo 4 right";
  EXPECT_EQ(countNot(152, 28 + 28, 7, 7, 0xFFFFFF), 49) << "servo 3 below";
  EXPECT_EQ(countNot(152, 28 - 28, 7, 7, 0xFFFFFF), 49) << "servo 1 above";
}

// The drawings show the model's outline under the choices' marks: the wing and its tail for an
// aeroplane, the helicopter from above, and only the unit with Vantor.
TEST_F(BasicPropertiesTest, DrawingsShowTheModelPictures) {
  DisplayAdapter screen;
  screen.setDimensions(0, 0, 480, 480);
  DisplayAdapter area(&screen);
  area.setDimensions(0, 0, 310, 80);
  struct Case {
    const char* what;
    int type, heli, tail;
    int x, y, w, h;  // a part of the picture that no line or mark of the drawing touches
  };
  const Case cases[] = {
      {"wing: the centre fuselage ahead of the edge", MODEL_AERO, 0, -1, 151, 0, 9, 8},
      {"tail: the classic tail's stabiliser", MODEL_AERO, 0, 0, 107 + 12, 24, 20, 5},
      {"tail: the V", MODEL_AERO, 0, 1, 105 + 10, 8, 30, 18},
      {"tail: two fins", MODEL_AERO, 0, 3, 107 + 26, 10, 4, 12},
      {"helicopter from above", MODEL_HELI, 0, -1, 200, 0, 80, 80},
      {"Vantor unit", MODEL_HELI, 1, -1, 30, 24, 96, 32},
  };
  for (const Case& c : cases) {
    Model* m = config.getModel();
    m->modelType = uint8_t(c.type);
    m->heliFlag = uint8_t(c.heli);
    m->swashType = 2;  // mechanical: no swashplate lines over the pictures
    FormBasicProperties f(nullptr);
    testhost::screen::clear(0xFFFFFF);
    if (c.type == MODEL_HELI) {
      f.printHeli(&area);
    } else if (c.tail < 0) {
      f.printAeroWing(&area);
    } else {
      f.tailBox->setIndex(c.tail);
      f.printAeroTail(&area);
    }
    EXPECT_GT(countNot(c.x, c.y, c.w, c.h, 0xFFFFFF), 20) << c.what;
  }
}

}  // namespace

namespace {

// Characters (code points) of a UTF-8 text.
size_t characters(const char* text) {
  size_t n = 0;
  for (const char* p = text; *p; ++p) n += (uint8_t(*p) & 0xC0) != 0x80;
  return n;
}

}  // namespace

// The test models the menu tests load hold only a name and a label the form's text boxes can
// make: each fits its box's limit whole.
TEST_F(BasicPropertiesTest, TestModelsHoldNamesAndLabelsTheFormCanMake) {
  for (const char* file : {"aero.jsn", "heli.jsn", "copter.jsn", "general.jsn"}) {
    SCOPED_TRACE(file);
    std::ifstream in(std::string(KORVAN_SOURCE_DIR "/tests/firmware/model/data/") + file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    ASSERT_FALSE(bytes.str().empty());
    testhost::writeFile(std::string("Model/") + file, bytes.str());
    Model* m = config.getModel();
    ASSERT_EQ(m->load(file, false), 0);
    FormBasicProperties form(nullptr);
    ASSERT_NE(form.nameBox, nullptr);
    ASSERT_NE(form.descBox, nullptr);
    EXPECT_LE(characters(m->name.data), size_t(form.nameBox->maximum)) << m->name.data;
    EXPECT_LE(characters(m->description.data), size_t(form.descBox->maximum)) << m->description.data;
  }
}
