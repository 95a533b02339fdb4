// The basic properties both generations' forms edit, written into a model by its type: each
// form reads its boxes into BasicPropertiesValues (kNoBox for a box the form does not have) and
// hands them to applyBasicProperties inside its edit bracket.
#pragma once

#include <limits.h>

class Model;

// The message ids both generations' forms show for the same rows.
namespace bptext {
enum : int {
  WING_TYPE = 85,
  TAIL_TYPE = 93,
  ENGINE_COUNT = 99,
  AIRBRAKE_SERVOS = 100,
  GEAR_SERVOS = 101,
  DESCRIPTION = 138,
  MOTOR_TYPE = 282,
  SWASH_TYPE = 285,
  SINGLE_SERVO = 290,
  LEVERS = 293,
  ANGLE = 294,
  ROTATION = 295,
  TUNING = 469,
  USE_GYRO = 562,
  CAMERA_GIMBAL = 615,
};
// The entries of the selection rows, in their order.
inline constexpr int WING_CHOICES[7] = {86, 87, 88, 89, 90, 91, 92};
inline constexpr int TAIL_CHOICES[6] = {94, 95, 96, 97, 98, 16};
inline constexpr int MOTOR_CHOICES[2] = {283, 284};
inline constexpr int HELI_CHOICES[2] = {22, 717};
inline constexpr int SWASH_CHOICES[3] = {286, 287, 288};
inline constexpr int REAR_CHOICES[2] = {291, 292};
inline constexpr int GIMBAL_CHOICES[3] = {7, 616, 617};
}  // namespace bptext

struct BasicPropertiesValues {
  static constexpr int kNoBox = INT_MIN;
  int wingType = kNoBox;
  int tailType = kNoBox;
  int engines = kNoBox;
  int gearServos = kNoBox;
  int airbrakeServos = kNoBox;
  int heliKind = kNoBox;   // 0 default, 1 Vantor
  int swashType = kNoBox;
  int servoRear = kNoBox;  // the single servo's position: 0 front, 1 rear
  int levers[4] = {kNoBox, kNoBox, kNoBox, kNoBox};
  int angle = kNoBox;
  int rotation = kNoBox;
  int governor = kNoBox;   // the yes/no boxes: 0 no, 1 yes
  int gyros[3] = {kNoBox, kNoBox, kNoBox};
  int gimbal = kNoBox;
  int motorType = kNoBox;  // 0 single direction, 1 double
};

// Aeroplane: wing, tail, engines, gear and airbrake servos, gyros. Helicopter: kind, swash
// plate, levers, angle, rotation, governor, gyros 2 and 3; always one engine and no gear or
// airbrake servos. General: engines and motor direction, no gear or airbrake servos.
// Multicopter: one engine, no airbrake, gear servos, gimbal, gyros. A missing box gives the
// model's default for that value (0, one engine, levers 100 %, angle 120).
void applyBasicProperties(Model* model, const BasicPropertiesValues& values);
