#include "DirectDrawSurface.h"

#include <QBuffer>
#include <QByteArray>
#include <QFont>
#include <QImageReader>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <numbers>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uint32_t OpaqueAlpha = 0xFF000000u;

// x / 255 rounded, exact for 0 .. 255 * 255.
inline uint32_t Div255(uint32_t x)
{
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// dst = src * a + dst * (1 - a) per colour channel; the destination alpha becomes max(its own, a),
// so an opaque surface stays opaque and a draw onto a clear one leaves a visible picture.
inline uint32_t Blend(uint32_t dst, uint32_t src, uint32_t a)
{
    const uint32_t na = 255 - a;
    const uint32_t r = Div255(((src >> 16) & 0xFF) * a + ((dst >> 16) & 0xFF) * na);
    const uint32_t g = Div255(((src >> 8) & 0xFF) * a + ((dst >> 8) & 0xFF) * na);
    const uint32_t b = Div255((src & 0xFF) * a + (dst & 0xFF) * na);
    const uint32_t da = std::max(dst >> 24, a);
    return (da << 24) | (r << 16) | (g << 8) | b;
}

// A pixel of a source that is already premultiplied by its coverage: out = p + dst * (1 - a).
inline uint32_t BlendPremultiplied(uint32_t dst, uint32_t pr, uint32_t pg, uint32_t pb, uint32_t a)
{
    const uint32_t na = 255 - a;
    const uint32_t r = std::min<uint32_t>(255, pr + Div255(((dst >> 16) & 0xFF) * na));
    const uint32_t g = std::min<uint32_t>(255, pg + Div255(((dst >> 8) & 0xFF) * na));
    const uint32_t b = std::min<uint32_t>(255, pb + Div255((dst & 0xFF) * na));
    const uint32_t da = std::max(dst >> 24, a);
    return (da << 24) | (r << 16) | (g << 8) | b;
}

// The source's transparency test with its key held in registers through a blit loop.
struct TTransparency {
    bool Keyed;
    uint32_t Key;
    explicit TTransparency(const TDirectDrawSurface& s) : Keyed(s.ColorKeyed), Key(s.ColorKey & 0xFFFFFFu) {}
    bool operator()(uint32_t argb) const { return (argb >> 24) == 0 || (Keyed && (argb & 0xFFFFFFu) == Key); }
};

// cos(2 pi i / 256), exact at the quarter turns so that rotations by 64, 128 and 192 are exact.
const std::array<double, 256>& CosTable()
{
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (int i = 0; i < 256; ++i)
            t[i] = std::cos(2 * std::numbers::pi * i / 256);
        t[0] = 1;
        t[64] = 0;
        t[128] = -1;
        t[192] = 0;
        return t;
    }();
    return table;
}

// The part of a w x h rectangle at (x, y) that lies on a surface of width x height.
QRect ClipTo(int32_t x, int32_t y, int32_t w, int32_t h, int32_t width, int32_t height)
{
    return QRect(x, y, w, h).intersected(QRect(0, 0, width, height));
}

}  // namespace

TDirectDrawSurface::TDirectDrawSurface(int32_t width, int32_t height)
{
    SetSize(width, height);
}

void TDirectDrawSurface::SetSize(int32_t width, int32_t height)
{
    FWidth = std::max(width, 0);
    FHeight = std::max(height, 0);
    FPixels.assign(static_cast<size_t>(FWidth) * static_cast<size_t>(FHeight), 0);
}

uint32_t TDirectDrawSurface::Pixel(int32_t x, int32_t y) const
{
    if (x < 0 || y < 0 || x >= FWidth || y >= FHeight)
        return 0;
    return FPixels[static_cast<size_t>(y) * FWidth + x];
}

void TDirectDrawSurface::SetPixel(int32_t x, int32_t y, uint32_t argb)
{
    if (x < 0 || y < 0 || x >= FWidth || y >= FHeight)
        return;
    FPixels[static_cast<size_t>(y) * FWidth + x] = argb;
}

bool TDirectDrawSurface::IsTransparentPixel(uint32_t argb) const
{
    return (argb >> 24) == 0 || (ColorKeyed && (argb & 0xFFFFFFu) == (ColorKey & 0xFFFFFFu));
}

void TDirectDrawSurface::Fill(uint32_t rgb)
{
    std::fill(FPixels.begin(), FPixels.end(), OpaqueAlpha | (rgb & 0xFFFFFFu));
}

void TDirectDrawSurface::FillRect(const QRect& rect, uint32_t rgb)
{
    const QRect r = rect.intersected(ClientRect());
    if (r.isEmpty())
        return;
    const uint32_t argb = OpaqueAlpha | (rgb & 0xFFFFFFu);
    for (int32_t y = r.top(); y <= r.bottom(); ++y) {
        uint32_t* row = Bits() + static_cast<size_t>(y) * FWidth;
        std::fill(row + r.left(), row + r.left() + r.width(), argb);
    }
}

