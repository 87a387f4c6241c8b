// The behaviour all insects share: stepping along a heading, the wander scheduler, bumping into
// each other, kills, escapes and the fade-out, and the flight switches of the flying kinds.
#include "GameFixture.h"
#include "InsectKinds.h"
#include "SpritesData.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <set>
#include <utility>
#include <vector>

namespace {

class InsectTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        // What the first tick creates: the arsenal, whose points kills and escapes change, and
        // the score panel.
        GameField->RestoreWeaponBackground();
    }

    // An insect as the game field's spawn makes it, counted in InsectCount.
    template <class TKind>
    std::unique_ptr<TKind> Make()
    {
        ++GameField->InsectCount;
        return std::make_unique<TKind>(&Host.DXSpriteEngine1);
    }

    // A crawling fly, whatever the creation's coin said.
    std::unique_ptr<TFly> MakeCrawlingFly()
    {
        auto fly = Make<TFly>();
        fly->SetFlying(false);
        return fly;
    }

    // The insect's next Wander makes a step with no turn, at (x, y) and the given heading.
    static void ReadyToStep(TSpriteInsect& insect, int32_t x, int32_t y, int32_t heading)
    {
        insect.PosX = x;
        insect.PosY = y;
        insect.X = x;
        insect.Y = y;
        insect.Heading = heading;
        insect.Turn = 0;
        insect.Bumped = false;
        insect.PauseUntil = FrameCount;
        insect.NextStepAt = FrameCount;
        insect.RunSteps = 0;
        insect.RunLength = 100;
    }
};

TEST_F(InsectTest, StepFollowsHeadingWithWrapAt255AndTruncationTowardZero)
{
    struct Case {
        int32_t Heading, Turn;
        uint16_t Speed;
        int32_t Heading2, Dx, Dy;
    };
    const Case cases[] = {
        {250, 7, 0, 2, 0, 0},        // 257 wraps by 255, not 256
        {254, 1, 0, 0, 0, 0},
        {255, 0, 0, 0, 0, 0},
        {300, 0, 0, 45, 0, 0},       // one wrap per step only
        {-3, -5, 0, -8, 0, 0},       // negative headings are never wrapped
        {32, 0, 4, 32, 2, -2},       // 2.83 cut to 2
        {96, 0, 4, 96, 2, 2},        // -2.83 cut to -2, not -3
        {253, 0, 20, 253, -1, -19},  // -1.47 and 19.95
        {-3, 0, 20, -3, -1, -19},    // moves exactly as 253
        {0, 0, 5, 0, 0, -5},
        {64, 0, 5, 64, 5, 0},
        {128, 0, 5, 128, 0, 5},
        {192, 0, 5, 192, -5, 0},
    };
    auto ant = Make<TAnt>();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "heading " << c.Heading << " turn " << c.Turn);
        ReadyToStep(*ant, 300, 200, c.Heading);
        ant->OnScreen = false;
        ant->Turn = c.Turn;
        ant->Speed = c.Speed;
        ant->Wander();
        EXPECT_EQ(ant->StateLabel, "Go");
        EXPECT_EQ(ant->Heading, c.Heading2);
        EXPECT_EQ(ant->PosX, 300 + c.Dx);
        EXPECT_EQ(ant->PosY, 200 + c.Dy);
    }
}

TEST_F(InsectTest, StepWrapsAtScreenEdgesFromThePositionBeforeTheStep)
{
    // The ant's frames are 16 x 16: Size 16. Heading 32 at speed 4 moves by (+2, -2).
    struct Case {
        int32_t X, Y, X2, Y2;
    };
    const Case cases[] = {
        {-33, 100, 640, 98},  // well before the left edge: comes in at the right
        {-32, 100, -30, 98},  // not yet
        {641, 100, -16, 98},  // past the right edge
        {640, 100, 642, 98},  // on it: moves on
        {100, -33, 102, 480},
        {100, -32, 102, -34},
        {100, 481, 102, -16},
        {100, 480, 102, 478},
        {-40, 500, 640, -16},  // both axes at once
    };
    auto ant = Make<TAnt>();
    ASSERT_EQ(ant->Size, 16);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.X << "," << c.Y);
        ReadyToStep(*ant, c.X, c.Y, 32);
        ant->OnScreen = false;
        ant->Speed = 4;
        ant->Wander();
        EXPECT_EQ(ant->PosX, c.X2);
        EXPECT_EQ(ant->PosY, c.Y2);
    }
}

