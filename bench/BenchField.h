// A play field for the benchmarks: the game's own pictures from "graphic.trk" beside the program,
// a desktop of a given size and screen scale, a seeded Random, and the fields of the three loads
// measured: the first level, the top level (7 insects and a gas cloud) and a stress field of 255
// insects.
#pragma once

#include "Decoder.h"
#include "GameField.h"
#include "GameHost.h"
#include "Random.h"
#include "ScorePanel.h"
#include "SpriteTypes.h"
#include "SpritesData.h"

#include <QFile>

#include <unistd.h>

#include <climits>
#include <cstdint>
#include <stdexcept>
#include <string>

// The data files lie beside the program.
inline std::string BenchDataFile(const char* name)
{
    char path[PATH_MAX] = {};
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    std::string dir = n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string(".");
    dir = dir.substr(0, dir.rfind('/') + 1);
    return dir + name;
}

enum class TBenchLoad { FirstLevel, TopLevel, Stress255 };

inline const char* BenchLoadName(TBenchLoad load)
{
    switch (load) {
    case TBenchLoad::FirstLevel: return "first level";
    case TBenchLoad::TopLevel: return "top level";
    default: return "255 insects";
    }
}

class TBenchField {
public:
    // width x height in logical pixels; at scale 2 the back surface has four device pixels for each,
    // and the pictures are those made for that scale.
    TBenchField(TGameHost& host, int32_t width, int32_t height, TBenchLoad load, int32_t scale = 1) : Host(host)
    {
        TDirectDrawSurface::SetScreenScale(scale);
        QFile archive(QString::fromStdString(BenchDataFile("graphic.trk")));
        if (!archive.open(QIODevice::ReadOnly))
            throw std::runtime_error("graphic.trk is missing beside the benchmark");
        QByteArray bytes = archive.readAll();
        Decoder::Decode(reinterpret_cast<uint8_t*>(bytes.data()), static_cast<size_t>(bytes.size()));
        Host.ImageList.LoadFromStream(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                      static_cast<size_t>(bytes.size()), scale);
        GameHost = &Host;
        ScreenWidth = width;
        ScreenHeight = height;
        FrameCount = 0;
        RandSeed(7);
        Host.DXDraw.SetSize(width, height);
        uint32_t* pixel = Host.DXDraw.Surface.Bits();
        for (int32_t y = 0; y < Host.DXDraw.Surface.DeviceHeight(); ++y)
            for (int32_t x = 0; x < Host.DXDraw.Surface.DeviceWidth(); ++x)
                *pixel++ = 0xFF000000u | static_cast<uint32_t>((x * 13) ^ (y * 7));
        GameField = new TGameField;
        Tick();
        switch (load) {
        case TBenchLoad::FirstLevel: break;
        case TBenchLoad::TopLevel: MakeTopLevel(); break;
        case TBenchLoad::Stress255: MakeStress(); break;
        }
        // What the set-up drew counts as shown.
        Host.DXDraw.Flip();
    }
    ~TBenchField()
    {
        delete GameField;
        GameField = nullptr;
        GameHost = nullptr;
        TDirectDrawSurface::SetScreenScale(1);
    }
    TBenchField(const TBenchField&) = delete;
    TBenchField& operator=(const TBenchField&) = delete;

    // One timer tick, the mouse moving over the field (or standing where it is when still); at the
    // top level the spray keeps spraying.
    void Tick(bool still = false)
    {
        if (Spraying) {
            WpDichlophos->StrikeRequest = true;
            WpDichlophos->Ammo = 99;
        }
        ++FrameCount;
        if (!still) {
            GameField->MouseX = 300 + FrameCount % 800;
            GameField->MouseY = 200 + FrameCount % 500;
        }
        GameField->RunCycle();
    }

private:
    void MakeTopLevel()
    {
        GameField->LevelPoints = 900;
        PanelScore->SetScore(900);
        WpDichlophos->Earned = true;
        GameField->RequestedKind = 1;
        GameField->SelectRequest = true;
        GameField->MouseDown = true;
        Spraying = true;
        for (int i = 0; i < 40; ++i)
            Tick();
    }

    void MakeStress()
    {
        GameField->MaxInsects = 0;  // no spawning: the slots are filled directly
        GameField->Variety = 8;
        for (int32_t slot = 0; GameField->InsectCount < 255; ++slot) {
            if (GameField->Insects[slot] != nullptr)
                continue;
            GameField->FreeInsectSlot = static_cast<uint8_t>(slot);
            GameField->SpawnInsect();
        }
        Tick();
    }

    TGameHost& Host;
    bool Spraying = false;
};
