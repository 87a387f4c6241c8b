// "screen.bmp", loaded back onto the back surface after a red-button blast.
#include "DirectDrawSurface.h"
#include "FuzzSupport.h"

#include <stdexcept>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::StartApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::WriteInput("screen.bmp", data, size);
    TDirectDrawSurface surface;
    try {
        surface.LoadFromFile("screen.bmp");
    } catch (const std::runtime_error&) {
        return 0;
    }
    // A loaded picture is opaque all over.
    const uint32_t* pixels = surface.Bits();
    const size_t count = static_cast<size_t>(surface.Width()) * static_cast<size_t>(surface.Height());
    for (size_t i = 0; i < count; ++i)
        if ((pixels[i] >> 24) != 0xFF)
            __builtin_trap();
    return 0;
}
