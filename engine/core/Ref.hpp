#pragma once
#include <memory>

namespace eng {

// Shared liveness flag of a scene object or component: cleared the moment it is destroyed,
// so every Ref to it reads null at once, while the memory itself is freed at the frame's flush.
struct Life {
    bool alive = true;
};

// Base of everything a Ref can point at. The shared flag is made when the first Ref to the object is,
// so the many objects nobody refers to (scenery, pop-ups, most components) cost no allocation for it.
class Object {
  public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() {
        if (life_) life_->alive = false;
    }

    bool alive() const { return !dead_; }
    // Objects shared between worlds (templates) make theirs while loading, never lazily on a
    // world's thread.
    const std::shared_ptr<Life>& life() const {
        if (!life_) {
            life_ = std::make_shared<Life>();
            life_->alive = !dead_;
        }
        return life_;
    }

    // Engine use: the world marks an object dead the moment it is destroyed.
    void markDead() {
        dead_ = true;
        if (life_) life_->alive = false;
    }
    // Engine use: a recycled object comes back as a new one. Refs to what it was stay null; its
    // flag is used again only when no Ref holds it any more, which saves the allocation.
    void revive() {
        dead_ = false;
        if (!life_) return;
        if (life_.use_count() == 1)
            life_->alive = true;
        else
            life_.reset();
    }
    // Engine use: the flag handed over to the same object made anew in place (see revive).
    std::shared_ptr<Life> takeLife() { return std::move(life_); }
    void keepLife(std::shared_ptr<Life> life) { life_ = std::move(life); }

  private:
    mutable std::shared_ptr<Life> life_;
    bool dead_ = false;
};

// A non-owning, checked reference to a scene object or component. It reads as null once its
// target is destroyed. Never hold raw pointers to other objects across frames.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) life_ = static_cast<const Object*>(target)->life();
    }
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    // The target as it was set, alive or not; used to remap references when cloning.
    T* raw() const { return ptr_; }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }

  private:
    T* ptr_ = nullptr;
    std::shared_ptr<Life> life_;
};

}  // namespace eng
