#include "Seeds.h"

#include "Catalogue.h"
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

std::vector<uint8_t> Tone(double frequency, int samples)
{
    Synth::TSignal signal(static_cast<size_t>(samples));
    for (int i = 0; i < samples; ++i)
        signal[static_cast<size_t>(i)] =
            static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * frequency * i / Synth::SampleRate));
    return Synth::EncodeWave(signal);
}

// Two short waves, one of them looped.
std::vector<uint8_t> WaveCollection()
{
    return EncodeWaveCollection({{Sounds::Pistol.Name, false, Tone(880, 64)}, {Sounds::Spray.Name, true, Tone(220, 96)}});
}

// Collections that hold everything a game asks for, small: every indexed picture, the masks and the
// bullet hole, and every sound effect; given to the game's fuzz target as the length of the
// picture stream (32-bit little-endian), the picture stream and the wave collection.
std::vector<uint8_t> GameCollections()
{
    std::vector<TPictureItem> pictures(PictureCount);
    for (size_t i = 0; i < pictures.size(); ++i) {
        pictures[i].Transparent = true;
        pictures[i].TransparentColor = 0xFF00FF;
        pictures[i].Picture = Picture(8, 10, QColor(40 + static_cast<int>(i), 120, 60));
    }
    std::vector<const char*> names;
    for (const TMask& mask : AllMasks)
        names.push_back(mask.Name);
    names.push_back(BulletPicture);
    for (const char* name : names) {
        TPictureItem item;
        item.Name = name;
        item.Transparent = true;
        item.TransparentColor = 0xFFFFFF;
        item.Picture = Picture(10, 12, QColor(255, 255, 255));
        pictures.push_back(item);
    }
    std::vector<TWaveItem> waves;
    for (const TSound& sound : AllSounds)
        waves.push_back({sound.Name, false, Tone(440, 16)});
    const std::vector<uint8_t> stream = EncodePictureCollection(pictures);
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<uint8_t>(stream.size() >> (8 * i)));
    bytes.insert(bytes.end(), stream.begin(), stream.end());
    const std::vector<uint8_t> sounds = EncodeWaveCollection(waves);
    bytes.insert(bytes.end(), sounds.begin(), sounds.end());
    return bytes;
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

// A small desktop: a blue background with a window, as the bitmap bytes the game writes.
void ScreenBitmap(const QString& path)
{
    TDirectDrawSurface desktop(16, 12);
    desktop.Fill(0x3A6EA5);
    desktop.FillRect(QRect(3, 2, 9, 7), 0xD4D0C8);
    desktop.FillRect(QRect(3, 2, 9, 2), 0x0A246A);
    const QByteArray bitmap = desktop.BitmapBytes();
    WriteSeed(path, std::vector<uint8_t>(bitmap.begin(), bitmap.end()));
}

}  // namespace

void WriteSeeds(const QString& dir)
{
    WriteSeed(dir + "/picture_collection/two_items.skpc", PictureCollection());
    WriteSeed(dir + "/wave_collection/two_waves.dxw", WaveCollection());
    WriteSeed(dir + "/game/everything.bin", GameCollections());
    WriteSeed(dir + "/hall_of_fame/gameres.sav", HallOfFame());
    WriteSeed(dir + "/sound_settings/skitter.cfg", {1, 1});
    WriteSeed(dir + "/sound_settings/music_off.cfg", {1, 0});
    ScreenBitmap(dir + "/screen_bitmap/screen.bmp");
}
