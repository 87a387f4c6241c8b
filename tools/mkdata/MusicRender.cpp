// The band: one synthesised voice per part, mixed to stereo with a ping-pong echo on the lead
// and the bells.
#include "Music.h"
#include "SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace Music {
namespace {

using namespace Synth;

// The two lead sounds: a bright square for the game, a rounder flute-like tone for the menu.
struct TLeadPreset {
    // The mix levels weigh the three waves that LeadNote sums before filtering. They need not add
    // up to 1, since Render scales the finished mix by its peak.
    double PulseWidth, PulseMix, SawMix, TriangleMix;
    // CutoffTimes is where the filter settles and CutoffEnvTimes the extra opening at the attack:
    // GameLead starts at 2 + 6 = 8 times the pitch and falls towards 2 times.
    double CutoffTimes, CutoffEnvTimes;  // filter cutoff as multiples of the note's pitch
    double Attack, Decay, Sustain, Release;
    double VibratoDepth, VibratoDelay;
};

// The values are positional, so a field added to or moved in TLeadPreset must change both presets
// too.
constexpr TLeadPreset GameLead = {0.25, 0.7, 0.3, 0.0, 2.0, 6.0, 0.005, 0.12, 0.6, 0.06, 0.006, 0.15};
constexpr TLeadPreset MenuLead = {0.5, 0.25, 0.0, 0.9, 2.5, 3.0, 0.02, 0.3, 0.7, 0.1, 0.008, 0.2};

struct TVoiceMix {
    double Pan;       // -1 left .. 1 right
    double Gain;
    // Share of the note's gain that goes to the echo bus; at 0 the voice stays dry.
    double EchoSend;
    double Ring;      // seconds a note sounds past its end
};

// Indexed by TVoice.
constexpr TVoiceMix VoiceMix[] = {
    {0.05, 0.55, 0.35, 0.4},   // Lead
    {0.05, 0.6, 0.35, 0.6},    // SoftLead
    {0.0, 0.7, 0.0, 0.25},     // Bass
    {-0.35, 0.22, 0.0, 0.2},   // Stab
    {0.4, 0.3, 0.45, 1.6},     // Bell
    {-0.15, 0.12, 0.0, 1.5},   // Pad
    {0.0, 0.9, 0.0, 0.4},      // Kick
    {0.05, 0.45, 0.0, 0.3},    // Snare
    {0.3, 0.18, 0.0, 0.12},    // Hat
    {0.3, 0.18, 0.0, 0.5},     // OpenHat
    {-0.25, 0.22, 0.0, 2.5},   // Crash
};

// The cast is the only link between a voice and its row, so the table must keep the order of
// TVoice.
const TVoiceMix& MixOf(TVoice voice) { return VoiceMix[static_cast<int>(voice)]; }

double Time(int i) { return static_cast<double>(i) / SampleRate; }

// Every note and hit fades to nothing over the last part of its ring, so none stops on a step.
TSignal Faded(TSignal sound, double ring)
{
    // The fade takes the last 40% of the ring, such as 0.1 s of the bass's 0.25 s. The minimum
    // keeps it inside a sound shorter than that.
    const int length = std::min(Samples(ring * 0.4), static_cast<int>(sound.size()));
    // Runs backwards from the end: i = 0 is the last sample and is multiplied by zero, and the
    // factor grows towards 1 further in.
    for (int i = 0; i < length; ++i)
        sound[sound.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(length);
    return sound;
}

TSignal LeadNote(const TLeadPreset& p, double hz, double length, double ring)
{
    TSignal out(Samples(length + ring));
    TOscillator pulse, saw, triangle, vibrato;
    TStateVariable filter;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Time(static_cast<int>(i));
        const double env = Adsr(t, length, p.Attack, p.Decay, p.Sustain, p.Release);
        // Vibrato stays out until VibratoDelay, then deepens over 0.15 s, so short notes keep a
        // steady pitch. The game lead starts wavering at 0.15 s and reaches full depth at 0.3 s.
        const double vib = 1.0 + p.VibratoDepth * std::clamp((t - p.VibratoDelay) / 0.15, 0.0, 1.0) * vibrato.Sine(5.5);
        const double f = hz * vib;
        const double raw = p.PulseMix * pulse.Pulse(f, p.PulseWidth) + p.SawMix * saw.Saw(f) + p.TriangleMix * triangle.Triangle(f);
        // The cutoff follows the written pitch, not the wavering one, so low and high notes get
        // the same brightness. A 440 Hz game note opens at 3520 Hz and closes towards 880 Hz.
        const double cutoff = hz * (p.CutoffTimes + p.CutoffEnvTimes * std::exp(-t / 0.08));
        out[i] = static_cast<float>(env * filter.Run(raw, cutoff, 0.8).Low);
    }
    return out;
}

TSignal BassNote(double hz, double length, double ring)
{
    TSignal out(Samples(length + ring));
    TOscillator body, edge;
    TStateVariable filter;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Time(static_cast<int>(i));
        // The envelope is given only 85% of the written length, which separates repeated bass
        // notes.
        const double env = Adsr(t, length * 0.85, 0.003, 0.15, 0.55, 0.04);
        const double raw = body.Triangle(hz) + 0.5 * edge.Pulse(hz, 0.5);
        // Unlike the lead's, this cutoff is in fixed hertz: it drops from 2300 towards 500, giving
        // each note a plucked start whatever its pitch.
        out[i] = static_cast<float>(env * filter.Run(raw, 500.0 + 1800.0 * std::exp(-t / 0.05), 0.9).Low);
    }
    return out;
}

