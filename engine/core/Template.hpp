#pragma once
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"

namespace eng {

class AssetCache;

// An object tree outside any world: the prototype that instantiate clones. Loaded from
// content/templates/... (or a scene file, whose roots are the children of a hidden root) and shared
// read-only between worlds. Its behaviours never run.
class Template {
  public:
    explicit Template(std::string path, bool isScene = false);
    ~Template();
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;

    const std::string& path() const { return path_; }
    bool isScene() const { return isScene_; }
    // For a template, the cloned object; for a scene, the holder of its root objects.
    GameObject* root() const { return objects_.empty() ? nullptr : objects_.front().get(); }
    size_t objectCount() const { return objects_.size(); }
    // The asset cache holding this template, which keeps it for the cache's own life; null for one
    // no cache holds (built by a test, say). Only the owner's worlds pool its clones.
    const AssetCache* owner() const { return owner_.load(std::memory_order_acquire); }

    // Building, for the content loader and for tests.
    GameObject* createObject(std::string name, GameObject* parent = nullptr);

  private:
    friend class AssetCache;
    // The first cache to hold it owns it.
    void adopt(const AssetCache* cache) const {
        const AssetCache* none = nullptr;
        owner_.compare_exchange_strong(none, cache, std::memory_order_acq_rel);
    }
    void disown(const AssetCache* cache) const {
        owner_.compare_exchange_strong(cache, nullptr, std::memory_order_acq_rel);
    }

    std::string path_;
    bool isScene_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    mutable std::atomic<const AssetCache*> owner_{nullptr};
};

}  // namespace eng
