// The unscrambled content of "graphic.trk", read into the picture collection the game draws from.
#include "Collections.h"
#include "DXImageList.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::StartApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TDXImageList list;
    try {
        list.LoadFromStream(data, size);
    } catch (const ECollectionError&) {
        if (list.Count() != 0)
            __builtin_trap();  // a bad stream leaves the collection empty
        return 0;
    }
    // Every pattern of every item is a surface of the item's pattern size.
    for (int32_t i = 0; i < list.Count(); ++i) {
        const TPictureCollectionItem& item = list.Items(i);
        for (int32_t p = 0; p < item.PatternCount(); ++p) {
            const TDirectDrawSurface& surface = item.PatternSurface(p);
            if (surface.Width() != item.PatternWidth() || surface.Height() != item.PatternHeight())
                __builtin_trap();
        }
    }
    return 0;
}
