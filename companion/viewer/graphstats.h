// Statistics of the values of an analysed interval of a graph curve.
#pragma once

#include <QVector>

namespace graphstats {

struct Statistics
{
    int count = 0;
    double maximum = 0;
    double minimum = 0;
    double average = 0;
    double median = 0;
    double mode = 0;  // 0 when no value repeats
    double variance = 0;
    double deviation = 0;
};

// The statistics of the values; all zero for none. The values are sorted in place.
Statistics compute(QVector<double>& values);

// "%1h %2m %3s" of a time in ms.
QString timeText(qint64 ms);

}  // namespace graphstats
