// Showing frames in the game window, at 1920 x 1080 and 3840 x 2160: the window's paint of the
// whole back surface (the first frame, the grey fade, an expose; at 4K also at scale 2 and 3) and
// of one tick's changed region at the first level, the top level and with 255 insects, and a whole
// tick with its present. The paint goes into a page-aligned picture, as the window system's shared
// backing store is; each figure has a memcpy of the same bytes between the same two buffers beside
// it.
#include "BenchField.h"
#include "BenchMain.h"
#include "Main.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QRegion>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

struct TScreenSize {
    int32_t Width, Height;
};
constexpr TScreenSize Sizes[] = {{1920, 1080}, {3840, 2160}};

TScreenSize SizeOf(const benchmark::State& state, int argument)
{
    return Sizes[state.range(argument)];
}

// A backing store as the window system gives one: rows of 32-bit pixels from the start of a page.
class TBackingStore {
public:
    explicit TBackingStore(TScreenSize size)
        : FBytes(static_cast<size_t>(size.Width) * size.Height * 4),
          FPixels(static_cast<uchar*>(std::aligned_alloc(4096, (FBytes + 4095) / 4096 * 4096)), std::free),
          Image(FPixels.get(), size.Width, size.Height, size.Width * 4, QImage::Format_RGB32)
    {
        std::memset(FPixels.get(), 0, FBytes);
    }

    uchar* Bits() { return FPixels.get(); }

private:
    size_t FBytes;
    std::unique_ptr<uchar, decltype(&std::free)> FPixels;

public:
    QImage Image;
};

// The game window with the field drawing on its own back surface, its sound and music silent.
class TBenchWindow : public TMainForm {
public:
    QRegion LastFlip;  // what the last flip handed over

    TBenchWindow(TScreenSize size)
    {
        resize(size.Width, size.Height);
        DXDraw.OnFlip = [this](const TDirectDrawSurface&, const QRegion& changed) { LastFlip = changed; };
    }
    void PlaySound(const std::string&) override {}
    void PlayMusic() override {}
    void PauseMusic() override {}
    bool SoundOn() const override { return false; }

    // The window's own paint of a region, as the window system asks for it after a flip.
    void Present(TBackingStore& store, const QRegion& region)
    {
        QPainter painter(&store.Image);
        PaintFrame(painter, region);
    }
};

// The same bytes as a paint of the region moves, row by row with memcpy.
void CopyRegion(const TDirectDrawSurface& surface, TBackingStore& store, const QRegion& region)
{
    const size_t stride = static_cast<size_t>(surface.Width());
    auto* out = reinterpret_cast<uint32_t*>(store.Bits());
    for (const QRect& box : region)
        for (int32_t y = box.top(); y <= box.bottom(); ++y)
            std::memcpy(out + y * stride + box.left(), surface.Bits() + y * stride + box.left(),
                        static_cast<size_t>(box.width()) * 4);
}

void CountRegion(benchmark::State& state, const QRegion& region, TScreenSize size)
{
    int64_t pixels = 0;
    for (const QRect& box : region)
        pixels += static_cast<int64_t>(box.width()) * box.height();
    state.counters["boxes"] = region.rectCount();
    state.counters["screen%"] = 100.0 * static_cast<double>(pixels) / (static_cast<double>(size.Width) * size.Height);
}

void BM_PaintWholeFrame(benchmark::State& state)
{
    const TScreenSize size = SizeOf(state, 0);
    TBenchWindow window(size);
    window.DXDraw.SetSize(size.Width, size.Height);
    TBackingStore store(size);
    const QRegion whole(0, 0, size.Width, size.Height);
    for (auto _ : state) {
        window.Present(store, whole);
        benchmark::DoNotOptimize(store.Bits());
    }
}

void BM_MemcpyWholeFrame(benchmark::State& state)
{
    const TScreenSize size = SizeOf(state, 0);
    TDirectDrawSurface surface(size.Width, size.Height);
    TBackingStore store(size);
    for (auto _ : state) {
        std::memcpy(store.Bits(), surface.Bits(), static_cast<size_t>(size.Width) * size.Height * 4);
        benchmark::DoNotOptimize(store.Bits());
    }
}

// The whole 3840 x 2160 frame at a screen scale of 1, 2 or 3, where the window and its backing store
// count logical pixels and the back surface device pixels: at a whole scale its rows are copied
// as they are.
void BM_PaintWholeFrameAtScale(benchmark::State& state)
{
    const int32_t scale = static_cast<int32_t>(state.range(0));
    const TScreenSize size = Sizes[1];
    TBenchWindow window(size);
    window.DXDraw.Surface.SetSize(size.Width / scale, size.Height / scale, scale);
    TBackingStore store(size);
    store.Image.setDevicePixelRatio(scale);
    const QRegion whole(0, 0, size.Width / scale, size.Height / scale);
    for (auto _ : state) {
        window.Present(store, whole);
        benchmark::DoNotOptimize(store.Bits());
    }
}

// For comparison: painting the surface's own picture, whose alpha channel makes the painter blend.
void BM_PaintSurfacePicture(benchmark::State& state)
{
    const TScreenSize size = SizeOf(state, 0);
    TDirectDrawSurface surface(size.Width, size.Height);
    surface.Fill(0x336699);
    TBackingStore store(size);
    for (auto _ : state) {
        QPainter painter(&store.Image);
        painter.drawImage(0, 0, surface.AsImage());
        painter.end();
        benchmark::DoNotOptimize(store.Bits());
    }
}

// Ticks of a field, each followed by `show` of what its flip handed over; with the tick timed or
// only what `show` does.
template <typename Show>
void TimeTicks(benchmark::State& state, bool timeTheTick, Show show)
{
    const auto load = static_cast<TBenchLoad>(state.range(0));
    const TScreenSize size = SizeOf(state, 1);
    TBenchWindow window(size);
    TBenchField field(window, size.Width, size.Height, load);
    TBackingStore store(size);
    for (auto _ : state) {
        if (!timeTheTick)
            state.PauseTiming();
        field.Tick();
        if (!timeTheTick)
            state.ResumeTiming();
        show(window, store);
        benchmark::DoNotOptimize(store.Bits());
    }
    CountRegion(state, window.LastFlip, size);
    state.SetLabel(BenchLoadName(load));
}

void PaintFlip(TBenchWindow& window, TBackingStore& store)
{
    window.Present(store, window.LastFlip);
}

// The paint of one tick's changed region.
void BM_PresentTick(benchmark::State& state)
{
    TimeTicks(state, false, PaintFlip);
}

void BM_MemcpyTickRegion(benchmark::State& state)
{
    TimeTicks(state, false, [](TBenchWindow& window, TBackingStore& store) {
        CopyRegion(window.DXDraw.Surface, store, window.LastFlip);
    });
}

// A whole tick, the collection of its changed region included, and the paint of that region.
void BM_TickAndPresent(benchmark::State& state)
{
    TimeTicks(state, true, PaintFlip);
}

void Loads(benchmark::internal::Benchmark* bench)
{
    bench->ArgNames({"load", "size"});
    for (int64_t load : {0, 1, 2})
        for (int64_t size : {0, 1})
            bench->Args({load, size});
}

BENCHMARK(BM_PaintWholeFrame)->ArgName("size")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpyWholeFrame)->ArgName("size")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintSurfacePicture)->ArgName("size")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintWholeFrameAtScale)->ArgName("scale")->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PresentTick)->Apply(Loads)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemcpyTickRegion)->Apply(Loads)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickAndPresent)->Apply(Loads)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks<QApplication>(argc, argv);
}
