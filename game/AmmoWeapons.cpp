#include "AmmoWeapons.h"

#include "FieldScreens.h"
#include "GameField.h"
#include "GameHost.h"
#include "Insect.h"
#include "ScorePanel.h"
#include "SpritesData.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr uint8_t RecoilAtRest = 255;
// A flyer in the gas dies once its turns or its speed grow past these.
constexpr int32_t GasTurnSpreadLimit = 200;
constexpr uint16_t GasSpeedLimit = 30;

}  // namespace

// The ammunition counter, beside the icon at half its height

bool TAmmoWeapon::Refill()
{
    Ammo = AmmoRefill;
    return true;
}

QPoint TAmmoWeapon::CounterBox() const
{
    const TPictureCollectionItem& icon = GameHost->ImageList.Items(IconPicture);
    return HomeScreen().topLeft() + QPoint(icon.PatternWidth(), icon.PatternHeight() >> 1);
}

void TAmmoWeapon::RestoreCounter()
{
    if (!AmmoSaved) {
        AmmoSaved = true;
        return;
    }
    const QPoint box = CounterBox();
    GameHost->DXDraw.Surface.Draw(box.x(), box.y(), AmmoBackground);
}

void TAmmoWeapon::SaveOverlays()
{
    SaveBox(AmmoBackground, CounterBox());
}

void TAmmoWeapon::DrawOverlays()
{
    const QPoint box = CounterBox();
    GameHost->DXDraw.Surface.TextOut(box.x(), box.y() + 1, " - " + std::to_string(Ammo));
}

// The spray

TWpDichlophos::TWpDichlophos(TDXSpriteEngine* engine) : TAmmoWeapon(engine, TWeaponKind::Dichlophos) {}

// Winds up to its last frame, then sprays one unit per strike step while a button is held; the
// cloud is made only while the slot of the last one is empty, so there is never a second.
void TWpDichlophos::Strike()
{
    if (Frame < RangeLast) {
        StrikeAnimationStep();
        return;
    }
    if (GameField->MouseDown && Ammo > 0) {
        --Ammo;
        if (GameField->Additions[GasSlot] == nullptr)
            StartGas(GameField->FreeAdditionSlot);
        return;
    }
    if (TAdditionSprite* cloud = GameField->Additions[GasSlot]) {
        cloud->Active = false;
        // Stopped by name whether sound is on or off.
        GameHost->DXWaveList.Find(Sounds::Spray.Name).Stop();
    }
    StrikeRequest = false;
    Frame = RangeFirst;
}

void TWpDichlophos::StartGas(uint8_t slot)
{
    GasSlot = slot;
    GameField->Additions[GasSlot] = new TGas(&GameHost->DXSpriteEngine1);
}

// The gas cloud

TGas::TGas(TDXSpriteEngine* engine) : TAdditionSprite(engine, Masks::Gas.Name)
{
    Background.SetSize(Masks::Gas.Width, Masks::Gas.Height);
    PosX = ScreenWidth;
    PosY = ScreenHeight;
    RangeFirst = Pictures::GasCloud.First;
    Frame = Pictures::GasCloud.First;
    RangeLast = Pictures::GasCloud.Last;
    Alpha = 255;
    Collisioned = true;
}

// Centred over the current weapon, its middle on the weapon's top edge; the frames run up to the
// last one and then swing back and forth over the last three.
void TGas::TickMove(int32_t)
{
    const TWeapon& weapon = *GameField->Weapon;
    PosX = weapon.PosX - std::abs(weapon.Width - Background.Width()) / 2;
    PosY = weapon.PosY - Background.Height() / 2;
    if (PosY > 0 || PosX > 0) {
        X = PosX;
        Y = PosY;
    }
    if (Frame < RangeLast) {
        if (Frame == RangeFirst)
            GameHost->PlaySound(Sounds::Spray.Name);
        ++Frame;
    } else
        Frame -= 2;
    Collision();
}

void TGas::HandleCollision(TSprite* other)
{
    auto* insect = dynamic_cast<TSpriteInsect*>(other);
    if (insect == nullptr || insect->GetHealth() < 0)
        return;
    insect->SetHealth(insect->GetHealth() - 1);
    // Doubled without bound; the wrap of the 32-bit value is what the turns then use.
    insect->TurnSpread = static_cast<int32_t>(static_cast<uint32_t>(insect->TurnSpread) * 2u);
    if (!insect->TakeOff())
        return;
    insect->Speed = static_cast<uint16_t>(insect->Speed + 1);
    if (insect->TurnSpread > GasTurnSpreadLimit || insect->Speed > GasSpeedLimit) {
        insect->SetHealth(-1);
        // The worth is spent by now; the score stays, but the level is looked up once more.
        PanelScore->SetScore(PanelScore->GetScore() + static_cast<int32_t>(insect->Worth));
    }
}

// The pistol

TWpPistol::TWpPistol(TDXSpriteEngine* engine) : TAmmoWeapon(engine, TWeaponKind::Pistol), Sight(std::make_unique<TMainSprite>(engine))
{
    Sight->Collisioned = false;
    Sight->Background.SetSize(static_cast<int32_t>(SightWidth), static_cast<int32_t>(SightHeight));
    Sight->Images = &GameHost->ImageList;
    Sight->RangeFirst = Pictures::Sight.First;
    Sight->Frame = Pictures::Sight.First;
    Sight->RangeLast = Pictures::Sight.Last;
}

