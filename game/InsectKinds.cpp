#include "InsectKinds.h"

#include "Catalogue.h"
#include "GameHost.h"
#include "Random.h"

#include <cstddef>
#include <type_traits>

namespace {

enum class TFlight { Crawls, Flies, Jumps };

// Everything by which one kind's behaviour differs from another's; its pictures and mask are the
// catalogue's (InsectData). The crawling gaps, rests, speed and spread are also what a flyer gets
// back on landing; the flying start values are used only by a fly that is created in the air.
struct TKindRow {
    const char* SpriteName;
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

// Row = kind, in the catalogue's order: SpriteName, Worth, BgSize, RunMax, first SwitchInterval,
// crawling StepGapMax/Min and PauseMax/Min, Speed, TurnSpread, flying start Speed and TurnSpread,
// flight
//   SpriteName   Worth BgSize RunMax switch gapMax Min pauseMax Min Speed Turn flySpeed flyTurn flight
constexpr TKindRow KindTable[InsectKindCount] = {
    {"Ant",       10,   36,    10,    0,     0,     0,  2,       1,  4,    6,   0,       0,      TFlight::Crawls},
    {"Fly",       20,   52,    10,    25,    1,     0,  4,       2,  4,    4,   10,      8,      TFlight::Flies},
    {"Gbug",      30,   27,    10,    0,     3,     1,  4,       1,  2,    7,   0,       0,      TFlight::Crawls},
    {"GreenFly",  25,   56,    10,    25,    2,     0,  5,       3,  5,    4,   12,      8,      TFlight::Flies},
    {"BlueFly",   40,   71,    10,    25,    2,     0,  4,       2,  7,    6,   16,      10,     TFlight::Flies},
    {"JumpIns",   10,   71,    4,     2,     2,     0,  4,       2,  1,    6,   0,       0,      TFlight::Jumps},
    {"Colorado",  35,   39,    10,    0,     3,     2,  1,       0,  4,    7,   0,       0,      TFlight::Crawls},
    {"Cockroach", 55,   81,    30,    0,     1,     0,  10,      0,  12,   7,   0,       0,      TFlight::Crawls},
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
template <TInsectKind Kind, class TInsect>
void ConstructKind(TInsect& insect)
{
    constexpr TKindRow row = KindTable[static_cast<size_t>(Kind)];
    constexpr TInsectData data = DataOf(Kind);
    constexpr bool flyingKind = row.Flight != TFlight::Crawls;
    static_assert(flyingKind == std::is_base_of_v<TFlying, TInsect>, "a kind's row must match its class");

    insect.Image = &GameHost->ImageList.Find(data.Mask);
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
    insect.Death->Picture = data.Death.First;
    insect.FirstFrame = data.Walk.First;
    insect.LastFrame = data.Walk.Last;
    if constexpr (flyingKind) {
        if (Random(2) == 1)
            insect.SetFlying(true);
        insect.FlyFirst = data.Wings.First;
        insect.FlyLast = data.Wings.Last;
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

TFly::TFly(TDXSpriteEngine* engine) : TFlying(engine) { ConstructKind<TInsectKind::Fly>(*this); }
TGreenFly::TGreenFly(TDXSpriteEngine* engine) : TFlying(engine) { ConstructKind<TInsectKind::GreenFly>(*this); }
TBlueFly::TBlueFly(TDXSpriteEngine* engine) : TFlying(engine) { ConstructKind<TInsectKind::BlueFly>(*this); }
TJumpIns::TJumpIns(TDXSpriteEngine* engine) : TFlying(engine) { ConstructKind<TInsectKind::JumpIns>(*this); }
TAnt::TAnt(TDXSpriteEngine* engine) : TSpriteInsect(engine) { ConstructKind<TInsectKind::Ant>(*this); }
TGbug::TGbug(TDXSpriteEngine* engine) : TSpriteInsect(engine) { ConstructKind<TInsectKind::Gbug>(*this); }
TColorado::TColorado(TDXSpriteEngine* engine) : TSpriteInsect(engine) { ConstructKind<TInsectKind::Colorado>(*this); }
TCockroach::TCockroach(TDXSpriteEngine* engine) : TSpriteInsect(engine) { ConstructKind<TInsectKind::Cockroach>(*this); }
