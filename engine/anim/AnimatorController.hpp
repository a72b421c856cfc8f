#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.hpp"
#include "engine/core/Asset.hpp"
#include "engine/core/AssetCache.hpp"

namespace eng {

// A state machine asset (content/anim/*.controller.json): parameters, states playing clips, and
// transitions on parameter conditions. Shared read-only; each Animator keeps its own state.
struct AnimatorController {
    enum class ParameterType { Bool, Int, Float, Trigger };
    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Bool;
        float defaultValue = 0;
    };
    struct Condition {
        enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
        int parameter = -1;
        Mode mode = Mode::If;
        float threshold = 0;
    };
    struct Transition {
        int from = -1;  // -1: from any state
        int to = 0;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1;               // normalized time of the source state
        bool canTransitionToSelf = true;  // any-state transitions only
    };
    struct State {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;  // may be null: an empty state
        float speed = 1;
        bool loop = false;
        std::vector<int> transitions;  // indices into transitions, in file order
    };

    std::string path;
    std::vector<Parameter> parameters;
    std::vector<State> states;
    std::vector<Transition> transitions;
    std::vector<int> anyStateTransitions;
    int defaultState = 0;

    int findParameter(std::string_view name) const;
    int findState(std::string_view name) const;
    // The largest scale its clips give the object at path below the animator's ("" the animator's
    // own), its animated parents' scales included, at 1 at least: what its pictures are drawn up to.
    float largestScale(std::string_view path = {}) const;

    static std::shared_ptr<const AnimatorController> load(AssetCache& cache, const std::string& path);
    static std::shared_ptr<AnimatorController> fromJson(const nlohmann::json& j, AssetCache& cache,
                                                        const std::string& file);
};

}  // namespace eng
