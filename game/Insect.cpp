#include "Insect.h"

#include "Angles.h"
#include "Catalogue.h"
#include "FieldScreens.h"
#include "GameField.h"
#include "GameHost.h"
#include "Random.h"
#include "ScorePanel.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Turns and headings are 32-bit and wrap: the gas doubles TurnSpread without bound, so twice a
// spread, and a heading turned by it, leave the 32-bit range.
int32_t Wrapped(int64_t value)
{
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

// Where an insect starts on an edge, along one axis.
enum class TEdgePlace { Anywhere, FarSide, BeforeStart };

struct TEdge {
    TEdgePlace X;
    TEdgePlace Y;
    int32_t BaseHeading;  // heading units, not degrees: 270 acts as 14
};

//                           X                        Y                        base heading
constexpr TEdge Edges[4] = {{TEdgePlace::Anywhere,    TEdgePlace::BeforeStart, 180},   // top
                            {TEdgePlace::FarSide,     TEdgePlace::Anywhere,    90},    // right
                            {TEdgePlace::Anywhere,    TEdgePlace::FarSide,     0},     // bottom
                            {TEdgePlace::BeforeStart, TEdgePlace::Anywhere,    270}};  // left

int32_t EdgeCoordinate(TEdgePlace place, int32_t extent, int32_t size)
{
    switch (place) {
    case TEdgePlace::Anywhere: return Random(extent);
    case TEdgePlace::FarSide: return extent;
    case TEdgePlace::BeforeStart: return -size;
    }
    return 0;
}

// One axis of a step: past the far edge or well before the near one the insect comes in again
// from the other side instead of moving.
int32_t StepAxis(int32_t pos, int32_t extent, int32_t size, int32_t move)
{
    if (pos < -2 * size)
        return extent;
    if (pos > extent)
        return -size;
    return pos + move;
}

} // namespace

// The rotated draw's table, exact at the quarter turns: a step takes the whole part of sin or cos
// times the speed, which the tiny cosine of a plain table at a quarter turn (6e-17) also rounds to
// 0, so the insects step exactly as they would by cos itself.
double HeadingCos(int32_t heading)
{
    return TurnCos(heading);
}

double HeadingSin(int32_t heading)
{
    return TurnSin(heading);
}

namespace {

struct TStepMove {
    int32_t Dx, Dy;
};

// A step along the heading, each axis cut toward zero. A step too slow for the cut to move it at
// all (speed 1 away from the four straight headings) goes to the neighbouring pixel that lies in
// the eighth of a turn nearest the heading instead, so the slowest insect still crawls a pixel a
// step.
TStepMove StepAlong(int32_t heading, uint16_t speed)
{
    const double dx = HeadingSin(heading) * speed;
    const double dy = -HeadingCos(heading) * speed;
    if (speed == 0 || std::abs(dx) >= 1 || std::abs(dy) >= 1)
        return {static_cast<int32_t>(dx), static_cast<int32_t>(dy)};
    const int32_t nearest = ((heading & 0xFF) + 16) / 32 * 32;
    return {static_cast<int32_t>(std::lround(HeadingSin(nearest))),
            static_cast<int32_t>(std::lround(-HeadingCos(nearest)))};
}

}  // namespace

// Every insect lands in the game window's sprite engine, whatever engine the caller names.
TSpriteInsect::TSpriteInsect(TDXSpriteEngine*) : TMainSprite(&GameHost->DXSpriteEngine1), Death(new TDeath)
{
    PixelCheck = true;
    Death->Fade = 255;
}

TSpriteInsect::~TSpriteInsect()
{
    if (GameField)
        --GameField->InsectCount;
}

void TSpriteInsect::TickMove(int32_t moveCount)
{
    TImageSprite::TickMove(moveCount);
    if (Dying) {
        Death->FadeStep();
        return;
    }
    Wander();
    CheckOnScreen();
}

bool IsInsect(const TSprite& sprite)
{
    return dynamic_cast<const TSpriteInsect*>(&sprite) != nullptr;
}

bool TSpriteInsect::HandlesCollisionWith(const TSprite& other) const
{
    return IsInsect(other);
}

void TSpriteInsect::HandleCollision(TSprite* other)
{
    const auto* insect = dynamic_cast<const TSpriteInsect*>(other);
    if (!insect)
        return;
    const int64_t d = std::abs(std::abs(int64_t{Heading}) - std::abs(int64_t{insect->Heading}));
    if (d > 120 && d < 130) {
        Bumped = false;
        return;
    }
    Bumped = true;
    Wander();
    Speed = static_cast<uint16_t>(Speed * 2);
    Wander();
    Speed = static_cast<uint16_t>(Speed / 2);
}

void TSpriteInsect::Wander()
{
    if (Death->Fade != 255)
        return;
    if (Bumped) {
        // The turn back is not wrapped.
        Heading = Wrapped(Heading - 2 * int64_t{Turn});
        NextFrame();
        Bumped = false;
        return;
    }
    if (PauseUntil - FrameCount > 0) {
        StateLabel = "stop";
        return;
    }
    if (RunSteps >= RunLength) {
        NewRun();
        return;
    }
    if (NextStepAt - FrameCount > 0) {
        StateLabel = "stop";
        return;
    }
    Step();
}

