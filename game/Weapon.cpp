/*
 * Builds weapons from a table row and the catalogue data of their kind, moves them with the mouse
 * and settles what a strike does. A tick places the sprite, runs Strike if one is requested and
 * then tests collisions, where by default only the strike frame costs an insect health. Points
 * passed to SetUnlockPoints earn a weapon or refill it, and a newly earned one is handed to the
 * field as a selection request. GameHost and GameField must be set before a weapon or an addition
 * sprite is built, since the constructors use both.
 */
#include "Weapon.h"

#include "GameField.h"
#include "GameHost.h"
#include "Insect.h"

#include <array>

namespace {

// Row = kind (class): BoxWidth x BoxHeight, FrameDelay, Damage, collisions enabled, Ammo
// (= AmmoRefill), UnlockThreshold, earned at start, animation speed.
constexpr std::array<TWeaponRow, WeaponKindCount> WeaponTable{{
    // box w  h    delay  damage  coll.  ammo  thresh  earned  speed
    {66,      126, 1,     12,     true,  0,    0,      true,   1.0},  // 0 TWpTruthPaper
    {38,      97,  1,     0,      false, 99,   150,    false,  1.0},  // 1 TWpDichlophos
    {38,      97,  1,     20,     true,  0,    50,     false,  1.0},  // 2 TWpFlyTerminator
    {32,      74,  1,     33,     true,  0,    300,    false,  1.0},  // 3 TWpHammer
    {62,      128, 0,     20,     false, 9,    800,    false,  1.0},  // 4 TWpPistol
    {46,      71,  0,     0,      false, 3,    1200,   false,  1.0},  // 5 TWpGrenade
    {96,      71,  4,     0,      false, 1,    3000,   false,  3.0},  // 6 TWpRedButton
    {206,     172, 1,     0,      false, 0,    0,      false,  1.0},  // 7 TWpExplosion
}};

constexpr int32_t AmmoBoxWidth = 32;
constexpr int32_t AmmoBoxHeight = 12;

}  // namespace

const TWeaponRow& WeaponRow(uint8_t kind)
{
    // at throws std::out_of_range for a kind of 8 or more.
    return WeaponTable.at(kind);
}

TWeapon::TWeapon(TDXSpriteEngine* engine, TWeaponKind kind) : TMainSprite(engine)
{
    const TWeaponRow& row = WeaponRow(KindNumber(kind));
    const TWeaponData& data = DataOf(kind);
    // The mask is looked up first: a missing picture leaves no half-made weapon behind.
    Image = &GameHost->ImageList.Find(data.Mask);
    Images = &GameHost->ImageList;
    PixelCheck = true;
    IconSaved = false;
    UnlockPoints = 0;
    Kind = KindNumber(kind);
    Earned = row.Earned;
    UnlockThreshold = row.UnlockThreshold;
    StrikeRequest = false;
    Width = Image->PatternWidth();
    Height = Image->PatternHeight();
    BoxWidth = row.BoxWidth;
    BoxHeight = row.BoxHeight;
    AnimCount = Image->PatternCount();
    AnimLooped = true;
    AnimSpeed = row.AnimSpeed;
    // One pixel more than the box each way: the newspaper's 66 x 126 box gets a 67 x 127 surface.
    Background.SetSize(static_cast<int32_t>(BoxWidth) + 1, static_cast<int32_t>(BoxHeight) + 1);
    IconBackground.SetSize(data.IconBox.Width, data.IconBox.Height);
    IconPicture = data.Icon.First;
    PosX = ScreenWidth + 1;
    PosY = ScreenHeight + 1;
    RangeFirst = data.Frames.First;
    Frame = data.Frames.First;
    RangeLast = data.Frames.Last;
    Heading = 0;
    FrameWait = 0;
    FrameDelay = row.FrameDelay;
    StrikeFrame = data.StrikeFrame;
    Collisioned = row.Collisions;
    Damage = row.Damage;
    // When several weapons are built in a row, the last one stays in GameField->Weapon;
    // CurrentKind is not touched here.
    GameField->Weapon = this;
}

TAmmoWeapon::TAmmoWeapon(TDXSpriteEngine* engine, TWeaponKind kind) : TWeapon(engine, kind)
{
    Ammo = WeaponRow(KindNumber(kind)).Ammo;
    AmmoRefill = Ammo;
    AmmoSaved = false;
    AmmoBackground.SetSize(AmmoBoxWidth, AmmoBoxHeight);
}

void TWeapon::TickMove(int32_t moveCount)
{
    TImageSprite::TickMove(moveCount);
    PosX = GameField->MouseX - Width / 2;
    PosY = GameField->MouseY - Height / 2;
    // With both at 0 or less the engine keeps the last position.
    if (PosY > 0 || PosX > 0) {
        X = PosX;
        Y = PosY;
    }
    if (StrikeRequest)
        Strike();
    // Comes after the strike step, so the hit rule sees the frame that this tick's strike has just
    // reached.
    Collision();
}

bool TWeapon::HandlesCollisionWith(const TSprite& other) const
{
    return Frame == StrikeFrame && IsInsect(other);
}

void TWeapon::HandleCollision(TSprite* other)
{
    auto* insect = dynamic_cast<TSpriteInsect*>(other);
    if (insect == nullptr || Frame != StrikeFrame)
        return;
    insect->SetHealth(insect->GetHealth() - Damage);
}

bool TWeapon::StrikeAnimationStep()
{
    // With FrameDelay 1 the first call only raises FrameWait and the second moves the frame; with
    // 0 every call moves it.
    if (FrameWait < FrameDelay) {
        ++FrameWait;
        return false;
    }
    ++Frame;
    FrameWait = 0;
    return true;
}

void TWeapon::SetUnlockPoints(int32_t value)
{
    UnlockPoints = value;
    // The threshold must be passed, not just met: at 300 the hammer keeps its points, at 301 it is
    // earned and the count restarts from 0, dropping any surplus.
    if (value <= UnlockThreshold)
        return;
    UnlockPoints = 0;
    if (!Earned) {
        Earned = true;
        GameField->RequestedKind = Kind;
        GameField->SelectRequest = true;
        GameField->AnnouncePending = true;
        GameHost->PlaySound(Sounds::NewWeapon.Name);
    } else if (Refill())
        GameHost->PlaySound(Sounds::NewWeapon.Name);
}

TAdditionSprite::TAdditionSprite(TDXSpriteEngine* engine, const std::string& maskName) : TMainSprite(engine)
{
    Image = &GameHost->ImageList.Find(maskName);
    Images = &GameHost->ImageList;
    PixelCheck = true;
    Width = Image->PatternWidth();
    Height = Image->PatternHeight();
    Active = true;
    Seen = false;
    // Counted only once Find has returned: if it throws, the destructor does not run, so nothing
    // would lower the count again.
    ++GameField->AdditionCount;
    GameField->Additions[GameField->FreeAdditionSlot] = this;
}

TAdditionSprite::~TAdditionSprite()
{
    --GameField->AdditionCount;
}
