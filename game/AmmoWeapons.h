// The weapons that spend ammunition: the spray with its gas cloud, the pistol with its sight and
// bullet, the grenade and the red button.
#pragma once

#include "Insect.h"
#include "Weapon.h"

#include <array>
#include <cstdint>
#include <memory>

class TWpDichlophos : public TAmmoWeapon {
public:
    explicit TWpDichlophos(TDXSpriteEngine* engine);
    void Strike() override;
    void StartGas(uint8_t slot);

    uint8_t GasSlot = 0;
};

class TWpBullet : public TMainSprite {
public:
    explicit TWpBullet(TDXSpriteEngine* engine);
    void HandleCollision(TSprite* other) override;
    bool HandlesCollisionWith(const TSprite& other) const override { return IsInsect(other); }
};

class TWpPistol : public TAmmoWeapon {
public:
    explicit TWpPistol(TDXSpriteEngine* engine);
    ~TWpPistol() override;
    void Strike() override;
    void TickMove(int32_t moveCount) override;
    // The sight, under the counter.
    void RestoreOverlay() override;
    void SaveOverlays() override;
    void DrawOverlays() override;

    TWpBullet* Bullet = nullptr;
    std::unique_ptr<TMainSprite> Sight;
    uint32_t SightWidth = SightSize.Width;
    uint32_t SightHeight = SightSize.Height;
    std::array<uint8_t, 10> Recoil{3, 6, 12, 22, 26, 20, 15, 10, 4, 0};
    uint8_t RecoilStep = 0;
};

class TWpGrenade : public TAmmoWeapon {
public:
    explicit TWpGrenade(TDXSpriteEngine* engine);
    void Strike() override;
};

class TWpRedButton : public TAmmoWeapon {
public:
    explicit TWpRedButton(TDXSpriteEngine* engine);
    void Strike() override;
    // Whether the strike under way has blasted, its charge not yet spent.
    bool Blasted() const { return StrikeRequest && Frame == StrikeFrame; }
    // What a blast costs: the charge, and with the last one the button itself.
    void SpendCharge();
};

class TGas : public TAdditionSprite {
public:
    explicit TGas(TDXSpriteEngine* engine);
    void TickMove(int32_t moveCount) override;
    void HandleCollision(TSprite* other) override;
    bool HandlesCollisionWith(const TSprite& other) const override { return IsInsect(other); }
};
