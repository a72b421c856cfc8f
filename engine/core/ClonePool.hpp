#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <unordered_map>
#include <vector>

namespace eng {

class AssetCache;
class Behaviour;
class GameObject;
class Template;

// A class whose objects fill lists as they run may keep their storage when made anew for a
// pooled clone: takeStorage() hands over the emptied containers, giveStorage() takes them back
// into the new object, so its next life grows nothing it grew before. Only containers that a new
// object starts empty.
template <class T>
concept KeepsStorage = requires(T& t) {
    t.giveStorage(t.takeStorage());
};

// Destroyed clones of the world's templates, kept to come back as those templates' next clones, so
// a bullet or a pop-up a frame allocates nothing. One per world; everything about recycling is here.
//
// - Only clones of a template this world's asset cache owns are pooled: the cache keeps its
//   templates for its own life, which outlasts the world, so a parked or live clone never outlives
//   the template it goes back to. Any other template's clones are plain objects, freed normally.
// - A parked clone and its components are made anew in their own memory, by their constructors,
//   as a new one would be; only their containers' capacity and the Ref flags no Ref holds are kept.
// - Under AddressSanitizer a parked clone's memory, the object's and its components', is poisoned
//   until it is taken again, so a raw pointer kept to a destroyed clone is reported at its first
//   use ("use-after-poison"), as it would be were the clone freed.
// - ROADGUN_POOL=0 in the environment turns pooling off for a run: every clone is new and every
//   destroyed one freed. What the game does must not change with it.
class ClonePool {
  public:
    ClonePool(const AssetCache& cache, bool on);
    ~ClonePool();
    ClonePool(const ClonePool&) = delete;
    ClonePool& operator=(const ClonePool&) = delete;

    // False when ROADGUN_POOL is "0" (or "off", "false").
    static bool allowedByEnvironment();

    bool on() const { return on_; }
    // Whether clones of t come from and go back to the pool.
    bool pools(const Template& t) const;
    // A parked clone of a template object, made anew, unpoisoned and alive (its components too,
    // one for one the source's, in its order); null when none is parked.
    std::unique_ptr<GameObject> take(const GameObject& source);
    // Keeps a destroyed clone, its hooks run and its children gone, for its source's next clone.
    // False, the clone left to the caller to free, when it cannot be kept: not a pooled clone,
    // its components added or removed since, the pool full, or pooling off.
    bool park(std::unique_ptr<GameObject>& clone);
    // Lets every parked clone go (a scene load: the next scene may clone other templates).
    void drop();
    // No more parking: the world is ending.
    void close() { on_ = false; }
    size_t size() const;

    // Makes a used component anew in its own memory, as behaviourType<T>().create() would.
    template <class T>
    static void renew(Behaviour* b) {
        T* t = static_cast<T*>(b);
        auto remake = [t] {
            t->~T();
            ::new (static_cast<void*>(t)) T();
        };
        if constexpr (KeepsStorage<T>) {
            auto storage = t->takeStorage();
            remake();
            t->giveStorage(std::move(storage));
        } else {
            remake();
        }
    }

  private:
    static void renewObject(GameObject& o);
    // Poisons (or unpoisons) a parked clone's memory and its components'. The source gives each
    // component's extent, which is not read from poisoned memory.
    static void poison(GameObject& o, const GameObject& source, bool poisoned);

    using Parked = std::vector<std::unique_ptr<GameObject>>;
    Parked& parkedOf(const GameObject* source);

    const AssetCache* cache_;
    bool on_;
    // By the template object each clone was made from.
    std::unordered_map<const GameObject*, Parked> parked_;
    // The lists last asked for, by their source's address: a frame's shots and pop-ups ask for
    // the same few, twice an object, and the hashing would cost more than the rest of the asking.
    // A map's entries stay where they are until it is cleared.
    struct Recent {
        const GameObject* source = nullptr;
        Parked* parked = nullptr;
    };
    std::array<Recent, 64> recent_{};
    static constexpr size_t kLimit = 256;  // clones kept per template object
};

}  // namespace eng
