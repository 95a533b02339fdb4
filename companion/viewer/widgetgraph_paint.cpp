// Painting of the time graph: on its surface (OpenGL or raster) and into pictures for the export.
#include "widgetgraph.h"

#include "shell/widgetmanager.h"
#include "telemetry/helperthreads.h"

#include <QCursor>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QPainter>
#include <QPushButton>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// The curves of a frame as their drawing is worked out, held by value: helpers may still be at
// it after the frame is painted and its variables have changed.
struct CurveJob
{
    TelemetryVar var;  // a copy sharing the samples
    graphmath::CurveScale scale;
    QPen pen;
    QColor fill;  // invalid: not filled
};
// Holds what the helpers need for one frame. It is filled completely before they start and is then
// handed to them as const, so they can read it without a lock.
struct FrameJob
{
    graphmath::Geometry g;
    QRect shown;  // the plot's clip
    double baseline = 0;
    std::vector<CurveJob> curves;
};
// The two lists run in parallel: drawings has one prepared entry for each polyline in lines. The
// polylines are kept as well because paintChart needs their end points for the joins.
struct CurveDrawing
{
    QList<QPolygonF> lines;
    QList<graphmath::CurveLineDrawing> drawings;
};

// The picture as RGB888, converted on this thread: Qt's own conversion of a large picture waits
// for threads of its pool, which a busy machine may not run for a while.
QImage toRgb888(const QImage& canvas)
{
    QImage out(canvas.size(), QImage::Format_RGB888);
    // A null picture comes back if the memory could not be had or the canvas was null.
    if (out.isNull())
        return out;
    const int w = canvas.width();
    const uchar* const from = canvas.constBits();
    // Rows are stepped by their stored length and not by width times pixel size, since QImage pads
    // rows to four bytes: five RGB888 pixels take 15 bytes but a row of 16.
    const qsizetype fromLine = canvas.bytesPerLine();
    uchar* const to = out.bits();
    const qsizetype toLine = out.bytesPerLine();
    for (int y = 0; y < canvas.height(); ++y) {
        // Reading whole QRgb values requires a canvas in a 32-bit format; renderPixmap passes
        // Format_RGB32.
        const QRgb* __restrict s = reinterpret_cast<const QRgb*>(from + y * fromLine);
        uchar* __restrict d = to + y * toLine;
        int x = 0;
        // Four pixels in three words: R0 G0 B0 R1, G1 B1 R2 G2, B2 R3 G3 B3.
        for (; x + 4 <= w; x += 4, s += 4, d += 12) {
            const quint32 p0 = s[0], p1 = s[1], p2 = s[2], p3 = s[3];
            // The lowest byte of each word is the first in memory. With p0 = 0xff112233 and p1 =
            // 0xff445566 the first word is 0x44332211, stored as 11 22 33 44.
            const quint32 words[3] = {
                ((p0 >> 16) & 0xff) | (p0 & 0xff00) | ((p0 & 0xff) << 16) | ((p1 >> 16) & 0xff) << 24,
                ((p1 >> 8) & 0xff) | ((p1 & 0xff) << 8) | ((p2 >> 16) & 0xff) << 16 | ((p2 >> 8) & 0xff) << 24,
                (p2 & 0xff) | ((p3 >> 16) & 0xff) << 8 | (p3 & 0xff00) << 8 | (p3 & 0xff) << 24};
            if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
                std::memcpy(d, words, 12);
            } else {
                // On big-endian machines the bytes are taken out by shifting, lowest first, which
                // gives the same order in memory as the copy above.
                for (int k = 0; k < 12; ++k)
                    d[k] = uchar(words[k / 4] >> (8 * (k % 4)));
            }
        }
        // Takes the one to three pixels left over when the width is not a multiple of four: of 10
        // pixels the loop above does 8 and this one 2.
        for (; x < w; ++x, ++s, d += 3) {
            d[0] = uchar(*s >> 16);
            d[1] = uchar(*s >> 8);
            d[2] = uchar(*s);
        }
    }
    return out;
}

