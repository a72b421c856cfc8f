#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioClip.hpp"

namespace eng {

// The real output: one OpenAL Soft device and context, a buffer per clip (made on first use) and
// one voice (an AL source) per playing AudioSource. Gains and panning are computed by Audio, so
// OpenAL's own distance model is off.
class OpenAlDevice {
  public:
    struct VoiceParams {
        float gain = 1;
        float pitch = 1;
        float pan = 0;  // -1 left .. 1 right
        bool loop = false;
    };

    // Opens the default device; null with a reason when there is none.
    static std::unique_ptr<OpenAlDevice> open(std::string& error);
    ~OpenAlDevice();
    OpenAlDevice(const OpenAlDevice&) = delete;
    OpenAlDevice& operator=(const OpenAlDevice&) = delete;

    // Starts a voice at a position in the clip; 0 when the device has no voice left.
    uint32_t start(const std::shared_ptr<const AudioClip>& clip, float offsetSeconds, const VoiceParams& p);
    void update(uint32_t voice, const VoiceParams& p);
    void stop(uint32_t voice);

  private:
    OpenAlDevice() = default;
    uint32_t bufferFor(const std::shared_ptr<const AudioClip>& clip);

    void* device_ = nullptr;
    void* context_ = nullptr;
    struct Buffer {
        std::shared_ptr<const AudioClip> clip;  // kept so the address stays unique
        uint32_t id;
    };
    std::unordered_map<const AudioClip*, Buffer> buffers_;
};

}  // namespace eng
