#include "StrikingWeapons.h"

#include "GameHost.h"
#include "Insect.h"

TWpTruthPaper::TWpTruthPaper(TDXSpriteEngine* engine) : TWeapon(engine, TWeaponKind::TruthPaper) {}
TWpFlyTerminator::TWpFlyTerminator(TDXSpriteEngine* engine) : TWeapon(engine, TWeaponKind::FlyTerminator) {}
TWpHammer::TWpHammer(TDXSpriteEngine* engine) : TWeapon(engine, TWeaponKind::Hammer) {}
TWpExplosion::TWpExplosion(TDXSpriteEngine* engine) : TWeapon(engine, TWeaponKind::Explosion) {}

// The swing ends on the step after the last frame; the sound comes with the step that reaches the
// strike frame, so it plays once per swing.
void TWeapon::SwingStep()
{
    if (Frame >= RangeLast) {
        StrikeRequest = false;
        Frame = RangeFirst;
        return;
    }
    if (StrikeAnimationStep() && Frame == StrikeFrame)
        GameHost->PlaySound(WeaponData[Kind].StrikeSound);
}

void TWpTruthPaper::Strike() { SwingStep(); }
void TWpFlyTerminator::Strike() { SwingStep(); }
void TWpHammer::Strike() { SwingStep(); }

// The grenade drives the explosion's frames and its sound.
void TWpExplosion::Strike() {}

void TWpExplosion::HandleCollision(TSprite* other)
{
    if (auto* insect = dynamic_cast<TSpriteInsect*>(other))
        insect->SetHealth(-1);
}
