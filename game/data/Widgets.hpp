#pragma once
#include <stdexcept>

namespace eng {
class Game;
class GameObject;
}  // namespace eng

// The widgets the bot, the app and the tests find are named once, in rg::widgets:
// game/data/MenuWidgets.hpp and game/data/LevelWidgets.hpp, written by the content generators
// from the scenes they write. A renamed widget changes its name there, so a stale name fails to
// build; a content check finds every named path in its scene.
namespace rg {

namespace widgets {
// A named widget's scene and path.
struct WidgetPath {
    const char* scene;
    const char* path;
};
}  // namespace widgets

// A named widget the running scene does not hold: the content and the names disagree.
class WidgetMissing : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The widget at `path` (one of rg::widgets') in the running scene; throws WidgetMissing, naming the
// path and the scene, when the scene holds none there.
eng::GameObject& widget(eng::Game& game, const char* path);

}  // namespace rg
