// What a second of the game music costs the audio thread: decoded from the MP3 as it plays (the
// reference: the whole track's decoding shared out over its seconds, the same decoder's work) and
// copied from the track decoded once, in the mixer's pieces. The decoding is also what the
// player's first play of the track costs the main thread, once per track.
#include "BenchMain.h"

#include <QCoreApplication>
#include <QFile>

#include <SDL.h>
#include <SDL_mixer.h>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int Frequency = 44100;
constexpr int FrameBytes = 4;    // 16-bit stereo, the output's format
constexpr int ChunkFrames = 2048;  // the mixer's piece

// The game music beside the program.
QByteArray GameMusic()
{
    char path[PATH_MAX] = {};
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    const std::string dir = n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string(".");
    QFile file(QString::fromStdString(dir.substr(0, dir.rfind('/') + 1) + "music.mp3"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("music.mp3 is missing beside the benchmark");
    return file.readAll();
}

Mix_Chunk* Decode(const QByteArray& music)
{
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(music.constData(), static_cast<int>(music.size())), 1);
    if (!chunk)
        throw std::runtime_error(std::string("music.mp3 does not decode: ") + Mix_GetError());
    return chunk;
}

void OpenOutput()
{
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(Frequency, AUDIO_S16SYS, 2, ChunkFrames) != 0)
        throw std::runtime_error(std::string("no audio output: ") + Mix_GetError());
}

void CloseOutput()
{
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Reference: one second of music decoded from the MP3.
void BM_MusicSecondDecoded(benchmark::State& state)
{
    OpenOutput();
    const QByteArray music = GameMusic();
    double seconds = 1;
    double whole = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        Mix_Chunk* chunk = Decode(music);
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - begin;
        seconds = static_cast<double>(chunk->alen) / (Frequency * FrameBytes);
        Mix_FreeChunk(chunk);
        whole += spent.count();
        state.SetIterationTime(spent.count() / seconds);
    }
    state.counters["track_seconds"] = seconds;
    state.counters["first_play_ms"] = 1000 * whole / static_cast<double>(state.iterations());
    CloseOutput();
}
BENCHMARK(BM_MusicSecondDecoded)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One second of music copied from the decoded track, piece by piece, into a silent stream.
void BM_MusicSecondCopied(benchmark::State& state)
{
    OpenOutput();
    Mix_Chunk* chunk = Decode(GameMusic());
    std::vector<Uint8> stream(ChunkFrames * FrameBytes);
    constexpr uint32_t second = Frequency * FrameBytes;
    uint32_t at = 0;
    for (auto _ : state) {
        for (uint32_t done = 0; done < second; done += static_cast<uint32_t>(stream.size())) {
            if (at + stream.size() > chunk->alen)
                at = 0;
            std::memcpy(stream.data(), chunk->abuf + at, stream.size());
            at += static_cast<uint32_t>(stream.size());
            benchmark::DoNotOptimize(stream.data());
        }
    }
    state.counters["decoded_MB"] = static_cast<double>(chunk->alen) / (1024 * 1024);
    Mix_FreeChunk(chunk);
    CloseOutput();
}
BENCHMARK(BM_MusicSecondCopied)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks<QCoreApplication>(argc, argv);
}
