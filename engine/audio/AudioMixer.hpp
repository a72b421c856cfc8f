#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixerGroup.hpp"

namespace eng {

class AssetCache;

// A mixer asset (content/sounds/*.mixer.json): a tree of groups, each with a volume in decibels,
// and named parameters exposed to code, each driving one group's volume. The asset is immutable and
// shared; the parameter values a world sets live in that world's Audio system.
//
//   {"groups": [{"name": "Master", "volume": 0},
//               {"name": "Music", "parent": "Master", "volume": -4}],
//    "exposed": {"MasterVolume": "Master"}}
class AudioMixer {
  public:
    struct Exposed {
        std::string name;
        int group;
    };

    const std::vector<AudioMixerGroup>& groups() const { return groups_; }
    const std::vector<Exposed>& exposed() const { return exposed_; }
    // Index of the group called name, or -1.
    int findGroup(std::string_view name) const;
    const Exposed* findExposed(std::string_view name) const;

    // Parses a mixer file's JSON text; throws ContentError("path: ...") on malformed content.
    static std::shared_ptr<const AudioMixer> parse(const std::string& path, const std::string& text);
    static std::shared_ptr<const AudioMixer> load(AssetCache& cache, const std::string& path);
    // A group asset is named "<mixer path>#<group name>"; it keeps its mixer alive.
    static std::shared_ptr<const AudioMixerGroup> loadGroup(AssetCache& cache, const std::string& path);

  private:
    std::vector<AudioMixerGroup> groups_;
    std::vector<Exposed> exposed_;
};

// Decibels to a linear gain; -80 dB and below is silence, as the sound switch expects.
float decibelsToGain(float db);

}  // namespace eng
