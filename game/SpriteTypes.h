// The base classes and the game field: the play field, the score panel with its icons and
// banner, and the sprite, insect, weapon and addition bases.
#pragma once

#include "GameField.h"
#include "GameHost.h"
#include "IconSprite.h"
#include "Insect.h"
#include "MainSprite.h"
#include "ScorePanel.h"
#include "Weapon.h"
