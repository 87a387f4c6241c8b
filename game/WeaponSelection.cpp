#include "GameField.h"

#include "GameHost.h"
#include "IconSprite.h"
#include "ScorePanel.h"
#include "SpritesData.h"

#include <initializer_list>

TWpTruthPaper* WpTruthPaper = nullptr;
TWpDichlophos* WpDichlophos = nullptr;
TWpFlyTerminator* WpFlyTerminator = nullptr;
TWpHammer* WpHammer = nullptr;
TWpPistol* WpPistol = nullptr;
TWpGrenade* WpGrenade = nullptr;
TWpRedButton* WpRedButton = nullptr;
TWpExplosion* WpExplosion = nullptr;

TWeapon* WeaponOfKind(uint8_t kind)
{
    switch (kind) {
    case 0: return WpTruthPaper;
    case 1: return WpDichlophos;
    case 2: return WpFlyTerminator;
    case 3: return WpHammer;
    case 4: return WpPistol;
    case 5: return WpGrenade;
    case 6: return WpRedButton;
    case 7: return WpExplosion;
    default: return nullptr;
    }
}

void TGameField::CreateWeapon(uint8_t kind)
{
    TDXSpriteEngine* engine = &GameHost->DXSpriteEngine1;
    switch (kind) {
    case 0: WpTruthPaper = new TWpTruthPaper(engine); break;
    case 1: WpDichlophos = new TWpDichlophos(engine); break;
    case 2: WpFlyTerminator = new TWpFlyTerminator(engine); break;
    case 3: WpHammer = new TWpHammer(engine); break;
    case 4: WpPistol = new TWpPistol(engine); break;
    case 5: WpGrenade = new TWpGrenade(engine); break;
    case 6: WpRedButton = new TWpRedButton(engine); break;
    case 7: WpExplosion = new TWpExplosion(engine); break;
    default: break;
    }
}

void TGameField::SwitchWeapon(bool cycle)
{
    if (cycle) {
        CycleRequest = false;
        // The cycle runs 0, 2, 1, 3, 4, 5, 6 and falls back to the newspaper at the first weapon
        // not earned.
        const TWeaponRow& row = WeaponRow(CurrentKind);
        const TWeapon* next = WeaponOfKind(row.CycleNext);
        if (next != nullptr && next->Earned)
            SelectWeapon(row.CycleNext);
        else if (row.CycleFallback != NoKind)
            SelectWeapon(row.CycleFallback);
    } else {
        SelectRequest = false;
        SelectWeapon(RequestedKind);
        if (AnnouncePending) {
            Announce(CurrentKind);
            AnnouncePending = false;
        }
    }
    // The counter's background is saved in this tick's drawing, so the next tick may restore it.
    if (auto* ammo = dynamic_cast<TAmmoWeapon*>(Weapon))
        ammo->AmmoSaved = true;
    ShowWeaponIcon = false;
}

void TGameField::SelectWeapon(uint8_t kind)
{
    // The old icon is painted over even when the kind stays.
    GameHost->DXDraw.Surface.Draw(0, 0, Weapon->IconBackground);
    TWeapon* weapon = WeaponOfKind(kind);
    if (kind == CurrentKind || weapon == nullptr)
        return;
    CurrentKind = kind;
    Weapon = weapon;
    if (kind == 5 && WpGrenade->Ammo <= 0)
        SwitchWeapon(true);
    else if (kind == 6 && WpRedButton->Ammo <= 0)
        CycleRequest = true;
}

void TGameField::CreditWeapons(int32_t amount)
{
    for (TWeapon* weapon : std::initializer_list<TWeapon*>{WpTruthPaper, WpFlyTerminator, WpHammer, WpPistol, WpGrenade,
                                                           WpDichlophos, WpRedButton})
        weapon->SetUnlockPoints(weapon->GetUnlockPoints() + amount);
}

// A banner still showing swallows the announcement; the newspaper and the explosion have none.
void TGameField::Announce(uint8_t kind)
{
    if (Message != nullptr || WeaponOfKind(kind) == nullptr)
        return;
    const int32_t picture = WeaponRow(kind).Banner;
    if (picture == 0)
        return;
    Message = new TInfoMessage(picture);
    Message->Alpha = 255;
    Message->Picture = picture;
}
