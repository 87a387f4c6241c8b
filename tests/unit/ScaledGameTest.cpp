// The game at screen scale 2 plays exactly as at scale 1: a seeded game of many ticks with the
// game's own pictures, on a 1280 x 800 field, gives the same state every tick at both scales, and
// the scale-2 back surface, shrunk by 2, looks like the scale-1 one.
#include "GameArchive.h"
#include "SpritesData.h"


#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int32_t FieldWidth = 1280;
constexpr int32_t FieldHeight = 800;
constexpr int Ticks = 6000;
constexpr int SnapshotEvery = 500;

// What a game looked like: its state after every tick and its back surface now and then.
struct TRun {
    std::vector<std::string> States;
    std::vector<TDirectDrawSurface> Snapshots;
    std::set<std::string> Kinds;
    std::set<int> Weapons;
    int Banners = 0;
    int Blasts = 0;
};

// Everything the rules keep: every insect's place, frame, heading and health, every addition,
// the weapon, the score, the level and the banner.
std::string State()
{
    std::ostringstream s;
    s << "score " << PanelScore->GetScore() << " level " << GameField->LevelPoints << " max "
      << int(GameField->MaxInsects) << " variety " << int(GameField->Variety) << " kind " << int(GameField->CurrentKind);
    for (size_t i = 0; i < GameField->Insects.size(); ++i)
        if (const TSpriteInsect* insect = GameField->Insects[i])
            s << " | insect " << i << " " << insect->SpriteName << " " << insect->PosX << "," << insect->PosY << " f"
              << insect->Frame << " h" << insect->Heading << " hp" << insect->GetHealth() << (insect->IsDying() ? " dying" : "");
    for (size_t i = 0; i < GameField->Additions.size(); ++i)
        if (const TMainSprite* addition = GameField->Additions[i])
            s << " | addition " << i << " " << addition->PosX << "," << addition->PosY << " f" << addition->Frame;
    const TWeapon* weapon = GameField->Weapon;
    s << " | weapon " << int(weapon->Kind) << " " << weapon->PosX << "," << weapon->PosY << " f" << weapon->Frame
      << " h" << weapon->Heading;
    if (GameField->Message != nullptr)
        s << " | banner " << int(GameField->Message->Alpha);
    return s.str();
}

class ScaledGameTest : public GamePicturesFixture {
protected:
    // A game of Ticks ticks at a scale, played by a bot of a fixed seed.
    TRun Play(int32_t scale)
    {
        TRun run;
        TRecordingHost host;
        // The same desktop at both scales: every logical pixel its own colour.
        StartGame(host, scale, FieldWidth, FieldHeight, 2024, DesktopColor);
        TDirectDrawSurface& back = host.DXDraw.Surface;

        std::mt19937 bot(99);
        auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(bot); };
        for (int tick = 1; tick <= Ticks; ++tick) {
            if (tick > 1)
                PlayerInput(between);
            ++FrameCount;
            GameField->RunCycle();
            run.States.push_back(State());
            for (const TSpriteInsect* insect : GameField->Insects)
                if (insect != nullptr)
                    run.Kinds.insert(insect->SpriteName);
            run.Weapons.insert(GameField->CurrentKind);
            run.Banners += GameField->Message != nullptr && GameField->Message->Alpha == 252;
            run.Blasts += host.CountSound("SuperExplos");
            host.Sounds.clear();
            if (tick % SnapshotEvery == 0)
                run.Snapshots.push_back(back);
        }
        delete GameField;
        GameField = nullptr;
        GameHost = nullptr;
        return run;
    }

    // The mouse after an insect most of the time, the left button often, a weapon key now and
    // then and the red button once it has a charge.
    template <typename Between>
    static void PlayerInput(Between& between)
    {
        GameField->MouseDown = false;
        std::vector<const TSpriteInsect*> alive;
        for (const TSpriteInsect* insect : GameField->Insects)
            if (insect != nullptr && !insect->IsDying())
                alive.push_back(insect);
        if (!alive.empty() && between(0, 9) < 8) {
            const TSpriteInsect& target = *alive[static_cast<size_t>(between(0, static_cast<int>(alive.size()) - 1))];
            const TPictureCollectionItem& picture = target.Images->Items(target.Frame);
            GameField->MouseX = target.PosX + picture.PatternWidth() / 2;
            GameField->MouseY = target.PosY + picture.PatternHeight() / 2;
        } else {
            GameField->MouseX = between(-50, FieldWidth + 50);
            GameField->MouseY = between(-50, FieldHeight + 50);
        }
        if (between(0, 2) == 0) {
            GameField->Weapon->StrikeRequest = true;
            GameField->MouseDown = true;
        }
        const bool redReady = WpRedButton->Earned && WpRedButton->Ammo > 0;
        const auto kind = static_cast<uint8_t>(redReady && between(0, 30) == 0 ? 6 : between(0, 40));
        if (kind <= 6 && (kind == 0 || WeaponOfKind(kind)->Earned)) {
            GameField->RequestedKind = kind;
            GameField->SelectRequest = true;
        }
    }
};

