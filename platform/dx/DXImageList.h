// The picture collection: items by 0-based index and by name, read from the picture-collection
// stream (Collections.h). Every item is cut into patterns; the game draws pattern 0. An item holds
// its patterns at scale 1, which the rules and collisions use, and may hold the same patterns
// drawn for the screen's scale, which draws onto a surface of that scale use.
#pragma once

#include <QImage>
#include <QRect>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class TDirectDrawSurface;
class TRotationSource;

class EPictureNotFound : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TPictureCollectionItem {
public:
    TPictureCollectionItem();
    ~TPictureCollectionItem();
    TPictureCollectionItem(const TPictureCollectionItem&) = delete;
    TPictureCollectionItem& operator=(const TPictureCollectionItem&) = delete;

    std::string Name;
    bool Transparent = false;
    uint32_t TransparentColor = 0;

    int32_t PatternWidth() const { return FPatternWidth; }
    int32_t PatternHeight() const { return FPatternHeight; }
    int32_t PatternCount() const;
    // The surface of a pattern at scale 1 (0 .. PatternCount - 1, taken modulo the count).
    TDirectDrawSurface& PatternSurface(int32_t pattern);
    const TDirectDrawSurface& PatternSurface(int32_t pattern) const;
    // The scale of the item's second set of patterns (1: it has only the first).
    int32_t Scale() const { return FScale; }
    // The pattern drawn for a scale: that of the second set when the scale is its own, else the
    // one at scale 1.
    const TDirectDrawSurface& PatternSurface(int32_t pattern, int32_t scale) const;

    // Gives pattern 0 (at scale 1) its next contents as a draw not yet done: redraw is called
    // with the pattern when any pattern of the item is next asked for, or dropped if another
    // redraw is given first. An insect kind's collision mask is redrawn before every check of
    // every insect of the kind but read only where boxes meet, so most of its redraws need never
    // be drawn. Whatever redraw reads must stay as it is until then.
    void RedrawLater(std::function<void(TDirectDrawSurface&)> redraw);

    // A number that changes whenever the item's pixels may have: a new picture, a redraw drawn, a
    // pattern handed out to be drawn on. No two items share one.
    uint64_t Version() const;

    // The pattern drawn for a scale (as PatternSurface gives it) made ready for rotated draws; made
    // on the first call and kept until the patterns change. The item's rotated draws use it.
    const TRotationSource& RotationSource(int32_t pattern, int32_t scale) const;

    // The draws of a pattern onto dest, with the item's own transparency and the pattern drawn
    // for dest's scale.
    void Draw(TDirectDrawSurface& dest, int32_t x, int32_t y, int32_t pattern) const;
    void StretchDrawAlpha(TDirectDrawSurface& dest, const QRect& destRect, int32_t pattern, int32_t alpha) const;
    void DrawRotate(TDirectDrawSurface& dest, int32_t centerX, int32_t centerY, int32_t width, int32_t height,
                    int32_t pattern, double ratioX, double ratioY, int32_t angle) const;
    void DrawRotateAlpha(TDirectDrawSurface& dest, int32_t centerX, int32_t centerY, int32_t width,
                         int32_t height, int32_t pattern, double ratioX, double ratioY, int32_t angle,
                         int32_t alpha) const;

    // Builds the item from a picture, cut into patterns of the given size (0: one pattern); the
    // item then has no second set.
    void Assign(const QImage& picture, int32_t patternWidth, int32_t patternHeight);
    // Adds the second set: the picture drawn for scale (2 or more), scale times the size of the
    // picture given to Assign, cut into patterns scale times the size.
    void AssignScaled(const QImage& picture, int32_t scale);

private:
    // Draws the redraw still owed, if any; reading a pattern is what makes it due.
    void Settle() const;
    void Changed() const;

    int32_t FPatternWidth = 0;
    int32_t FPatternHeight = 0;
    bool FCut = false;  // the picture is cut into patterns of a size it was given
    // Pattern 0 may hold a redraw not yet drawn, which a read of a const item still draws.
    mutable std::vector<TDirectDrawSurface> FPatterns;
    mutable std::function<void(TDirectDrawSurface&)> FRedraw;
    // By pattern: those of the first set, then those of the second; empty until first asked for.
    mutable std::vector<std::unique_ptr<TRotationSource>> FRotationSources;
    int32_t FScale = 1;
    std::vector<TDirectDrawSurface> FScaledPatterns;
    mutable uint64_t FVersion = 0;
};

class TDXImageList {
public:
    int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
    // Throws EPictureNotFound for an index outside 0 .. Count - 1.
    TPictureCollectionItem& Items(int32_t index);
    // Throws EPictureNotFound naming the missing picture.
    TPictureCollectionItem& Find(const std::string& name);

    // Clears the collection and reads it from an unscrambled picture-collection stream, with the
    // pictures at scale 1 and, for a scale above 1, those drawn for it; throws ECollectionError
    // (Collections.h) on a bad stream, leaving the collection empty.
    void LoadFromStream(const uint8_t* data, size_t size, int32_t scale = 1);
    // Puts the pictures of a second stream (the pictures with words of another language) in the
    // places of those they stand in for: an item named by a picture index in decimal takes that
    // index, any other the item of its name, keeping its place and name. Each must have the
    // pattern size of the one it replaces; a bad stream, a picture with nothing to stand in for or
    // one of another size throws ECollectionError and replaces nothing.
    void ReplaceFromStream(const uint8_t* data, size_t size, int32_t scale = 1);
    void Clear() { FItems.clear(); }
    // Adds an item (tests build small collections this way).
    TPictureCollectionItem& Add(const std::string& name, const QImage& picture, bool transparent = false,
                                uint32_t transparentColor = 0);

private:
    std::vector<std::unique_ptr<TPictureCollectionItem>> FItems;
};
