// "snd.dxw", read into the wave list; every wave is then played on the silent device, so that its
// RIFF bytes also go through the mixer's reader.
#include "Collections.h"
#include "DXWaveList.h"
#include "FuzzSupport.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::StartApplication();
    AudioDevice::Open();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TDXWaveList list;
    try {
        list.LoadFromBytes(data, size);
    } catch (const ECollectionError&) {
        if (list.Count() != 0)
            __builtin_trap();  // a bad file leaves the list as it was
        return 0;
    }
    std::vector<std::string> names;
    for (const TWaveItem& item : DecodeWaveCollection(data, size))
        names.push_back(item.Name);
    if (static_cast<size_t>(list.Count()) != names.size())
        __builtin_trap();
    // A wave the mixer cannot read plays silently; it never stops the game.
    for (const std::string& name : names) {
        TWave& wave = list.Find(name);
        wave.Play();
        wave.Stop();
    }
    return 0;
}
