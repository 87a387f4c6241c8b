// The wooden desk painted where the desktop gives no picture of itself, at full HD and at 4K (the
// argument is the width): the whole stand-in as the start paints it, and its grain drawn in
// pieces beside the same grain stroked whole, line by line, on the same thread.
#include "BenchMain.h"
#include "ScreenCapture.h"
#include "WholeGrain.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

QSize DeskSize(const benchmark::State& state)
{
    const auto width = static_cast<int>(state.range(0));
    return QSize(width, width * 9 / 16);
}

void BM_StandInDesktop(benchmark::State& state)
{
    const QSize size = DeskSize(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(StandInDesktop(size));
}

template <void (*Draw)(QPainter&, const QSize&)>
void BM_Grain(benchmark::State& state)
{
    const QSize size = DeskSize(state);
    QImage desk(size, QImage::Format_RGB32);
    for (auto _ : state) {
        desk.fill(Qt::white);
        QPainter painter(&desk);
        painter.setRenderHint(QPainter::Antialiasing);
        Draw(painter, size);
    }
}

void BM_GrainInPieces(benchmark::State& state) { BM_Grain<DrawGrain>(state); }
void BM_GrainOfWholeLines(benchmark::State& state) { BM_Grain<DrawWholeGrain>(state); }

}  // namespace

// Painted on a thread of Qt's pool: the time that counts is the wall clock's.
BENCHMARK(BM_StandInDesktop)->Arg(1920)->Arg(3840)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GrainInPieces)->Arg(1920)->Arg(3840)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrainOfWholeLines)->Arg(1920)->Arg(3840)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return RunBenchmarks<QGuiApplication>(argc, argv); }
