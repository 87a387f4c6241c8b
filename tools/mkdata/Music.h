// The two music tracks: scores written as note lists, rendered by our voices to stereo and
// encoded to MP3.
#pragma once

#include <cstdint>
#include <vector>

namespace Music {

enum class TVoice : uint8_t { Lead, SoftLead, Bass, Stab, Bell, Pad, Kick, Snare, Hat, OpenHat, Crash };

struct TNote {
    double Beat;    // start, in beats from the start of the track
    double Beats;   // length
    int Midi;       // pitch; unused by the drums
    double Velocity;
    TVoice Voice;
};

struct TScore {
    int SamplesPerBeat = 0;
    int Beats = 0;
    // A looping score wraps every sound that rings past its end around to its start, so the
    // track joins itself without a seam; otherwise TailSeconds of ringing follow the last beat.
    bool Loops = false;
    double TailSeconds = 0.0;
    std::vector<TNote> Notes;
};

TScore MenuScore();  // "sector.mp3"
TScore GameScore();  // "music.mp3"

struct TStereo {
    std::vector<float> Left, Right;
};

TStereo Render(const TScore& score);

// MP3 at 44100 Hz stereo, constant bit rate, with the LAME tag that tells decoders how much
// encoder delay and padding to drop.
std::vector<uint8_t> EncodeMp3(const TStereo& music);

}  // namespace Music
