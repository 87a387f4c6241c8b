/*
 * Drives a TXaudioPlayer through opening, playing, seeking, pausing and stopping, and judges it by
 * the position reports it sends and by what reaches the audio output. The fixture gives each test
 * its own player, a short wave file and a handler that stores the reports; the tests then run the
 * Qt event loop so that reports can arrive. A track's end is known by a report whose offset is its
 * range minus one. The audio device, the environment and MusicUnavailable outlive a single test,
 * so they are put back after a change.
 */
#include "XaudioPlayer.h"

#include "EnglishTexts.h"
#include "DXWaveList.h"
#include "PlantedFiles.h"
#include "TestWave.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

struct TReport {
    // A position counted from 0 within Range, so the last one is Range - 1. InputSeek takes the
    // same kind of pair, with a range the caller may choose.
    uint32_t Offset, Range;
    bool MainThread;
};

class XaudioPlayer : public ::testing::Test {
protected:
    // The process number keeps two runs at the same time out of each other's files, since TearDown
    // deletes the whole folder.
    std::filesystem::path Dir = std::filesystem::temp_directory_path() / ("xaudio-test-" + std::to_string(::getpid()));
    std::string Track;
    TXaudioPlayer Player;
    std::vector<TReport> Reports;

    void SetUp() override
    {
        std::filesystem::create_directories(Dir);
        Track = (Dir / "short.wav").string();
        const auto wave = MakeWave(22050 / 4);  // a quarter of a second
        std::ofstream(Track, std::ios::binary).write(reinterpret_cast<const char*>(wave.data()), static_cast<std::streamsize>(wave.size()));
        Player.OnNotifyInputPosition = [this](TXaudioPlayer* sender, uint32_t offset, uint32_t range) {
            EXPECT_EQ(sender, &Player);
            Reports.push_back({offset, range, QThread::currentThread() == QCoreApplication::instance()->thread()});
        };
    }
    void TearDown() override
    {
        // The flag is not part of the fixture, so a test that stops halfway with it set would
        // silence the tests after it.
        MusicUnavailable = false;
        std::filesystem::remove_all(Dir);
    }

    // Runs the event loop until the end-of-track report count reaches `ends` or time runs out.
    int WaitForEnds(int ends)
    {
        // The clock bounds the wait at five seconds, so a lost end report fails the caller's
        // comparison instead of hanging. The count is taken anew after each pass, because the
        // handler adds reports during processEvents.
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 5000 && CountEnds() < ends)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return CountEnds();
    }
    int CountEnds() const
    {
        int n = 0;
        // With a range of 250 the end is offset 249; earlier positions add nothing to the count.
        for (const TReport& r : Reports)
            n += r.Offset == r.Range - 1;
        return n;
    }
};

}  // namespace

TEST_F(XaudioPlayer, SetUpOpensTheOutput)
{
    // The three calls come in the order of a player's setup; the check after them asks the device
    // itself, not the player.
    Player.OutputModuleRegister("dsound_output_module_register@xa_dsound_output.dll");
    Player.SetPlayerEnvironmentInteger("OUTPUT.DIRECTSOUND.WINDOW", 1);
    Player.SetOutputName("/dev/dsound/0");
    EXPECT_TRUE(AudioDevice::IsOpen());
}

TEST_F(XaudioPlayer, MissingOrBadFileRaisesAnErrorNamingIt)
{
    const std::string missing = (Dir / "sector.mp3").string();
    const std::string bad = (Dir / "bad.mp3").string();
    std::ofstream(bad) << "not music at all";
    for (const std::string& path : {missing, bad}) {
        try {
            Player.InputOpen(path);
            ADD_FAILURE() << path;
        } catch (const EXaudioError& error) {
            EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
        }
        EXPECT_FALSE(Player.IsPlaying());
        Player.Play();  // nothing open: nothing plays
        EXPECT_FALSE(Player.IsPlaying());
    }
}

