// A 32-bit pixel surface and the blits the game draws with. Pixels are 0xAARRGGBB; the back
// surface and every background box are opaque (alpha 255). A surface may carry a colour key:
// its pixels of that colour count as transparent, like pixels of alpha 0.
//
// Every blit draws onto *this* (the destination), is clipped to both surfaces and never reads
// or writes outside either buffer. Opacities are 0..255; a draw with opacity 0 or less draws
// nothing. Angles are in 1/256 of a turn, only the low 8 bits count, clockwise on the screen as
// the angle grows: a picture pointing up at 0 points right at 64.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>

#include <cstdint>
#include <string>
#include <vector>

class TDirectDrawSurface {
public:
    TDirectDrawSurface() = default;
    TDirectDrawSurface(int32_t width, int32_t height);

    // Resizes; the contents become transparent black (0).
    void SetSize(int32_t width, int32_t height);
    int32_t Width() const { return FWidth; }
    int32_t Height() const { return FHeight; }
    QRect ClientRect() const { return QRect(0, 0, FWidth, FHeight); }

    uint32_t* Bits() { return FPixels.data(); }
    const uint32_t* Bits() const { return FPixels.data(); }
    uint32_t Pixel(int32_t x, int32_t y) const;  // 0 outside
    void SetPixel(int32_t x, int32_t y, uint32_t argb);  // ignored outside

    bool ColorKeyed = false;
    uint32_t ColorKey = 0;  // 0x00RRGGBB
    // A pixel that a transparent draw skips and a collision test counts as empty.
    bool IsTransparentPixel(uint32_t argb) const;

    // Fills the whole surface, or a rectangle of it, with an opaque colour 0x00RRGGBB.
    void Fill(uint32_t rgb);
    void FillRect(const QRect& rect, uint32_t rgb);

    // Opaque copy of src's rectangle srcRect to (x, y): every pixel replaced, alpha included.
    void Draw(int32_t x, int32_t y, const QRect& srcRect, const TDirectDrawSurface& src);
    void Draw(int32_t x, int32_t y, const TDirectDrawSurface& src) { Draw(x, y, src.ClientRect(), src); }
    // Transparent draw of the whole of src at (x, y): transparent pixels skipped, the rest blended
    // by their alpha.
    void DrawTransparent(int32_t x, int32_t y, const TDirectDrawSurface& src);
    // src stretched into destRect with opacity alpha (and src's own transparency).
    void StretchDrawAlpha(const QRect& destRect, const TDirectDrawSurface& src, int32_t alpha);
    // src scaled to width x height and rotated by angle about its point (ratioX * width,
    // ratioY * height), which lands on (centerX, centerY) of this surface; with src's own
    // transparency. The variant with alpha also applies that opacity.
    void DrawRotate(int32_t centerX, int32_t centerY, int32_t width, int32_t height,
                    const TDirectDrawSurface& src, double ratioX, double ratioY, int32_t angle);
    void DrawRotateAlpha(int32_t centerX, int32_t centerY, int32_t width, int32_t height,
                         const TDirectDrawSurface& src, double ratioX, double ratioY, int32_t angle,
                         int32_t alpha);

    // The canvas text of the ammunition counter: white, 8 point, no background box; (x, y) is the
    // top-left corner of the text.
    void TextOut(int32_t x, int32_t y, const std::string& text);

    // Loads a picture file (any format Qt reads; "screen.bmp"): the surface takes its size and
    // pixels, opaque. Throws std::runtime_error naming the file and the problem.
    void LoadFromFile(const std::string& path);
    // Takes the size and pixels of a picture.
    void LoadFromImage(const QImage& image);
    // The pixels as the bytes of a Windows bitmap file. Throws std::runtime_error on an empty surface.
    QByteArray BitmapBytes() const;
    // Writes a Windows bitmap readable and writable by the owner only. Throws on failure.
    void SaveToFile(const std::string& path) const;

    // A view of the pixels as a picture (no copy; valid while the surface is unchanged).
    QImage AsImage() const;

private:
    int32_t FWidth = 0;
    int32_t FHeight = 0;
    std::vector<uint32_t> FPixels;
};