TSignal StabNote(double hz, double length, double ring)
{
    TSignal out(Samples(length + ring));
    TOscillator a, b;
    TStateVariable filter;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Time(static_cast<int>(i));
        const double env = Adsr(t, length * 0.8, 0.002, 0.06, 0.4, 0.04);
        // The two pulses sit 0.3% below and above the pitch and drift against each other, about
        // 1.2 times a second at 200 Hz, which thickens the chord.
        const double raw = a.Pulse(hz * 0.997, 0.5) + b.Pulse(hz * 1.003, 0.4);
        out[i] = static_cast<float>(env * filter.Run(raw, 2600.0, 0.8).Low);
    }
    return out;
}

// Takes no note length: a bell is struck and dies away by itself, so the ring alone sets how long
// it sounds.
TSignal BellNote(double hz, double ring)
{
    TSignal out(Samples(ring));
    TOscillator partials[3];
    // The upper partials are not whole multiples of the pitch, which makes the tone metallic. They
    // are also quieter and die sooner, leaving the plain pitch at the end.
    constexpr double Ratio[3] = {1.0, 2.76, 5.4};
    constexpr double Level[3] = {1.0, 0.35, 0.15};
    constexpr double Decay[3] = {0.45, 0.18, 0.07};
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Time(static_cast<int>(i));
        double x = 0.0;
        for (int k = 0; k < 3; ++k)
            x += Level[k] * AttackDecay(t, 0.002, Decay[k]) * partials[k].Sine(hz * Ratio[k]);
        out[i] = static_cast<float>(x);
    }
    return out;
}

TSignal PadNote(double hz, double length, double ring)
{
    TSignal out(Samples(length + ring));
    TOscillator saws[3];
    constexpr double Detune[3] = {0.996, 1.0, 1.004};
    TStateVariable filter;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Time(static_cast<int>(i));
        // The slow 0.25 s attack lets held chords swell in behind the other parts.
        const double env = Adsr(t, length, 0.25, 1.0, 0.8, 0.4);
        double raw = 0.0;
        for (int k = 0; k < 3; ++k)
            raw += saws[k].Saw(hz * Detune[k]);
        out[i] = static_cast<float>(env * filter.Run(raw, 1300.0, 0.7).Low);
    }
    return out;
}

