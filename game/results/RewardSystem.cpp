/*
 * Turns each enemy death into pick-ups and each delivered pick-up into stock. start subscribes
 * popReward to the controller's OnEnDie; popReward takes the next entry of the level's enemy list
 * and starts a chain of instantiateReward sequences, one for each drop. A pick-up is given this
 * system and its kind, and giveReward maps that kind to the controller's button. rewardCount spans
 * all running chains: it rises by the whole list at a death and falls by one as each drop's wait
 * ends.
 */
#include "game/results/RewardSystem.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/Game.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/data/Level_Holder.hpp"
#include "game/level/GameplayManager.hpp"
#include "game/results/PopReward.hpp"

namespace rg {

namespace {
const char* kindName(Rewards r) {
    // The enum's numeric value is the index, so the name table needs an entry at the position of
    // each kind passed in.
    return enumNames(r)[size_t(r)];
}
}  // namespace

void RewardSystem::fields(eng::Fields& f) {
    f.field("tbutton", tbutton)
        .field("sbutton", sbutton)
        .field("dbutton", dbutton)
        .field("flbutton", flbutton)
        .field("nbutton", nbutton)
        .field("mbutton", mbutton)
        .field("pop", pop)
        .field("turret", turret)
        .field("shield", shield)
        .field("dynamite", dynamite)
        .field("flashbang", flashbang)
        .field("nitro", nitro)
        .field("med", med);
}

void RewardSystem::validate(eng::Validation& v) const {
    if (!pop) v.fail("pop", "expected the pick-up template");
    // Each kind needs both a button and a picture. The conversion to bool lets references and
    // assets share one table, and the loop reports each missing field instead of stopping at the
    // first.
    const std::pair<const char*, bool> required[] = {
        {"tbutton", bool(tbutton)},     {"sbutton", bool(sbutton)}, {"dbutton", bool(dbutton)},
        {"flbutton", bool(flbutton)},   {"nbutton", bool(nbutton)}, {"mbutton", bool(mbutton)},
        {"turret", bool(turret)},       {"shield", bool(shield)},   {"dynamite", bool(dynamite)},
        {"flashbang", bool(flashbang)}, {"nitro", bool(nitro)},     {"med", bool(med)},
    };
    for (auto [field, set] : required)
        if (!set) v.fail(field, "expected a value for every kind of pick-up");
}

void RewardSystem::start() {
    // Found by tag, as it is not among the fields above. Without a controller no death is heard
    // and giveReward returns at once.
    if (auto* c = game().findWithTag("GameController")) manager = c->getComponent<GameplayManager>();
    if (manager) manager->OnEnDie.add(this, &RewardSystem::popReward);
    enNum = 0;
}

eng::GameObject* RewardSystem::buttonOf(Rewards r) const {
    switch (r) {
        case Rewards::Dynamite:
            return dbutton.get();
        case Rewards::FlashBang:
            return flbutton.get();
        case Rewards::Medkit:
            return mbutton.get();
        case Rewards::Turret:
            return tbutton.get();
        case Rewards::Nitro:
            return nbutton.get();
        case Rewards::Shield:
            return sbutton.get();
        case Rewards::None:
            break;
    }
    // None has no button, and instantiateReward takes null as a sign to spawn nothing.
    return nullptr;
}

eng::Asset<eng::Sprite> RewardSystem::spriteOf(Rewards r) const {
    switch (r) {
        case Rewards::Dynamite:
            return dynamite;
        case Rewards::FlashBang:
            return flashbang;
        case Rewards::Medkit:
            return med;
        case Rewards::Turret:
            return turret;
        case Rewards::Nitro:
            return nitro;
        case Rewards::Shield:
            return shield;
        case Rewards::None:
            break;
    }
    return {};
}

void RewardSystem::popReward() {
    // Raised before the next enemy is sent: the controller's enemy is still the one that died.
    const auto& level = Level_Holder::of(game()).currentLevel;
    // Counted before the checks, so that deaths and entries stay in step: if entry 1 has an empty
    // list, the third death still drops from entry 2.
    int entry = enNum++;
    if (!level || entry < 0 || size_t(entry) >= level->Enemies.size()) return;
    Chain chain{level->Enemies[size_t(entry)].reward, {}};
    if (chain.rewards.empty()) return;  // a designer's empty list drops nothing
    eng::GameObject* dead = manager ? manager->enemy.get() : nullptr;
    // With no enemy to ask, the drops appear at this object's own place.
    chain.position = dead ? dead->position() : gameObject().position();
    position = chain.position;
    // The whole list is added up front, so the count cannot touch 0 between two drops of a chain.
    // Three drops give 3, then 2, 1 and 0 after about 0.5, 1.0 and 1.5 s.
    rewardCount += int(chain.rewards.size());
    startSequence(instantiateReward(std::move(chain), 0));
}

// The chain is taken by value because a coroutine keeps its own parameters across co_await, while
// a reference to popReward's local would dangle. The index must be inside the list: popReward
// turns away empty lists, and the last line checks before going on.
eng::Sequence RewardSystem::instantiateReward(Chain chain, size_t index) {
    Rewards reward = chain.rewards[index];
    i = int(index);
    eng::GameObject* button = buttonOf(reward);
    // A None entry spawns nothing but still uses its 0.5 s and its share of rewardCount, so it
    // works as a gap in the chain.
    if (reward != Rewards::None && pop && button) {
        eng::GameObject* pick = game().instantiate(*pop, chain.position, 0);
        // The buttons live on the canvas: their place in the world comes from the UI layer.
        eng::Vec2 target = button->position().xy();
        auto& ui = game().system<eng::UiSystem>();
        // Aims at the middle of the button's rectangle; if the UI layer has no matrix for the
        // button, its plain position is kept.
        if (auto m = ui.worldMatrixOf(*button)) target = m->apply(ui.localRectOf(*button).center());
        if (auto* p = pick->getComponent<PopReward>())
            p->setCoordinates(target, this, spriteOf(reward), reward);
        game().traceEvent("drop",
                          {{"kind", kindName(reward)}, {"x", chain.position.x}, {"y", chain.position.y}});
    }
    co_await eng::waitSeconds(kInterval);
    rewardCount -= 1;
    if (index + 1 < chain.rewards.size()) startSequence(instantiateReward(std::move(chain), index + 1));
}

void RewardSystem::giveReward(Rewards reward) {
    if (!manager) return;
    uiButtons btn;
    switch (reward) {
        case Rewards::Dynamite:
            btn = uiButtons::dynamite;
            break;
        case Rewards::FlashBang:
            btn = uiButtons::flashbang;
            break;
        case Rewards::Medkit:
            btn = uiButtons::med;
            break;
        case Rewards::Turret:
            btn = uiButtons::turret;
            break;
        case Rewards::Nitro:
            btn = uiButtons::nitro;
            break;
        case Rewards::Shield:
            btn = uiButtons::shield;
            break;
        // None ends here, so btn has a value whenever the code below reads it.
        default:
            return;
    }
    manager->increaseButton(btn);
    // The stock is read after the increase, so the trace holds the new amount.
    if (game().trace().enabled())
        game().traceEvent("pickup", {{"kind", kindName(reward)}, {"stock", manager->stock(btn)}});
}

ENG_REGISTER_BEHAVIOUR(RewardSystem);

}  // namespace rg
