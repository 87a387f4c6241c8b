/*
 * Exercises picture items and the list that owns them, from cutting a picture into patterns and
 * drawing it to loading a whole list from bytes and replacing some of its pictures. The source
 * pictures are made in memory with pixel values that give away their origin, then go through
 * Assign, Add or an encoded stream and are read back from the pattern surfaces. Where two calls
 * must lead to the same surface or item, addresses are compared instead of pixels. Each test
 * builds its own items and lists, so the tests share no state and can run in any order.
 */
#include "DXImageList.h"

#include "Collections.h"
#include "DirectDrawSurface.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// Every pixel tells where it came from: 0xFF00XXYY.
QImage Numbered(int w, int h)
{
    // The values are distinct only while both sides stay within 256, as x and y get a byte each.
    // The pixel at x = 2, y = 1 becomes 0xFF000201.
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, 0xFF000000u | static_cast<uint32_t>(x << 8 | y));
    return image;
}

}  // namespace

TEST(PictureItem, AssignCutsPatternsRowByRowWithTheItemsKey)
{
    TPictureCollectionItem item;
    item.Transparent = true;
    // The colour of the source pixel at 1,1, so one pixel of pattern 0 equals the key. The loop
    // below still reads it as 0xFF000101: cutting leaves keyed pixels in place, and only drawing
    // skips them.
    item.TransparentColor = 0x000101;
    item.Assign(Numbered(6, 4), 3, 2);
    EXPECT_EQ(item.PatternWidth(), 3);
    EXPECT_EQ(item.PatternHeight(), 2);
    ASSERT_EQ(item.PatternCount(), 4);
    // Left to right, then down. Pixel 2,1 of pattern 3 thus comes from 3 + 2, 2 + 1 of the picture
    // and must read 0xFF000503.
    const QPoint origins[] = {{0, 0}, {3, 0}, {0, 2}, {3, 2}};
    for (int p = 0; p < 4; ++p) {
        const TDirectDrawSurface& s = item.PatternSurface(p);
        EXPECT_TRUE(s.ColorKeyed);
        EXPECT_EQ(s.ColorKey, 0x000101u);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                ASSERT_EQ(s.Pixel(x, y), 0xFF000000u | static_cast<uint32_t>((origins[p].x() + x) << 8 | (origins[p].y() + y)))
                    << "pattern " << p;
    }
    EXPECT_EQ(&item.PatternSurface(5), &item.PatternSurface(1));  // taken modulo the count
    // Negative numbers wrap from the end: -1 gives 3 of 4, where the % of C++ alone would give -1.
    EXPECT_EQ(&item.PatternSurface(-1), &item.PatternSurface(3));
}

TEST(PictureItem, WithoutPatternSizeTheWholePictureIsOnePattern)
{
    TPictureCollectionItem item;
    // A pattern size of 0 x 0 asks for the whole picture.
    item.Assign(Numbered(5, 3), 0, 0);
    EXPECT_EQ(item.PatternWidth(), 5);
    EXPECT_EQ(item.PatternHeight(), 3);
    EXPECT_EQ(item.PatternCount(), 1);
    EXPECT_FALSE(item.PatternSurface(0).ColorKeyed);
    // A pattern larger than the picture: one pattern, clear where the picture ends.
    item.Assign(Numbered(2, 2), 3, 3);
    // Dividing 2 by 3 would give no pattern at all; the count must still be 1.
    ASSERT_EQ(item.PatternCount(), 1);
    EXPECT_EQ(item.PatternSurface(0).Pixel(1, 1), 0xFF000101u);
    // Zero in the alpha byte as well, unlike the opaque black 0xFF000000 that filling a surface
    // with 0 gives.
    EXPECT_EQ(item.PatternSurface(0).Pixel(2, 2), 0u);
}

