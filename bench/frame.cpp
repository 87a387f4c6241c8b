// Showing one frame: the flip of a 1920 x 1080 back surface and the game window's paint of it into
// a backing store of the same size. Run with QT_SCALE_FACTOR=2 for a screen of scale 2: the same
// field on a 3840 x 2160 back surface and backing store.
#include "Main.h"
#include "ScreenCapture.h"
#include "ScreenChoice.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

constexpr int Width = 1920;
constexpr int Height = 1080;

void FillSurface(TDirectDrawSurface& surface)
{
    surface.LoadFromImage(StandInDesktop(QSize(Width, Height) * surface.Scale()), surface.Scale());
}

// The game window's own paint, as the window system asks for it after a flip.
void BM_ShowFrame(benchmark::State& state)
{
    TMainForm form;
    form.resize(Width, Height);
    const int32_t scale = GameScale(form.devicePixelRatioF());
    TDirectDrawSurface::SetScreenScale(scale);
    form.DXDraw.SetSize(Width, Height);
    TDirectDrawSurface::SetScreenScale(1);
    FillSurface(form.DXDraw.Surface);
    QImage backingStore(QSize(Width, Height) * scale, QImage::Format_RGB32);
    backingStore.setDevicePixelRatio(scale);
    state.SetLabel("scale " + std::to_string(scale));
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
