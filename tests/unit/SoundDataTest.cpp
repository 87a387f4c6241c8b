// The sounds and music that the data tool leaves in the build folder: "snd.dxw" holds exactly the
// game's nine effects as audible, unclipped 16-bit PCM, only the spray loops, and its loop has no
// dip at the seam; both MP3 tracks load in SDL_mixer and last as long as they should, and the game
// music carries the LAME tag that lets the decoder drop the encoder's delay and padding, so that
// seeking back to the start at its end joins without a gap.
#include "Collections.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

// An unset or empty SKITTERS_DATA falls back to the current directory.
std::string DataFolder()
{
    const char* folder = std::getenv("SKITTERS_DATA");
    return folder && *folder ? folder : ".";
}

// A file that cannot be opened gives an empty vector, since iterators over a failed stream are at
// their end from the start. Callers notice it by the emptiness or the size of the result.
std::vector<uint8_t> ReadFile(const std::string& name)
{
    std::ifstream file(DataFolder() + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Reads a little-endian number of up to four bytes, the last byte first so that it ends up
// highest: 44 AC 00 00 gives 0xAC44, which is 44100. The checked at() throws on a read past the
// end.
uint32_t Le(const std::vector<uint8_t>& b, size_t at, int bytes)
{
    uint32_t v = 0;
    for (int k = bytes - 1; k >= 0; --k)
        v = (v << 8) | b.at(at + k);
    return v;
}

// The big-endian counterpart, as MP3 tags store their numbers: 24 03 E8 gives 0x2403E8.
uint32_t Be(const std::vector<uint8_t>& b, size_t at, int bytes)
{
    uint32_t v = 0;
    for (int k = 0; k < bytes; ++k)
        v = (v << 8) | b.at(at + k);
    return v;
}

// The samples of a RIFF WAVE file that must be PCM 16-bit mono or stereo at 44100 Hz.
std::vector<int16_t> PcmSamples(const std::vector<uint8_t>& wave)
{
    EXPECT_GE(wave.size(), 44u);
    EXPECT_EQ(0, std::memcmp(wave.data(), "RIFF", 4));
    EXPECT_EQ(0, std::memcmp(wave.data() + 8, "WAVE", 4));
    // The RIFF size field leaves out its own four bytes and the four of the "RIFF" mark before it.
    EXPECT_EQ(Le(wave, 4, 4) + 8, wave.size());
    std::vector<int16_t> samples;
    bool format = false;
    // Chunks may come in any order and unknown ones are stepped over. The loop needs a full
    // eight-byte chunk header, so a shorter tail ends it.
    for (size_t at = 12; at + 8 <= wave.size();) {
        const uint32_t size = Le(wave, at + 4, 4);
        const size_t body = at + 8;
        if (body + size > wave.size()) {
            ADD_FAILURE() << "chunk runs past the end of the wave";
            break;
        }
        if (std::memcmp(wave.data() + at, "fmt ", 4) == 0) {
            EXPECT_EQ(1u, Le(wave, body, 2)) << "PCM";
            EXPECT_LE(Le(wave, body + 2, 2), 2u) << "channels";
            EXPECT_EQ(44100u, Le(wave, body + 4, 4));
            EXPECT_EQ(16u, Le(wave, body + 14, 2)) << "bits per sample";
            format = true;
        } else if (std::memcmp(wave.data() + at, "data", 4) == 0) {
            // The bound i + 1 drops an odd last byte instead of reading beyond the chunk.
            for (size_t i = body; i + 1 < body + size; i += 2)
                samples.push_back(static_cast<int16_t>(Le(wave, i, 2)));
        }
        // RIFF chunks are padded to an even length, and the padding is not in their size: after a
        // body of 5 bytes the next header starts 6 bytes on.
        at = body + size + (size & 1);
    }
    EXPECT_TRUE(format) << "no fmt chunk";
    return samples;
}

// The root mean square as a fraction of full scale, where 1.0 is the loudest. The count must not
// be zero, and the range must lie within the samples.
double Rms(const std::vector<int16_t>& s, size_t from, size_t count)
{
    double sum = 0.0;
    for (size_t i = from; i < from + count; ++i)
        sum += static_cast<double>(s[i]) * s[i];
    return std::sqrt(sum / static_cast<double>(count)) / 32768.0;
}

struct TEffectCase {
    const char* Name;
    bool Looped;
    double MaxSeconds;
};

const TEffectCase Effects[] = {
    {"TruthPap", false, 1.0}, {"flyterm", false, 1.0}, {"Hammer", false, 1.0},
    {"pistol", false, 1.0},   {"grenade", false, 2.0}, {"gaz", true, 1.5},
    {"gg", false, 1.0},       {"SuperExplos", false, 3.5}, {"NewAdd", false, 1.5},
};

class SoundEffects : public testing::Test {
protected:
    // The collection is decoded once for the whole suite. The tests only read Items, so the
    // pointers that Find returns stay good.
    static void SetUpTestSuite()
    {
        const std::vector<uint8_t> bytes = ReadFile("snd.dxw");
        ASSERT_FALSE(bytes.empty()) << "snd.dxw missing in " << DataFolder();
        Items = DecodeWaveCollection(bytes.data(), bytes.size());
    }
    // Gives the first item of that name, or null when there is none. It would not notice a
    // duplicate; the test of the names does.
    static const TWaveItem* Find(const std::string& name)
    {
        for (const TWaveItem& item : Items)
            if (item.Name == name)
                return &item;
        return nullptr;
    }
    static inline std::vector<TWaveItem> Items;
};

TEST_F(SoundEffects, CollectionHoldsExactlyTheGamesNineEffects)
{
    // A multiset keeps repeats, so an effect stored twice fails just as a missing or extra one
    // does.
    std::multiset<std::string> names;
    for (const TWaveItem& item : Items)
        names.insert(item.Name);
    std::multiset<std::string> expected;
    for (const TEffectCase& effect : Effects)
        expected.insert(effect.Name);
    EXPECT_EQ(expected, names);
}

TEST_F(SoundEffects, EachIsShortAudiblePcmThatNeitherClipsNorEndsOnAClick)
{
    for (const TEffectCase& effect : Effects) {
        SCOPED_TRACE(effect.Name);
        const TWaveItem* item = Find(effect.Name);
        ASSERT_NE(nullptr, item);
        EXPECT_EQ(effect.Looped, item->Looped);
        const std::vector<int16_t> s = PcmSamples(item->Wave);
        ASSERT_GT(s.size(), 4410u) << "at least 0.1 s";
        EXPECT_LE(static_cast<double>(s.size()) / 44100.0, effect.MaxSeconds);
        int peak = 0;
        size_t railed = 0;
        for (int16_t x : s) {
            peak = std::max(peak, std::abs(static_cast<int>(x)));
            // Both -32767 and -32768 count as the lower rail.
            railed += x >= 32767 || x <= -32767;
        }
        EXPECT_EQ(0u, railed) << "samples at full scale";
        EXPECT_GT(peak, 16384) << "peak below -6 dBFS: not normalised";
        EXPECT_GT(Rms(s, 0, s.size()), 0.02) << "nearly silent";
        // A looped effect is exempt, because its end has to run on into its start at full level.
        if (!effect.Looped) {
            // 441 samples are 10 ms at 44100 Hz, and 328 is about one hundredth of full scale. The
            // length asserted above keeps the subtraction from wrapping.
            int endPeak = 0;
            for (size_t i = s.size() - 441; i < s.size(); ++i)
                endPeak = std::max(endPeak, std::abs(static_cast<int>(s[i])));
            EXPECT_LT(endPeak, 328) << "the last 10 ms are not quiet";
        }
    }
}

TEST_F(SoundEffects, SprayLoopKeepsItsLevelAcrossTheSeam)
{
    const TWaveItem* gaz = Find("gaz");
    ASSERT_NE(nullptr, gaz);
    const std::vector<int16_t> s = PcmSamples(gaz->Wave);
    const size_t window = 2205;  // 50 ms
    // Keeps the first and last windows apart and well short of the whole they are measured
    // against.
    ASSERT_GT(s.size(), 4 * window);
    const double whole = Rms(s, 0, s.size());
    for (size_t from : {size_t{0}, s.size() - window}) {
        // Level relative to the whole loop: half the amplitude gives about -6 dB and fails, while
        // ratios from about 0.8 to 1.25 pass.
        const double db = 20.0 * std::log10(Rms(s, from, window) / whole);
        EXPECT_NEAR(0.0, db, 2.0) << "a fade at sample " << from << " makes the loop pulse";
    }
}

class MusicFiles : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The audio subsystem and then the mixer must be open before a track is loaded; the
        // teardown closes them in reverse.
        ASSERT_EQ(0, SDL_Init(SDL_INIT_AUDIO)) << SDL_GetError();
        ASSERT_EQ(0, Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024)) << Mix_GetError();
    }
    static void TearDownTestSuite()
    {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // Returns -1.0 when the track does not load, which also fails the callers' checks of the
    // length.
    static double Duration(const char* name)
    {
        Mix_Music* music = Mix_LoadMUS((DataFolder() + "/" + name).c_str());
        EXPECT_NE(nullptr, music) << name << ": " << Mix_GetError();
        if (!music)
            return -1.0;
        EXPECT_EQ(MUS_MP3, Mix_GetMusicType(music));
        const double seconds = Mix_MusicDuration(music);
        Mix_FreeMusic(music);
        return seconds;
    }
};

