#pragma once
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace eng {
class Game;
class GameObject;
}  // namespace eng

namespace rg {

// What the bot sees of a widget, as a player would: whether it shows, whether a press would take,
// and where on the screen to touch it.
bool shown(const eng::Ref<eng::GameObject>& widget);
bool pressable(const eng::Ref<eng::GameObject>& widget);
eng::Vec2 centreOf(eng::Game& game, const eng::GameObject& widget);

}  // namespace rg
