#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/System.hpp"

namespace eng {

class Collider2D;
class GameObject;

// Contacts and point ray casts over Box2D's collision layer: one dynamic tree with a proxy per
// enabled collider, shape overlap tests for the candidate pairs, and our own sorted list of
// touching pairs. Each fixed step syncs the poses, updates the pairs and delivers the new ones as
// enter callbacks. No b2World: the game moves everything by transforms.
class Physics2D : public System {
  public:
    // Returns an object's world matrix for physics, or nullopt to use its localToWorld(). Set by
    // the UI layer so colliders on canvas objects sit where the player sees them.
    using PoseResolver = std::function<std::optional<Affine2>(const GameObject&)>;
    // Returns where an object comes in the interface's drawing order (compared lexicographically;
    // later draws on top), or nullopt for objects outside it. Set by the UI layer so a touch on
    // stacked panels reaches the one the player sees on top.
    using DrawOrderResolver = std::function<std::optional<std::vector<int>>(const GameObject&)>;

    // Whether an object is laid out by the interface, so that its pose is the resolver's to say (for
    // the others the resolver answers nullopt). Its answer may change only with the game's tree
    // version, so each collider asks once a version. Set by the UI layer beside the resolver;
    // without one, the resolver is asked for every collider that moved. It answers true for
    // exactly the objects the draw-order resolver places in the interface's drawing order: with
    // both set, a batch of touch points places the interface's colliders first.
    using InterfaceTest = std::function<bool(const GameObject&)>;
    // Told as a placement of every collider begins (true) and ends (false): nothing but the
    // resolver and the test runs in between, so their answers may share what they look up.
    using PlacementScope = std::function<void(bool)>;

    explicit Physics2D(Game& game);
    ~Physics2D() override;

    void fixedStep() override;

    // The topmost enabled collider containing a world point. Colliders on interface objects rank
    // above the world (the interface draws over it) and among themselves by drawing order; world
    // colliders by the sorting order of what their object draws, then the newest object. Null when
    // none.
    Collider2D* overlapPoint(Vec2 world, int layerMask = -1);
    // overlapPoint at each point (a frame's touches), the colliders placed once for them all:
    // hits[i] is points[i]'s answer. The spans have the same size. A point on an interface
    // collider is answered by the interface's alone (it ranks above the world), so the world's
    // colliders are placed only when some point lies on none of them.
    void overlapPoints(std::span<const Vec2> points, std::span<Collider2D*> hits, int layerMask = -1);
    // Every enabled collider containing the point, topmost first.
    std::vector<Collider2D*> overlapPointAll(Vec2 world, int layerMask = -1);

    void setPoseResolver(PoseResolver resolver);
    void setDrawOrderResolver(DrawOrderResolver resolver);
    void setInterfaceTest(InterfaceTest test);
    void setPlacementScope(PlacementScope scope);
    // Where physics places an object (the resolver's answer, else its localToWorld()).
    Affine2 worldMatrixOf(const GameObject& object) const;

    // The sorting order a ray cast ranks a collider's object by.
    static int sortingOrderOf(const GameObject& object);

    size_t colliderCount() const;
    // Touching pairs after the last step.
    size_t contactCount() const;
    bool isTouching(const Collider2D& a, const Collider2D& b) const;

    // Colliders register while enabled on an active object.
    void add(Collider2D& collider);
    void remove(Collider2D& collider);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    void collectHits(Vec2 world, int layerMask);  // into the scratch list, unranked
    // The same without placing the colliders first; interfaceOnly: among the interface's alone.
    void queryPlaced(Vec2 world, int layerMask, bool interfaceOnly);
    Collider2D* topmostHit() const;               // of that list
    std::vector<Collider2D*> rankedHits() const;  // that list, the one drawn on top first
};

}  // namespace eng
