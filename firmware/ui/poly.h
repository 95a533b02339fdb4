// Anti-aliased filled polygons and stroked polylines, drawn onto the screen through a drawing
// surface or into a picture. The outline of the last shape is kept, so drawing it again in
// another colour or opacity costs no rebuilding.
#pragma once

#include <stdint.h>

#include "runtime/media.h"
#include "runtime/vector.h"
#include "ui/aggadapter.h"

class DisplayAdapter;

struct Point {
  float x = 0;
  float y = 0;
  Point() {}
  Point(float x_, float y_) : x(x_), y(y_) {}
};

class Poly {
public:
  static constexpr uint16_t kMaxPoints = 256;

  const Media::MediaImage* image = nullptr;  // null: the screen
  int ownerRef = -2;

  // A renderer for the screen: setDisplay attaches it before every drawing.
  Poly();
  // A renderer for a picture (null: a renderer without a target).
  Poly(const Media::MediaImage* picture, int ownerRef);
  Poly(const Poly&) = delete;
  Poly& operator=(const Poly&) = delete;

  // Screen renderer: coordinates become relative to the surface's clip rectangle, and nothing
  // is drawn outside it. A picture renderer ignores it.
  void setDisplay(DisplayAdapter* surface);
  // A point beyond the 256th is dropped.
  void addPoint(float x, float y);
  void reset();
  void setOpacity(float value) { opacity = value; }
  // Clips polygons (not polylines) to the rectangle.
  void setClipping(float x, float y, float width, float height);
  void resetClipping();
  // Colour words AABBGGRR; the alpha byte is ignored, the opacity decides.
  void renderPolygon(uint32_t color);
  void renderPolyline(float width, uint32_t color);

  const Vector<Point>& pointList() const { return points; }
  const Vector<Point>& left() const { return leftSide; }
  const Vector<Point>& right() const { return rightSide; }
  bool isChanged() const { return changed; }
  float width() const { return lineWidth; }
  // Times an outline was handed to the rasteriser since construction (rebuilds only).
  unsigned outlineBuilds() const { return builds; }

private:
  void render(uint32_t color);
  void endPoint(const Point& p, const Point& towards, bool start);
  void getCoords(const Point& a, const Point& b, const Point& c);
  void clipPolygon();
  static void clip(const Vector<Point>& in, Vector<Point>& out, const Point& a, const Point& b,
                   int orientation);
  static void edgeClip(const Point& prev, const Point& cur, const Point& a, const Point& b,
                       Vector<Point>& out);
  void moveTo(const Point& p);
  void lineTo(const Point& p);

  agg::rendering_buffer buffer;
  aggx::Rasterizer rasterizer;
  Vector<Point> points;
  Vector<Point> leftSide;
  Vector<Point> rightSide;
  bool changed = true;
  float lineWidth = 0;
  float opacity = 1.0f;
  float clipX = 0, clipY = 0, clipW = 0, clipH = 0;
  bool clipping = false;
  bool hasOutline = false;
  unsigned builds = 0;
};
