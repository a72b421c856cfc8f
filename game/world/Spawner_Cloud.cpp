/*
 * Keeps a chain of clouds going: start makes the first, and each of its own pieces entering the
 * trigger brings on another. spawn clones a piece, stores it in sObject, and then rand_position
 * and change work on that stored piece.
 */
#include "game/world/Spawner_Cloud.hpp"

#include <cmath>

#include "engine/anim/SpriteRenderer.hpp"
#include "engine/core/Fields.hpp"
#include "engine/core/Game.hpp"
#include "engine/physics/Collider2D.hpp"
#include "game/world/Move_Cloud.hpp"
#include "game/world/SceneryPieces.hpp"

namespace rg {

void Spawner_Cloud::fields(eng::Fields& f) {
    f.field("prefab", prefab)
        .field("order", order)
        .field("speed", speed)
        .field("scale", scale)
        .field("trans_H", trans_H)
        .field("trans_V", trans_V)
        .field("transparency", transparency);
}

void Spawner_Cloud::start() {
    spawn();
}

void Spawner_Cloud::onTriggerEnter2D(eng::Collider2D& other) {
    // Only our own pieces reaching the trigger area bring on the next one.
    if (other.gameObject().parent() == &gameObject()) spawn();
}

void Spawner_Cloud::spawn() {
    // After a spawn both indices are equal, so a new one is drawn; an index set differently
    // beforehand is used as it stands.
    if (lindex == index) index = scenery::nextIndex(game().random(), lindex, int(prefab.size()));
    lindex = index;
    eng::GameObject* piece = scenery::clonePiece(*this, prefab, index);
    // Without this return the steps below would move and restyle the previous piece, which sObject
    // still holds.
    if (!piece) return;
    sObject = piece;
    rand_position();
    change();
}

void Spawner_Cloud::change() {
    if (!sObject) return;
    eng::SpriteRenderer* sprite = scenery::applyLook(*sObject, scale, order);
    if (auto* mover = sObject->getComponent<Move_Cloud>()) mover->speed = speed;
    // White leaves the sprite's own colours alone, so only the alpha has an effect.
    if (sprite) sprite->color = {1, 1, 1, transparency};
}

void Spawner_Cloud::rand_position() {
    if (!sObject) return;
    eng::Random& r = game().random();
    // A trans_H of 3 places the piece up to 3 units to either side of the spawner.
    float dx = r.range(-trans_H, trans_H);
    float dy = r.range(-trans_V, trans_V);
    sObject->setPosition(gameObject().position() + eng::Vec3{dx, dy, 0});
}

ENG_REGISTER_BEHAVIOUR(Spawner_Cloud);

}  // namespace rg
