// The shapes behind the curve editors of both generations, without drawing or key codes: a
// function or mixer curve of up to 9 points (13 curve types, the remembered shape of the last
// edit, the point editing keys) and the 13-point balance curve (Catmull-Rom through the points,
// an edit that pulls its neighbours along). Each generation's boxes map their keys onto
// CurveKey and draw the strokes built here into a graph of their own size.
#pragma once

#include <stdint.h>

class Poly;

typedef int32_t CurveType;

enum CurveKey : uint8_t {
  CURVE_KEY_ENTER,
  CURVE_KEY_ESC,
  CURVE_KEY_LEFT,   // the point sideways (x)
  CURVE_KEY_RIGHT,
  CURVE_KEY_UP,     // the point's value (y)
  CURVE_KEY_DOWN,
  CURVE_KEY_MENU,   // steps of 10
  CURVE_KEY_OTHER,
};

enum CurveKeyResult : uint8_t {
  CURVE_KEY_IGNORED,  // not handled, nothing changed
  CURVE_KEY_HANDLED,
  CURVE_KEY_LEAVE,    // handled: editing ends, the box gives its focus back
  CURVE_KEY_CHANGED,  // handled: a point moved, the change callback runs
};

// Catmull-Rom through p1 (t = 0) and p2 (t = 1) of the values v[0..n-1] at segment i; the
// neighbour missing at an end is mirrored (2 x end - next).
float curveSegmentValue(const int8_t* v, int n, int i, float t);

class CurveShape {
public:
  static constexpr int kMaxPoints = 9;
  static constexpr int kTypes = 13;
  enum : uint8_t { COARSE = 0x1, THROTTLE = 0x2, SMOOTH = 0x4, REBUILD = 0x8 };

  // Points of each curve type (0 beyond the last type).
  static int pointCount(CurveType type);
  // Points a preview shows for a type; types without a count of their own keep `current`.
  static int previewPointCount(CurveType type, int current);

  int8_t count = 0;
  CurveType type = -1;
  int8_t x[kMaxPoints] = {};
  int8_t y[kMaxPoints] = {};
  CurveType rememberedType = 0;
  int8_t rememberedX[kMaxPoints] = {};
  int8_t rememberedY[kMaxPoints] = {};
  int16_t xMin = -100;
  int16_t xMax = 100;
  int16_t selected = -1;
  uint8_t options = 0;

  // The listed shape of a type (or the remembered one when it is of that type). True when
  // the change callback is due.
  bool applyType(CurveType type, bool reset);
  // Takes count points of the type and remembers the shape. True when the selected point is
  // gone (editing ends).
  bool applyValues(CurveType type, const int8_t* xs, const int8_t* ys);
  // xs and ys take kMaxPoints places each.
  void getValues(CurveType* outType, int8_t* xs, int8_t* ys) const;
  void setOption(uint8_t bit, bool on);
  // A key of point editing; repeat is the form manager's repeat count of the key.
  CurveKeyResult editKey(CurveKey key, int repeat);
  bool hasSelection() const { return selected >= 0 && selected < count; }

  // The curve's polyline in a square graph of size + 1 pixels (the middle of the x range at
  // size / 2, y +-100 over the whole height): one point, the diagonal shifted by its y (type
  // 0) or a level line (type 1); two points, the diagonal; more, the points, with the smooth
  // option 8 Catmull-Rom points per segment.
  void buildStroke(Poly* poly, float size) const;

private:
  void layOut(int n);
  void remember();
};

class BalanceShape {
public:
  static constexpr int kPoints = 13;
  // The points lie at the inputs -6000, -5000, ... 6000.
  static constexpr int kFirstInput = -6000;
  static constexpr int kInputStep = 1000;

  float values[kPoints] = {};
  int16_t selected = -1;
  uint8_t coarse = 0;
  uint8_t smoothing = 1;  // an edit pulls the neighbours along
  uint8_t rebuild = 1;

  // The curve at an input, times 40; *segment gets the segment the input lies in (inputs
  // beyond the ends take the end segments) and *start its first input.
  float evaluate(int input, int* segment, int* start) const;
  // The selected point by delta (limited to +-100); with smoothing the four neighbours on
  // each side follow by 0.8 x change / distance^3. True when something changed.
  bool applyValueChange(int delta);
  // The selected point (all: every point) back to 0.
  void clearValues(bool all);
  // Each value rounded to the nearest integer, halves away from zero.
  void getValues(int8_t* out13) const;
  void setValues(const int8_t* values13);

  // The polyline over a graph `width` pixels wide (12 segments), 40 pixels above and below
  // the middle line at y 40: each segment's start and three Catmull-Rom points between.
  void buildStroke(Poly* poly, int width) const;

  // Values before the first and after the last point continue the end segments.
  float valueAt(int i) const;
};
