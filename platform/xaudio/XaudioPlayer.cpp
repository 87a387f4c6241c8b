#include "XaudioPlayer.h"

#include "CheckedFile.h"
#include "DXWaveList.h"

#include <QMetaObject>
#include <QObject>

#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr uint32_t UnknownRange = 1000;  // the range reported for a track too short to measure

// What the mixer's one music slot knows of the player that holds it.
class TMusicOwner {
public:
    virtual void Free() = 0;

protected:
    ~TMusicOwner() = default;
};

// The player that holds the mixer's music; touched on the main thread only.
TMusicOwner* CurrentPlayer = nullptr;

// The output's format: bytes of one sample of every channel, and of a second.
struct TOutputRate {
    uint32_t FrameBytes = 1;
    uint32_t BytesPerSecond = 0;
};

TOutputRate OutputRate()
{
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    const auto frame = static_cast<uint32_t>(std::max(channels * (SDL_AUDIO_BITSIZE(format) / 8), 1));
    return {frame, frame * static_cast<uint32_t>(std::max(frequency, 0))};
}

}  // namespace

bool MusicUnavailable = false;

// A track is read whole on open and decoded to the output's own format on its first play, so
// that the mixer only copies samples while it plays (decoding as it played cost the audio thread
// half of its time). The decoded track costs about 10 MB a minute at 44.1 kHz stereo; it is freed
// when another track opens or the player goes. A track opened and never played (the menu music
// with music off) is never decoded.
struct TXaudioPlayer::TImpl final : TMusicOwner {
    TXaudioPlayer* Owner;
    QObject Events;  // the main thread's end of the reports; a report still queued dies with it
    std::vector<uint8_t> Bytes;  // the file as read, until it is decoded
    Mix_Chunk* Track = nullptr;  // the decoded samples
    TOutputRate Rate;
    std::string Name;
    bool Playing = false;  // started and not yet ended or stopped (paused included)
    bool Paused = false;
    double StartAt = 0;  // where the next start begins, as a share of the track (set by a seek)
    // The next byte the mixer copies. The audio thread moves it while the track is hooked into
    // the mixer; the main thread sets it only while it is not.
    std::atomic<uint32_t> Position{0};
    bool EndTold = false;  // the audio thread's, while hooked

    explicit TImpl(TXaudioPlayer* owner) : Owner(owner) {}

    uint32_t Range() const
    {
        const double milliseconds = Track && Rate.BytesPerSecond ? 1000.0 * Track->alen / Rate.BytesPerSecond : 0;
        return milliseconds > 2 ? static_cast<uint32_t>(std::lround(std::min(milliseconds, 4.0e9))) : UnknownRange;
    }

    // Offset Range - 1 belongs to the end of the track alone.
    uint32_t Offset() const
    {
        const uint32_t range = Range();
        if (!Track || Track->alen == 0)
            return 0;
        const double share = static_cast<double>(Position.load()) / Track->alen;
        return static_cast<uint32_t>(std::min(share * range, static_cast<double>(range - 2)));
    }

    void Report(uint32_t offset, uint32_t range)
    {
        if (Owner->OnNotifyInputPosition)
            Owner->OnNotifyInputPosition(Owner, offset, range);
    }

    // Runs on SDL's audio thread with the mixer locked; the stream comes in silent.
    static void Mix(void* impl, Uint8* stream, int length)
    {
        TImpl& self = *static_cast<TImpl*>(impl);
        const uint32_t at = self.Position.load(std::memory_order_relaxed);
        const uint32_t count = std::min(static_cast<uint32_t>(length), self.Track->alen - at);
        std::memcpy(stream, self.Track->abuf + at, count);
        self.Position.store(at + count, std::memory_order_relaxed);
        // The end is told once: the main thread unhooks the track when it hears of it.
        if (at + count == self.Track->alen && !self.EndTold) {
            self.EndTold = true;
            QMetaObject::invokeMethod(&self.Events, [&self] { self.Ended(); }, Qt::QueuedConnection);
        }
    }