// The frame is let go once the samples are read: a helper that holds it past the frame keeps the
// copies' samples shared, and the program's next change of them copies them all.
CurveDrawing drawingOf(std::shared_ptr<const FrameJob> frame, size_t i)
{
    const CurveJob& curve = frame->curves[i];
    CurveDrawing d;
    d.lines = graphmath::curvePolylines(curve.var, frame->g, curve.scale);
    // These are copied because curve refers into the frame, which may be destroyed by the reset
    // below. Anything further needed from the frame must be read before that reset.
    const QPen pen = curve.pen;
    const QColor fill = curve.fill;
    const QRect shown = frame->shown;
    const double baseline = frame->baseline;
    frame.reset();
    d.drawings.reserve(d.lines.size());
    for (const QPolygonF& line : std::as_const(d.lines))
        d.drawings.append(graphmath::prepareCurveLine(line, pen, shown, baseline, fill));
    return d;
}

}  // namespace

void WidgetGraph::applyClearColor()
{
    // The clear colour belongs to the current context, so without one there is nothing to set it
    // on.
    QOpenGLContext* ctx = QOpenGLContext::currentContext();
    if (ctx == nullptr)
        return;
    ctx->functions()->glClearColor(float(colorBackground.redF()), float(colorBackground.greenF()),
                                   float(colorBackground.blueF()), float(colorBackground.alphaF()));
}

void WidgetGraph::initializeGL()
{
    applyClearColor();
}

void WidgetGraph::paintGL()
{
    // A theme change just sets the flag; it is acted on here because Qt makes the context current
    // for this call.
    if (backgroundChanged) {
        applyClearColor();
        backgroundChanged = false;
    }
    if (QOpenGLContext* ctx = QOpenGLContext::currentContext())
        ctx->functions()->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The drawing code divides by timeWindow, so a window of 0 or less is replaced by 30 seconds
    // before any of it runs.
    if (timeWindow <= 0)
        timeWindow = 30000;
    QPainter painter;
    if (!painter.begin(openGLSurface))
        return;
    // With no curves the frame consists of the cleared background.
    if (!shown.isEmpty())
        renderBitmap(painter, width(), height(), false);
}

void WidgetGraph::paintEvent(QPaintEvent*)
{
    // With an OpenGL surface the picture is made in paintGL, and painting here as well would be a
    // second drawing of the same graph.
    if (openGLSurface != nullptr)
        return;
    if (timeWindow <= 0)
        timeWindow = 30000;
    {
        // The inner block ends the painter before frameSwapped is emitted, so receivers run when
        // drawing on the widget is over.
        QPainter painter(this);
        painter.fillRect(rect(), colorBackground);
        if (!shown.isEmpty())
            renderBitmap(painter, width(), height(), false);
    }
    emit frameSwapped();
}

// Draws at the requested size, independent of the widget's own, on white instead of the theme's
// background. A size QImage cannot create gives a null picture.
QImage WidgetGraph::renderPixmap(int width, int height)
{
    // Drawn in the raster engine's own 32-bit format, whose blending is several times faster
    // than that of 24-bit pixels, and handed over as RGB888.
    QImage canvas(width, height, QImage::Format_RGB32);
    if (canvas.isNull())
        return QImage();
    canvas.fill(Qt::white);
    if (timeWindow <= 0)
        timeWindow = 30000;
    {
        // The painter has to end before the pixels are read for the conversion, hence the inner
        // block.
        QPainter painter(&canvas);
        renderBitmap(painter, width, height, true);
    }
    if (analysisBtn->isHidden())
        analysisBtn->setVisible(true);
    return toRgb888(canvas);
}

