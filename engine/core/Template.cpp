#include "engine/core/Template.hpp"

namespace eng {

Template::Template(std::string path, bool isScene) : path_(std::move(path)), isScene_(isScene) {
    if (isScene_) createObject("<scene>");
}

Template::~Template() = default;

GameObject* Template::createObject(std::string name, GameObject* parent) {
    auto o = std::unique_ptr<GameObject>(new GameObject());
    o->name_ = std::move(name);
    o->id_ = objects_.size() + 1;
    o->life();  // made now, on the loading thread: worlds on other threads only read it
    if (parent) {
        o->parent_ = parent;
        parent->children_.push_back(o.get());
    }
    objects_.push_back(std::move(o));
    return objects_.back().get();
}

}  // namespace eng
