// The game's own pictures, as the build made them: "graphic.trk" from SKITTERS_DATA or the working
// folder, unscrambled; and a fixture that starts games with them in a folder of its own.
#pragma once

#include "Collections.h"
#include "Decoder.h"
#include "GameFixture.h"
#include "TestWave.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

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

class GamePicturesFixture : public testing::Test {
protected:
    QTemporaryDir Dir;
    QString OldDir;
    QByteArray Archive = GameArchiveBytes();

    void SetUp() override
    {
        ASSERT_FALSE(Archive.isEmpty()) << "graphic.trk is missing";
        ASSERT_TRUE(Dir.isValid());
        OldDir = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(Dir.path()));
    }
    void TearDown() override
    {
        delete GameField;
        GameField = nullptr;
        GameHost = nullptr;
        TDirectDrawSurface::SetScreenScale(1);
        QDir::setCurrent(OldDir);
    }

    // A fresh program's first game on HOST at a screen scale: a field of width x height logical
    // pixels over a desktop whose colour at each logical pixel `desktop` gives, Random seeded.
    void StartGame(TRecordingHost& host, int32_t scale, int32_t width, int32_t height, uint32_t seed,
                   const std::function<uint32_t(int32_t, int32_t)>& desktop)
    {
        TDirectDrawSurface::SetScreenScale(scale);
        GameHost = &host;
        ScreenWidth = width;
        ScreenHeight = height;
        FrameCount = 0;
        FadeHold = 1;
        RandSeed(seed);
        host.ImageList.LoadFromStream(reinterpret_cast<const uint8_t*>(Archive.constData()),
                                      static_cast<size_t>(Archive.size()), scale);
        const std::vector<uint8_t> waves = EncodeWaveCollection({{"gaz", false, MakeWave(100)}});
        host.DXWaveList.LoadFromBytes(waves.data(), waves.size());
        host.DXDraw.SetSize(width, height);
        TDirectDrawSurface& back = host.DXDraw.Surface;
        for (int32_t y = 0; y < back.DeviceHeight(); ++y)
            for (int32_t x = 0; x < back.DeviceWidth(); ++x)
                back.SetPixel(x, y, desktop(x / scale, y / scale));
        host.Desktop.SetSize(width, height);
        host.Desktop.Draw(0, 0, back);
        GameField = new TGameField;
    }
};
