// The two collection files of the game, as bytes.
//
// Picture collection (the unscrambled content of "graphic.trk"), all integers little-endian:
//   magic "SKPC" (4 bytes), version u32 = 2, item count u32 (at most 4096)
//   per item, in picture-index order:
//     name length u16 (at most 255), name bytes (ASCII)
//     pattern width u32, pattern height u32 (0 and 0: the pattern is the whole picture;
//       otherwise the picture is cut into patterns of that size, row by row; in the pixels of
//       scale 1)
//     transparent flag u8 (0 or 1), transparent colour u32 (0x00RRGGBB)
//     picture count u8 (1 to 3): the picture at scale 1, then the same drawn for screens of
//       scale 2 and 3, each exactly that many times the size of the first
//     per picture: PNG length u32, PNG bytes (a 32-bit picture with alpha, at most 4096 x 4096)
//
// Wave collection ("snd.dxw"):
//   magic "SKWV" (4 bytes), version u32 = 1, item count u32 (at most 1024)
//   per item: name length u16 (at most 255), name bytes, loop flag u8 (0 or 1),
//     wave length u32, RIFF WAVE bytes (PCM)
//
// Every length is checked against the bytes that are there; a bad stream raises
// ECollectionError with a message that says what is wrong.
#pragma once

#include "ScreenScale.h"

#include <QImage>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

class ECollectionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The screen scales the collection carries pictures for: every scale a surface can have.
inline constexpr int32_t MaxPictureScale = MaxScreenScale;

struct TPictureItem {
    std::string Name;
    int32_t PatternWidth = 0;   // 0: the whole picture is one pattern
    int32_t PatternHeight = 0;
    bool Transparent = false;
    uint32_t TransparentColor = 0;  // 0x00RRGGBB
    QImage Picture;                 // Format_ARGB32, at scale 1: what the rules and collisions use
    // The picture drawn for scale 2 (at 0) and 3 (at 1), exactly that many times Picture's size; a
    // null one is not there (written only up to the first null one).
    std::array<QImage, MaxPictureScale - 1> Scaled{};

    // The picture at a scale of 1 to MaxPictureScale (null when the item has none at that scale).
    const QImage& AtScale(int32_t scale) const { return scale <= 1 ? Picture : Scaled[static_cast<size_t>(scale - 2)]; }
};

struct TWaveItem {
    std::string Name;
    bool Looped = false;
    std::vector<uint8_t> Wave;  // a whole RIFF WAVE file
};

std::vector<uint8_t> EncodePictureCollection(const std::vector<TPictureItem>& items);
// Decodes the pictures at scale 1 and, for a scale of 2 or 3, those at that scale (the others are
// checked for length only, not decoded).
std::vector<TPictureItem> DecodePictureCollection(const uint8_t* data, size_t size, int32_t scale = 1);

std::vector<uint8_t> EncodeWaveCollection(const std::vector<TWaveItem>& items);
std::vector<TWaveItem> DecodeWaveCollection(const uint8_t* data, size_t size);
