#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/AssetCache.hpp"
#include "engine/core/Game.hpp"
#include "engine/core/Template.hpp"

namespace eng {

// Reads templates (content/templates/...json: one object) and scenes (content/scenes/Name.json:
// {"objects": [...]}) into prototype trees. Registered as the loader of Template and BuildList.
class ContentLoader {
  public:
    static std::shared_ptr<const Template> loadTemplate(AssetCache& cache, const std::string& path);
    static std::shared_ptr<const BuildList> loadBuildList(AssetCache& cache, const std::string& path);
    // Builds a template from JSON in hand (tests, tools).
    static std::shared_ptr<const Template> templateFromJson(AssetCache& cache, const nlohmann::json& j,
                                                            const std::string& path, bool isScene);
    // Loads the build list and every scene in it (and so everything they reference): the suite's
    // check that no content error ships (the game itself loads each scene as it enters it).
    static void preloadAll(AssetCache& cache);
};

}  // namespace eng
