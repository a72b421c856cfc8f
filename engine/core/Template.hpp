#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"

namespace eng {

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

    // Building, for the content loader and for tests.
    GameObject* createObject(std::string name, GameObject* parent = nullptr);

private:
    std::string path_;
    bool isScene_;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace eng
