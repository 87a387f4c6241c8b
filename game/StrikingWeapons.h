// The weapons that hit with their own picture: rolled newspaper, fly swatter, hammer, and the
// explosion that a grenade drives.
#pragma once

#include "Insect.h"
#include "Weapon.h"

class TWpTruthPaper : public TWeapon {
public:
    explicit TWpTruthPaper(TDXSpriteEngine* engine);
    void Strike() override;
};

class TWpFlyTerminator : public TWeapon {
public:
    explicit TWpFlyTerminator(TDXSpriteEngine* engine);
    void Strike() override;
};

class TWpHammer : public TWeapon {
public:
    explicit TWpHammer(TDXSpriteEngine* engine);
    void Strike() override;
};

class TWpExplosion : public TWeapon {
public:
    explicit TWpExplosion(TDXSpriteEngine* engine);
    void Strike() override;
    void HandleCollision(TSprite* other) override;
    // It kills every insect it meets, in any frame.
    bool HandlesCollisionWith(const TSprite& other) const override { return IsInsect(other); }
};
