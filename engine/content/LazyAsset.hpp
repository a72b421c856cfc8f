#pragma once
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/Asset.hpp"
#include "engine/core/AssetCache.hpp"
#include "engine/core/Fields.hpp"

namespace eng {

// An asset named by a record that loads it through the cache the first time it is used, not as
// the record loads: the level list names ninety levels' enemies, and a start needs none of them.
// Loading it checks only that its file is there; the suite loads every shipped one in full. A
// failed first use throws the asset's ContentError, and the next use tries again. Copies share
// the one load.
template <class T>
class LazyAsset {
  public:
    LazyAsset() = default;
    LazyAsset(Asset<T> loaded) : state_(std::make_shared<State>()) {  // NOLINT: one already in hand
        state_->path = loaded.path();
        state_->asset = std::move(loaded);
        std::call_once(state_->once, [] {});
    }
    LazyAsset(AssetCache& cache, std::string path) : state_(std::make_shared<State>()) {
        state_->cache = &cache;
        state_->path = std::move(path);
    }

    const T* get() const { return asset().get(); }
    const T* operator->() const { return get(); }
    const T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    // Without loading it.
    const std::string& path() const {
        static const std::string none;
        return state_ ? state_->path : none;
    }
    const Asset<T>& asset() const {
        static const Asset<T> none;
        if (!state_) return none;
        std::call_once(state_->once, [s = state_.get()] { s->asset = s->cache->template load<T>(s->path); });
        return state_->asset;
    }

  private:
    struct State {
        AssetCache* cache = nullptr;
        std::string path;
        std::once_flag once;
        Asset<T> asset;
    };
    std::shared_ptr<State> state_;
};

namespace detail {

template <class T>
struct FieldTraits<LazyAsset<T>> {
    static constexpr const char* expected() { return "an asset path or null"; }
    static void load(void* d, const nlohmann::json& j, LoadContext& ctx) {
        if (j.is_null()) {
            as<LazyAsset<T>>(d) = {};
            return;
        }
        if (!j.is_string()) ctx.fail(expected());
        std::string path = j.get<std::string>();
        AssetCache* cache = ctx.assetCache();
        if (!cache) {
            auto ptr = std::static_pointer_cast<const T>(ctx.loadAsset(typeid(T), path));
            as<LazyAsset<T>>(d) = Asset<T>(std::move(ptr), path);
            return;
        }
        bool there = false;
        try {
            there = cache->exists(path);
        } catch (const std::exception&) {  // a path that leaves content/, say
        }
        if (!there) ctx.fail("the path of an asset file (\"" + path + "\" is not one)");
        as<LazyAsset<T>>(d) = LazyAsset<T>(*cache, std::move(path));
    }
    static void copy(const void* s, void* d, const CloneMap&) { as<LazyAsset<T>>(d) = as<LazyAsset<T>>(s); }
};

}  // namespace detail

}  // namespace eng
