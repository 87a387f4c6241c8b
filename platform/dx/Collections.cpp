/*
 * Packs named pictures and waves into one block of bytes and unpacks them again. Both formats
 * start with a magic, a version and an item count, followed by the items, whose names, PNGs and
 * waves each carry their length in front. The encoders append through TWriter; the decoders walk
 * the bytes through TReader, whose position moves forward only, so fields must be read in exactly
 * the order they were written. Broken rules on either side throw ECollectionError, and no partial
 * collection is returned. A change of layout has to be made in the encoder and the decoder
 * together.
 */
#include "Collections.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QByteArray>
#include <QImageReader>
#include <QImageWriter>

#include <cstring>

namespace {

// A reader's text in the program's language; the source is marked where it is written.
QString Text(const char* source)
{
    // The context "Collections" has to match the one in the QT_TRANSLATE_NOOP marks, or the lookup
    // finds nothing and returns the source text.
    return QCoreApplication::translate("Collections", source);
}

QString Number(uint64_t value)
{
    return QString::number(value);
}

constexpr char PictureMagic[4] = {'S', 'K', 'P', 'C'};
constexpr char WaveMagic[4] = {'S', 'K', 'W', 'V'};
// The reader accepts exactly this version, so raising it makes it refuse collections written
// before.
constexpr uint32_t PictureVersion = 2;
constexpr uint32_t WaveVersion = 1;
constexpr uint32_t MaxPictures = 4096;
constexpr uint32_t MaxWaves = 1024;
// A picture is cut into at most this many patterns (the game's pictures have one each).
constexpr uint64_t MaxPatterns = 4096;
// Checked when writing and when reading; it fits easily in the 16-bit length field of a name.
constexpr size_t MaxNameLength = 255;
constexpr int32_t MaxPictureSide = 4096;

// Appends values to a growing buffer, low byte first, whatever the byte order of the machine.
class TWriter {
public:
    void Bytes(const void* data, size_t size)
    {
        const auto* p = static_cast<const uint8_t*>(data);
        FOut.insert(FOut.end(), p, p + size);
    }
    void U8(uint8_t v) { FOut.push_back(v); }
    void U16(uint16_t v)
    {
        // 0x1234 is stored as 34 12.
        U8(static_cast<uint8_t>(v));
        U8(static_cast<uint8_t>(v >> 8));
    }
    void U32(uint32_t v)
    {
        U16(static_cast<uint16_t>(v));
        U16(static_cast<uint16_t>(v >> 16));
    }
    void Name(const std::string& name, const char* what)
    {
        // Checked before the cast below, which would otherwise cut a length of 65537 down to 1.
        if (name.size() > MaxNameLength)
            throw ECollectionError(std::string(what) + ": name longer than 255 bytes: " + name);
        U16(static_cast<uint16_t>(name.size()));
        Bytes(name.data(), name.size());
    }
    // Moves the buffer out, so this is the last call made on a writer.
    std::vector<uint8_t> Take() { return std::move(FOut); }

private:
    std::vector<uint8_t> FOut;
};

// Reads little-endian values, every one checked against the bytes that are left.
class TReader {
public:
    // what and the fields are marked for translation.
    TReader(const uint8_t* data, size_t size, const char* what) : FData(data), FSize(size), FWhat(what) {}

