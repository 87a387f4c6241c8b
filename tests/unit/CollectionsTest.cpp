/*
 * Checks that collections of pictures and waves come back unchanged from encoding and decoding,
 * and that damaged streams end in an ECollectionError. The round trips compare small made-up
 * samples field by field. The rejection tests encode good samples, overwrite bytes at fixed
 * offsets and pass the result to ExpectRejected, which looks for the expected words in the
 * message. Those offsets follow from the first sample and its name, so changing it moves them. The
 * English texts must be alive wherever words are compared.
 */
#include "Collections.h"
#include "EnglishTexts.h"

#include "TestWave.h"

#include <QBuffer>
#include <QColor>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The same size and seed give the same picture each time, and different seeds give different ones,
// so a mixed-up item or scale shows in a comparison.
QImage MakePicture(int w, int h, uint32_t seed)
{
    QImage image(w, h, QImage::Format_ARGB32);
    // The sum is unsigned, so the product wraps at 32 bits by rule. Pixels right of the first
    // column get an alpha of at least 64 from the added bit, while the first column keeps whatever
    // alpha the product gives.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, (static_cast<uint32_t>(x * 37 + y * 11 + seed) * 2654435761u) | (x == 0 ? 0 : 0x40000000u));
    return image;
}

// The items differ where the format has choices: with and without patterns, both values of the
// flag, an empty name, and none, one or two enlarged pictures. The rejection tests count on "fly"
// being first.
std::vector<TPictureItem> SamplePictures()
{
    std::vector<TPictureItem> items(3);
    items[0] = {"fly", 0, 0, false, 0, MakePicture(5, 3, 1)};
    items[1] = {"whitefly", 4, 2, true, 0xFFFFFF, MakePicture(8, 4, 2)};
    items[2] = {"", 0, 0, true, 0x123456, MakePicture(1, 1, 3)};
    // The same pictures drawn for larger scales: the patterned one for both, the first for 2 only.
    items[0].Scaled[0] = MakePicture(10, 6, 4);
    // Scaled[0] is the picture for scale 2 and Scaled[1] the one for scale 3: 8 x 4 becomes 16 x 8
    // and 24 x 12.
    items[1].Scaled[0] = MakePicture(16, 8, 5);
    items[1].Scaled[1] = MakePicture(24, 12, 6);
    return items;
}

// Both loop flags occur. The two-letter name of the first item fixes the offsets used by the wave
// rejection test.
std::vector<TWaveItem> SampleWaves()
{
    return {{"gg", false, MakeWave(10)}, {"gaz", true, MakeWave(3)}, {"x", false, MakeWave(0)}};
}

// Overwrites four bytes in place, lowest byte first, as the streams store their numbers: 1 becomes
// 01 00 00 00. The vector does not grow, so at + 3 must lie inside it.
void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// The two-byte form, used for name lengths: 300 is 0x012C and is stored as 2C 01.
void PutU16(std::vector<uint8_t>& bytes, size_t at, uint16_t v)
{
    bytes[at] = static_cast<uint8_t>(v);
    bytes[at + 1] = static_cast<uint8_t>(v >> 8);
}

template <typename Decode>
void ExpectRejected(const std::vector<uint8_t>& bytes, Decode decode, const char* needle)
{
    // Only an ECollectionError counts as a rejection; another exception leaves this function and
    // fails the test. Checking the words makes sure the stream was refused for the damage meant,
    // not for a side effect of it.
    try {
        decode(bytes.data(), bytes.size());
        ADD_FAILURE() << "accepted a bad stream, expected: " << needle;
    } catch (const ECollectionError& error) {
        EXPECT_NE(std::string(error.what()).find(needle), std::string::npos) << error.what();
    }
}