TWpPistol::~TWpPistol() = default;

void TWpPistol::Strike()
{
    if (Ammo > 0) {
        RecoilStep = 0;
        // The bullet lives for its one collision check; its hole stays in the background.
        auto bullet = std::make_unique<TWpBullet>(&GameHost->DXSpriteEngine1);
        Bullet = bullet.get();
        Bullet->Collision();
        bullet.reset();
        Bullet = nullptr;
        --Ammo;
        GameHost->PlaySound(Sounds::Pistol.Name);
    }
    StrikeRequest = false;
}

// After a shot the picture kicks back from the mouse-centred position for ten moves while the
// sight stays where the shot went; at rest the sight sits diagonally above and to the left.
void TWpPistol::TickMove(int32_t moveCount)
{
    TWeapon::TickMove(moveCount);
    if (RecoilStep != RecoilAtRest) {
        PosX += Recoil[RecoilStep];
        PosY += Recoil[RecoilStep];
        ++RecoilStep;
    } else {
        Sight->PosX = PosX - static_cast<int32_t>(SightWidth);
        Sight->PosY = PosY - static_cast<int32_t>(SightHeight);
    }
    if (RecoilStep > 9)
        RecoilStep = RecoilAtRest;
}

void TWpPistol::RestoreOverlay()
{
    GameHost->DXDraw.Surface.Draw(Sight->PosX, Sight->PosY, Sight->Background);
}

void TWpPistol::SaveOverlays()
{
    TAmmoWeapon::SaveOverlays();
    SaveBox(Sight->Background, QPoint(Sight->PosX, Sight->PosY));
}

void TWpPistol::DrawOverlays()
{
    Sight->Images->Items(Sight->Frame).Draw(GameHost->DXDraw.Surface, Sight->PosX, Sight->PosY, 0);
    TAmmoWeapon::DrawOverlays();
}

// The bullet: its hole centred in the sight's box, 2 pixels up

TWpBullet::TWpBullet(TDXSpriteEngine* engine) : TMainSprite(engine)
{
    Images = &GameHost->ImageList;
    PixelCheck = true;
    Image = &GameHost->ImageList.Find(BulletPicture);
    const TMainSprite& sight = *WpPistol->Sight;
    PosX = sight.PosX + HalfOf(static_cast<int32_t>(WpPistol->SightWidth), Image->PatternWidth());
    PosY = sight.PosY + HalfOf(static_cast<int32_t>(WpPistol->SightHeight), Image->PatternHeight()) - 2;
    // The hit is tested at the hole's centre, where the point's picture is centred too: the shot
    // hits what the hole, drawn from its corner, covers.
    X = PosX + Image->PatternWidth() / 2;
    Y = PosY + Image->PatternHeight() / 2;
    Image->Draw(GameHost->DXDraw.Surface, PosX, PosY, 0);
    Collisioned = true;
}

void TWpBullet::HandleCollision(TSprite* other)
{
    if (auto* insect = dynamic_cast<TSpriteInsect*>(other))
        insect->SetHealth(insect->GetHealth() - WpPistol->Damage);
}

// The grenade

TWpGrenade::TWpGrenade(TDXSpriteEngine* engine) : TAmmoWeapon(engine, TWeaponKind::Grenade) {}

// Every step makes the explosion current and advances its frames; its last frame ends the throw
// and hands back to the grenade, or after the last grenade to the pistol.
void TWpGrenade::Strike()
{
    if (Ammo <= 0) {
        GameField->CycleRequest = true;
        return;
    }
    TWpExplosion& explosion = *WpExplosion;
    explosion.Collisioned = true;
    GameField->SelectWeapon(TWeaponKind::Explosion);
    if (explosion.Frame < explosion.RangeLast) {
        if (explosion.FrameWait < explosion.FrameDelay)
            ++explosion.FrameWait;
        else {
            if (explosion.Frame == explosion.RangeFirst)
                GameHost->PlaySound(Sounds::Grenade.Name);
            ++explosion.Frame;
            explosion.FrameWait = 0;
        }
        return;
    }
    StrikeRequest = false;
    --Ammo;
    explosion.Frame = explosion.RangeFirst;
    if (Ammo != 0)
        GameField->SelectWeapon(TWeaponKind::Grenade);
    else {
        GameField->SelectWeapon(TWeaponKind::Pistol);
        WpPistol->AmmoSaved = true;
    }
    explosion.Collisioned = false;
}

// The red button

TWpRedButton::TWpRedButton(TDXSpriteEngine* engine) : TAmmoWeapon(engine, TWeaponKind::RedButton) {}

// Ten strike steps to the blast; the step after the last frame spends the charge, and a spent
// button is taken away. A strike without a charge goes back to the newspaper and ends, so a later
// refill does not fire it unasked.
void TWpRedButton::Strike()
{
    if (Ammo <= 0) {
        GameField->SelectWeapon(TWeaponKind::TruthPaper);
        StrikeRequest = false;
        return;
    }
    if (Frame < RangeLast) {
        if (StrikeAnimationStep() && Frame == StrikeFrame)
            GameField->RedButtonBlast();
        return;
    }
    StrikeRequest = false;
    Frame = RangeFirst;
    SpendCharge();
    if (Ammo == 0)
        GameField->SelectWeapon(TWeaponKind::TruthPaper);
}

void TWpRedButton::SpendCharge()
{
    if (Ammo > 0)
        --Ammo;
    if (Ammo == 0)
        Earned = false;
}