TEST(PictureItem, DrawHonoursTheItemsTransparentColour)
{
    TDXImageList list;
    QImage picture(2, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, 0xFFFFFFFFu);
    picture.setPixel(1, 0, 0xFF00FF00u);
    // The key has no alpha byte, yet it must match the opaque white pixel 0xFFFFFFFF.
    TPictureCollectionItem& keyed = list.Add("keyed", picture, true, 0xFFFFFF);
    // The reference keyed is used after this second Add, so adding an item must not move those
    // already in the list.
    TPictureCollectionItem& plain = list.Add("plain", picture);
    TDirectDrawSurface dst(2, 1);
    dst.Fill(0);
    keyed.Draw(dst, 0, 0, 0);
    // The key pixel was skipped and the ground shows; Fill(0) reads back with a full alpha byte.
    EXPECT_EQ(dst.Pixel(0, 0), 0xFF000000u);
    EXPECT_EQ(dst.Pixel(1, 0), 0xFF00FF00u);
    plain.Draw(dst, 0, 0, 0);
    EXPECT_EQ(dst.Pixel(0, 0), 0xFFFFFFFFu);
    dst.Fill(0);
    // At 255 the picture covers fully, but its key is still left out.
    keyed.StretchDrawAlpha(dst, QRect(0, 0, 2, 1), 0, 255);
    EXPECT_EQ(dst.Pixel(0, 0), 0xFF000000u);
    keyed.DrawRotate(dst, 1, 0, 2, 1, 0, 0.5, 0.5, 128);  // turned half round: the key lands right
    EXPECT_EQ(dst.Pixel(0, 0), 0xFF00FF00u);
    // The key falls on this pixel after the turn, so it keeps the green that the stretched draw
    // before put there; the surface is not cleared in between.
    EXPECT_EQ(dst.Pixel(1, 0), 0xFF00FF00u);
}

TEST(PictureItem, ARedrawLaterIsDrawnWhenThePatternIsNextReadAndOnlyTheLastOneGiven)
{
    TPictureCollectionItem item;
    item.Assign(Numbered(3, 2), 0, 0);
    // Reading through a const item must carry out the owed redraw too.
    const TPictureCollectionItem& reader = item;
    int drawn = 0;
    auto fillWith = [&drawn](uint32_t rgb) {
        // The returned function outlives this call, so rgb is captured by value; drawn belongs to
        // the test and is shared by reference to count the runs.
        return [&drawn, rgb](TDirectDrawSurface& s) {
            ++drawn;
            s.Fill(rgb);
        };
    };
    item.RedrawLater(fillWith(0x111111));
    item.RedrawLater(fillWith(0x222222));  // replaces the first before anything reads it
    EXPECT_EQ(drawn, 0);
    EXPECT_EQ(item.PatternWidth(), 3);  // sizes are not a read of the pixels
    EXPECT_EQ(reader.PatternSurface(0).Pixel(2, 1), 0xFF222222u);
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(item.PatternSurface(0).Pixel(0, 0), 0xFF222222u);
    EXPECT_EQ(drawn, 1);  // drawn once, however often it is read

    // Drawing from the item reads it too.
    TDirectDrawSurface target(3, 2);
    item.RedrawLater(fillWith(0x333333));
    item.Draw(target, 0, 0, 0);
    EXPECT_EQ(target.Pixel(1, 1), 0xFF333333u);

    // A new picture drops the redraw owed to the old one.
    item.RedrawLater(fillWith(0x444444));
    item.Assign(Numbered(3, 2), 0, 0);
    EXPECT_EQ(item.PatternSurface(0).Pixel(2, 1), 0xFF000201u);
    // Two runs in all, 0x222222 and 0x333333. The replaced 0x111111 and the dropped 0x444444 never
    // ran.
    EXPECT_EQ(drawn, 2);
}