TEST_F(InsectTest, SchedulerRestsRunsOfStepsAndSetsUpTheNextRun)
{
    auto ant = Make<TAnt>();  // a step every tick (gaps 0 / 0), rest value 1
    ReadyToStep(*ant, 300, 200, 0);
    ant->OnScreen = false;
    ant->Speed = 1;
    ant->RunLength = 2;
    ant->PauseUntil = FrameCount + 2;
    ant->Frame = 82;  // one before the last walking frame
    struct Expect {
        const char* Label;
        int32_t PosY, Frame;
    };
    const Expect ticks[] = {
        {"stop", 200, 82}, {"stop", 200, 82}, {"Go", 199, 83}, {"Go", 198, 77}, {"SET", 198, 77}, {"Go", 197, 78},
    };
    for (const Expect& e : ticks) {
        SCOPED_TRACE(testing::Message() << "tick " << FrameCount);
        ant->Turn = 0;
        ant->Wander();
        EXPECT_EQ(ant->StateLabel, e.Label);
        EXPECT_EQ(ant->PosY, e.PosY);
        EXPECT_EQ(ant->Frame, e.Frame);
        ++FrameCount;
    }
}

TEST_F(InsectTest, StepWaitsForNextStepAtAndFadedInsectsDoNotWander)
{
    auto ant = Make<TAnt>();
    ReadyToStep(*ant, 300, 200, 0);
    ant->OnScreen = false;
    ant->Speed = 1;
    ant->StepGapMin = 3;
    ant->StepGapMax = 3;  // a fixed gap: Random(0) is 0
    ant->Wander();
    EXPECT_EQ(ant->NextStepAt, FrameCount + 3);
    for (int i = 1; i < 3; ++i) {
        ++FrameCount;
        ant->Wander();
        EXPECT_EQ(ant->StateLabel, "stop");
    }
    ++FrameCount;
    ant->Wander();
    EXPECT_EQ(ant->StateLabel, "Go");
    EXPECT_EQ(ant->RunSteps, 2);

    ant->Death->Fade = 254;
    ++FrameCount;
    ant->NextStepAt = FrameCount;
    ant->Wander();
    EXPECT_EQ(ant->RunSteps, 2);
    EXPECT_EQ(ant->PosY, 198);
}

TEST_F(InsectTest, NextFrameWrapsInItsRangeExceptWhenDying)
{
    auto ant = Make<TAnt>();
    ant->Frame = 83;
    ant->NextFrame();
    EXPECT_EQ(ant->Frame, 77);
    ant->NextFrame();
    EXPECT_EQ(ant->Frame, 78);
    ant->Frame = 83;
    ant->SetDying(true);
    ant->NextFrame();
    EXPECT_EQ(ant->Frame, 83);
}

// Two ants on one spot; the first one steps (with a gap, so no second step follows in the same
// tick) and meets the other in its collision check.
TEST_F(InsectTest, CollisionReactsUnlessHeadingDifferenceIsStrictlyBetween120And130)
{
    struct Case {
        int32_t Mine, Other;
        bool Reacts;
    };
    const Case cases[] = {
        {200, 80, true},    // d = 120
        {200, 79, false},   // 121
        {200, 75, false},   // 125
        {200, 71, false},   // 129
        {200, 70, true},    // 130
        {200, -70, true},   // raw signed values: 200 - 70
        {-200, 75, false},  // 200 - 75, although -200 acts as 56
        {80, 200, true},
        {10, 10, true},
    };
    auto ant = Make<TAnt>();
    auto other = Make<TAnt>();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Mine << " meets " << c.Other);
        ReadyToStep(*ant, 300, 200, c.Mine - 3);  // the step's turn brings it to Mine
        ant->OnScreen = true;
        ant->Speed = 0;
        ant->StepGapMin = ant->StepGapMax = 5;
        ant->Turn = 3;
        ant->Frame = 77;
        other->X = 300;
        other->Y = 200;
        other->Heading = c.Other;
        ant->Wander();
        EXPECT_FALSE(ant->Bumped);
        if (c.Reacts) {
            // Bumped, turned back by twice the turn, one frame on; the doubled-speed Wander waits.
            EXPECT_EQ(ant->Heading, c.Mine - 6);
            EXPECT_EQ(ant->Frame, 79);
            EXPECT_EQ(ant->StateLabel, "stop");
        } else {
            EXPECT_EQ(ant->Heading, c.Mine);
            EXPECT_EQ(ant->Frame, 78);
            EXPECT_EQ(ant->StateLabel, "Go");
        }
        EXPECT_EQ(ant->Speed, 0);
    }
}

