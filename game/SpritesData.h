// The concrete insects and weapons, the gas cloud and the bullet hole.
#pragma once

#include "AmmoWeapons.h"
#include "InsectKinds.h"
#include "StrikingWeapons.h"

// The single instance of each weapon kind, created on the game field's first tick.
extern TWpTruthPaper* WpTruthPaper;        // 0
extern TWpDichlophos* WpDichlophos;        // 1
extern TWpFlyTerminator* WpFlyTerminator;  // 2
extern TWpHammer* WpHammer;                // 3
extern TWpPistol* WpPistol;                // 4
extern TWpGrenade* WpGrenade;              // 5
extern TWpRedButton* WpRedButton;          // 6
extern TWpExplosion* WpExplosion;          // 7

// The instance of a weapon kind 0 to 7; none for any other value.
TWeapon* WeaponOfKind(uint8_t kind);
