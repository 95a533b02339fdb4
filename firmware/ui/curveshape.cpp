#include "ui/curveshape.h"

#include <math.h>
#include <string.h>

#include <initializer_list>

#include "runtime/fwmath.h"
#include "ui/poly.h"

namespace {
constexpr int8_t kPointCounts[CurveShape::kTypes] = {1, 1, 3, 3, 3, 4, 4, 4, 3, 5, 7, 9, 3};

int8_t clampY(int v) { return int8_t(v > 125 ? 125 : v < -125 ? -125 : v); }
float clamp100(float v) { return v > 100 ? 100 : v < -100 ? -100 : v; }
}  // namespace

float curveSegmentValue(const int8_t* v, int n, int i, float t) {
  const float p0 = i > 0 ? v[i - 1] : 2.0f * v[0] - v[1];
  const float p3 = i + 2 < n ? v[i + 2] : 2.0f * v[n - 1] - v[n - 2];
  return getCatmul(t, p0, v[i], v[i + 1], p3);
}

int CurveShape::pointCount(CurveType t) { return t >= 0 && t < kTypes ? kPointCounts[t] : 0; }

int CurveShape::previewPointCount(CurveType t, int current) {
  switch (t) {
    case 0: return 0;
    case 1: return 1;
    case 2: case 3: case 4: case 8: return 3;
    case 5: case 6: case 7: return 4;
    case 9: return 5;
    case 10: return 7;
    case 11: return 9;
    default: return current;
  }
}

void CurveShape::layOut(int n) {
  if (n <= 0) return;
  const int span = xMax - xMin;
  for (int i = 0; i < n - 1; ++i) x[i] = int8_t(xMin + span * i / (n - 1));
  x[n - 1] = int8_t(xMax);
  x[n / 2] = int8_t((xMin + xMax) / 2);
}

void CurveShape::remember() {
  rememberedType = type;
  memcpy(rememberedX, x, sizeof x);
  memcpy(rememberedY, y, sizeof y);
}

bool CurveShape::applyType(CurveType t, bool reset) {
  options |= REBUILD;
  if (t == type) return false;
  type = t;
  if (t == rememberedType) {
    memcpy(x, rememberedX, sizeof x);
    memcpy(y, rememberedY, sizeof y);
    count = int8_t(pointCount(t));
    return true;
  }
  count = int8_t(pointCount(t));
  static const int8_t kThreeY[3][3] = {{0, 0, 100}, {-100, 0, 0}, {100, 0, 100}};
  static const int8_t kFourX[4] = {-100, 0, 0, 100};
  static const int8_t kFourY[3][4] = {{0, 0, 100, 100}, {-100, -100, 0, 0}, {-100, -100, 100, 100}};
  if (t >= 2 && t <= 4) memcpy(y, kThreeY[t - 2], 3);
  if (t >= 5 && t <= 7) {
    memcpy(x, kFourX, 4);
    memcpy(y, kFourY[t - 5], 4);
    return true;
  }
  if (t == 0 || t == 1) {
    y[0] = 0;
    if (reset) x[0] = int8_t((xMin + xMax) / 2);
  } else if (reset) {
    layOut(count);
  }
  if (!reset) return false;
  if (t >= 8)
    for (int i = 0; i < count; ++i) y[i] = x[i];
  return true;
}

bool CurveShape::applyValues(CurveType t, const int8_t* xs, const int8_t* ys) {
  options |= REBUILD;
  if (t != type) applyType(t, false);
  const size_t n = count > 0 ? size_t(count) : 0;
  if (xs && ys) {
    memcpy(x, xs, n);
    memcpy(y, ys, n);
  }
  rememberedType = t;
  memcpy(rememberedX, x, sizeof x);
  memcpy(rememberedY, y, sizeof y);
  if (selected < count) return false;
  selected = -1;
  return true;
}

void CurveShape::getValues(CurveType* outType, int8_t* xs, int8_t* ys) const {
  // All places, not only the type's points: callers store the whole array.
  if (outType) *outType = type;
  if (xs) memcpy(xs, x, sizeof x);
  if (ys) memcpy(ys, y, sizeof y);
}

void CurveShape::setOption(uint8_t bit, bool on) {
  options = on ? uint8_t(options | bit) : uint8_t(options & ~bit);
  options |= REBUILD;
}

CurveKeyResult CurveShape::editKey(CurveKey key, int repeat) {
  const int step = ((options & COARSE) ? 10 : 1) + repeat / 5;
  const bool has = hasSelection();
  auto leave = [this] {
    selected = -1;
    options &= uint8_t(~COARSE);
    return CURVE_KEY_LEAVE;
  };
  switch (key) {
    case CURVE_KEY_ENTER:
      if (selected >= count - 1) return leave();
      ++selected;
      return CURVE_KEY_HANDLED;
    case CURVE_KEY_ESC:
      if (selected > 0) {
        --selected;
        return CURVE_KEY_HANDLED;
      }
      if (selected == 0) return leave();
      return CURVE_KEY_IGNORED;
    case CURVE_KEY_MENU:
      if (!has) return CURVE_KEY_IGNORED;
      options ^= COARSE;
      return CURVE_KEY_HANDLED;
    case CURVE_KEY_UP:
    case CURVE_KEY_DOWN: {
      if (!has) return CURVE_KEY_IGNORED;
      const int8_t v = clampY(y[selected] + (key == CURVE_KEY_UP ? step : -step));
      if (v == y[selected]) return CURVE_KEY_HANDLED;
      y[selected] = v;
      break;
    }
    case CURVE_KEY_LEFT:
    case CURVE_KEY_RIGHT: {
      if (!has) return CURVE_KEY_IGNORED;
      // The ends keep their x.
      if (selected == 0 || selected == count - 1) return CURVE_KEY_HANDLED;
      int v;
      if (key == CURVE_KEY_LEFT) {
        v = x[selected] - step;
        if (v < x[selected - 1]) v = x[selected - 1];
      } else {
        v = x[selected] + step;
        if (v > x[selected + 1]) v = x[selected + 1];
      }
      if (v == x[selected]) return CURVE_KEY_HANDLED;
      x[selected] = int8_t(v);
      break;
    }
    default:
      return CURVE_KEY_IGNORED;
  }
  remember();
  options |= REBUILD;
  return CURVE_KEY_CHANGED;
}

