/*
 * Keeps a 32-bit pixel buffer and copies, blends, stretches and loads pictures into it. A draw
 * turns its logical box into device pixels, clips it, calls Reading on the source and Writing on
 * the target, and only then goes through Raw() to the rows. Writing is where the two kinds of
 * bookkeeping meet: it carries out waiting restores and ends holds in the box, then lets Touched
 * note the box for TakeChanges. Overlays go through Hold, then RestoreLater, then Keep or one of
 * the Settle calls. The order matters throughout, because a restore done after a draw would paint
 * over it.
 */
#include "DirectDrawSurface.h"

#include "PixelMath.h"
#include "Regions.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QFont>
#include <QImageReader>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {

using namespace Pixels;

// The part of a w x h rectangle at (x, y) that lies on a surface of width x height.
QRect ClipTo(int32_t x, int32_t y, int32_t w, int32_t h, int32_t width, int32_t height)
{
    // The result is empty when the two do not meet, which callers test before touching pixels. A
    // 10 x 10 box at (-3, 2) on a 100 x 50 surface becomes 7 x 10 at (0, 2).
    return QRect(x, y, w, h).intersected(QRect(0, 0, width, height));
}

// Read only when a surface is sized or loaded without a scale; surfaces that already exist keep
// their own FScale when this changes.
int32_t CurrentScreenScale = 1;

// Keeps FScale at 1 or more, so the divisions by it in Width, Height and Rescaled cannot divide by
// zero.
int32_t ClampScale(int32_t scale)
{
    return std::clamp(scale, 1, TDirectDrawSurface::MaxScale);
}

}  // namespace

void TDirectDrawSurface::SetScreenScale(int32_t scale)
{
    CurrentScreenScale = ClampScale(scale);
}

int32_t TDirectDrawSurface::ScreenScale()
{
    return CurrentScreenScale;
}

TDirectDrawSurface::TDirectDrawSurface(int32_t width, int32_t height)
{
    SetSize(width, height);
}

TDirectDrawSurface::TDirectDrawSurface(int32_t width, int32_t height, int32_t scale)
{
    SetSize(width, height, scale);
}

TDirectDrawSurface::TDirectDrawSurface(const TDirectDrawSurface& other)
{
    *this = other;
}

// Takes the pixels, key, scale and change note of the other surface, but none of its holds.
TDirectDrawSurface& TDirectDrawSurface::operator=(const TDirectDrawSurface& other)
{
    if (this == &other)
        return *this;
    // Must come before FPixels is copied: it paints the other's waiting restores into its buffer,
    // and the copy gets no record of them.
    other.Reading(other.DeviceRect());
    ColorKeyed = other.ColorKeyed;
    ColorKey = other.ColorKey;
    FScale = other.FScale;
    FWidth = other.FWidth;
    FHeight = other.FHeight;
    FPixels = other.FPixels;
    // The tracking switch and the note come along with the pixels; the assignment itself is not
    // reported through Touched.
    FTracking = other.FTracking;
    FWholeChanged = other.FWholeChanged;
    FChanged = other.FChanged;
    FHeld.Clear();
    FRestoresWait = other.FRestoresWait;
    return *this;
}

void TDirectDrawSurface::SetSize(int32_t width, int32_t height)
{
    SetSize(width, height, CurrentScreenScale);
}

// The scale is set first because the device sizes are derived from it: 100 x 50 at scale 2 gives a
// buffer of 200 x 100. Negative sizes count as 0. Holds are dropped without being settled, since
// their boxes and backgrounds belong to the old pixels, and so Touched is enough here in place of
// Writing.
void TDirectDrawSurface::SetSize(int32_t width, int32_t height, int32_t scale)
{
    FScale = ClampScale(scale);
    FWidth = std::max(width, 0) * FScale;
    FHeight = std::max(height, 0) * FScale;
    FHeld.Clear();
    FPixels.assign(static_cast<size_t>(FWidth) * static_cast<size_t>(FHeight), 0);
    Touched(DeviceRect());
}

bool TDirectDrawSurface::IsTransparentPixel(uint32_t argb) const
{
    return IsTransparent(argb, ColorKeyed, ColorKey);
}

uint32_t TDirectDrawSurface::Pixel(int32_t x, int32_t y) const
{
    if (x < 0 || y < 0 || x >= FWidth || y >= FHeight)
        return 0;
    // Asks for one pixel only, so restores waiting elsewhere go on waiting.
    Reading(QRect(x, y, 1, 1));
    return FPixels[static_cast<size_t>(y) * FWidth + x];
}

