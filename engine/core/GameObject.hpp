#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/InlineVector.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"

namespace eng {

class Game;
class Template;

// A node of the scene tree: name, tag, active flag, transform (position x y z, rotation about z in
// degrees, scale) relative to its parent, ordered children and components. Objects are owned by
// their world (or by a template, for prototypes); the tree links are plain pointers.
class GameObject final : public Object {
  public:
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool on);

    Game* game() const { return game_; }
    uint64_t id() const { return id_; }  // creation order in its world
    bool destroyed() const { return !alive(); }
    std::string path() const;  // "Root/Child/Leaf", for messages

    // Transform.
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        moved();
    }
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees) {
        localRotation_ = degrees;
        moved();
    }
    Vec2 localScale() const { return localScale_; }
    void setLocalScale(Vec2 s) {
        localScale_ = s;
        moved();
    }

    Vec3 position() const;
    void setPosition(Vec3 p);
    float rotation() const;
    void setRotation(float degrees);
    Vec2 lossyScale() const { return localToWorld().scale(); }
    void translate(Vec3 worldDelta) { setPosition(position() + worldDelta); }

    Affine2 localMatrix() const { return Affine2::trs(localPosition_.xy(), localRotation_, localScale_); }
    Affine2 localToWorld() const;
    Vec2 transformPoint(Vec2 local) const { return localToWorld().apply(local); }
    Vec2 inverseTransformPoint(Vec2 world) const { return localToWorld().inverse().apply(world); }
    // Changes each time the world transform is recomputed after a change: equal stamps, same pose.
    uint32_t worldStamp() const {
        if (worldDirty_) computeWorld();
        return worldStamp_;
    }

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    void setParent(GameObject* parent, bool worldPositionStays = true);
    int childCount() const { return int(children_.size()); }
    GameObject* child(int index) const;
    const std::vector<GameObject*>& children() const { return children_; }
    // A child by name, or a descendant by a "A/B/C" path.
    GameObject* findChild(std::string_view path) const;
    bool isChildOf(const GameObject* ancestor) const;

    // Components.
    template <class T>
    T* addComponent() {
        auto c = std::make_unique<T>();
        T* raw = c.get();
        attach(std::move(c), behaviourType<T>());
        return raw;
    }
    Behaviour* addComponent(const BehaviourType& type);
    const std::vector<std::unique_ptr<Behaviour>>& components() const { return components_; }

    // Answers are remembered per type until a component is added or removed, so a behaviour may
    // look its neighbours up every frame without a dynamic_cast each time.
    template <class T>
    T* getComponent() const {
        const std::type_info* key = &typeid(T);
        for (const Lookup& l : lookups_)
            if (l.type == key) return static_cast<T*>(l.found);
        T* found = nullptr;
        for (auto& c : components_)
            if (c->alive())
                if (auto* t = dynamic_cast<T*>(c.get())) {
                    found = t;
                    break;
                }
        lookups_.push_back({key, found});
        return found;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (c->alive())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, this object first; skips inactive objects unless asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && game_) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto* c : children_)
            if (auto* t = c->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collect<T>(out, includeInactive);
        return out;
    }

    ~GameObject() override;

  private:
    friend class Game;
    friend class Template;
    friend class Behaviour;
    friend class ClonePool;
    // Made only by a world, a template or the pool, and derived from by nothing: the pool remakes a
    // parked clone in its own memory as this very type.
    GameObject() = default;
    // What a pooled clone keeps when it is made anew (see ClonePool): its components, made anew by
    // their own types, and its containers' storage (a string's only when it had to allocate one),
    // emptied. Everything else starts as in a new object.
    struct Storage {
        std::string name, tag;
        std::vector<GameObject*> children;
        std::vector<std::unique_ptr<Behaviour>> components;
    };
    explicit GameObject(Storage&& kept);
    Storage takeStorage();

    void attach(std::unique_ptr<Behaviour> c, const BehaviourType& type);
    void refreshActive(bool parentActive);
    // A component came or went: the remembered look-ups may be wrong.
    void forgetLookups() const;
    // The local transform or the parent changed: this object's and its descendants' world
    // transforms are recomputed when next read. A dirty object's descendants are all dirty (a
    // child is computed only after its parent), so marking stops at one that already is.
    void moved() {
        if (worldDirty_) return;
        worldDirty_ = true;
        for (GameObject* c : children_) c->moved();
    }
    void computeWorld() const;
    template <class T>
    void collect(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_ && game_) return;
        for (auto* t : getComponents<T>()) out.push_back(t);
        for (auto* c : children_) c->collect(out, includeInactive);
    }

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    Game* game_ = nullptr;
    uint64_t id_ = 0;
    size_t slot_ = 0;  // index in the world's object table
    bool surviveSceneLoad_ = false;
    bool timedDestroyPending_ = false;  // listed in the world's timed destroys
    // The template object this one was cloned from, when that template's clones are pooled, so
    // that once destroyed it can come back as that object's next clone; null for everything else.
    // Only templates the world's asset cache owns are pooled, and the cache outlives the world.
    const GameObject* source_ = nullptr;
    Vec3 localPosition_;
    float localRotation_ = 0;
    Vec2 localScale_{1, 1};
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Behaviour>> components_;

    // The world transform as last computed, valid while worldDirty_ is false.
    mutable bool worldDirty_ = true;
    mutable Affine2 world_;
    mutable float worldZ_ = 0;
    mutable float worldRotation_ = 0;
    mutable uint32_t worldStamp_ = 0;

    struct Lookup {
        const std::type_info* type;
        void* found;
    };
    mutable InlineVector<Lookup, 4> lookups_;
};

template <class T>
T* Behaviour::getComponent() const {
    return object_->getComponent<T>();
}
template <class T>
T* Behaviour::getComponentInChildren(bool includeInactive) const {
    return object_->getComponentInChildren<T>(includeInactive);
}

}  // namespace eng