    void Hook()
    {
        EndTold = false;
        Mix_HookMusic(&TImpl::Mix, this);
    }
    // Once it returns, the audio thread no longer reads the track.
    static void Unhook() { Mix_HookMusic(nullptr, nullptr); }

    void Decode()
    {
        if (Track)
            return;
        Mix_Chunk* track = Mix_LoadWAV_RW(SDL_RWFromConstMem(Bytes.data(), static_cast<int>(Bytes.size())), 1);
        if (!track)
            throw EXaudioError(Name + ": " + Mix_GetError());
        Rate = OutputRate();
        Track = track;
        Bytes = {};
    }

    // The sample where a share of the track begins, on a whole frame.
    uint32_t PositionOf(double share) const
    {
        const auto at = static_cast<uint32_t>(std::clamp(share, 0.0, 1.0) * Track->alen);
        return at - at % Rate.FrameBytes;
    }

    // The start of playing is reported once, from the event loop as the player's other reports.
    void ReportStart()
    {
        QMetaObject::invokeMethod(
            &Events, [this] {
                if (Playing && !Paused)
                    Report(Offset(), Range());
            },
            Qt::QueuedConnection);
    }

    void Ended()
    {
        if (!Playing || Paused || !Track || Position.load() < Track->alen)
            return;
        Unhook();
        Playing = false;
        Position = 0;
        StartAt = 0;
        const uint32_t range = Range();
        Report(range - 1, range);
    }

    void Halt()
    {
        if (Playing)
            Position = 0;
        Playing = false;
        Paused = false;
        if (Track)
            Unhook();
    }

    void Free() override
    {
        Halt();
        if (Track)
            Mix_FreeChunk(Track);
        Track = nullptr;
        Bytes = {};
        Name.clear();
        StartAt = 0;
    }
};

TXaudioPlayer::TXaudioPlayer() : FImpl(std::make_unique<TImpl>(this)) {}

TXaudioPlayer::~TXaudioPlayer()
{
    if (CurrentPlayer == FImpl.get()) {
        FImpl->Free();
        CurrentPlayer = nullptr;
    }
}

namespace {

void OpenOutput()
{
    if (!AudioDevice::Open())
        throw EXaudioError(std::string("no audio output can be opened: ") + Mix_GetError());
}

}  // namespace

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
    // The mixer's reading of the header tells a track from anything else at once.
    Mix_Music* music = Mix_LoadMUS_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!music)
        throw EXaudioError(fileName + ": " + Mix_GetError());
    // Decoded, a track may hold no more than a data file may: about 25 minutes of music.
    const double decodedBytes = Mix_MusicDuration(music) * OutputRate().BytesPerSecond;
    Mix_FreeMusic(music);
    if (decodedBytes > static_cast<double>(MaxDataFileSize))
        throw EXaudioError(fileName + ": longer than " + std::to_string(MaxDataFileSize >> 20) + " MB of music decoded");
    FImpl->Bytes = std::move(bytes);
    FImpl->Name = fileName;
}

void TXaudioPlayer::InputSeek(uint32_t offset, uint32_t range)
{
    TImpl& impl = *FImpl;
    if (impl.Name.empty() || CurrentPlayer != &impl)
        return;
    const double share = range > 0 ? static_cast<double>(offset) / range : 0;
    if (impl.Playing) {
        TImpl::Unhook();
        impl.Position = impl.PositionOf(share);
        if (!impl.Paused)
            impl.Hook();
    } else {
        impl.StartAt = share;
    }
}

void TXaudioPlayer::Play()
{
    TImpl& impl = *FImpl;
    if (impl.Name.empty() || CurrentPlayer != &impl || MusicUnavailable)
        return;
    if (impl.Playing) {
        if (impl.Paused) {
            impl.Paused = false;
            impl.Hook();
            impl.ReportStart();
        }
        return;
    }
    impl.Decode();
    impl.Position = impl.PositionOf(impl.StartAt);
    impl.StartAt = 0;
    impl.Playing = true;
    impl.Paused = false;
    impl.Hook();
    impl.ReportStart();
}

void TXaudioPlayer::Pause()
{
    if (!FImpl->Playing || FImpl->Paused)
        return;
    TImpl::Unhook();
    FImpl->Paused = true;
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
