#include "StrikingWeapons.h"

#include "GameHost.h"
#include "Insect.h"

TWpTruthPaper::TWpTruthPaper(TDXSpriteEngine* engine) : TWeapon(engine, 0) {}
TWpFlyTerminator::TWpFlyTerminator(TDXSpriteEngine* engine) : TWeapon(engine, 2) {}
TWpHammer::TWpHammer(TDXSpriteEngine* engine) : TWeapon(engine, 3) {}
TWpExplosion::TWpExplosion(TDXSpriteEngine* engine) : TWeapon(engine, 7) {}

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
        GameHost->PlaySound(WeaponRow(Kind).StrikeSound);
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