void TDirectDrawSurface::SetPixel(int32_t x, int32_t y, uint32_t argb)
{
    if (x < 0 || y < 0 || x >= FWidth || y >= FHeight)
        return;
    Writing(QRect(x, y, 1, 1));
    FPixels[static_cast<size_t>(y) * FWidth + x] = argb;
}

void TDirectDrawSurface::Fill(uint32_t rgb)
{
    // Covers the whole surface, so every hold ends here.
    Writing(DeviceRect());
    std::fill(FPixels.begin(), FPixels.end(), OpaqueAlpha | (rgb & 0xFFFFFFu));
}

void TDirectDrawSurface::FillRect(const QRect& rect, uint32_t rgb)
{
    const QRect r = ToDevice(rect).intersected(DeviceRect());
    if (r.isEmpty())
        return;
    Writing(r);
    const uint32_t argb = OpaqueAlpha | (rgb & 0xFFFFFFu);
    for (int32_t y = r.top(); y <= r.bottom(); ++y) {
        uint32_t* row = Raw() + static_cast<size_t>(y) * FWidth;
        std::fill(row + r.left(), row + r.left() + r.width(), argb);
    }
}

void TDirectDrawSurface::Draw(int32_t x, int32_t y, const QRect& srcRect, const TDirectDrawSurface& src)
{
    // At equal scales the positions are only multiplied, and DrawDevice does all the clipping.
    if (src.FScale == FScale) {
        DrawDevice(x * FScale, y * FScale, ToDevice(srcRect), src);
        return;
    }
    // Clipped before resampling, so that Rescaled reads only pixels that exist; the target then
    // moves by what was cut. With srcRect starting at x = -2, a draw to x = 5 at scale 2 lands at
    // device column (5 + 0 + 2) * 2 = 14.
    const QRect box = srcRect.intersected(src.ClientRect());
    if (!box.isEmpty())
        DrawDevice((x + box.x() - srcRect.x()) * FScale, (y + box.y() - srcRect.y()) * FScale,
                   QRect(0, 0, box.width() * FScale, box.height() * FScale), src.Rescaled(box, FScale));
}

void TDirectDrawSurface::DrawDevice(int32_t x, int32_t y, const QRect& srcRect, const TDirectDrawSurface& src)
{
    // Clip the source rectangle to the source, moving the target with it, then to this surface.
    const QRect s = srcRect.intersected(src.DeviceRect());
    if (s.isEmpty())
        return;
    const int32_t tx = x + (s.left() - srcRect.left());
    const int32_t ty = y + (s.top() - srcRect.top());
    const QRect d = ClipTo(tx, ty, s.width(), s.height(), FWidth, FHeight);
    if (d.isEmpty())
        return;
    // What the target's clipping cut off is skipped in the source too: with tx = -3, d.left() is 0
    // and reading starts three columns into s.
    const int32_t sx = s.left() + (d.left() - tx);
    const int32_t sy = s.top() + (d.top() - ty);
    // Both calls come before any row is copied: the source must show its restores done, and the
    // target's restores must lie under the new pixels.
    src.Reading(QRect(sx, sy, d.width(), d.height()));
    Writing(d);
    const size_t rowBytes = static_cast<size_t>(d.width()) * sizeof(uint32_t);
    // A copy within one surface may overlap; copy the rows in the order that keeps it correct.
    const bool upwards = &src == this && d.top() > sy;
    for (int32_t i = 0; i < d.height(); ++i) {
        const int32_t row = upwards ? d.height() - 1 - i : i;
        // memmove, not memcpy, because a sideways copy within one surface overlaps inside a single
        // row.
        std::memmove(Raw() + static_cast<size_t>(d.top() + row) * FWidth + d.left(),
                     src.Raw() + static_cast<size_t>(sy + row) * src.FWidth + sx, rowBytes);
    }
}

void TDirectDrawSurface::DrawTransparent(int32_t x, int32_t y, const TDirectDrawSurface& src)
{
    if (src.FScale == FScale)
        DrawTransparentDevice(x * FScale, y * FScale, src);
    else  // the same blend, resampled
        StretchDrawAlpha(QRect(x, y, src.Width(), src.Height()), src, 255);
}

