/*
 * Loads assets by type and path below the content directory, keeps them, and remembers which asset
 * asked for which. load() runs the registered loader, which may call load() again for the files it
 * refers to; stack_ holds that chain, so a request is noted under the asset being loaded, or in
 * topLevel_ when there is none. forEachReachable() walks these notes. Templates are also marked as
 * adopted by this cache, until its destructor disowns them.
 */
#include "engine/core/AssetCache.hpp"

#include <algorithm>

#include "engine/core/ContentError.hpp"
#include "engine/core/Files.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/TypeRegistry.hpp"

namespace eng {

using limits::describeBytes;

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
    // Whole path parts are compared, so "a..b" is accepted, while "maps/../x" is refused even
    // though it stays below content/.
    for (auto& part : p)
        if (part == "..") throw ContentError(path + ": a content path may not leave content/");
    return contentDir_ / p;
}

bool AssetCache::exists(const std::string& path) const {
    return fs::exists(resolve(path).string());
}

std::string AssetCache::readText(const std::string& path, size_t maxBytes) const {
    SDL_RWops* rw = fs::openRW(resolve(path).string());
    if (!rw) throw ContentError(path + ": file not found in " + contentDir_.string());
    const Sint64 size = SDL_RWsize(rw);
    // SDL gives a negative size when it can't tell; testing the sign first keeps the cast from
    // making that a huge number.
    if (size > 0 && uint64_t(size) > maxBytes) {
        SDL_RWclose(rw);
        throw ContentError(path + ": the file is " + describeBytes(uint64_t(size)) + ", more than the " +
                           describeBytes(maxBytes) + " such a file may be");
    }
    auto bytes = fs::readAll(rw, maxBytes);
    if (!bytes && size < 0)
        throw ContentError(path + ": could not be read, or is more than the " + describeBytes(maxBytes) +
                           " such a file may be");
    if (!bytes) throw ContentError(path + ": file not found in " + contentDir_.string());
    return std::move(*bytes);
}

std::string AssetCache::readHead(const std::string& path, size_t bytes) const {
    SDL_RWops* rw = fs::openRW(resolve(path).string());
    if (!rw) throw ContentError(path + ": file not found in " + contentDir_.string());
    std::string head(bytes, '\0');
    size_t got = 0;
    // SDL_RWread may deliver less than asked, so this goes on until the buffer is full or 0 marks
    // the end or an error. A short file gives a short string.
    while (got < bytes) {
        const size_t n = SDL_RWread(rw, head.data() + got, 1, bytes - got);
        if (n == 0) break;
        got += n;
    }
    SDL_RWclose(rw);
    head.resize(got);
    return head;
}

std::shared_ptr<const void> AssetCache::load(std::type_index type, const std::string& path) {
    // Held while the loader runs, which may call load() again on the same thread, so mutex_ has to
    // be a recursive one.
    std::lock_guard lock(mutex_);
    auto key = std::make_pair(type, path);
    // Noted before the cache is consulted, so that a second asset using something already loaded
    // gets its link too.
    auto& asked = stack_.empty() ? topLevel_ : asked_[stack_.back()];
    if (std::find(asked.begin(), asked.end(), key) == asked.end()) asked.push_back(key);
    if (auto it = assets_.find(key); it != assets_.end()) return it->second;
    // If A names B and B names A, the second request for A finds it still in loading_, as it
    // enters assets_ only when done.
    if (loading_.contains(key)) throw ContentError(path + ": refers to itself (a loop of references)");
    // Each file in the chain is being read at once, deeper on the stack: a long chain overflows it.
    if (loading_.size() >= limits::kAssetNesting)
        throw ContentError(path + ": references nested more than " + std::to_string(limits::kAssetNesting) +
                           " deep (a file naming a file naming a file...)");
    const AssetLoader* loader = TypeRegistry::findAssetLoader(type);
    if (!loader)
        throw ContentError(path + ": no loader for assets of type " + TypeRegistry::assetTypeName(type));
    loading_.insert(key);
    stack_.push_back(key);
    std::shared_ptr<const void> asset;
    try {
        asset = (*loader)(*this, path);
    } catch (...) {
        // A failed key has to leave both, or the next try would be taken for a loop.
        loading_.erase(key);
        stack_.pop_back();
        throw;
    }
    loading_.erase(key);
    stack_.pop_back();
    if (!asset) throw ContentError(path + ": could not be loaded");
    own(type, asset);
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
        // visit() runs for each link followed, so an asset with two parents can be visited twice,
        // but its children are queued only once. On false nothing below is followed by this route,
        // and the asset isn't marked seen, so another parent may still lead into it.
        if (!visit(key.first, key.second, it->second.get(), parent) || !seen.insert(key).second) continue;
        if (auto a = asked_.find(key); a != asked_.end())
            for (auto& child : a->second) todo.push_back({child, it->second.get()});
    }
}

void AssetCache::put(std::type_index type, const std::string& path, std::shared_ptr<const void> asset) {
    std::lock_guard lock(mutex_);
    if (asset) own(type, asset);
    std::shared_ptr<const void>& slot = assets_[{type, path}];
    // A replaced template is kept until the destructor has disowned it; putting the same pointer
    // again adds nothing.
    if (slot && slot != asset && type == typeid(Template)) replaced_.push_back(std::move(slot));
    slot = std::move(asset);
}

void AssetCache::own(std::type_index type, const std::shared_ptr<const void>& asset) {
    if (type == typeid(Template)) static_cast<const Template*>(asset.get())->adopt(this);
}

}  // namespace eng
