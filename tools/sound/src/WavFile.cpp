/*
 * Saves a mixed track through libsndfile, which turns the interleaved floats into 16-bit samples,
 * and reports failure by throwing.
 */
#include "WavFile.h"

#include <sndfile.h>

#include <memory>
#include <stdexcept>

namespace sound {

void writeWav(const Track& track, const std::filesystem::path& file) {
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    struct Closer {
        void operator()(SNDFILE* f) const { sf_close(f); }
    };
    std::unique_ptr<SNDFILE, Closer> out(sf_open(file.c_str(), SFM_WRITE, &info));
    if (!out)
        throw std::runtime_error("cannot write " + file.string() + ": " + sf_strerror(nullptr));
    const auto samples = track.interleaved();
    const auto frames = static_cast<sf_count_t>(track.frames());
    // The count is in frames, a left and right pair each, so 44100 frames take 88200 floats; a
    // different count returned is treated as failure.
    if (sf_writef_float(out.get(), samples.data(), frames) != frames)
        throw std::runtime_error("cannot write " + file.string() + ": " + sf_strerror(out.get()));
}

} // namespace sound
