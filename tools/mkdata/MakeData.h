// The makers of the game's data files. Every maker is deterministic: the same build writes the
// same bytes (no clock, no unseeded randomness).
#pragma once

#include "Collections.h"

#include <QString>

#include <vector>

struct TPictureSets {
    // Every picture of "graphic.trk", in picture-index order (gaps filled with small unused
    // pictures), followed by the named pictures (masks and "bullet"); those with words in Russian.
    std::vector<TPictureItem> Pictures;
    // The pictures with words drawn in English, each named by the picture index it stands in for.
    std::vector<TPictureItem> English;
};
TPictureSets MakePictures();

// A contact sheet of the pictures: each with its index, name and size.
QImage MakeContactSheet(const std::vector<TPictureItem>& pictures);

// The sound effects of "snd.dxw".
std::vector<TWaveItem> MakeSoundEffects();

// "sector.mp3" (menu music) and "music.mp3" (game music, loops without a seam) into dir.
void WriteMusic(const QString& dir);

// The window pictures into dir/winpics (PNG and JPEG files plus winpics.qrc listing them): those
// with words once per language, the start and about windows' at every screen scale.
void WriteWindowPictures(const QString& dir);

// The help file in every language into dir: "skithelp.hlp" in Russian, "skithelp_en.hlp" in English.
void WriteHelp(const QString& dir);