void TDirectDrawSurface::DrawTransparentDevice(int32_t x, int32_t y, const TDirectDrawSurface& src)
{
    const QRect d = ClipTo(x, y, src.FWidth, src.FHeight, FWidth, FHeight);
    if (d.isEmpty())
        return;
    // The translation turns the clipped target box back into source coordinates.
    src.Reading(d.translated(-x, -y));
    Writing(d);
    const TTransparency transparent(src);
    for (int32_t dy = d.top(); dy <= d.bottom(); ++dy) {
        const uint32_t* in = src.Raw() + static_cast<size_t>(dy - y) * src.FWidth + (d.left() - x);
        uint32_t* out = Raw() + static_cast<size_t>(dy) * FWidth + d.left();
        for (int32_t i = 0; i < d.width(); ++i) {
            const uint32_t p = in[i];
            if (transparent(p))
                continue;
            const uint32_t a = p >> 24;
            // A fully opaque pixel is stored as it is, without the cost of a blend.
            out[i] = a == 255 ? p : Blend(out[i], p, a);
        }
    }
}

// StretchDrawAlpha takes its own clipping from here, so the box a caller is told and the box
// painted cannot differ. The empty result also guards the divisions by the target's width and
// height there.
QRect TDirectDrawSurface::StretchBox(const QRect& logicalRect, const TDirectDrawSurface& src, int32_t alpha) const
{
    const QRect destRect = ToDevice(logicalRect);
    if (alpha <= 0 || destRect.isEmpty() || src.FWidth <= 0 || src.FHeight <= 0)
        return QRect();
    return destRect.intersected(DeviceRect());
}

void TDirectDrawSurface::StretchDrawAlpha(const QRect& logicalRect, const TDirectDrawSurface& src, int32_t alpha)
{
    const QRect d = StretchBox(logicalRect, src, alpha);
    if (d.isEmpty())
        return;
    src.Reading(src.DeviceRect());
    Writing(d);
    const QRect destRect = ToDevice(logicalRect);
    const uint32_t opacity = static_cast<uint32_t>(std::min(alpha, 255));
    // Nearest sampling at pixel centres, in 16.16 fixed point: a draw at the source's own size
    // is an exact copy of its pixels.
    const int64_t stepX = (static_cast<int64_t>(src.FWidth) << 16) / destRect.width();
    // The step is source pixels per target pixel and the start is half a step in. A source 4 wide
    // drawn 8 wide has a step of 0.5 and starts at 0.25, so it samples columns 0, 0, 1, 1, 2, 2,
    // 3, 3. Columns and rows clipped off at the left or top advance the start, so the visible part
    // does not shift.
    const int64_t stepY = (static_cast<int64_t>(src.FHeight) << 16) / destRect.height();
    const int64_t startX = (d.left() - destRect.left()) * stepX + stepX / 2;
    int64_t fy = (d.top() - destRect.top()) * stepY + stepY / 2;
    const TTransparency transparent(src);
    for (int32_t dy = d.top(); dy <= d.bottom(); ++dy, fy += stepY) {
        const int32_t sy = std::min(static_cast<int32_t>(fy >> 16), src.FHeight - 1);
        const uint32_t* in = src.Raw() + static_cast<size_t>(sy) * src.FWidth;
        uint32_t* out = Raw() + static_cast<size_t>(dy) * FWidth + d.left();
        int64_t fx = startX;
        for (int32_t i = 0; i < d.width(); ++i, fx += stepX) {
            const uint32_t p = in[std::min(static_cast<int32_t>(fx >> 16), src.FWidth - 1)];
            if (transparent(p))
                continue;
            // The pixel's own alpha and the draw's opacity multiply: 128 with 128 gives 64. Only
            // 255 with 255 stays 255 and is copied outright; a product that comes to 0 leaves the
            // target alone.
            const uint32_t a = Div255((p >> 24) * opacity);
            if (a == 255)
                out[i] = p;
            else if (a != 0)
                out[i] = Blend(out[i], p, a);
        }
    }
}

