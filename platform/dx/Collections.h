// The two collection files of the game, as bytes.
//
// Picture collection (the unscrambled content of "graphic.trk"), all integers little-endian:
//   magic "SKPC" (4 bytes), version u32 = 1, item count u32 (at most 4096)
//   per item, in picture-index order:
//     name length u16 (at most 255), name bytes (ASCII)
//     pattern width u32, pattern height u32 (0 and 0: the pattern is the whole picture;
//       otherwise the picture is cut into patterns of that size, row by row)
//     transparent flag u8 (0 or 1), transparent colour u32 (0x00RRGGBB)
//     PNG length u32, PNG bytes (a 32-bit picture with alpha, at most 4096 x 4096)
//
// Wave collection ("snd.dxw"):
//   magic "SKWV" (4 bytes), version u32 = 1, item count u32 (at most 1024)
//   per item: name length u16 (at most 255), name bytes, loop flag u8 (0 or 1),
//     wave length u32, RIFF WAVE bytes (PCM)
//
// Every length is checked against the bytes that are there; a bad stream raises
// ECollectionError with a message that says what is wrong.
#pragma once

#include <QImage>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

class ECollectionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TPictureItem {
    std::string Name;
    int32_t PatternWidth = 0;   // 0: the whole picture is one pattern
    int32_t PatternHeight = 0;
    bool Transparent = false;
    uint32_t TransparentColor = 0;  // 0x00RRGGBB
    QImage Picture;                 // Format_ARGB32
};

struct TWaveItem {
    std::string Name;
    bool Looped = false;
    std::vector<uint8_t> Wave;  // a whole RIFF WAVE file
};

std::vector<uint8_t> EncodePictureCollection(const std::vector<TPictureItem>& items);
std::vector<TPictureItem> DecodePictureCollection(const uint8_t* data, size_t size);

std::vector<uint8_t> EncodeWaveCollection(const std::vector<TWaveItem>& items);
std::vector<TWaveItem> DecodeWaveCollection(const uint8_t* data, size_t size);
