#include "graphmath.h"

#include "telemetry/telemetrymodel.h"

#include <cmath>
#include <cstdlib>

namespace graphmath {

qint64 timeStep(double window)
{
    struct Row
    {
        double upTo;
        qint64 step;
    };
    static const Row rows[] = {
        {20000, 1000},    {60000, 5000},     {120000, 10000},    {240000, 20000},     {480000, 40000},
        {960000, 60000},  {3600000, 120000}, {14400000, 300000}, {28800000, 1200000},
    };
    for (const Row& row : rows) {
        if (window <= row.upTo)
            return row.step;
    }
    return std::lround(window / 15);
}

void forEachTimestep(qint64 firstTime, double window, int plotWidth, bool allSteps,
                     const std::function<void(qint64)>& callback)
{
    const qint64 step = timeStep(window);
    if (step <= 0 || !(window > 0))
        return;
    const qint64 r = firstTime % step;
    const qint64 offset = r <= 0 ? -r : step - r;
    qint64 k = (firstTime + offset) / step;
    const int d = int(double(qint64(plotWidth) * step) / window);
    const int every = d < 10 ? 10 : d < 20 ? 5 : d < 40 ? 2 : 1;
    for (qint64 t = offset; t <= window; t += step, ++k) {
        if (allSteps || k % every == 0)
            callback(t);
    }
}

QString timeLabel(qint64 ms)
{
    const long s = std::lround(double(ms) / 1000.0);
    QString text = s < 0 ? QStringLiteral("-") : QString();
    const long a = std::labs(s);
    if (a >= 3600)
        text += QString::number(a / 3600) + QLatin1Char(':');
    text += QStringLiteral("%1:%2").arg((a / 60) % 60, 2, 10, QLatin1Char('0')).arg(a % 60, 2, 10, QLatin1Char('0'));
    return text;
}

double axisScale(double minimum, double maximum, int h)
{
    const double r = maximum - minimum;
    if (std::min(std::fabs(minimum), std::fabs(maximum)) < std::fabs(r) * 1e12)
        return (h - 41) / r * 0.99;
    return 0;
}

double labelStep(double range, bool gps)
{
    double step = gps ? 0.001 : 0.1;
    // A range beyond any double's reach stops at the largest finite step.
    for (int i = 0; i < 400 && step < range * 0.25; ++i)
        step *= 10;
    return step / 10;
}

double tickSpacing(double step, double scale)
{
    double spacing = step;
    if (scale > 0 && step > 0) {
        for (int i = 0; i < 100000 && scale * spacing < 20; ++i)
            spacing += step;
    }
    return spacing;
}

int tickDecimals(double spacing)
{
    if (spacing < 0.01)
        return 3;
    if (spacing < 1)
        return 2;
    if (spacing <= 10)
        return 1;
    return 0;
}

QList<QPolygonF> curvePolylines(const TelemetryVar& var, const Geometry& g, const CurveScale& c)
{
    QList<QPolygonF> lines;
    const QList<TelemetryItem>& items = var.getConstItems();
    int start = var.getIndexByTimestamp(g.firstTime);
    if (start < 0)
        return lines;
    if (start > 0)
        --start;
    const qint64 end = qint64(std::llround(double(g.firstTime) + g.window));
    int last = int(items.size()) - 1;
    for (int i = start; i < int(items.size()); ++i) {
        if (items.at(i).getTimestamp() >= end) {
            last = i;
            break;
        }
    }
    if (last == 0)
        return lines;
    const int w = g.width;
    const int stride = (w > 0 && last - start > w) ? (last - start) / w : 1;
    const int x0 = g.plotLeft();
    const qint64 p = g.plotWidth();
    const double base = g.height - 25;
    auto pointOf = [&](qint64 t, double v) {
        return QPointF(x0 + double(p * t) / g.window, base - (v - c.minimum) * c.scale);
    };

    QPolygonF line;
    qint64 previous = 0;
    // Thinning state: the extremes of the current group with their times.
    bool haveGroup = false;
    double hi = 0, lo = 0;
    qint64 hiT = 0, loT = 0;
    int counter = stride - 1;
    for (int i = start; i <= last; ++i) {
        const TelemetryItem& item = items.at(i);
        const qint64 t = item.getTimestamp() - g.firstTime;
        const double v = item.getDouble(&var) + c.offset;
        if (i > start && t - previous > 3500) {
            if (!line.isEmpty())
                lines.append(line);
            line = QPolygonF();
            haveGroup = false;
            counter = 0;
        }
        previous = t;
        if (stride == 1) {
            line.append(pointOf(t, v));
            continue;
        }
        if (!haveGroup || v > hi) {
            hi = v;
            hiT = t;
        }
        if (!haveGroup || v < lo) {
            lo = v;
            loT = t;
        }
        haveGroup = true;
        if (counter == 0 || i == last) {
            if (hiT == loT) {
                line.append(pointOf(hiT, hi));
            } else if (loT < hiT) {
                line.append(pointOf(loT, lo));
                line.append(pointOf(hiT, hi));
            } else {
                line.append(pointOf(hiT, hi));
                line.append(pointOf(loT, lo));
            }
            haveGroup = false;
        }
        counter = (counter + 1) % stride;
    }
    if (!line.isEmpty())
        lines.append(line);
    return lines;
}

}  // namespace graphmath
