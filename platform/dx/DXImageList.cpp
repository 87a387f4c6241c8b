/*
 * Turns a decoded picture collection into drawable items and serves their patterns to the draws.
 * Loading and replacing both decode the stream first, then build each item through ItemOf, Assign
 * and Cut, and put the finished items into the list at the end. Reads of the scale 1 patterns pass
 * through Settle, which carries out a redraw that was put off. Changed ties the caches together:
 * it drops the rotation sources and takes a new version from a counter shared by the items. A draw
 * picks its pattern set by the scale of the surface it draws on.
 */
#include "DXImageList.h"

#include "Collections.h"
#include "DirectDrawSurface.h"
#include "RotatedDraw.h"

#include <QCoreApplication>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <optional>
#include <utility>

namespace {

// The last version any item took.
std::atomic<uint64_t> LastVersion{0};

// Brings any pattern number into 0 .. count - 1; count must be above zero, since it is the
// divisor.
size_t Wrapped(int32_t pattern, size_t count)
{
    // The remainder of a negative number is negative in C++, hence the second step: for pattern -1
    // of 4, -1 % 4 is -1, plus 4 is 3, and 3 % 4 stays 3. Pattern 9 of 4 gives 1.
    const auto n = static_cast<int32_t>(count);
    return static_cast<size_t>(((pattern % n) + n) % n);
}

// The patterns of a picture drawn for scale, patternWidth x patternHeight logical pixels each, row
// by row; a pattern larger than the picture still gives one pattern, cleared where the picture ends.
std::vector<TDirectDrawSurface> Cut(const QImage& picture, int32_t scale, int32_t patternWidth, int32_t patternHeight,
                                    bool cut, bool keyed, uint32_t key)
{
    TDirectDrawSurface whole;
    whole.LoadFromImage(picture, scale);
    // Uncut, the pattern takes the size of the whole picture, so the loops below run once.
    if (!cut) {
        patternWidth = whole.Width();
        patternHeight = whole.Height();
    }
    // Only whole patterns count: a picture 70 wide cut at 32 gives 70 / 32 = 2 columns, and the
    // last 6 pixels belong to none. The lower bound of 1 covers a picture smaller than one
    // pattern.
    const int32_t columns = cut ? std::max(1, whole.Width() / patternWidth) : 1;
    const int32_t rows = cut ? std::max(1, whole.Height() / patternHeight) : 1;
    std::vector<TDirectDrawSurface> patterns;
    patterns.reserve(static_cast<size_t>(columns) * rows);
    for (int32_t row = 0; row < rows; ++row)
        for (int32_t column = 0; column < columns; ++column) {
            TDirectDrawSurface& pattern = patterns.emplace_back(patternWidth, patternHeight, scale);
            pattern.Draw(0, 0, QRect(column * patternWidth, row * patternHeight, patternWidth, patternHeight), whole);
            pattern.ColorKeyed = keyed;
            // The top byte is dropped, so a key given as 0xFF112233 is kept as 0x00112233.
            pattern.ColorKey = key & 0xFFFFFFu;
        }
    return patterns;
}

}  // namespace

TPictureCollectionItem::TPictureCollectionItem() = default;
// Defined here because the header only forward-declares the surface and rotation source types,
// which must be complete to be destroyed.
TPictureCollectionItem::~TPictureCollectionItem() = default;

// Counts the scale 1 set only. It does not settle, as a redraw changes pixels and not the number
// of patterns.
int32_t TPictureCollectionItem::PatternCount() const
{
    return static_cast<int32_t>(FPatterns.size());
}

// Each call takes a new version and drops the rotation sources, even if the caller only reads.
// Draw through the reference before asking for a version or a rotation source: writes made later
// through a kept reference are not noticed.
TDirectDrawSurface& TPictureCollectionItem::PatternSurface(int32_t pattern)
{
    Settle();
    // The caller may draw on the pattern.
    Changed();
    return FPatterns[Wrapped(pattern, FPatterns.size())];
}

const TDirectDrawSurface& TPictureCollectionItem::PatternSurface(int32_t pattern) const
{
    Settle();
    return FPatterns[Wrapped(pattern, FPatterns.size())];
}

// Only stores the callback, replacing one still waiting. The version is left alone here, as Settle
// raises it once the pixels really change.
void TPictureCollectionItem::RedrawLater(std::function<void(TDirectDrawSurface&)> redraw)
{
    FRedraw = std::move(redraw);
}

void TPictureCollectionItem::Settle() const
{
    // With no patterns yet the redraw stays owed, as there is no pattern 0 to hand to it.
    if (!FRedraw || FPatterns.empty())
        return;
    // Taken out first, so that a redraw which reads this item does not draw itself again.
    const std::function<void(TDirectDrawSurface&)> redraw = std::move(FRedraw);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly; otherwise
    // the test above might find it set again.
    FRedraw = nullptr;
    // Changed comes after the redraw, so that a rotation source built while it ran, from
    // half-drawn pixels, is dropped too.
    redraw(FPatterns.front());
    Changed();
}

