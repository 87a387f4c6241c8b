// One tick of the play field, RunCycle with its drawing, on a 1920 x 1080 desktop with the
// game's own pictures: the top level (7 insects and a gas cloud) and a stress field of 255 insects.
#include "BenchField.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr int32_t Width = 1920;
constexpr int32_t Height = 1080;

class TBenchHost : public TGameHost {
public:
    void PlaySound(const std::string&) override {}
};

void BM_TickTopLevel(benchmark::State& state)
{
    TBenchHost host;
    TBenchField field(host, Width, Height, TBenchLoad::TopLevel);
    for (auto _ : state)
        field.Tick();
    state.counters["insects"] = GameField->InsectCount;
    state.counters["clouds"] = GameField->AdditionCount;
}
BENCHMARK(BM_TickTopLevel)->Unit(benchmark::kMicrosecond);

void BM_TickStress255Insects(benchmark::State& state)
{
    TBenchHost host;
    TBenchField field(host, Width, Height, TBenchLoad::Stress255);
    for (auto _ : state)
        field.Tick();
    state.counters["insects"] = GameField->InsectCount;
}
BENCHMARK(BM_TickStress255Insects)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
