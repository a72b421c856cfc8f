#include "engine/physics/Physics2D.hpp"

#include <box2d/b2_dynamic_tree.h>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Fields.hpp"
#include "engine/core/Game.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/ColliderShape.hpp"

namespace eng {

namespace {

constexpr float kTreeMargin = 0.3f;

// A pair of colliders by their registration serials, older first; the sort key of the lists.
struct Pair {
    uint64_t key;
    int a, b;           // slots
    int touching = -1;  // the shapes' overlap at the last test; -1 before the first
};

uint64_t pairKey(uint32_t sa, uint32_t sb) {
    if (sa > sb) std::swap(sa, sb);
    return uint64_t(sa) << 32 | sb;
}

bool layersMeet(const Collider2D& a, const Collider2D& b) {
    return (uint32_t(a.layerMask) >> (uint32_t(b.layer) & 31) & 1u) &&
           (uint32_t(b.layerMask) >> (uint32_t(a.layer) & 31) & 1u);
}

}  // namespace

struct Physics2D::Impl {
    std::vector<std::pair<int, uint32_t>> pointHits;  // the last point query's, kept for its capacity
    std::vector<int> interfaceSlots;                  // the interface's colliders, as last placed
    struct Entry {
        Collider2D* collider = nullptr;  // null: a free slot
        uint32_t serial = 0;
        int proxy = b2_nullNode;
        ColliderShape shape;
        b2Vec2 lastCenter{0, 0};
        // What the shape was built from, to skip the work for colliders that stood still.
        Affine2 lastMatrix{0, 0, 0, 0, 0, 0};
        float lastParams[4] = {0, 0, 0, 0};
        uint64_t changedAt = 0;    // sync pass that last rebuilt the shape
        uint32_t lastStamp = 0;    // the object's world stamp when last placed
        bool world = false;        // placed by its own transform, not the interface's layout
        bool inInterface = false;  // the interface test's answer at testedAt
        uint64_t testedAt = 0;     // the tree version (plus one) of that answer; 0: not asked
        bool queued = false;       // in moved, so ray casts during a long pause never grow the list
    };

    Game& game;
    PoseResolver resolver;
    InterfaceTest interfaceTest;
    PlacementScope placementScope;
    DrawOrderResolver drawOrder;
    b2DynamicTree tree;
    std::vector<Entry> entries;
    std::vector<int> freeSlots;
    size_t live = 0;
    uint32_t nextSerial = 1;
    std::vector<int> moved;        // slots whose proxy moved or was created since the last step
    std::vector<Pair> candidates;  // fat AABBs overlap, by key
    std::vector<Pair> touching;    // shapes overlap, by key
    std::vector<Pair> scratch, enters;
    std::vector<Pair> merged;  // findCandidates' merge, swapped with candidates: both keep their capacity
    uint64_t pass = 0;         // sync passes so far
    uint64_t stepPass = 0;     // the pass the previous fixed step ended with

    explicit Impl(Game& g) : game(g) {}

    Affine2 matrixOf(const GameObject& o) const {
        if (resolver)
            if (auto m = resolver(o)) return *m;
        return o.localToWorld();
    }

    // Places every collider's shape at its object's current pose, moving tree proxies that left
    // their fat bounds.
    void sync() {
        ++pass;
        if (placementScope) placementScope(true);
        place();
        if (placementScope) placementScope(false);
    }

    void place() {
        for (size_t i = 0; i < entries.size(); ++i) placeEntry(i);
    }

    // Places the interface's colliders only: a point one of them holds is answered by them alone,
    // since the interface draws over the world.
    void placeInterface() {
        interfaceSlots.clear();
        for (size_t i = 0; i < entries.size(); ++i) {
            Entry& e = entries[i];
            if (!e.collider || !e.collider->alive() || !inInterface(e, e.collider->gameObject())) continue;
            placeEntry(i);
            interfaceSlots.push_back(int(i));
        }
    }

