/*
 * Spawns one scenery piece at start and another whenever one of its own children enters its
 * trigger, giving each clone its sprite order, scale and speed.
 */
#include "game/world/Spawner_Mountains.hpp"

#include <cmath>

#include "engine/anim/SpriteRenderer.hpp"
#include "engine/core/Fields.hpp"
#include "engine/core/Game.hpp"
#include "engine/physics/Collider2D.hpp"
#include "game/world/Move.hpp"
#include "game/world/SceneryPieces.hpp"

namespace rg {

void Spawner_Mountains::fields(eng::Fields& f) {
    f.field("prefab", prefab).field("order", order).field("speed", speed).field("scale", scale);
}

void Spawner_Mountains::start() {
    spawn();
}

void Spawner_Mountains::onTriggerEnter2D(eng::Collider2D& other) {
    // Only our own pieces reaching the trigger area bring on the next one.
    if (other.gameObject().parent() == &gameObject()) spawn();
}

void Spawner_Mountains::spawn() {
    // Both indices are equal after a spawn, and at -1 before the first, so a new one is drawn
    // here; an index set from outside in between is used once instead.
    if (lindex == index) index = scenery::nextIndex(game().random(), lindex, int(prefab.size()));
    lindex = index;
    eng::GameObject* piece = scenery::clonePiece(*this, prefab, index);
    if (!piece) return;
    sObject = piece;
    change();
}

void Spawner_Mountains::change() {
    if (!sObject) return;
    scenery::applyLook(*sObject, scale, order);
    if (auto* mover = sObject->getComponent<Move>()) mover->speed = speed;
}

ENG_REGISTER_BEHAVIOUR(Spawner_Mountains);

}  // namespace rg
