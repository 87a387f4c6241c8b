// Where a window picture lies under ":/winpics/", for the data tool that writes it and the windows
// that show it: "start/play.png" is the picture at scale 1 in Russian; one drawn for a screen of
// scale 2 or 3 has "@2x" or "@3x" before its extension, as Qt names them; one with words in
// another language lies under that language's code ("en/start/play@2x.png").
#pragma once

#include "Language.h"

#include <QString>

inline QString WindowPicturePath(const QString& path, int scale, TLanguage language)
{
    QString placed = path;
    if (scale > 1)
        placed.insert(placed.lastIndexOf(u'.'), QStringLiteral("@%1x").arg(scale));
    if (language != TLanguage::Russian)
        placed.prepend(QString::fromLatin1(LanguageCode(language)) + u'/');
    return placed;
}
