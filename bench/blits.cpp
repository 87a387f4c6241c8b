// The blits of a game tick on a full-HD back surface, each per pixel drawn, beside memcpy of the
// same bytes.
#include "DirectDrawSurface.h"
#include "RotatedDraw.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

constexpr int32_t ScreenW = 1920;
constexpr int32_t ScreenH = 1080;

// An insect-like picture: an opaque ellipse with a soft edge on a clear background.
TDirectDrawSurface Picture(int32_t w, int32_t h)
{
    TDirectDrawSurface s(w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            // Pixel centres map to -1..1 on each axis, so d is below 1 inside the ellipse: with w
            // = 66, x = 0 gives -32.5 / 33 = -0.985.
            const double dx = (x + 0.5 - w / 2.0) / (w / 2.0), dy = (y + 0.5 - h / 2.0) / (h / 2.0);
            const double d = dx * dx + dy * dy;
            // Alpha falls linearly from 255 at d = 0.8 to 0 at d = 1; d = 0.9 gives about 127.
            const uint32_t alpha = d < 0.8 ? 255 : d < 1 ? static_cast<uint32_t>((1 - d) / 0.2 * 255) : 0;
            // Red and green stay within their bytes only while x <= 85 and y <= 127; the largest
            // picture made here, 66 x 126, reaches 195 and 250.
            s.SetPixel(x, y, alpha << 24 | static_cast<uint32_t>(x * 3) << 16 | static_cast<uint32_t>(y * 2) << 8 | 0x40);
        }
    return s;
}

TDirectDrawSurface& Screen()
{
    // Built on the first call and shared by the benchmarks after it, so each draws over what the
    // earlier ones left.
    static TDirectDrawSurface screen = [] {
        TDirectDrawSurface s(ScreenW, ScreenH);
        s.Fill(0x336699);
        return s;
    }();
    return screen;
}

// Call it after the timing loop, when iterations() holds the final count; a pixel is 4 bytes.
void PerPixel(benchmark::State& state, int64_t pixels)
{
    state.SetItemsProcessed(state.iterations() * pixels);
    state.SetBytesProcessed(state.iterations() * pixels * 4);
}

void MemcpyOf(benchmark::State& state, int64_t pixels)
{
    // Both buffers are filled here, so their memory is already touched before the timing starts.
    std::vector<uint32_t> from(static_cast<size_t>(pixels), 0x12345678u), to(static_cast<size_t>(pixels));
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * 4);
        benchmark::ClobberMemory();
    }
    PerPixel(state, pixels);
}

// A rotated draw with opacity, turning a little further each time; src is the picture or the
// picture made ready.
template <typename TSource>
void RotateAlpha(benchmark::State& state, const TSource& src)
{
    TDirectDrawSurface& screen = Screen();
    int32_t angle = 0;
    for (auto _ : state) {
        screen.DrawRotateAlpha(900, 500, 66, 126, src, 0.5, 0.5, angle, 200);
        // The step 7 is odd, so all 256 angles come up before one repeats; 252 is followed by 259
        // & 255 = 3.
        angle = (angle + 7) & 255;
        benchmark::ClobberMemory();
    }
    // Counts the whole 66 x 126 box, 8316 pixels, clear corners included.
    PerPixel(state, 66 * 126);
}

void BM_RotateAlpha66x126(benchmark::State& state)
{
    RotateAlpha(state, Picture(66, 126));
}
BENCHMARK(BM_RotateAlpha66x126);

// The same draw from the picture made ready, as the game's pictures are drawn.
void BM_RotateAlphaReady66x126(benchmark::State& state)
{
    const TDirectDrawSurface picture = Picture(66, 126);
    // The source is prepared once, before the loop, so the figure leaves out that cost.
    RotateAlpha(state, TRotationSource(picture));
}
BENCHMARK(BM_RotateAlphaReady66x126);

void BM_MemcpyOf66x126(benchmark::State& state)
{
    MemcpyOf(state, 66 * 126);
}
BENCHMARK(BM_MemcpyOf66x126);

void BM_StretchAlpha66x126(benchmark::State& state)
{
    // Smaller than the target box, so the draw really has to scale; the rate counts target pixels.
    const TDirectDrawSurface picture = Picture(60, 120);
    TDirectDrawSurface& screen = Screen();
    for (auto _ : state) {
        screen.StretchDrawAlpha(QRect(700, 400, 66, 126), picture, 200);
        benchmark::ClobberMemory();
    }
    PerPixel(state, 66 * 126);
}
BENCHMARK(BM_StretchAlpha66x126);

void BM_ColourKeyDraw66x126(benchmark::State& state)
{
    TDirectDrawSurface picture = Picture(66, 126);
    // Soft and clear pixels take the key colour, leaving only fully opaque ones to draw. Those
    // have blue 0x40, so none of them matches the white key.
    for (int32_t y = 0; y < 126; ++y)
        for (int32_t x = 0; x < 66; ++x)
            if ((picture.Pixel(x, y) >> 24) < 255)
                picture.SetPixel(x, y, 0xFFFFFFFFu);
    picture.ColorKeyed = true;
    picture.ColorKey = 0xFFFFFF;
    TDirectDrawSurface& screen = Screen();
    for (auto _ : state) {
        screen.DrawTransparent(500, 300, picture);
        benchmark::ClobberMemory();
    }
    PerPixel(state, 66 * 126);
}
BENCHMARK(BM_ColourKeyDraw66x126);

void BM_OpaqueCopy1920x1080(benchmark::State& state)
{
    TDirectDrawSurface copy(ScreenW, ScreenH);
    const TDirectDrawSurface& screen = Screen();
    for (auto _ : state) {
        copy.Draw(0, 0, screen);
        benchmark::ClobberMemory();
    }
    PerPixel(state, int64_t{ScreenW} * ScreenH);
}
BENCHMARK(BM_OpaqueCopy1920x1080);

void BM_MemcpyOf1920x1080(benchmark::State& state)
{
    MemcpyOf(state, int64_t{ScreenW} * ScreenH);
}
BENCHMARK(BM_MemcpyOf1920x1080);

}  // namespace

BENCHMARK_MAIN();
