#include "graphstats.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace graphstats {

Statistics compute(QVector<double>& values)
{
    Statistics s;
    s.count = int(values.size());
    if (values.isEmpty())
        return s;
    // Both extremes start from the first value, so that any value range is covered.
    s.minimum = s.maximum = values.first();
    double sum = 0;
    for (double v : values) {
        s.minimum = std::min(s.minimum, v);
        s.maximum = std::max(s.maximum, v);
        sum += v;
    }
    s.average = sum / s.count;
    std::sort(values.begin(), values.end());
    const int mid = s.count / 2;
    s.median = s.count % 2 ? values.at(mid) : (values.at(mid - 1) + values.at(mid)) / 2;
    int best = 1;
    int run = 1;
    for (int i = 1; i < s.count; ++i) {
        run = values.at(i) == values.at(i - 1) ? run + 1 : 1;
        if (run > 1 && run > best) {
            best = run;
            s.mode = values.at(i);
        }
    }
    double squares = 0;
    for (double v : values)
        squares += (v - s.average) * (v - s.average);
    s.variance = squares / s.count;
    s.deviation = std::sqrt(s.variance);
    return s;
}

QString timeText(qint64 ms)
{
    return QStringLiteral("%1h %2m %3s").arg(ms / 3600000).arg((ms % 3600000) / 60000).arg((ms % 60000) / 1000);
}

}  // namespace graphstats
