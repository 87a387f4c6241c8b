// The swinging weapons (rolled newspaper, fly swatter, hammer): the frames and the sound of a
// swing step by step, the hits on the strike frame, and a swing that runs on after a switch.
#include "ArsenalFixture.h"

#include <vector>

namespace {

class StrikingWeaponsTest : public ArsenalFixture {};

struct TSwing {
    uint8_t Kind;
    const char* Sound;
    std::vector<int32_t> Frames;  // after each of the seven strike steps
    std::vector<int32_t> Hits;    // hits made up to each step
    size_t SoundStep;             // the step that plays the sound
};

const TSwing Swings[] = {
    {0, "TruthPap", {10, 11, 11, 12, 12, 13, 10}, {0, 0, 0, 0, 0, 1, 1}, 6},
    {2, "flyterm", {52, 53, 53, 54, 54, 55, 52}, {0, 0, 0, 1, 2, 2, 2}, 4},
    {3, "Hammer", {46, 47, 47, 48, 48, 49, 46}, {0, 0, 0, 1, 2, 2, 2}, 4},
};

TEST_F(StrikingWeaponsTest, SwingStepsRunTheFramesAndHitOnTheStrikeFrame)
{
    for (const TSwing& swing : Swings) {
        SCOPED_TRACE(static_cast<int>(swing.Kind));
        Take(swing.Kind);
        TWeapon& weapon = *GameField->Weapon;
        auto* ant = PlaceUnderMouse<TAnt>();
        ant->Health = 1000;
        Host.Sounds.clear();
        Click();
        // One per-tick move of the weapon is one strike step.
        for (size_t step = 0; step < 7; ++step) {
            SCOPED_TRACE(step + 1);
            weapon.TickMove(10);
            EXPECT_EQ(weapon.Frame, swing.Frames[step]);
            EXPECT_EQ(ant->GetHealth(), 1000 - swing.Hits[step] * weapon.Damage);
            EXPECT_EQ(Host.CountSound(swing.Sound), step + 1 >= swing.SoundStep ? 1 : 0);
            EXPECT_EQ(Host.Sounds.size(), step + 1 >= swing.SoundStep ? 1u : 0u);
            EXPECT_EQ(weapon.StrikeRequest, step < 6);
        }
        EXPECT_EQ(weapon.FrameWait, 0);
        delete ant;
        GameField->Insects[100] = nullptr;
    }
}

TEST_F(StrikingWeaponsTest, ASwingOfTheCurrentWeaponTakesThreeAndAHalfTicksAndHitsTheSameEachTime)
{
    struct Case {
        uint8_t Kind;
        const char* Sound;
        int32_t Loss;  // per swing
        bool SoundOn;
    };
    const Case cases[] = {{0, "TruthPap", 12, true}, {2, "flyterm", 40, true}, {3, "Hammer", 66, true},
                          {3, "Hammer", 66, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Kind));
        Host.Sound = c.SoundOn;
        Take(c.Kind);
        auto* ant = PlaceUnderMouse<TAnt>();
        ant->Health = 1000;
        Host.Sounds.clear();
        for (int swing = 1; swing <= 2; ++swing) {
            Click();
            Run(3);
            EXPECT_TRUE(GameField->Weapon->StrikeRequest);
            Run();
            EXPECT_FALSE(GameField->Weapon->StrikeRequest);
            EXPECT_EQ(GameField->Weapon->Frame, GameField->Weapon->RangeFirst);
            EXPECT_EQ(ant->GetHealth(), 1000 - swing * c.Loss);
            EXPECT_EQ(Host.CountSound(c.Sound), c.SoundOn ? swing : 0);
        }
        // An idle weapon over an insect hits nothing.
        Run(5);
        EXPECT_EQ(ant->GetHealth(), 1000 - 2 * c.Loss);
        delete ant;
        GameField->Insects[100] = nullptr;
    }
}

TEST_F(StrikingWeaponsTest, OnlyHealthBelowZeroKills)
{
    struct Case {
        int32_t Health;
        int32_t AfterFirstHit;
        bool DiesOnFirstHit;
    };
    for (const Case& c : {Case{20, 0, false}, Case{19, -1, true}}) {
        SCOPED_TRACE(c.Health);
        Take(2);
        auto* fly = PlaceUnderMouse<TFly>();  // worth 20
        fly->Health = c.Health;
        const int32_t score = PanelScore->GetScore();
        Click();
        Run(2);  // the fourth strike step: the first hit
        EXPECT_EQ(fly->GetHealth(), c.AfterFirstHit);
        EXPECT_EQ(fly->IsDying(), c.DiesOnFirstHit);
        Run(2);  // the second hit and the end of the swing
        EXPECT_TRUE(fly->IsDying());
        EXPECT_EQ(fly->GetHealth(), c.AfterFirstHit - 20);
        EXPECT_EQ(PanelScore->GetScore(), score + 20);
        delete fly;
        GameField->Insects[100] = nullptr;
    }
}

TEST_F(StrikingWeaponsTest, ASwingUnderWayAfterASwitchRunsOnAtOneStepPerTickAndStillHits)
{
    Take(3);
    auto* ant = PlaceUnderMouse<TAnt>();
    ant->Health = 1000;
    Click();
    Run();  // strike steps 1 and 2
    Key(0);  // step 3
    EXPECT_EQ(WpHammer->Frame, 47);
    Run();
    EXPECT_EQ(WpHammer->Frame, 48);
    EXPECT_EQ(ant->GetHealth(), 1000 - 33);
    Run(3);
    EXPECT_EQ(ant->GetHealth(), 1000 - 66);
    EXPECT_FALSE(WpHammer->StrikeRequest);
    EXPECT_EQ(WpHammer->Frame, 46);
}

}  // namespace
