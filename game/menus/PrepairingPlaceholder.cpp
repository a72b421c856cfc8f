/*
 * Shows the id of the level held in Level_Holder and wires two operations to scene loads, one
 * forward to play and one back to the menu.
 */
#include "game/menus/PrepairingPlaceholder.hpp"

#include <string>

#include "engine/core/Game.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/ui/Text.hpp"
#include "game/data/Level_Holder.hpp"

namespace rg {

ENG_REGISTER_BEHAVIOUR(PrepairingPlaceholder);

void PrepairingPlaceholder::fields(eng::Fields& f) {
    f.field("levelText", levelText);
    f.op("play", &PrepairingPlaceholder::play).op("back", &PrepairingPlaceholder::back);
}

void PrepairingPlaceholder::start() {
    Level_Holder& holder = Level_Holder::of(game());
    holder.invokeSceneChanged();
    // Without a chosen level the text keeps whatever the scene gave it.
    if (levelText && holder.currentLevel) levelText->text = std::to_string(holder.currentLevel->id);
}

void PrepairingPlaceholder::play() { game().loadScene("GamePlay"); }

void PrepairingPlaceholder::back() { game().loadScene("FirstScene"); }

}  // namespace rg