// Shared by the screen and the export; positions come from w and h, not from the widget. The order
// sets what covers what: grid lines lie under the curves, with markers, time axis and message
// icons drawn afterwards.
void WidgetGraph::renderBitmap(QPainter& painter, int w, int h, bool forExport)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const graphmath::Geometry g = geometryFor(w, h);
    if (showGrid) {
        painter.setClipping(false);
        QPen pen(colorGrid, 1, Qt::DashLine);
        doForTimestep(painter, w, [&](QPainter& p, qint64 t) {
            p.setPen(pen);
            // t counts from the left edge of the window, not from 0 of the recording. On a plot
            // 500 wide with a window of 30000, t = 6000 lies 100 pixels right of plotLeft. The
            // cast keeps the division from being done in integers.
            const double x = g.plotLeft() + double(g.plotWidth()) * t / timeWindow;
            p.drawLine(QPointF(x, h - 28), QPointF(x, 16));
        }, true);
    }
    // The height comes before the width here, and paintTimeMarkers has its flag between the two.
    // They are plain ints, so a swapped pair would still compile.
    paintChart(painter, h, w);
    if (analysisBtn->isHidden())
        analysisBtn->setVisible(true);
    paintTimeMarkers(w, forExport, h, painter);
    paintAxisX(painter, w, h, forExport);
    paintMessages(painter, w, h);
}

void WidgetGraph::doForTimestep(QPainter& painter, int w,
                                const std::function<void(QPainter&, qint64)>& callback, bool allSteps)
{
    if (shown.isEmpty())
        return;
    // Every shown curve takes one axis column from the width, so adding a curve narrows the plot
    // and can change the time steps.
    const int plotWidth = w - (legendColumn + axisColumn * int(shown.size()));
    graphmath::forEachTimestep(firstTime, timeWindow, plotWidth, allSteps,
                               [&](qint64 t) { callback(painter, t); });
}