void TSpriteInsect::Step()
{
    StateLabel = "Go";
    NextStepAt = FrameCount + StepGapMin + Random(StepGapMax - StepGapMin);
    ++RunSteps;
    // Wrapping by 255 turns the insect one unit further on each wrap; negative headings stay.
    Heading = Wrapped(int64_t{Heading} + Turn);
    if (Heading >= 255)
        Heading -= 255;
    const TStepMove move = StepAlong(Heading, Speed);
    PosX = StepAxis(PosX, ScreenWidth, Size, move.Dx);
    PosY = StepAxis(PosY, ScreenHeight, Size, move.Dy);
    if (OnScreen) {
        X = PosX;
        Y = PosY;
        if (PosX > 0 || PosY > 0)
            RedrawMaskAndCheck();
    }
    if (!ChangeMode())
        NextFrame();
}

// The mask picture is shared by every insect that names it, so it is redrawn from the current
// frame and heading just before each check. The draw waits until a check (this one or a later one
// of any sprite) reads the mask: most checks meet no box and never look at it.
void TSpriteInsect::RedrawMaskAndCheck()
{
    const TPictureCollectionItem& picture = Images->Items(Frame);
    Image->RedrawLater([&picture, heading = Heading](TDirectDrawSurface& mask) {
        mask.Fill(0xFFFFFF);
        const int32_t w = picture.PatternWidth();
        const int32_t h = picture.PatternHeight();
        picture.DrawRotate(mask, w / 2, h / 2, w, h, 0, 0.5, 0.5, heading);
    });
    Collision();
}

void TSpriteInsect::NewRun()
{
    StateLabel = "SET";
    RunSteps = 0;
    Turn = Wrapped(Random(Wrapped(2 * int64_t{TurnSpread})) - int64_t{TurnSpread});
    PauseUntil = FrameCount - 1 + PauseMin + Random(PauseMax - PauseMin);
    RunLength = static_cast<uint16_t>(1 + Random(RunMax - 1));
}

void TSpriteInsect::NextFrame()
{
    // A dying insect stays on the last frame of its range.
    if (Frame != RangeLast)
        ++Frame;
    else if (!Dying)
        Frame = RangeFirst;
}

void TSpriteInsect::CheckOnScreen()
{
    if (BoxOnScreen(PosX, PosY, BgSize))
        OnScreen = true;
    else if (OnScreen)
        Escape();
}

// Every escape costs half the worth again; coming back in gives nothing back.
void TSpriteInsect::Escape()
{
    const auto half = static_cast<int32_t>(Worth / 2);
    PanelScore->SetScore(PanelScore->GetScore() - half);
    GameField->CreditWeapons(-half);
    GameField->LevelPoints -= half;
    OnScreen = false;
}

void TSpriteInsect::PlaceAtEdge()
{
    Images = &GameHost->ImageList;
    const TPictureCollectionItem& first = Images->Items(FirstFrame);
    Size = std::max(first.PatternWidth(), first.PatternHeight());
    const TEdge& edge = Edges[Random(4)];
    PosX = EdgeCoordinate(edge.X, ScreenWidth, Size);
    PosY = EdgeCoordinate(edge.Y, ScreenHeight, Size);
    Heading = Wrapped(int64_t{edge.BaseHeading} + Random(Wrapped(2 * int64_t{TurnSpread})) - TurnSpread);
    NewRun();
    NextStepAt = 0;
}

void TSpriteInsect::SetHealth(int32_t value)
{
    Health = value;
    if (value >= 0)
        return;
    // The score is set first, so the level is recomputed before this kill reaches LevelPoints;
    // the worth is used up, so a dying insect credits nothing more.
    SetDying(true);
    const auto worth = static_cast<int32_t>(Worth);
    PanelScore->SetScore(PanelScore->GetScore() + worth);
    GameField->LevelPoints += worth;
    GameField->CreditWeapons(worth);
    Worth = 0;
}

bool TFlying::ChangeMode()
{
    if (SwitchCount < SwitchInterval) {
        ++SwitchCount;
        return false;
    }
    SwitchInterval = 100 + Random(300);
    SwitchCount = 0;
    SetFlying(!Flying);
    return true;
}

bool TFlying::TakeOff()
{
    SetFlying(true);
    return true;
}

void TFlying::SetFlying(bool fly)
{
    if (fly == Flying)
        return;
    Flying = fly;
    if (!fly) {
        RangeFirst = FirstFrame;
        RangeLast = LastFrame;
        Frame = FirstFrame;
        StepGapMax = CrawlStepGapMax;
        StepGapMin = CrawlStepGapMin;
        PauseMax = CrawlPauseMax;
        PauseMin = CrawlPauseMin;
        Speed = static_cast<uint16_t>((Speed - 2) / 2);
        TurnSpread /= 2;
        return;
    }
    if (Jumps) {
        Flying = false;
        PosX += 100 * (Random(3) - 1);
        PosY += 100 * (Random(3) - 1);
        return;
    }
    // In the air a flyer steps every tick and never rests.
    RangeFirst = FlyFirst;
    RangeLast = FlyLast;
    Frame = FlyFirst;
    StepGapMax = 1;
    StepGapMin = 0;
    PauseMax = 0;
    PauseMin = 0;
    GameHost->PlaySound(Sounds::Buzz.Name);
    Speed = static_cast<uint16_t>(Speed * 2 + 2);
    TurnSpread = Wrapped(2 * int64_t{TurnSpread});
}
