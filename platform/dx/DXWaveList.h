// Sound effects: the wave collection ("snd.dxw") played through the sound device. With no
// device (or SDL_AUDIODRIVER naming none that works) the collection still loads and every play
// is silent; callers never check which.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class EWaveNotFound : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The one audio output of the program, shared by sound effects and music. Opened on first use.
namespace AudioDevice {
// True when an output is open (opening it once if needed).
bool Open();
bool IsOpen();
void Close();
}  // namespace AudioDevice

class TWave {
public:
    TWave(std::string name, bool looped, std::vector<uint8_t> waveBytes);
    ~TWave();
    TWave(const TWave&) = delete;
    TWave& operator=(const TWave&) = delete;

    const std::string& Name() const { return FName; }
    bool Looped() const { return FLooped; }
    // Plays once (or looped, by the item's flag) without waiting; several instances may play at once.
    void Play();
    // Stops every playing instance of this wave.
    void Stop();
    // How many instances play now (none without an output).
    int32_t Playing() const;
    int32_t PlayCount() const { return FPlayCount; }  // plays asked for, silent or not

private:
    std::string FName;
    bool FLooped;
    std::vector<uint8_t> FBytes;
    struct TChunk;
    std::unique_ptr<TChunk> FChunk;
    void ForEachPlayingChannel(const std::function<void(int)>& action) const;
    int32_t FPlayCount = 0;
};

class TDXWaveList {
public:
    // Replaces the collection with the one the bytes hold (a file's, read by the caller); a bad
    // collection raises and keeps the one there was.
    void LoadFromBytes(const uint8_t* data, size_t size);
    int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
    // Throws EWaveNotFound naming the wave.
    TWave& Find(const std::string& name);
    // Stops every playing instance of every looped wave; the others play to their end.
    void StopLooped();

private:
    std::vector<std::unique_ptr<TWave>> FItems;
};
