#include "XaudioPlayer.h"

#include "CheckedFile.h"
#include "DXWaveList.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QTimer>

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

constexpr int PollInterval = 100;      // milliseconds between position reports while playing
constexpr uint32_t UnknownRange = 1000;  // the range reported when the track's length is unknown

// What the mixer's one music slot knows of the player that holds it.
class TMusicOwner {
public:
    virtual void CheckEnd() = 0;
    virtual void Free() = 0;

protected:
    ~TMusicOwner() = default;
};

// The player that holds the mixer's music; touched on the main thread only.
TMusicOwner* CurrentPlayer = nullptr;

}  // namespace

bool MusicUnavailable = false;

struct TXaudioPlayer::TImpl final : TMusicOwner {
    TXaudioPlayer* Owner;
    Mix_Music* Music = nullptr;
    std::vector<uint8_t> Bytes;  // the track's file, which the mixer decodes as it plays
    std::string Name;
    bool Playing = false;  // started and not yet ended or stopped (paused included)
    bool Paused = false;
    double StartSeconds = 0;  // where the next start from the beginning begins (set by a seek)
    QTimer Poll;

    explicit TImpl(TXaudioPlayer* owner) : Owner(owner) { Poll.setInterval(PollInterval); }

    double Duration() const { return Music ? Mix_MusicDuration(Music) : -1; }

    uint32_t Range() const
    {
        const double duration = Duration();
        return duration > 0.002 ? static_cast<uint32_t>(std::min(duration * 1000, 4.0e9)) : UnknownRange;
    }

    void Report(uint32_t offset, uint32_t range)
    {
        if (Owner->OnNotifyInputPosition)
            Owner->OnNotifyInputPosition(Owner, offset, range);
    }

    // Offset Range - 1 belongs to the end of the track alone.
    void ReportPosition()
    {
        const uint32_t range = Range();
        const double position = Music ? Mix_GetMusicPosition(Music) : -1;
        const double duration = Duration();
        uint32_t offset = 0;
        if (position > 0 && duration > 0)
            offset = static_cast<uint32_t>(std::min(position / duration * range, static_cast<double>(range - 2)));
        Report(offset, range);
    }

    // Called from the poll and after the mixer says the music finished.
    void CheckEnd() override
    {
        if (!Playing || Paused)
            return;
        if (Mix_PlayingMusic()) {
            ReportPosition();
            return;
        }
        Playing = false;
        Poll.stop();
        StartSeconds = 0;
        const uint32_t range = Range();
        Report(range - 1, range);
    }

    void Halt()
    {
        Playing = false;
        Paused = false;
        Poll.stop();
        if (Music)
            Mix_HaltMusic();
    }

    void Free() override
    {
        Halt();
        if (Music)
            Mix_FreeMusic(Music);
        Music = nullptr;
        Bytes = {};
        Name.clear();
        StartSeconds = 0;
    }
};

namespace {

// Runs on SDL's audio thread: it only posts a check to the main thread.
void MusicFinished()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app, [] {
                if (CurrentPlayer)
                    CurrentPlayer->CheckEnd();
            },
            Qt::QueuedConnection);
}

void OpenOutput()
{
    if (!AudioDevice::Open())
        throw EXaudioError(std::string("no audio output can be opened: ") + Mix_GetError());
    Mix_HookMusicFinished(MusicFinished);
}

}  // namespace

TXaudioPlayer::TXaudioPlayer() : FImpl(std::make_unique<TImpl>(this))
{
    QObject::connect(&FImpl->Poll, &QTimer::timeout, [impl = FImpl.get()] { impl->CheckEnd(); });
}

TXaudioPlayer::~TXaudioPlayer()
{
    if (CurrentPlayer == FImpl.get()) {
        FImpl->Free();
        CurrentPlayer = nullptr;
    }
}

void TXaudioPlayer::OutputModuleRegister(const std::string&)
{
    OpenOutput();
}

void TXaudioPlayer::SetPlayerEnvironmentInteger(const std::string&, int64_t)
{
    OpenOutput();
}

void TXaudioPlayer::SetOutputName(const std::string&)
{
    OpenOutput();
}

void TXaudioPlayer::InputOpen(const std::string& fileName)
{
    // The mixer plays one music at a time; whoever held it stops.
    if (CurrentPlayer)
        CurrentPlayer->Free();
    CurrentPlayer = FImpl.get();
    if (MusicUnavailable)
        throw EXaudioError(fileName + ": no music output");
    OpenOutput();
    // Read as every data file is: a pipe or a device under the name is refused, never waited on.
    std::vector<uint8_t> bytes;
    try {
        bytes = ReadWholeFile(fileName, TLinks::Follow);
    } catch (const EInOutError& error) {
        throw EXaudioError(error.what());
    }
    Mix_Music* music = Mix_LoadMUS_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!music)
        throw EXaudioError(fileName + ": " + Mix_GetError());
    FImpl->Music = music;
    FImpl->Bytes = std::move(bytes);
    FImpl->Name = fileName;
}

void TXaudioPlayer::InputSeek(uint32_t offset, uint32_t range)
{
    if (!FImpl->Music || CurrentPlayer != FImpl.get())
        return;
    const double duration = FImpl->Duration();
    const double seconds = range > 0 && duration > 0 ? duration * offset / range : 0;
    if (FImpl->Playing) {
        if (seconds > 0)
            Mix_SetMusicPosition(seconds);
        else
            Mix_RewindMusic();
    } else {
        FImpl->StartSeconds = seconds;
    }
}

void TXaudioPlayer::Play()
{
    TImpl& impl = *FImpl;
    if (!impl.Music || CurrentPlayer != &impl || MusicUnavailable)
        return;
    if (impl.Playing) {
        if (impl.Paused) {
            Mix_ResumeMusic();
            impl.Paused = false;
            impl.Poll.start();
        }
        return;
    }
    if (Mix_PlayMusic(impl.Music, 0) != 0)
        throw EXaudioError(impl.Name + ": " + Mix_GetError());
    if (impl.StartSeconds > 0)
        Mix_SetMusicPosition(impl.StartSeconds);
    impl.StartSeconds = 0;
    impl.Playing = true;
    impl.Paused = false;
    impl.Poll.start();
}

void TXaudioPlayer::Pause()
{
    if (!FImpl->Playing || FImpl->Paused)
        return;
    Mix_PauseMusic();
    FImpl->Paused = true;
    FImpl->Poll.stop();
}

void TXaudioPlayer::Stop()
{
    if (CurrentPlayer == FImpl.get())
        FImpl->Halt();
}

bool TXaudioPlayer::IsPlaying() const
{
    return FImpl->Playing && !FImpl->Paused;
}

const std::string& TXaudioPlayer::InputName() const
{
    return FImpl->Name;
}
