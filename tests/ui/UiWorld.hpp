#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Game.hpp"
#include "engine/input/Input.hpp"

namespace uitest {

// Counts the calls content bindings make.
class UiClickProbe : public eng::Behaviour {
  public:
    int hits = 0;
    std::vector<bool> flags;
    void fields(eng::Fields& f) override;
    void hit() { ++hits; }
    void flag(bool on) { flags.push_back(on); }
};

// A headless world running one scene made of the given root objects, with a display of the given
// size, and touches pushed in screen pixels.
struct UiWorld {
    std::shared_ptr<eng::AssetCache> cache;
    std::unique_ptr<eng::Game> game;

    explicit UiWorld(const nlohmann::json& objects, int width = 1920, int height = 1080);
    eng::GameObject* find(const std::string& path) const;
    template <class T>
    T* get(const std::string& path) const {
        auto* o = find(path);
        return o ? o->getComponent<T>() : nullptr;
    }
    void frame() { game->tick(1.f / 60); }
    void down(eng::Vec2 p, int id = 0);
    void move(eng::Vec2 p, int id = 0);
    void up(int id = 0);
    void tap(eng::Vec2 p, int id = 0) {
        down(p, id);
        up(id);
    }
};

// JSON for a UI object with a rect.
nlohmann::json rect(const std::string& name, eng::Vec2 anchor, eng::Vec2 pivot, eng::Vec2 position,
                    eng::Vec2 size, nlohmann::json components = nlohmann::json::array(),
                    nlohmann::json children = nlohmann::json::array());

}  // namespace uitest