TEST(PictureItem, RotatedDrawsShowThePatternAsItIsNow)
{
    TPictureCollectionItem item;
    item.Transparent = true;
    item.TransparentColor = 0x000101;
    item.Assign(Numbered(7, 5), 0, 0);
    // Draws through the item, which may keep turned pictures; plain below turns the pattern's
    // surface directly and serves as the measure. The copy owns its pixels, as target ends with
    // the call.
    auto drawn = [&](int32_t scale, int32_t angle) {
        TDirectDrawSurface target(12, 12, scale);
        target.Fill(0x204060);
        item.DrawRotateAlpha(target, 6, 6, 7, 5, 0, 0.5, 0.5, angle, 200);
        return target.AsImage().copy();
    };
    auto plain = [&](int32_t scale, int32_t angle) {
        TDirectDrawSurface target(12, 12, scale);
        target.Fill(0x204060);
        target.DrawRotateAlpha(6, 6, 7, 5, item.PatternSurface(0), 0.5, 0.5, angle, 200);
        return target.AsImage().copy();
    };
    for (int32_t scale : {1, 2})  // at 2 the item has no pictures of its own: its pattern is resampled
        for (int32_t angle : {0, 37, 64, 200})
            EXPECT_EQ(drawn(scale, angle), plain(scale, angle)) << "scale " << scale << ", angle " << angle;
    // A pattern drawn on after a rotated draw is drawn as it is now.
    const QImage before = drawn(1, 37);
    // Writes through the surface, past the item's own methods. A turned picture kept from the draw
    // before must not be used again.
    item.PatternSurface(0).Fill(0x00FF00);
    EXPECT_NE(drawn(1, 37), before);
    EXPECT_EQ(drawn(1, 37), plain(1, 37));
    // A redraw still owed must also reach the turned picture, though nothing has read the pattern
    // since.
    item.RedrawLater([](TDirectDrawSurface& s) { s.Fill(0xFF0000); });
    EXPECT_EQ(drawn(1, 37), plain(1, 37));
}

TEST(ImageList, LookupsByIndexAndNameAndTheirErrors)
{
    TDXImageList list;
    list.Add("fly", Numbered(1, 1));
    list.Add("WhiteTerm", Numbered(2, 2));
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Items(1).Name, "WhiteTerm");
    EXPECT_EQ(&list.Find("WhiteTerm"), &list.Items(1));
    // Names match without regard to case, and the item keeps the spelling it was added with.
    EXPECT_EQ(&list.Find("whiteterm"), &list.Items(1));
    // The index just past the end and a negative one are errors here, while pattern numbers wrap
    // round.
    EXPECT_THROW(list.Items(2), EPictureNotFound);
    EXPECT_THROW(list.Items(-1), EPictureNotFound);
    // Caught by hand because the message is checked too: it must name the picture looked for.
    // Without a throw, ADD_FAILURE reports it.
    try {
        list.Find("whitered");
        ADD_FAILURE();
    } catch (const EPictureNotFound& error) {
        EXPECT_NE(std::string(error.what()).find("whitered"), std::string::npos);
    }
}

TEST(ImageList, LoadsItsStreamAndIsEmptyAfterABadOne)
{
    std::vector<TPictureItem> items(2);
    items[0] = {"mask", 0, 0, true, 0xFFFFFF, Numbered(4, 2)};
    items[1] = {"frames", 2, 2, false, 0, Numbered(4, 2)};
    const auto bytes = EncodePictureCollection(items);
    TDXImageList list;
    list.Add("old", Numbered(1, 1));
    list.LoadFromStream(bytes.data(), bytes.size());
    ASSERT_EQ(list.Count(), 2);
    EXPECT_TRUE(list.Find("mask").Transparent);
    EXPECT_EQ(list.Find("mask").TransparentColor, 0xFFFFFFu);
    EXPECT_TRUE(list.Find("mask").PatternSurface(0).ColorKeyed);
    EXPECT_EQ(list.Items(1).PatternCount(), 2);
    // Pattern 1 starts at x = 2, so its pixel 1,1 is the picture's 3,1.
    EXPECT_EQ(list.Items(1).PatternSurface(1).Pixel(1, 1), 0xFF000301u);
    // Loading replaces the whole list; what was added before is gone.
    EXPECT_THROW(list.Find("old"), EPictureNotFound);

    // One byte short is enough to fail, and the two pictures loaded before go as well.
    EXPECT_THROW(list.LoadFromStream(bytes.data(), bytes.size() - 1), ECollectionError);
    EXPECT_EQ(list.Count(), 0);
    // No bytes at all are an error, not an empty list.
    EXPECT_THROW(list.LoadFromStream(nullptr, 0), ECollectionError);
}

