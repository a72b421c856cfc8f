#pragma once

namespace eng {
class Game;
}

namespace rg {

// A level scene started without the menus (--scene GamePlay --level N, tests): when no level has
// been chosen yet, chooses level N (the setting "launch.level", 1 by default) and the car and
// weapon the saves name, creating the first-run saves when the car file is missing.
void prepareDirectLaunch(eng::Game& game);

}  // namespace rg