    void placeEntry(size_t i) {
        Entry& e = entries[i];
        if (!e.collider || !e.collider->alive()) return;
        const Collider2D& c = *e.collider;
        const GameObject& o = c.gameObject();
        Vec2 h = c.localHalfExtents();
        float params[4] = {c.offset.x, c.offset.y, h.x,
                           c.shape() == Collider2D::Shape::Circle ? -c.localRadius() : h.y};
        const bool sameParams = std::equal(params, params + 4, e.lastParams);
        // A world object whose transform has not been recomputed since has not moved (an
        // interface object's pose also follows the camera and the screen, so it is asked again).
        if (e.proxy != b2_nullNode && e.world && sameParams && o.worldStamp() == e.lastStamp) return;
        std::optional<Affine2> ui = resolver && inInterface(e, o) ? resolver(o) : std::nullopt;
        e.world = !ui;
        Affine2 m = ui ? *ui : o.localToWorld();
        e.lastStamp = o.worldStamp();
        if (e.proxy != b2_nullNode && sameParams && sameMatrix(m, e.lastMatrix)) return;
        e.lastMatrix = m;
        std::copy(params, params + 4, e.lastParams);
        e.changedAt = pass;
        if (!e.shape.build(c, m)) return;  // a degenerate shape touches nothing; its proxy stays where it was
        const b2AABB& tight = e.shape.aabb();
        b2Vec2 center = tight.GetCenter();
        // The tree's bounds get a margin on top of Box2D's own, so scenery scrolling a tenth of
        // a unit a step is re-inserted every few steps rather than every other one.
        b2AABB loose = tight;
        loose.lowerBound -= b2Vec2(kTreeMargin, kTreeMargin);
        loose.upperBound += b2Vec2(kTreeMargin, kTreeMargin);
        if (e.proxy == b2_nullNode) {
            e.proxy = tree.CreateProxy(loose, reinterpret_cast<void*>(i));
            queue(i);
        } else if (!tree.GetFatAABB(e.proxy).Contains(tight)) {
            if (tree.MoveProxy(e.proxy, loose, center - e.lastCenter)) queue(i);
        }
        e.lastCenter = center;
    }

    // Whether to ask the resolver: always without a test, else when the object is the interface's.
    bool inInterface(Entry& e, const GameObject& o) {
        if (!interfaceTest) return true;
        const uint64_t version = game.treeVersion() + 1;
        if (e.testedAt != version) {
            e.inInterface = interfaceTest(o);
            e.testedAt = version;
        }
        return e.inInterface;
    }

    void queue(size_t slot) {
        if (entries[slot].queued) return;
        entries[slot].queued = true;
        moved.push_back(int(slot));
    }

    static bool sameMatrix(const Affine2& x, const Affine2& y) {
        return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
    }

