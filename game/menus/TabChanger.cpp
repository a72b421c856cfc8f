#include "game/menus/TabChanger.hpp"

#include "engine/core/Game.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/menus/GarageWidgets.hpp"

namespace rg {

ENG_REGISTER_BEHAVIOUR(TabChanger);

void TabChanger::fields(eng::Fields& f) {
    f.field("weaponNorm", weaponNorm)
        .field("weaponSelected", weaponSelected)
        .field("carNorm", carNorm)
        .field("carSelected", carSelected)
        .field("abilityNorm", abilityNorm)
        .field("abilitySelected", abilitySelected)
        .field("cars", cars)
        .field("carspanel", carspanel)
        .field("weaponpanel", weaponpanel)
        .field("abilitypanel", abilitypanel)
        .field("prev", prev)
        .field("next", next)
        .field("carbtn", carbtn)
        .field("weaponbtn", weaponbtn)
        .field("abilitybtn", abilitybtn);
    f.op("weaponTab", &TabChanger::weaponTab)
        .op("carTab", &TabChanger::carTab)
        .op("abilityTab", &TabChanger::abilityTab);
}

void TabChanger::validate(eng::Validation& v) const {
    if (!cars || !carspanel || !weaponpanel || !abilitypanel) v.fail("cars", "the three tabs' contents");
    for (auto [name, ref] : {std::pair{"carbtn", &carbtn}, std::pair{"weaponbtn", &weaponbtn},
                             std::pair{"abilitybtn", &abilitybtn}})
        if (!*ref || !(*ref)->getComponent<eng::Collider2D>())
            v.fail(name, "a tab button with a 2D collider");
}

void TabChanger::start() {
    // The order matters: the second call leaves the car tab open, after the first has activated
    // the weapon panel and so let the weapons in it load.
    weaponTab();
    carTab();
}

void TabChanger::show(Tab tab) {
    if (auto* o = game().findWithTag("AudioManager"))
        if (auto* sounds = o->getComponent<AudioManager>()) sounds->playClip("Button");
    // Gives one button its picture and its square size, 184 when selected and 142 otherwise. A
    // missing button is skipped, so the others still change.
    auto face = [](const eng::Ref<eng::Image>& button, bool selected, const eng::Asset<eng::Sprite>& on,
                   const eng::Asset<eng::Sprite>& off) {
        if (!button) return;
        button->sprite = selected ? on : off;
        float size = selected ? kSelected : kNormal;
        if (auto* rt = button->getComponent<eng::RectTransform>()) rt->sizeDelta = {size, size};
    };
    face(carbtn, tab == Tab::Car, carSelected, carNorm);
    face(weaponbtn, tab == Tab::Weapon, weaponSelected, weaponNorm);
    face(abilitybtn, tab == Tab::Ability, abilitySelected, abilityNorm);
    // Hide first, then show: a tab's content never appears over another's.
    garage::setActive(weaponpanel, tab == Tab::Weapon);
    garage::setActive(abilitypanel, tab == Tab::Ability);
    for (auto* o : {&cars, &carspanel, &prev, &next}) garage::setActive(*o, tab == Tab::Car);
}

void TabChanger::weaponTab() {
    show(Tab::Weapon);
}
void TabChanger::carTab() {
    show(Tab::Car);
}
void TabChanger::abilityTab() {
    show(Tab::Ability);
}

void TabChanger::update() {
    eng::Input& input = game().system<eng::Input>();
    if (input.touchCount() > 0 && input.getTouch(0).phase == eng::TouchPhase::Began) {
        eng::GameObject* hit = garage::touchedObject(game(), input.getTouch(0));
        if (hit && carbtn && hit == &carbtn->gameObject())
            carTab();
        else if (hit && weaponbtn && hit == &weaponbtn->gameObject())
            weaponTab();
        else if (hit && abilitybtn && hit == &abilitybtn->gameObject())
            abilityTab();
    }
    if (input.getKeyDown(eng::Key::A))
        weaponTab();
    else if (input.getKeyDown(eng::Key::S))
        carTab();
    else if (input.getKeyDown(eng::Key::D))
        abilityTab();
}

}  // namespace rg
