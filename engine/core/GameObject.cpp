/*
 * Runs the object tree: local transforms are what is stored, and world values are worked out from
 * the parents when read and then cached. Active state goes the other way, pushed from parent to
 * children as soon as it changes. Tag, component, parent and active changes are also reported to
 * the owning Game; with no `game_`, as for a template, the same code runs without those calls.
 * Names and vectors can be handed to a later object to reuse their memory.
 */
#include "engine/core/GameObject.hpp"

#include <algorithm>

#include "engine/core/Game.hpp"

namespace eng {

GameObject::~GameObject() = default;

namespace {
// A string's buffer when it has one of its own: a short string lives inside itself, and making it
// again costs nothing.
std::string bufferOf(std::string& s) {
    std::string kept;
    // An empty string's capacity is what fits inside the string itself, so only a larger,
    // heap-held buffer is moved out.
    if (s.capacity() > kept.capacity()) kept = std::move(s);
    return kept;
}
}  // namespace

GameObject::Storage GameObject::takeStorage() {
    return {bufferOf(name_), bufferOf(tag_), std::move(children_), std::move(components_)};
}

GameObject::GameObject(Storage&& kept)
    : children_(std::move(kept.children)), components_(std::move(kept.components)) {
    // These are plain pointers, so clearing drops the old links and frees no object, while the
    // vector keeps its capacity. Components are taken over as they came.
    children_.clear();
    if (kept.name.capacity() > name_.capacity()) {
        kept.name.clear();
        name_ = std::move(kept.name);
    }
    if (kept.tag.capacity() > tag_.capacity()) {
        // Copies this object's starting tag into the larger buffer first, so the move changes the
        // memory and not the value.
        kept.tag.assign(tag_);
        tag_ = std::move(kept.tag);
    }
}

void GameObject::setTag(std::string tag) {
    if (tag == tag_) return;
    std::string old = std::move(tag_);
    tag_ = std::move(tag);
    if (game_ && alive()) game_->onTagChanged(this, old);
}

void GameObject::setActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

// Stops where the effective state is unchanged: switching on an object under an inactive parent
// sets only `activeSelf_`, and nothing below is visited.
void GameObject::refreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (game_ && alive()) {
        // Indexed, with the size read again each pass, because a component added during these
        // calls may reallocate the vector.
        for (size_t i = 0; i < components_.size(); ++i) {
            Behaviour* c = components_[i].get();
            if (!c->alive()) continue;
            if (now)
                game_->activate(c);
            else
                game_->deactivate(c);
        }
    }
    // Passes the member and not `now`, so children get the latest state if a call above switched
    // this object again.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActive(activeInHierarchy_);
}

std::string GameObject::path() const {
    if (!parent_ || (parent_->parent_ == nullptr && parent_->name_ == "<scene>")) return name_;
    return parent_->path() + "/" + name_;
}

void GameObject::computeWorld() const {
    // Each product as a walk from the root would make it, so cached and fresh reads agree exactly.
    if (parent_) {
        if (parent_->worldDirty_) parent_->computeWorld();
        world_ = parent_->world_ * localMatrix();
        worldZ_ = parent_->worldZ_ + localPosition_.z;
        // Angles add up without wrapping: 350 under a parent at 20 gives 370.
        worldRotation_ = parent_->worldRotation_ + localRotation_;
    } else {
        world_ = localMatrix();
        worldZ_ = localPosition_.z;
        worldRotation_ = localRotation_;
    }
    worldDirty_ = false;
    ++worldStamp_;
}

Affine2 GameObject::localToWorld() const {
    if (worldDirty_) computeWorld();
    return world_;
}

Vec3 GameObject::position() const {
    if (!parent_) return localPosition_;
    // Relies on a clean object never having a dirty parent, since the parent's matrix is read
    // directly below.
    if (worldDirty_) computeWorld();
    Vec2 xy = parent_->world_.apply(localPosition_.xy());
    return {xy.x, xy.y, worldZ_};
}

void GameObject::setPosition(Vec3 p) {
    if (!parent_) {
        localPosition_ = p;
        moved();
        return;
    }
    // Must come before `worldZ_` is read below: this call is what refreshes the parent's cached
    // values.
    Affine2 up = parent_->localToWorld();
    Vec2 xy = up.inverse().apply(p.xy());
    localPosition_ = {xy.x, xy.y, p.z - parent_->worldZ_};
    moved();
}

float GameObject::rotation() const {
    if (worldDirty_) computeWorld();
    return worldRotation_;
}

void GameObject::setRotation(float degrees) {
    localRotation_ = degrees - (parent_ ? parent_->rotation() : 0.f);
    moved();
}

// An object nobody has asked for a component is in no walk remembered against the tree version
// (a walk asks every object on it), so only an asked one changes the version.
void GameObject::forgetLookups() const {
    if (lookups_.empty()) return;
    lookups_.clear();
    if (game_) game_->treeChanged();
}

void GameObject::setParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this || (parent && parent->isChildOf(this))) return;
    if (game_ && !lookups_.empty()) game_->treeChanged();
    // World values are read while the old parent is still linked; after the switch they would be
    // measured from the new one.
    Vec3 pos = position();
    float rot = rotation();
    Vec2 scale = lossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    moved();
    if (game_) game_->rootsChanged();
    if (worldPositionStays) {
        setPosition(pos);
        setRotation(rot);
        Vec2 ps = parent_ ? parent_->lossyScale() : Vec2{1, 1};
        // World scale 6 under a parent scaled 2 is stored as 3; under a zero scale, which cannot
        // be divided by, it stays 6.
        localScale_ = {ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y};
    }
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

GameObject* GameObject::child(int index) const {
    if (index < 0 || index >= int(children_.size())) return nullptr;
    return children_[size_t(index)];
}

// Takes the first live match at each level and never backtracks to a later sibling of the same
// name. An empty path gives this object.
GameObject* GameObject::findChild(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto* c : at->children_)
            if (c->name_ == name && c->alive()) {
                next = c;
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(at);
}

bool GameObject::isChildOf(const GameObject* ancestor) const {
    for (const GameObject* p = parent_; p; p = p->parent_)
        if (p == ancestor) return true;
    return false;
}

Behaviour* GameObject::addComponent(const BehaviourType& type) {
    auto c = type.create();
    Behaviour* raw = c.get();
    attach(std::move(c), type);
    return raw;
}

void GameObject::attach(std::unique_ptr<Behaviour> c, const BehaviourType& type) {
    Behaviour* raw = c.get();
    raw->object_ = this;
    raw->type_ = &type;
    components_.push_back(std::move(c));
    if (!game_) raw->life();  // a template's, shared between worlds: made while loading
    // Cleared before the calls below, so code they run cannot get a remembered answer that misses
    // the new component.
    forgetLookups();
    if (game_ && alive()) {
        game_->onBehaviourAdded(raw);
        if (activeInHierarchy_) game_->activate(raw);
    }
}

}  // namespace eng
