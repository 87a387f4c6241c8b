#include "InsectKinds.h"

#include "GameHost.h"
#include "Random.h"

#include <cstddef>
#include <type_traits>

namespace {

enum class TFlight { Crawls, Flies, Jumps };

// Everything by which one kind differs from another. The crawling gaps, rests, speed and spread
// are also what a flyer gets back on landing; the flying start values are used only by a fly
// that is created in the air.
struct TKindRow {
    const char* Mask;
    const char* SpriteName;
    int32_t DeathPicture;
    int32_t FirstFrame, LastFrame;
    int32_t FlyFirst, FlyLast;
    uint32_t Worth;
    int32_t BgSize;
    uint16_t RunMax;
    int32_t FirstSwitchInterval;
    int32_t StepGapMax, StepGapMin;
    int32_t PauseMax, PauseMin;
    uint16_t Speed;
    int32_t TurnSpread;
    uint16_t FlySpeed;
    int32_t FlyTurnSpread;
    TFlight Flight;
};

enum TKindIndex : std::size_t { KindFly, KindGreenFly, KindBlueFly, KindJumpIns, KindAnt, KindGbug, KindColorado, KindCockroach };

// mask, SpriteName, death picture, walking and flying frames (first, last), Worth, BgSize, RunMax,
// first SwitchInterval, crawling StepGapMax/Min and PauseMax/Min, Speed, TurnSpread, flying start
// Speed and TurnSpread, flight (the jumping insect's flying frames are never used)
//   mask          SpriteName   death walk      fly     Worth BgSize RunMax switch gapMax Min pauseMax Min Speed Turn flySpeed flyTurn flight
constexpr TKindRow KindTable[] = {
    {"whitefly",   "Fly",       128,  0,   6,   7,  8,  20,   52,    10,    25,    1,     0,  4,       2,  4,    4,   10,      8,      TFlight::Flies},
    {"whitefly",   "GreenFly",  130,  68,  74,  75, 76, 25,   56,    10,    25,    2,     0,  5,       3,  5,    4,   12,      8,      TFlight::Flies},
    {"whitefly",   "BlueFly",   131,  85,  91,  92, 93, 40,   71,    10,    25,    2,     0,  4,       2,  7,    6,   16,      10,     TFlight::Flies},
    {"whitejump",  "JumpIns",   133,  103, 104, 0,  0,  10,   71,    4,     2,     2,     0,  4,       2,  1,    6,   0,       0,      TFlight::Jumps},
    {"whiteant",   "Ant",       129,  77,  83,  0,  0,  10,   36,    10,    0,     0,     0,  2,       1,  4,    6,   0,       0,      TFlight::Crawls},
    {"whitegbug",  "Gbug",      132,  95,  101, 0,  0,  30,   27,    10,    0,     3,     1,  4,       1,  2,    7,   0,       0,      TFlight::Crawls},
    {"whitecolor", "Colorado",  134,  106, 112, 0,  0,  35,   39,    10,    0,     3,     2,  1,       0,  4,    7,   0,       0,      TFlight::Crawls},
    {"whiteskt",   "Cockroach", 135,  114, 120, 0,  0,  55,   81,    30,    0,     1,     0,  10,      0,  12,   7,   0,       0,      TFlight::Crawls},
};

void SetCrawling(TSpriteInsect& insect, const TKindRow& row)
{
    insect.RangeFirst = insect.FirstFrame;
    insect.RangeLast = insect.LastFrame;
    insect.Frame = insect.FirstFrame;
    insect.StepGapMax = row.StepGapMax;
    insect.StepGapMin = row.StepGapMin;
    insect.PauseMax = row.PauseMax;
    insect.PauseMin = row.PauseMin;
    insect.Speed = row.Speed;
    insect.TurnSpread = row.TurnSpread;
}

// A fly created in the air: it steps every tick and never rests.
void SetFlyingStart(TFlying& flyer, const TKindRow& row)
{
    flyer.RangeFirst = flyer.FlyFirst;
    flyer.RangeLast = flyer.FlyLast;
    flyer.Frame = flyer.FlyFirst;
    flyer.StepGapMax = 1;
    flyer.StepGapMin = 0;
    flyer.PauseMax = 0;
    flyer.PauseMin = 0;
    flyer.Speed = row.FlySpeed;
    flyer.TurnSpread = row.FlyTurnSpread;
}

void SetCrawlValues(TFlying& flyer, const TKindRow& row)
{
    flyer.CrawlStepGapMax = row.StepGapMax;
    flyer.CrawlStepGapMin = row.StepGapMin;
    flyer.CrawlPauseMax = row.PauseMax;
    flyer.CrawlPauseMin = row.PauseMin;
}

// The construction every kind shares, after the base construction, in its fixed order: the
// take-off coin comes before the flying frames are known, and the start at the edge uses the
// spread of the starting mode.
template <TKindIndex Kind, class TInsect>
void ConstructKind(TInsect& insect)
{
    constexpr TKindRow row = KindTable[Kind];
    constexpr bool flyingKind = row.Flight != TFlight::Crawls;
    static_assert(flyingKind == std::is_base_of_v<TFlying, TInsect>, "a kind's row must match its class");

    insect.Image = &GameHost->ImageList.Find(row.Mask);
    insect.Width = insect.Image->PatternWidth();
    insect.Height = insect.Image->PatternHeight();
    insect.AnimCount = insect.Image->PatternCount();
    insect.AnimLooped = true;
    insect.AnimSpeed = 1.0;
    if constexpr (flyingKind) {
        insect.Jumps = row.Flight == TFlight::Jumps;
        insect.SwitchInterval = row.FirstSwitchInterval;
        insect.SwitchCount = 0;
    }
    insect.X = ScreenWidth;
    insect.Y = ScreenHeight;
    insect.Death->Picture = row.DeathPicture;
    insect.FirstFrame = row.FirstFrame;
    insect.LastFrame = row.LastFrame;
    if constexpr (flyingKind) {
        if (Random(2) == 1)
            insect.SetFlying(true);
        insect.FlyFirst = row.FlyFirst;
        insect.FlyLast = row.FlyLast;
    }
    insect.SetDying(false);
    insect.Worth = row.Worth;
    insect.SetHealth(static_cast<int32_t>(row.Worth));
    insect.BgSize = row.BgSize;
    insect.Background.SetSize(row.BgSize, row.BgSize);
    if constexpr (flyingKind) {
        if (insect.Flying)
            SetFlyingStart(insect, row);
        else
            SetCrawling(insect, row);
        SetCrawlValues(insect, row);
    } else {
        SetCrawling(insect, row);
    }
    insect.RunMax = row.RunMax;
    insect.PlaceAtEdge();
    insect.SpriteName = row.SpriteName;
}

} // namespace

TFly::TFly(TDXSpriteEngine* engine) : TFlying(engine) { ConstructKind<KindFly>(*this); }
TGreenFly::TGreenFly(TDXSpriteEngine* engine) : TFlying(engine) { ConstructKind<KindGreenFly>(*this); }
TBlueFly::TBlueFly(TDXSpriteEngine* engine) : TFlying(engine) { ConstructKind<KindBlueFly>(*this); }
TJumpIns::TJumpIns(TDXSpriteEngine* engine) : TFlying(engine) { ConstructKind<KindJumpIns>(*this); }
TAnt::TAnt(TDXSpriteEngine* engine) : TSpriteInsect(engine) { ConstructKind<KindAnt>(*this); }
TGbug::TGbug(TDXSpriteEngine* engine) : TSpriteInsect(engine) { ConstructKind<KindGbug>(*this); }
TColorado::TColorado(TDXSpriteEngine* engine) : TSpriteInsect(engine) { ConstructKind<KindColorado>(*this); }
TCockroach::TCockroach(TDXSpriteEngine* engine) : TSpriteInsect(engine) { ConstructKind<KindCockroach>(*this); }
