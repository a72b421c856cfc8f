/*
 * Checks that faulty animation content is refused at load with a message that leads to the fault,
 * and that sound content loads and plays. Most tests are tables of small JSON texts with one fault
 * each, run through controllerError() or the template loader and compared by substring. The errors
 * build up a path from the file through list indexes to the key, and the tests pin down those
 * pieces. The others play a template from files, check parameters that behaviours require, and
 * walk the whole content folder.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "AnimTestKit.hpp"
#include "engine/anim/SpriteRenderer.hpp"
#include "engine/content/ContentLoader.hpp"
#include "engine/core/ContentError.hpp"

using namespace animtest;

// Templates name their components by type, so the loader can build "EventProbe" from JSON only
// once it is registered.
ENG_REGISTER_BEHAVIOUR(animtest::EventProbe);

namespace {

// The message of the content error json raises, or "" when it loads.
std::string controllerError(const std::string& json) {
    // A fresh game for each call keeps one case's cached assets out of the next. Exceptions other
    // than ContentError pass through and fail the test, so a typing mistake in a case's JSON is
    // not taken for the expected fault.
    eng::Game g(options());
    try {
        controller(g, json);
    } catch (const eng::ContentError& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(AnimationContent, ControllerFaultsAreContentErrors) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Indexes in the messages count from 0. Unknown names, wrong types, duplicates and misspelt
    // keys such as "sped" are all refused rather than ignored.
    const Case cases[] = {
        {R"({"states": []})", "states: expected a non-empty list"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})",
         "transitions[0].to: no state named \"B\""},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "C", "to": "A", "exitTime": 1}]})",
         "transitions[0].from: no state named \"C\""},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "Shot"}]}]})",
         "transitions[0].conditions[0]: unknown parameter \"Shot\""},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]})",
         "a transition needs conditions, an exit time, or both"},
        {R"({"parameters": [{"name": "n", "type": "int"}], "states": [{"name": "A"}],
             "transitions": [{"from": "any", "to": "A", "conditions": [{"parameter": "n", "is": true}]}]})",
         "an int condition needs one of"},
        {R"({"parameters": [{"name": "b", "type": "bool"}], "states": [{"name": "A"}],
             "transitions": [{"from": "any", "to": "A", "conditions": [{"parameter": "b", "greater": 1}]}]})",
         "a bool condition tests \"is\""},
        {R"({"parameters": [{"name": "x", "type": "vector"}], "states": [{"name": "A"}]})",
         "parameters[0].type: expected \"bool\", \"int\", \"float\" or \"trigger\""},
        {R"({"parameters": [{"name": "x", "type": "bool"}, {"name": "x", "type": "int"}], "states": [{"name": "A"}]})",
         "a second parameter named \"x\""},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "a second state named \"A\""},
        {R"({"states": [{"name": "A"}], "defaultState": "B"})", "defaultState: no state named \"B\""},
        {R"({"states": [{"name": "A", "clip": "test/no_such.clip.json"}]})",
         "states[0].clip: test/no_such.clip.json"},
        {R"({"states": [{"name": "A", "clip": 3}]})", "states[0].clip: expected a clip path"},
        {R"({"states": [{"name": "A", "sped": 2}]})", "unknown key \"sped\""},
        {R"({"states": [{"name": "A", "speed": -1}]})", "states[0].speed: expected a speed of 0 or more"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        std::string error = controllerError(c.json);
        // Two independent demands: the message names the file and describes the fault. A
        // controller that loads by mistake gives an empty string, which fails both.
        EXPECT_NE(error.find("test.controller.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(AnimationContent, ClipFaultsAreContentErrors) {
    struct Case {
        const char* clip;
        const char* message;
    };
    // Each clip is written inline within a state, so its faults are reported below that state's
    // clip key. Times are checked against the clip as well: an event at 0.5 s does not fit a
    // length of 0.2 s.
    const Case cases[] = {
        {R"({"curves": [{"property": "colour", "keys": [[0, 1]]}]})", "curves[0].property: expected one of"},
        {R"({"curves": [{"property": "rotation", "keys": []}]})",
         "curves[0].keys: expected a non-empty list"},
        {R"({"curves": [{"property": "rotation", "keys": [[0]]}]})",
         "curves[0].keys[0]: expected [time, value]"},
        {R"({"curves": [{"property": "rotation", "keys": [[-1, 0]]}]})", "expected a time of 0 or more"},
        {R"({"curves": [{"property": "rotation", "keys": [[0, "up"]]}]})",
         "keys[0].value: expected a number"},
        {R"({"curves": [{"property": "sprite", "keys": [[0, 5]]}]})", "expected a sprite path"},
        {R"({"curves": [{"property": "sprite", "keys": [[0, "test/missing.png"]]}]})", "test/missing.png"},
        {R"({"curves": [{"property": "rotation", "interpolation": "cubic", "keys": [[0, 0]]}]})",
         "expected \"linear\" or \"step\""},
        {R"({"events": [{"time": 0.5}]})", "events[0]: expected the \"function\""},
        {R"({"events": [{"function": "shoot"}]})", "events[0]: expected a \"time\""},
        {R"({"events": [{"time": 0.5, "function": "shoot", "bool": 1}]})",
         "events[0].bool: expected true or false"},
        {R"({"length": 0.2, "events": [{"time": 0.5, "function": "shoot"}]})", "the clip is shorter"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clip);
        // Wraps the clip into the smallest valid controller, one state named "A", so that the clip
        // is the only possible source of an error.
        std::string error =
            controllerError(std::string(R"({"states": [{"name": "A", "clip": )") + c.clip + "}]}");
        EXPECT_NE(error.find("states[0].clip"), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(AnimationContent, MalformedFilesNameTheFile) {
    eng::AssetCache cache(RG_SOURCE_DIR "/content");
    try {
        eng::AnimatorController::fromJson(nlohmann::json::parse("[1, 2]"), cache, "anim/x.controller.json");
        // Reached only if fromJson() accepts the list; the text is valid JSON, so parsing it is
        // not what throws.
        FAIL() << "a list is not a controller";
    } catch (const eng::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("anim/x.controller.json: expected an object"),
                  std::string::npos);
    }
    // A file that does not exist raises the same exception type as a malformed one, so callers
    // need to catch only ContentError.
    EXPECT_THROW(cache.load<eng::AnimatorController>("test/no_such.controller.json"), eng::ContentError);
}

TEST(AnimationContent, ATemplatePlaysItsControllerFromFiles) {
    eng::Game g(options());
    auto t = g.assets().load<eng::Template>("test/anim_gunner.json");
    Journal j;
    auto* o = g.instantiate(*t, {0, 0, 0});
    // Set before the first tick, because a probe without a journal drops its notes.
    o->getComponent<EventProbe>()->journal = &j;
    auto* a = o->getComponent<eng::Animator>();
    auto* flash = o->findChild("Gun/Flash")->getComponent<eng::SpriteRenderer>();
    // No code has set this parameter, so the value comes from the loaded files.
    EXPECT_EQ(a->getInt("gun_id"), 1);
    g.tick(0.25f);
    EXPECT_FLOAT_EQ(o->findChild("Gun")->localRotation(), 2.5f);
    // The trigger only requests the change; the state switches in the next tick, which also plays
    // the first 0.15 s far enough to fire shoot.
    a->setTrigger("Shot");
    g.tick(0.15f);
    EXPECT_EQ(a->currentStateName(), "Shot");
    EXPECT_EQ(j, (Journal{"shoot"}));
    EXPECT_FLOAT_EQ(flash->color.a, 0.5f);
    // One tick both delivers the second event and ends back in Idle, so a state's late events are
    // not lost when it is left in the same frame.
    g.tick(0.25f);
    EXPECT_EQ(j, (Journal{"shoot", "shootIs(false)"}));
    EXPECT_EQ(a->currentStateName(), "Idle");
}

// A clip's targets can be checked only against a concrete object, so the faults here show up when
// a template uses the controller, not when the controller itself is parsed. No instance is created
// and no frame runs.
TEST(AnimationContent, EventsAndCurvesAreCheckedAgainstTheObjectAtLoad) {
    struct Case {
        const char* name;
        const char* controller;
        const char* message;  // "" when it loads
    };
    const Case cases[] = {
        {"every target found",
         R"({"states": [{"name": "A", "clip": {"events": [{"time": 0, "function": "shootIs", "bool": true}],
             "curves": [{"path": "Gun", "property": "color.a", "keys": [[0, 1]]}]}}]})",
         ""},
        {"an event no behaviour declares",
         R"({"states": [{"name": "A", "clip": {"events": [{"time": 0.5, "function": "readyForShot"}]}}]})",
         "the event at 0.5 s calls \"readyForShot\", which no behaviour on this object declares"},
        {"a curve on a missing child",
         R"({"states": [{"name": "A", "clip": {"curves": [{"path": "Body/Wheel", "property": "rotation", "keys": [[0, 1]]}]}}]})",
         "no child \"Body/Wheel\" to animate"},
        {"a colour curve on a child without colour",
         R"({"states": [{"name": "A", "clip": {"curves": [{"path": "Bare", "property": "color.a", "keys": [[0, 1]]}]}}]})",
         "no component with a `color` field on \"Bare\""},
        {"an enabled curve on a child without a sprite renderer",
         R"({"states": [{"name": "A", "clip": {"curves": [{"path": "Bare", "property": "enabled", "keys": [[0, 1]]}]}}]})",
         "no SpriteRenderer on \"Bare\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Game g(options());
        // Storing the controller in the cache under a path lets the template below refer to it as
        // if it were a file.
        g.assets().put<eng::AnimatorController>("test/virtual.controller.json",
                                                controller(g, c.controller).shared());
        // Gun has a sprite renderer and Bare has no components at all, so the same curve is valid
        // on one and a fault on the other. EventProbe declares shootIs but not readyForShot.
        auto json = nlohmann::json::parse(R"({"name": "Figure", "components": [
            {"type": "Animator", "controller": "test/virtual.controller.json"}, {"type": "EventProbe"}],
            "children": [{"name": "Gun", "components": [{"type": "SpriteRenderer"}]}, {"name": "Bare"}]})");
        std::string error;
        try {
            eng::ContentLoader::templateFromJson(g.assets(), json, "templates/test/figure.json", false);
        } catch (const eng::ContentError& e) {
            error = e.what();
        }
        if (std::string(c.message).empty()) {
            EXPECT_EQ(error, "");
        } else {
            // The message must lead from the template file to the component's field and then to
            // the fault inside the controller.
            EXPECT_NE(error.find("templates/test/figure.json"), std::string::npos) << error;
            EXPECT_NE(error.find("Animator.controller"), std::string::npos) << error;
            EXPECT_NE(error.find(c.message), std::string::npos) << error;
        }
    }
}

TEST(AnimationContent, BehavioursCanRequireParametersOfTheirAnimators) {
    eng::Game g(options());
    auto* a =
        animator(g.createObject("car"), controller(g, R"({"parameters": [{"name": "Brake", "type": "bool"}],
                                                               "states": [{"name": "A"}]})"));
    using Type = eng::AnimatorController::ParameterType;
    eng::Validation v;
    // A parameter satisfies the check only if both its name and its type match, so this call adds
    // no problem.
    a->expectParameter(v, "anim", "Brake", Type::Bool);
    EXPECT_TRUE(v.problems().empty());
    // Brake exists but is a bool, and Speed does not exist; both count as problems. They collect
    // in v in call order, which is why the checks below can go by index.
    a->expectParameter(v, "anim", "Brake", Type::Trigger);
    a->expectParameter(v, "wheels", "Speed", Type::Float);
    ASSERT_EQ(v.problems().size(), 2u);
    EXPECT_EQ(v.problems()[0].field, "anim");
    EXPECT_NE(v.problems()[1].what.find("the float parameter \"Speed\""), std::string::npos);
}

TEST(AnimationContent, EveryControllerAndClipInContentLoads) {
    // Content files are loaded lazily by whatever uses them; this catches a broken one early.
    eng::AssetCache cache(RG_SOURCE_DIR "/content");
    const std::filesystem::path root = RG_SOURCE_DIR "/content";
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        // The cache takes paths relative to the content folder, and generic_string() writes them
        // with forward slashes on every platform.
        std::string path = std::filesystem::relative(entry.path(), root).generic_string();
        auto ends = [&](std::string_view s) {
            // The size test comes first because the subtraction is unsigned and would wrap around
            // for a path shorter than the suffix.
            return path.size() >= s.size() && path.compare(path.size() - s.size(), s.size(), s) == 0;
        };
        SCOPED_TRACE(path);
        try {
            // The comma puts the count after the load, so a file that throws is not counted.
            if (ends(".controller.json"))
                cache.load<eng::AnimatorController>(path), ++files;
            else if (ends(".clip.json"))
                cache.load<eng::AnimationClip>(path), ++files;
        } catch (const eng::ContentError& e) {
            // Records the failure without leaving the loop, so one run lists every broken file.
            ADD_FAILURE() << e.what();
        }
    }
    // Without this, a wrong folder or changed file endings would let the test pass having loaded
    // nothing.
    EXPECT_GT(files, 0);
}
