// The nine sound effects of "snd.dxw", each built from noise, oscillators and filters.
#include "Catalogue.h"
#include "MakeData.h"
#include "SoundSynth.h"

#include <algorithm>
#include <cmath>

using namespace Synth;

namespace {

constexpr double PeakDb = -1.0;

double Time(int i) { return static_cast<double>(i) / SampleRate; }

// A pitch that glides exponentially from `from` to `to` with time constant tau.
double Glide(double t, double from, double to, double tau) { return to + (from - to) * std::exp(-t / tau); }

// Short bursts of band-passed noise scattered over [start, end), thinning out and fading: the
// crinkle of paper, the debris of a blast.
void AddGrains(TSignal& out, TNoise& noise, int count, double start, double end, double grainLength,
               double centreHz, double level)
{
    for (int g = 0; g < count; ++g) {
        const double u = noise.Uniform();
        const double at = start + (end - start) * u * u;
        const double amplitude = level * (1.0 - u) * (0.4 + 0.6 * noise.Uniform());
        const double hz = centreHz * (0.6 + 0.8 * noise.Uniform());
        TStateVariable filter;
        const int first = Samples(at);
        const int length = Samples(grainLength);
        for (int i = 0; i < length && first + i < static_cast<int>(out.size()); ++i) {
            const double t = Time(i);
            out[first + i] += static_cast<float>(amplitude * AttackDecay(t, 0.0003, grainLength / 4.0) *
                                                 filter.Run(noise.Next(), hz, 2.0).Band);
        }
    }
}

// A fade to silence over the last `seconds`, so that no effect ends on a step.
void FadeTail(TSignal& out, double seconds)
{
    const int length = std::min(Samples(seconds), static_cast<int>(out.size()));
    for (int i = 0; i < length; ++i)
        out[out.size() - 1 - i] *= static_cast<float>(static_cast<double>(i) / length);
}

// A rolled newspaper slapping the desk: a papery crack, a dull body and a crinkle after.
TSignal TruthPaper()
{
    TSignal out(Samples(0.35));
    TNoise noise(0x7A9E);
    TStateVariable paper, body;
    TOscillator thump;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Time(static_cast<int>(i));
        const double n = noise.Next();
        const double crack = paper.Run(n, 2200.0, 0.9).Band * AttackDecay(t, 0.0008, 0.022);
        const double dull = body.Run(n, 500.0, 0.7).Low * AttackDecay(t, 0.002, 0.045);
        const double low = thump.Sine(Glide(t, 180.0, 110.0, 0.02)) * AttackDecay(t, 0.001, 0.03);
        out[i] = static_cast<float>(1.4 * crack + 0.9 * dull + 0.35 * low);
    }
    AddGrains(out, noise, 28, 0.015, 0.25, 0.006, 4200.0, 0.35);
    AddRoom(out, 0.25, 0.15);
    FadeTail(out, 0.05);
    return out;
}

// A plastic fly swatter: a short swish and a sharp snap with the ring of the plastic blade.
TSignal FlySwatter()
{
    TSignal out(Samples(0.3));
    TNoise noise(0xF1E5);
    TStateVariable swish, snap;
    TOscillator modes[3], whack;
    constexpr double SnapAt = 0.045;
    constexpr double ModeHz[3] = {1270.0, 2930.0, 4480.0};
    constexpr double ModeDecay[3] = {0.03, 0.018, 0.01};
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Time(static_cast<int>(i));
        const double n = noise.Next();
        double x = 0.0;
        if (t < SnapAt + 0.01) {
            const double rise = std::min(t / SnapAt, 1.0);
            x += 0.35 * rise * rise * swish.Run(n, 700.0 + 2800.0 * rise, 1.5).Band * (t < SnapAt ? 1.0 : 1.0 - (t - SnapAt) / 0.01);
        }
        const double s = t - SnapAt;
        if (s >= 0.0) {
            x += 1.2 * snap.Run(n, 3500.0, 0.7).High * AttackDecay(s, 0.0002, 0.004);
            for (int m = 0; m < 3; ++m)
                x += 0.45 * modes[m].Sine(ModeHz[m]) * AttackDecay(s, 0.0003, ModeDecay[m]);
            x += 0.7 * whack.Sine(Glide(s, 260.0, 170.0, 0.015)) * AttackDecay(s, 0.0005, 0.025);
        }
        out[i] = static_cast<float>(x);
    }
    AddRoom(out, 0.2, 0.12);
    FadeTail(out, 0.04);
    return out;
}

