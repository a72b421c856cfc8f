/*
 * Drives the ad system through its local service and compares the events that reach a listener
 * with what each call should cause. World configures the load and countdown times, initializes the
 * ads and adds a Recorder, which registers itself and notes events as text. Tests then call load,
 * show or close, advance the game in fixed frames and read the notes. Events arrive in a later
 * frame than the call that caused them, so several tests check both before and after a tick.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.hpp"

#include "engine/ads/Ads.hpp"
#include "engine/ads/LocalAdService.hpp"
#include "engine/core/Game.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "engine/video/VideoPlayer.hpp"

namespace {

const std::string kApp = "75c379b7-8cc5-4629-b2a6-e76c8a994fe6";
const std::string kPlacement = "81f82610-244f-45c7-afa0-eac21c3be4f1";
// An eighth of a second is exact in binary, so frame times add up without rounding: 8 frames make
// exactly 1 s.
constexpr float kFrame = 0.125f;

// Writes down every event with the frame it arrived in.
struct Recorder : eng::Behaviour {
    eng::AdListener listener;
    std::vector<std::string> events;
    std::vector<uint64_t> frames;

    void awake() override {
        listener.onError.add(this, &Recorder::OnError);
        listener.onRewardedLoaded.add(this, &Recorder::OnRewardedLoaded);
        listener.onRewardedClosed.add(this, &Recorder::OnRewardedClosed);
        // Runs inside addComponent, so a Recorder is registered as soon as it has been created.
        game().system<eng::Ads>().addListener(listener);
    }
    void note(std::string e) {
        events.push_back(std::move(e));
        frames.push_back(game().time().frameCount);
    }
    void OnError(eng::Ads&, const eng::AdError& e) { note("error: " + e.message); }
    void OnRewardedLoaded(eng::Ads&, const std::string& id) {
        note(id == kPlacement ? "loaded" : "loaded other");
    }
    void OnRewardedClosed(eng::Ads&, const eng::AdReward& r) {
        note(r.rewarded ? "closed rewarded" : "closed unrewarded");
    }
};

struct World {
    eng::Game game;
    eng::Ads& ads;
    Recorder* rec;

    explicit World(bool fail = false) : ads(game.system<eng::Ads>()) {
        game.settings().setJson("adLoadDelay", 1.0);
        game.settings().setJson("adCountdown", 5.0);
        game.settings().setJson("adFail", fail);
        game.settings().set("adAppId", kApp);
        game.settings().set("adPlacementId", kPlacement);
        ads.local()->setViewTemplate("");
        EXPECT_TRUE(ads.initializeFromSettings());
        rec = game.createObject("Panel")->addComponent<Recorder>();
    }
    void run(float seconds) {
        // The added half rounds to the nearest frame count instead of cutting down: 0.875 s gives
        // 7 frames, 1.25 s gives 10.
        for (int i = 0; i < int(seconds / kFrame + 0.5f); ++i) game.tick(kFrame);
    }
    // Loads and waits for the ad to be ready and its event to arrive.
    void loadAd() {
        ads.load(kPlacement);
        // 1.25 s covers the 1 s load delay plus two frames, enough for the event to arrive and be
        // cleared below.
        run(1.25f);
        ASSERT_TRUE(ads.isLoaded(kPlacement));
        rec->events.clear();
        rec->frames.clear();
    }
};

}  // namespace

TEST(Ads, LoadingTakesTheDelayAndIsReportedInALaterFrame) {
    World w;
    w.ads.load(w.ads.rewardedPlacement());
    w.ads.load(kPlacement);  // asked again while loading: still one answer
    w.run(0.875f);
    EXPECT_FALSE(w.ads.isLoaded(kPlacement));
    w.game.tick(kFrame);  // 1 s: ready at the end of this frame
    EXPECT_TRUE(w.ads.isLoaded(kPlacement));
    EXPECT_TRUE(w.rec->events.empty());
    w.run(1);
    EXPECT_EQ(w.rec->events, std::vector<std::string>{"loaded"});
    // The load is ready at the end of frame 8, so frame 9 is the first that can deliver its event.
    EXPECT_EQ(w.rec->frames[0], 9u);
    EXPECT_FALSE(w.ads.isLoaded("00000000-0000-0000-0000-000000000000"));
}

TEST(Ads, AFailingLoadIsAnErrorAndNeverLoads) {
    World w(true);
    w.ads.load(kPlacement);
    w.run(3);
    EXPECT_FALSE(w.ads.isLoaded(kPlacement));
    ASSERT_EQ(w.rec->events.size(), 1u);
    // rfind from position 0 can match only at the start, so this tests the prefix and leaves the
    // rest of the message free.
    EXPECT_EQ(w.rec->events[0].rfind("error", 0), 0u);
}

TEST(Ads, ShowingBeforeLoadedIsAnErrorDeliveredLater) {
    World w;
    w.ads.show(kPlacement);
    EXPECT_TRUE(w.rec->events.empty());  // never inside the call
    EXPECT_FALSE(w.ads.showing());
    w.game.tick(kFrame);
    ASSERT_EQ(w.rec->events.size(), 1u);
    EXPECT_EQ(w.rec->events[0].rfind("error", 0), 0u);
}

TEST(Ads, ClosingAfterTheCountdownRewardsAndBeforeItDoesNot) {
    // Times around the 5 s countdown: exactly at it, a second past it, one frame short of it, and
    // closed at once.
    struct Case {
        float watched;
        const char* result;
    } cases[] = {{5, "closed rewarded"},
                 {6, "closed rewarded"},
                 {4.875f, "closed unrewarded"},
                 {0, "closed unrewarded"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.watched);
        World w;
        w.loadAd();
        w.ads.show(kPlacement);
        EXPECT_TRUE(w.ads.showing());
        EXPECT_FALSE(w.ads.isLoaded(kPlacement));  // used up
        w.game.time().timeScale = 0;               // a frozen level: the ad still counts down
        w.run(c.watched);
        // The count stops at zero: after 6 s the expected value is max(0, 5 - 6) = 0, not -1.
        EXPECT_FLOAT_EQ(w.ads.local()->countdownLeft(), std::max(0.f, 5 - c.watched));
        w.ads.local()->close();
        EXPECT_FALSE(w.ads.showing());
        EXPECT_TRUE(w.rec->events.empty());
        w.game.tick(kFrame);
        EXPECT_EQ(w.rec->events, std::vector<std::string>{c.result});
        // timeScale is still 0 here, so the load delay, like the countdown, runs on unscaled time.
        w.run(1.25f);  // the next ad loads by itself
        EXPECT_TRUE(w.ads.isLoaded(kPlacement));
    }
}

TEST(Ads, AShownAdFreezesTheGamesInputUntilItCloses) {
    World w;
    w.loadAd();
    auto& input = w.game.system<eng::Input>();
    w.ads.show(kPlacement);
    EXPECT_TRUE(input.frozen());
    // No tick is needed between closing and the check: input is released inside close itself.
    w.ads.local()->close();
    EXPECT_FALSE(input.frozen());
}

TEST(Ads, OnlyOneAdShowsAtATime) {
    World w;
    w.loadAd();
    w.ads.show(kPlacement);
    w.ads.show(kPlacement);
    w.game.tick(kFrame);
    ASSERT_EQ(w.rec->events.size(), 1u);
    EXPECT_EQ(w.rec->events[0], "error: an ad is already showing");
    EXPECT_TRUE(w.ads.showing());
}

TEST(Ads, UnregisteredOrDestroyedListenersGetNothing) {
    World w;
    auto* second = w.game.createObject("Other")->addComponent<Recorder>();
    auto* third = w.game.createObject("Third")->addComponent<Recorder>();
    w.ads.addListener(second->listener);  // a second registration is the same one
    // Each Recorder registered itself in awake, which makes 3 with World's own; the repeated call
    // adds none.
    EXPECT_EQ(w.ads.listenerCount(), 3u);

    w.ads.load(kPlacement);
    w.ads.removeListener(w.rec->listener);  // unregistered before the answer
    w.game.destroy(&third->gameObject());   // its scene was left
    w.run(1.5f);
    EXPECT_TRUE(w.rec->events.empty());
    EXPECT_EQ(second->events, std::vector<std::string>{"loaded"});
    // Recorder has no code to unregister when destroyed, yet the third one is dropped from the
    // count along with the removed first.
    EXPECT_EQ(w.ads.listenerCount(), 1u);
}

TEST(Ads, AHandlerThatUnregistersAnotherListenerStopsItsDelivery) {
    World w;
    // Records the event like its base, then removes the victim from inside the same delivery.
    struct Dropper : Recorder {
        eng::AdListener* victim = nullptr;
        void drop(eng::Ads& ads, const std::string&) { ads.removeListener(*victim); }
        void awake() override {
            Recorder::awake();
            listener.onRewardedLoaded.add(this, &Dropper::drop);
        }
    };
    // World's recorder registered first, so it is taken out and added again behind the dropper; in
    // front of it, it would get the event before it could be removed.
    w.ads.removeListener(w.rec->listener);
    auto* dropper = w.game.createObject("Dropper")->addComponent<Dropper>();
    // Awake has already run by now, so the victim must be set before a load can be answered, or
    // drop would follow a null pointer.
    dropper->victim = &w.rec->listener;
    w.ads.addListener(w.rec->listener);
    w.ads.load(kPlacement);
    w.run(1.5f);
    EXPECT_EQ(dropper->events, std::vector<std::string>{"loaded"});
    EXPECT_TRUE(w.rec->events.empty());
}

TEST(Ads, MalformedIdentifiersAreRefusedWithALogLine) {
    // Wrong length, separator or digit: among them 35 and 37 characters, an underscore in place of
    // a hyphen, and a last character g, which is not hexadecimal.
    const std::string bad[] = {"",
                               "not-a-uuid",
                               kApp.substr(1),
                               kApp + "0",
                               "75c379b7-8cc5-4629-b2a6_e76c8a994fe6",
                               "75c379b7-8cc5-4629-b2a6-e76c8a994feg"};
    for (const auto& id : bad) {
        SCOPED_TRACE(id);
        eng::Game game;
        eng::Log::Capture cap(game.log());
        auto& ads = game.system<eng::Ads>();
        EXPECT_FALSE(ads.initialize(id));
        EXPECT_FALSE(ads.initialized());
        EXPECT_TRUE(cap.contains("36-character UUID"));
    }

    World w;
    w.ads.load("placement");
    w.ads.show("placement");
    w.game.tick(kFrame);
    EXPECT_EQ(w.rec->events, (std::vector<std::string>{"error: malformed placement identifier",
                                                       "error: malformed placement identifier"}));
}

TEST(Ads, NothingWorksBeforeConfiguration) {
    eng::Game game;
    auto& ads = game.system<eng::Ads>();
    ads.local()->setViewTemplate("");
    auto* rec = game.createObject("Panel")->addComponent<Recorder>();
    ads.load(kPlacement);
    for (int i = 0; i < 20; ++i) game.tick(kFrame);
    EXPECT_FALSE(ads.isLoaded(kPlacement));
    EXPECT_EQ(rec->events, std::vector<std::string>{"error: ads are not initialized"});

    // Configured once: a second identifier does not replace the first.
    EXPECT_TRUE(ads.initialize(kApp));
    EXPECT_TRUE(ads.initialize(kPlacement));
}

TEST(Ads, AReadyAdAnswersALoadAgainInALaterFrame) {
    World w;
    w.loadAd();
    // An ad that is already loaded does not go through the 1 s delay again: a single frame brings
    // the answer.
    w.ads.load(kPlacement);
    EXPECT_TRUE(w.rec->events.empty());
    w.game.tick(kFrame);
    EXPECT_EQ(w.rec->events, std::vector<std::string>{"loaded"});
}

TEST(Ads, TheLocalAdShowsAFullScreenPanelWithACountdownAndACloseButton) {
    eng::GameOptions o;
    o.assets = std::make_shared<eng::AssetCache>(std::string(RG_SOURCE_DIR) + "/content");
    eng::Game game(o);
    game.settings().set("adAppId", kApp);
    game.settings().setJson("adLoadDelay", 0.25);
    game.settings().setJson("adCountdown", 2.0);
    auto& ads = game.system<eng::Ads>();
    ASSERT_TRUE(ads.initializeFromSettings());
    auto* rec = game.createObject("Panel")->addComponent<Recorder>();
    ads.load(kPlacement);
    for (int i = 0; i < 3; ++i) game.tick(kFrame);
    rec->events.clear();
    ads.show(kPlacement);
    eng::GameObject* view = ads.local()->view();
    ASSERT_NE(view, nullptr);
    // The panel is destroyed later, so its end is tested through this Ref; the plain pointer view
    // would dangle.
    eng::Ref<eng::GameObject> viewRef = view;
    game.tick(kFrame);
    auto* countdown = view->findChild("TopBar/Countdown")->getComponent<eng::Text>();
    auto* label = view->findChild("TopBar/Close/Label")->getComponent<eng::Text>();
    ASSERT_TRUE(view->findChild("TopBar/Close")->getComponent<eng::Button>()->isBack);
    EXPECT_EQ(countdown->text, "Reward in 2");
    EXPECT_EQ(label->text, "Skip");
    EXPECT_TRUE(view->findChild("Video")->getComponent<eng::VideoPlayer>()->isPlaying());

    for (int i = 0; i < 16; ++i) game.tick(kFrame);
    EXPECT_EQ(countdown->text, "Reward earned!");
    EXPECT_EQ(label->text, "Close");
    // Escape closes it, though the game's input is frozen: the close button is the panel's Back.
    ASSERT_TRUE(game.system<eng::Input>().frozen());
    // The key is only queued here; the next tick closes the ad and the one after delivers the
    // event.
    game.system<eng::Input>().push({eng::InputEvent::Kind::KeyDown, 0, {}, eng::Key::Escape});
    game.tick(kFrame);
    EXPECT_FALSE(ads.showing());
    game.tick(kFrame);
    EXPECT_EQ(rec->events, std::vector<std::string>{"closed rewarded"});
    EXPECT_FALSE(viewRef);  // the panel is gone
}
