// The weapon base: following the mouse, strike steps, the hit rule and unlocking by points; the
// base of the weapons with ammunition; and the base of the sprites a weapon leaves on the field.
#pragma once

#include "Catalogue.h"
#include "MainSprite.h"

#include <QPoint>

#include <cstdint>
#include <string>

// Everything by which one weapon kind's behaviour differs from another's; one row per kind,
// indexed by kind. Its pictures, mask and sound are the catalogue's (WeaponData).
struct TWeaponRow {
    uint32_t BoxWidth;
    uint32_t BoxHeight;
    int32_t FrameDelay;
    int32_t Damage;
    bool Collisions;          // enabled at construction
    int32_t Ammo;             // 0: no ammunition weapon
    int32_t UnlockThreshold;
    bool Earned;              // at start
    double AnimSpeed;         // of the mask picture's own animation
};

// The row of a kind 0 to 7.
const TWeaponRow& WeaponRow(uint8_t kind);

class TWeapon : public TMainSprite {
public:
    // The common construction from the kind's row; the new weapon becomes the current one.
    TWeapon(TDXSpriteEngine* engine, TWeaponKind kind);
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
    // A weapon hurts an insect only in its strike frame; it moves with the mouse over the other
    // weapons, which it leaves alone.
    bool HandlesCollisionWith(const TSprite& other) const override;
    // One strike step of the weapon's kind.
    virtual void Strike() = 0;
    // Earning its points again refills a kind with ammunition; true if it did.
    virtual bool Refill() { return false; }

    // A kind may show more than its picture and icon (the ammunition weapons their counter, the
    // pistol its sight), each over a box of the back surface that the field saves and paints back
    // at fixed places of its tick, as it does the weapon's own. The base shows nothing more.
    // Painted back right after the weapon's own box.
    virtual void RestoreOverlay() {}
    // Painted back after the icon area and the score panel. Nothing is saved under the counter
    // before the weapon's first tick in hand, so that first restore only arms it.
    virtual void RestoreCounter() {}
    // The tick that switched to this weapon saves under its counter: the next may paint it back.
    virtual void ArmCounter() {}
    // Saved with the weapon's own box.
    virtual void SaveOverlays() {}
    // Drawn after the icon.
    virtual void DrawOverlays() {}
    // The mask picture: the sprite's image, which the game field redraws after every draw.
    TPictureCollectionItem& MaskPicture() const { return *Image; }

protected:
    // The frame stepping of a strike: one frame every FrameDelay + 1 strike steps. True when it
    // moved to the next frame.
    bool StrikeAnimationStep();
    // One swing step of the rolled newspaper, the fly swatter and the hammer.
    void SwingStep();
};

class TAmmoWeapon : public TWeapon {
public:
    TAmmoWeapon(TDXSpriteEngine* engine, TWeaponKind kind);

    int32_t Ammo = 0;
    int32_t AmmoRefill = 0;
    TDirectDrawSurface AmmoBackground;  // 32 x 12
    bool AmmoSaved = false;

    bool Refill() override;
    // The counter: " - " and the ammunition left, beside the icon.
    void RestoreCounter() override;
    void ArmCounter() override { AmmoSaved = true; }
    void SaveOverlays() override;
    void DrawOverlays() override;

private:
    QPoint CounterBox() const;
};

// A sprite a weapon leaves on the play field (the spray's gas cloud); it puts itself into the
// game field's addition slots once its mask picture is found.
class TAdditionSprite : public TMainSprite {
public:
    TAdditionSprite(TDXSpriteEngine* engine, const std::string& maskName);
    ~TAdditionSprite() override;

    bool Active = true;
    bool Seen = false;
    uint8_t Alpha = 0;
    TPictureCollectionItem& MaskPicture() const { return *Image; }
};
