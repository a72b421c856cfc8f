#include "engine/audio/AudioClip.hpp"

#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <optional>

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

sf_count_t memLength(void* user) {
    return sf_count_t(static_cast<MemoryFile*>(user)->bytes->size());
}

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

sf_count_t memWrite(const void*, sf_count_t, void*) {
    return 0;
}
sf_count_t memTell(void* user) {
    return static_cast<MemoryFile*>(user)->at;
}

// Ten minutes of stereo at 48 kHz: far beyond any sound of the game, and a bound on what a damaged
// header can make us allocate.
constexpr sf_count_t kMaxSamples = sf_count_t(48000) * 2 * 600;

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int channels, int sampleRate)
    : name_(std::move(name)),
      frames_(channels > 0 ? samples.size() / size_t(channels) : 0),
      channels_(channels),
      sampleRate_(sampleRate),
      samples_(std::move(samples)) {
    std::call_once(decoded_, [] {});
}

AudioClip::AudioClip(std::string name, std::string bytes, size_t frames, int channels, int sampleRate)
    : name_(std::move(name)),
      frames_(frames),
      channels_(channels),
      sampleRate_(sampleRate),
      bytes_(std::move(bytes)) {}

namespace {

struct OpenSound {
    SF_VIRTUAL_IO io{memLength, memSeek, memRead, memWrite, memTell};
    MemoryFile file;
    SF_INFO info{};
    SNDFILE* sf = nullptr;
    explicit OpenSound(const std::string& bytes) : file{&bytes} {
        sf = sf_open_virtual(&io, SFM_READ, &info, &file);
    }
    ~OpenSound() {
        if (sf) sf_close(sf);
    }
};

void checkInfo(const std::string& name, const SF_INFO& info) {
    if (info.channels < 1 || info.channels > 2)
        throw ContentError(name + ": expected a mono or stereo sound, found " +
                           std::to_string(info.channels) + " channels");
    if (info.samplerate < 8000 || info.samplerate > 192000)
        throw ContentError(name + ": unsupported sample rate " + std::to_string(info.samplerate));
    if (info.frames <= 0 || info.frames > kMaxSamples / info.channels)
        throw ContentError(name + ": expected a sound between one sample and ten minutes long");
}

void checkHeader(const std::string& name, const OpenSound& s) {
    if (!s.sf) throw ContentError(name + ": not a readable WAV or OGG sound (" + sf_strerror(nullptr) + ")");
    checkInfo(name, s.info);
}

uint32_t le32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// An Ogg Vorbis file's channels, rate and length read from its pages' headers alone: its first
// packet (the identification header) and the granule position of its stream's last page, which
// is what libsndfile counts too. libsndfile's open also sets up the decoder (its codebooks), the
// most of a start's sound work; this reads a few hundred bytes. Nothing for any other file, or one
// whose pages do not read as expected: libsndfile then looks at it.
std::optional<SF_INFO> oggVorbisInfo(const std::string& bytes) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    // The first page: capture pattern, version 0, beginning of stream, then its segments.
    if (n < 27 || std::memcmp(b, "OggS", 4) != 0 || b[4] != 0 || !(b[5] & 2)) return std::nullopt;
    const uint32_t serial = le32(b + 14);
    const size_t segments = b[26], body = 27 + segments;
    if (n < body + 30) return std::nullopt;
    const unsigned char* id = b + body;
    if (std::memcmp(id, "\x01vorbis", 7) != 0 || le32(id + 7) != 0) return std::nullopt;
    SF_INFO info{};
    info.channels = id[11];
    info.samplerate = int(le32(id + 12));
    // The last page of the stream: the last capture pattern whose header fits and names it.
    for (size_t at = n - 27 + 1; at-- > 0;) {
        if (b[at] != 'O' || std::memcmp(b + at, "OggS", 4) != 0 || b[at + 4] != 0 ||
            le32(b + at + 14) != serial)
            continue;
        uint64_t granule = 0;
        for (int i = 7; i >= 0; --i) granule = granule << 8 | b[at + 6 + size_t(i)];
        if (!(b[at + 5] & 4) || granule == ~uint64_t(0) || granule > uint64_t(kMaxSamples))
            return std::nullopt;
        info.frames = sf_count_t(granule);
        return info;
    }
    return std::nullopt;
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::decode(const std::string& name, const std::string& bytes) {
    // The header is enough to play by (lengths, channels, rate); the data is decoded on first use,
    // and the suite decodes every shipped sound in full (checkData).
    SF_INFO info{};
    if (auto quick = oggVorbisInfo(bytes)) {
        info = *quick;
        checkInfo(name, info);
    } else {
        OpenSound s(bytes);
        checkHeader(name, s);
        info = s.info;
    }
    return std::shared_ptr<const AudioClip>(
        new AudioClip(name, bytes, size_t(info.frames), info.channels, info.samplerate));
}

bool AudioClip::headerReadsAsDecoderSays(const std::string& bytes) {
    auto quick = oggVorbisInfo(bytes);
    if (!quick) return true;
    OpenSound s(bytes);
    return s.sf && s.info.frames == quick->frames && s.info.channels == quick->channels &&
           s.info.samplerate == quick->samplerate;
}

const std::vector<int16_t>& AudioClip::samples() const {
    std::call_once(decoded_, [this] {
        // The header's length stands: a stream that ends early is padded with silence, so the
        // clip is as long for the device as it was for the virtual clock.
        std::vector<int16_t> pcm(frames_ * size_t(channels_), 0);
        OpenSound s(bytes_);
        if (s.sf) sf_readf_short(s.sf, pcm.data(), sf_count_t(frames_));
        samples_ = std::move(pcm);
        bytes_.clear();
        bytes_.shrink_to_fit();
    });
    return samples_;
}

void AudioClip::checkData(const std::string& name, const std::string& bytes) {
    OpenSound s(bytes);
    checkHeader(name, s);
    std::vector<int16_t> block(size_t(4096 * s.info.channels));
    sf_count_t got = 0, n = 0;
    while (got < s.info.frames && (n = sf_readf_short(s.sf, block.data(), 4096)) > 0) got += n;
    if (got < s.info.frames || sf_error(s.sf) != SF_ERR_NO_ERROR)
        throw ContentError(name + ": the sound data could not be decoded (" + std::to_string(got) + " of " +
                           std::to_string(s.info.frames) + " frames)");
}

std::shared_ptr<const AudioClip> AudioClip::load(AssetCache& cache, const std::string& path) {
    return decode(path, cache.readText(path));
}

ENG_REGISTER_ASSET_LOADER(AudioClip, AudioClip::load);

}  // namespace eng
