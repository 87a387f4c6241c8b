/*
 * Makes mono sounds sample by sample and turns the finished buffer into a WAVE file in memory.
 * Oscillators, noise and filters carry state from call to call, so one object serves one voice and
 * is called once per sample, in order; the envelopes are pure functions of time. AddRoom, MakeLoop
 * and Normalise then rework a whole TSignal in place, and EncodeWave only reads it. Normalise
 * belongs last before encoding, because the room and the cross-fade can raise the peak and
 * EncodeWave clips what exceeds full scale.
 */
#include "SoundSynth.h"

#include <algorithm>
#include <cmath>

namespace Synth {

// Note 69 gives 440 Hz and each 12 notes double it, so 81 gives 880; fractions of a note work too.
double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// A state of zero would stay zero for good, which is why the constructor turns seed 0 into 1.
uint32_t TNoise::NextBits()
{
    State ^= State << 13;
    State ^= State >> 17;
    State ^= State << 5;
    return State;
}

// Keeps the top 24 bits and divides by 2^24, so 0 can occur but 1 cannot.
double TNoise::Uniform() { return (NextBits() >> 8) * (1.0 / 16777216.0); }

double TNoise::Next() { return Uniform() * 2.0 - 1.0; }

namespace {

// The polyBLEP residual that rounds off a unit step at phase 0 of a wave of increment dt.
double PolyBlep(double t, double dt)
{
    // Just after the jump, t = 0 gives -1; Saw subtracts that from its own -1 and lands on 0,
    // halfway up the step.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

double TOscillator::Advance(double hz)
{
    // Returns the phase before the step, so the first sample uses the starting Phase; floor keeps
    // it within 0 to 1.
    const double current = Phase;
    Phase += hz / SampleRate;
    Phase -= std::floor(Phase);
    return current;
}

double TOscillator::Sine(double hz) { return std::sin(TwoPi * Advance(hz)); }

double TOscillator::Triangle(double hz)
{
    const double p = Advance(hz);
    return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
}

double TOscillator::Saw(double hz)
{
    const double dt = hz / SampleRate;
    const double p = Advance(hz);
    return 2.0 * p - 1.0 - PolyBlep(p, dt);
}

double TOscillator::Pulse(double hz, double width)
{
    const double dt = hz / SampleRate;
    const double p = Advance(hz);
    double value = p < width ? 1.0 : -1.0;
    value += PolyBlep(p, dt);
    // Moves the falling edge to phase 0 for PolyBlep: with width 0.25, p = 0.1 becomes -0.15 and
    // wraps to 0.85.
    double falling = p - width;
    falling -= std::floor(falling);
    value -= PolyBlep(falling, dt);
    return value;
}

double TOnePole::Low(double x, double cutoffHz)
{
    const double a = 1.0 - std::exp(-TwoPi * cutoffHz / SampleRate);
    State += a * (x - State);
    return State;
}

TStateVariable::TOut TStateVariable::Run(double x, double cutoffHz, double q)
{
    // The trapezoidal form stays stable for every cutoff and q, also while they move.
    if (cutoffHz != Cutoff || q != Q) {
        Cutoff = cutoffHz;
        Q = q;
        // The tangent grows without bound at half the sample rate, so the cutoff stops at 0.49 of
        // it. q must not be zero.
        const double g = std::tan(std::numbers::pi * std::min(cutoffHz, SampleRate * 0.49) / SampleRate);
        K = 1.0 / q;
        A1 = 1.0 / (1.0 + g * (g + K));
        A2 = g * A1;
        A3 = g * A2;
    }
    const double v3 = x - Ic2;
    const double v1 = A1 * Ic1 + A2 * v3;
    const double v2 = Ic2 + A2 * Ic1 + A3 * v3;
    Ic1 = 2.0 * v1 - Ic1;
    Ic2 = 2.0 * v2 - Ic2;
    return {v2, v1, x - K * v1 - v2};
}

double AttackDecay(double t, double attack, double decay)
{
    if (t < 0.0)
        return 0.0;
    if (t < attack)
        return t / attack;
    return std::exp(-(t - attack) / decay);
}

double Adsr(double t, double length, double attack, double decay, double sustain, double release)
{
    if (t < 0.0)
        return 0.0;
    auto held = [&](double u) {
        if (u < attack)
            return u / attack;
        return sustain + (1.0 - sustain) * std::exp(-(u - attack) / decay);
    };
    if (t < length)
        return held(t);
    // The release starts from the level reached at the note's end, even inside the attack: attack
    // 0.1 and length 0.05 fade from 0.5, without a jump.
    return held(length) * std::exp(-(t - length) / release);
}

void AddRoom(TSignal& signal, double rt60, double wet)
{
    constexpr double CombMs[] = {29.7, 37.1, 41.1, 43.7};
    constexpr double AllPassMs[] = {5.0, 1.7};
    // The tail is as long as the signal, so the caller must leave silence at the end for the room
    // to ring out.
    TSignal tail(signal.size(), 0.0f);
    for (double ms : CombMs) {
        const size_t delay = static_cast<size_t>(ms * SampleRate / 1000.0);
        // The gain per trip round the line that makes 60 dB in rt60 seconds: 29.7 ms with rt60 = 1
        // gives about 0.81.
        const double feedback = std::pow(10.0, -3.0 * ms / 1000.0 / rt60);
        std::vector<float> line(delay, 0.0f);
        TOnePole damping;
        for (size_t i = 0; i < signal.size(); ++i) {
            // The slot still holds what was written delay samples ago, so it must be read before
            // it is overwritten.
            float& slot = line[i % delay];
            const double out = slot;
            slot = static_cast<float>(signal[i] + feedback * damping.Low(out, 5000.0));
            tail[i] += static_cast<float>(out * 0.25);
        }
    }
    for (double ms : AllPassMs) {
        const size_t delay = static_cast<size_t>(ms * SampleRate / 1000.0);
        std::vector<float> line(delay, 0.0f);
        for (size_t i = 0; i < tail.size(); ++i) {
            float& slot = line[i % delay];
            const double delayed = slot;
            const double in = tail[i];
            slot = static_cast<float>(in + 0.7 * delayed);
            tail[i] = static_cast<float>(delayed - 0.7 * in);
        }
    }
    for (size_t i = 0; i < signal.size(); ++i)
        signal[i] += static_cast<float>(wet * tail[i]);
}

void Normalise(TSignal& signal, double peakDb)
{
    float peak = 0.0f;
    for (float x : signal)
        peak = std::max(peak, std::fabs(x));
    // Silence stays as it is; the gain would divide by zero.
    if (peak <= 0.0f)
        return;
    const float gain = static_cast<float>(std::pow(10.0, peakDb / 20.0) / peak);
    for (float& x : signal)
        x *= gain;
}

void MakeLoop(TSignal& signal, int fade)
{
    // fade must not exceed the signal's size, or this unsigned difference wraps round.
    const size_t length = signal.size() - static_cast<size_t>(fade);
    for (int i = 0; i < fade; ++i) {
        // The squares of both weights add up to 1, which holds the power level. The first sample
        // is nearly signal[length], the natural successor of the new last one.
        const double w = (i + 0.5) / fade;
        signal[i] = static_cast<float>(signal[i] * std::sqrt(w) + signal[length + i] * std::sqrt(1.0 - w));
    }
    signal.resize(length);
}

int16_t ToPcm16(double x)
{
    return static_cast<int16_t>(std::clamp(std::lround(x * 32767.0), -32768L, 32767L));
}

std::vector<uint8_t> EncodeWave(const TSignal& signal)
{
    const uint32_t dataBytes = static_cast<uint32_t>(signal.size() * 2);
    std::vector<uint8_t> out(44 + dataBytes);
    size_t at = 0;
    auto text = [&](const char* s) { for (int k = 0; k < 4; ++k) out[at++] = static_cast<uint8_t>(s[k]); };
    auto u16 = [&](uint32_t v) { out[at++] = v & 0xFF; out[at++] = (v >> 8) & 0xFF; };
    auto u32 = [&](uint32_t v) { u16(v & 0xFFFF); u16(v >> 16); };
    text("RIFF");
    // The RIFF size leaves out its own first 8 bytes: two samples make 4 data bytes, 40 here and a
    // file of 48.
    u32(36 + dataBytes);
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(1);               // PCM
    u16(1);               // mono
    u32(SampleRate);
    u32(SampleRate * 2);  // bytes per second
    u16(2);               // block align
    u16(16);              // bits per sample
    text("data");
    u32(dataBytes);
    for (float x : signal)
        u16(static_cast<uint16_t>(ToPcm16(x)));
    return out;
}

}  // namespace Synth
