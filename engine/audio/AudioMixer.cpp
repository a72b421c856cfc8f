/*
 * Turns a mixer's JSON text into a tree of groups held as a flat list, and finds groups and
 * exposed parameters by name. Loading a mixer reads the text and parses it front to back, throwing
 * at the first malformed entry. Loading a single group fetches the whole mixer through the cache,
 * then picks the group out by name. Parents and parameter targets are stored as list indices,
 * which stay valid while the list grows.
 */
#include "engine/audio/AudioMixer.hpp"

#include <cmath>

#include "engine/content/JsonContext.hpp"
#include "engine/core/AssetCache.hpp"
#include "engine/core/ContentError.hpp"
#include "engine/core/PortableMath.hpp"
#include "engine/core/TypeRegistry.hpp"

namespace eng {

float decibelsToGain(float db) {
    // The comparison is negated because NaN fails every comparison and so lands here too; exactly
    // -80 is also silence.
    if (!(db > -80.f)) return 0.f;  // also NaN
    // Twenty decibels are a factor of ten: -20 gives 0.1, 0 gives 1, and the cap at 20 keeps the
    // gain to about 10.
    return eng::math::pow(10.f, std::min(db, 20.f) / 20.f);
}

int AudioMixer::findGroup(std::string_view name) const {
    for (auto& g : groups_)
        if (g.name() == name) return g.index();
    return -1;
}

const AudioMixer::Exposed* AudioMixer::findExposed(std::string_view name) const {
    for (auto& e : exposed_)
        if (e.name == name) return &e;
    return nullptr;
}

std::shared_ptr<const AudioMixer> AudioMixer::parse(const std::string& path, const std::string& text) {
    nlohmann::json j = parseContentJson(text, path);
    // Always throws, so the code after each check can rely on it having passed.
    auto fail = [&](const std::string& what) { throw ContentError(path + ": " + what); };
    if (!j.is_object()) fail("expected an object with \"groups\" and \"exposed\"");
    for (auto& [key, value] : j.items())
        if (key != "groups" && key != "exposed")
            fail("unknown key \"" + key + "\" (expected groups, exposed)");

    auto mixer = std::make_shared<AudioMixer>();
    // A missing list becomes a null value, which the array check below rejects with the same
    // message as a wrong type.
    const nlohmann::json& groups = j.contains("groups") ? j["groups"] : nlohmann::json();
    if (!groups.is_array() || groups.empty()) fail("\"groups\" must be a non-empty list of groups");
    for (size_t i = 0; i < groups.size(); ++i) {
        const auto& g = groups[i];
        std::string at = "groups[" + std::to_string(i) + "]";
        if (!g.is_object() || !g.contains("name") || !g["name"].is_string() ||
            g["name"].get<std::string>().empty())
            fail(at + ": expected {\"name\": ..., \"parent\": ..., \"volume\": dB}");
        std::string name = g["name"];
        // Names must be unique because findGroup returns the first match, so a second group could
        // not be reached by name.
        if (mixer->findGroup(name) >= 0) fail(at + ": a second group called \"" + name + "\"");
        int parent = -1;
        if (g.contains("parent") && !g["parent"].is_null()) {
            if (!g["parent"].is_string()) fail(at + ".parent: expected the name of an earlier group");
            // Only earlier groups are in the list yet, so a parent's index is below its child's.
            // That rules out cycles and a group naming itself, and a walk up the parents ends at
            // -1.
            parent = mixer->findGroup(g["parent"].get<std::string>());
            if (parent < 0)
                fail(at + ".parent: no earlier group called \"" + g["parent"].get<std::string>() + "\"");
        }
        float volume = 0;
        if (g.contains("volume")) {
            if (!g["volume"].is_number()) fail(at + ".volume: expected a number of decibels");
            volume = g["volume"].get<float>();
        }
        for (auto& [key, value] : g.items())
            if (key != "name" && key != "parent" && key != "volume")
                fail(at + ": unknown key \"" + key + "\"");
        mixer->groups_.emplace_back(mixer.get(), int(i), std::move(name), parent, volume);
    }
    if (j.contains("exposed")) {
        const auto& e = j["exposed"];
        if (!e.is_object()) fail("\"exposed\" must map parameter names to group names");
        for (auto& [name, group] : e.items()) {
            if (!group.is_string()) fail("exposed." + name + ": expected a group name");
            int index = mixer->findGroup(group.get<std::string>());
            if (index < 0) fail("exposed." + name + ": no group called \"" + group.get<std::string>() + "\"");
            // Several parameters may name the same group; each gets its own entry.
            mixer->exposed_.push_back({name, index});
        }
    }
    return mixer;
}

std::shared_ptr<const AudioMixer> AudioMixer::load(AssetCache& cache, const std::string& path) {
    return parse(path, cache.readText(path));
}

std::shared_ptr<const AudioMixerGroup> AudioMixer::loadGroup(AssetCache& cache, const std::string& path) {
    auto hash = path.find('#');
    // The first # splits the path, so a group name may contain one but the mixer's path may not;
    // both halves must be non-empty.
    if (hash == std::string::npos || hash == 0 || hash + 1 == path.size())
        throw ContentError(path + ": expected a mixer group as \"<mixer file>#<group name>\"");
    auto mixer = cache.load<AudioMixer>(path.substr(0, hash));
    int index = mixer->findGroup(path.substr(hash + 1));
    if (index < 0)
        throw ContentError(path + ": the mixer has no group called \"" + path.substr(hash + 1) + "\"");
    // Aliasing pointer: holding the group keeps its mixer alive.
    return std::shared_ptr<const AudioMixerGroup>(mixer.shared(), &mixer->groups()[size_t(index)]);
}

ENG_REGISTER_ASSET_LOADER(AudioMixer, AudioMixer::load);
ENG_REGISTER_ASSET_LOADER(AudioMixerGroup, AudioMixer::loadGroup);

}  // namespace eng