    // The position reported is FPos, which is just past the last field taken, or at the start of a
    // field that was cut short. All three parts go into one arg call, so a % sign inside the
    // problem text is not taken for a placeholder.
    [[noreturn]] void Fail(const QString& problem) const
    {
        throw ECollectionError(Text(QT_TRANSLATE_NOOP("Collections", "%1: %2 (байт %3)")).arg(Text(FWhat), problem, Number(FPos)).toStdString());
    }
    // Every read goes through here. The pointer returned leads into the caller's bytes, not to a
    // copy, and is good only as long as they are.
    const uint8_t* Take(size_t count, const char* field)
    {
        // Compares with what is left instead of adding count to FPos, a sum that could wrap. With
        // 10 bytes and FPos at 8, a count of 4 fails because only 2 remain.
        if (count > FSize - FPos)
            Fail(Text(QT_TRANSLATE_NOOP("Collections", "обрыв в поле «%1»: нужно байт: %2, осталось: %3"))
                     .arg(Text(field), Number(count), Number(FSize - FPos)));
        const uint8_t* p = FData + FPos;
        FPos += count;
        return p;
    }
    uint8_t U8(const char* field) { return *Take(1, field); }
    uint16_t U16(const char* field)
    {
        const uint8_t* p = Take(2, field);
        return static_cast<uint16_t>(p[0] | (p[1] << 8));
    }
    uint32_t U32(const char* field)
    {
        const uint8_t* p = Take(4, field);
        // Each byte is widened to 32 unsigned bits first; as an int, a top byte of 0x80 or more
        // would be shifted into the sign bit.
        return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
               (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
    }
    bool Flag(const char* field)
    {
        const uint8_t v = U8(field);
        // Only 0 and 1 pass, so a position that has slipped out of step is often noticed here.
        if (v > 1)
            Fail(Text(QT_TRANSLATE_NOOP("Collections", "неверное значение поля «%1»: %2")).arg(Text(field), Number(v)));
        return v == 1;
    }
    std::string Name()
    {
        const uint16_t length = U16(QT_TRANSLATE_NOOP("Collections", "длина имени"));
        // The stored length has no terminating zero in it, and a length of 0 gives an empty name.
        if (length > MaxNameLength)
            Fail(Text(QT_TRANSLATE_NOOP("Collections", "длина имени %1 больше 255")).arg(length));
        const uint8_t* p = Take(length, QT_TRANSLATE_NOOP("Collections", "имя"));
        return std::string(reinterpret_cast<const char*>(p), length);
    }
    // The header: magic, version, item count (at most maxCount); returns the count.
    uint32_t Header(const char (&magic)[4], uint32_t expectedVersion, uint32_t maxCount)
    {
        // The magic is tested before the version, so a foreign file is reported as such and not as
        // an unsupported version.
        if (std::memcmp(Take(4, QT_TRANSLATE_NOOP("Collections", "сигнатура")), magic, 4) != 0)
            Fail(Text(QT_TRANSLATE_NOOP("Collections", "это не файл коллекции (неверная сигнатура)")));
        const uint32_t version = U32(QT_TRANSLATE_NOOP("Collections", "версия"));
        if (version != expectedVersion)
            Fail(Text(QT_TRANSLATE_NOOP("Collections", "неподдерживаемая версия %1")).arg(version));
        const uint32_t count = U32(QT_TRANSLATE_NOOP("Collections", "число элементов"));
        // Bounds the caller's item loop before it starts.
        if (count > maxCount)
            Fail(Text(QT_TRANSLATE_NOOP("Collections", "число элементов %1 больше %2")).arg(count).arg(maxCount));
        return count;
    }
    bool AtEnd() const { return FPos == FSize; }

private:
    // Borrowed: the caller keeps the bytes alive while the reader is in use.
    const uint8_t* FData;
    size_t FSize;
    const char* FWhat;
    // Never exceeds FSize, since only Take moves it and it checks first; the subtraction FSize -
    // FPos relies on this.
    size_t FPos = 0;
};

void WriteHeader(TWriter& out, const char (&magic)[4], uint32_t version, size_t count, uint32_t maxCount,
                 const char* what)
{
    // Tested on the full size_t, before the count is narrowed to 32 bits, and against the same
    // limit the decoder applies.
    if (count > maxCount)
        throw ECollectionError(std::string(what) + ": more than " + std::to_string(maxCount) + " items");
    out.Bytes(magic, 4);
    out.U32(version);
    out.U32(static_cast<uint32_t>(count));
}

QByteArray EncodePng(const QImage& picture, const std::string& name)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "PNG");
    // Converting to ARGB32 first keeps the alpha channel and matches the format DecodePng returns.
    if (!writer.write(picture.convertToFormat(QImage::Format_ARGB32)))
        throw ECollectionError("picture collection: cannot encode picture " + name + ": " +
                               writer.errorString().toStdString());
    return png;
}

