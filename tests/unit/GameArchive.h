// The game's own pictures, as the build made them: "graphic.trk" from SKITTERS_DATA or the working
// folder, unscrambled; empty when it is missing.
#pragma once

#include "Decoder.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstddef>
#include <cstdint>

inline QByteArray GameArchiveBytes()
{
    const QByteArray folder = qgetenv("SKITTERS_DATA");
    QFile file(folder.isEmpty() ? QStringLiteral("graphic.trk") : QString::fromLocal8Bit(folder) + "/graphic.trk");
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    Decoder::Decode(reinterpret_cast<uint8_t*>(bytes.data()), static_cast<size_t>(bytes.size()));
    return bytes;
}
