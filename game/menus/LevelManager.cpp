#include "game/menus/LevelManager.hpp"

#include <algorithm>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/ContentError.hpp"
#include "engine/core/Game.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/video/VideoPlayer.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/audio/BackGroundMusic.hpp"
#include "game/data/Catalogue.hpp"
#include "game/data/Level_Holder.hpp"

namespace rg {

ENG_REGISTER_BEHAVIOUR(LevelManager);

namespace {

void setActive(const eng::Ref<eng::GameObject>& o, bool on) {
    if (o) o->setActive(on);
}

void setAnimatorEnabled(const eng::Ref<eng::GameObject>& page, bool on) {
    if (!page) return;
    if (auto* animator = page->getComponent<eng::Animator>()) animator->setEnabled(on);
}

}  // namespace

void LevelManager::fields(eng::Fields& f) {
    f.field("video", video)
        .field("loadingScreen", loadingScreen)
        .field("skipHint", skipHint)
        .field("firstGun", firstGun)
        .field("firstCar", firstCar)
        .field("audioMixer", audioMixer)
        .field("indicatordeactie", indicatordeactie)
        .field("indicatoraactive", indicatoraactive)
        .field("panel", panel)
        .field("panel1", panel1)
        .field("panel2", panel2)
        .field("prev", prev)
        .field("next", next)
        .field("indicators", indicators)
        .field("setpanelen", setpanelen)
        .field("setpanelper", setpanelper)
        .field("indic", indic)
        .field("indic1", indic1)
        .field("indic2", indic2)
        .field("playButton", playButton)
        .field("levels", levels)
        .field("level", level)
        .field("panelNumber", panelNumber);
    f.op("onPlayButtonClick", &LevelManager::onPlayButtonClick)
        .op("nextPanel", &LevelManager::nextPanel)
        .op("prevPanel", &LevelManager::prevPanel)
        .op("playVideo", &LevelManager::playVideo)
        .op("openSettings", &LevelManager::openSettings)
        .op("closeSettings", &LevelManager::closeSettings)
        .op("changeToEnglish", &LevelManager::changeToEnglish)
        .op("changeToPersian", &LevelManager::changeToPersian);
}

void LevelManager::validate(eng::Validation& v) const {
    try {
        Catalogue::checkLevels(levels, "levels");
    } catch (const eng::ContentError& e) {
        v.fail("levels", e.what());
    }
    // Everything the start-up and the paging touch must be there: a missing page would leave the
    // player on a screen with nothing to press.
    struct Named {
        const char* name;
        bool set;
    };
    for (Named n : {Named{"video", bool(video)}, Named{"loadingScreen", bool(loadingScreen)},
                    Named{"firstGun", bool(firstGun)}, Named{"firstCar", bool(firstCar)},
                    Named{"audioMixer", bool(audioMixer)}, Named{"indicatordeactie", bool(indicatordeactie)},
                    Named{"indicatoraactive", bool(indicatoraactive)}, Named{"panel", bool(panel)},
                    Named{"panel1", bool(panel1)}, Named{"panel2", bool(panel2)}, Named{"prev", bool(prev)},
                    Named{"next", bool(next)}, Named{"indicators", bool(indicators)},
                    Named{"setpanelen", bool(setpanelen)}, Named{"setpanelper", bool(setpanelper)},
                    Named{"indic", bool(indic)}, Named{"indic1", bool(indic1)}, Named{"indic2", bool(indic2)},
                    Named{"playButton", bool(playButton)}})
        if (!n.set) v.fail(n.name, "a reference (it is required)");
    if (!skipHint) v.fail("skipHint", "the intro's skip hint (it is required)");
}

void LevelManager::start() {
    Level_Holder& holder = Level_Holder::of(game());
    holder.invokeSceneChanged();
    // Tab follows the reading order of the language shown (Persian panels are mirrored).
    game().system<eng::UiSystem>().setRightToLeft([&holder] { return holder.ispersian; });
    // The menus' mark in the trace; a level's own is its levelStart line.
    if (game().trace().enabled()) game().traceEvent("scene", {{"name", game().activeSceneName()}});
    holder.levels = levels;
    holder.checkFirstPlay();
    if (auto progress = holder.applySavedProgress(audioMixer.get())) {
        // Level 1 is always open: a record below it would lock the game for good.
        level = std::max(progress->level, 1);
    } else {
        // A progress record that does not load would lock every level for good, and nothing here
        // writes a new one: unlock what a first run unlocks. Language and sound stay as they are;
        // the next writer of the record starts it afresh.
        level = SaveSystem::firstRunProgress().level;
        game().log().error("LevelManager: the progress record did not load; level 1 is open");
    }
    panelNumber = 1;
    if (holder.openMenu) onPlayButtonClick();
}

void LevelManager::playSound(const char* name) {
    if (auto* o = game().findWithTag("AudioManager"))
        if (auto* sounds = o->getComponent<AudioManager>()) sounds->playClip(name);
}

void LevelManager::setDot(eng::Image* dot, bool shown) {
    if (!dot) return;
    dot->sprite = shown ? indicatoraactive : indicatordeactie;
    float size = shown ? kShownDot : kHiddenDot;
    if (auto* rt = dot->getComponent<eng::RectTransform>()) rt->sizeDelta = {size, size};
}

void LevelManager::onPlayButtonClick() {
    playSound("Button");
    Level_Holder::of(game()).openMenu = true;
    // Pressed by a key or pad: the focus goes on to the way on once its button is set up, rather
    // than to whatever stood nearest the play button.
    auto& ui = game().system<eng::UiSystem>();
    focusWayOn_ = playButton && ui.focused() == playButton.get();
    if (playButton) playButton->gameObject().setActive(false);
    setActive(prev, true);
    setActive(next, true);
    setActive(indicators, true);
    // The page that holds the highest level reached; anything out of range falls on the nearest.
    if (level <= 30) {
        panelNumber = 1;
        setActive(panel, true);
        if (auto* a = panel ? panel->getComponent<eng::Animator>() : nullptr) a->setTrigger("Pop");
        setAnimatorEnabled(panel2, false);
        setAnimatorEnabled(panel1, false);
        setActive(prev, false);
    } else if (level <= 60) {
        panelNumber = 2;
        setActive(panel1, true);
        if (auto* a = panel1 ? panel1->getComponent<eng::Animator>() : nullptr) a->setTrigger("Pop");
        setAnimatorEnabled(panel, false);
        setAnimatorEnabled(panel2, false);
        setDot(indic1.get(), true);
        setDot(indic.get(), false);
    } else {
        panelNumber = 3;
        setActive(panel2, true);
        if (auto* a = panel2 ? panel2->getComponent<eng::Animator>() : nullptr) a->setTrigger("Pop");
        setAnimatorEnabled(panel, false);
        setAnimatorEnabled(panel1, false);
        setDot(indic2.get(), true);
        setDot(indic.get(), false);
        setActive(next, false);
    }
}

void LevelManager::wayOnReady(eng::Button& button) {
    if (!focusWayOn_) return;
    focusWayOn_ = false;
    game().system<eng::UiSystem>().setFocus(&button);
}

void LevelManager::showPage(int page) {
    const eng::Ref<eng::GameObject>* pages[] = {&panel, &panel1, &panel2};
    eng::Image* dots[] = {indic.get(), indic1.get(), indic2.get()};
    setActive(*pages[panelNumber - 1], false);
    setActive(*pages[page - 1], true);
    setDot(dots[page - 1], true);
    setDot(dots[panelNumber - 1], false);
    panelNumber = page;
    setActive(prev, page > 1);
    setActive(next, page < 3);
}

void LevelManager::nextPanel() {
    if (panelNumber >= 3 || panelNumber < 1) return;
    showPage(panelNumber + 1);
}

void LevelManager::prevPanel() {
    if (panelNumber <= 1 || panelNumber > 3) return;
    showPage(panelNumber - 1);
}

void LevelManager::playVideo() {
    // A second press while the intro plays would start a second wait and load the level twice.
    if (leaving()) return;
    introStarted_ = true;
    Level_Holder& holder = Level_Holder::of(game());
    if (video) {
        video->gameObject().setActive(true);
        video->play();
        // The intro brings its own soundtrack; the menu music would drown it.
        if (auto* music = game().findWithTag(BackGroundMusic::kTag))
            if (auto* source = music->getComponent<eng::AudioSource>()) source->stop();
        if (auto* soundtrack = video->getComponent<eng::AudioSource>()) soundtrack->play();
    }
    holder.currentCar = firstCar;
    if (firstGun) holder.setCurrentWeapon(*firstGun);
    holder.setCurrentLevel(0);
    holder.weaponLevel = 0;
    startSequence(waitVideoToFinish());
}

eng::Sequence LevelManager::waitVideoToFinish() {
    const float length = video ? video->length() : 0;
    float shown = 0;
    while (shown < length) {
        co_await eng::nextFrame();
        shown += game().time().deltaTime;
        // Players expect to skip an intro, once it has had a moment to show itself.
        if (shown < kSkipAfter) continue;
        showSkipHint(true);
        if (skipPressed()) break;
    }
    showSkipHint(false);
    if (video) {
        if (auto* soundtrack = video->getComponent<eng::AudioSource>()) soundtrack->stop();
        video->gameObject().setActive(false);
    }
    loadWithLoadingScreen("GamePlay");
}

// A tap, or what presses a focused button: Enter (Space too) or a pad's A. The interface's own
// read, since the focus takes Enter and A for itself.
bool LevelManager::skipPressed() const {
    const eng::Input& input = game().system<eng::Input>();
    return input.anyTouchBegan() || input.interfaceKeyDown(eng::Key::Return) ||
           input.interfaceKeyDown(eng::Key::Space) || input.interfacePadDown(eng::PadButton::A);
}

void LevelManager::showSkipHint(bool on) {
    if (!skipHint) return;
    if (on && !skipHint->activeSelf()) {
        // The picture is letterboxed at 16:9: on a narrower screen it, and its skip mark, shrink.
        if (eng::GameObject* picture = skipHint->parent()) {
            float width = game().system<eng::UiSystem>().localRectOf(*picture->parent()).width();
            float k = std::min(1.f, width / 1920.f);
            picture->setLocalScale({k, k});
        }
    }
    skipHint->setActive(on);
}

void LevelManager::loadWithLoadingScreen(const char* scene) {
    loadRequested_ = true;
    setActive(loadingScreen, true);
    game().loadScene(scene);
}

void LevelManager::openSettings() {
    playSound("Button");
    setActive(Level_Holder::of(game()).ispersian ? setpanelper : setpanelen, true);
}

void LevelManager::closeSettings() {
    setActive(Level_Holder::of(game()).ispersian ? setpanelper : setpanelen, false);
}

void LevelManager::changeToEnglish() {
    setActive(setpanelper, false);
    setActive(setpanelen, true);
    Level_Holder::of(game()).ispersian = false;
}

void LevelManager::changeToPersian() {
    setActive(setpanelen, false);
    setActive(setpanelper, true);
    Level_Holder::of(game()).ispersian = true;
}

}  // namespace rg
