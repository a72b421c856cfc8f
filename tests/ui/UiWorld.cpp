/*
 * Runs a small UI scene without any scene file on disk: the given JSON objects become a template
 * stored in the asset cache, and the game then loads it by name. The constructor ends with one
 * tick, so a test starts with objects that have already had a frame. Each touch call queues one
 * input event and ticks the game at once, so a press and its release land in separate frames.
 */
#include "tests/ui/UiWorld.hpp"

#include "engine/content/ContentLoader.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/render/Display.hpp"

namespace uitest {

ENG_REGISTER_BEHAVIOUR(UiClickProbe);

void UiClickProbe::fields(eng::Fields& f) {
    f.op("hit", &UiClickProbe::hit).op("flag", &UiClickProbe::flag);
}

UiWorld::UiWorld(const nlohmann::json& objects, int width, int height) {
    cache = std::make_shared<eng::AssetCache>(RG_BINARY_DIR "/content");
    // The build list's entry, the scene's file name and the name given to loadSceneNow are all
    // UiTest and have to change together.
    cache->put<eng::BuildList>("build.json", std::make_shared<eng::BuildList>(eng::BuildList{{"UiTest"}}));
    cache->put<eng::Template>(
        "scenes/UiTest.json",
        eng::ContentLoader::templateFromJson(*cache, {{"objects", objects}}, "scenes/UiTest.json", true));
    eng::GameOptions o;
    o.assets = cache;
    game = std::make_unique<eng::Game>(o);
    game->system<eng::Display>().setSize(width, height);
    game->loadSceneNow("UiTest");
    frame();
}

eng::GameObject* UiWorld::find(const std::string& path) const {
    return game->find(path);
}

void UiWorld::down(eng::Vec2 p, int id) {
    game->system<eng::Input>().push({eng::InputEvent::Kind::TouchDown, id, p, eng::Key::M});
    frame();
}
void UiWorld::move(eng::Vec2 p, int id) {
    game->system<eng::Input>().push({eng::InputEvent::Kind::TouchMove, id, p, eng::Key::M});
    frame();
}
void UiWorld::up(int id) {
    game->system<eng::Input>().push({eng::InputEvent::Kind::TouchUp, id, {}, eng::Key::M});
    frame();
    frame();  // the ended touch is gone
}

nlohmann::json rect(const std::string& name, eng::Vec2 anchor, eng::Vec2 pivot, eng::Vec2 position,
                    eng::Vec2 size, nlohmann::json components, nlohmann::json children) {
    nlohmann::json c = nlohmann::json::array();
    c.push_back({{"type", "RectTransform"},
                 {"anchorMin", {anchor.x, anchor.y}},
                 {"anchorMax", {anchor.x, anchor.y}},
                 {"pivot", {pivot.x, pivot.y}},
                 {"size", {size.x, size.y}}});
    // The caller's components follow the RectTransform in the order given, so a caller passes only
    // the extra ones.
    for (auto& x : components) c.push_back(x);
    return {
        {"name", name}, {"position", {position.x, position.y, 0}}, {"components", c}, {"children", children}};
}

}  // namespace uitest