// The reading of the pictures at scale 1, as the rejection tests call it.
std::vector<TPictureItem> DecodePictures(const uint8_t* data, size_t size)
{
    // DecodePictureCollection takes the scale as a third argument with a default. Defaults are
    // lost when a function is passed as a value, so ExpectRejected needs this form with two
    // arguments.
    return DecodePictureCollection(data, size);
}

}  // namespace

TEST(PictureCollection, RoundTripKeepsEveryFieldAndOnlyTheScaleAskedFor)
{
    const auto items = SamplePictures();
    const auto bytes = EncodePictureCollection(items);
    ASSERT_GE(bytes.size(), 12u);
    // The header is four letters, then the version 2 and the item count 3, each in four bytes. It
    // is compared by length because it contains zero bytes.
    EXPECT_EQ(0, std::memcmp(bytes.data(), "SKPC\x02\0\0\0\x03\0\0\0", 12));
    for (int32_t scale = 1; scale <= MaxPictureScale; ++scale) {
        const auto back = DecodePictureCollection(bytes.data(), bytes.size(), scale);
        ASSERT_EQ(back.size(), items.size());
        for (size_t i = 0; i < items.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "scale " << scale << ", item " << i);
            EXPECT_EQ(back[i].Name, items[i].Name);
            EXPECT_EQ(back[i].PatternWidth, items[i].PatternWidth);
            EXPECT_EQ(back[i].PatternHeight, items[i].PatternHeight);
            EXPECT_EQ(back[i].Transparent, items[i].Transparent);
            EXPECT_EQ(back[i].TransparentColor, items[i].TransparentColor);
            EXPECT_EQ(back[i].Picture.format(), QImage::Format_ARGB32);
            EXPECT_EQ(back[i].Picture, items[i].Picture);
            // Read for scale 2, an item has its 2x picture and a null one for 3; read for scale 1,
            // it has neither. The picture at normal size comes back every time.
            for (int32_t other = 2; other <= MaxPictureScale; ++other)
                EXPECT_EQ(back[i].AtScale(other), other == scale ? items[i].AtScale(other) : QImage()) << other;
        }
    }
    EXPECT_THROW(DecodePictureCollection(bytes.data(), bytes.size(), MaxPictureScale + 1), ECollectionError);
}

TEST(PictureCollection, EmptyCollectionRoundTrips)
{
    const auto bytes = EncodePictureCollection({});
    // Four letters, four bytes of version and four of count: an empty collection is nothing but
    // its header.
    EXPECT_EQ(bytes.size(), 12u);
    EXPECT_TRUE(DecodePictureCollection(bytes.data(), bytes.size()).empty());
}

TEST(PictureCollection, EveryTruncationIsRejected)
{
    const auto bytes = EncodePictureCollection(SamplePictures());
    // Runs through each shorter length, from no bytes at all to one byte missing, so a cut falls
    // inside every field at least once.
    for (size_t length = 0; length < bytes.size(); ++length)
        EXPECT_THROW(DecodePictureCollection(bytes.data(), length), ECollectionError) << "length " << length;
}