TEST_F(InsectTest, CollisionChecksOnlyOnScreenAndAwayFromTheTopLeftCorner)
{
    auto ant = Make<TAnt>();
    auto other = Make<TAnt>();
    struct Case {
        bool OnScreen;
        int32_t X, Y;
        bool Checks;
    };
    const Case cases[] = {
        {true, 300, 200, true}, {false, 300, 200, false}, {true, 0, 0, false}, {true, -5, 1, true}, {true, 1, -5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.OnScreen << " at " << c.X << "," << c.Y);
        ReadyToStep(*ant, c.X, c.Y, 0);
        ant->X = ant->Y = 1000;
        ant->OnScreen = c.OnScreen;
        ant->Speed = 0;
        ant->StepGapMin = ant->StepGapMax = 5;
        ant->Frame = 77;
        other->X = c.X;
        other->Y = c.Y;
        other->Heading = 0;
        ant->Wander();
        EXPECT_EQ(ant->Frame, c.Checks ? 79 : 78);
        // The engine position follows only while on the screen.
        EXPECT_EQ(ant->X, c.OnScreen ? c.X : 1000);
    }
}

TEST_F(InsectTest, NestedCollisionChecksEndWhenTheRunIsUsedUp)
{
    auto ant = Make<TAnt>();  // a step every tick: every bump is followed by another step
    auto other = Make<TAnt>();
    ReadyToStep(*ant, 300, 200, 10);
    ant->OnScreen = true;
    ant->Speed = 0;  // stays on the other ant
    ant->RunLength = 5;
    ant->Turn = 3;
    other->X = 300;
    other->Y = 200;
    other->Heading = 10;
    ant->Wander();
    // Five steps of +3, each met by a bump of -6 with the run's turn, then the new run.
    EXPECT_EQ(ant->Heading, 10 - 15);
    EXPECT_EQ(ant->StateLabel, "SET");
    EXPECT_EQ(ant->RunSteps, 0);
    EXPECT_EQ(ant->Speed, 0);
    EXPECT_FALSE(ant->Bumped);
}

TEST_F(InsectTest, DoubledStepOfACollisionThatTakesOffHalvesTheTakeOffSpeed)
{
    auto fly = MakeCrawlingFly();
    auto other = MakeCrawlingFly();  // shares the mask that the stepping fly draws
    ReadyToStep(*fly, 300, 200, 0);
    fly->OnScreen = true;
    fly->Speed = 4;
    fly->TurnSpread = 4;
    fly->RunLength = 2;              // the second, doubled step ends the nesting
    fly->SwitchCount = fly->SwitchInterval;  // and switches
    other->X = fly->PosX;
    other->Y = fly->PosY;
    other->Heading = 0;
    const int gg = Host.CountSound("gg");
    fly->Wander();
    // 4, doubled to 8, take-off 8 x 2 + 2 = 18, halved to 9.
    EXPECT_EQ(fly->Speed, 9);
    EXPECT_TRUE(fly->IsFlying());
    EXPECT_EQ(fly->TurnSpread, 8);
    EXPECT_EQ(Host.CountSound("gg"), gg + 1);
    // The outer step counted itself towards the next switch.
    EXPECT_EQ(fly->SwitchCount, 1);
    EXPECT_GE(fly->SwitchInterval, 100);
    EXPECT_LE(fly->SwitchInterval, 399);
}

TEST_F(InsectTest, FlightSwitchesOnTheStepThatReachesSwitchInterval)
{
    auto fly = MakeCrawlingFly();
    ReadyToStep(*fly, 300, 200, 0);
    fly->OnScreen = false;
    fly->Speed = 4;
    fly->SwitchCount = 0;
    fly->SwitchInterval = 2;
    fly->Frame = fly->FirstFrame;
    for (int step = 1; step <= 2; ++step) {
        fly->Wander();
        EXPECT_EQ(fly->SwitchCount, step);
        EXPECT_FALSE(fly->IsFlying());
        ++FrameCount;
    }
    EXPECT_EQ(fly->Frame, fly->FirstFrame + 2);
    fly->Wander();  // the third step switches, without a frame step of its own
    EXPECT_TRUE(fly->IsFlying());
    EXPECT_EQ(fly->SwitchCount, 0);
    EXPECT_EQ(fly->Frame, 7);
    EXPECT_EQ(fly->PosY, 200 - 12);
}

