#include "Weapon.h"

#include "GameField.h"
#include "GameHost.h"
#include "Insect.h"

#include <array>

namespace {

constexpr uint8_t N = NoKind;

// Row = kind (class): mask picture, BoxWidth x BoxHeight, IconBackground w x h, IconPicture,
// RangeFirst .. RangeLast, StrikeFrame, FrameDelay, Damage, collisions enabled, Ammo (= AmmoRefill),
// UnlockThreshold, earned at start, animation speed, strike sound, banner picture, next in the
// cycle if earned, else.
constexpr std::array<TWeaponRow, 8> WeaponTable{{
    // mask          box w  h    icon w  h   pic  first  last  strike  delay  damage  coll.  ammo  thresh  earned  speed  sound       banner  next  else
    {"white66x126",  66,    126, 33,     63, 15,  10,    13,   13,     1,     12,     true,  0,    0,      true,   1.0,   "TruthPap", 0,      2,    N},  // 0 TWpTruthPaper
    {"WhiteTerm",    38,    97,  16,     41, 60,  58,    59,   0,      1,     0,      false, 99,   150,    false,  1.0,   "",         28,     3,    0},  // 1 TWpDichlophos
    {"WhiteTerm",    38,    97,  30,     37, 56,  52,    55,   54,     1,     20,     true,  0,    50,     false,  1.0,   "flyterm",  27,     1,    0},  // 2 TWpFlyTerminator
    {"whitehammer",  32,    74,  32,     31, 50,  46,    49,   48,     1,     33,     true,  0,    300,    false,  1.0,   "Hammer",   29,     4,    0},  // 3 TWpHammer
    {"white62x118",  62,    128, 41,     26, 39,  35,    35,   0,      0,     20,     false, 9,    800,    false,  1.0,   "",         30,     5,    0},  // 4 TWpPistol
    {"white46x71",   46,    71,  23,     35, 40,  38,    38,   0,      0,     0,      false, 3,    1200,   false,  1.0,   "",         31,     6,    0},  // 5 TWpGrenade
    {"whitered",     96,    71,  48,     35, 125, 122,   124,  124,    4,     0,      false, 1,    3000,   false,  3.0,   "",         32,     0,    0},  // 6 TWpRedButton
    {"white206x172", 206,   172, 20,     31, 40,  42,    44,   0,      1,     0,      false, 0,    0,      false,  1.0,   "",         0,      N,    N},  // 7 TWpExplosion
}};

constexpr int32_t AmmoBoxWidth = 32;
constexpr int32_t AmmoBoxHeight = 12;

}  // namespace

const TWeaponRow& WeaponRow(uint8_t kind)
{
    return WeaponTable.at(kind);
}

TWeapon::TWeapon(TDXSpriteEngine* engine, uint8_t kind) : TMainSprite(engine)
{
    const TWeaponRow& row = WeaponRow(kind);
    // The mask is looked up first: a missing picture leaves no half-made weapon behind.
    Image = &GameHost->ImageList.Find(row.Mask);
    Images = &GameHost->ImageList;
    PixelCheck = true;
    IconSaved = false;
    UnlockPoints = 0;
    Kind = kind;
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
    Background.SetSize(static_cast<int32_t>(BoxWidth) + 1, static_cast<int32_t>(BoxHeight) + 1);
    IconBackground.SetSize(row.IconWidth, row.IconHeight);
    IconPicture = row.IconPicture;
    PosX = ScreenWidth + 1;
    PosY = ScreenHeight + 1;
    RangeFirst = row.RangeFirst;
    Frame = row.RangeFirst;
    RangeLast = row.RangeLast;
    Heading = 0;
    FrameWait = 0;
    FrameDelay = row.FrameDelay;
    StrikeFrame = row.StrikeFrame;
    Collisioned = row.Collisions;
    Damage = row.Damage;
    GameField->Weapon = this;
}

TAmmoWeapon::TAmmoWeapon(TDXSpriteEngine* engine, uint8_t kind) : TWeapon(engine, kind)
{
    Ammo = WeaponRow(kind).Ammo;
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
    Collision();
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
    if (value <= UnlockThreshold)
        return;
    UnlockPoints = 0;
    if (!Earned) {
        Earned = true;
        GameField->RequestedKind = Kind;
        GameField->SelectRequest = true;
        GameField->AnnouncePending = true;
        GameHost->PlaySound("NewAdd");
    } else if (auto* ammo = dynamic_cast<TAmmoWeapon*>(this)) {
        ammo->Ammo = ammo->AmmoRefill;
        GameHost->PlaySound("NewAdd");
    }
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
    ++GameField->AdditionCount;
    GameField->Additions[GameField->FreeAdditionSlot] = this;
}

TAdditionSprite::~TAdditionSprite()
{
    --GameField->AdditionCount;
}