// A hammer on a wooden desk: a deep falling thud, the knock of the head and the ring of the wood.
TSignal Hammer()
{
    TSignal out(Samples(0.5));
    TNoise noise(0x4A33);
    TStateVariable knock;
    TOscillator thud, wood[3];
    constexpr double WoodHz[3] = {310.0, 730.0, 1630.0};
    constexpr double WoodDecay[3] = {0.08, 0.045, 0.022};
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Time(static_cast<int>(i));
        double x = 1.0 * thud.Sine(Glide(t, 150.0, 62.0, 0.05)) * AttackDecay(t, 0.001, 0.13);
        x += 0.8 * knock.Run(noise.Next(), 1400.0, 0.8).Low * AttackDecay(t, 0.0003, 0.012);
        for (int m = 0; m < 3; ++m)
            x += 0.22 * wood[m].Sine(WoodHz[m]) * AttackDecay(t, 0.0005, WoodDecay[m]);
        out[i] = static_cast<float>(std::tanh(1.6 * x));
    }
    AddRoom(out, 0.3, 0.12);
    FadeTail(out, 0.06);
    return out;
}

// A pistol shot: a sharp crack, a falling blast and the room answering.
TSignal Pistol()
{
    TSignal out(Samples(0.9));
    TNoise noise(0x9157);
    TStateVariable blast, crack;
    TOscillator thump;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Time(static_cast<int>(i));
        const double n = noise.Next();
        double x = 1.3 * crack.Run(n, 2500.0, 0.7).High * AttackDecay(t, 0.0001, 0.005);
        x += 1.0 * blast.Run(n, Glide(t, 6000.0, 350.0, 0.03), 0.8).Low * AttackDecay(t, 0.0005, 0.07);
        x += 0.7 * thump.Sine(Glide(t, 110.0, 48.0, 0.04)) * AttackDecay(t, 0.001, 0.09);
        out[i] = static_cast<float>(std::tanh(1.8 * x));
    }
    AddRoom(out, 0.7, 0.35);
    FadeTail(out, 0.15);
    return out;
}

// An explosion: a crack, a roar that darkens as it falls, a sub-bass boom, a rolling rumble
// and flying debris. Both blasts of the game share it at different sizes.
struct TBlast {
    double Length, RoarDecay, BoomFromHz, BoomToHz, BoomDecay, RumbleHz, RumbleDecay, EchoAt;
    int Debris;
    uint32_t Seed;
};

TSignal Blast(const TBlast& p)
{
    TSignal out(Samples(p.Length));
    TNoise noise(p.Seed);
    TStateVariable crack, roar, rumble, rumble2;
    TOscillator boom, roll[3];
    for (TOscillator& wave : roll)
        wave.Phase = noise.Uniform();
    constexpr double RollHz[3] = {2.3, 3.7, 5.9};
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Time(static_cast<int>(i));
        const double n = noise.Next();
        double rolling = 1.0;
        for (int k = 0; k < 3; ++k)
            rolling += 0.22 * roll[k].Sine(RollHz[k]);
        double x = 1.2 * crack.Run(n, 3000.0, 0.7).High * AttackDecay(t, 0.0001, 0.006);
        double roarEnv = AttackDecay(t, 0.002, p.RoarDecay);
        if (p.EchoAt > 0.0)
            roarEnv += 0.6 * AttackDecay(t - p.EchoAt, 0.01, p.RoarDecay);
        x += 1.1 * roar.Run(n, Glide(t, 3500.0, 180.0, 0.12), 0.8).Low * roarEnv;
        x += 1.0 * boom.Sine(Glide(t, p.BoomFromHz, p.BoomToHz, p.BoomDecay * 0.6)) * AttackDecay(t, 0.003, p.BoomDecay);
        const double deep = rumble2.Run(rumble.Run(n, p.RumbleHz, 0.8).Low, p.RumbleHz, 0.8).Low;
        x += 5.0 * deep * rolling * AttackDecay(t, 0.03, p.RumbleDecay);
        out[i] = static_cast<float>(std::tanh(1.5 * x));
    }
    AddGrains(out, noise, p.Debris, 0.05, p.Length * 0.6, 0.012, 1800.0, 0.3);
    AddRoom(out, 1.2, 0.3);
    FadeTail(out, p.Length * 0.2);
    return out;
}

// A spray can's hiss, one second that loops without a seam while the spray is held.
TSignal Spray()
{
    constexpr double LoopLength = 1.0;
    constexpr double Fade = 0.1;
    TSignal out(Samples(LoopLength + Fade));
    TNoise noise(0x6A2);
    TStateVariable hiss, nozzle;
    TOnePole soften;
    TOscillator flutter;
    for (size_t i = 0; i < out.size(); ++i) {
        const double n = noise.Next();
        // The flutter makes whole cycles within the loop, so it too wraps without a step.
        const double level = 1.0 + 0.06 * flutter.Sine(4.0 / LoopLength);
        const double x = hiss.Run(n, 2600.0, 0.7).High + 0.6 * nozzle.Run(n, 6500.0, 3.0).Band;
        out[i] = static_cast<float>(level * soften.Low(x, 12000.0));
    }
    MakeLoop(out, Samples(Fade));
    return out;
}