void TDirectDrawSurface::Draw(int32_t x, int32_t y, const QRect& srcRect, const TDirectDrawSurface& src)
{
    // Clip the source rectangle to the source, moving the target with it, then to this surface.
    const QRect s = srcRect.intersected(src.ClientRect());
    if (s.isEmpty())
        return;
    const int32_t tx = x + (s.left() - srcRect.left());
    const int32_t ty = y + (s.top() - srcRect.top());
    const QRect d = ClipTo(tx, ty, s.width(), s.height(), FWidth, FHeight);
    if (d.isEmpty())
        return;
    const int32_t sx = s.left() + (d.left() - tx);
    const int32_t sy = s.top() + (d.top() - ty);
    const size_t rowBytes = static_cast<size_t>(d.width()) * sizeof(uint32_t);
    // A copy within one surface may overlap; copy the rows in the order that keeps it correct.
    const bool upwards = &src == this && d.top() > sy;
    for (int32_t i = 0; i < d.height(); ++i) {
        const int32_t row = upwards ? d.height() - 1 - i : i;
        std::memmove(Bits() + static_cast<size_t>(d.top() + row) * FWidth + d.left(),
                     src.Bits() + static_cast<size_t>(sy + row) * src.FWidth + sx, rowBytes);
    }
}

void TDirectDrawSurface::DrawTransparent(int32_t x, int32_t y, const TDirectDrawSurface& src)
{
    const QRect d = ClipTo(x, y, src.FWidth, src.FHeight, FWidth, FHeight);
    if (d.isEmpty())
        return;
    const TTransparency transparent(src);
    for (int32_t dy = d.top(); dy <= d.bottom(); ++dy) {
        const uint32_t* in = src.Bits() + static_cast<size_t>(dy - y) * src.FWidth + (d.left() - x);
        uint32_t* out = Bits() + static_cast<size_t>(dy) * FWidth + d.left();
        for (int32_t i = 0; i < d.width(); ++i) {
            const uint32_t p = in[i];
            if (transparent(p))
                continue;
            const uint32_t a = p >> 24;
            out[i] = a == 255 ? p : Blend(out[i], p, a);
        }
    }
}

void TDirectDrawSurface::StretchDrawAlpha(const QRect& destRect, const TDirectDrawSurface& src, int32_t alpha)
{
    if (alpha <= 0 || destRect.isEmpty() || src.FWidth <= 0 || src.FHeight <= 0)
        return;
    const uint32_t opacity = static_cast<uint32_t>(std::min(alpha, 255));
    const QRect d = destRect.intersected(ClientRect());
    if (d.isEmpty())
        return;
    // Nearest sampling at pixel centres, in 16.16 fixed point: a draw at the source's own size
    // is an exact copy of its pixels.
    const int64_t stepX = (static_cast<int64_t>(src.FWidth) << 16) / destRect.width();
    const int64_t stepY = (static_cast<int64_t>(src.FHeight) << 16) / destRect.height();
    const int64_t startX = (d.left() - destRect.left()) * stepX + stepX / 2;
    int64_t fy = (d.top() - destRect.top()) * stepY + stepY / 2;
    const TTransparency transparent(src);
    for (int32_t dy = d.top(); dy <= d.bottom(); ++dy, fy += stepY) {
        const int32_t sy = std::min(static_cast<int32_t>(fy >> 16), src.FHeight - 1);
        const uint32_t* in = src.Bits() + static_cast<size_t>(sy) * src.FWidth;
        uint32_t* out = Bits() + static_cast<size_t>(dy) * FWidth + d.left();
        int64_t fx = startX;
        for (int32_t i = 0; i < d.width(); ++i, fx += stepX) {
            const uint32_t p = in[std::min(static_cast<int32_t>(fx >> 16), src.FWidth - 1)];
            if (transparent(p))
                continue;
            const uint32_t a = Div255((p >> 24) * opacity);
            if (a == 255)
                out[i] = p;
            else if (a != 0)
                out[i] = Blend(out[i], p, a);
        }
    }
}

void TDirectDrawSurface::DrawRotate(int32_t centerX, int32_t centerY, int32_t width, int32_t height,
                                    const TDirectDrawSurface& src, double ratioX, double ratioY, int32_t angle)
{
    DrawRotateAlpha(centerX, centerY, width, height, src, ratioX, ratioY, angle, 255);
}

