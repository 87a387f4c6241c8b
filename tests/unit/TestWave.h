// A small RIFF WAVE file made in memory, and the choice of output, for the sound tests.
#pragma once

#include "DXWaveList.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// Runs the test with the sound output reopened under another SDL_AUDIODRIVER.
class AudioDriver {
public:
    explicit AudioDriver(const char* driver)
    {
        if (const char* old = std::getenv("SDL_AUDIODRIVER"))
            FOld = old;
        AudioDevice::Close();
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~AudioDriver()
    {
        AudioDevice::Close();
        setenv("SDL_AUDIODRIVER", FOld.c_str(), 1);
    }
    AudioDriver(const AudioDriver&) = delete;
    AudioDriver& operator=(const AudioDriver&) = delete;

private:
    std::string FOld = "dummy";
};

// Mono 16-bit PCM at 22050 Hz: `samples` samples of a square wave.
inline std::vector<uint8_t> MakeWave(uint32_t samples)
{
    constexpr uint32_t rate = 22050;
    const uint32_t dataBytes = samples * 2;
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(t[i]));
    };
    tag("RIFF");
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(dataBytes);
    for (uint32_t i = 0; i < samples; ++i)
        u16(static_cast<uint16_t>((i / 50) % 2 ? 8000 : -8000));
    return out;
}