// Decodes a PNG after checking its declared size, so that a forged header cannot make us
// allocate a giant picture.
QImage DecodePng(const uint8_t* data, uint32_t size, TReader& in, const std::string& name)
{
    // fromRawData does not copy: bytes refers to the collection's own memory, which outlives this
    // call.
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "PNG");
    // Takes the size from the PNG header, before any pixels are decoded.
    const QSize declared = reader.size();
    const QString picture = QString::fromStdString(name);
    if (!declared.isValid() || declared.isEmpty())
        in.Fail(Text(QT_TRANSLATE_NOOP("Collections", "картинка %1: это не картинка PNG")).arg(picture));
    if (declared.width() > MaxPictureSide || declared.height() > MaxPictureSide)
        in.Fail(Text(QT_TRANSLATE_NOOP("Collections", "картинка %1: размер %2 x %3 больше 4096 x 4096"))
                    .arg(picture)
                    .arg(declared.width())
                    .arg(declared.height()));
    QImage decoded;
    if (!reader.read(&decoded))
        in.Fail(Text(QT_TRANSLATE_NOOP("Collections", "картинка %1: испорченные данные PNG: %2")).arg(picture, reader.errorString()));
    // A PNG may decode to a palette or grey image; callers get ARGB32 in every case.
    return decoded.convertToFormat(QImage::Format_ARGB32);
}

uint32_t Le32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

uint16_t Le16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// A wave is handed to the sound library as it is: only plain PCM of sane sizes gets there, with
// every chunk inside the bytes that are there, so a forged header cannot ask it for gigabytes.
void CheckWave(const uint8_t* wave, uint32_t length, TReader& in, const std::string& name)
{
    // in.Fail throws, so the code after a failed test never runs and may rely on the test. The
    // wave has already been taken by then, so the byte position in the message is the end of the
    // wave, not the chunk at fault.
    const auto fail = [&](const char* problem) {
        in.Fail(Text(QT_TRANSLATE_NOOP("Collections", "звук %1: %2")).arg(QString::fromStdString(name), Text(problem)));
    };
    // The first 12 bytes are "RIFF", a size and "WAVE". That size is not used: the bounds below
    // come from length, the bytes really present.
    if (length < 12 || std::memcmp(wave, "RIFF", 4) != 0 || std::memcmp(wave + 8, "WAVE", 4) != 0)
        fail(QT_TRANSLATE_NOOP("Collections", "это не файл RIFF WAVE"));
    bool format = false;
    bool samples = false;
    size_t at = 12;
    // A chunk needs 8 bytes for its name and size; a shorter remainder at the end is ignored.
    while (at + 8 <= length) {
        const uint8_t* chunk = wave + at;
        const uint32_t size = Le32(chunk + 4);
        // The loop condition keeps the subtraction from wrapping. In a wave of 144 bytes, a chunk
        // at 36 may hold at most 100.
        if (size > length - at - 8)
            fail(QT_TRANSLATE_NOOP("Collections", "блок выходит за конец звука"));
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The fields read below take up the first 16 bytes of the chunk's body; a longer one
            // is accepted and its rest skipped.
            if (size < 16)
                fail(QT_TRANSLATE_NOOP("Collections", "блок формата слишком короткий"));
            const uint16_t tag = Le16(chunk + 8);
            const uint16_t channels = Le16(chunk + 10);
            const uint32_t rate = Le32(chunk + 12);
            const uint32_t byteRate = Le32(chunk + 16);
            const uint16_t blockAlign = Le16(chunk + 20);
            const uint16_t bits = Le16(chunk + 22);
            // The derived fields must agree with the basic ones: 16-bit stereo at 44100 Hz needs a
            // blockAlign of 2 * 16 / 8 = 4 and a byteRate of 176400. The limits on rate and
            // blockAlign are tested before the product, which therefore stays at 192000 or less
            // and cannot overflow.
            if (tag != 1 || channels < 1 || channels > 2 || (bits != 8 && bits != 16) || rate < 8000 ||
                rate > 48000 || blockAlign != channels * bits / 8 || byteRate != rate * blockAlign)
                fail(QT_TRANSLATE_NOOP("Collections", "это не PCM 8 или 16 бит, моно или стерео, от 8000 до 48000 Гц"));
            format = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!format)
                fail(QT_TRANSLATE_NOOP("Collections", "отсчёты раньше формата"));
            samples = true;
        }
        // RIFF pads an odd chunk to an even length: a size of 5 moves on by 8 + 5 + 1 = 14. If the
        // last chunk lacks its pad byte, at lands one past length and the loop simply ends.
        at += 8 + static_cast<size_t>(size) + (size & 1);
    }
    if (!format || !samples)
        fail(QT_TRANSLATE_NOOP("Collections", "нет формата или нет отсчётов"));
}

}  // namespace