TEST_F(XaudioPlayer, ATrackTooLongToHoldDecodedIsRefusedNamingIt)
{
    // Tracks that say in their header how long they are; only their first samples are there.
    const struct {
        uint32_t Minutes;
        bool Opens;
    } cases[] = {{1, true}, {20, true}, {30, false}, {600, false}};
    const std::string path = (Dir / "long.wav").string();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Minutes);
        std::vector<uint8_t> wave = MakeWave(1000);
        // One minute of 16-bit mono at 22050 Hz is 2646000 bytes. Even 600 minutes, 1587600000
        // bytes, fits in 32 bits, so the sizes written below do not wrap.
        const uint32_t dataBytes = c.Minutes * 60 * 22050 * 2;
        // Both sizes in a wave header are little-endian: bytes 4 to 7 hold the data size plus the
        // 36 header bytes that follow them, bytes 40 to 43 the data size. For one minute the
        // latter become F0 5F 28 00.
        for (int i = 0; i < 4; ++i) {
            wave[4 + i] = static_cast<uint8_t>((36 + dataBytes) >> (8 * i));
            wave[40 + i] = static_cast<uint8_t>(dataBytes >> (8 * i));
        }
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(wave.data()), static_cast<std::streamsize>(wave.size()));
        if (c.Opens) {
            EXPECT_NO_THROW(Player.InputOpen(path));
            continue;
        }
        try {
            Player.InputOpen(path);
            ADD_FAILURE() << "opened";
        } catch (const EXaudioError& error) {
            EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
        }
        // The 20-minute case has left a track open before the first refusal, so this also shows
        // that a refused open leaves no earlier track to play.
        Player.Play();
        EXPECT_FALSE(Player.IsPlaying());
    }
}

TEST_F(XaudioPlayer, SomethingPlantedUnderATrackIsRefusedAtOnceNamingIt)
{
    const TEnglishTexts english;  // the test reads the message's English words
    const std::string path = (Dir / "music.mp3").string();
    for (const TPlantedDataCase& c : kPlantedDataCases) {
        SCOPED_TRACE(c.What);
        Plant(path, c.Kind);
        try {
            Player.InputOpen(path);
            ADD_FAILURE() << "opened";
        } catch (const EXaudioError& error) {
            EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find(c.Told), std::string::npos) << error.what();
        }
        EXPECT_FALSE(Player.IsPlaying());
    }
}

TEST_F(XaudioPlayer, EndOfTrackIsReportedOnTheMainThreadAndLoopsBySeekAndPlay)
{
    Player.InputOpen(Track);
    EXPECT_EQ(Player.InputName(), Track);
    Player.Play();
    EXPECT_TRUE(Player.IsPlaying());
    ASSERT_EQ(WaitForEnds(1), 1);
    EXPECT_FALSE(Player.IsPlaying());
    for (const TReport& r : Reports) {
        EXPECT_TRUE(r.MainThread);
        EXPECT_LT(r.Offset, r.Range);
    }
    // Taking the last report also checks that nothing is reported after the end.
    const TReport end = Reports.back();
    EXPECT_EQ(end.Offset, end.Range - 1);
    EXPECT_GT(end.Range, 1u);

    // The game's loop: seek to 0 of the reported range and play again from the handler.
    Player.OnNotifyInputPosition = [this](TXaudioPlayer* sender, uint32_t offset, uint32_t range) {
        // Stored before the test for the end, so CountEnds already includes this report. One end
        // is left from the first play: the second makes the count 2 and starts the track again,
        // the third makes it 3 and stops the loop.
        Reports.push_back({offset, range, true});
        if (offset == range - 1 && CountEnds() < 3) {
            sender->InputSeek(0, range);
            sender->Play();
        }
    };
    Player.InputSeek(0, end.Range);
    Player.Play();
    EXPECT_EQ(WaitForEnds(3), 3);
}

TEST_F(XaudioPlayer, ATrackReachesTheOutputWholeAndOnce)
{
    const std::filesystem::path recording = Dir / "output.raw";
    // SDL's disk driver writes its output to the file named here, so the name has to be set before
    // the driver is started.
    setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
    {
        AudioDriver disk("disk");
        Player.InputOpen(Track);
        Player.Play();
        ASSERT_EQ(WaitForEnds(1), 1);
    }
    unsetenv("SDL_DISKAUDIOFILE");
    // The output's own format: 16-bit stereo at 44.1 kHz. The quarter second of square wave is
    // loud in almost every frame, and nothing else was played.
    std::ifstream in(recording, std::ios::binary);
    std::vector<int16_t> samples(std::filesystem::file_size(recording) / 2);
    in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2));
    size_t loud = 0;
    // Left and right samples alternate, so a step of two visits one frame, and a frame counts as
    // loud when both channels are.
    for (size_t i = 0; i + 1 < samples.size(); i += 2)
        loud += std::abs(samples[i]) > 4000 && std::abs(samples[i + 1]) > 4000;
    // That is 11025 frames, so between 10474 and 11135 must be loud. A track cut short falls below
    // the lower bound, and one played twice, near 22050, goes over the upper.
    const double quarterSecond = 44100 / 4.0;
    EXPECT_GT(loud, 0.95 * quarterSecond);
    EXPECT_LT(loud, 1.01 * quarterSecond);
}

