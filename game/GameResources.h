// Every picture and sound effect the play field asks for, checked once when the collections are
// loaded: a collection that lacks one fails the start with its name, instead of failing a tick.
#pragma once

#include "DXImageList.h"
#include "DXWaveList.h"

#include <string>

// Throws std::runtime_error naming the file and the first item missing from it ("graphic.trk"
// for pictures, by index or by name, also a picture of no size; "snd.dxw" for sound effects).
void CheckGameResources(TDXImageList& pictures, TDXWaveList& waves);
