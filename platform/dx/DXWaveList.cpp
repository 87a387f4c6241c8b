#include "DXWaveList.h"

#include "Collections.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cctype>

namespace AudioDevice {

namespace {

constexpr int Frequency = 44100;
constexpr int Channels = 2;
// Frames the mixer makes per wake of the audio thread: 2048 at 44.1 kHz is 46 ms, 21.5 wakes a
// second. An effect asked for waits up to one chunk to be mixed and then plays after the chunk
// the device holds ahead of it, so a squash is heard 46 to 93 ms after its tick: within the tick
// or two of its picture, as late as a sound from 30 m away, which the ear takes as at once.
// 1024 frames woke the thread twice as often for 23 to 46 ms; 4096 would make it 93 to 186 ms,
// a strike heard late.
constexpr int ChunkSize = 2048;
constexpr int MixChannels = 32;  // several effects at once, each a channel

bool Tried = false;
bool Opened = false;

}  // namespace

bool Open()
{
    if (Tried)
        return Opened;
    Tried = true;
    // SDL reads SDL_AUDIODRIVER itself; a driver that does not work leaves the game silent.
    // SIGINT and SIGTERM stay the program's: they end it as they end any other.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    if (Mix_OpenAudio(Frequency, MIX_DEFAULT_FORMAT, Channels, ChunkSize) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_Init(MIX_INIT_MP3);
    Mix_AllocateChannels(MixChannels);
    Opened = true;
    return true;
}

bool IsOpen()
{
    return Opened;
}

void Close()
{
    if (Opened) {
        Mix_HaltChannel(-1);
        // No music hooked into the mixer outlives the output.
        Mix_HookMusic(nullptr, nullptr);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    Opened = false;
    Tried = false;
}

}  // namespace AudioDevice

// The mixer's copy of a wave, made on its first play with an open output.
struct TWave::TChunk {
    Mix_Chunk* Chunk = nullptr;
    ~TChunk()
    {
        Mix_FreeChunk(Chunk);
    }
};

TWave::TWave(std::string name, bool looped, std::vector<uint8_t> waveBytes)
    : FName(std::move(name)), FLooped(looped), FBytes(std::move(waveBytes))
{
}

TWave::~TWave() = default;

void TWave::Play()
{
    ++FPlayCount;
    if (!AudioDevice::Open())
        return;
    if (!FChunk) {
        FChunk = std::make_unique<TChunk>();
        FChunk->Chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(FBytes.data(), static_cast<int>(FBytes.size())), 1);
    }
    if (!FChunk->Chunk)
        return;
    const int loops = FLooped ? -1 : 0;
    if (Mix_PlayChannel(-1, FChunk->Chunk, loops) == -1) {
        // Every channel is busy: add some rather than drop the effect.
        Mix_AllocateChannels(Mix_AllocateChannels(-1) + 16);
        Mix_PlayChannel(-1, FChunk->Chunk, loops);
    }
}

void TWave::Stop()
{
    ForEachPlayingChannel([](int channel) { Mix_HaltChannel(channel); });
}

int32_t TWave::Playing() const
{
    int32_t count = 0;
    ForEachPlayingChannel([&count](int) { ++count; });
    return count;
}

void TWave::ForEachPlayingChannel(const std::function<void(int)>& action) const
{
    if (!FChunk || !FChunk->Chunk || !AudioDevice::IsOpen())
        return;
    const int channels = Mix_AllocateChannels(-1);
    for (int channel = 0; channel < channels; ++channel)
        if (Mix_Playing(channel) && Mix_GetChunk(channel) == FChunk->Chunk)
            action(channel);
}

void TDXWaveList::LoadFromBytes(const uint8_t* data, size_t size)
{
    std::vector<TWaveItem> items = DecodeWaveCollection(data, size);
    std::vector<std::unique_ptr<TWave>> waves;
    waves.reserve(items.size());
    for (TWaveItem& item : items)
        waves.push_back(std::make_unique<TWave>(std::move(item.Name), item.Looped, std::move(item.Wave)));
    FItems = std::move(waves);
}

void TDXWaveList::StopLooped()
{
    for (const auto& wave : FItems)
        if (wave->Looped())
            wave->Stop();
}

TWave& TDXWaveList::Find(const std::string& name)
{
    // Names are compared without regard to case, as the collection's editor treated them.
    for (const auto& wave : FItems) {
        const std::string& other = wave->Name();
        if (other.size() == name.size() &&
            std::equal(other.begin(), other.end(), name.begin(),
                       [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); }))
            return *wave;
    }
    throw EWaveNotFound("wave \"" + name + "\" not found");
}
