// Showing one frame: the flip of a 1920 x 1080 back surface and the game window's paint of it into
// a backing store of the same size.
#include "Main.h"
#include "ScreenCapture.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr int Width = 1920;
constexpr int Height = 1080;

void FillSurface(TDirectDrawSurface& surface)
{
    surface.LoadFromImage(StandInDesktop(QSize(Width, Height)));
}

// The game window's own paint, as the window system asks for it after a flip.
void BM_ShowFrame(benchmark::State& state)
{
    TMainForm form;
    form.resize(Width, Height);
    form.DXDraw.SetSize(Width, Height);
    FillSurface(form.DXDraw.Surface);
    QImage backingStore(Width, Height, QImage::Format_RGB32);
    for (auto _ : state) {
        form.DXDraw.Flip();
        form.render(&backingStore, QPoint(), QRegion(), QWidget::DrawChildren);
        benchmark::DoNotOptimize(backingStore.constBits());
    }
}
BENCHMARK(BM_ShowFrame)->Unit(benchmark::kMillisecond);

// For comparison: painting the surface's own picture, whose alpha channel makes the painter blend.
void BM_PaintSurfacePicture(benchmark::State& state)
{
    TDirectDrawSurface surface;
    FillSurface(surface);
    QImage backingStore(Width, Height, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&backingStore);
        painter.drawImage(0, 0, surface.AsImage());
        painter.end();
        benchmark::DoNotOptimize(backingStore.constBits());
    }
}
BENCHMARK(BM_PaintSurfacePicture)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