TEST_F(InsectTest, JumpingInsectJumpsInsteadOfTakingOff)
{
    auto jumper = Make<TJumpIns>();
    const int gg = Host.CountSound("gg");
    std::set<std::pair<int32_t, int32_t>> jumps;
    for (int i = 0; i < 200; ++i) {
        jumper->PosX = 300;
        jumper->PosY = 200;
        jumper->SetFlying(true);
        EXPECT_FALSE(jumper->IsFlying());
        jumps.insert({jumper->PosX - 300, jumper->PosY - 200});
    }
    const std::set<std::pair<int32_t, int32_t>> all = {{-100, -100}, {-100, 0}, {-100, 100}, {0, -100}, {0, 0},
                                                       {0, 100},     {100, -100}, {100, 0},  {100, 100}};
    EXPECT_EQ(jumps, all);
    EXPECT_EQ(Host.CountSound("gg"), gg);
    EXPECT_EQ(jumper->Speed, 1);
    EXPECT_EQ(jumper->TurnSpread, 6);
    EXPECT_EQ(jumper->RangeFirst, 103);
    EXPECT_EQ(jumper->RangeLast, 104);
}

TEST_F(InsectTest, JumpingInsectFirstJumpsOnItsThirdStep)
{
    auto jumper = Make<TJumpIns>();
    ASSERT_EQ(jumper->SwitchInterval, 2);
    ReadyToStep(*jumper, 300, 200, 0);
    jumper->OnScreen = false;
    for (int step = 1; step <= 3; ++step) {
        jumper->NextStepAt = FrameCount;
        jumper->Wander();
        EXPECT_FALSE(jumper->IsFlying());
        ++FrameCount;
    }
    EXPECT_EQ(jumper->SwitchCount, 0);
    EXPECT_GE(jumper->SwitchInterval, 100);
    // Three steps of one pixel up, then the jump.
    const int32_t dx = jumper->PosX - 300;
    const int32_t dy = jumper->PosY - (200 - 3);
    EXPECT_TRUE(dx == -100 || dx == 0 || dx == 100) << dx;
    EXPECT_TRUE(dy == -100 || dy == 0 || dy == 100) << dy;
}

// Jumping insects left to wander from their edges: every step between jumps takes them to a
// neighbouring pixel, whatever their heading.
TEST_F(InsectTest, JumpingInsectCrawlsAPixelEveryStep)
{
    int steps = 0;
    int moved = 0;
    for (int n = 0; n < 20; ++n) {
        auto jumper = Make<TJumpIns>();
        for (int t = 0; t < 2000; ++t) {
            ++FrameCount;
            const int32_t x = jumper->PosX;
            const int32_t y = jumper->PosY;
            const uint16_t run = jumper->RunSteps;
            jumper->TickMove(10);
            const bool wrapped = x < -2 * jumper->Size || x > Width || y < -2 * jumper->Size || y > Height;
            // No step, a jump, or a wrap to the other side of the screen.
            if (jumper->RunSteps != run + 1 || jumper->SwitchCount == 0 || wrapped)
                continue;
            ++steps;
            moved += std::max(std::abs(jumper->PosX - x), std::abs(jumper->PosY - y)) == 1;
        }
    }
    EXPECT_GT(steps, 10000);
    EXPECT_EQ(moved, steps);
}

// A step of speed 1 goes to the neighbouring pixel nearest the heading, at most a sixteenth of a
// turn off it; faster steps keep their cut toward zero.
TEST_F(InsectTest, TheSlowestStepMovesOnePixelTowardTheHeading)
{
    auto ant = Make<TAnt>();
    ant->OnScreen = false;
    for (int32_t heading = 0; heading < 255; ++heading) {
        for (const uint16_t speed : {uint16_t{1}, uint16_t{2}, uint16_t{3}}) {
            SCOPED_TRACE(testing::Message() << "heading " << heading << " speed " << speed);
            ReadyToStep(*ant, 300, 200, heading);
            ant->Speed = speed;
            ant->Wander();
            const int32_t dx = ant->PosX - 300;
            const int32_t dy = ant->PosY - 200;
            if (speed > 1) {
                EXPECT_EQ(dx, static_cast<int32_t>(HeadingSin(heading) * speed));
                EXPECT_EQ(dy, -static_cast<int32_t>(HeadingCos(heading) * speed));
                continue;
            }
            EXPECT_EQ(std::max(std::abs(dx), std::abs(dy)), 1);
            const double off = std::remainder(std::atan2(dx, -dy) - heading * 2 * std::numbers::pi / 256,
                                              2 * std::numbers::pi);
            EXPECT_LE(std::abs(off), std::numbers::pi / 8 + 1e-9);
        }
    }
}

