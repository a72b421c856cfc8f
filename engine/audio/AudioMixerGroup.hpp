#pragma once
#include <string>

namespace eng {

class AudioMixer;

// One group of a mixer: the output a source is routed through. Content names it by
// "<mixer path>#<group name>" ("sounds/GameMixer.mixer.json#Effects").
class AudioMixerGroup {
  public:
    AudioMixerGroup(const AudioMixer* mixer, int index, std::string name, int parent, float volumeDb)
        : mixer_(mixer), index_(index), name_(std::move(name)), parent_(parent), volumeDb_(volumeDb) {}

    const AudioMixer& mixer() const { return *mixer_; }
    int index() const { return index_; }
    const std::string& name() const { return name_; }
    int parent() const { return parent_; }        // -1 for a root group
    float volumeDb() const { return volumeDb_; }  // the designer's volume, before any parameter

  private:
    friend class AudioMixer;
    const AudioMixer* mixer_;
    int index_;
    std::string name_;
    int parent_;
    float volumeDb_;
};

}  // namespace eng
