// The main of the appwright benchmarks: Google Benchmark inside a QCoreApplication.
#pragma once

#include <QCoreApplication>
#include <benchmark/benchmark.h>

inline int runQtBenchmarks(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