TEST_F(InsectTest, KillCreditsWorthOnceAndZeroHealthLeavesAlive)
{
    GameField->LevelPoints = 100;
    PanelScore->SetScore(500);
    auto fly = Make<TFly>();
    fly->SetHealth(0);
    EXPECT_FALSE(fly->IsDying());
    EXPECT_EQ(PanelScore->GetScore(), 500);

    fly->SetHealth(-1);
    EXPECT_TRUE(fly->IsDying());
    EXPECT_EQ(fly->GetHealth(), -1);
    EXPECT_EQ(fly->Worth, 0u);
    EXPECT_EQ(PanelScore->GetScore(), 520);
    EXPECT_EQ(GameField->LevelPoints, 120);
    EXPECT_EQ(WpHammer->GetUnlockPoints(), 20);

    fly->SetHealth(-30);
    EXPECT_EQ(PanelScore->GetScore(), 520);
    EXPECT_EQ(GameField->LevelPoints, 120);
    EXPECT_EQ(WpHammer->GetUnlockPoints(), 20);
}

TEST_F(InsectTest, KillRecomputesTheLevelBeforeAddingToLevelPoints)
{
    GameField->LevelPoints = 40;
    GameField->Variety = 1;
    auto fly = Make<TFly>();
    fly->SetHealth(-1);
    EXPECT_EQ(GameField->LevelPoints, 60);
    // The table saw 40: two insects, still one kind.
    EXPECT_EQ(GameField->MaxInsects, 2);
    EXPECT_EQ(GameField->Variety, 1);
}

TEST_F(InsectTest, EveryEscapeCostsHalfTheWorth)
{
    GameField->LevelPoints = 100;
    PanelScore->SetScore(100);
    auto fly = Make<TGreenFly>();  // worth 25: 12 per escape
    fly->PosX = 300;
    fly->PosY = 200;
    struct Step {
        int32_t X;
        bool OnScreen;
        int32_t Score;
    };
    const Step steps[] = {
        {300, true, 100}, {641, false, 88}, {700, false, 88}, {640, true, 88},
        {-56, true, 88},  {-57, false, 76}, {300, true, 76},  // BgSize 56: inside down to x = -56
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "x " << s.X);
        fly->PosX = s.X;
        fly->CheckOnScreen();
        EXPECT_EQ(fly->OnScreen, s.OnScreen);
        EXPECT_EQ(PanelScore->GetScore(), s.Score);
        EXPECT_EQ(GameField->LevelPoints, s.Score);
        EXPECT_EQ(WpHammer->GetUnlockPoints(), s.Score - 100);
    }
    EXPECT_EQ(fly->Worth, 25u);
}

TEST_F(InsectTest, OnScreenTestUsesBgSizeAsMarginOnBothAxes)
{
    auto ant = Make<TAnt>();  // BgSize 36
    struct Case {
        int32_t X, Y;
        bool Inside;
    };
    const Case cases[] = {
        {-36, 100, true}, {-37, 100, false}, {640, 100, true}, {641, 100, false},
        {100, -36, true}, {100, -37, false}, {100, 480, true}, {100, 481, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.X << "," << c.Y);
        ant->OnScreen = false;
        ant->PosX = c.X;
        ant->PosY = c.Y;
        ant->CheckOnScreen();
        EXPECT_EQ(ant->OnScreen, c.Inside);
    }
}

TEST_F(InsectTest, InsectStartingAtTheRightEdgeEscapesOnItsFirstStepAndWrapsOnTheNext)
{
    auto ant = Make<TAnt>();  // worth 10: 5 per escape
    ReadyToStep(*ant, 640, 200, 64);
    ant->OnScreen = false;
    ant->Speed = 4;
    ant->PauseUntil = FrameCount + 2;
    ant->TickMove(10);  // resting, but inside
    EXPECT_TRUE(ant->OnScreen);
    ++FrameCount;
    ant->TickMove(10);
    ++FrameCount;
    ant->TickMove(10);  // the first step: past the right edge
    EXPECT_EQ(ant->PosX, 644);
    EXPECT_FALSE(ant->OnScreen);
    EXPECT_EQ(PanelScore->GetScore(), -5);
    ++FrameCount;
    ant->TickMove(10);
    EXPECT_EQ(ant->PosX, -16);
    EXPECT_TRUE(ant->OnScreen);
    EXPECT_EQ(PanelScore->GetScore(), -5);
}

