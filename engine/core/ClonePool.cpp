/*
 * Recycles destroyed clones through one list per source object. park() checks that a clone still
 * matches its source, rebuilds its components and then the object in place, and poisons the memory
 * last. take() goes the other way, unpoisoning before it revives anything. Both reach their list
 * through parkedOf(), which creates it on first use.
 */
#include "engine/core/ClonePool.hpp"

#include <cstdlib>
#include <string_view>

#include "engine/core/AssetCache.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Template.hpp"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RG_POISONS_POOL 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define RG_POISONS_POOL 1
#endif
#ifdef RG_POISONS_POOL
#include <sanitizer/asan_interface.h>
#endif

namespace eng {

ClonePool::ClonePool(const AssetCache& cache, bool on) : cache_(&cache), on_(on) {}

ClonePool::~ClonePool() {
    drop();
}

bool ClonePool::allowedByEnvironment() {
    const char* v = std::getenv("ROADGUN_POOL");
    if (!v) return true;
    const std::string_view s(v);
    // The comparison is case-sensitive: "OFF" leaves pooling on.
    return s != "0" && s != "off" && s != "false";
}

bool ClonePool::pools(const Template& t) const {
    return on_ && t.owner() == cache_;
}

std::unique_ptr<GameObject> ClonePool::take(const GameObject& source) {
    Parked& parked = parkedOf(&source);
    if (parked.empty()) return nullptr;
    std::unique_ptr<GameObject> o = std::move(parked.back());
    parked.pop_back();
    poison(*o, source, false);
    o->revive();
    for (auto& c : o->components_) c->revive();
    return o;
}

bool ClonePool::park(std::unique_ptr<GameObject>& clone) {
    GameObject& o = *clone;
    const GameObject* source = o.source_;
    // Hooks may have left children on it; those are not the template's.
    if (!on_ || !source || !o.children_.empty()) return false;
    // k counts the source's live components, each of which must match the clone's by type and
    // position. A source of A, dead B, C matches a clone of A, C with k = 2; a clone with a third
    // component fails the size test below.
    size_t k = 0;
    for (auto& c : source->components_) {
        if (!c->alive()) continue;
        if (k >= o.components_.size() || o.components_[k]->type_ != c->type_) return false;
        ++k;
    }
    if (k != o.components_.size()) return false;
    Parked& kept = parkedOf(source);
    // The last refusal comes before anything is rebuilt, so the caller gets its clone back
    // untouched.
    if (kept.size() >= kLimit) return false;
    for (auto& c : o.components_) {
        Behaviour* b = c.get();
        const BehaviourType* type = b->type_;
        // Taken before renew(), whose destructor call would end it. The constructor also resets
        // type_ and object_, hence the saved type and the assignments after it.
        std::shared_ptr<Life> life = b->takeLife();
        type->renew(b);
        b->type_ = type;
        b->object_ = &o;
        b->keepLife(std::move(life));
        b->markDead();
    }
    renewObject(o);
    poison(o, *source, true);
    kept.push_back(std::move(clone));
    return true;
}

void ClonePool::renewObject(GameObject& o) {
    // Moved out before the destructor runs, so the components just renewed survive into the new
    // object.
    GameObject::Storage kept = o.takeStorage();
    std::shared_ptr<Life> life = o.takeLife();  // for the next life, once no Ref holds it
    o.~GameObject();
    ::new (static_cast<void*>(&o)) GameObject(std::move(kept));
    o.keepLife(std::move(life));
    o.markDead();
}

void ClonePool::poison([[maybe_unused]] GameObject& o, [[maybe_unused]] const GameObject& source,
                       [[maybe_unused]] bool poisoned) {
#ifdef RG_POISONS_POOL
    auto mark = [poisoned](const void* at, size_t size) {
        if (poisoned)
            ASAN_POISON_MEMORY_REGION(at, size);
        else
            ASAN_UNPOISON_MEMORY_REGION(at, size);
    };
    // The component list is reached through the object, so the object is unpoisoned first and
    // poisoned last.
    if (!poisoned) mark(&o, sizeof(GameObject));
    // The component list's own buffer stays readable; each component is its source's type, whose
    // most derived object may start before its Behaviour part.
    size_t k = 0;
    for (auto& c : source.components_) {
        if (!c->alive()) continue;
        const auto* whole = static_cast<const char*>(dynamic_cast<const void*>(c.get()));
        // Measured on the source, as the clone's may be poisoned. If the Behaviour part lies 16
        // bytes in, marking starts 16 bytes before the clone's pointer.
        const ptrdiff_t offset = reinterpret_cast<const char*>(c.get()) - whole;
        mark(reinterpret_cast<const char*>(o.components_[k++].get()) - offset, c->type_->size);
    }
    if (poisoned) mark(&o, sizeof(GameObject));
#endif
}

void ClonePool::drop() {
    for (auto& [source, kept] : parked_)
        for (auto& o : kept) poison(*o, *source, false);
    parked_.clear();
    // These entries point into the map just cleared.
    recent_.fill({});
}

ClonePool::Parked& ClonePool::parkedOf(const GameObject* source) {
    // Address 0x1230 gives 291 % 64 = slot 35; 0x1630 shares it, and each simply replaces the
    // other.
    Recent& r = recent_[(reinterpret_cast<uintptr_t>(source) >> 4) % recent_.size()];
    if (r.source != source) r = {source, &parked_[source]};
    return *r.parked;
}

size_t ClonePool::size() const {
    size_t n = 0;
    for (auto& [source, kept] : parked_) n += kept.size();
    return n;
}

}  // namespace eng
