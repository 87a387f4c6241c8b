// The game's data files as the first start loads them.
#pragma once

#include <cstdint>

class TGameHost;

// Reads "graphic.trk" (the 1x pictures and those of the scale), in a language other than Russian
// its pictures with words ("graphic_en.trk"), and "snd.dxw" into the host's collections, and
// checks that they hold all the game uses. Raises with the file's name on a bad or missing file.
void LoadData(TGameHost& host, int32_t scale);