// The drum kit: every hit of a drum is the same sound, so each is made once.
TSignal Drum(TVoice voice)
{
    TSignal out(Samples(MixOf(voice).Ring));
    // A fixed seed per drum keeps the output the same on every run while giving each drum its own
    // noise; the kick, voice 6, gets 0xD6.
    TNoise noise(0xD0 + static_cast<uint32_t>(voice));
    TOscillator tone;
    TStateVariable filter, filter2;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Time(static_cast<int>(i));
        const double n = noise.Next();
        double x = 0.0;
        switch (voice) {
        case TVoice::Kick:
            // The pitch falls from 160 Hz towards 48 Hz within a few hundredths of a second, which
            // makes the thump; the very short noise burst below adds the click of the beater.
            x = tone.Sine(48.0 + 112.0 * std::exp(-t / 0.03)) * AttackDecay(t, 0.001, 0.16) +
                0.3 * filter.Run(n, 3000.0, 0.7).Low * AttackDecay(t, 0.0002, 0.002);
            break;
        case TVoice::Snare:
            x = 0.8 * filter.Run(n, 1900.0, 0.6).Band * AttackDecay(t, 0.001, 0.1) +
                0.35 * filter2.Run(n, 6000.0, 0.7).High * AttackDecay(t, 0.001, 0.05) +
                0.6 * tone.Sine(190.0) * AttackDecay(t, 0.001, 0.04);
            break;
        case TVoice::Hat:
            x = filter.Run(n, 7500.0, 0.7).High * AttackDecay(t, 0.0005, 0.022);
            break;
        case TVoice::OpenHat:
            x = filter.Run(n, 7000.0, 0.7).High * AttackDecay(t, 0.001, 0.16);
            break;
        case TVoice::Crash:
            x = (filter.Run(n, 4000.0, 0.7).High + 0.5 * filter2.Run(n, 6200.0, 1.5).Band) * AttackDecay(t, 0.002, 0.7);
            break;
        default:
            break;
        }
        out[i] = static_cast<float>(x);
    }
    return Faded(out, MixOf(voice).Ring);
}

// Relies on TVoice listing every drum from Kick onwards, after all the pitched voices.
bool IsDrum(TVoice voice) { return voice >= TVoice::Kick; }

// The drums array holds the hits in TVoice order from Kick. A hit ignores the note's pitch and
// length. Velocity is left to Render, so a result can serve notes of differing loudness.
TSignal PlayNote(const TNote& note, double secondsPerBeat, const TSignal* drums)
{
    if (IsDrum(note.Voice))
        return drums[static_cast<int>(note.Voice) - static_cast<int>(TVoice::Kick)];
    const double hz = MidiToHz(note.Midi);
    const double length = note.Beats * secondsPerBeat;
    const double ring = MixOf(note.Voice).Ring;
    switch (note.Voice) {
    // Leads are held a little short of their written length so that repeated notes are heard
    // apart; the ring is still added in full.
    case TVoice::Lead: return Faded(LeadNote(GameLead, hz, length * 0.92, ring), ring);
    case TVoice::SoftLead: return Faded(LeadNote(MenuLead, hz, length * 0.95, ring), ring);
    case TVoice::Bass: return Faded(BassNote(hz, length, ring), ring);
    case TVoice::Stab: return Faded(StabNote(hz, length, ring), ring);
    case TVoice::Bell: return Faded(BellNote(hz, ring), ring);
    default: return Faded(PadNote(hz, length, ring), ring);
    }
}