// Writes for each item its name, pattern size, transparency, number of scales and then one PNG per
// scale, starting with scale 1. Throws on the first item that breaks a rule.
std::vector<uint8_t> EncodePictureCollection(const std::vector<TPictureItem>& items)
{
    const char* what = "picture collection";
    TWriter out;
    WriteHeader(out, PictureMagic, PictureVersion, items.size(), MaxPictures, what);
    for (const TPictureItem& item : items) {
        if (item.Picture.isNull())
            throw ECollectionError(std::string(what) + ": picture " + item.Name + " is empty");
        // Counts scales up to the first missing one, so a picture that follows a gap is not
        // written.
        int32_t scales = 1;
        while (scales < MaxPictureScale && !item.AtScale(scales + 1).isNull()) {
            // A 32 x 20 picture must be exactly 64 x 40 at scale 2; the decoder makes the same
            // test.
            if (item.AtScale(scales + 1).size() != item.Picture.size() * (scales + 1))
                throw ECollectionError(std::string(what) + ": picture " + item.Name + " at scale " +
                                       std::to_string(scales + 1) + " is not that many times its size");
            ++scales;
        }
        out.Name(item.Name, what);
        out.U32(static_cast<uint32_t>(item.PatternWidth));
        out.U32(static_cast<uint32_t>(item.PatternHeight));
        out.U8(item.Transparent ? 1 : 0);
        // Drops the top byte, because the decoder refuses colours above 0xFFFFFF.
        out.U32(item.TransparentColor & 0xFFFFFFu);
        out.U8(static_cast<uint8_t>(scales));
        for (int32_t scale = 1; scale <= scales; ++scale) {
            const QByteArray png = EncodePng(item.AtScale(scale), item.Name);
            // The length in front lets the decoder step over a scale without decoding it.
            out.U32(static_cast<uint32_t>(png.size()));
            out.Bytes(png.constData(), static_cast<size_t>(png.size()));
        }
    }
    return out.Take();
}

// Returns each item with its scale 1 picture and, if stored, the one at the requested scale. Other
// scales are stepped over to save decoding time and memory.
std::vector<TPictureItem> DecodePictureCollection(const uint8_t* data, size_t size, int32_t scale)
{
    if (scale < 1 || scale > MaxPictureScale)
        throw ECollectionError(Text(QT_TRANSLATE_NOOP("Collections", "коллекция картинок: нет картинок для масштаба %1")).arg(scale).toStdString());
    TReader in(data, size, QT_TRANSLATE_NOOP("Collections", "коллекция картинок"));
    const uint32_t count = in.Header(PictureMagic, PictureVersion, MaxPictures);
    std::vector<TPictureItem> items;
    for (uint32_t i = 0; i < count; ++i) {
        TPictureItem item;
        item.Name = in.Name();
        const QString picture = QString::fromStdString(item.Name);
        const uint32_t patternWidth = in.U32(QT_TRANSLATE_NOOP("Collections", "ширина образца"));
        const uint32_t patternHeight = in.U32(QT_TRANSLATE_NOOP("Collections", "высота образца"));
        // Both sides are zero or neither is, so testing patternWidth alone is enough further down.
        // The upper limit also lets the values fit in int32_t.
        if (patternWidth > MaxPictureSide || patternHeight > MaxPictureSide ||
            (patternWidth == 0) != (patternHeight == 0))
            in.Fail(Text(QT_TRANSLATE_NOOP("Collections", "картинка %1: неверный размер образца %2 x %3"))
                        .arg(picture)
                        .arg(patternWidth)
                        .arg(patternHeight));
        item.PatternWidth = static_cast<int32_t>(patternWidth);
        item.PatternHeight = static_cast<int32_t>(patternHeight);
        item.Transparent = in.Flag(QT_TRANSLATE_NOOP("Collections", "признак прозрачности"));
        item.TransparentColor = in.U32(QT_TRANSLATE_NOOP("Collections", "прозрачный цвет"));
        if (item.TransparentColor > 0xFFFFFFu)
            in.Fail(Text(QT_TRANSLATE_NOOP("Collections", "картинка %1: неверный прозрачный цвет")).arg(picture));
        const uint8_t scales = in.U8(QT_TRANSLATE_NOOP("Collections", "число картинок"));
        // Keeps the index at - 2 below within the scales that a picture item may have.
        if (scales < 1 || scales > MaxPictureScale)
            in.Fail(Text(QT_TRANSLATE_NOOP("Collections", "картинка %1: неверное число картинок %2")).arg(picture).arg(scales));
        for (int32_t at = 1; at <= scales; ++at) {
            const uint32_t pngLength = in.U32(QT_TRANSLATE_NOOP("Collections", "длина PNG"));
            // Taken even when the picture is not wanted, since this is what moves the reader on to
            // the next length. The bytes of a skipped scale are not checked as a PNG.
            const uint8_t* png = in.Take(pngLength, QT_TRANSLATE_NOOP("Collections", "байты PNG"));
            // An item with fewer scales than requested is no error: only its scale 1 picture is
            // filled in.
            if (at != 1 && at != scale)
                continue;
            QImage decoded = DecodePng(png, pngLength, in, item.Name);
            // Scale 1 is stored first, so item.Picture is already set here. Larger scales go into
            // Scaled from index 0: scale 2 at 0, scale 3 at 1.
            if (at != 1 && decoded.size() != item.Picture.size() * at)
                in.Fail(Text(QT_TRANSLATE_NOOP("Collections", "картинка %1 в масштабе %2 не в %2 раза больше своего размера"))
                            .arg(picture)
                            .arg(at));
            (at == 1 ? item.Picture : item.Scaled[static_cast<size_t>(at - 2)]) = std::move(decoded);
        }
        if (patternWidth != 0) {
            // Rounds up, so a partly filled pattern at the edge counts: a width of 100 with
            // patterns of 32 gives (100 + 31) / 32 = 4. The test has to wait until the picture's
            // size is known, and a zero pattern size must skip it because of the division.
            const uint64_t across = (static_cast<uint64_t>(item.Picture.width()) + patternWidth - 1) / patternWidth;
            const uint64_t down = (static_cast<uint64_t>(item.Picture.height()) + patternHeight - 1) / patternHeight;
            if (across * down > MaxPatterns)
                in.Fail(Text(QT_TRANSLATE_NOOP("Collections", "картинка %1: образцов %2, больше %3"))
                            .arg(picture, Number(across * down), Number(MaxPatterns)));
        }
        items.push_back(std::move(item));
    }
    // Bytes left over mean that the item count and the contents disagree, so the whole collection
    // is refused.
    if (!in.AtEnd())
        in.Fail(Text(QT_TRANSLATE_NOOP("Collections", "лишние байты после последнего элемента")));
    return items;
}