    // Adds the pairs of moved proxies with whatever their fat bounds meet.
    void findCandidates() {
        if (moved.empty()) return;
        std::sort(moved.begin(), moved.end());
        struct Query {
            Impl* self;
            int slot;
            bool QueryCallback(int32 proxy) {
                int other = int(reinterpret_cast<intptr_t>(self->tree.GetUserData(proxy)));
                if (other == slot) return true;
                const Entry& o = self->entries[size_t(other)];
                if (!o.collider) return true;
                self->candidates.push_back({pairKey(self->entries[size_t(slot)].serial, o.serial),
                                            std::min(slot, other), std::max(slot, other)});
                return true;
            }
        };
        size_t old = candidates.size();
        for (int slot : moved) {
            Entry& e = entries[size_t(slot)];
            e.queued = false;
            if (!e.collider || e.proxy == b2_nullNode) continue;
            Query q{this, slot};
            tree.Query(&q, tree.GetFatAABB(e.proxy));
        }
        moved.clear();
        // The list is sorted up to old: sort the new tail and merge it in; duplicates keep the
        // older entry, which remembers its last overlap test.
        auto byKey = [](const Pair& x, const Pair& y) { return x.key < y.key; };
        // (std::inplace_merge would take a buffer from the heap each step; std::merge keeps the same
        // order, the older range first among equals.)
        std::sort(candidates.begin() + long(old), candidates.end(), byKey);
        merged.clear();
        std::merge(candidates.begin(), candidates.begin() + long(old), candidates.begin() + long(old),
                   candidates.end(), std::back_inserter(merged), byKey);
        candidates.swap(merged);
        candidates.erase(std::unique(candidates.begin(), candidates.end(),
                                     [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                         candidates.end());
    }

    bool current(const Pair& p) const {
        const Entry& a = entries[size_t(p.a)];
        const Entry& b = entries[size_t(p.b)];
        return a.collider && b.collider && pairKey(a.serial, b.serial) == p.key;
    }

    // The touching pairs now, and the new ones among them.
    void updatePairs() {
        scratch.clear();
        size_t keep = 0;
        for (size_t i = 0; i < candidates.size(); ++i) {
            const Pair& p = candidates[i];
            if (!current(p)) continue;
            const Entry& a = entries[size_t(p.a)];
            const Entry& b = entries[size_t(p.b)];
            if (a.proxy == b2_nullNode || b.proxy == b2_nullNode ||
                !b2TestOverlap(tree.GetFatAABB(a.proxy), tree.GetFatAABB(b.proxy)))
                continue;
            candidates[keep++] = p;
            Pair& kept = candidates[keep - 1];
            const Collider2D& ca = *a.collider;
            const Collider2D& cb = *b.collider;
            if (&ca.gameObject() == &cb.gameObject() || !ca.alive() || !cb.alive() || !layersMeet(ca, cb))
                continue;
            // Shapes that did not change since the last step overlap as they did then.
            if (kept.touching < 0 || a.changedAt > stepPass || b.changedAt > stepPass)
                kept.touching = a.shape.overlaps(b.shape) ? 1 : 0;
            if (kept.touching) scratch.push_back(kept);
        }
        stepPass = pass;
        candidates.resize(keep);
        enters.clear();
        std::set_difference(scratch.begin(), scratch.end(), touching.begin(), touching.end(),
                            std::back_inserter(enters),
                            [](const Pair& x, const Pair& y) { return x.key < y.key; });
        touching.swap(scratch);
    }

    // Calls the hook on every live behaviour of one side while both colliders still take part.
    void deliver(const Pair& p, Collider2D& self, Collider2D& other, bool trigger) {
        GameObject& object = self.gameObject();
        for (size_t i = 0; i < object.components().size(); ++i) {
            if (!current(p) || !self.alive() || !other.alive()) return;
            Behaviour* b = object.components()[i].get();
            if (!b->alive()) continue;
            if (trigger)
                b->onTriggerEnter2D(other);
            else
                b->onCollisionEnter2D(other);
        }
    }

    void dispatch() {
        // Handlers may add or remove colliders, which touches the lists; work on a copy.
        std::vector<Pair> due;
        due.swap(enters);
        for (const Pair& p : due) {
            if (!current(p)) continue;
            Collider2D& a = *entries[size_t(p.a)].collider;
            Collider2D& b = *entries[size_t(p.b)].collider;
            // The older collider's side hears first.
            bool aFirst = entries[size_t(p.a)].serial < entries[size_t(p.b)].serial;
            Collider2D& first = aFirst ? a : b;
            Collider2D& second = aFirst ? b : a;
            bool trigger = a.isTrigger || b.isTrigger;
            deliver(p, first, second, trigger);
            deliver(p, second, first, trigger);
        }
        due.clear();
        if (enters.empty()) enters.swap(due);
    }
};

Physics2D::Physics2D(Game& game) : System(game), impl_(std::make_unique<Impl>(game)) {}

Physics2D::~Physics2D() {
    for (auto& e : impl_->entries)
        if (e.collider) e.collider->physics_ = nullptr;
}

void Physics2D::fixedStep() {
    impl_->sync();
    impl_->findCandidates();
    impl_->updatePairs();
    impl_->dispatch();
}

void Physics2D::add(Collider2D& c) {
    if (c.physics_) return;
    int slot;
    if (!impl_->freeSlots.empty()) {
        slot = impl_->freeSlots.back();
        impl_->freeSlots.pop_back();
    } else {
        slot = int(impl_->entries.size());
        impl_->entries.emplace_back();
    }
    Impl::Entry& e = impl_->entries[size_t(slot)];
    e.collider = &c;
    e.serial = impl_->nextSerial++;
    e.proxy = b2_nullNode;
    e.testedAt = 0;
    c.physics_ = this;
    c.slot_ = slot;
    ++impl_->live;
}

void Physics2D::remove(Collider2D& c) {
    if (c.physics_ != this) return;
    Impl::Entry& e = impl_->entries[size_t(c.slot_)];
    if (e.proxy != b2_nullNode) impl_->tree.DestroyProxy(e.proxy);
    uint32_t serial = e.serial;
    e.collider = nullptr;
    e.proxy = b2_nullNode;
    e.shape.reset();
    impl_->freeSlots.push_back(c.slot_);
    --impl_->live;
    // Its contacts end now, so touching again later is a new contact.
    auto involves = [serial](const Pair& p) {
        return uint32_t(p.key >> 32) == serial || uint32_t(p.key) == serial;
    };
    std::erase_if(impl_->touching, involves);
    c.physics_ = nullptr;
    c.slot_ = -1;
}

void Physics2D::setPoseResolver(PoseResolver resolver) {
    impl_->resolver = std::move(resolver);
    for (auto& e : impl_->entries) e.world = false;  // each object is asked the new resolver once
}

void Physics2D::setInterfaceTest(InterfaceTest test) {
    impl_->interfaceTest = std::move(test);
    for (auto& e : impl_->entries) e.world = false, e.testedAt = 0;
}

void Physics2D::setPlacementScope(PlacementScope scope) {
    impl_->placementScope = std::move(scope);
}

void Physics2D::setDrawOrderResolver(DrawOrderResolver resolver) {
    impl_->drawOrder = std::move(resolver);
}

Affine2 Physics2D::worldMatrixOf(const GameObject& object) const {
    return impl_->matrixOf(object);
}

int Physics2D::sortingOrderOf(const GameObject& object) {
    auto orderOf = [](Behaviour* b, int* out) {
        Fields f;
        b->fields(f);
        const Fields::Entry* e = f.find("sortingOrder");
        if (!e || e->type != &fieldTypeOf<int>()) return false;
        *out = *static_cast<const int*>(e->ptr);
        return true;
    };
    int order = 0;
    for (auto& c : object.components())
        if (c->alive() && c->typeName() == "SpriteRenderer" && orderOf(c.get(), &order)) return order;
    for (auto& c : object.components())
        if (c->alive() && orderOf(c.get(), &order)) return order;
    return 0;
}

void Physics2D::collectHits(Vec2 p, int layerMask) {
    impl_->pointHits.clear();
    // Box2D's tests answer "inside" for a NaN point (every comparison with it is false).
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    impl_->sync();
    queryPlaced(p, layerMask, false);
}

void Physics2D::queryPlaced(Vec2 p, int layerMask, bool interfaceOnly) {
    auto& hits = impl_->pointHits;
    hits.clear();
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    if (interfaceOnly) {
        // A handful of colliders, each tested directly (the tree would visit the world's too).
        for (int slot : impl_->interfaceSlots) {
            const Impl::Entry& e = impl_->entries[size_t(slot)];
            if (!e.collider || !e.collider->alive()) continue;
            if (!(uint32_t(layerMask) >> (uint32_t(e.collider->layer) & 31) & 1u)) continue;
            if (e.shape.testPoint(p)) hits.push_back({slot, e.serial});
        }
        return;
    }
    struct Query {
        Impl* self;
        Vec2 p;
        int mask;
        std::vector<std::pair<int, uint32_t>>& hits;  // slot, serial
        bool QueryCallback(int32 proxy) {
            int slot = int(reinterpret_cast<intptr_t>(self->tree.GetUserData(proxy)));
            const Impl::Entry& e = self->entries[size_t(slot)];
            if (!e.collider || !e.collider->alive()) return true;
            if (!(uint32_t(mask) >> (uint32_t(e.collider->layer) & 31) & 1u)) return true;
            if (e.shape.testPoint(p)) hits.push_back({slot, e.serial});
            return true;
        }
    };
    Query q{impl_.get(), p, layerMask, hits};
    const float r = 1e-4f;
    b2AABB box;
    box.lowerBound = {p.x - r, p.y - r};
    box.upperBound = {p.x + r, p.y + r};
    impl_->tree.Query(&q, box);
}

std::vector<Collider2D*> Physics2D::rankedHits() const {
    struct Ranked {
        Collider2D* c;
        bool ui;                 // an interface object, ranked by its place in drawing order
        std::vector<int> drawn;  // that place
        int order;
        uint64_t object;
        uint32_t serial;
    };
    const auto& hits = impl_->pointHits;
    std::vector<Ranked> ranked;
    ranked.reserve(hits.size());
    for (auto [slot, serial] : hits) {
        Collider2D* c = impl_->entries[size_t(slot)].collider;
        std::optional<std::vector<int>> drawn;
        if (impl_->drawOrder) drawn = impl_->drawOrder(c->gameObject());
        ranked.push_back({c, drawn.has_value(), drawn ? std::move(*drawn) : std::vector<int>{},
                          sortingOrderOf(c->gameObject()), c->gameObject().id(), serial});
    }
    std::sort(ranked.begin(), ranked.end(), [](const Ranked& x, const Ranked& y) {
        if (x.ui != y.ui) return x.ui;
        if (x.drawn != y.drawn) return x.drawn > y.drawn;
        if (x.order != y.order) return x.order > y.order;
        if (x.object != y.object) return x.object > y.object;
        return x.serial > y.serial;
    });
    std::vector<Collider2D*> out;
    out.reserve(ranked.size());
    for (auto& r2 : ranked) out.push_back(r2.c);
    return out;
}

std::vector<Collider2D*> Physics2D::overlapPointAll(Vec2 p, int layerMask) {
    collectHits(p, layerMask);
    return rankedHits();
}

Collider2D* Physics2D::topmostHit() const {
    // A touch mostly lands on one collider or none: only a pile of them needs ranking.
    const auto& hits = impl_->pointHits;
    if (hits.empty()) return nullptr;
    if (hits.size() == 1) return impl_->entries[size_t(hits.front().first)].collider;
    return rankedHits().front();
}

Collider2D* Physics2D::overlapPoint(Vec2 p, int layerMask) {
    collectHits(p, layerMask);
    return topmostHit();
}

void Physics2D::overlapPoints(std::span<const Vec2> points, std::span<Collider2D*> hits, int layerMask) {
    if (points.empty()) return;
    const size_t n = std::min(points.size(), hits.size());
    // A touch mostly lands on the interface, which is drawn over the world and so ranks above it:
    // its colliders are placed first, and the world's (most of them, moving every frame) only
    // for a point none of the interface's holds. The fixed step places them all again anyway.
    const bool interfaceFirst = impl_->interfaceTest && impl_->drawOrder;
    bool allAnswered = false;
    if (interfaceFirst) {
        ++impl_->pass;
        if (impl_->placementScope) impl_->placementScope(true);
        impl_->placeInterface();
        if (impl_->placementScope) impl_->placementScope(false);
        allAnswered = true;
        for (size_t i = 0; i < n; ++i) {
            queryPlaced(points[i], layerMask, true);
            hits[i] = topmostHit();
            allAnswered = allAnswered && hits[i];
        }
    }
    if (allAnswered) return;
    impl_->sync();
    for (size_t i = 0; i < n; ++i) {
        if (interfaceFirst && hits[i]) continue;
        queryPlaced(points[i], layerMask, false);
        hits[i] = topmostHit();
    }
}

size_t Physics2D::colliderCount() const {
    return impl_->live;
}
size_t Physics2D::contactCount() const {
    return impl_->touching.size();
}

bool Physics2D::isTouching(const Collider2D& a, const Collider2D& b) const {
    if (a.physics_ != this || b.physics_ != this) return false;
    uint64_t key = pairKey(impl_->entries[size_t(a.slot_)].serial, impl_->entries[size_t(b.slot_)].serial);
    auto it = std::lower_bound(impl_->touching.begin(), impl_->touching.end(), key,
                               [](const Pair& x, uint64_t k) { return x.key < k; });
    return it != impl_->touching.end() && it->key == key;
}

}  // namespace eng