void TDirectDrawSurface::TextOut(int32_t x, int32_t y, const std::string& text)
{
    if (FWidth <= 0 || FHeight <= 0)
        return;
    // The image wraps this buffer without copying it, so the painter writes straight into the
    // surface. Raw() is used rather than Bits(), which would end every hold; the Writing call
    // below ends only those the text enters.
    QImage canvas(reinterpret_cast<uchar*>(Raw()), FWidth, FHeight, FWidth * 4, QImage::Format_ARGB32);
    QPainter painter(&canvas);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11 * FScale);  // 8 points at 96 dots per inch
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.setBackgroundMode(Qt::TransparentMode);
    x *= FScale;
    y *= FScale;
    // Adding the absolute offset lets the area reach the far edge even from a negative start: at x
    // = -50 on a surface 200 wide it is 250 wide and ends at column 199.
    const QRect area(x, y, FWidth + std::abs(x), FHeight + std::abs(y));
    const QString shown = QString::fromStdString(text);
    constexpr int Flags = Qt::AlignLeft | Qt::AlignTop;
    // The smoothed edges of the glyphs may reach a pixel past the text's box.
    Writing(painter.boundingRect(area, Flags, shown).adjusted(-1, -1, 1, 1).intersected(DeviceRect()));
    // Drawn only after Writing, or a waiting restore would be painted over the text.
    painter.drawText(area, Flags, shown);
}

void TDirectDrawSurface::LoadFromFile(const std::string& path)
{
    QImageReader reader(QString::fromStdString(path));
    QImage image;
    // A failed read throws before the surface is touched, so the old picture stays.
    if (!reader.read(&image) || image.isNull())
        throw std::runtime_error(path + ": " + reader.errorString().toStdString());
    LoadFromImage(image);
    // Sets alpha to 255 whatever the file held. Writing to FPixels directly is enough, because
    // SetSize, called by LoadFromImage, has already dropped the holds and noted the whole surface.
    for (uint32_t& p : FPixels)
        p |= OpaqueAlpha;
}

void TDirectDrawSurface::LoadFromImage(const QImage& image)
{
    LoadFromImage(image, CurrentScreenScale);
}

void TDirectDrawSurface::LoadFromImage(const QImage& image, int32_t scale)
{
    // A capture comes as RGB32, whose pixels are already opaque ARGB32 ones: no converted copy of
    // a whole screen on the way.
    const bool same = image.format() == QImage::Format_ARGB32 || image.format() == QImage::Format_RGB32;
    const QImage argb = same ? image : image.convertToFormat(QImage::Format_ARGB32);
    // Clamped before the divisions below, so that they and SetSize use the same scale.
    scale = ClampScale(scale);
    // Whole logical pixels only: a picture of 101 x 60 at scale 2 becomes 50 x 30 logical, 100 x
    // 60 device, without its last column. A null picture leaves an empty surface.
    SetSize(argb.width() / scale, argb.height() / scale, scale);
    for (int32_t y = 0; y < FHeight; ++y)
        std::memcpy(Raw() + static_cast<size_t>(y) * FWidth, argb.constScanLine(y),
                    static_cast<size_t>(FWidth) * sizeof(uint32_t));
}

QByteArray TDirectDrawSurface::BitmapBytes() const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The pixels seen as opaque ones, without a converted copy: the colours are what is saved.
    const QImage opaque(reinterpret_cast<const uchar*>(Bits()), FWidth, FHeight, FWidth * 4, QImage::Format_RGB32);
    if (FWidth <= 0 || FHeight <= 0 || !opaque.save(&buffer, "BMP"))
        throw std::runtime_error(
            QCoreApplication::translate("DirectDrawSurface", "не удаётся записать картинку как точечный рисунок")
                .toStdString());
    return bytes;
}

// The box is not clipped here; the caller must pass one that lies inside the surface, for example
// one from StretchBox.
void TDirectDrawSurface::ReadDevice(const QRect& box, std::vector<uint32_t>& pixels) const
{
    Reading(box);
    pixels.resize(static_cast<size_t>(box.width()) * box.height());
    for (int32_t y = 0; y < box.height(); ++y)
        std::copy_n(Raw() + static_cast<size_t>(box.top() + y) * FWidth + box.left(), box.width(),
                    pixels.data() + static_cast<size_t>(y) * box.width());
}

bool TDirectDrawSurface::HoldsDevice(const QRect& box, const std::vector<uint32_t>& pixels) const
{
    // The comparison below relies on this size, since it reads a full box of values from the
    // vector.
    if (pixels.size() != static_cast<size_t>(box.width()) * box.height())
        return false;
    Reading(box);
    const size_t rowBytes = static_cast<size_t>(box.width()) * sizeof(uint32_t);
    for (int32_t y = 0; y < box.height(); ++y)
        if (std::memcmp(Raw() + static_cast<size_t>(box.top() + y) * FWidth + box.left(),
                        pixels.data() + static_cast<size_t>(y) * box.width(), rowBytes) != 0)
            return false;
    return true;
}

