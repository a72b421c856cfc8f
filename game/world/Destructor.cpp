/*
 * Destroys the whole object behind whichever collider touches this one, by solid or trigger
 * contact, without checking what it is.
 */
#include "game/world/Destructor.hpp"

#include "engine/core/Game.hpp"
#include "engine/physics/Collider2D.hpp"

namespace rg {

void Destructor::onCollisionEnter2D(eng::Collider2D& other) {
    game().log().debug("Destructor: scenery piece removed");
    game().destroy(&other.gameObject());
}

void Destructor::onTriggerEnter2D(eng::Collider2D& other) {
    game().destroy(&other.gameObject());
}

ENG_REGISTER_BEHAVIOUR(Destructor);

}  // namespace rg
