/*
 * Writes the form's box values into the model, choosing the fields by the model's type. Numbers go
 * through orDefault and flag bits through setOption, so a missing box overwrites an older setting
 * instead of leaving it in place. The helicopter kind is stored first because the swash type and
 * the gyro bits are then decided from it. A model of another type is left unchanged.
 */
#include "menus/basicproperties.h"

#include <stdint.h>

#include "model/model.h"

namespace {

int orDefault(int value, int fallback) {
  return value == BasicPropertiesValues::kNoBox ? fallback : value;
}

// Only a box of exactly 1 sets the bit; 0 and kNoBox both clear it, and the other bits stay as
// they were.
void setOption(Model* m, uint8_t bit, int box) {
  m->optionBits1 = box == 1 ? uint8_t(m->optionBits1 | bit) : uint8_t(m->optionBits1 & ~bit);
}

}  // namespace

void applyBasicProperties(Model* m, const BasicPropertiesValues& v) {
  const int type = m->modelType;
  switch (type) {
    case MODEL_AERO:
      m->wingType = orDefault(v.wingType, 0);
      m->tailType = orDefault(v.tailType, 0);
      m->motorCount = int8_t(orDefault(v.engines, 1));
      m->gearServos = uint8_t(orDefault(v.gearServos, 0));
      m->airbrakeServos = int8_t(orDefault(v.airbrakeServos, 0));
      setOption(m, Model::OB_GYRO1, v.gyros[0]);
      break;
    case MODEL_HELI: {
      m->heliFlag = uint8_t(orDefault(v.heliKind, 0));
      // heliFlag 1 forces the mechanical swash whatever the swash box holds, so heliFlag must
      // already be written here.
      m->swashType = m->heliFlag == 1 ? Model::kSwashMechanical : orDefault(v.swashType, 0);
      m->commonBits = v.servoRear == 1 ? uint8_t(m->commonBits | Model::CB_SERVO_REAR)
                                       : uint8_t(m->commonBits & ~Model::CB_SERVO_REAR);
      m->motorCount = 1;
      m->gearServos = 0;
      m->airbrakeServos = 0;
      for (int i = 0; i < 4; ++i) m->leverLengths[i] = uint8_t(orDefault(v.levers[i], 100));
      m->servoAngle = uint8_t(orDefault(v.angle, 120));
      m->servoRotation = int8_t(orDefault(v.rotation, 0));
      setOption(m, Model::OB_GOVERNOR, v.governor);
      break;
    }
    case MODEL_COPTER:
      m->motorCount = 1;
      m->airbrakeServos = 0;
      m->gearServos = uint8_t(orDefault(v.gearServos, 0));
      m->gimbal = uint8_t(orDefault(v.gimbal, 0));
      setOption(m, Model::OB_GYRO1, v.gyros[0]);
      break;
    case MODEL_GENERAL:
      m->motorCount = int8_t(orDefault(v.engines, 1));
      // No box counts as 0, so a form without the motor row sets the single-direction bit.
      if (orDefault(v.motorType, 0) == 0) m->optionWord |= Model::OW_MOTOR_SINGLE_DIRECTION;
      else m->optionWord &= uint16_t(~Model::OW_MOTOR_SINGLE_DIRECTION);
      m->gearServos = 0;
      m->airbrakeServos = 0;
      break;
    default:
      break;
  }
  if (type == MODEL_AERO || type == MODEL_HELI || type == MODEL_COPTER) {
    // A Vantor unit has no extra gyros.
    const bool vantor = type == MODEL_HELI && m->heliFlag == 1;
    setOption(m, Model::OB_GYRO2, vantor ? 0 : v.gyros[1]);
    setOption(m, Model::OB_GYRO3, vantor ? 0 : v.gyros[2]);
  }
}
