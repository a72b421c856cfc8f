#pragma once
#include <cstdint>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"

namespace eng {

class Physics2D;

// A 2D shape on its object that takes part in contacts and point ray casts. It follows its
// object's transform (position, rotation, scale, parents); nothing is simulated. A trigger reports
// onTriggerEnter2D, two solid colliders onCollisionEnter2D, to every live behaviour on both objects
// (disabled ones too, so a behaviour can switch itself on in answer), the older collider's side
// first. Colliders on one object never touch each other; a parent's and a child's do. A contact
// ends when either collider is disabled, deactivated or destroyed, and enters again afterwards.
class Collider2D : public Behaviour {
  public:
    bool isTrigger = false;
    Vec2 offset;  // in the object's local space
    // Collision filter: a pair touches when each one's mask holds the other's layer (0..31).
    int layer = 0;
    int layerMask = -1;

    void fields(Fields& f) override;
    void onEnable() override;
    void onDisable() override;
    void validate(Validation& v) const override;

    // The object's world matrix as physics places it (UI objects through the pose resolver).
    Affine2 worldMatrix() const;
    // Whether a world point lies inside, at the collider's current pose.
    bool overlapPoint(Vec2 world) const;
    // Whether two colliders' shapes overlap at their current poses (filters and enabled flags aside).
    bool overlaps(const Collider2D& other) const;

    // Shape description for the physics system, in the object's local space (offset applied).
    enum class Shape { Box, Circle };
    virtual Shape shape() const = 0;
    virtual Vec2 localHalfExtents() const { return {0, 0}; }
    virtual float localRadius() const { return 0; }

  private:
    friend class Physics2D;
    Physics2D* physics_ = nullptr;  // registered while enabled on an active object
    int slot_ = -1;
};

}  // namespace eng
