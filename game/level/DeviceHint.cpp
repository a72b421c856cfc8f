#include "game/level/DeviceHint.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/Game.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/level/GameplayManager.hpp"

namespace rg {

ENG_REGISTER_BEHAVIOUR(DeviceHint);

void DeviceHint::fields(eng::Fields& f) {
    f.field("keys", keys).field("pad", pad);
}

void DeviceHint::show() {
    using D = eng::Input::Device;
    D device = game().system<eng::Input>().lastDevice();
    if (device == D::Keyboard) {
        if (shown_ != keys) shown_ = keys;
    } else if (device == D::Gamepad) {
        if (shown_ != pad) shown_ = pad;
    } else {
        shown_.clear();
    }
    // Paused or over, the controls do nothing: their hints would only crowd the panel.
    // The level's one controller, kept while it stays in play rather than looked up every frame.
    if (!level_ || !level_->gameObject().activeInHierarchy()) {
        eng::GameObject* controller = game().findWithTag("GameController");
        level_ =
            eng::Ref<GameplayManager>(controller ? controller->getComponent<GameplayManager>() : nullptr);
    }
    GameplayManager* level = level_.get();
    bool on = !shown_.empty() && (!level || level->hudTakesInput());
    // Most frames change nothing: the widgets are touched only when what they show does.
    if (applied_ && on == visible_ && lastShown_ == shown_) return;
    applied_ = true;
    lastShown_ = shown_;
    visible_ = on;
    if (auto* backdrop = gameObject().getComponent<eng::Image>()) backdrop->setEnabled(on);
    if (eng::GameObject* label = gameObject().child(0))
        if (auto* text = label->getComponent<eng::Text>()) {
            text->text = shown_;
            text->setEnabled(on);
        }
}

}  // namespace rg
