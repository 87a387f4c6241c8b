// The unscrambled content of "graphic.trk", read into the picture collection the game draws from,
// and the same read as the pictures with words of another language ("graphic_en.trk").
#include "Collections.h"
#include "DXImageList.h"
#include "DirectDrawSurface.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::StartApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The stream's length picks the screen scale it is read for, so every scale is tried.
    const auto scale = static_cast<int32_t>(1 + size % MaxPictureScale);
    TDXImageList list;
    try {
        list.LoadFromStream(data, size, scale);
    } catch (const ECollectionError&) {
        if (list.Count() != 0)
            __builtin_trap();  // a bad stream leaves the collection empty
        return 0;
    }
    // The same stream as another language's pictures with words: it replaces pictures of their
    // own size or nothing, and never adds or drops one.
    const int32_t count = list.Count();
    try {
        list.ReplaceFromStream(data, size, scale);
    } catch (const ECollectionError&) {
        // Nothing replaced; the collection is checked below as it stands.
    }
    if (list.Count() != count)
        __builtin_trap();
    // Every pattern of every item is a surface of the item's pattern size, and the one drawn for
    // the scale that many times as large.
    for (int32_t i = 0; i < list.Count(); ++i) {
        const TPictureCollectionItem& item = list.Items(i);
        if (item.Scale() != 1 && item.Scale() != scale)
            __builtin_trap();
        for (int32_t p = 0; p < item.PatternCount(); ++p) {
            const TDirectDrawSurface& surface = item.PatternSurface(p);
            const TDirectDrawSurface& drawn = item.PatternSurface(p, scale);
            if (surface.Width() != item.PatternWidth() || surface.Height() != item.PatternHeight() ||
                drawn.Width() != item.PatternWidth() || drawn.Height() != item.PatternHeight() ||
                drawn.DeviceWidth() != item.PatternWidth() * item.Scale() ||
                drawn.DeviceHeight() != item.PatternHeight() * item.Scale())
                __builtin_trap();
        }
    }
    return 0;
}