void CurveShape::buildStroke(Poly* poly, float size) const {
  poly->reset();
  const int span = xMax - xMin;
  // x: the middle of the x range at size / 2; an empty range has no scale.
  auto px = [&](float cx) {
    return (span != 0 ? cx * size / float(span) : 0.0f) - float(xMin) * size / 200.0f;
  };
  auto py = [&](float cy) { return size / 2 - cy * size / 200.0f; };
  if (count == 1) {
    if (type == 1) {
      poly->addPoint(0, py(y[0]));
      poly->addPoint(size, py(y[0]));
    } else if (type == 0) {
      poly->addPoint(-size - float(xMin) * size / 100.0f, size - float(y[0]) * size / 200.0f);
      poly->addPoint(size, -float(y[0]) * size / 200.0f);
    }
  } else if (count == 2) {
    poly->addPoint(0, size);
    poly->addPoint(size, 0);
  } else if (count >= 3) {
    const int n = count > kMaxPoints ? kMaxPoints : count;
    for (int i = 0; i < n; ++i) {
      if ((options & SMOOTH) && i < n - 1) {
        for (int k = 0; k < 8; ++k) {
          const float t = float(k) * 0.125f;
          poly->addPoint(px(mapf(t, 0, 1, x[i], x[i + 1])), py(curveSegmentValue(y, n, i, t)));
        }
      } else {
        poly->addPoint(px(x[i]), py(y[i]));
      }
    }
  }
}

float BalanceShape::valueAt(int i) const {
  if (i < 0) return 2 * values[0] - values[1];
  if (i >= kPoints) return 2 * values[kPoints - 1] - values[kPoints - 2];
  return values[i];
}

float BalanceShape::evaluate(int v, int* segment, int* start) const {
  int seg = 0;
  if (v > -kFirstInput) {
    seg = kPoints - 2;
  } else if (v >= kFirstInput) {
    for (seg = 0; seg < kPoints - 2; ++seg)
      if (v <= (seg + 1) * kInputStep + kFirstInput) break;
  }
  const int first = seg * kInputStep + kFirstInput;
  float t = float(v - first) / float(kInputStep);
  t = t < 0 ? 0 : t > 1 ? 1 : t;
  if (segment) *segment = seg;
  if (start) *start = first;
  return getCatmul(t, valueAt(seg - 1) * 40, valueAt(seg) * 40, valueAt(seg + 1) * 40,
                   valueAt(seg + 2) * 40);
}

bool BalanceShape::applyValueChange(int delta) {
  if (selected < 0 || selected >= kPoints) return false;
  const float old = values[selected];
  const float now = clamp100(old + float(delta));
  if (now == old) return false;
  values[selected] = now;
  if (smoothing) {
    for (int k = 1; k <= 4; ++k) {
      const float share = 0.8f * (now - old) / float(k * k * k);
      for (int j : {selected - k, selected + k})
        if (j >= 0 && j < kPoints) values[j] = clamp100(values[j] + share);
    }
  }
  rebuild = 1;
  return true;
}

void BalanceShape::clearValues(bool all) {
  if (all) {
    for (float& v : values) v = 0;
  } else if (selected >= 0 && selected < kPoints) {
    values[selected] = 0;
  }
  rebuild = 1;
}

void BalanceShape::getValues(int8_t* out) const {
  if (!out) return;
  for (int i = 0; i < kPoints; ++i) out[i] = int8_t(lroundf(values[i]));
}

void BalanceShape::setValues(const int8_t* v) {
  if (v)
    for (int i = 0; i < kPoints; ++i) values[i] = v[i];
  rebuild = 1;
}

void BalanceShape::buildStroke(Poly* poly, int width) const {
  poly->reset();
  auto py = [](float v) { return 40.0f - v * 80.0f / 200.0f; };
  for (int i = 1; i < kPoints; ++i) {
    const float x0 = float((i - 1) * width / 12);
    poly->addPoint(x0, py(values[i - 1]));
    for (int k = 1; k <= 3; ++k) {
      const float t = 0.25f * float(k);
      const float v = getCatmul(t, valueAt(i - 2), valueAt(i - 1), valueAt(i), valueAt(i + 1));
      poly->addPoint(x0 + float(k) * float(width) / 48.0f, py(v));
    }
  }
  poly->addPoint(float(width), py(values[kPoints - 1]));
}