// Writes for each item its name, loop flag, length and bytes. The wave is copied as it is;
// CheckWave is applied when decoding.
std::vector<uint8_t> EncodeWaveCollection(const std::vector<TWaveItem>& items)
{
    const char* what = "wave collection";
    TWriter out;
    WriteHeader(out, WaveMagic, WaveVersion, items.size(), MaxWaves, what);
    for (const TWaveItem& item : items) {
        out.Name(item.Name, what);
        out.U8(item.Looped ? 1 : 0);
        // Tested before the cast, as the length field holds only 32 bits.
        if (item.Wave.size() > UINT32_MAX)
            throw ECollectionError(std::string(what) + ": wave " + item.Name + " too long");
        out.U32(static_cast<uint32_t>(item.Wave.size()));
        out.Bytes(item.Wave.data(), item.Wave.size());
    }
    return out.Take();
}

// Reads the fields in the order EncodeWaveCollection writes them; one bad wave makes the whole
// call throw.
std::vector<TWaveItem> DecodeWaveCollection(const uint8_t* data, size_t size)
{
    TReader in(data, size, QT_TRANSLATE_NOOP("Collections", "коллекция звуков"));
    const uint32_t count = in.Header(WaveMagic, WaveVersion, MaxWaves);
    std::vector<TWaveItem> items;
    for (uint32_t i = 0; i < count; ++i) {
        TWaveItem item;
        item.Name = in.Name();
        item.Looped = in.Flag(QT_TRANSLATE_NOOP("Collections", "признак повтора"));
        const uint32_t length = in.U32(QT_TRANSLATE_NOOP("Collections", "длина звука"));
        const uint8_t* wave = in.Take(length, QT_TRANSLATE_NOOP("Collections", "байты звука"));
        // Runs on the bytes in place, before they are copied into the item.
        CheckWave(wave, length, in, item.Name);
        // Copies the bytes, so the result does not depend on data after the return.
        item.Wave.assign(wave, wave + length);
        items.push_back(std::move(item));
    }
    if (!in.AtEnd())
        in.Fail(Text(QT_TRANSLATE_NOOP("Collections", "лишние байты после последнего элемента")));
    return items;
}
