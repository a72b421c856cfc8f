/*
 * Reads a level number from the button's label, opens or locks the button against the progress
 * LevelManager holds, and turns a click into the intro or a trip to the garage. The order matters:
 * LevelManager::start() fills level and this start() reads it a single time, so a later change of
 * level does not reopen a button.
 */
#include "game/menus/LevelButton.hpp"

#include <algorithm>
#include <charconv>

#include "engine/core/Game.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/data/Level_Holder.hpp"
#include "game/menus/LevelManager.hpp"
#include "game/menus/LevelPanel.hpp"

namespace rg {

ENG_REGISTER_BEHAVIOUR(LevelButton);

namespace {

const eng::Text* labelOf(const eng::GameObject& button) {
    // Null when there is no first child or it has no Text; both callers test for that.
    eng::GameObject* first = button.child(0);
    return first ? first->getComponent<eng::Text>() : nullptr;
}

}  // namespace

void LevelButton::fields(eng::Fields& f) {
    f.field("manager", manager).field("number", number);
}

std::optional<int> LevelButton::numberFrom(std::string_view label) {
    int value = 0;
    const char* end = label.data() + label.size();
    // from_chars stops at the first character that is not a digit, so "12a" gives 12 with `at`
    // short of the end and is refused; "07" gives 7.
    auto [at, error] = std::from_chars(label.data(), end, value);
    if (label.empty() || label.front() == '-' || error != std::errc() || at != end) return std::nullopt;
    if (value < kFirst || value > kLast) return std::nullopt;
    return value;
}

void LevelButton::validate(eng::Validation& v) const {
    if (!getComponent<eng::Button>()) v.fail("", "a Button on the same object");
    const eng::Text* label = labelOf(gameObject());
    if (!label)
        v.fail("", "a first child with a Text showing the level number");
    else if (!numberFrom(label->text))
        v.fail("",
               "the first child's text to be a level number from 1 to 90 (it is \"" + label->text + "\")");
}

void LevelButton::start() {
    if (auto* o = game().findWithTag("GameController")) manager = o->getComponent<LevelManager>();
    const eng::Text* label = labelOf(gameObject());
    // An unreadable label becomes 0, which the number > 0 test below keeps locked.
    number = label ? numberFrom(label->text).value_or(0) : 0;
    auto* button = getComponent<eng::Button>();
    bool open = manager && number > 0 && manager->level >= number;
    if (button) {
        button->interactable = open;
        button->clicked.add(this, &LevelButton::setlevel);
    }
    if (auto* lock = gameObject().findChild("Lock")) lock->setActive(!open);
    // The highest level open is the way on: keys and pads start there, not on a page arrow.
    if (button && open && number == std::min(manager->level, kLast)) {
        // The cap matters past the last page: with level 95, button 90 is still the default.
        button->isDefault = true;
        manager->wayOnReady(*button);
    }
}

void LevelButton::setlevel() {
    if (!manager || manager->leaving()) return;
    // A short swipe carries the button along under the finger; its release is not a tap.
    for (eng::GameObject* o = gameObject().parent(); o; o = o->parent())
        if (auto* page = o->getComponent<LevelPanel>(); page && page->dragged()) return;
    Level_Holder& holder = Level_Holder::of(game());
    // On the first run the number tapped is ignored, as playVideo() sets level index 0 itself.
    if (holder.firstPlay) {
        manager->playVideo();
        return;
    }
    // Labels count from 1, stored levels from 0: button 12 stores 11.
    holder.setCurrentLevel(number - 1);
    manager->loadWithLoadingScreen("PrepairingPage");
}

}  // namespace rg