// Expects a box inside the surface and width x height values for it, row after row, as ReadDevice
// fills them.
void TDirectDrawSurface::WriteDevice(const QRect& box, const std::vector<uint32_t>& pixels)
{
    Writing(box);
    for (int32_t y = 0; y < box.height(); ++y)
        std::copy_n(pixels.data() + static_cast<size_t>(y) * box.width(), box.width(),
                    Raw() + static_cast<size_t>(box.top() + y) * FWidth + box.left());
}

// Starting and stopping both throw away what was noted so far.
void TDirectDrawSurface::SetTrackChanges(bool track)
{
    FTracking = track;
    FWholeChanged = false;
    FChanged.clear();
}

QRegion TDirectDrawSurface::TakeChanges()
{
    // The list may hold overlapping boxes, since Touched compares a new box only with the last
    // one.
    QRegion changed = FWholeChanged ? QRegion(DeviceRect()) : Regions::JoinBoxes(FChanged, DeviceRect());
    FWholeChanged = false;
    FChanged.clear();
    return changed;
}

uint32_t* TDirectDrawSurface::Bits()
{
    // Settled before the holds are cleared, or the waiting restores would be lost. The holds must
    // go because writes through the returned pointer are not seen, and a hold promises that its
    // box is unwritten.
    SettleWithin(DeviceRect());
    FHeld.Clear();
    return Raw();
}

QRect TDirectDrawSurface::DeviceBox(QPoint corner, const TDirectDrawSurface& background) const
{
    return ToDevice(QRect(corner, QSize(background.Width(), background.Height()))).intersected(DeviceRect());
}

// The pointer goes into the list, so it is good only until a hold is added or removed, which any
// write to the surface may do.
TDirectDrawSurface::THeldBox* TDirectDrawSurface::HeldBox(uint64_t id)
{
    for (THeldBox& held : FHeld.List)
        if (held.Id == id)
            return &held;
    return nullptr;
}

const TDirectDrawSurface::THeldBox* TDirectDrawSurface::HeldBox(uint64_t id) const
{
    return const_cast<TDirectDrawSurface*>(this)->HeldBox(id);
}

// Call it after the overlay is drawn, since drawing into the box later ends the hold. An earlier
// restore of the same id is carried out first and its entry replaced, so an id has one entry at
// most.
void TDirectDrawSurface::Hold(uint64_t id, QPoint corner, const TDirectDrawSurface& background, const QRect& drawn)
{
    Settle(id);
    std::erase_if(FHeld.List, [id](const THeldBox& h) { return h.Id == id; });
    const QRect restored = DeviceBox(corner, background);
    // united gives the bounding box of both, so a write into the gap between them ends the hold
    // too: 10 x 10 at (0, 0) with 5 x 5 at (20, 0) holds 25 x 10.
    if (!restored.isEmpty())
        FHeld.List.push_back({id, restored.united(drawn.intersected(DeviceRect())), restored, corner, nullptr});
}

// That the entry still exists is the proof that nothing was written into its box, because Writing
// removes the entries it meets.
void TDirectDrawSurface::RestoreLater(uint64_t id, QPoint corner, const TDirectDrawSurface& background)
{
    THeldBox* held = HeldBox(id);
    // A background of another scale is drawn resampled, which the box alone does not tell.
    if (FRestoresWait && held != nullptr && held->Background == nullptr && background.FScale == FScale &&
        held->Restored == DeviceBox(corner, background) && held->Corner == corner) {
        // A set Background and the Waiting count change together, here as in Keep and RestoreNow;
        // Reading trusts the count alone to skip the search.
        held->Background = &background;
        ++FHeld.Waiting;
        return;
    }
    // An older restore of this id, perhaps at another corner, is finished before the new one is
    // drawn.
    Settle(id);
    Draw(corner.x(), corner.y(), background);
}

bool TDirectDrawSurface::RestoreWaits(uint64_t id, QPoint corner, const TDirectDrawSurface& background) const
{
    const THeldBox* held = HeldBox(id);
    // Backgrounds are compared by address, not by their pixels.
    return held != nullptr && held->Background == &background && held->Corner == corner;
}

// Lets an unchanged overlay skip both its restore and its redraw: the last picture of it is still
// in the buffer, and the hold serves the next round.
bool TDirectDrawSurface::Keep(uint64_t id, const QRect& drawn)
{
    THeldBox* held = HeldBox(id);
    if (held == nullptr || held->Background == nullptr || !held->Box.contains(drawn))
        return false;
    held->Background = nullptr;
    --FHeld.Waiting;
    return true;
}

