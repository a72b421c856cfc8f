#include "engine/core/AssetCache.hpp"

#include "engine/core/ContentError.hpp"
#include "engine/core/Files.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/TypeRegistry.hpp"

namespace eng {

AssetCache::AssetCache(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {}

AssetCache::~AssetCache() {
    // A template another cache still holds must not stay marked as this one's, whose address a later
    // cache may take.
    auto disown = [this](std::type_index type, const std::shared_ptr<const void>& asset) {
        if (type == typeid(Template)) static_cast<const Template*>(asset.get())->disown(this);
    };
    for (auto& [key, asset] : assets_) disown(key.first, asset);
    for (auto& asset : replaced_) disown(typeid(Template), asset);
}

std::filesystem::path AssetCache::resolve(const std::string& path) const {
    std::filesystem::path p(path);
    if (path.empty() || p.is_absolute()) throw ContentError(path + ": expected a path below content/");
    for (auto& part : p)
        if (part == "..") throw ContentError(path + ": a content path may not leave content/");
    return contentDir_ / p;
}

bool AssetCache::exists(const std::string& path) const { return fs::exists(resolve(path).string()); }

std::string AssetCache::readText(const std::string& path) const {
    auto bytes = fs::readAll(resolve(path).string());
    if (!bytes) throw ContentError(path + ": file not found in " + contentDir_.string());
    return std::move(*bytes);
}

std::shared_ptr<const void> AssetCache::load(std::type_index type, const std::string& path) {
    std::lock_guard lock(mutex_);
    auto key = std::make_pair(type, path);
    if (auto it = assets_.find(key); it != assets_.end()) return it->second;
    if (loading_.contains(key)) throw ContentError(path + ": refers to itself (a loop of references)");
    const AssetLoader* loader = TypeRegistry::findAssetLoader(type);
    if (!loader) throw ContentError(path + ": no loader for assets of type " + TypeRegistry::assetTypeName(type));
    loading_.insert(key);
    std::shared_ptr<const void> asset;
    try {
        asset = (*loader)(*this, path);
    } catch (...) {
        loading_.erase(key);
        throw;
    }
    loading_.erase(key);
    if (!asset) throw ContentError(path + ": could not be loaded");
    own(type, asset);
    assets_[key] = asset;
    return asset;
}

void AssetCache::put(std::type_index type, const std::string& path, std::shared_ptr<const void> asset) {
    std::lock_guard lock(mutex_);
    if (asset) own(type, asset);
    std::shared_ptr<const void>& slot = assets_[{type, path}];
    if (slot && slot != asset && type == typeid(Template)) replaced_.push_back(std::move(slot));
    slot = std::move(asset);
}

void AssetCache::own(std::type_index type, const std::shared_ptr<const void>& asset) {
    if (type == typeid(Template)) static_cast<const Template*>(asset.get())->adopt(this);
}

}  // namespace eng
