/*
 * Ties a collider's enabled state to its registration with the physics system and answers one-off
 * overlap questions. Those build temporary shapes from the current pose, so they work on
 * unregistered colliders too and don't wait for a physics step.
 */
#include "engine/physics/Collider2D.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/Game.hpp"
#include "engine/physics/ColliderShape.hpp"
#include "engine/physics/Physics2D.hpp"

namespace eng {

void Collider2D::fields(Fields& f) {
    f.field("isTrigger", isTrigger)
        .field("offset", offset)
        .field("layer", layer)
        .field("layerMask", layerMask);
}

void Collider2D::validate(Validation& v) const {
    if (layer < 0 || layer > 31) v.fail("layer", "a layer from 0 to 31");
}

void Collider2D::onEnable() {
    if (!inWorld()) return;
    game().system<Physics2D>().add(*this);
}

void Collider2D::onDisable() {
    // Null when the collider was never registered or the system was destroyed first, as its
    // destructor clears the pointer.
    if (physics_) physics_->remove(*this);
}

Affine2 Collider2D::worldMatrix() const {
    if (physics_) return physics_->worldMatrixOf(gameObject());
    // An unregistered collider still asks an existing system, so its pose matches the registered
    // case.
    if (inWorld())
        if (auto* p = game().findSystem<Physics2D>()) return p->worldMatrixOf(gameObject());
    return gameObject().localToWorld();
}

bool Collider2D::overlapPoint(Vec2 world) const {
    ColliderShape s;
    return s.build(*this, worldMatrix()) && s.testPoint(world);
}

bool Collider2D::overlaps(const Collider2D& other) const {
    ColliderShape a, b;
    return a.build(*this, worldMatrix()) && b.build(other, other.worldMatrix()) && a.overlaps(b);
}

}  // namespace eng