// A fly taking off: a buzz that rises in pitch and loudness and flies away.
TSignal FlyBuzz()
{
    TSignal out(Samples(0.6));
    TNoise noise(0x6606);
    TOscillator wing, vibrato, beat;
    TStateVariable body;
    TOnePole jitter;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Time(static_cast<int>(i));
        const double wobble = 0.03 * vibrato.Sine(11.0) + 0.3 * jitter.Low(noise.Next(), 30.0);
        const double hz = (170.0 + 150.0 * std::pow(t / 0.6, 0.7)) * (1.0 + wobble);
        const double raw = wing.Pulse(hz, 0.28);
        const double tone = body.Run(raw, 900.0 + 900.0 * t / 0.6, 1.6).Band + 0.25 * raw;
        const double level = std::min(t / 0.05, 1.0) * (t < 0.35 ? 1.0 : std::pow(1.0 - (t - 0.35) / 0.25, 1.5));
        out[i] = static_cast<float>(tone * level * (1.0 + 0.15 * beat.Sine(hz / 4.0)));
    }
    return out;
}

// The fanfare of a new weapon: a brass arpeggio up the major chord that lands on a held chord.
TSignal Fanfare()
{
    struct TNote { double At, Length, Midi, Level; };
    constexpr TNote Notes[] = {
        {0.00, 0.11, 67, 0.8},  // G4
        {0.10, 0.11, 72, 0.8},  // C5
        {0.20, 0.11, 76, 0.8},  // E5
        {0.30, 0.55, 79, 1.0},  // G5, held
        {0.30, 0.55, 72, 0.6},  // C5 beneath
        {0.30, 0.55, 76, 0.6},  // E5 beneath
        {0.30, 0.55, 84, 0.45}, // C6 on top
    };
    TSignal out(Samples(1.05));
    for (const TNote& note : Notes) {
        TOscillator saw1, saw2, vibrato;
        TStateVariable filter;
        const int first = Samples(note.At);
        const double baseHz = MidiToHz(note.Midi);
        for (int i = 0; first + i < static_cast<int>(out.size()); ++i) {
            const double t = Time(i);
            if (t > note.Length + 0.5)
                break;
            const double env = Adsr(t, note.Length, 0.012, 0.08, 0.7, 0.07);
            const double scoop = 1.0 - 0.02 * std::exp(-t / 0.02);
            const double vib = 1.0 + 0.005 * std::min(std::max(t - 0.12, 0.0) / 0.1, 1.0) * vibrato.Sine(5.5);
            const double hz = baseHz * scoop * vib;
            const double raw = saw1.Saw(hz) + saw2.Saw(hz * 1.004);
            const double cutoff = baseHz * (1.5 + 6.0 * env);
            out[first + i] += static_cast<float>(note.Level * env * filter.Run(raw, cutoff, 0.9).Low);
        }
    }
    AddRoom(out, 0.6, 0.25);
    FadeTail(out, 0.08);
    return out;
}

constexpr TBlast GrenadeBlast = {1.5, 0.22, 75.0, 36.0, 0.35, 140.0, 0.5, 0.0, 40, 0x6E4A};
constexpr TBlast RedButtonBlast = {2.8, 0.45, 55.0, 24.0, 0.9, 90.0, 1.0, 0.14, 90, 0x5E9E};

}  // namespace

std::vector<TWaveItem> MakeSoundEffects()
{
    struct TEffect {
        TSound Sound;
        TSignal (*Make)();
    };
    static const TEffect Effects[] = {
        {Sounds::Newspaper, TruthPaper},
        {Sounds::Swatter, FlySwatter},
        {Sounds::Hammer, Hammer},
        {Sounds::Pistol, Pistol},
        {Sounds::Grenade, [] { return Blast(GrenadeBlast); }},
        {Sounds::Spray, Spray},
        {Sounds::Buzz, FlyBuzz},
        {Sounds::RedButton, [] { return Blast(RedButtonBlast); }},
        {Sounds::NewWeapon, Fanfare},
    };
    // The game finds each by its catalogue name when the data is loaded.
    static_assert(std::size(Effects) == std::size(AllSounds), "every sound of the catalogue is made, once");
    std::vector<TWaveItem> items;
    for (const TEffect& effect : Effects) {
        TSignal signal = effect.Make();
        Normalise(signal, PeakDb);
        items.push_back({effect.Sound.Name, effect.Sound.Looped, EncodeWave(signal)});
    }
    return items;
}
