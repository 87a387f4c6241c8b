// MP3 encoding of the two tunes with libmp3lame, and writing them out.
#include "MakeData.h"
#include "Music.h"
#include "SoundSynth.h"

#include <QFile>

#include <lame/lame.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace Music {

std::vector<uint8_t> EncodeMp3(const TStereo& music)
{
    const std::unique_ptr<lame_global_flags, int (*)(lame_global_flags*)> lame(lame_init(), lame_close);
    if (!lame)
        throw std::runtime_error("cannot start the MP3 encoder");
    lame_set_in_samplerate(lame.get(), Synth::SampleRate);
    lame_set_out_samplerate(lame.get(), Synth::SampleRate);
    lame_set_num_channels(lame.get(), 2);
    lame_set_mode(lame.get(), JOINT_STEREO);
    lame_set_VBR(lame.get(), vbr_off);
    lame_set_brate(lame.get(), 160);
    lame_set_quality(lame.get(), 5);
    // The Info frame with the LAME tag goes first: it tells decoders the encoder delay and the
    // padding, so that the game music loops without a gap.
    lame_set_bWriteVbrTag(lame.get(), 1);
    lame_set_write_id3tag_automatic(lame.get(), 0);
    if (lame_init_params(lame.get()) < 0)
        throw std::runtime_error("the MP3 encoder refuses its settings");

    constexpr int Chunk = 1152 * 16;
    std::vector<uint8_t> out;
    std::vector<unsigned char> buffer(Chunk * 5 / 4 + 7200);
    const int total = static_cast<int>(music.Left.size());
    for (int at = 0; at < total; at += Chunk) {
        const int count = std::min(Chunk, total - at);
        const int written = lame_encode_buffer_ieee_float(lame.get(), music.Left.data() + at, music.Right.data() + at, count,
                                                          buffer.data(), static_cast<int>(buffer.size()));
        if (written < 0)
            throw std::runtime_error("MP3 encoding failed");
        out.insert(out.end(), buffer.begin(), buffer.begin() + written);
    }
    const int flushed = lame_encode_flush(lame.get(), buffer.data(), static_cast<int>(buffer.size()));
    if (flushed < 0)
        throw std::runtime_error("MP3 encoding failed");
    out.insert(out.end(), buffer.begin(), buffer.begin() + flushed);

    // The encoder kept the first frame free for the tag, which it can only fill in now.
    const size_t tagSize = lame_get_lametag_frame(lame.get(), buffer.data(), buffer.size());
    if (tagSize == 0 || tagSize > out.size())
        throw std::runtime_error("the MP3 encoder wrote no LAME tag");
    std::copy(buffer.begin(), buffer.begin() + static_cast<long>(tagSize), out.begin());
    return out;
}

}  // namespace Music

namespace {

void WriteFile(const QString& path, const std::vector<uint8_t>& bytes)
{
    QFile file(path);
    const auto size = static_cast<qint64>(bytes.size());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char*>(bytes.data()), size) != size)
        throw std::runtime_error("cannot write " + path.toStdString() + ": " + file.errorString().toStdString());
}

}  // namespace

void WriteMusic(const QString& dir)
{
    WriteFile(dir + "/sector.mp3", Music::EncodeMp3(Music::Render(Music::MenuScore())));
    WriteFile(dir + "/music.mp3", Music::EncodeMp3(Music::Render(Music::GameScore())));
}