// The mean difference of the channels of a scale-2 surface shrunk by 2 (each 2 x 2 block averaged)
// against a scale-1 one, and the share of pixels that differ by more than a quarter of the range.
std::pair<double, double> ShrunkDifference(const TDirectDrawSurface& one, const TDirectDrawSurface& two)
{
    double sum = 0;
    int64_t far = 0;
    for (int32_t y = 0; y < one.DeviceHeight(); ++y)
        for (int32_t x = 0; x < one.DeviceWidth(); ++x) {
            const uint32_t p = one.Pixel(x, y);
            int worst = 0;
            for (int shift = 0; shift < 24; shift += 8) {
                int block = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx)
                        block += static_cast<int>((two.Pixel(2 * x + dx, 2 * y + dy) >> shift) & 0xFF);
                const int d = std::abs((block + 2) / 4 - static_cast<int>((p >> shift) & 0xFF));
                sum += d;
                worst = std::max(worst, d);
            }
            far += worst > 64;
        }
    const double pixels = static_cast<double>(one.DeviceWidth()) * one.DeviceHeight();
    return {sum / (3 * pixels), static_cast<double>(far) / pixels};
}

}  // namespace

TEST_F(ScaledGameTest, AtScaleTwoTheGamePlaysAsAtScaleOneAndLooksLikeItAtTwiceTheResolution)
{
    const TRun one = Play(1);
    const TRun two = Play(2);
    // The game went through what a screen shows: every kind, every weapon, banners, a blast.
    EXPECT_EQ(one.Kinds.size(), 8u);
    EXPECT_EQ(one.Weapons.size(), 8u);  // the explosion is current while a grenade goes off
    EXPECT_GT(one.Banners, 0);
    EXPECT_GT(one.Blasts, 0);

    ASSERT_EQ(two.States.size(), one.States.size());
    for (size_t tick = 0; tick < one.States.size(); ++tick)
        ASSERT_EQ(two.States[tick], one.States[tick]) << "tick " << tick + 1;

    ASSERT_EQ(two.Snapshots.size(), one.Snapshots.size());
    for (size_t i = 0; i < one.Snapshots.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "tick " << (i + 1) * SnapshotEvery);
        ASSERT_EQ(QSize(two.Snapshots[i].DeviceWidth(), two.Snapshots[i].DeviceHeight()), QSize(2560, 1600));
        const auto [mean, far] = ShrunkDifference(one.Snapshots[i], two.Snapshots[i]);
        // The pictures drawn for scale 2 are smoother at their edges, nothing more: a picture in
        // the wrong place or at the wrong size differs by far more.
        EXPECT_LT(mean, 0.1);
        EXPECT_LT(far, 0.0001);
    }
}