// Works in three passes: it collects what each curve needs into a frame, starts the helpers on it,
// then paints legend, axis and curve one after the other while they work. At the end the copies'
// summaries go back to the variables.
void WidgetGraph::paintChart(QPainter& painter, int h, int w)
{
    const graphmath::Geometry g = geometryFor(w, h);
    const int x0 = g.plotLeft();
    const TelemetryDataPackage* pkg = package();
    int legendY = 20;
    uint32_t previousSensor = 0;
    // The curves are thinned and their pixels worked out on helpers while the frame is painted;
    // a curve no helper has finished when it is to be drawn is worked out here.
    const auto frame = std::make_shared<FrameJob>();
    frame->g = g;
    // The two-point form of QRect includes both corners, so the clip reaches column w - 1 and row
    // h - 26, just above the baseline at h - 25.
    frame->shown = QRect(QPoint(x0, 12), QPoint(w - 1, h - 26));
    frame->baseline = h - 25;
    frame->curves.reserve(size_t(shown.size()));
    for (const TelemetryVar* var : std::as_const(shown)) {
        const TelemetryProperties record = recordFor(var);
        const double minimum = record.autoRange ? var->getMinDouble() : record.rangeMin;
        const double maximum = record.autoRange ? var->getMaxDouble() : record.rangeMax;
        CurveJob curve{*var,
                       graphmath::CurveScale{minimum, graphmath::axisScale(minimum, maximum, h), record.valueOffset},
                       QPen(QBrush(record.color), record.lineWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin),
                       QColor()};
        if (record.fillChart) {
            curve.fill = record.color;
            // fillTransparency is used as the alpha value: 0 makes the fill invisible and 255
            // makes it solid.
            curve.fill.setAlpha(record.fillTransparency);
        }
        frame->curves.push_back(std::move(curve));
    }
    // Helpers get a weak reference, so one that starts after this method has returned finds the
    // frame gone and gives an empty drawing. While the curves are being painted the local pointer
    // keeps the frame alive, so locking succeeds.
    const std::weak_ptr<const FrameJob> held = frame;
    helperthreads::RedoneParts<CurveDrawing> drawings(size_t(shown.size()), helperthreads::available(),
                                                      [held](size_t i) {
                                                          std::shared_ptr<const FrameJob> f = held.lock();
                                                          return f ? drawingOf(std::move(f), i) : CurveDrawing();
                                                      });
    for (int i = 0; i < shown.size(); ++i) {
        const TelemetryVar* var = shown.at(i);
        const TelemetryProperties record = recordFor(var);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);

        QFont legendFont;
        legendFont.setStyleStrategy(QFont::PreferAntialias);
        legendFont.setWeight(QFont::Bold);
        painter.setFont(legendFont);
        // The previous curve left the plot clip on, which would cut off this curve's legend text
        // and axis.
        painter.setClipping(false);
        QPen curvePen(QBrush(record.color), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
        // The sensor's name is written when it differs from that of the curve before. Curves of
        // sensors A, A, B, A therefore get three headings. If the sensor is not found, the heading
        // takes no space.
        if (i == 0 || var->getSensorID() != previousSensor) {
            const TelemetrySensor* sensor = pkg != nullptr ? pkg->getConstSensorByParam(var) : nullptr;
            if (sensor != nullptr) {
                painter.setPen(colorText);
                painter.drawText(5, legendY + 5, sensor->getName());
                legendY += 20;
            }
        }
        previousSensor = var->getSensorID();
        painter.setPen(curvePen);
        painter.drawText(10, legendY, QStringLiteral("%1 [%2]").arg(var->getName(), var->getUnit()));
        legendY += 20;

        // Limits and scale are worked out as for the curve's job above; if the two differed, the
        // ticks would no longer fit the curve.
        const double minimum = record.autoRange ? var->getMinDouble() : record.rangeMin;
        const double maximum = record.autoRange ? var->getMaxDouble() : record.rangeMax;
        const double scale = graphmath::axisScale(minimum, maximum, h);
        const double step = graphmath::labelStep(maximum - minimum, var->getType() == TelemetryItem::Gps);
        const double spacing = graphmath::tickSpacing(step, scale);
        const int decimals = graphmath::tickDecimals(spacing);

        const int xa = legendColumn + axisColumn * (i + 1) - 5;
        painter.drawLine(xa, 16, xa, h - 25);

        QFont tickFont = legendFont;
        tickFont.setWeight(QFont::Normal);
        painter.setFont(tickFont);
        QPen gridPen = curvePen;
        gridPen.setStyle(Qt::DashLine);
        QColor gridColor = record.color.darker(120);
        gridColor.setAlpha(50);
        gridPen.setColor(gridColor);
        // Starts at a multiple of the spacing near the value at the plot's bottom, which is
        // minimum minus valueOffset. For a bottom of 7 and a spacing of 5 this is 5, below the
        // plot; for -7 it is -5, as fmod keeps the sign.
        double f = minimum - std::fmod(minimum - record.valueOffset, spacing) - record.valueOffset;
        // A scale of 0 (or an inverted manual range) draws its first tick only.
        for (int guard = 0; std::isfinite(f) && guard < 10000; ++guard) {
            const long ty = std::lround((h - 25) - (f - minimum + record.valueOffset) * scale);
            if (ty <= 15)
                break;
            // A first tick below the baseline is passed over without being drawn, and the loop
            // goes on to the next.
            if (ty < h - 24) {
                painter.setPen(curvePen);
                painter.drawLine(xa - 3, int(ty), xa + 3, int(ty));
                painter.drawText(QRect(QPoint(xa - 3 - axisColumn, int(ty) - 10), QPoint(xa - 7, int(ty) + 9)),
                                 Qt::AlignRight | Qt::AlignVCenter, graphmath::tickLabel(f, decimals));
                if (record.showGrid) {
                    painter.setPen(gridPen);
                    painter.drawLine(x0, int(ty), w - 1, int(ty));
                }
                if (!(scale > 0))
                    break;
            }
            f += spacing;
        }

        // Up to here the pen was 1 pixel wide for axis, ticks and text; the curve itself uses the
        // width from its record.
        curvePen.setWidthF(record.lineWidth);
        painter.setClipRect(QRect(QPoint(x0, 12), QPoint(w - 1, h - 26)));
        painter.setClipping(true);
        const CurveDrawing drawing = drawings.result(size_t(i));
        const QList<QPolygonF>& lines = drawing.lines;
        painter.setRenderHint(QPainter::Antialiasing);
        QColor joinColor = record.color.darker(120);
        joinColor.setAlpha(70);
        painter.setPen(QPen(joinColor));
        // Gaps between consecutive pieces are bridged by a faint straight line from the last point
        // of one to the first of the next. Each polyline must hold at least one point for this; a
        // single piece needs no bridge.
        for (int k = 1; k < lines.size(); ++k)
            painter.drawLine(lines.at(k - 1).last(), lines.at(k).first());
        const CurveJob& curve = frame->curves[size_t(i)];
        for (const graphmath::CurveLineDrawing& line : drawing.drawings)
            graphmath::paintCurveLine(painter, line, curvePen, curve.fill);
    }
    // Summaries of the samples made on the copies stay with the variables.
    for (qsizetype i = 0; i < shown.size(); ++i)
        shown.at(i)->keepExtremesOf(frame->curves[size_t(i)].var);
}

