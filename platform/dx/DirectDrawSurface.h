// A 32-bit pixel surface and the blits the game draws with. Pixels are 0xAARRGGBB; the back
// surface and every background box are opaque (alpha 255). A surface may carry a colour key:
// its pixels of that colour count as transparent, like pixels of alpha 0.
//
// Every blit draws onto *this* (the destination), is clipped to both surfaces and never reads
// or writes outside either buffer. Opacities are 0..255; a draw with opacity 0 or less draws
// nothing. Angles are in 1/256 of a turn, only the low 8 bits count, clockwise on the screen as
// the angle grows: a picture pointing up at 0 points right at 64.
//
// A surface has a scale S of 1 to 3: it counts in logical pixels, each one S x S device pixels of
// its buffer (a screen of scale 2 shows a 1280 x 800 field with 2560 x 1600 pixels). Every size,
// box and position a draw takes is logical, and the draw touches exactly the device pixels of
// its logical box; only Pixel, SetPixel, Bits, AsImage and the device sizes address device pixels.
// A surface sized or loaded without a scale takes the screen's (SetScreenScale), 1 until set. A
// draw from a surface of another scale resamples it, nearest pixel, to the target's.
//
// A surface may note what its draws change (the back surface does, so that the window shows only
// that): every blit, fill, text, load and resize notes the box it touched, clipped to the surface.
// Writes through Bits() are not noted.
//
// A box of the back surface may be held for a still overlay (RepeatedDraw.h): the surface learns
// whether anything writes into it, and a held box's restore may wait. A waiting restore puts its
// background's pixels where Draw(corner, background) would, but only when something first reads
// or writes into its box, at Settle, or never, when the overlay finds it may keep the box as it
// stands. Every read and write of the surface, Bits() and AsImage() included, sees the waiting
// restores done. A background must outlive its waiting restore and stay unchanged while it waits.
#pragma once

#include "ScreenScale.h"

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QRegion>

#include <cstdint>
#include <string>
#include <vector>

class TRotationSource;

class TDirectDrawSurface {
public:
    static constexpr int32_t MaxScale = MaxScreenScale;
    // The scale of the screen the game draws on, which surfaces sized without one take; clamped
    // to 1 .. MaxScale.
    static void SetScreenScale(int32_t scale);
    static int32_t ScreenScale();

    TDirectDrawSurface() = default;
    TDirectDrawSurface(int32_t width, int32_t height);  // at the screen's scale
    TDirectDrawSurface(int32_t width, int32_t height, int32_t scale);
    // A copy has the pixels of the other with its waiting restores done, and no holds; a surface
    // given other pixels drops its own.
    TDirectDrawSurface(const TDirectDrawSurface& other);
    TDirectDrawSurface& operator=(const TDirectDrawSurface& other);
    TDirectDrawSurface(TDirectDrawSurface&&) = default;
    TDirectDrawSurface& operator=(TDirectDrawSurface&&) = default;

    // Resizes to width x height logical pixels, at the screen's scale or at the one given; the
    // contents become transparent black (0).
    void SetSize(int32_t width, int32_t height);
    void SetSize(int32_t width, int32_t height, int32_t scale);
    int32_t Scale() const { return FScale; }
    int32_t Width() const { return FWidth / FScale; }
    int32_t Height() const { return FHeight / FScale; }
    QRect ClientRect() const { return QRect(0, 0, Width(), Height()); }
    int32_t DeviceWidth() const { return FWidth; }
    int32_t DeviceHeight() const { return FHeight; }

    // The pixels, the waiting restores done; writes through them also end every hold.
    uint32_t* Bits();
    const uint32_t* Bits() const
    {
        Reading(DeviceRect());
        return FPixels.data();
    }
    uint32_t Pixel(int32_t x, int32_t y) const;  // a device pixel; 0 outside
    void SetPixel(int32_t x, int32_t y, uint32_t argb);  // a device pixel; ignored outside

    bool ColorKeyed = false;
    uint32_t ColorKey = 0;  // 0x00RRGGBB
    // A pixel that a transparent draw skips and a collision test counts as empty: alpha 0, or the
    // key colour when the surface is keyed.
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
    // The same draws from a picture made ready for them (RotatedDraw.h): the very same pixels, sooner.
    void DrawRotate(int32_t centerX, int32_t centerY, int32_t width, int32_t height, const TRotationSource& src,
                    double ratioX, double ratioY, int32_t angle);
    void DrawRotateAlpha(int32_t centerX, int32_t centerY, int32_t width, int32_t height,
                         const TRotationSource& src, double ratioX, double ratioY, int32_t angle, int32_t alpha);

    // The device box of this surface that StretchDrawAlpha or DrawRotate / DrawRotateAlpha with
    // these arguments notes: every pixel the draw may change lies in it; empty when it draws nothing.
    QRect StretchBox(const QRect& destRect, const TDirectDrawSurface& src, int32_t alpha) const;
    QRect RotateBox(int32_t centerX, int32_t centerY, int32_t width, int32_t height, const TDirectDrawSurface& src,
                    double ratioX, double ratioY, int32_t angle, int32_t alpha) const;
    // The pixels of a device box inside this surface, row after row: read out, compared, and
    // written back (the write noted as a draw of the box).
    void ReadDevice(const QRect& box, std::vector<uint32_t>& pixels) const;
    bool HoldsDevice(const QRect& box, const std::vector<uint32_t>& pixels) const;
    void WriteDevice(const QRect& box, const std::vector<uint32_t>& pixels);