TEST(PictureCollection, BadHeadersAndFieldsAreRejected)
{
    const TEnglishTexts English;  // the cases name the words of each error
    const auto good = EncodePictureCollection(SamplePictures());
    // Offsets in the first item: name length at 12, name "fly" at 14, pattern size at 17 and 21,
    // flag at 25, colour at 26, picture count at 30, first PNG length at 31, PNG at 35.
    struct TCase {
        const char* What;
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        void (*Spoil)(std::vector<uint8_t>&);
        const char* Needle;
    };
    // Each row spoils one field and names the check that should catch it. A count of 4 is within
    // the limit, so it fails only when the data runs out after three items. A pattern width of 3
    // fails because the height beside it is still 0: both must be set or neither.
    const TCase cases[] = {
        {"magic", [](std::vector<uint8_t>& b) { b[0] = 'X'; }, "magic"},
        {"version", [](std::vector<uint8_t>& b) { PutU32(b, 4, 1); }, "version 1"},
        {"count over the limit", [](std::vector<uint8_t>& b) { PutU32(b, 8, 0xFFFFFFFFu); }, "item count"},
        {"count beyond the data", [](std::vector<uint8_t>& b) { PutU32(b, 8, 4); }, "truncated"},
        {"name length over 255", [](std::vector<uint8_t>& b) { PutU16(b, 12, 300); }, "name length"},
        {"absurd pattern width", [](std::vector<uint8_t>& b) { PutU32(b, 17, 0x7FFFFFFF); }, "pattern size"},
        {"half a pattern size", [](std::vector<uint8_t>& b) { PutU32(b, 17, 3); }, "pattern size"},
        {"flag", [](std::vector<uint8_t>& b) { b[25] = 2; }, "transparent flag"},
        {"colour with a high byte", [](std::vector<uint8_t>& b) { PutU32(b, 26, 0xFF000000u); }, "colour"},
        {"no picture", [](std::vector<uint8_t>& b) { b[30] = 0; }, "picture count"},
        {"more pictures than scales", [](std::vector<uint8_t>& b) { b[30] = 4; }, "picture count"},
        {"PNG length beyond the data", [](std::vector<uint8_t>& b) { PutU32(b, 31, 0xFFFFFFF0u); }, "truncated"},
        {"garbled PNG", [](std::vector<uint8_t>& b) { b[35] ^= 0xFF; }, "PNG"},
        {"trailing bytes", [](std::vector<uint8_t>& b) { b.push_back(0); }, "after the last item"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        // Each case starts from a fresh copy, so the damage of one does not carry over to the
        // next.
        auto bytes = good;
        c.Spoil(bytes);
        ExpectRejected(bytes, DecodePictures, c.Needle);
    }
}

TEST(PictureCollection, GiantPictureIsRejectedBeforeDecoding)
{
    const TEnglishTexts English;  // the cases name the words of each error
    // A valid PNG header declaring 5000 x 5000 pixels with no picture data behind it.
    std::vector<TPictureItem> items(1);
    items[0] = {"big", 0, 0, false, 0, MakePicture(1, 1, 0)};
    auto bytes = EncodePictureCollection(items);
    // Header 12, name length 2, "big" 3, pattern size 4 and 4, flag 1, colour 4, picture count 1
    // and PNG length 4 put the PNG at 35.
    const size_t png = 12 + 2 + 3 + 4 + 4 + 1 + 4 + 1 + 4;
    // A PNG starts with 8 signature bytes and a 4-byte chunk length, so the first chunk's type
    // stands at 12. This stops the test if the offset is off, before other bytes are overwritten.
    ASSERT_EQ(0, std::memcmp(&bytes[png + 12], "IHDR", 4));
    for (int i = 0; i < 2; ++i) {
        // Width and height follow the type at 16 and 20. PNG numbers are stored highest byte
        // first, unlike those of the collection: 5000 is 00 00 13 88.
        const uint32_t side = 5000;
        for (int k = 0; k < 4; ++k)
            bytes[png + 16 + 4 * i + k] = static_cast<uint8_t>(side >> (24 - 8 * k));
    }
    // Fix the header's checksum so that only the size is wrong.
    uint32_t crc = 0xFFFFFFFFu;
    // The checksum covers the chunk's type and its 13 data bytes, 12 to 28, but not the length
    // before them; it is stored right after, at 29.
    for (size_t k = png + 12; k < png + 29; ++k) {
        crc ^= bytes[k];
        // The bracket with the subtraction is all ones when the lowest bit is set and zero
        // otherwise, so the constant is mixed in only for a set bit.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    crc ^= 0xFFFFFFFFu;
    for (int k = 0; k < 4; ++k)
        bytes[png + 29 + k] = static_cast<uint8_t>(crc >> (24 - 8 * k));
    // The message must be about the size: a decoder that unpacked the pixels first would complain
    // of the missing picture data instead.
    ExpectRejected(bytes, DecodePictures, "over 4096");
}

TEST(PictureCollection, APictureCutIntoTooManyPatternsIsRejected)
{
    const TEnglishTexts English;  // the cases name the words of each error
    // 100 x 100 in 1 x 1 patterns would be ten thousand surfaces.
    std::vector<TPictureItem> items(1);
    items[0] = {"crumbs", 1, 1, false, 0, MakePicture(100, 100, 0xFF112233u)};
    // The encoder accepts this picture: it runs before ExpectRejected is entered, so an error from
    // it would fail the test. The limit is the reader's.
    ExpectRejected(EncodePictureCollection(items), DecodePictures, "patterns");
    // 50 by 50 patterns make 2500, which still passes.
    items[0] = {"tiles", 2, 2, false, 0, MakePicture(100, 100, 0xFF112233u)};
    EXPECT_EQ(DecodePictureCollection(EncodePictureCollection(items).data(), EncodePictureCollection(items).size()).size(), 1u);
}

TEST(PictureCollection, EncodeRefusesWhatCannotBeRead)
{
    std::vector<TPictureItem> longName(1);
    // One letter more than the 255 that a name may have.
    longName[0] = {std::string(256, 'a'), 0, 0, false, 0, MakePicture(1, 1, 0)};
    EXPECT_THROW(EncodePictureCollection(longName), ECollectionError);
    std::vector<TPictureItem> empty(1);
    empty[0].Name = "nothing";
    EXPECT_THROW(EncodePictureCollection(empty), ECollectionError);
    std::vector<TPictureItem> blurred(1);
    blurred[0] = {"enlarged by half", 0, 0, false, 0, MakePicture(4, 4, 0)};
    // Scaled[0] must be exactly twice the picture, 8 x 8 here, so 6 x 6 is refused already when
    // writing.
    blurred[0].Scaled[0] = MakePicture(6, 6, 0);
    EXPECT_THROW(EncodePictureCollection(blurred), ECollectionError);
}

TEST(PictureCollection, APictureForAScaleOfTheWrongSizeIsRejected)
{
    const TEnglishTexts English;  // the cases name the words of each error
    // A stream whose 3x picture is in truth a 2x one.
    std::vector<TPictureItem> items(1);
    items[0] = {"a", 0, 0, false, 0, MakePicture(3, 2, 0)};
    items[0].Scaled[0] = MakePicture(6, 4, 1);
    items[0].Scaled[1] = MakePicture(9, 6, 2);
    std::vector<TPictureItem> twice = items;
    // Without its 3x picture this copy ends with the 2x one, so the tail of its stream can be cut
    // off as one piece.
    twice[0].Scaled[1] = QImage();
    const auto three = EncodePictureCollection(items);
    const auto two = EncodePictureCollection(twice);
    // The last PNG of "three" (9 x 6) swapped for the 2x one of "two" (6 x 4), with its length.
    const size_t first = 12 + 2 + 1 + 4 + 4 + 1 + 4 + 1;
    auto lengthAt = [](const std::vector<uint8_t>& b, size_t at) {
        return static_cast<size_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | b[at + 3] << 24);
    };
    // Each step passes a 4-byte length and the PNG it measures, so second and third are where the
    // lengths of the 2x and 3x pictures stand.
    const size_t second = first + 4 + lengthAt(three, first);
    const size_t third = second + 4 + lengthAt(three, second);
    // The front part still says that three pictures follow, so the reader takes the 6 x 4 picture
    // added next for the 3x one, which should be 9 x 6.
    std::vector<uint8_t> forged(three.begin(), three.begin() + static_cast<ptrdiff_t>(third));
    forged.insert(forged.end(), two.begin() + static_cast<ptrdiff_t>(second), two.end());
    ExpectRejected(forged, [](const uint8_t* d, size_t n) { return DecodePictureCollection(d, n, 3); }, "times its size");
    // Read for scale 2, the 3x picture is only skipped.
    EXPECT_EQ(DecodePictureCollection(forged.data(), forged.size(), 2).size(), 1u);
}

TEST(WaveCollection, RoundTripKeepsEveryField)
{
    const auto items = SampleWaves();
    const auto bytes = EncodeWaveCollection(items);
    // Waves use the same form of header as pictures, with other letters and a version number of
    // their own, 1.
    EXPECT_EQ(0, std::memcmp(bytes.data(), "SKWV\x01\0\0\0\x03\0\0\0", 12));
    const auto back = DecodeWaveCollection(bytes.data(), bytes.size());
    ASSERT_EQ(back.size(), items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(back[i].Name, items[i].Name);
        EXPECT_EQ(back[i].Looped, items[i].Looped);
        // The wave is compared as a whole, its own header included.
        EXPECT_EQ(back[i].Wave, items[i].Wave);
    }
}

TEST(WaveCollection, EveryTruncationIsRejected)
{
    const auto bytes = EncodeWaveCollection(SampleWaves());
    for (size_t length = 0; length < bytes.size(); ++length)
        EXPECT_THROW(DecodeWaveCollection(bytes.data(), length), ECollectionError) << "length " << length;
}

TEST(WaveCollection, BadHeadersAndFieldsAreRejected)
{
    const TEnglishTexts English;  // the cases name the words of each error
    const auto good = EncodeWaveCollection(SampleWaves());
    // First item: name length at 12, name "gg" at 14, loop flag at 16, wave length at 17, wave at 21.
    struct TCase {
        const char* What;
        void (*Spoil)(std::vector<uint8_t>&);
        const char* Needle;
    };
    // The two count rows stand on either side of the limit: 1025 is refused outright, while 1024
    // is allowed and fails only when the data runs out. The later rows damage the wave inside an
    // intact item, so decoding must look into the wave and not just copy it. A format tag of 1
    // means PCM, so 3 is refused.
    const TCase cases[] = {
        {"magic", [](std::vector<uint8_t>& b) { b[3] = 'C'; }, "magic"},
        {"version", [](std::vector<uint8_t>& b) { PutU32(b, 4, 0); }, "version 0"},
        {"count over the limit", [](std::vector<uint8_t>& b) { PutU32(b, 8, 1025); }, "item count"},
        {"count beyond the data", [](std::vector<uint8_t>& b) { PutU32(b, 8, 1024); }, "truncated"},
        {"name length beyond the data", [](std::vector<uint8_t>& b) { PutU16(b, 12, 255); }, ""},
        {"loop flag", [](std::vector<uint8_t>& b) { b[16] = 7; }, "loop flag"},
        {"wave length beyond the data", [](std::vector<uint8_t>& b) { PutU32(b, 17, 0xFFFFFFFFu); }, "truncated"},
        {"not a RIFF wave", [](std::vector<uint8_t>& b) { b[21] = 'X'; }, "RIFF"},
        // The wave's own header: "fmt " at 33, format tag 41, rate 45, "data" size at 61.
        {"samples beyond the wave", [](std::vector<uint8_t>& b) { PutU32(b, 61, 0xFFFFFFC0u); }, "past the end"},
        {"a rate of 1 Hz", [](std::vector<uint8_t>& b) { PutU32(b, 45, 1); }, "PCM"},
        {"not PCM", [](std::vector<uint8_t>& b) { PutU16(b, 41, 3); }, "PCM"},
        {"no format chunk", [](std::vector<uint8_t>& b) { b[33] = 'x'; }, "format"},
        {"trailing bytes", [](std::vector<uint8_t>& b) { b.push_back(1); }, "after the last item"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        auto bytes = good;
        c.Spoil(bytes);
        // This decoder can be passed as it is, since it is called with just the data and the size.
        ExpectRejected(bytes, DecodeWaveCollection, c.Needle);
    }
}
