// The MP3 player: one track at a time through the program's audio output (shared with the sound
// effects). Its position reports are delivered on the main thread through the Qt event loop, one
// when playing starts or resumes and one at the end of the track, which has Offset = Range - 1,
// so that a handler can loop the track by seeking to 0 and playing again. Nothing polls in
// between: the end is told by the mixer as it copies the track's last samples.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

class EXaudioError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The MP3 output could not be set up (the start window sets it when the set-up fails). Every
// player is then silent by itself: no track opens and nothing plays, so no caller asks.
extern bool MusicUnavailable;

class TXaudioPlayer {
public:
    TXaudioPlayer();
    ~TXaudioPlayer();
    TXaudioPlayer(const TXaudioPlayer&) = delete;
    TXaudioPlayer& operator=(const TXaudioPlayer&) = delete;

    // The player's thread priority as the start window's form sets it; kept for the form's sake,
    // since SDL_mixer's own thread plays the music and nothing reads it.
    int Priority = 4;

    // Output set-up. Each throws EXaudioError when no audio output can be opened.
    void OutputModuleRegister(const std::string& module);
    void SetPlayerEnvironmentInteger(const std::string& name, int64_t value);
    void SetOutputName(const std::string& name);

    // Opens a track (throws EXaudioError for a missing or unreadable file, a track too long to
    // hold decoded, or when music is unavailable); stops what played.
    void InputOpen(const std::string& fileName);
    // Moves to offset out of range (0 = the start).
    void InputSeek(uint32_t offset, uint32_t range);
    // The first play of a track decodes it (EXaudioError when it cannot). Nothing plays while
    // music is unavailable.
    void Play();
    void Pause();
    void Stop();
    bool IsPlaying() const;
    const std::string& InputName() const;

    // Reports of the playing position, Offset out of Range (unsigned 32-bit); Range is the
    // track's length in milliseconds.
    std::function<void(TXaudioPlayer* sender, uint32_t offset, uint32_t range)> OnNotifyInputPosition;

private:
    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
};
