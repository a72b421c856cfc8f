#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.hpp"
#include "engine/anim/AnimationEvent.hpp"
#include "engine/core/AssetCache.hpp"

namespace eng {

// A timeline of property curves and events (content/anim/*.clip.json, or inline in a controller).
struct AnimationClip {
    std::string name;
    float length = 0;   // seconds; at least the last key or event
    bool loop = false;  // default for states that play it
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;  // by time

    static std::shared_ptr<const AnimationClip> load(AssetCache& cache, const std::string& path);
    // Builds a clip from JSON in hand; errors name file (and where in it).
    static std::shared_ptr<AnimationClip> fromJson(const nlohmann::json& j, AssetCache& cache,
                                                   const std::string& file);
};

}  // namespace eng
