// One tick of the play field, RunCycle with its drawing, on a 1920 x 1080 desktop with the
// game's own pictures: the first level with the mouse still and moving, the top level (7 insects
// and a gas cloud) and a stress field of 255 insects. The scale argument is the screen's scale:
// at 2 the same field is drawn on a 3840 x 2160 back surface with the pictures made for it.
#include "BenchField.h"
#include "BenchMain.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int32_t Width = 1920;
constexpr int32_t Height = 1080;

class TBenchHost : public TGameHost {
public:
    void PlaySound(const std::string&) override {}
};

void TimeTicks(benchmark::State& state, TBenchLoad load, bool still = false, bool restoresWait = true)
{
    TBenchHost host;
    TBenchField field(host, Width, Height, load, static_cast<int32_t>(state.range(0)));
    host.DXDraw.Surface.SetRestoresWait(restoresWait);
    for (auto _ : state)
        field.Tick(still);
    state.counters["insects"] = GameField->InsectCount;
    state.counters["clouds"] = GameField->AdditionCount;
}

// The weapon, its icon and the score stand still under a still mouse, the insect mostly too. With
// waits:0 every restore of the tick is done at once, and the still pictures are put back each tick.
void BM_TickFirstLevel(benchmark::State& state)
{
    TimeTicks(state, TBenchLoad::FirstLevel, state.range(1) == 0, state.range(2) != 0);
}
BENCHMARK(BM_TickFirstLevel)
    ->ArgNames({"scale", "moving", "waits"})
    ->ArgsProduct({{1, 2}, {0, 1}, {1, 0}})
    ->Unit(benchmark::kMicrosecond);

void BM_TickTopLevel(benchmark::State& state)
{
    TimeTicks(state, TBenchLoad::TopLevel);
}
BENCHMARK(BM_TickTopLevel)->ArgName("scale")->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_TickStress255Insects(benchmark::State& state)
{
    TimeTicks(state, TBenchLoad::Stress255);
}
BENCHMARK(BM_TickStress255Insects)->ArgName("scale")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks<QApplication>(argc, argv);
}
