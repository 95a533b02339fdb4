/*
 * Turns a list of points into an outline in the rasteriser and paints it into the attached buffer,
 * which belongs to a picture or is set by setDisplay. A polygon is clipped if asked and traced as
 * it is; a polyline is first widened into a left and a right side, which are then joined into one
 * closed ring. The flags changed and hasOutline, together with lineWidth, decide whether the
 * outline held by the rasteriser can be painted again or must be rebuilt.
 */
#include "ui/poly.h"

#include <math.h>

#include "ui/polysurface.h"

namespace {
constexpr float kEpsilon = 1e-6f;

int sign(float v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// Offset of length h at right angles to d: (-d.y, d.x) * h / |d|, without the division for a
// vector shorter than 1e-6.
Point normal(float dx, float dy, float h) {
  const float len = sqrtf(dx * dx + dy * dy);
  Point n(-dy * h, dx * h);
  if (len > kEpsilon) {
    n.x /= len;
    n.y /= len;
  }
  return n;
}

// 1/256 pixel, truncated toward zero.
int subpixel(float v) {
  // 1.5 becomes 384. NaN, the one value unequal to itself, becomes 0, and large values are limited
  // because converting a float outside the range of int is undefined.
  const float s = v * 256.0f;
  if (!(s == s)) return 0;
  if (s > 2.0e9f) return 2000000000;
  if (s < -2.0e9f) return -2000000000;
  return int(s);
}
}  // namespace

Poly::Poly() {
  points.maximum = kMaxPoints;
  leftSide.maximum = kMaxPoints;
  rightSide.maximum = kMaxPoints;
}

Poly::Poly(const Media::MediaImage* picture, int ref) : Poly() {
  image = picture;
  ownerRef = ref;
  // Rows are taken as packed, so a 24-bit picture 100 wide has 300 bytes a row. The buffer only
  // refers to the pixels, which must outlive this renderer's drawing.
  if (picture && picture->pixels)
    buffer.attach(picture->pixels, picture->width, picture->height,
                  int(polysurface::bitsPerPixel(*picture) / 8) * picture->width);
}

void Poly::setDisplay(DisplayAdapter* surface) {
  if (image) return;
  buffer.attach(nullptr, 0, 0, 0);  // an empty surface leaves nothing attached
  if (surface) polysurface::attach(surface, buffer);
}

void Poly::addPoint(float x, float y) {
  points.append(Point(x, y));
  changed = true;
}

// The clip rectangle and the opacity stay as they are.
void Poly::reset() {
  points.setSize(0);
  leftSide.setSize(0);
  rightSide.setSize(0);
  lineWidth = 0;
  changed = true;
}

void Poly::setClipping(float x, float y, float w, float h) {
  clipX = x;
  clipY = y;
  clipW = w;
  clipH = h;
  clipping = true;
  changed = true;
}

void Poly::resetClipping() {
  if (!clipping) return;
  clipping = false;
  changed = true;
}

void Poly::moveTo(const Point& p) { rasterizer.moveTo(subpixel(p.x), subpixel(p.y)); }
void Poly::lineTo(const Point& p) { rasterizer.lineTo(subpixel(p.x), subpixel(p.y)); }

void Poly::render(uint32_t color) {
  uint8_t alpha;
  if (opacity < 0) {
    alpha = 0;
  } else if (opacity > 1) {
    alpha = 255;
  } else {
    // Truncates: an opacity of 0.5 gives 127.
    alpha = uint8_t(opacity * 255.0f);
  }
  const bool bgra = image && polysurface::bitsPerPixel(*image) != 24;
  rasterizer.render(buffer, bgra ? aggx::SPAN_BGRA32 : aggx::SPAN_RGB24, color, alpha);
}

void Poly::renderPolygon(uint32_t color) {
  if (points.count < 2) return;
  // A width other than 0 means that the stored outline is a polyline's, so it cannot be reused for
  // the filled shape.
  if (lineWidth != 0) {
    lineWidth = 0;
  } else if (!changed && hasOutline) {
    render(color);
    return;
  }
  changed = false;
  leftSide.setSize(0);
  rightSide.setSize(0);
  hasOutline = false;
  // Clipping overwrites the point list. Widening or removing the rectangle later does not bring
  // the lost points back; the shape has to be added again.
  if (clipping) {
    clipPolygon();
    if (points.count < 2) return;
  }
  rasterizer.reset();
  moveTo(points[0]);
  for (unsigned i = 1; i < points.count; ++i) lineTo(points[i]);
  hasOutline = true;
  ++builds;
  render(color);
}

void Poly::renderPolyline(float width, uint32_t color) {
  if (points.count < 2) return;
  // NaN never equals itself, so a NaN width rebuilds the outline on every call.
  if (width != lineWidth || width != width || lineWidth != lineWidth) {
    changed = true;
    lineWidth = width;
  } else if (!changed && hasOutline) {
    render(color);
    return;
  }
  leftSide.setSize(0);
  rightSide.setSize(0);
  endPoint(points[0], points[1], true);
  for (unsigned i = 1; i + 1 < points.count; ++i) getCoords(points[i - 1], points[i], points[i + 1]);
  endPoint(points[points.count - 1], points[points.count - 2], false);
  changed = false;
  rasterizer.reset();
  hasOutline = false;
  if (leftSide.count == 0) return;
  // Down the left side and back up the right one gives a single closed ring. A line from (0, 0) to
  // (10, 0) of width 4 becomes (0, -2), (10, -2), (10, 2), (0, 2).
  moveTo(leftSide[0]);
  for (unsigned i = 1; i < leftSide.count; ++i) lineTo(leftSide[i]);
  for (int i = int(rightSide.count) - 1; i >= 0; --i) lineTo(rightSide[unsigned(i)]);
  hasOutline = true;
  ++builds;
  render(color);
}

// A flat end at p; at the start the offset is taken towards the next point, at the end
// towards the point before, so both sides keep their meaning along the line.
void Poly::endPoint(const Point& p, const Point& towards, bool start) {
  const Point n = normal(towards.x - p.x, towards.y - p.y, lineWidth / 2);
  if (start) {
    leftSide.append(Point(p.x - n.x, p.y - n.y));
    rightSide.append(Point(p.x + n.x, p.y + n.y));
  } else {
    leftSide.append(Point(p.x + n.x, p.y + n.y));
    rightSide.append(Point(p.x - n.x, p.y - n.y));
  }
}

// The join at b between a -> b and b -> c: a sharp inner corner and a bevelled outer one.
void Poly::getCoords(const Point& a, const Point& b, const Point& c) {
  const float h = lineWidth / 2;
  // The sign tells which side is the inside of the bend. For (0, 0), (10, 0), (10, 10) and width 4
  // it is positive: the right side gets the inner corner (8, 2), the left side gets (10, -2) and
  // (12, 0).
  const float turn = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  const float s = turn > 0 ? 1.0f : -1.0f;
  auto outward = [&](const Point& p, const Point& q) {
    const float dx = q.x - p.x, dy = q.y - p.y;
    const float len = sqrtf(dx * dx + dy * dy);
    Point e(s * dy * h, -s * dx * h);
    if (len > kEpsilon) {
      e.x /= len;
      e.y /= len;
    }
    return e;
  };
  const Point e1 = outward(a, b);
  const Point e2 = outward(b, c);
  Vector<Point>& inner = s > 0 ? rightSide : leftSide;
  Vector<Point>& outer = s > 0 ? leftSide : rightSide;

  // Inner corner: segment (a - e1) -> (b - e1) against (c - e2) -> (b - e2).
  const Point p1(a.x - e1.x, a.y - e1.y), p2(b.x - e1.x, b.y - e1.y);
  const Point q1(c.x - e2.x, c.y - e2.y), q2(b.x - e2.x, b.y - e2.y);
  const float rx = p2.x - p1.x, ry = p2.y - p1.y;
  const float sx = q2.x - q1.x, sy = q2.y - q1.y;
  const float den = rx * sy - ry * sx;
  // Parallel segments, or offsets that do not cross within their lengths, add no inner point; that
  // side then runs straight on to its next point.
  if (den > kEpsilon || den < -kEpsilon) {
    const float t = ((q1.x - p1.x) * sy - (q1.y - p1.y) * sx) / den;
    const float u = ((q1.x - p1.x) * ry - (q1.y - p1.y) * rx) / den;
    if (t >= 0 && t <= 1 && u >= 0 && u <= 1) inner.append(Point(p1.x + t * rx, p1.y + t * ry));
  }
  outer.append(Point(b.x + e1.x, b.y + e1.y));
  outer.append(Point(b.x + e2.x, b.y + e2.y));
}

// Sutherland-Hodgman against the clip rectangle; the point list becomes the clipped polygon.
void Poly::clipPolygon() {
  const Point corners[4] = {Point(clipX, clipY), Point(clipX + clipW, clipY),
                            Point(clipX + clipW, clipY + clipH), Point(clipX, clipY + clipH)};
  // Gives the direction in which the corners run, so a rectangle with one negative side still
  // keeps its inside.
  const int o = sign((corners[1].x - corners[0].x) * (corners[2].y - corners[0].y) -
                     (corners[2].x - corners[0].x) * (corners[1].y - corners[0].y));
  Vector<Point> work;
  work.maximum = kMaxPoints * 2;
  for (unsigned i = 0; i < points.count; ++i) work.append(points[i]);
  for (int e = 0; e < 4; ++e) {
    // Starts with the edge from the last corner to the first; each edge works on the result of the
    // one before.
    const Point& a = corners[(e + 3) % 4];
    const Point& b = corners[e];
    Vector<Point> next;
    next.maximum = kMaxPoints * 2;
    clip(work, next, a, b, o);
    work.setSize(0);
    for (unsigned i = 0; i < next.count; ++i) work.append(next[i]);
    if (work.count == 0) break;
  }
  points.setSize(0);
  for (unsigned i = 0; i < work.count; ++i) points.append(work[i]);
}

void Poly::clip(const Vector<Point>& in, Vector<Point>& out, const Point& a, const Point& b,
                int o) {
  if (in.count == 0) return;
  auto side = [&](const Point& p) {
    return sign((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x));
  };
  Point prev = in[in.count - 1];
  // The last point goes out first, as the start of the closing edge, so the loop leaves it out at
  // its end. A point lying on the edge counts as inside.
  if (side(prev) != -o) out.append(prev);
  for (unsigned i = 0; i < in.count; ++i) {
    const Point& cur = in[i];
    const int sp = side(prev), sc = side(cur);
    // The crossing goes out before cur to keep the points in order along the contour. A point on
    // the edge makes no crossing, since it is kept itself.
    if (sp != 0 && sc != 0 && sp != sc) edgeClip(prev, cur, a, b, out);
    if (i + 1 < in.count && sc != -o) out.append(cur);
    prev = cur;
  }
}

void Poly::edgeClip(const Point& prev, const Point& cur, const Point& a, const Point& b,
                    Vector<Point>& out) {
  const float w = (b.y - a.y) * (cur.x - prev.x) - (b.x - a.x) * (cur.y - prev.y);
  if (fabsf(w) < kEpsilon) return;
  // The share of the way from prev to cur: from (0, 0) to (10, 0) against the edge x = 4 it is
  // 0.4, giving (4, 0).
  const float t = ((a.x - prev.x) * (b.y - a.y) - (a.y - prev.y) * (b.x - a.x)) / w;
  if (t > 0 && t < 1) out.append(Point(prev.x + t * (cur.x - prev.x), prev.y + t * (cur.y - prev.y)));
}
