#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/AssetCache.hpp"
#include "engine/core/Fields.hpp"

namespace eng {

class GameObject;

// Parses content JSON (comments allowed); a syntax error is a ContentError with the line.
nlohmann::json parseContentJson(const std::string& text, const std::string& file);

// The load context of one content file: knows which object and field is being read, so every error
// names file, object path and field, and resolves object paths once the whole file exists.
class JsonContext final : public LoadContext {
  public:
    JsonContext(AssetCache& cache, std::string file) : cache_(cache), file_(std::move(file)) {}

    [[noreturn]] void fail(const std::string& expected) override;
    void resolveLater(const nlohmann::json& path, std::function<bool(GameObject*)> set) override;
    std::shared_ptr<const void> loadAsset(std::type_index type, const std::string& path) override;
    AssetCache* assetCache() override { return &cache_; }

    // Where the loader is now, for messages.
    std::string objectPath;
    // Resolves every deferred reference against the file's root (a template's root object, or a
    // scene's holder whose children are the scene's root objects).
    void resolveAll(GameObject* root, bool isScene);
    [[noreturn]] void failAt(const std::string& object, const std::string& field,
                             const std::string& what) const;
    const std::string& file() const { return file_; }

  private:
    struct Pending {
        std::string path, object, field;
        std::function<bool(GameObject*)> set;
    };
    std::string fieldName() const;

    AssetCache& cache_;
    std::string file_;
    std::vector<Pending> pending_;
};

}  // namespace eng