struct TSeekCase {
    const char* Name;
    uint32_t Offset, Range;
    bool WhilePlaying;  // else before the first play
    double Share;       // of the track where playing goes on
};

// Different ranges show that only the ratio of offset to range matters: 3 of 4 must land near
// 187.5 of the track's 250 positions, 100 of 1000 near 25.
const TSeekCase SeekCases[] = {
    // name                   offset  range  while playing  share
    {"start, before playing", 0,      10,    false,         0.0},
    {"middle, before playing", 1,     2,     false,         0.5},
    {"three quarters, paused", 3,     4,     true,          0.75},
    {"a tenth, paused",       100,    1000,  true,          0.1},
};

TEST_F(XaudioPlayer, PlayingGoesOnWhereTheSeekPointsAndSaysSo)
{
    Player.InputOpen(Track);
    for (const TSeekCase& c : SeekCases) {
        SCOPED_TRACE(c.Name);
        Player.Stop();
        if (c.WhilePlaying) {
            Player.Play();
            Player.Pause();
        }
        Player.InputSeek(c.Offset, c.Range);
        // The Play before the pause may have reported too; without clearing, the first report
        // could be one from before the seek.
        Reports.clear();
        Player.Play();
        QCoreApplication::processEvents();
        ASSERT_FALSE(Reports.empty());
        const TReport start = Reports.front();
        EXPECT_NEAR(start.Offset, c.Share * start.Range, 1.0);
        EXPECT_EQ(start.Range, 250u) << "a quarter second";
    }
}

TEST_F(XaudioPlayer, StopAndPauseGiveNoEndReport)
{
    Player.InputOpen(Track);
    Player.Play();
    Player.Pause();
    EXPECT_FALSE(Player.IsPlaying());
    Player.Play();
    EXPECT_TRUE(Player.IsPlaying());
    Player.Stop();
    EXPECT_FALSE(Player.IsPlaying());
    QElapsedTimer clock;
    clock.start();
    // 600 ms is more than twice the track's length, so a track still running unheard would have
    // reached its end by now.
    while (clock.elapsed() < 600)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(CountEnds(), 0);
}

TEST_F(XaudioPlayer, WhileMusicIsUnavailableNoTrackOpensAndNothingPlays)
{
    Player.InputOpen(Track);
    // Set after a successful open, to show that Play looks at the flag itself and does not rely on
    // InputOpen having refused.
    MusicUnavailable = true;
    Player.Play();
    EXPECT_FALSE(Player.IsPlaying()) << "a track opened before";
    EXPECT_THROW(Player.InputOpen(Track), EXaudioError);
    Player.Play();
    EXPECT_FALSE(Player.IsPlaying()) << "after an open";
    MusicUnavailable = false;
    Player.InputOpen(Track);
    Player.Play();
    EXPECT_TRUE(Player.IsPlaying());
}

TEST_F(XaudioPlayer, SetUpFailsWithoutAnOutput)
{
    // Copied into a string because setenv may invalidate the pointer that getenv returned. If the
    // variable was unset, later tests get "dummy".
    std::string old = std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "dummy";
    // An open device would go on working with the old driver; closing it makes the next call open
    // one under the new name.
    AudioDevice::Close();
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_THROW(Player.OutputModuleRegister("dsound_output_module_register@xa_dsound_output.dll"), EXaudioError);
    EXPECT_THROW(Player.SetOutputName("/dev/dsound/0"), EXaudioError);
    EXPECT_THROW(Player.InputOpen(Track), EXaudioError);
    // Closed again so that the tests that follow open the device with the restored driver.
    AudioDevice::Close();
    setenv("SDL_AUDIODRIVER", old.c_str(), 1);
}

TEST_F(XaudioPlayer, TheGamesOwnTrackPlaysAndReportsItsPosition)
{
    const char* data = std::getenv("SKITTERS_DATA");
    const std::string music = std::string(data ? data : ".") + "/music.mp3";
    if (!std::filesystem::exists(music))
        GTEST_SKIP() << music << " is not made yet";
    Player.InputOpen(music);
    Player.Play();
    QElapsedTimer clock;
    clock.start();
    // The first report is enough here, so the wait ends at it and the track is not played through.
    while (clock.elapsed() < 3000 && Reports.empty())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    Player.Stop();
    ASSERT_FALSE(Reports.empty());
    EXPECT_GT(Reports.front().Range, 1000u) << "the range is the track's length in milliseconds";
    EXPECT_LT(Reports.front().Offset, Reports.front().Range - 1);
    EXPECT_TRUE(Reports.front().MainThread);
}
