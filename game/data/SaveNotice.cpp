/*
 * Turns save reports into on-screen notices. The report methods only set flags, and endFrame acts
 * on them, so many failures within one frame still make one panel. failing_ asks for a notice and
 * told_ marks it as dealt with; a successful save clears both, which arms the next notice. The
 * cover for waiting saves is handled separately, also from endFrame.
 */
#include "game/data/SaveNotice.hpp"

#include "engine/core/ContentError.hpp"
#include "engine/core/Game.hpp"
#include "engine/core/GameObject.hpp"
#include "game/data/Level_Holder.hpp"
#include "game/data/SaveSystem.hpp"

namespace rg {

void SaveNotice::saveFailed(const std::string& file) {
    if (!failing_) file_ = file;
    failing_ = true;
}

void SaveNotice::saveSucceeded() {
    // Without this, a later success would clear failing_ and could drop the notice before it was
    // shown.
    if (cannotSave_) return;
    failing_ = false;
    told_ = false;
}

void SaveNotice::cannotSave() {
    if (cannotSave_) return;
    cannotSave_ = true;
    failing_ = true;
    // Lets this notice appear even when an ordinary failure has already been told.
    told_ = false;
    file_ = "no save this run";
}

void SaveNotice::cover(bool waiting) {
    eng::Game& g = game();
    eng::GameObject* wait = wait_.get();
    if (!waiting) {
        if (wait) g.destroy(wait);
        wait_ = nullptr;
        return;
    }
    if (!wait) {
        eng::Asset<eng::Template> tpl;
        try {
            tpl = g.assets().load<eng::Template>(kWaitTemplate);
        } catch (const eng::ContentError& e) {
            // wait_ is still null here, so the next frame tries again if saves are still waiting.
            g.log().error(std::string("save notice: ") + e.what());
            return;
        }
        wait = g.instantiate(*tpl, {});
        g.dontDestroyOnLoad(wait);
        wait_ = wait;
        waitingSince_ = g.time().unscaledTime;
    }
    // Counted from the cover's creation in unscaled time: one made at 10.0 shows its panel from
    // about 10.3.
    if (g.time().unscaledTime - waitingSince_ < kWaitShownAfter) return;
    // Looked up every frame, so a language change during the wait shows at once.
    const bool persian = Level_Holder::of(g).ispersian;
    for (const char* part : {"Dim", "Panel"})
        if (eng::GameObject* o = wait->findChild(part)) o->setActive(true);
    if (eng::GameObject* text = wait->findChild("Panel/English")) text->setActive(!persian);
    if (eng::GameObject* text = wait->findChild("Panel/Persian")) text->setActive(persian);
}

void SaveNotice::endFrame() {
    eng::Game& g = game();
    cover(SaveSystem::waiting(g));
    if (eng::GameObject* panel = panel_.get(); panel && g.time().unscaledTime >= until_) {
        g.destroy(panel);
        panel_ = nullptr;
    }
    if (!failing_ || told_) return;
    // Set before the template loads, so a failed load writes one error line per run of failures,
    // not one per frame.
    told_ = true;
    eng::Asset<eng::Template> tpl;
    try {
        tpl = g.assets().load<eng::Template>(kTemplate);
    } catch (const eng::ContentError& e) {
        // The game checks it at start-up; a world made without it (a tool, a test) has the error
        // lines of the saves themselves.
        g.log().error(std::string("save notice: ") + e.what());
        return;
    }
    eng::GameObject* panel = g.instantiate(*tpl, {});
    // Real seconds: the failing saves come as a level ends, when scaled time stands still, and the
    // notice stays through the scene load that often follows.
    g.dontDestroyOnLoad(panel);
    const bool persian = Level_Holder::of(g).ispersian;
    // Added to the language to pick one of the four texts: Persian with cannotSave_ set gives
    // "PersianCannotSave", and the other three are switched off.
    const std::string kind = cannotSave_ ? "CannotSave" : "";
    for (const char* name : {"English", "Persian", "EnglishCannotSave", "PersianCannotSave"})
        if (eng::GameObject* text = panel->findChild(std::string("Panel/") + name))
            text->setActive(std::string(name) == std::string(persian ? "Persian" : "English") + kind);
    panel_ = panel;
    until_ = g.time().unscaledTime + kSeconds;
    ++shown_;
    g.log().debug("save notice shown (" + file_ + ")");
}

}  // namespace rg
