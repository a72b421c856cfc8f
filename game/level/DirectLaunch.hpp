#pragma once

namespace eng {
class AudioMixer;
class Game;
}  // namespace eng

namespace rg {

// A level scene started without the menus (--scene GamePlay --level N, tests): when no level has
// been chosen yet, chooses level N (the setting "launch.level", 1 by default) and the car and
// weapon the saves name, creating the first-run saves when the car file is missing, and applies the
// saved language and sound setting to the holder and `mixer` as the level select would have.
void prepareDirectLaunch(eng::Game& game, const eng::AudioMixer* mixer);

// The garage started without the title screen (--scene PrepairingPage, tests): when no level list
// has been published yet, does what the title screen's start-up would have done (levels published,
// the first-run saves, the saved language and sound applied, the ad service configured) and
// chooses level N (the setting "launch.level") or else the highest level reached. A garage reached
// from the menus finds the list published and changes nothing, so a language switched there holds.
void prepareGarageLaunch(eng::Game& game, const eng::AudioMixer* mixer);

}  // namespace rg
