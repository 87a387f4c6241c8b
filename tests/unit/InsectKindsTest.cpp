// The eight insect kinds: what each construction sets, the start at a screen edge, the rhythm the
// crawling values give, and the take-off and landing values of the flies.
#include "GameFixture.h"
#include "InsectKinds.h"
#include "SpritesData.h"

#include <functional>
#include <memory>
#include <set>
#include <string>

namespace {

// Checks insects of eight kinds against one table of expected values, each row naming its kind's
// maker and the numbers the tests look for. The fixture prepares the play field with its arsenal
// and score panel, then makes insects straight from a row. Construction draws random numbers, so
// helpers repeat it until an insect in the wanted mode appears, and range tests sample many draws.
// The base fixture's fixed seed makes those draws repeatable. Fly tests follow the switches
// between crawling and flying, and the last test follows points into the score panel.
struct KindValues {
    const char* Name;
    std::function<TSpriteInsect*(TDXSpriteEngine*)> Create;
    const char* Mask;
    int32_t DeathPicture, FirstFrame, LastFrame;
    uint32_t Worth;
    int32_t BgSize;
    uint16_t RunMax;
    int32_t TurnSpread;   // crawling
    int32_t GapMin, GapMax;    // ticks between steps, both included
    int32_t RestMin, RestMax;  // rest value p: PauseUntil = FrameCount - 1 + p
    int32_t RunLengthMax;      // runs of 1 to this many steps
};

// A constructor has no address to store, so this wraps each one in a function of a single
// signature that the table can hold. The caller owns the new insect.
template <class TKind>
TSpriteInsect* New(TDXSpriteEngine* engine)
{
    return new TKind(engine);
}

// Row order matters: other tests pick rows by index, with the three flies at 0 to 2 and the jumper
// at 3. Limits here are the values actually reached, so RunLengthMax is one below RunMax: 10 gives
// runs of 1 to 9, and the cockroach's 30 gives 1 to 29.
const KindValues Kinds[] = {
    {"Fly", New<TFly>, "whitefly", 128, 0, 6, 20, 52, 10, 4, 0, 0, 2, 3, 9},
    {"GreenFly", New<TGreenFly>, "whitefly", 130, 68, 74, 25, 56, 10, 4, 0, 1, 3, 4, 9},
    {"BlueFly", New<TBlueFly>, "whitefly", 131, 85, 91, 40, 71, 10, 6, 0, 1, 2, 3, 9},
    {"JumpIns", New<TJumpIns>, "whitejump", 133, 103, 104, 10, 71, 4, 6, 0, 1, 2, 3, 3},
    {"Ant", New<TAnt>, "whiteant", 129, 77, 83, 10, 36, 10, 6, 0, 0, 1, 1, 9},
    {"Gbug", New<TGbug>, "whitegbug", 132, 95, 101, 30, 27, 10, 7, 1, 2, 1, 3, 9},
    {"Colorado", New<TColorado>, "whitecolor", 134, 106, 112, 35, 39, 10, 7, 2, 2, 0, 0, 9},
    {"Cockroach", New<TCockroach>, "whiteskt", 135, 114, 120, 55, 81, 30, 7, 0, 0, 0, 9, 29},
};

class InsectKindsTest : public GameFixture {
protected:
    void SetUp() override
    {
        // The base comes first because it creates GameField, which the next call uses.
        GameFixture::SetUp();
        // What the first tick creates: the arsenal, whose points kills and escapes change, and
        // the score panel.
        GameField->RestoreWeaponBackground();
    }

    std::unique_ptr<TSpriteInsect> Make(const KindValues& kind)
    {
        // The field's insect count goes up by hand, once per insect, before the constructor runs.
        ++GameField->InsectCount;
        return std::unique_ptr<TSpriteInsect>(kind.Create(&Host.DXSpriteEngine1));
    }

    // The first insect of a kind that the creation's coin leaves crawling.
    std::unique_ptr<TSpriteInsect> MakeCrawling(const KindValues& kind)
    {
        for (;;) {
            auto insect = Make(kind);
            // A kind that is not a TFlying gives null here and is accepted at the first try. A
            // rejected flyer is destroyed at the end of its round.
            auto* flyer = dynamic_cast<TFlying*>(insect.get());
            if (!flyer || !flyer->IsFlying())
                return insect;
        }
    }