void TDirectDrawSurface::DrawRotateAlpha(int32_t centerX, int32_t centerY, int32_t width, int32_t height,
                                         const TDirectDrawSurface& src, double ratioX, double ratioY,
                                         int32_t angle, int32_t alpha)
{
    if (alpha <= 0 || width <= 0 || height <= 0 || src.FWidth <= 0 || src.FHeight <= 0 || FWidth <= 0 ||
        FHeight <= 0)
        return;
    const uint32_t opacity = static_cast<uint32_t>(std::min(alpha, 255));
    const double c = CosTable()[angle & 255];
    const double s = CosTable()[(angle + 192) & 255];  // sin

    // The pivot in the scaled picture, and where it lands. Its whole-pixel part goes to the
    // centre point and its fraction moves the pivot, so that at angle 0 the picture's pixels
    // fall exactly on the target's (a picture of odd size is not smeared by half a pixel).
    const double pivotX = ratioX * width;
    const double pivotY = ratioY * height;
    const double fractionX = pivotX - std::floor(pivotX);
    const double fractionY = pivotY - std::floor(pivotY);
    const double landX = centerX + fractionX;
    const double landY = centerY + fractionY;

    // The target's bounding box of the turned rectangle (clockwise on the screen: a point right
    // of the pivot moves below it at a quarter turn).
    double minX = landX, maxX = landX, minY = landY, maxY = landY;
    const double cornersU[2] = {-pivotX, width - pivotX};
    const double cornersV[2] = {-pivotY, height - pivotY};
    for (double u : cornersU)
        for (double v : cornersV) {
            const double x = landX + u * c - v * s;
            const double y = landY + u * s + v * c;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    const double limit = 1 << 30;
    if (maxX < 0 || maxY < 0 || minX >= FWidth || minY >= FHeight || minX < -limit || minY < -limit ||
        maxX > limit || maxY > limit)
        return;
    const int32_t x0 = std::max(0, static_cast<int32_t>(std::floor(minX)) - 1);
    const int32_t y0 = std::max(0, static_cast<int32_t>(std::floor(minY)) - 1);
    const int32_t x1 = std::min(FWidth - 1, static_cast<int32_t>(std::ceil(maxX)) + 1);
    const int32_t y1 = std::min(FHeight - 1, static_cast<int32_t>(std::ceil(maxY)) + 1);

    // Inverse mapping of each target pixel centre into source texel space (texel centres at
    // whole numbers), stepped in 16.16 fixed point along the row; bilinear sampling where
    // transparent texels count as clear, premultiplied so that no key colour bleeds in.
    const double kx = static_cast<double>(src.FWidth) / width;
    const double ky = static_cast<double>(src.FHeight) / height;
    constexpr double One = 65536.0;
    const int64_t stepX = std::llround(c * kx * One);
    const int64_t stepY = std::llround(-s * ky * One);
    const int32_t sw = src.FWidth;
    const int32_t sh = src.FHeight;
    const uint32_t* texels = src.Bits();
    const TTransparency transparent(src);
    constexpr int64_t Half = 32768;
    const int64_t limitX = (static_cast<int64_t>(sw) << 16) - Half;
    const int64_t limitY = (static_cast<int64_t>(sh) << 16) - Half;

    struct TTexel {
        uint32_t a, r, g, b;  // premultiplied
    };
    auto fetch = [&](int32_t tx, int32_t ty) -> TTexel {
        if (tx < 0 || ty < 0 || tx >= sw || ty >= sh)
            return {0, 0, 0, 0};
        const uint32_t p = texels[static_cast<size_t>(ty) * sw + tx];
        if (transparent(p))
            return {0, 0, 0, 0};
        const uint32_t a = p >> 24;
        if (a == 255)
            return {255, (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF};
        return {a, Div255(((p >> 16) & 0xFF) * a), Div255(((p >> 8) & 0xFF) * a), Div255((p & 0xFF) * a)};
    };

    // Every row starts from the centre column, in whole pixels from the centre, so that a draw
    // moved by whole pixels samples exactly the same (no shimmer while a sprite moves, and a
    // clipped draw equals the same part of an unclipped one).
    for (int32_t py = y0; py <= y1; ++py) {
        const double dx = 0.5 - fractionX;
        const double dy = (py - centerY) + 0.5 - fractionY;
        const double u = dx * c + dy * s + pivotX;
        const double v = -dx * s + dy * c + pivotY;
        int64_t fx = std::llround((u * kx - 0.5) * One) + (x0 - centerX) * stepX;
        int64_t fy = std::llround((v * ky - 0.5) * One) + (x0 - centerX) * stepY;
        uint32_t* out = Bits() + static_cast<size_t>(py) * FWidth;
        for (int32_t px = x0; px <= x1; ++px, fx += stepX, fy += stepY) {
            // Only pixels whose centre lies on the turned rectangle itself are drawn, so that the
            // picture never spills past its target size.
            if (fx < -Half || fy < -Half || fx >= limitX || fy >= limitY)
                continue;
            const int32_t ix = static_cast<int32_t>(fx >> 16);
            const int32_t iy = static_cast<int32_t>(fy >> 16);
            const uint32_t wx = static_cast<uint32_t>(fx >> 8) & 0xFF;
            const uint32_t wy = static_cast<uint32_t>(fy >> 8) & 0xFF;
            const uint32_t w00 = (256 - wx) * (256 - wy);
            const uint32_t w10 = wx * (256 - wy);
            const uint32_t w01 = (256 - wx) * wy;
            const uint32_t w11 = wx * wy;
            const TTexel t00 = fetch(ix, iy);
            const TTexel t10 = w10 ? fetch(ix + 1, iy) : TTexel{0, 0, 0, 0};
            const TTexel t01 = w01 ? fetch(ix, iy + 1) : TTexel{0, 0, 0, 0};
            const TTexel t11 = w11 ? fetch(ix + 1, iy + 1) : TTexel{0, 0, 0, 0};
            const uint32_t a = (t00.a * w00 + t10.a * w10 + t01.a * w01 + t11.a * w11 + 32768) >> 16;
            if (a == 0)
                continue;
            uint32_t r = (t00.r * w00 + t10.r * w10 + t01.r * w01 + t11.r * w11 + 32768) >> 16;
            uint32_t g = (t00.g * w00 + t10.g * w10 + t01.g * w01 + t11.g * w11 + 32768) >> 16;
            uint32_t b = (t00.b * w00 + t10.b * w10 + t01.b * w01 + t11.b * w11 + 32768) >> 16;
            uint32_t ea = a;
            if (opacity != 255) {
                ea = Div255(a * opacity);
                if (ea == 0)
                    continue;
                r = Div255(r * opacity);
                g = Div255(g * opacity);
                b = Div255(b * opacity);
            }
            out[px] = ea == 255 ? (OpaqueAlpha | (r << 16) | (g << 8) | b) : BlendPremultiplied(out[px], r, g, b, ea);
        }
    }
}

void TDirectDrawSurface::TextOut(int32_t x, int32_t y, const std::string& text)
{
    if (FWidth <= 0 || FHeight <= 0)
        return;
    QImage canvas(reinterpret_cast<uchar*>(Bits()), FWidth, FHeight, FWidth * 4, QImage::Format_ARGB32);
    QPainter painter(&canvas);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);  // 8 points at 96 dots per inch
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.drawText(QRect(x, y, FWidth + std::abs(x), FHeight + std::abs(y)), Qt::AlignLeft | Qt::AlignTop,
                     QString::fromStdString(text));
}

void TDirectDrawSurface::LoadFromFile(const std::string& path)
{
    QImageReader reader(QString::fromStdString(path));
    QImage image;
    if (!reader.read(&image) || image.isNull())
        throw std::runtime_error(path + ": " + reader.errorString().toStdString());
    LoadFromImage(image);
    for (uint32_t& p : FPixels)
        p |= OpaqueAlpha;
}

void TDirectDrawSurface::LoadFromImage(const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    SetSize(argb.width(), argb.height());
    for (int32_t y = 0; y < FHeight; ++y)
        std::memcpy(Bits() + static_cast<size_t>(y) * FWidth, argb.constScanLine(y),
                    static_cast<size_t>(FWidth) * sizeof(uint32_t));
}

void TDirectDrawSurface::SaveToFile(const std::string& path) const
{
    auto fail = [&](const std::string& problem) { throw std::runtime_error(path + ": " + problem); };
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (FWidth <= 0 || FHeight <= 0 || !AsImage().convertToFormat(QImage::Format_RGB32).save(&buffer, "BMP"))
            fail("cannot encode the picture as a bitmap");
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        fail(std::strerror(errno));
    // A file that existed keeps its old mode through O_CREAT; the capture is the user's screen.
    if (::fchmod(fd, 0600) != 0) {
        const int error = errno;
        ::close(fd);
        fail(std::strerror(error));
    }
    const char* p = bytes.constData();
    size_t left = static_cast<size_t>(bytes.size());
    while (left > 0) {
        const ssize_t written = ::write(fd, p, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            ::close(fd);
            fail(std::strerror(error));
        }
        p += written;
        left -= static_cast<size_t>(written);
    }
    if (::close(fd) != 0)
        fail(std::strerror(errno));
}

QImage TDirectDrawSurface::AsImage() const
{
    if (FWidth <= 0 || FHeight <= 0)
        return QImage();
    return QImage(reinterpret_cast<const uchar*>(Bits()), FWidth, FHeight, FWidth * 4, QImage::Format_ARGB32);
}
