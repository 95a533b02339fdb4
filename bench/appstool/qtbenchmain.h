// The main of the appwright benchmarks: Google Benchmark inside a QCoreApplication; `after`
// is given the reported runs (to print the program's goals from them).
#pragma once

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <functional>

#include "../firmware/benchreport.h"

inline int runQtBenchmarks(int argc, char **argv,
                           const std::function<void(const benchreport::TimeReporter &)> &after = {})
{
    QCoreApplication app(argc, argv);
    benchreport::TimeReporter reporter;
    if (!benchreport::runAll(argc, argv, reporter))
        return 1;
    if (after)
        after(reporter);
    return 0;
}
