#pragma once
// Small conveniences the garage's shops share for the widgets they drive.
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Game.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"

namespace rg::garage {

inline void setActive(const eng::Ref<eng::GameObject>& o, bool on) {
    if (o) o->setActive(on);
}

inline void setInteractable(eng::GameObject* o, bool on) {
    if (!o) return;
    if (auto* b = o->getComponent<eng::Button>()) b->interactable = on;
}
inline void setInteractable(const eng::Ref<eng::GameObject>& o, bool on) {
    setInteractable(o.get(), on);
}

inline bool interactable(const eng::Ref<eng::GameObject>& o) {
    auto* b = o ? o->getComponent<eng::Button>() : nullptr;
    return b && b->interactable;
}

inline void setText(eng::GameObject* o, const std::string& value) {
    if (!o) return;
    if (auto* t = o->getComponent<eng::Text>()) t->text = value;
}
inline void setText(const eng::Ref<eng::GameObject>& o, const std::string& value) {
    setText(o.get(), value);
}

// The text of a button's child named "Text" (its price).
inline void setChildText(const eng::Ref<eng::GameObject>& o, const std::string& value) {
    if (o) setText(o->findChild("Text"), value);
}

// The text of an object's first child (a stat's gain, a button's price).
inline void setFirstChildText(const eng::Ref<eng::GameObject>& o, const std::string& value) {
    if (o) setText(o->child(0), value);
}

// Five star slots as children 0 to 4; the first child of each is the lit star, shown below `level`.
inline void setStars(const eng::Ref<eng::GameObject>& stars, int level) {
    if (!stars) return;
    for (int k = 0; k < 5; ++k) {
        eng::GameObject* slot = stars->child(k);
        eng::GameObject* lit = slot ? slot->child(0) : nullptr;
        if (auto* image = lit ? lit->getComponent<eng::Image>() : nullptr) image->setEnabled(k < level);
    }
}

// The object whose 2D collider lies topmost under the first touch this frame, or null; null too
// where a graphic that catches pointers covers it there (a pop-up's dim): that touch is the pop-up's.
inline eng::GameObject* touchedObject(eng::Game& game, const eng::Touch& touch) {
    eng::Camera* camera = eng::Camera::main(game);
    eng::Vec3 world = camera ? camera->screenToWorld({touch.position.x, touch.position.y, 0})
                             : eng::Vec3{touch.position.x, touch.position.y, 0};
    eng::Collider2D* hit = game.system<eng::Physics2D>().overlapPoint(world.xy());
    eng::GameObject* o = hit ? &hit->gameObject() : nullptr;
    if (!o) return nullptr;
    if (eng::Graphic* top = game.system<eng::UiSystem>().raycast(touch.position))
        if (&top->gameObject() != o && !top->gameObject().isChildOf(o)) return nullptr;
    return o;
}

// Coin, stock and fuel sums stop at the largest 32-bit value instead of wrapping round.
inline int32_t saturatingAdd(int32_t a, int32_t b) {
    int64_t sum = int64_t(a) + int64_t(b);
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return int32_t(sum);
}

// Upgrade levels run from 0 to 5; an edited file would otherwise index a step that is not there.
constexpr int kMaxLevel = 5;
inline int32_t clampLevel(int32_t level) {
    return level < 0 ? 0 : level > kMaxLevel ? kMaxLevel : level;
}

}  // namespace rg::garage
