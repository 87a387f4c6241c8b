// The weapon base: following the mouse, strike steps, the hit rule and unlocking by points; the
// base of the weapons with ammunition; and the base of the sprites a weapon leaves on the field.
#pragma once

#include "MainSprite.h"

#include <cstdint>

class TWeapon : public TMainSprite {
public:
    explicit TWeapon(TDXSpriteEngine* engine);
    ~TWeapon() override = default;

    bool Earned = false;
    int32_t UnlockPoints = 0;
    int32_t UnlockThreshold = 0;
    uint8_t Kind = 0;
    bool StrikeRequest = false;
    uint32_t BoxWidth = 0;
    uint32_t BoxHeight = 0;
    int32_t FrameDelay = 0;
    int32_t FrameWait = 0;
    int32_t Damage = 0;
    int32_t StrikeFrame = 0;
    int32_t IconPicture = 0;
    TDirectDrawSurface IconBackground;
    bool IconSaved = false;

    void SetUnlockPoints(int32_t value);
    int32_t GetUnlockPoints() const { return UnlockPoints; }
    void TickMove(int32_t moveCount) override;
    void HandleCollision(TSprite* other) override;
    // One strike step of the weapon's kind.
    virtual void Strike() = 0;
    // The mask picture: the sprite's image, which the game field redraws after every draw.
    TPictureCollectionItem& MaskPicture() const { return *Image; }

protected:
    // The frame stepping of a strike: one frame every FrameDelay + 1 strike steps. True when it
    // moved to the next frame.
    bool StrikeAnimationStep();
};

class TAmmoWeapon : public TWeapon {
public:
    using TWeapon::TWeapon;

    int32_t Ammo = 0;
    int32_t AmmoRefill = 0;
    TDirectDrawSurface AmmoBackground;  // 32 x 12
    bool AmmoSaved = false;
};

// A sprite a weapon leaves on the play field (the spray's gas cloud); it puts itself into the
// game field's addition slots.
class TAdditionSprite : public TMainSprite {
public:
    explicit TAdditionSprite(TDXSpriteEngine* engine);
    ~TAdditionSprite() override;

    bool Active = true;
    bool Seen = false;
    uint8_t Alpha = 0;
    TPictureCollectionItem& MaskPicture() const { return *Image; }
};