void WidgetGraph::paintAxisX(QPainter& painter, int w, int h, bool)
{
    painter.setRenderHint(QPainter::Antialiasing);
    // paintChart may leave its clip on; the ticks and labels here lie partly below the plot and
    // would be cut off.
    painter.setClipping(false);
    if (shown.isEmpty())
        return;
    const graphmath::Geometry g = geometryFor(w, h);
    const int y = h - 25;
    painter.setPen(QPen(colorText, 1, Qt::SolidLine));
    painter.drawLine(g.plotLeft() - 5, y, w - 1, y);
    const double perMs = double(g.plotWidth()) / timeWindow;
    doForTimestep(painter, w, [&](QPainter& p, qint64 t) {
        const int x = int(std::lround(g.plotLeft() + perMs * t));
        p.drawLine(x, y - 3, x, y + 3);
    }, true);
    // Labels are placed left to right; one that would come too near the one before is left out.
    const QFontMetrics fm = painter.fontMetrics();
    QStringList labels;
    QList<QPair<int, int>> places;
    doForTimestep(painter, w, [&](QPainter&, qint64 t) {
        labels.append(graphmath::timeLabel(firstTime + t));
        // The text has to be appended first, since its width is measured through labels.last().
        // Both lists then have matching indexes.
        places.append({int(std::lround(g.plotLeft() + perMs * t)), fm.horizontalAdvance(labels.last())});
    }, false);
    // At least a digit's width between two labels.
    const QList<int> lefts = graphmath::placeTimeLabels(places, w - 2, fm.horizontalAdvance(QLatin1Char('0')));
    for (qsizetype i = 0; i < labels.size(); ++i) {
        // A negative position marks a label that was left out for lack of room; its tick mark has
        // already been drawn.
        if (lefts.at(i) >= 0)
            painter.drawText(lefts.at(i), y + 8 + fm.height() / 2, labels.at(i));
    }
}

