// The small synthesiser behind the sound effects and the music: oscillators, seeded noise,
// envelopes, filters, normalising and a WAVE writer. Everything works on float samples at
// SampleRate and is deterministic.
#pragma once

#include <cstdint>
#include <numbers>
#include <vector>

namespace Synth {

constexpr int SampleRate = 44100;
constexpr double TwoPi = 2.0 * std::numbers::pi;

using TSignal = std::vector<float>;

inline int Samples(double seconds) { return static_cast<int>(seconds * SampleRate + 0.5); }

double MidiToHz(double note);

// White noise from a fixed seed (xorshift32), so every build makes the same sounds.
class TNoise {
public:
    explicit TNoise(uint32_t seed) : State(seed ? seed : 1) {}
    uint32_t NextBits();
    double Next();           // -1 .. 1
    double Uniform();        // 0 .. 1
private:
    uint32_t State;
};

// A phase accumulator with band-limited (polyBLEP) saw and pulse waves.
class TOscillator {
public:
    double Sine(double hz);
    double Triangle(double hz);
    double Saw(double hz);
    double Pulse(double hz, double width);
    double Phase = 0.0;  // 0 .. 1
private:
    double Advance(double hz);
};

// One-pole smoothing filter.
class TOnePole {
public:
    double Low(double x, double cutoffHz);
private:
    double State = 0.0;
};

// The state-variable filter (trapezoidal, after Simper): low, band and high at once.
class TStateVariable {
public:
    struct TOut { double Low, Band, High; };
    TOut Run(double x, double cutoffHz, double q);
private:
    double Ic1 = 0.0, Ic2 = 0.0;
    double Cutoff = -1.0, Q = -1.0, K = 0.0, A1 = 0.0, A2 = 0.0, A3 = 0.0;
};

// Attack-decay envelope: linear rise over attack seconds, then exponential fall with the
// given time constant.
double AttackDecay(double t, double attack, double decay);

// Attack, decay to sustain, release after the note's length; all in seconds.
double Adsr(double t, double length, double attack, double decay, double sustain, double release);

// Mixes a small room (Schroeder reverb: four damped combs and two all-passes) into the signal;
// rt60 is the time in seconds the tail takes to fall by 60 dB.
void AddRoom(TSignal& signal, double rt60, double wet);

// Scales the signal so that its peak lies at peakDb dBFS.
void Normalise(TSignal& signal, double peakDb);

// Cross-fades the last fade samples into the first ones and drops them, so that the signal
// loops without a seam.
void MakeLoop(TSignal& signal, int fade);

// A RIFF WAVE file, PCM 16-bit mono at SampleRate.
std::vector<uint8_t> EncodeWave(const TSignal& signal);

// Float to 16-bit with rounding and clamping.
int16_t ToPcm16(double x);

}  // namespace Synth