// Const because Settle calls it from const reads; what it touches is mutable. References returned
// by RotationSource end here.
void TPictureCollectionItem::Changed() const
{
    FRotationSources.clear();
    FVersion = ++LastVersion;
}

// Settles first, so that an owed redraw is already counted in the number returned.
uint64_t TPictureCollectionItem::Version() const
{
    Settle();
    return FVersion;
}

const TRotationSource& TPictureCollectionItem::RotationSource(int32_t pattern, int32_t scale) const
{
    // Must come before the cache is looked at: fetching the pattern may settle a redraw, and that
    // clears FRotationSources.
    const TDirectDrawSurface& surface = PatternSurface(pattern, scale);
    const bool second = scale == FScale && FScale > 1;
    // Second-set sources lie behind those of the first. With 4 patterns in each set, pattern 1 is
    // at index 1 for scale 1 and at 4 + 1 = 5 for the item's own scale.
    const size_t index = second ? FPatterns.size() + Wrapped(pattern, FScaledPatterns.size())
                                : Wrapped(pattern, FPatterns.size());
    if (FRotationSources.size() < FPatterns.size() + FScaledPatterns.size())
        FRotationSources.resize(FPatterns.size() + FScaledPatterns.size());
    std::unique_ptr<TRotationSource>& source = FRotationSources[index];
    if (!source)
        source = std::make_unique<TRotationSource>(surface);
    return *source;
}

const TDirectDrawSurface& TPictureCollectionItem::PatternSurface(int32_t pattern, int32_t scale) const
{
    // No settling on this path, since a redraw only touches pattern 0 of the scale 1 set.
    if (scale == FScale && FScale > 1)
        return FScaledPatterns[Wrapped(pattern, FScaledPatterns.size())];
    return PatternSurface(pattern);
}

void TPictureCollectionItem::Draw(TDirectDrawSurface& dest, int32_t x, int32_t y, int32_t pattern) const
{
    dest.DrawTransparent(x, y, PatternSurface(pattern, dest.Scale()));
}

void TPictureCollectionItem::StretchDrawAlpha(TDirectDrawSurface& dest, const QRect& destRect, int32_t pattern,
                                              int32_t alpha) const
{
    dest.StretchDrawAlpha(destRect, PatternSurface(pattern, dest.Scale()), alpha);
}

void TPictureCollectionItem::DrawRotate(TDirectDrawSurface& dest, int32_t centerX, int32_t centerY, int32_t width,
                                        int32_t height, int32_t pattern, double ratioX, double ratioY,
                                        int32_t angle) const
{
    dest.DrawRotate(centerX, centerY, width, height, RotationSource(pattern, dest.Scale()), ratioX, ratioY, angle);
}

void TPictureCollectionItem::DrawRotateAlpha(TDirectDrawSurface& dest, int32_t centerX, int32_t centerY,
                                             int32_t width, int32_t height, int32_t pattern, double ratioX,
                                             double ratioY, int32_t angle, int32_t alpha) const
{
    dest.DrawRotateAlpha(centerX, centerY, width, height, RotationSource(pattern, dest.Scale()), ratioX, ratioY,
                         angle, alpha);
}

// Transparent and TransparentColor must be set before this call, because Cut copies them into each
// pattern; changing them later does not reach patterns already cut.
void TPictureCollectionItem::Assign(const QImage& picture, int32_t patternWidth, int32_t patternHeight)
{
    // Both sizes must be positive to cut; if either is 0 the whole picture becomes one pattern.
    FCut = patternWidth > 0 && patternHeight > 0;
    // A redraw still waiting was meant for the old pattern 0 and must not paint over the new one.
    FRedraw = nullptr;
    Changed();
    FPatterns = Cut(picture, 1, patternWidth, patternHeight, FCut, Transparent, TransparentColor);
    FPatternWidth = FPatterns.front().Width();
    FPatternHeight = FPatterns.front().Height();
    FScale = 1;
    FScaledPatterns.clear();
}

// Call it after Assign, whose pattern size and cut flag it reuses; Assign also throws away an
// earlier second set.
void TPictureCollectionItem::AssignScaled(const QImage& picture, int32_t scale)
{
    Changed();
    FScaledPatterns = Cut(picture, scale, FPatternWidth, FPatternHeight, FCut, Transparent, TransparentColor);
    FScale = scale;
}

TPictureCollectionItem& TDXImageList::Items(int32_t index)
{
    if (index < 0 || index >= Count())
        throw EPictureNotFound("picture index " + std::to_string(index) + " out of range (the collection holds " +
                               std::to_string(Count()) + ")");
    return *FItems[static_cast<size_t>(index)];
}

