#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

class AssetCache;

// A sound (WAV or OGG through libsndfile) as 16-bit PCM, shared read-only by every source and world
// that plays it. Content names it by its path below content/ ("sounds/Brake.ogg"). A loaded clip
// checks its header at once but decodes its data the first time its samples are asked for: a
// headless run, which only needs the lengths, never decodes at all.
class AudioClip {
  public:
    AudioClip(std::string name, std::vector<int16_t> samples, int channels, int sampleRate);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    size_t frames() const { return frames_; }
    // Length in seconds at pitch 1.
    float length() const { return sampleRate_ > 0 ? float(double(frames()) / sampleRate_) : 0.f; }
    // Interleaved samples, frames() * channels() of them. Safe to call from several threads.
    const std::vector<int16_t>& samples() const;

    // Checks a file's header in memory; throws ContentError("name: ...") when it is not a readable
    // sound.
    static std::shared_ptr<const AudioClip> decode(const std::string& name, const std::string& bytes);
    // Decodes the whole file too (the content check of the suite); throws ContentError("name: ...")
    // when any of its data does not decode.
    static void checkData(const std::string& name, const std::string& bytes);
    // Whether the quick header read of an Ogg Vorbis file finds the channels, rate and length
    // libsndfile finds (true for other files, which libsndfile reads itself); for the suite.
    static bool headerReadsAsDecoderSays(const std::string& bytes);
    // The asset loader: reads content/<path> and checks it.
    static std::shared_ptr<const AudioClip> load(AssetCache& cache, const std::string& path);

  private:
    AudioClip(std::string name, std::string bytes, size_t frames, int channels, int sampleRate);

    std::string name_;
    size_t frames_ = 0;
    int channels_;
    int sampleRate_;
    mutable std::once_flag decoded_;
    mutable std::vector<int16_t> samples_;
    mutable std::string bytes_;
};

}  // namespace eng
