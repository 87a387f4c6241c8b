#include "Seeds.h"

#include "Collections.h"
#include "DirectDrawSurface.h"
#include "SoundSynth.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

void WriteSeed(const QString& path, const std::vector<uint8_t>& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    const auto size = static_cast<qint64>(bytes.size());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char*>(bytes.data()), size) != size)
        throw std::runtime_error("cannot write " + path.toStdString());
}

QImage Picture(int width, int height, QColor colour)
{
    QImage picture(width, height, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QRectF(0.5, 0.5, width - 1.0, height - 1.0));
    return picture;
}

// Two items: a whole picture with a colour key, drawn also for scales 2 and 3, and a strip cut
// into three patterns.
std::vector<uint8_t> PictureCollection()
{
    std::vector<TPictureItem> items(2);
    items[0].Name = "fly";
    items[0].Transparent = true;
    items[0].TransparentColor = 0xFF00FF;
    items[0].Picture = Picture(6, 5, QColor(40, 40, 40));
    for (int scale = 2; scale <= MaxPictureScale; ++scale)
        items[0].Scaled[static_cast<size_t>(scale - 2)] = Picture(6 * scale, 5 * scale, QColor(40, 40, 40));
    items[1].Name = "splat";
    items[1].PatternWidth = 4;
    items[1].PatternHeight = 4;
    items[1].Picture = Picture(12, 4, QColor(160, 30, 20));
    return EncodePictureCollection(items);
}

// Two short waves, one of them looped.
std::vector<uint8_t> WaveCollection()
{
    auto tone = [](double frequency, int samples) {
        Synth::TSignal signal(static_cast<size_t>(samples));
        for (int i = 0; i < samples; ++i)
            signal[static_cast<size_t>(i)] =
                static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * frequency * i / Synth::SampleRate));
        return Synth::EncodeWave(signal);
    };
    return EncodeWaveCollection({{"pistol", false, tone(880, 64)}, {"gaz", true, tone(220, 96)}});
}

// Three records of 108 bytes: name length, 100 bytes of name in code page 1251, three unused
// bytes, the score as signed 32-bit little-endian.
std::vector<uint8_t> HallOfFame()
{
    struct TRecord {
        std::string Name;
        int32_t Score;
    };
    const std::array<TRecord, 3> records{{
        {"\xC2\xE0\xF1\xFF", 1250},  // "Вася"
        {"Player", 380},
        {"\xCC\xE0\xF8\xE0 K.", -15},  // "Маша K.", after an escape or two
    }};
    std::vector<uint8_t> bytes;
    for (const TRecord& record : records) {
        std::array<uint8_t, 108> out{};
        out[0] = static_cast<uint8_t>(record.Name.size());
        std::copy(record.Name.begin(), record.Name.end(), out.begin() + 1);
        const auto score = static_cast<uint32_t>(record.Score);
        for (int i = 0; i < 4; ++i)
            out[static_cast<size_t>(104 + i)] = static_cast<uint8_t>(score >> (8 * i));
        bytes.insert(bytes.end(), out.begin(), out.end());
    }
    return bytes;
}

// A small desktop: a blue background with a window, written the way the game writes it.
void ScreenBitmap(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    TDirectDrawSurface desktop(16, 12);
    desktop.Fill(0x3A6EA5);
    desktop.FillRect(QRect(3, 2, 9, 7), 0xD4D0C8);
    desktop.FillRect(QRect(3, 2, 9, 2), 0x0A246A);
    desktop.SaveToFile(path.toStdString());
}

}  // namespace

void WriteSeeds(const QString& dir)
{
    WriteSeed(dir + "/picture_collection/two_items.skpc", PictureCollection());
    WriteSeed(dir + "/wave_collection/two_waves.dxw", WaveCollection());
    WriteSeed(dir + "/hall_of_fame/gameres.sav", HallOfFame());
    WriteSeed(dir + "/sound_settings/skitter.cfg", {1, 1});
    WriteSeed(dir + "/sound_settings/music_off.cfg", {1, 0});
    ScreenBitmap(dir + "/screen_bitmap/screen.bmp");
}