void WidgetGraph::paintMessages(QPainter& painter, int w, int h)
{
    const TelemetryDataPackage* pkg = package();
    if (!showMessages || shown.isEmpty() || pkg == nullptr)
        return;
    const graphmath::Geometry g = geometryFor(w, h);
    painter.setClipRect(QRect(QPoint(g.plotLeft(), 12), QPoint(w - 1, h - 26)));
    painter.setClipping(true);
    QFont font;
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.4);
    painter.setFont(font);
    const int fontHeight = painter.fontMetrics().height();
    // mouseMoveEvent uses the same formula to find the icon under the pointer, so the two have to
    // change together.
    const int iconY = h - 41 - helpIcon.height();
    long lastX = 0;
    const auto& messages = pkg->getConstMessages();
    for (int i = 0; i < messages.size(); ++i) {
        const TelemetryMessage& m = messages.at(i);
        if (m.getTimestamp() < firstTime || m.getTimestamp() > firstTime + timeWindow)
            continue;
        const long x = std::lround(g.xAt(double(m.getTimestamp())));
        // Icons are thinned against the last one drawn, not the last one looked at: at x = 200,
        // 203 and 206 the second is skipped and the third, 6 pixels from the first, is drawn.
        if (std::labs(x - lastX) <= 4)
            continue;
        QString glyph;
        const char alarm = m.getAlarm();
        // An alarm character takes precedence over the class and is shown itself if it is a letter
        // or digit. The cast to uchar keeps codes above 127 from turning negative. Without an
        // alarm, classes 0 and 1 get no glyph and so the help icon.
        if (alarm != 0)
            glyph = QChar(uchar(alarm)).isLetterOrNumber() ? QString(QChar(uchar(alarm))) : QStringLiteral("!");
        else if (m.getClass() == 2)
            glyph = QStringLiteral("W");
        else if (m.getClass() == 3 || m.getClass() == 4)
            glyph = QStringLiteral("E");
        else if (m.getClass() >= 5)
            glyph = QStringLiteral("!");
        if (glyph.isEmpty()) {
            painter.drawPixmap(int(x) - helpIcon.width() / 2, iconY, helpIcon);
        } else {
            painter.drawPixmap(int(x) - alertIcon.width() / 2, iconY, alertIcon);
            painter.setPen(colorText);
            const int gw = painter.fontMetrics().boundingRect(glyph).width();
            painter.drawText(int(x) - gw / 2, iconY + alertIcon.height() - fontHeight / 3, glyph);
        }
        lastX = x;
        if (i != messages.size() - 1)
            continue;
        // The newest message shows its text while it fades out.
        bool drawText = false;
        // The fade counts painted frames, not time: 10 less per frame. The alpha is capped at 255,
        // so starting from 490 the text stays solid for 24 frames, down to 260, and then grows
        // fainter until 0.
        if (m.getTimestamp() == lastMessageTime) {
            if (messageFade > 0) {
                messageFade = qint16(messageFade - 10);
                drawText = true;
            }
        } else {
            lastMessageTime = m.getTimestamp();
            // Outside logging the fade starts at 0, so the newest message of such a recording does
            // not show its text by itself.
            messageFade = logging ? 490 : 0;
            drawText = logging;
        }
        if (drawText) {
            // Asks for another frame, without which the fade would stop at its present strength
            // until something else caused a repaint.
            markDirty();
            QPen pen = painter.pen();
            QColor c(Qt::black);
            c.setAlpha(std::min<int>(messageFade, 255));
            pen.setColor(c);
            painter.setPen(pen);
            painter.drawText(int(x) + helpIcon.width(), iconY + helpIcon.height() - fontHeight / 3, m.getMessage());
        }
    }
    painter.setFont(QFont());
}

void WidgetGraph::paintTimeMarkers(int w, bool forExport, int h, QPainter& painter)
{
    // The analysis is part of an exported picture too, while the markers below belong to the
    // screen and are left out there.
    paintAnalysis(painter, w, h);
    if (forExport || shown.isEmpty())
        return;
    const graphmath::Geometry g = geometryFor(w, h);
    // A time set from outside takes the place of the pointer's line, so at most one of the two is
    // drawn. The external one gets a dashed line and a filled triangle under the axis.
    if (timestampOverride && !adjusting) {
        const long x = std::lround(g.xAt(double(externalTime)));
        if (x > g.plotLeft() && x < w) {
            painter.setPen(QPen(colorMarker, 2, Qt::DashLine));
            painter.drawLine(int(x) + 1, 16, int(x) + 1, h - 25);
            painter.setPen(QPen(colorMarker, 2, Qt::SolidLine));
            painter.setBrush(colorMarker);
            const QPoint triangle[3] = {QPoint(int(x) + 1, h - 21), QPoint(int(x) + 6, h - 5), QPoint(int(x) - 5, h - 5)};
            painter.drawPolygon(triangle, 3);
            // Reset so that shapes drawn later with this painter are not filled with the marker
            // colour.
            painter.setBrush(Qt::NoBrush);
        }
    } else if (!timestampOverride && !selecting) {
        // The pointer is asked for at paint time, so the line is right even when the frame was
        // caused by new data and not by a mouse move.
        const QPoint c = mapFromGlobal(QCursor::pos());
        if (c.x() > g.plotLeft() && c.x() < w && c.y() > 16 && c.y() < h - 25) {
            painter.setPen(QPen(colorMarker, 2, Qt::DotLine));
            painter.drawLine(c.x() + 1, 16, c.x() + 1, h - 25);
        }
    }
}