    // The first fly of a kind that the creation's coin puts in the given mode, and how often its
    // creation played "gg".
    std::unique_ptr<TFlying> MakeInMode(const KindValues& kind, bool flying, int& ggPlayed)
    {
        // Ends only for a kind that can be created in the wanted mode; a row that is not a TFlying
        // would loop for ever.
        for (;;) {
            // Counted afresh each round, so the sounds of rejected flies do not reach ggPlayed.
            const int gg = Host.CountSound("gg");
            auto insect = Make(kind);
            ggPlayed = Host.CountSound("gg") - gg;
            auto* flyer = dynamic_cast<TFlying*>(insect.get());
            if (flyer && flyer->IsFlying() == flying) {
                // Both pointers refer to the same insect, so the first must give it up before the
                // second takes it, or it would be deleted twice.
                insect.release();
                return std::unique_ptr<TFlying>(flyer);
            }
        }
    }
};

TEST_F(InsectKindsTest, ConstructionSetsTheKindsValues)
{
    for (const KindValues& kind : Kinds) {
        SCOPED_TRACE(kind.Name);
        const int32_t sprites = Host.DXSpriteEngine1.Count();
        auto insect = Make(kind);
        EXPECT_EQ(insect->SpriteName, kind.Name);
        EXPECT_EQ(insect->Worth, kind.Worth);
        EXPECT_EQ(insect->GetHealth(), static_cast<int32_t>(kind.Worth));
        EXPECT_EQ(insect->BgSize, kind.BgSize);
        EXPECT_EQ(insect->Background.Width(), kind.BgSize);
        EXPECT_EQ(insect->Background.Height(), kind.BgSize);
        EXPECT_EQ(insect->RunMax, kind.RunMax);
        EXPECT_EQ(insect->FirstFrame, kind.FirstFrame);
        EXPECT_EQ(insect->LastFrame, kind.LastFrame);
        EXPECT_EQ(insect->Death->Picture, kind.DeathPicture);
        EXPECT_EQ(insect->Death->Fade, 255);
        EXPECT_FALSE(insect->IsDying());
        EXPECT_FALSE(insect->OnScreen);
        // Compares addresses: the insect must point at the collection's own picture, not at a
        // copy. The three flies share one mask.
        EXPECT_EQ(insect->Image, &Host.ImageList.Find(kind.Mask));
        // The 16 comes from the fixture, which gives a mask without a catalogued width a 16 x 16
        // picture.
        EXPECT_EQ(insect->Width, 16);
        EXPECT_EQ(insect->Height, 16);
        EXPECT_EQ(insect->AnimCount, 1);
        EXPECT_TRUE(insect->AnimLooped);
        EXPECT_DOUBLE_EQ(insect->AnimSpeed, 1.0);
        EXPECT_TRUE(insect->PixelCheck);
        EXPECT_EQ(insect->Images, &Host.ImageList);
        EXPECT_EQ(insect->Size, 16);
        // Only the wander moves the engine position, and only on the screen.
        EXPECT_EQ(insect->X, 640);
        EXPECT_EQ(insect->Y, 480);
        EXPECT_EQ(insect->StateLabel, "SET");
        EXPECT_EQ(insect->NextStepAt, 0);
        EXPECT_EQ(insect->Engine(), &Host.DXSpriteEngine1);
        EXPECT_EQ(Host.DXSpriteEngine1.Count(), sprites + 1);
    }
}

TEST_F(InsectKindsTest, KindsStartAtEveryScreenEdgeHeadingInwards)
{
    for (const KindValues& kind : Kinds) {
        SCOPED_TRACE(kind.Name);
        std::set<int> edges;
        for (int i = 0; i < 60; ++i) {
            auto insect = Make(kind);
            // Read from the insect, not the row, because a fly created flying has a wider spread
            // than the crawling one in the table.
            const int32_t spread = insect->TurnSpread;
            int edge = -1;
            int32_t base = 0;
            // An insect starts just outside the screen: its own 16 pixels beyond the top or left,
            // or exactly at 640 or 480 on the right or bottom. The base headings show that 0
            // points up and angles grow anticlockwise, so 180 leads down from the top edge and 90
            // leads left from the right edge.
            if (insect->PosY == -16 && insect->PosX >= 0 && insect->PosX < 640) {
                edge = 0;
                base = 180;
            } else if (insect->PosX == 640 && insect->PosY >= 0 && insect->PosY < 480) {
                edge = 1;
                base = 90;
            } else if (insect->PosY == 480 && insect->PosX >= 0 && insect->PosX < 640) {
                edge = 2;
                base = 0;
            } else if (insect->PosX == -16 && insect->PosY >= 0 && insect->PosY < 480) {
                edge = 3;
                base = 270;
            }
            ASSERT_NE(edge, -1) << insect->PosX << "," << insect->PosY;
            edges.insert(edge);
            // The lower bound is included and the upper is not: a spread of 4 at the top edge
            // allows 176 to 183. At the bottom edge the heading may be negative, as it is not
            // wrapped to 0 to 359.
            EXPECT_GE(insect->Heading, base - spread);
            EXPECT_LT(insect->Heading, base + spread);
        }
        EXPECT_EQ(edges.size(), 4u);
    }
}

// Over many runs and steps, each kind's crawling values give exactly the ranges of its rhythm.
TEST_F(InsectKindsTest, CrawlingRhythmOfEachKind)
{
    for (const KindValues& kind : Kinds) {
        SCOPED_TRACE(kind.Name);
        auto insect = MakeCrawling(kind);
        FrameCount = 1000;
        std::set<int32_t> rests, runs, turns, gaps;
        for (int i = 0; i < 3000; ++i) {
            insect->NewRun();
            // With FrameCount at 1000, a PauseUntil of 1001 gives back a rest value of 2.
            rests.insert(insect->PauseUntil - (FrameCount - 1));
            runs.insert(insect->RunLength);
            turns.insert(insect->Turn);
        }
        insect->OnScreen = false;
        insect->PosX = 300;
        insect->PosY = 200;
        // From here the insect is in mid-screen with no rest pending and a run far longer than the
        // 500 steps below, so neither a rest nor a new run interrupts the sampling.
        insect->PauseUntil = FrameCount;
        insect->RunSteps = 0;
        insect->RunLength = 60000;
        // A take-off would replace the crawling gaps with the flying ones, so the switch is put
        // out of reach.
        if (auto* flyer = dynamic_cast<TFlying*>(insect.get()))
            flyer->SwitchInterval = 1000000;
        for (int i = 0; i < 500; ++i) {
            // Makes a step due at once. FrameCount stands still, so what Wander adds to it is the
            // gap itself.
            insect->NextStepAt = FrameCount;
            insect->Wander();
            gaps.insert(insect->NextStepAt - FrameCount);
        }
        // The sets are sorted, so their first and last elements are the smallest and largest
        // values drawn; values in between are not checked.
        EXPECT_EQ(*rests.begin(), kind.RestMin);
        EXPECT_EQ(*rests.rbegin(), kind.RestMax);
        EXPECT_EQ(*runs.begin(), 1);
        EXPECT_EQ(*runs.rbegin(), kind.RunLengthMax);
        EXPECT_EQ(*turns.begin(), -kind.TurnSpread);
        // The turn's upper limit is excluded: a spread of 4 gives -4 to 3.
        EXPECT_EQ(*turns.rbegin(), kind.TurnSpread - 1);
        EXPECT_EQ(*gaps.begin(), kind.GapMin);
        EXPECT_EQ(*gaps.rbegin(), kind.GapMax);
    }
}

// The flies in both starting modes: the values at creation, after the first switch and after the
// second. The blue fly's spreads do not map onto each other.
TEST_F(InsectKindsTest, TakeOffAndLandingValuesOfTheFlies)
{
    struct Mode {
        uint16_t Speed;
        int32_t TurnSpread;
    };
    struct Case {
        int Kind;
        bool StartsFlying;
        Mode Start, AfterSwitch, AfterSecondSwitch;
        int32_t FlyFirst, FlyLast;
        int32_t GapMax, GapMin, PauseMax, PauseMin;  // crawling
    };
    // In these rows a take-off doubles the turn spread and a landing halves it, while speed n
    // becomes 2n + 2 and back, as 7 to 16. The blue fly therefore depends on its start: crawling
    // it goes 6, 12, 6, but flying it goes 10, 5, 10.
    const Case cases[] = {
        {0, false, {4, 4}, {10, 8}, {4, 4}, 7, 8, 1, 0, 4, 2},
        {0, true, {10, 8}, {4, 4}, {10, 8}, 7, 8, 1, 0, 4, 2},
        {1, false, {5, 4}, {12, 8}, {5, 4}, 75, 76, 2, 0, 5, 3},
        {1, true, {12, 8}, {5, 4}, {12, 8}, 75, 76, 2, 0, 5, 3},
        {2, false, {7, 6}, {16, 12}, {7, 6}, 92, 93, 2, 0, 4, 2},
        {2, true, {16, 10}, {7, 5}, {16, 10}, 92, 93, 2, 0, 4, 2},
    };
    for (const Case& c : cases) {
        const KindValues& kind = Kinds[c.Kind];
        SCOPED_TRACE(testing::Message() << kind.Name << (c.StartsFlying ? " created flying" : " created crawling"));
        int ggAtCreation = 0;
        auto fly = MakeInMode(kind, c.StartsFlying, ggAtCreation);
        EXPECT_EQ(fly->FlyFirst, c.FlyFirst);
        EXPECT_EQ(fly->FlyLast, c.FlyLast);
        EXPECT_EQ(fly->CrawlStepGapMax, c.GapMax);
        EXPECT_EQ(fly->CrawlStepGapMin, c.GapMin);
        EXPECT_EQ(fly->CrawlPauseMax, c.PauseMax);
        EXPECT_EQ(fly->CrawlPauseMin, c.PauseMin);
        EXPECT_EQ(fly->SwitchInterval, 25);
        EXPECT_EQ(fly->SwitchCount, 0);

        const Mode modes[] = {c.Start, c.AfterSwitch, c.AfterSecondSwitch};
        bool flying = c.StartsFlying;
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(testing::Message() << "switch " << i);
            // Round 0 checks the state left by creation; rounds 1 and 2 switch first, so the fly
            // ends in the mode it started in.
            if (i > 0) {
                const int before = Host.CountSound("gg");
                flying = !flying;
                fly->SetFlying(flying);
                EXPECT_EQ(Host.CountSound("gg") - before, flying ? 1 : 0);
            }
            EXPECT_EQ(fly->IsFlying(), flying);
            EXPECT_EQ(fly->Speed, modes[i].Speed);
            EXPECT_EQ(fly->TurnSpread, modes[i].TurnSpread);
            EXPECT_EQ(fly->RangeFirst, flying ? c.FlyFirst : kind.FirstFrame);
            EXPECT_EQ(fly->RangeLast, flying ? c.FlyLast : kind.LastFrame);
            EXPECT_EQ(fly->Frame, fly->RangeFirst);
            // The maximum is excluded, so 1 and 0 leave a flying insect no gap but 0.
            EXPECT_EQ(fly->StepGapMax, flying ? 1 : c.GapMax);
            EXPECT_EQ(fly->StepGapMin, flying ? 0 : c.GapMin);
            EXPECT_EQ(fly->PauseMax, flying ? 0 : c.PauseMax);
            EXPECT_EQ(fly->PauseMin, flying ? 0 : c.PauseMin);
        }
        // Asking for the mode it is already in changes nothing.
        const int before = Host.CountSound("gg");
        fly->SetFlying(flying);
        EXPECT_EQ(fly->Speed, c.AfterSecondSwitch.Speed);
        EXPECT_EQ(Host.CountSound("gg"), before);
        // A fly created flying has played "gg" once, before its first step.
        EXPECT_EQ(ggAtCreation, c.StartsFlying ? 1 : 0);
    }
}

