// One tick of the play field, RunCycle with its drawing, on a 1920 x 1080 desktop with the
// game's own pictures: the top level (7 insects and a gas cloud) and a stress field of 255 insects.
// The argument is the screen's scale: at 2 the same field is drawn on a 3840 x 2160 back surface
// with the pictures made for it.
#include "Decoder.h"
#include "Random.h"
#include "SpriteTypes.h"
#include "SpritesData.h"

#include <QApplication>
#include <QFile>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int32_t Width = 1920;
constexpr int32_t Height = 1080;

// The data files lie beside the program.
std::string DataFile(const char* name)
{
    char path[PATH_MAX] = {};
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    std::string dir = n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string(".");
    dir = dir.substr(0, dir.rfind('/') + 1);
    return dir + name;
}

class TBenchHost : public TGameHost {
public:
    void PlaySound(const std::string&) override {}
};

struct TBenchField {
    TBenchHost Host;

    explicit TBenchField(int32_t scale)
    {
        TDirectDrawSurface::SetScreenScale(scale);
        QFile archive(QString::fromStdString(DataFile("graphic.trk")));
        if (!archive.open(QIODevice::ReadOnly))
            throw std::runtime_error("graphic.trk is missing beside the benchmark");
        QByteArray bytes = archive.readAll();
        Decoder::Decode(reinterpret_cast<uint8_t*>(bytes.data()), static_cast<size_t>(bytes.size()));
        Host.ImageList.LoadFromStream(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                      static_cast<size_t>(bytes.size()), scale);
        GameHost = &Host;
        ScreenWidth = Width;
        ScreenHeight = Height;
        FrameCount = 0;
        RandSeed(7);
        Host.DXDraw.SetSize(Width, Height);
        TDirectDrawSurface& back = Host.DXDraw.Surface;
        for (int32_t y = 0; y < back.DeviceHeight(); ++y)
            for (int32_t x = 0; x < back.DeviceWidth(); ++x)
                back.SetPixel(x, y, 0xFF000000u | static_cast<uint32_t>((x * 13) ^ (y * 7)));
        GameField = new TGameField;
        Tick();
    }
    ~TBenchField()
    {
        delete GameField;
        GameField = nullptr;
        GameHost = nullptr;
        TDirectDrawSurface::SetScreenScale(1);
    }
    void Tick()
    {
        ++FrameCount;
        GameField->MouseX = 300 + FrameCount % 800;
        GameField->MouseY = 200 + FrameCount % 500;
        GameField->RunCycle();
    }
};

void BM_TickTopLevel(benchmark::State& state)
{
    TBenchField field(static_cast<int32_t>(state.range(0)));
    GameField->LevelPoints = 900;
    PanelScore->SetScore(900);
    WpDichlophos->Earned = true;
    GameField->RequestedKind = 1;
    GameField->SelectRequest = true;
    GameField->MouseDown = true;
    for (int i = 0; i < 40; ++i) {
        WpDichlophos->StrikeRequest = true;
        WpDichlophos->Ammo = 99;
        field.Tick();
    }
    for (auto _ : state) {
        WpDichlophos->StrikeRequest = true;
        WpDichlophos->Ammo = 99;
        field.Tick();
    }
    state.counters["insects"] = GameField->InsectCount;
    state.counters["clouds"] = GameField->AdditionCount;
}
BENCHMARK(BM_TickTopLevel)->ArgName("scale")->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_TickStress255Insects(benchmark::State& state)
{
    TBenchField field(static_cast<int32_t>(state.range(0)));
    GameField->MaxInsects = 0;  // no spawning: the slots are filled directly
    GameField->Variety = 8;
    for (int32_t slot = 0; GameField->InsectCount < 255; ++slot) {
        if (GameField->Insects[slot] != nullptr)
            continue;
        GameField->FreeInsectSlot = static_cast<uint8_t>(slot);
        GameField->SpawnInsect();
    }
    for (auto _ : state)
        field.Tick();
    state.counters["insects"] = GameField->InsectCount;
}
BENCHMARK(BM_TickStress255Insects)->ArgName("scale")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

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
