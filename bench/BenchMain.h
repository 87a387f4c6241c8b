#pragma once
// The start of every benchmark program that draws: a Qt application of the given kind on the
// offscreen platform (unless another is asked for), then the benchmarks.

#include <benchmark/benchmark.h>

#include <cstdlib>

template <class TQtApplication>
int RunBenchmarks(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    TQtApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
