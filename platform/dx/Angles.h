// Angles in 1/256 of a turn, of which only the low 8 bits count, clockwise on the screen as they
// grow: the rotated draws turn by them and the insects head by them.
#pragma once

#include <cstdint>

// cos and sin of 2 pi angle / 256, from one table that is exact at the quarter turns, so that a
// draw turned by 64, 128 or 192 is an exact copy.
double TurnCos(int32_t angle);
double TurnSin(int32_t angle);