void TDirectDrawSurface::RestoreNow(std::vector<THeldBox>::iterator waiting)
{
    // Taken out first: the restore is a write like any other, which ends the holds it enters.
    const THeldBox held = *waiting;
    // The list and the count are both put right before Draw, which comes back through Writing to
    // SettleWithin. Each such nested call has one entry fewer, so the recursion ends.
    FHeld.List.erase(waiting);
    --FHeld.Waiting;
    Draw(held.Corner.x(), held.Corner.y(), *held.Background);
}

// A box that is only held, with no restore waiting, is left as it is.
void TDirectDrawSurface::Settle(uint64_t id)
{
    const auto waiting = std::find_if(FHeld.List.begin(), FHeld.List.end(),
                                      [id](const THeldBox& h) { return h.Id == id && h.Background != nullptr; });
    if (waiting != FHeld.List.end())
        RestoreNow(waiting);
}

void TDirectDrawSurface::Settle()
{
    SettleWithin(DeviceRect());
}

void TDirectDrawSurface::SettleWithin(const QRect& box)
{
    // Searches from the beginning each time, because RestoreNow erases entries and its draw may
    // settle or end others, which invalidates iterators.
    while (FHeld.Waiting > 0) {
        const auto waiting = std::find_if(FHeld.List.begin(), FHeld.List.end(), [&box](const THeldBox& h) {
            return h.Background != nullptr && h.Box.intersects(box);
        });
        if (waiting == FHeld.List.end())
            return;
        RestoreNow(waiting);
    }
}

// Must be called before the pixels are changed, with a box already clipped to the surface.
void TDirectDrawSurface::Writing(const QRect& box)
{
    if (!FHeld.List.empty() && !box.isEmpty()) {
        // What waits to be painted back lies under what is drawn now.
        SettleWithin(box);
        // Only entries without a waiting restore can still match after SettleWithin, so the
        // Waiting count needs no change.
        std::erase_if(FHeld.List, [&box](const THeldBox& h) { return h.Box.intersects(box); });
    }
    Touched(box);
}

void TDirectDrawSurface::Touched(const QRect& box)
{
    if (!FTracking || FWholeChanged || box.isEmpty())
        return;
    // Once the whole surface is noted, further boxes add nothing until TakeChanges resets the
    // flag.
    if (box == DeviceRect()) {
        FWholeChanged = true;
        FChanged.clear();
        return;
    }
    if (!FChanged.empty()) {
        // A picture painted pixel by pixel along a row makes one box, not one per pixel.
        QRect& last = FChanged.back();
        if (last.contains(box))
            return;
        // Pixels at x = 4, 5 and 6 of one row grow into a single 3 x 1 box; a step to the left or
        // to another row starts a new one.
        if (last.top() == box.top() && last.height() == box.height() && last.right() + 1 == box.left()) {
            last.setRight(box.right());
            return;
        }
    }
    FChanged.push_back(box);
}

// Nearest-pixel resampling: every device pixel of the copy takes the one of this surface under it.
TDirectDrawSurface TDirectDrawSurface::Rescaled(const QRect& box, int32_t scale) const
{
    TDirectDrawSurface out(box.width(), box.height(), scale);
    out.ColorKeyed = ColorKeyed;
    out.ColorKey = ColorKey;
    // Maps a device pixel of the copy back to one of this surface, multiplying before dividing so
    // that no fraction is lost early. From scale 2 to scale 3, the three pixels of logical column
    // 5 come from device columns 10, 10 and 11.
    const auto from = [&](int32_t logical, int32_t device) { return (logical * scale + device) * FScale / scale; };
    for (int32_t y = 0; y < out.DeviceHeight(); ++y)
        for (int32_t x = 0; x < out.DeviceWidth(); ++x)
            out.SetPixel(x, y, Pixel(from(box.x(), x), from(box.y(), y)));
    return out;
}

QImage TDirectDrawSurface::AsImage() const
{
    if (FWidth <= 0 || FHeight <= 0)
        return QImage();
    // Built from a const pointer, so Qt copies the pixels before anything writes to the picture,
    // and the surface is not altered through it.
    return QImage(reinterpret_cast<const uchar*>(Bits()), FWidth, FHeight, FWidth * 4, QImage::Format_ARGB32);
}
