#include "engine/audio/AudioClip.hpp"

#include <sndfile.h>

#include <algorithm>
#include <cstring>

#include "engine/core/AssetCache.hpp"
#include "engine/core/ContentError.hpp"
#include "engine/core/TypeRegistry.hpp"

namespace eng {

namespace {

// libsndfile reads from our bytes in memory, so a clip comes through the asset cache like any
// other content and nothing is left open.
struct MemoryFile {
    const std::string* bytes;
    sf_count_t at = 0;
};

sf_count_t memLength(void* user) { return sf_count_t(static_cast<MemoryFile*>(user)->bytes->size()); }

sf_count_t memSeek(sf_count_t offset, int whence, void* user) {
    auto* m = static_cast<MemoryFile*>(user);
    sf_count_t size = sf_count_t(m->bytes->size());
    sf_count_t base = whence == SEEK_CUR ? m->at : whence == SEEK_END ? size : 0;
    m->at = std::clamp<sf_count_t>(base + offset, 0, size);
    return m->at;
}

sf_count_t memRead(void* out, sf_count_t count, void* user) {
    auto* m = static_cast<MemoryFile*>(user);
    sf_count_t left = sf_count_t(m->bytes->size()) - m->at;
    sf_count_t n = std::clamp<sf_count_t>(count, 0, left);
    std::memcpy(out, m->bytes->data() + m->at, size_t(n));
    m->at += n;
    return n;
}

sf_count_t memWrite(const void*, sf_count_t, void*) { return 0; }
sf_count_t memTell(void* user) { return static_cast<MemoryFile*>(user)->at; }

// Ten minutes of stereo at 48 kHz: far beyond any sound of the game, and a bound on what a damaged
// header can make us allocate.
constexpr sf_count_t kMaxSamples = sf_count_t(48000) * 2 * 600;

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int channels, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), channels_(channels), sampleRate_(sampleRate) {}

std::shared_ptr<const AudioClip> AudioClip::decode(const std::string& name, const std::string& bytes) {
    SF_VIRTUAL_IO io{memLength, memSeek, memRead, memWrite, memTell};
    MemoryFile file{&bytes};
    SF_INFO info{};
    SNDFILE* sf = sf_open_virtual(&io, SFM_READ, &info, &file);
    if (!sf) throw ContentError(name + ": not a readable WAV or OGG sound (" + sf_strerror(nullptr) + ")");
    struct Closer {
        SNDFILE* sf;
        ~Closer() { sf_close(sf); }
    } closer{sf};
    if (info.channels < 1 || info.channels > 2)
        throw ContentError(name + ": expected a mono or stereo sound, found " + std::to_string(info.channels) +
                           " channels");
    if (info.samplerate < 8000 || info.samplerate > 192000)
        throw ContentError(name + ": unsupported sample rate " + std::to_string(info.samplerate));
    if (info.frames <= 0 || info.frames > kMaxSamples / info.channels)
        throw ContentError(name + ": expected a sound between one sample and ten minutes long");

    std::vector<int16_t> samples(size_t(info.frames * info.channels));
    sf_count_t got = sf_readf_short(sf, samples.data(), info.frames);
    if (got <= 0) throw ContentError(name + ": the sound data could not be decoded");
    samples.resize(size_t(got * info.channels));
    return std::make_shared<AudioClip>(name, std::move(samples), info.channels, info.samplerate);
}

std::shared_ptr<const AudioClip> AudioClip::load(AssetCache& cache, const std::string& path) {
    return decode(path, cache.readText(path));
}

ENG_REGISTER_ASSET_LOADER(AudioClip, AudioClip::load);

}  // namespace eng
