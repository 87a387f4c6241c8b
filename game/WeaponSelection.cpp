#include "GameField.h"

#include "FieldScreens.h"
#include "GameHost.h"
#include "IconSprite.h"
#include "ScorePanel.h"
#include "SpritesData.h"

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
    switch (static_cast<TWeaponKind>(kind)) {
    case TWeaponKind::TruthPaper: return WpTruthPaper;
    case TWeaponKind::Dichlophos: return WpDichlophos;
    case TWeaponKind::FlyTerminator: return WpFlyTerminator;
    case TWeaponKind::Hammer: return WpHammer;
    case TWeaponKind::Pistol: return WpPistol;
    case TWeaponKind::Grenade: return WpGrenade;
    case TWeaponKind::RedButton: return WpRedButton;
    case TWeaponKind::Explosion: return WpExplosion;
    }
    return nullptr;
}

void TGameField::CreateWeapon(uint8_t kind)
{
    TDXSpriteEngine* engine = &GameHost->DXSpriteEngine1;
    switch (static_cast<TWeaponKind>(kind)) {
    case TWeaponKind::TruthPaper: WpTruthPaper = new TWpTruthPaper(engine); break;
    case TWeaponKind::Dichlophos: WpDichlophos = new TWpDichlophos(engine); break;
    case TWeaponKind::FlyTerminator: WpFlyTerminator = new TWpFlyTerminator(engine); break;
    case TWeaponKind::Hammer: WpHammer = new TWpHammer(engine); break;
    case TWeaponKind::Pistol: WpPistol = new TWpPistol(engine); break;
    case TWeaponKind::Grenade: WpGrenade = new TWpGrenade(engine); break;
    case TWeaponKind::RedButton: WpRedButton = new TWpRedButton(engine); break;
    case TWeaponKind::Explosion: WpExplosion = new TWpExplosion(engine); break;
    }
}

namespace {

// The next kind of the right button's cycle when that weapon is earned, and the one selected
// otherwise (none from the newspaper, which the cycle leaves only forward, nor from the explosion,
// which is not in it).
struct TCycleStep {
    uint8_t Next = NoKind;
    uint8_t Fallback = NoKind;
};

TCycleStep CycleStep(uint8_t kind)
{
    for (size_t i = 0; i < SelectionOrder.size(); ++i) {
        if (KindNumber(SelectionOrder[i]) != kind)
            continue;
        const uint8_t next = KindNumber(SelectionOrder[(i + 1) % SelectionOrder.size()]);
        return {next, i == 0 ? NoKind : KindNumber(SelectionOrder.front())};
    }
    return {};
}

}  // namespace

void TGameField::SwitchWeapon(bool cycle)
{
    if (cycle) {
        CycleRequest = false;
        const TCycleStep step = CycleStep(CurrentKind);
        const TWeapon* next = WeaponOfKind(step.Next);
        if (next != nullptr && next->Earned)
            SelectWeapon(step.Next);
        else if (step.Fallback != NoKind)
            SelectWeapon(step.Fallback);
    } else {
        SelectRequest = false;
        SelectWeapon(RequestedKind);
        if (AnnouncePending) {
            Announce(CurrentKind);
            AnnouncePending = false;
        }
    }
    // The counter's background is saved in this tick's drawing, so the next tick may restore it.
    Weapon->ArmCounter();
    ShowWeaponIcon = false;
}

void TGameField::SelectWeapon(uint8_t kind)
{
    // The old icon is painted over even when the kind stays.
    GameHost->DXDraw.Surface.Draw(HomeScreen().x(), HomeScreen().y(), Weapon->IconBackground);
    TWeapon* weapon = WeaponOfKind(kind);
    if (kind == CurrentKind || weapon == nullptr)
        return;
    CurrentKind = kind;
    Weapon = weapon;
    if (weapon == WpGrenade && WpGrenade->Ammo <= 0)
        SwitchWeapon(true);
    else if (weapon == WpRedButton && WpRedButton->Ammo <= 0)
        CycleRequest = true;
}

void TGameField::CreditWeapons(int32_t amount)
{
    for (TWeaponKind kind : CreditOrder) {
        TWeapon* weapon = WeaponOfKind(KindNumber(kind));
        weapon->SetUnlockPoints(weapon->GetUnlockPoints() + amount);
    }
}

// A banner still showing swallows the announcement; the newspaper and the explosion have none.
void TGameField::Announce(uint8_t kind)
{
    if (Message != nullptr || WeaponOfKind(kind) == nullptr)
        return;
    const int32_t picture = WeaponData[kind].Banner;
    if (picture == 0)
        return;
    Message = new TInfoMessage(picture);
    Message->Alpha = 255;
    Message->Picture = picture;
}
