// A picture collection and a wave collection as the game gets them, and a few seeded ticks of a
// game played with them: a collection that lacks something the game uses must be refused at
// loading, and one that passes must carry a game. The input is the length of the picture stream
// (32-bit little-endian), the unscrambled picture stream, then the wave collection.
#include "Collections.h"
#include "DirectDrawSurface.h"
#include "FuzzSupport.h"
#include "GameField.h"
#include "GameHost.h"
#include "GameResources.h"
#include "Random.h"
#include "ScorePanel.h"
#include "SpritesData.h"
#include "Weapon.h"

#include <cstdint>
#include <stdexcept>

namespace {

constexpr int32_t Width = 200;
constexpr int32_t Height = 150;
constexpr int Ticks = 40;

// A player who moves about, strikes, holds the button and turns through every weapon.
void Play(TGameField& field, int tick)
{
    field.MouseX = Random(Width + 40) - 20;
    field.MouseY = Random(Height + 40) - 20;
    field.MouseDown = tick % 3 != 0;
    if (field.Weapon != nullptr && tick % 2 == 0)
        field.Weapon->StrikeRequest = true;
    if (tick % 5 == 4)
        field.CycleRequest = true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::StartApplication();
    // The ammunition counter's text: the font library keeps what it loads for the first text
    // until exit, which must not count against the first input that shows a counter.
    TDirectDrawSurface(8, 8).TextOut(0, 0, "0");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    const size_t pictureSize = (data[0] | data[1] << 8 | data[2] << 16 | static_cast<size_t>(data[3]) << 24) % (size - 3);
    TGameHost host;
    try {
        host.ImageList.LoadFromStream(data + 4, pictureSize);
        host.DXWaveList.LoadFromBytes(data + 4 + pictureSize, size - 4 - pictureSize);
        CheckGameResources(host.ImageList, host.DXWaveList);
    } catch (const std::runtime_error&) {
        return 0;
    }

    GameHost = &host;
    ScreenWidth = Width;
    ScreenHeight = Height;
    FrameCount = 0;
    RandSeed(size);
    host.DXDraw.SetSize(Width, Height);
    host.DXDraw.Surface.Fill(0x3A6EA5);
    GameField = new TGameField;
    GameField->ResetLevel();
    for (int tick = 0; tick < Ticks; ++tick) {
        ++FrameCount;
        GameField->RunCycle();
        // Every weapon in turn, and a score that brings on every insect.
        for (uint8_t kind = 0; kind < 7; ++kind)
            if (TWeapon* weapon = WeaponOfKind(kind))
                weapon->Earned = true;
        GameField->CreditWeapons(150);
        if (PanelScore != nullptr)
            PanelScore->SetScore(PanelScore->GetScore() + 150);
        Play(*GameField, tick);
    }
    delete GameField;
    GameField = nullptr;
    GameHost = nullptr;
    return 0;
}