TEST(ImageList, LoadsTheSetOfItsScaleBesideTheOneForTheRules)
{
    std::vector<TPictureItem> items(2);
    items[0] = {"frames", 2, 1, true, 0x000101, Numbered(4, 1)};
    // Scaled[0] holds the picture for scale 2 and Scaled[1] the one for scale 3, so each is that
    // many times the 4 x 1 picture.
    items[0].Scaled[0] = Numbered(8, 2);
    items[0].Scaled[1] = Numbered(12, 3);
    items[1] = {"only 1x", 0, 0, false, 0, Numbered(3, 3)};
    const auto bytes = EncodePictureCollection(items);
    // The checks expect the first item to have a picture for each scale up to MaxPictureScale; a
    // higher limit needs another entry in Scaled above.
    for (int32_t scale = 1; scale <= MaxPictureScale; ++scale) {
        SCOPED_TRACE(scale);
        TDXImageList list;
        list.LoadFromStream(bytes.data(), bytes.size(), scale);
        const TPictureCollectionItem& frames = list.Items(0);
        EXPECT_EQ(frames.Scale(), scale);
        EXPECT_EQ(frames.PatternWidth(), 2);  // in the pixels of the rules
        ASSERT_EQ(frames.PatternCount(), 2);
        for (int32_t pattern = 0; pattern < 2; ++pattern) {
            const TDirectDrawSurface& rules = frames.PatternSurface(pattern);
            // For pattern 1 at scale 3 the cut starts at x = 1 * 2 * 3 = 6 of the 12 x 3 picture,
            // so its corner reads 0xFF000600.
            const TDirectDrawSurface& drawn = frames.PatternSurface(pattern, scale);
            EXPECT_EQ(rules.Scale(), 1);
            EXPECT_EQ(QSize(rules.Width(), rules.Height()), QSize(2, 1));
            EXPECT_EQ(drawn.Scale(), scale);
            // Width and Height stay in the pixels of the rules at any scale; only the device size
            // grows.
            EXPECT_EQ(QSize(drawn.Width(), drawn.Height()), QSize(2, 1));
            ASSERT_EQ(QSize(drawn.DeviceWidth(), drawn.DeviceHeight()), QSize(2 * scale, scale));
            EXPECT_TRUE(drawn.ColorKeyed);
            EXPECT_EQ(drawn.ColorKey, 0x000101u);
            // The pattern's own corner of the picture drawn for the scale.
            EXPECT_EQ(drawn.Pixel(0, 0), 0xFF000000u | static_cast<uint32_t>(pattern * 2 * scale) << 8);
            EXPECT_EQ(&frames.PatternSurface(pattern, 1), &rules);
        }
        // An item without a picture for the scale draws with the one of the rules.
        EXPECT_EQ(list.Items(1).Scale(), 1);
        EXPECT_EQ(&list.Items(1).PatternSurface(0, scale), &list.Items(1).PatternSurface(0));
    }
}