TPictureCollectionItem& TDXImageList::Find(const std::string& name)
{
    // Names are compared without regard to case, as the collection's editor treated them.
    auto same = [&](const std::string& other) {
        // The sizes are compared first because std::equal reads as many characters of name as
        // other has.
        return other.size() == name.size() &&
               std::equal(other.begin(), other.end(), name.begin(), [](unsigned char a, unsigned char b) {
                   // The characters arrive as unsigned char, since tolower is undefined for
                   // negative values other than EOF.
                   return std::tolower(a) == std::tolower(b);
               });
    };
    // With duplicate names the earliest item wins.
    for (const auto& item : FItems)
        if (same(item->Name))
            return *item;
    throw EPictureNotFound("picture \"" + name + "\" not found");
}

namespace {

// Moves the name out of source, so a caller that still needs it must copy it beforehand.
std::unique_ptr<TPictureCollectionItem> ItemOf(TPictureItem& source, int32_t scale)
{
    auto item = std::make_unique<TPictureCollectionItem>();
    item->Name = std::move(source.Name);
    item->Transparent = source.Transparent;
    item->TransparentColor = source.TransparentColor;
    item->Assign(source.Picture, source.PatternWidth, source.PatternHeight);
    if (scale > 1 && !source.AtScale(scale).isNull())
        item->AssignScaled(source.AtScale(scale), scale);
    return item;
}

// A name of decimal digits only names a picture index.
std::optional<int32_t> IndexNamed(const std::string& name)
{
    // Nine digits at most keep stoi within int32_t: 999999999 fits, while ten digits might not.
    // Leading zeros are accepted, so "007" gives 7.
    if (name.empty() || name.size() > 9 ||
        !std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
        return std::nullopt;
    return std::stoi(name);
}

}  // namespace

void TDXImageList::LoadFromStream(const uint8_t* data, size_t size, int32_t scale)
{
    // Cleared before decoding, so that a throw from the decoder leaves the list empty.
    FItems.clear();
    std::vector<TPictureItem> items = DecodePictureCollection(data, size, scale);
    std::vector<std::unique_ptr<TPictureCollectionItem>> loaded;
    loaded.reserve(items.size());
    for (TPictureItem& source : items)
        loaded.push_back(ItemOf(source, scale));
    FItems = std::move(loaded);
}

void TDXImageList::ReplaceFromStream(const uint8_t* data, size_t size, int32_t scale)
{
    std::vector<TPictureItem> items = DecodePictureCollection(data, size, scale);
    // Replacements gather here and FItems stays untouched until all have passed, so a throw midway
    // changes nothing.
    std::vector<std::pair<size_t, std::unique_ptr<TPictureCollectionItem>>> replacements;
    for (TPictureItem& source : items) {
        // A copy, because ItemOf below empties source.Name and the messages still need it.
        const std::string which = source.Name;
        // The list size stands for "not found"; an index out of range and an unknown name both end
        // with it.
        size_t at = FItems.size();
        if (const std::optional<int32_t> index = IndexNamed(which)) {
            if (*index < Count())
                at = static_cast<size_t>(*index);
        } else {
            try {
                const TPictureCollectionItem* named = &Find(which);
                at = static_cast<size_t>(std::find_if(FItems.begin(), FItems.end(),
                                                      [&](const auto& item) { return item.get() == named; }) -
                                         FItems.begin());
            } catch (const EPictureNotFound&) {
                // Nothing of that name: reported below with the stand-in's own name.
            }
        }
        if (at == FItems.size())
            throw ECollectionError(QCoreApplication::translate("DXImageList", "коллекция картинок: нет картинки %1, "
                                                                              "которую заменила бы эта")
                                       .arg(QString::fromStdString(which))
                                       .toStdString());
        std::unique_ptr<TPictureCollectionItem> item = ItemOf(source, scale);
        const TPictureCollectionItem& old = *FItems[at];
        if (item->PatternWidth() != old.PatternWidth() || item->PatternHeight() != old.PatternHeight())
            throw ECollectionError(QCoreApplication::translate("DXImageList", "коллекция картинок: картинка %1 размером "
                                                                              "%2 x %3, а та, которую она заменяет, — %4 x %5")
                                       .arg(QString::fromStdString(which))
                                       .arg(item->PatternWidth())
                                       .arg(item->PatternHeight())
                                       .arg(old.PatternWidth())
                                       .arg(old.PatternHeight())
                                       .toStdString());
        // Keeps the old name, so that later lookups by name still find the picture.
        item->Name = old.Name;
        replacements.emplace_back(at, std::move(item));
    }
    // The old items are destroyed here, so references and pointers to them end. If two
    // replacements name the same place, the later one stays.
    for (auto& [at, item] : replacements)
        FItems[at] = std::move(item);
}

TPictureCollectionItem& TDXImageList::Add(const std::string& name, const QImage& picture, bool transparent,
                                          uint32_t transparentColor)
{
    auto item = std::make_unique<TPictureCollectionItem>();
    item->Name = name;
    item->Transparent = transparent;
    item->TransparentColor = transparentColor;
    // Sizes of 0 make the picture a single pattern.
    item->Assign(picture, 0, 0);
    FItems.push_back(std::move(item));
    // Items are held by pointer, so this reference survives later Adds, though not a clear, a load
    // or a replacement of the item.
    return *FItems.back();
}
