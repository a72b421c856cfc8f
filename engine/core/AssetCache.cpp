#include "engine/core/AssetCache.hpp"

#include <algorithm>

#include "engine/core/ContentError.hpp"
#include "engine/core/Files.hpp"
#include "engine/core/TypeRegistry.hpp"

namespace eng {

AssetCache::AssetCache(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {}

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
    auto& asked = stack_.empty() ? topLevel_ : asked_[stack_.back()];
    if (std::find(asked.begin(), asked.end(), key) == asked.end()) asked.push_back(key);
    if (auto it = assets_.find(key); it != assets_.end()) return it->second;
    if (loading_.contains(key)) throw ContentError(path + ": refers to itself (a loop of references)");
    const AssetLoader* loader = TypeRegistry::findAssetLoader(type);
    if (!loader) throw ContentError(path + ": no loader for assets of type " + TypeRegistry::assetTypeName(type));
    loading_.insert(key);
    stack_.push_back(key);
    std::shared_ptr<const void> asset;
    try {
        asset = (*loader)(*this, path);
    } catch (...) {
        loading_.erase(key);
        stack_.pop_back();
        throw;
    }
    loading_.erase(key);
    stack_.pop_back();
    if (!asset) throw ContentError(path + ": could not be loaded");
    assets_[key] = asset;
    return asset;
}

void AssetCache::forEachReachable(std::type_index type, const std::string& path, const Visit& visit) {
    std::lock_guard lock(mutex_);
    std::set<std::pair<std::type_index, std::string>> seen;
    std::vector<std::pair<std::pair<std::type_index, std::string>, const void*>> todo{
        {{type, path}, nullptr}};
    if (path.empty()) {
        todo.clear();
        for (auto& key : topLevel_) todo.push_back({key, nullptr});
    }
    while (!todo.empty()) {
        auto [key, parent] = todo.back();
        todo.pop_back();
        auto it = assets_.find(key);
        if (it == assets_.end()) continue;
        if (!visit(key.first, key.second, it->second.get(), parent) || !seen.insert(key).second) continue;
        if (auto a = asked_.find(key); a != asked_.end())
            for (auto& child : a->second) todo.push_back({child, it->second.get()});
    }
}

void AssetCache::put(std::type_index type, const std::string& path, std::shared_ptr<const void> asset) {
    std::lock_guard lock(mutex_);
    assets_[{type, path}] = std::move(asset);
}

}  // namespace eng