    // The canvas text of the ammunition counter: white, 8 point (11 logical pixels), no background
    // box; (x, y) is the top-left corner of the text.
    void TextOut(int32_t x, int32_t y, const std::string& text);

    // Loads a picture file (any format Qt reads; "screen.bmp") at the screen's scale: the surface
    // takes its pixels as device pixels, opaque. Throws std::runtime_error naming the file and
    // the problem.
    void LoadFromFile(const std::string& path);
    // Takes the pixels of a picture as its device pixels, at the screen's scale or at the one
    // given; a picture whose size is not a multiple of the scale loses its last rows and columns.
    void LoadFromImage(const QImage& image);
    void LoadFromImage(const QImage& image, int32_t scale);
    // The pixels as the bytes of a Windows bitmap file, opaque. Throws std::runtime_error on an
    // empty surface.
    QByteArray BitmapBytes() const;

    // A view of the pixels as a picture (no copy; valid while the surface is unchanged).
    QImage AsImage() const;

    // The device box that background covers at corner (logical) on this surface.
    QRect DeviceBox(QPoint corner, const TDirectDrawSurface& background) const;
    // Holds for id the box that background covers at corner and the device box drawn over it;
    // anything written into them from now on ends the hold.
    void Hold(uint64_t id, QPoint corner, const TDirectDrawSurface& background, const QRect& drawn);
    // Draw(corner.x(), corner.y(), background); but when id holds that very box, nothing has been
    // written into it since and restores may wait, that restore waits.
    void RestoreLater(uint64_t id, QPoint corner, const TDirectDrawSurface& background);
    bool RestoreWaits(uint64_t id, QPoint corner, const TDirectDrawSurface& background) const;
    // id's restore waits and its box holds the device box drawn: the restore is dropped and the box
    // stays held, with its pixels as they stand. False, and nothing done, otherwise.
    bool Keep(uint64_t id, const QRect& drawn);
    void Settle(uint64_t id);  // id's waiting restore now
    void Settle();             // every waiting restore now
    // Off: every restore is done at once, the plain order the waiting ones match pixel for pixel.
    void SetRestoresWait(bool wait) { FRestoresWait = wait; }

    // Starts or stops noting the boxes that draws touch; starting notes nothing yet.
    void SetTrackChanges(bool track);
    bool TracksChanges() const { return FTracking; }
    // Everything touched since the last call (or since tracking started), as one region; the
    // note starts empty again.
    QRegion TakeChanges();

private:
    struct THeldBox {
        uint64_t Id = 0;
        QRect Box;       // device pixels, clipped to this surface: the background's and the drawn box
        QRect Restored;  // the background's, of them
        QPoint Corner;
        const TDirectDrawSurface* Background = nullptr;  // its restore waits; none: only held
    };
    struct THeldBoxes {
        std::vector<THeldBox> List;
        int32_t Waiting = 0;  // of them with a restore waiting
        void Clear()
        {
            List.clear();
            Waiting = 0;
        }
    };

    // Every pixel access goes through these first, with the device box it reads or writes:
    // waiting restores in that box are done, and a write ends the holds of the boxes it enters and
    // notes the box (Touched).
    void Reading(const QRect& box) const
    {
        // Only a surface that is not const can be handed a restore to wait, so doing it here is sound.
        if (FHeld.Waiting > 0)
            const_cast<TDirectDrawSurface*>(this)->SettleWithin(box);
    }
    void Writing(const QRect& box);
    void SettleWithin(const QRect& box);
    void RestoreNow(std::vector<THeldBox>::iterator waiting);
    THeldBox* HeldBox(uint64_t id);
    const THeldBox* HeldBox(uint64_t id) const;
    uint32_t* Raw() { return FPixels.data(); }
    const uint32_t* Raw() const { return FPixels.data(); }
    // The one place every draw reports the box it touched, in device pixels, already clipped to
    // this surface.
    void Touched(const QRect& box);
    QRect DeviceRect() const { return QRect(0, 0, FWidth, FHeight); }
    // A logical box as the device pixels it covers.
    QRect ToDevice(const QRect& box) const
    {
        return QRect(box.x() * FScale, box.y() * FScale, box.width() * FScale, box.height() * FScale);
    }
    // The draws in device pixels, from a source of this surface's scale.
    void DrawDevice(int32_t x, int32_t y, const QRect& srcRect, const TDirectDrawSurface& src);
    void DrawTransparentDevice(int32_t x, int32_t y, const TDirectDrawSurface& src);
    // Where a rotated draw of logical centre (centerX, centerY) is centred in device pixels.
    QPoint RotateCenter(int32_t centerX, int32_t centerY, int32_t width, int32_t height, double ratioX,
                        double ratioY) const;
    // A rotated draw in logical pixels, from src or from src made ready (when ready is given).
    void DrawRotateLogical(int32_t centerX, int32_t centerY, int32_t width, int32_t height,
                           const TDirectDrawSurface& src, const TRotationSource* ready, double ratioX,
                           double ratioY, int32_t angle, int32_t alpha);
    // Nearest-pixel resampling of a logical box of this surface to a surface of another scale.
    TDirectDrawSurface Rescaled(const QRect& box, int32_t scale) const;

    int32_t FScale = 1;
    int32_t FWidth = 0;  // device pixels
    int32_t FHeight = 0;
    std::vector<uint32_t> FPixels;
    bool FTracking = false;
    bool FWholeChanged = false;     // the note covers the whole surface; boxes need not be kept
    std::vector<QRect> FChanged;
    THeldBoxes FHeld;
    bool FRestoresWait = true;
};