TEST_F(InsectTest, KilledInsectFadesBy3PerTickAndStopsWandering)
{
    auto ant = Make<TAnt>();
    ReadyToStep(*ant, 300, 200, 0);
    ant->OnScreen = true;
    ant->Speed = 4;
    ant->SetHealth(-1);
    EXPECT_EQ(ant->Death->Fade, 255);
    ant->PosX = 2000;  // off the screen, but a dying insect no longer tests that
    for (int tick = 1; tick <= 85; ++tick) {
        ++FrameCount;
        ant->NextStepAt = FrameCount;
        ant->TickMove(10);
        ASSERT_EQ(ant->Death->Fade, 255 - 3 * tick);
    }
    EXPECT_EQ(ant->Death->Fade, 0);
    EXPECT_EQ(ant->PosY, 200);
    EXPECT_EQ(ant->RunSteps, 0);
    EXPECT_TRUE(ant->OnScreen);
    EXPECT_EQ(PanelScore->GetScore(), 10);
    EXPECT_EQ(ant->Death->Picture, 129);
}

TEST_F(InsectTest, GameFieldFreesAKilledInsectInTheCycleAfterItsFadeReachesZero)
{
    TAnt* ant = Make<TAnt>().release();  // owned by the field's slot from here on
    GameField->Insects[100] = ant;
    ant->SetHealth(-1);
    Tick(85);
    ASSERT_EQ(GameField->Insects[100], ant);
    EXPECT_EQ(ant->Death->Fade, 0);
    Tick();
    EXPECT_EQ(GameField->Insects[100], nullptr);
}

// Every kind, three of each, moved by the sprite engine as the cycle moves it, bumping into each
// other, flying, landing and jumping: the nested checks always end and the wrap keeps every
// insect near the screen.
TEST_F(InsectTest, ManyInsectsWanderForLongNearTheScreen)
{
    std::vector<std::unique_ptr<TSpriteInsect>> insects;
    for (int i = 0; i < 3; ++i) {
        insects.push_back(Make<TFly>());
        insects.push_back(Make<TGreenFly>());
        insects.push_back(Make<TBlueFly>());
        insects.push_back(Make<TJumpIns>());
        insects.push_back(Make<TAnt>());
        insects.push_back(Make<TGbug>());
        insects.push_back(Make<TColorado>());
        insects.push_back(Make<TCockroach>());
    }
    int flights = 0;
    for (int tick = 0; tick < 3000; ++tick) {
        ++FrameCount;
        Host.DXSpriteEngine1.Move(10);
        for (const auto& insect : insects) {
            ASSERT_GE(insect->PosX, -300);
            ASSERT_LE(insect->PosX, Width + 300);
            ASSERT_GE(insect->PosY, -300);
            ASSERT_LE(insect->PosY, Height + 300);
            ASSERT_FALSE(insect->IsDying());
            if (auto* flyer = dynamic_cast<TFlying*>(insect.get()))
                flights += flyer->IsFlying();
        }
    }
    EXPECT_GT(flights, 0);
    for (const auto& insect : insects) {
        if (auto* jumper = dynamic_cast<TJumpIns*>(insect.get())) {
            EXPECT_FALSE(jumper->IsFlying());
        }
    }
}

TEST_F(InsectTest, DestructionLowersInsectCount)
{
    GameField->InsectCount = 3;
    auto ant = std::make_unique<TAnt>(&Host.DXSpriteEngine1);
    const int32_t sprites = Host.DXSpriteEngine1.Count();
    ant.reset();
    EXPECT_EQ(GameField->InsectCount, 2);
    EXPECT_EQ(Host.DXSpriteEngine1.Count(), sprites - 1);
}

TEST_F(InsectTest, HeadingTableTurnsClockwiseFromStraightUp)
{
    struct Case {
        int32_t Heading;
        double Sin, Cos;
    };
    const Case cases[] = {{0, 0, 1}, {64, 1, 0}, {128, 0, -1}, {192, -1, 0}, {256, 0, 1}, {-64, -1, 0}, {-192, 1, 0}};
    for (const Case& c : cases) {
        EXPECT_NEAR(HeadingSin(c.Heading), c.Sin, 1e-12) << c.Heading;
        EXPECT_NEAR(HeadingCos(c.Heading), c.Cos, 1e-12) << c.Heading;
    }
}

} // namespace