TEST_F(InsectKindsTest, AboutHalfTheFliesStartFlyingAndTheJumperNeverDoes)
{
    int flyingFlies = 0;
    int gg = Host.CountSound("gg");
    for (int i = 0; i < 200; ++i) {
        auto fly = Make(Kinds[i % 3]);
        // The cast is unchecked and relies on rows 0 to 2 being TFlying kinds.
        const bool flying = static_cast<TFlying&>(*fly).IsFlying();
        flyingFlies += flying;
        EXPECT_EQ(Host.CountSound("gg") - gg, flying ? 1 : 0);
        gg = Host.CountSound("gg");
    }
    EXPECT_GT(flyingFlies, 70);
    EXPECT_LT(flyingFlies, 130);

    for (int i = 0; i < 40; ++i) {
        auto jumper = Make(Kinds[3]);
        auto& flyer = static_cast<TFlying&>(*jumper);
        EXPECT_FALSE(flyer.IsFlying());
        EXPECT_EQ(flyer.Speed, 1);
        EXPECT_EQ(flyer.TurnSpread, 6);
        EXPECT_EQ(flyer.RangeFirst, 103);
        EXPECT_EQ(flyer.StepGapMax, 2);
        EXPECT_EQ(flyer.SwitchInterval, 2);
    }
    // gg was last read after the final fly, so equality means that none of the 40 jumpers made the
    // sound.
    EXPECT_EQ(Host.CountSound("gg"), gg);
}

TEST_F(InsectKindsTest, KillCreditsTheTableWorthAndEscapeHalfOfIt)
{
    for (const KindValues& kind : Kinds) {
        SCOPED_TRACE(kind.Name);
        auto escaping = Make(kind);
        escaping->PosX = 300;
        escaping->PosY = 200;
        // An insect starts as not on screen. This call, with it inside, marks it as arrived, so
        // that the next one, at 2000, counts as an escape.
        escaping->CheckOnScreen();
        escaping->PosX = 2000;
        PanelScore->SetScore(0);
        escaping->CheckOnScreen();
        // The worth is halved in whole numbers before the sign is applied: 25 costs 12 points, not
        // 12.5.
        EXPECT_EQ(PanelScore->GetScore(), -static_cast<int32_t>(kind.Worth / 2));

        auto killed = Make(kind);
        PanelScore->SetScore(0);
        // A health below zero is a kill, and the points must be there as soon as the call returns,
        // without a tick.
        killed->SetHealth(-1);
        EXPECT_EQ(PanelScore->GetScore(), static_cast<int32_t>(kind.Worth));
    }
}

} // namespace
