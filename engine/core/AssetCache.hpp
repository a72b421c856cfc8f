#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Asset.hpp"
#include "engine/core/ContentLimits.hpp"

namespace eng {

// Immutable content by (type, path below content/), loaded once through the registered loader of
// its type and shared by every world that holds the cache. Thread-safe.
class AssetCache {
  public:
    explicit AssetCache(std::filesystem::path contentDir);
    ~AssetCache();
    AssetCache(const AssetCache&) = delete;
    AssetCache& operator=(const AssetCache&) = delete;

    const std::filesystem::path& contentDir() const { return contentDir_; }
    // Content paths are relative and stay inside content/.
    std::filesystem::path resolve(const std::string& path) const;
    bool exists(const std::string& path) const;
    // The whole file; a file larger than maxBytes is a ContentError, refused before it is read.
    std::string readText(const std::string& path, size_t maxBytes = limits::kFileBytes) const;
    // At most the first bytes of the file (a header).
    std::string readHead(const std::string& path, size_t bytes) const;

    std::shared_ptr<const void> load(std::type_index type, const std::string& path);
    template <class T>
    Asset<T> load(const std::string& path) {
        return Asset<T>(std::static_pointer_cast<const T>(load(typeid(T), path)), path);
    }
    // Puts an asset built in code (tests, generated content) under a path.
    void put(std::type_index type, const std::string& path, std::shared_ptr<const void> asset);
    template <class T>
    void put(const std::string& path, std::shared_ptr<const T> asset) {
        put(typeid(T), path, std::move(asset));
    }

    // Every loaded asset that loading this one asked for, directly or through others: the asset
    // itself first (its asker null), then each asked-for asset once for every asset that asked for
    // it. What a scene may draw, for the renderer to prepare as the scene loads. An empty path
    // starts from every asset asked for by code rather than by another asset (scenes, the
    // catalogue the game reads its spawns from).
    // The visit returns false to leave out what that asset asked for.
    using Visit = std::function<bool(std::type_index type, const std::string& path, const void* asset,
                                     const void* parent)>;
    void forEachReachable(std::type_index type, const std::string& path, const Visit& visit);

  private:
    std::filesystem::path contentDir_;
    std::recursive_mutex mutex_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> assets_;
    std::set<std::pair<std::type_index, std::string>> loading_;
    // What each asset asked for as it loaded: the loads on the stack are the askers.
    std::map<std::pair<std::type_index, std::string>, std::vector<std::pair<std::type_index, std::string>>>
        asked_;
    std::vector<std::pair<std::type_index, std::string>> stack_, topLevel_;
    // Templates put over by others. A template this cache has held lives as long as the cache, so
    // the clones its worlds pool never outlive their templates.
    std::vector<std::shared_ptr<const void>> replaced_;
    void own(std::type_index type, const std::shared_ptr<const void>& asset);
};

}  // namespace eng