TEST_F(MusicFiles, BothTracksDecodeAndLastAsLongAsTheyShould)
{
    struct TTrack {
        const char* Name;
        double MinSeconds, MaxSeconds;
    };
    for (const TTrack& track : {TTrack{"sector.mp3", 60.0, 120.0}, TTrack{"music.mp3", 60.0, 90.0}}) {
        SCOPED_TRACE(track.Name);
        const double seconds = Duration(track.Name);
        EXPECT_GE(seconds, track.MinSeconds);
        EXPECT_LE(seconds, track.MaxSeconds);
    }
}

// The Info frame of a constant-rate LAME file: the number of audio frames after it, and the
// encoder delay and padding in samples.
struct TLameTag {
    // Found turns true only after every check has passed; until then the other fields mean
    // nothing.
    bool Found = false;
    uint32_t Frames = 0, Delay = 0, Padding = 0;
};

TLameTag ReadLameTag(const std::vector<uint8_t>& mp3)
{
    TLameTag tag;
    // MPEG-1 Layer III stereo: 4 header bytes and 32 bytes of side information lead the tag.
    constexpr size_t InfoAt = 36;
    // The frame must start with eleven set sync bits. The 200 bytes asked for cover the furthest
    // read below, which ends at byte 180.
    if (mp3.size() < InfoAt + 200 || mp3[0] != 0xFF || (mp3[1] & 0xE0) != 0xE0 ||
        (std::memcmp(mp3.data() + InfoAt, "Info", 4) != 0 && std::memcmp(mp3.data() + InfoAt, "Xing", 4) != 0))
        return tag;
    const uint32_t flags = Be(mp3, InfoAt + 4, 4);
    // Without the frame count the length cannot be worked out.
    if (!(flags & 1))
        return tag;
    tag.Frames = Be(mp3, InfoAt + 8, 4);
    // Each flag bit announces an optional field that shifts the LAME part: frame count, byte
    // count, 100-byte seek table, quality. With all four set it starts at 36 + 120 = 156.
    size_t at = InfoAt + 12 + (flags & 2 ? 4 : 0) + (flags & 4 ? 100 : 0) + (flags & 8 ? 4 : 0);
    if (std::memcmp(mp3.data() + at, "LAME", 4) != 0)
        return tag;
    // Two 12-bit numbers share three bytes: 0x2403E8 is a delay of 576 and a padding of 1000.
    const uint32_t delayPadding = Be(mp3, at + 21, 3);
    tag.Delay = delayPadding >> 12;
    tag.Padding = delayPadding & 0xFFF;
    tag.Found = true;
    return tag;
}

TEST_F(MusicFiles, GameMusicIsTaggedForGaplessLoopingAndFillsItsLastFrame)
{
    const TLameTag tag = ReadLameTag(ReadFile("music.mp3"));
    ASSERT_TRUE(tag.Found) << "no LAME tag: decoders would play the encoder's silence at the seam";
    // Keeps the unsigned subtraction below from wrapping.
    ASSERT_GT(tag.Frames * 1152u, tag.Delay + tag.Padding);
    // An MPEG-1 Layer III frame holds 1152 samples per channel. With 100 frames and 576 each of
    // delay and padding, 114048 samples remain, exactly 99 frames.
    const uint32_t samples = tag.Frames * 1152u - tag.Delay - tag.Padding;
    EXPECT_EQ(0u, samples % 1152u) << "the music does not end on a whole frame";
    // The tolerance is a single sample, so a decoder that kept the delay or padding would miss it
    // by hundreds.
    EXPECT_NEAR(samples / 44100.0, Duration("music.mp3"), 1.0 / 44100.0)
        << "the decoder does not drop the delay and padding";
}

}  // namespace
