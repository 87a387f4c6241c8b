// The two tunes. Each is a row of sections; a section is a chord chart and a melody, and the
// bass, chord stabs, bells, pad and drums are played from the chart by the tune's style.
//
// Melodies are written in eighth notes: a note name with octave ("c5", "f#5", "bb4") or "r" for
// a rest, optionally ":n" for n eighths; "|" closes a bar, which must hold exactly eight.
// Chord charts hold one bar per "|"-separated field; two chords in a bar share it equally.
#include "Music.h"
#include "SoundSynth.h"

#include <cctype>
#include <sstream>
#include <stdexcept>
#include <string>

namespace Music {
namespace {

constexpr int EighthsPerBar = 8;

struct TChord {
    int Root;  // pitch class, 0 = C
    bool Minor;
    bool Seventh;
};

enum class TDrums : uint8_t { None, Hats, Light, Full, Final };

enum TPart : uint8_t {
    Bass = 1,
    Stabs = 2,
    BellArpeggio = 4,  // bells climbing the chord in eighths
    BellDouble = 8,    // bells an octave above the melody
    PadChords = 16,
    Fill = 32,         // a snare roll into the next section
    CrashIn = 64,      // a cymbal on the section's first beat
};

struct TSection {
    const char* Chords;
    const char* Melody;
    uint8_t Parts;
    TDrums Drums;
};

enum TInterval : uint8_t { Root, Third, Fifth, Octave };

struct TBassStep {
    double Eighth, Eighths;
    TInterval Interval;
};

struct TStyle {
    double Bpm;
    TVoice Lead;
    std::vector<TBassStep> BassLine;    // one bar
    std::vector<double> StabEighths;    // one bar
    double StabLength;                  // in eighths
};

int PitchClass(char letter)
{
    constexpr int Classes[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    if (letter < 'a' || letter > 'g')
        throw std::logic_error(std::string("bad note letter ") + letter);
    return Classes[letter - 'a'];
}

TChord ParseChord(const std::string& symbol)
{
    if (symbol.empty() || symbol[0] < 'A' || symbol[0] > 'G')
        throw std::logic_error("bad chord " + symbol);
    TChord chord{PitchClass(static_cast<char>(std::tolower(symbol[0]))), false, false};
    size_t at = 1;
    if (at < symbol.size() && (symbol[at] == '#' || symbol[at] == 'b'))
        chord.Root = (chord.Root + (symbol[at++] == '#' ? 1 : 11)) % 12;
    if (at < symbol.size() && symbol[at] == 'm')
        chord.Minor = true, ++at;
    if (at < symbol.size() && symbol[at] == '7')
        chord.Seventh = true, ++at;
    if (at != symbol.size())
        throw std::logic_error("bad chord " + symbol);
    return chord;
}

// The chart as one chord per eighth.
std::vector<TChord> ParseChart(const char* chart)
{
    std::vector<TChord> perEighth;
    std::stringstream bars(chart);
    std::string bar;
    while (std::getline(bars, bar, '|')) {
        std::stringstream symbols(bar);
        std::vector<TChord> chords;
        std::string symbol;
        while (symbols >> symbol)
            chords.push_back(ParseChord(symbol));
        if (chords.empty() || EighthsPerBar % chords.size() != 0)
            throw std::logic_error(std::string("bad bar in chart ") + chart);
        for (int e = 0; e < EighthsPerBar; ++e)
            perEighth.push_back(chords[e * chords.size() / EighthsPerBar]);
    }
    return perEighth;
}

struct TMelodyNote {
    double Eighth, Eighths;
    int Midi;
};

// The notes of a melody, which must fill `eighths` exactly (an empty melody is silence).
std::vector<TMelodyNote> ParseMelody(const char* melody, int eighths)
{
    std::vector<TMelodyNote> notes;
    // A bar line may touch its note where two string pieces of a melody meet ("r:2 |d5").
    std::string spaced;
    for (const char* c = melody; *c != '\0'; ++c)
        spaced += *c == '|' ? std::string(" | ") : std::string(1, *c);
    std::stringstream tokens(spaced);
    std::string token;
    int at = 0;
    while (tokens >> token) {
        if (token == "|") {
            if (at % EighthsPerBar != 0)
                throw std::logic_error("bar of wrong length before eighth " + std::to_string(at) + " in " + melody);
            continue;
        }
        const size_t colon = token.find(':');
        const std::string pitch = token.substr(0, colon);
        const int length = colon == std::string::npos ? 1 : std::stoi(token.substr(colon + 1));
        if (pitch != "r") {
            size_t p = 1;
            int pc = PitchClass(pitch[0]);
            if (pitch[p] == '#' || pitch[p] == 'b')
                pc += pitch[p++] == '#' ? 1 : -1;
            const int octave = pitch[p] - '0';
            notes.push_back({static_cast<double>(at), static_cast<double>(length), 12 * (octave + 1) + pc});
        }
        at += length;
    }
    if (at != 0 && at != eighths)
        throw std::logic_error("melody of " + std::to_string(at) + " eighths over a chart of " + std::to_string(eighths));
    return notes;
}

// The chord's tones from the lowest at or above `floor`: root, third, fifth (and seventh).
std::vector<int> Voicing(const TChord& chord, int floor)
{
    const int root = floor + ((chord.Root - floor) % 12 + 12) % 12;
    std::vector<int> tones = {root, root + (chord.Minor ? 3 : 4), root + 7};
    if (chord.Seventh)
        tones.push_back(root + 10);
    return tones;
}

int IntervalOf(const TChord& chord, TInterval interval)
{
    switch (interval) {
    case Root: return 0;
    case Third: return chord.Minor ? 3 : 4;
    case Fifth: return 7;
    case Octave: return 12;
    }
    return 0;
}

class TArranger {
public:
    explicit TArranger(const TStyle& style) : Style(style), Humanise(0x5EC7) {}

    void Add(const TSection& section);
    TScore Finish(bool loops, double tailSeconds);

private:
    void Note(double eighth, double eighths, int midi, double velocity, TVoice voice)
    {
        Notes.push_back({(Start + eighth) / 2.0, eighths / 2.0, midi, velocity, voice});
    }
    double Vary(double velocity) { return velocity * (0.9 + 0.1 * Humanise.Uniform()); }
    void AddDrums(const TSection& section, int bars);

    const TStyle& Style;
    Synth::TNoise Humanise;
    std::vector<TNote> Notes;
    double Start = 0.0;  // in eighths
};

void TArranger::Add(const TSection& section)
{
    const std::vector<TChord> chart = ParseChart(section.Chords);
    const int eighths = static_cast<int>(chart.size());
    const int bars = eighths / EighthsPerBar;
    for (const TMelodyNote& n : ParseMelody(section.Melody, eighths)) {
        Note(n.Eighth, n.Eighths, n.Midi, 0.8, Style.Lead);
        if (section.Parts & BellDouble)
            Note(n.Eighth, n.Eighths, n.Midi + 12, 0.35, TVoice::Bell);
    }
    for (int bar = 0; bar < bars; ++bar) {
        const int first = bar * EighthsPerBar;
        if (section.Parts & Bass)
            for (const TBassStep& step : Style.BassLine) {
                const TChord& chord = chart[first + static_cast<int>(step.Eighth)];
                Note(first + step.Eighth, step.Eighths, Voicing(chord, 36)[0] + IntervalOf(chord, step.Interval), 0.9, TVoice::Bass);
            }
        if (section.Parts & Stabs)
            for (double e : Style.StabEighths)
                for (int tone : Voicing(chart[first + static_cast<int>(e)], 55))
                    Note(first + e, Style.StabLength, tone, Vary(0.45), TVoice::Stab);
        if (section.Parts & BellArpeggio)
            for (int e = 0; e < EighthsPerBar; ++e) {
                constexpr int Climb[EighthsPerBar] = {0, 1, 2, 3, 2, 1, 0, 1};
                std::vector<int> tones = Voicing(chart[first + e], 72);
                tones.resize(3);
                tones.push_back(tones[0] + 12);
                Note(first + e, 1.0, tones[Climb[e]], Vary(0.3), TVoice::Bell);
            }
    }
    if (section.Parts & PadChords) {
        // One held chord for every run of equal chords in the chart.
        int from = 0;
        for (int e = 1; e <= eighths; ++e) {
            const bool same = e < eighths && chart[e].Root == chart[from].Root && chart[e].Minor == chart[from].Minor &&
                              chart[e].Seventh == chart[from].Seventh;
            if (same)
                continue;
            for (int tone : Voicing(chart[from], 52))
                Note(from, e - from, tone, 0.3, TVoice::Pad);
            from = e;
        }
    }
    AddDrums(section, bars);
    Start += eighths;
}

void TArranger::AddDrums(const TSection& section, int bars)
{
    if (section.Parts & CrashIn)
        Note(0, 1, 0, 0.7, TVoice::Crash);
    for (int bar = 0; bar < bars; ++bar) {
        const int first = bar * EighthsPerBar;
        const bool lastBar = bar == bars - 1;
        switch (section.Drums) {
        case TDrums::None:
            break;
        case TDrums::Hats:
            for (int e = 0; e < EighthsPerBar; ++e)
                Note(first + e, 0.5, 0, Vary(e % 2 ? 0.35 : 0.22), TVoice::Hat);
            break;
        case TDrums::Light:
            Note(first, 1, 0, 0.8, TVoice::Kick);
            Note(first + 4, 1, 0, 0.5, TVoice::Snare);
            for (int e = 0; e < EighthsPerBar; e += 2)
                Note(first + e + 1, 0.5, 0, Vary(0.35), TVoice::Hat);
            break;
        case TDrums::Full:
            Note(first, 1, 0, 1.0, TVoice::Kick);
            Note(first + 4, 1, 0, 0.9, TVoice::Kick);
            if (bar % 2)
                Note(first + 5, 1, 0, 0.6, TVoice::Kick);
            Note(first + 2, 1, 0, 0.8, TVoice::Snare);
            if (!(lastBar && (section.Parts & Fill)))
                Note(first + 6, 1, 0, 0.8, TVoice::Snare);
            for (int e = 0; e < EighthsPerBar; ++e) {
                if (e == 7 && bar % 2)
                    Note(first + e, 1, 0, 0.4, TVoice::OpenHat);
                else
                    Note(first + e, 0.5, 0, Vary(e % 2 ? 0.45 : 0.3), TVoice::Hat);
            }
            break;
        case TDrums::Final:
            if (bar == 0) {
                Note(first, 1, 0, 1.0, TVoice::Kick);
                Note(first, 1, 0, 0.9, TVoice::Crash);
            }
            break;
        }
        if (lastBar && (section.Parts & Fill))
            for (int k = 0; k < 4; ++k)
                Note(first + 6 + 0.5 * k, 0.5, 0, 0.45 + 0.12 * k, TVoice::Snare);
    }
}

TScore TArranger::Finish(bool loops, double tailSeconds)
{
    TScore score;
    // A whole number of samples per beat keeps every bar the same length to the sample.
    score.SamplesPerBeat = static_cast<int>(Synth::SampleRate * 60.0 / Style.Bpm + 0.5);
    score.Beats = static_cast<int>(Start / 2.0);
    score.Loops = loops;
    score.TailSeconds = tailSeconds;
    score.Notes = std::move(Notes);
    return score;
}

// The game tune: G major at 150 beats a minute, a bouncy lead over an oom-pah bass and
// off-beat chords; 48 bars whose last bar leads back into the first.
const char* const GameA =
    "d5 g5 b5:2 a5 g5 d5:2 | e5 g5 c6:2 b5 a5 g5:2 | b5:2 a5 g5 a5 b5 d6:2 | a5:4 f#5:2 r:2 |"
    "d5 g5 b5:2 a5 g5 d5:2 | e5 g5 c6:2 e6:2 d6 c6 | b5 a5 g5 f#5 a5:2 c6:2 | b5:2 g5:2 g5:2 r:2 |";
const char* const GameA2 =
    "d5 g5 b5:2 a5 g5 d5:2 | e5 g5 c6:2 b5 a5 g5:2 | b5:2 a5 g5 a5 b5 d6:2 | a5:4 f#5:2 r:2 |"
    "e5 g5 b5:2 e6:2 d6 b5 | c6 b5 a5 g5 e5:2 g5:2 | f#5 g5 a5 b5 c6:2 b5 a5 | a5:2 f#5 d5 c5:2 d5:2 |";
const char* const GameB =
    "b5 r b5 r g5 a5 b5:2 | c6 b5 a5 g5 f#5:2 e5:2 | e5 r e5 g5 c6:2 b5 a5 | a5:2 f#5:2 d5:4 |"
    "b5 r b5 r g5 a5 b5:2 | e6:2 d6 c6 b5:2 g5:2 | a5 b5 c6 a5 e5:2 c6:2 | d6:3 c6 b5:2 a5:2 |";
const char* const GameC =
    "e5:3 g5 c6:4 | d6:3 c6 a5:4 | b5:3 a5 f#5:2 d5:2 | g5:6 r:2 |"
    "a5:3 c6 e6:4 | d6:2 c6 b5 a5:2 f#5:2 | g5:2 b5:2 d6:2 g6:2 | f#6:2 e6 d6 c6 a5 f#5 a5 |";

const char* const GameChartA = "G | C | G | D | G | C | D | G";
const char* const GameChartA2 = "G | C | G | D | Em | C | D | D7";
const char* const GameChartB = "Em | Em | C | D | Em | Em | Am | D";
const char* const GameChartC = "C | D | Bm | Em | Am | D | G | D7";

// The menu tune: C major at 120 beats a minute, gentler, with a bell intro and a final chord.
const char* const MenuA =
    "e5:2 g5:2 c6:3 b5 | a5:2 e5:2 c5:4 | f5:2 a5:2 c6:2 a5 f5 | g5:6 r:2 |"
    "e5:2 g5:2 c6:3 d6 | e6:2 d6 c6 a5:4 | f5 a5 d6:2 b5:2 g5 f5 | e5:4 c5:2 r:2 |";
const char* const MenuB =
    "a5 c6 f6:2 e6 d6 c6:2 | b5 d6 g6:2 f6 e6 d6:2 | e6:2 b5:2 g5:2 b5:2 | c6:4 a5:2 r:2 |"
    "d6 c6 a5 f5 d5:2 f5:2 | g5 a5 b5 d6 g6:2 f6:2 | e6:2 c6:2 g5:2 e5:2 | d5:2 f5:2 b5:2 d6:2 |";
const char* const MenuOutro = "a5:2 c6:2 f6:4 | d6:2 b5:2 g5:2 b5:2 | a5:2 f5:2 e5:2 d5:2 | d5:4 b4:2 d5:2 |";
const char* const MenuFinal = "c5:8 | r:8 |";

const char* const MenuChartA = "C | Am | F | G | C | Am | Dm G | C";
const char* const MenuChartB = "F | G | Em | Am | Dm | G | C | G7";

}  // namespace

TScore GameScore()
{
    const TStyle style{150.0, TVoice::Lead,
                       {{0, 1.5, Root}, {2, 1, Fifth}, {3, 1, Octave}, {4, 1.5, Root}, {6, 1, Fifth}, {7, 1, Third}},
                       {1, 3, 5, 7}, 0.5};
    const TSection sections[] = {
        {GameChartA, GameA, Bass | Stabs | CrashIn, TDrums::Full},
        {GameChartA2, GameA2, Bass | Stabs | BellArpeggio | Fill, TDrums::Full},
        {GameChartB, GameB, Bass | Stabs | CrashIn, TDrums::Full},
        {GameChartB, GameB, Bass | Stabs | BellDouble | Fill, TDrums::Full},
        {GameChartC, GameC, Bass | PadChords | BellArpeggio | CrashIn | Fill, TDrums::Light},
        {GameChartA2, GameA2, Bass | Stabs | BellDouble | CrashIn | Fill, TDrums::Full},
    };
    TArranger arranger(style);
    for (const TSection& section : sections)
        arranger.Add(section);
    return arranger.Finish(true, 0.0);
}

TScore MenuScore()
{
    const TStyle style{120.0, TVoice::SoftLead,
                       {{0, 3, Root}, {3, 1, Root}, {4, 3, Fifth}, {7, 1, Third}},
                       {2, 6}, 1.0};
    const TSection sections[] = {
        {"C | Am | F | G", "", Bass | BellArpeggio | PadChords, TDrums::Hats},
        {MenuChartA, MenuA, Bass | Stabs | CrashIn, TDrums::Light},
        {MenuChartB, MenuB, Bass | Stabs | BellArpeggio | PadChords | CrashIn | Fill, TDrums::Full},
        {MenuChartA, MenuA, Bass | Stabs | BellDouble | CrashIn, TDrums::Full},
        {"F | G | Dm | G7", MenuOutro, Bass | Stabs | PadChords | Fill, TDrums::Full},
        {"C | C", MenuFinal, PadChords, TDrums::Final},
    };
    TArranger arranger(style);
    for (const TSection& section : sections)
        arranger.Add(section);
    TScore score = arranger.Finish(false, 3.5);
    // The last chord's bass rings under the held chord.
    score.Notes.push_back({static_cast<double>(score.Beats - 8), 8.0, 36, 0.9, TVoice::Bass});
    return score;
}

}  // namespace Music
