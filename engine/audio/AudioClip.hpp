#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AssetCache;

// A sound decoded once (WAV or OGG through libsndfile) into 16-bit PCM and shared read-only by every
// source and world that plays it. Content names it by its path below content/ ("sounds/Brake.ogg").
class AudioClip {
public:
    AudioClip(std::string name, std::vector<int16_t> samples, int channels, int sampleRate);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    size_t frames() const { return channels_ > 0 ? samples_.size() / size_t(channels_) : 0; }
    // Length in seconds at pitch 1.
    float length() const { return sampleRate_ > 0 ? float(double(frames()) / sampleRate_) : 0.f; }
    // Interleaved samples, frames() * channels() of them.
    const std::vector<int16_t>& samples() const { return samples_; }

    // Decodes a file in memory; throws ContentError("name: ...") when it is not a readable sound.
    static std::shared_ptr<const AudioClip> decode(const std::string& name, const std::string& bytes);
    // The asset loader: reads content/<path> and decodes it.
    static std::shared_ptr<const AudioClip> load(AssetCache& cache, const std::string& path);

private:
    std::string name_;
    std::vector<int16_t> samples_;
    int channels_;
    int sampleRate_;
};

}  // namespace eng