// A filled picture of one colour, to tell the pictures of two streams apart.
QImage Filled(int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

TEST(ImageList, PicturesOfASecondStreamTakeThePlacesTheyStandInFor)
{
    std::vector<TPictureItem> base(3);
    // Without a name this picture can be replaced only by its index, which the second stream
    // writes as the name "0".
    base[0] = {"", 0, 0, true, 0xFF00FF, Filled(4, 2, 0xFF000001)};
    base[0].Scaled[0] = Filled(8, 4, 0xFF000002);
    base[1] = {"", 0, 0, true, 0xFF00FF, Filled(3, 3, 0xFF000003)};
    base[2] = {"WhiteGas", 0, 0, true, 0xFFFFFF, Filled(2, 2, 0xFF000004)};
    const auto baseBytes = EncodePictureCollection(base);

    std::vector<TPictureItem> words(2);
    words[0] = {"0", 0, 0, true, 0xFF00FF, Filled(4, 2, 0xFF0000A1)};
    words[0].Scaled[0] = Filled(8, 4, 0xFF0000A2);
    // Finds "WhiteGas" despite the different case, and must not change how the list spells it.
    words[1] = {"whitegas", 0, 0, true, 0xFFFFFF, Filled(2, 2, 0xFF0000A4)};
    const auto wordBytes = EncodePictureCollection(words);
    for (int32_t scale = 1; scale <= 2; ++scale) {
        SCOPED_TRACE(scale);
        TDXImageList list;
        list.LoadFromStream(baseBytes.data(), baseBytes.size(), scale);
        list.ReplaceFromStream(wordBytes.data(), wordBytes.size(), scale);
        ASSERT_EQ(list.Count(), 3);
        EXPECT_EQ(list.Items(0).Name, "") << "an indexed picture keeps its empty name";
        EXPECT_EQ(list.Items(0).PatternSurface(0).Pixel(0, 0), 0xFF0000A1u);
        EXPECT_EQ(list.Items(0).PatternSurface(0, scale).Pixel(0, 0), scale == 1 ? 0xFF0000A1u : 0xFF0000A2u);
        EXPECT_EQ(list.Items(1).PatternSurface(0).Pixel(0, 0), 0xFF000003u) << "not named, not replaced";
        EXPECT_EQ(&list.Find("WhiteGas"), &list.Items(2));
        EXPECT_EQ(list.Items(2).Name, "WhiteGas");
        EXPECT_EQ(list.Items(2).PatternSurface(0).Pixel(0, 0), 0xFF0000A4u);
    }

    // A stand-in with nothing to stand in for, or of another size, replaces nothing.
    const struct {
        const char* Name;
        int Width, Height;
        // A part of the error's message, enough to tell which check refused the picture.
        const char* Said;
    } bad[] = {
        {"3", 4, 2, "no picture 3"},
        {"whitered", 4, 2, "no picture whitered"},
        {"1", 4, 2, "is 4 x 2, the one it stands in for 3 x 3"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.Name);
        TDXImageList list;
        list.LoadFromStream(baseBytes.data(), baseBytes.size());
        std::vector<TPictureItem> wrong = {words[0], {c.Name, 0, 0, true, 0xFF00FF, Filled(c.Width, c.Height, 0xFF0000A9)}};
        const auto bytes = EncodePictureCollection(wrong);
        try {
            list.ReplaceFromStream(bytes.data(), bytes.size());
            ADD_FAILURE() << "no error";
        } catch (const ECollectionError& error) {
            EXPECT_NE(std::string(error.what()).find(c.Said), std::string::npos) << error.what();
        }
        EXPECT_EQ(list.Items(0).PatternSurface(0).Pixel(0, 0), 0xFF000001u) << "the good one was not put in either";
    }
    TDXImageList list;
    list.LoadFromStream(baseBytes.data(), baseBytes.size());
    EXPECT_THROW(list.ReplaceFromStream(wordBytes.data(), wordBytes.size() - 1), ECollectionError);
    // A broken second stream leaves the list as it was, whereas a failed LoadFromStream empties
    // it.
    EXPECT_EQ(list.Count(), 3);
}