// A stereo ping-pong echo of the send bus, a dotted eighth apart. A looping track echoes
// around its end: the second pass starts with the echoes of the first pass's end.
void AddEcho(TStereo& mix, const TSignal& send, int delay, bool loops)
{
    const int length = static_cast<int>(send.size());
    TSignal left(length, 0.0f), right(length, 0.0f);
    // One filter serves both passes, so its state also carries over the seam. Only the left side
    // needs it, as the right is a copy of the filtered left.
    TOnePole warmth;
    for (int pass = 0; pass < (loops ? 2 : 1); ++pass)
        for (int i = 0; i < length; ++i) {
            // Both sides read one delay back. Leaving the filter aside, a send of 1 returns as 0.5
            // on the left, 0.4 on the right, 0.18 on the left and so on. The wrap below adds the
            // length once, so the delay must not exceed the track.
            int j = i - delay;
            if (j < 0) {
                if (!loops) {
                    left[i] = right[i] = 0.0f;
                    continue;
                }
                j += length;
            }
            // Assigns instead of adding, so the second pass replaces the first and does not double
            // the echo.
            left[i] = static_cast<float>(warmth.Low(0.5 * send[j] + 0.45 * right[j], 5000.0));
            right[i] = static_cast<float>(0.8 * left[j]);
        }
    for (int i = 0; i < length; ++i) {
        mix.Left[i] += left[i];
        mix.Right[i] += right[i];
    }
}

}  // namespace

TStereo Render(const TScore& score)
{
    const double secondsPerBeat = static_cast<double>(score.SamplesPerBeat) / SampleRate;
    const int body = score.Beats * score.SamplesPerBeat;
    // A looping track gets no tail, because its ringing is folded back onto the start.
    const int length = score.Loops ? body : body + Samples(score.TailSeconds);
    TStereo mix{TSignal(length, 0.0f), TSignal(length, 0.0f)};
    TSignal send(length, 0.0f);

    TSignal drums[5];
    for (int k = 0; k < 5; ++k)
        drums[k] = Drum(static_cast<TVoice>(static_cast<int>(TVoice::Kick) + k));
    // A tune repeats its notes a lot; each different one is played once.
    std::map<std::tuple<TVoice, int, double>, TSignal> played;

    for (const TNote& note : score.Notes) {
        const TVoiceMix& voice = MixOf(note.Voice);
        // Start and velocity are left out of the key because they are applied while mixing.
        const auto key = std::make_tuple(note.Voice, note.Midi, note.Beats);
        auto found = played.find(key);
        if (found == played.end())
            found = played.emplace(key, PlayNote(note, secondsPerBeat, drums)).first;
        const TSignal& sound = found->second;
        const double gain = note.Velocity * voice.Gain;
        // Equal-power panning: the angle runs from 0 to a quarter turn, and the root of two makes
        // the centre come out at 1 on both sides. The stab's -0.35 gives about 1.23 left and 0.69
        // right.
        const double angle = (voice.Pan + 1.0) * std::numbers::pi / 4.0;
        const float left = static_cast<float>(gain * std::cos(angle) * std::numbers::sqrt2);
        const float right = static_cast<float>(gain * std::sin(angle) * std::numbers::sqrt2);
        const float echo = static_cast<float>(gain * voice.EchoSend);
        const int first = static_cast<int>(std::lround(note.Beat * score.SamplesPerBeat));
        for (int i = 0; i < static_cast<int>(sound.size()); ++i) {
            int at = first + i;
            if (at >= length) {
                if (!score.Loops)
                    break;
                // The remainder, unlike a single subtraction, also copes with a sound longer than
                // the whole loop.
                at %= length;
            }
            mix.Left[at] += left * sound[i];
            mix.Right[at] += right * sound[i];
            send[at] += echo * sound[i];
        }
    }
    // Must follow the note loop, as the echo reads the complete send bus. At 17640 samples per
    // beat the delay is 13230 samples.
    AddEcho(mix, send, score.SamplesPerBeat * 3 / 4, score.Loops);

    // One peak is taken over both channels after the echo, so a single gain keeps the stereo
    // balance; the loudest sample ends up near 0.84.
    float peak = 0.0f;
    for (int i = 0; i < length; ++i)
        peak = std::max({peak, std::fabs(mix.Left[i]), std::fabs(mix.Right[i])});
    // Headroom for the MP3 coder, whose decoded waves overshoot the input a little.
    const float gain = static_cast<float>(std::pow(10.0, -1.5 / 20.0) / peak);
    for (int i = 0; i < length; ++i) {
        mix.Left[i] *= gain;
        mix.Right[i] *= gain;
    }
    return mix;
}

}  // namespace Music
