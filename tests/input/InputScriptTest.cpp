/*
 * Checks the JSON input script: how shorthands expand into raw events, which texts are refused and
 * with what message, and that a script survives saving and loading. The last test closes the loop.
 * play() runs a small game on a script, with or without extra live input, while recording, and
 * InputProbe boils down what the game saw to a number. Replaying the recording must give the same
 * number.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>

#include "engine/core/ContentError.hpp"
#include "engine/core/Game.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputScript.hpp"

namespace {

using eng::InputEvent;
using eng::InputScript;
using eng::Key;
using K = InputEvent::Kind;

TEST(InputScript, ShorthandsExpandToRawEventsInFrameOrder) {
    auto s = InputScript::parse(R"({"events": [
        {"frame": 2, "tap": [10, 20], "id": 4},
        {"frame": 1, "press": "M"},
        {"frame": 5, "drag": {"from": [0, 0], "to": [100, 50], "frames": 2}},
        {"frame": 9, "touch": "down", "id": 1, "at": [1, 2]},
        {"frame": 9, "key": "down", "name": "LeftArrow"}
    ]})",
                                "t.json");
    using E = InputScript::Entry;
    // A press lets go one frame later and a tap lifts one frame later. The drag of 2 frames from
    // frame 5 goes down at 5, moves at 6 to the halfway point (50, 25) and at 7 to the end, and
    // lifts at 8. Events on the same frame keep the order of the list: at frame 2 the tap comes
    // before the release of M, because it is written first. Key::M is merely the filler for events
    // that carry no key, but it takes part in the comparison.
    std::vector<E> expected = {
        {1, {K::KeyDown, 0, {}, Key::M}},
        {2, {K::TouchDown, 4, {10, 20}, Key::M}},
        {2, {K::KeyUp, 0, {}, Key::M}},
        {3, {K::TouchUp, 4, {10, 20}, Key::M}},
        {5, {K::TouchDown, 0, {0, 0}, Key::M}},
        {6, {K::TouchMove, 0, {50, 25}, Key::M}},
        {7, {K::TouchMove, 0, {100, 50}, Key::M}},
        {8, {K::TouchUp, 0, {100, 50}, Key::M}},
        {9, {K::TouchDown, 1, {1, 2}, Key::M}},
        {9, {K::KeyDown, 0, {}, Key::LeftArrow}},
    };
    EXPECT_EQ(s.events, expected);
    EXPECT_EQ(s.lastFrame(), 9u);
    // The seed is optional and stays empty when the text gives none.
    EXPECT_FALSE(s.seed);
}

TEST(InputScript, MalformedScriptsNameTheEntryAndWhatIsWrong) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Several numbers are picked to slip through a careless conversion. 1e999 overflows a double,
    // while 1e39 fits a double but not a float. 4294967297 is 2^32 + 1 and would wrap to finger 1
    // in 32 bits; 4294968320 would wrap to 1024, a valid width. The frame limit 5184000 is 24 x
    // 3600 x 60. A press on that frame is refused because its release falls one frame later, and a
    // drag is reported at the first frame beyond the limit, not at its end.
    const Case cases[] = {
        {"{", "not valid JSON"},
        {R"({"frameTimes": [1e999], "events": []})", "number overflow"},
        {R"({"frameTimes": [1e39], "events": []})", "\"frameTimes\" must hold seconds"},
        {R"({"events": [{"frame": 3, "touch": "down", "at": [9.3e48, 540]}]})", "\"at\" must be [x, y]"},
        {R"({"events": [{"frame": 3, "touch": "down", "id": 4294967297, "at": [1, 2]}]})",
         "\"id\" must be a whole"},
        {R"({"screens": [[1, 4294968320, 720]], "events": []})", "sizes 1 to 16384"},
        {"[]", "expected an object"},
        {R"({"events": {}})", "\"events\" must be a list"},
        {R"({"events": [{"tap": [1, 2]}]})", "events[0]: \"frame\" must be a frame number from 1"},
        {R"({"events": [{"frame": 18446744073709551615, "tap": [1, 2]}]})",
         "must be a frame number from 1 to"},
        {R"({"events": [{"frame": 0, "tap": [1, 2]}]})", "events[0]: \"frame\""},
        {R"({"events": [{"frame": 1, "tap": [1]}]})", "\"tap\" must be [x, y]"},
        {R"({"events": [{"frame": 1}, {"frame": 2, "press": "Q"}]})", "events[0]: expected one of"},
        {R"({"events": [{"frame": 2, "press": "Q"}]})", "events[0]: unknown key \"Q\""},
        {R"({"events": [{"frame": 2, "touch": "hover", "at": [1, 1]}]})", "\"touch\" must be"},
        {R"({"events": [{"frame": 2, "drag": {"from": [0, 0], "to": [1, 1], "frames": 0}}]})",
         "\"frames\" from 1"},
        {R"({"seed": -3})", "\"seed\" must be a whole number"},
        {R"({"frameTimes": [0.1, "x"]})", "\"frameTimes\" must hold seconds"},
        {R"({"screens": [[1, 1280, 720], [1, 1920, 1080]]})", "in frame order"},
        {R"({"screens": [[1, 0, 720]]})", "sizes 1 to 16384"},
        {R"({"events": [{"frame": 1, "pad": "down", "button": "Z"}]})", "unknown pad button \"Z\""},
        {R"({"events": [{"frame": 1, "pad": "down"}]})", "needs \"button\""},
        {R"({"events": [{"frame": 1, "pad": "shake"}]})", "\"pad\" must be"},
        // Past a day of play: a replay runs to its last frame.
        {R"({"events": [{"frame": 5184001, "press": "M"}]})", "from 1 to 5184000 (a day at 60 frames"},
        {R"({"events": [{"frame": 5184000, "press": "M"}]})",
         "events[0]: it reaches frame 5184001, past the last"},
        {R"({"events": [{"frame": 5183999, "drag": {"from": [0, 0], "to": [1, 1], "frames": 5}}]})",
         "it reaches frame 5184001"},
        {R"({"screens": [[5184001, 1280, 720]]})", "frames 1 to 5184000"},
    };
    for (auto& c : cases) {
        // Each text must throw ContentError. ADD_FAILURE does not end the test, so the remaining
        // cases still run, while an exception of another type would escape and fail it.
        try {
            InputScript::parse(c.text, "bad.json");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const eng::ContentError& e) {
            std::string what = e.what();
            // The message has to start from the file name, so that whoever wrote the script knows
            // where to look.
            EXPECT_NE(what.find("bad.json: "), std::string::npos) << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << c.text << " -> " << what;
        }
    }
}

// A small file of long drags: read in one pass, and refused once it would expand past its bound.
TEST(InputScript, LongDragsReadInOrderUpToTheirBound) {
    std::string drags;
    // The drags start at frames 1 to 9 and overlap for nearly their whole length, so their events
    // have to be interleaved to come out in frame order.
    for (int i = 0; i < 9; ++i)
        drags += std::string(i ? ", " : "") + R"({"frame": )" + std::to_string(1 + i) +
                 R"(, "drag": {"from": [0, 0], "to": [100, 0], "frames": 100000}})";
    auto script = InputScript::parse(R"({"events": [)" + drags + "]}", "drags.json");
    // One drag expands to 100000 moves plus a down and an up. Nine of them give 900018 events,
    // just under the bound of 1000000.
    ASSERT_EQ(script.events.size(), 9u * 100002u);
    EXPECT_TRUE(std::is_sorted(script.events.begin(), script.events.end(),
                               [](const auto& a, const auto& b) { return a.frame < b.frame; }));
    EXPECT_EQ(script.events.front().event.kind, eng::InputEvent::Kind::TouchDown);
    // The last drag starts at frame 9 and lifts 100001 frames later.
    EXPECT_EQ(script.lastFrame(), 9u + 100001u);
    try {
        // The same list twice makes 18 drags, or 1800036 events.
        InputScript::parse(R"({"events": [)" + drags + ", " + drags + "]}", "more.json");
        ADD_FAILURE() << "a script of 1.8 million events was read";
    } catch (const eng::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("more than 1000000 events"), std::string::npos) << e.what();
    }
}

// The last frame of a day of play holds an event.
TEST(InputScript, ADayOfPlayIsTheLongestScript) {
    // A raw key event brings no release of its own, so unlike a press it fits on the very last
    // frame.
    auto s =
        InputScript::parse(R"({"events": [{"frame": 5184000, "key": "down", "name": "M"}]})", "day.json");
    EXPECT_EQ(s.lastFrame(), InputScript::kMaxFrame);
    EXPECT_EQ(InputScript::kMaxFrame, 5184000u);
}

TEST(InputScript, SavedRecordingReadsBackEqual) {
    InputScript s;
    s.seed = 42;
    // Values such as 1/60 and 1/3 have no exact decimal form. The file must hold enough digits for
    // the same floats to come back, since the comparison below is for equality.
    s.frameTimes = {1.f / 60, 0.0213f, 1.f / 3};
    s.screens = {{1, 1280, 720}, {3, 1920, 1080}};
    s.add(1, {K::TouchDown, -1, {1.25f, 1079.5f}, Key::M});
    s.add(2, {K::TouchMove, -1, {0.1f, 3.3333333f}, Key::M});
    s.add(2, {K::KeyDown, 0, {}, Key::Escape});
    s.add(3, {K::TouchUp, -1, {0.1f, 3.3333333f}, Key::M});
    s.add(3, {K::FocusLost, 0, {}, Key::M});
    s.add(4, {K::FocusGained, 0, {}, Key::M});
    s.add(4, {K::PadAdded, 3, {}, Key::M});
    s.add(5, {K::PadDown, 3, {}, Key::M, eng::PadButton::LeftTrigger});
    s.add(5, {K::KeyDown, 0, {}, Key::Num6});
    s.add(6, {K::PadUp, 3, {}, Key::M, eng::PadButton::LeftTrigger});
    s.add(7, {K::PadRemoved, 3, {}, Key::M});
    auto file = std::filesystem::temp_directory_path() / "rg_input_roundtrip.json";
    s.save(file);
    EXPECT_EQ(InputScript::load(file), s);
    // A screen size holds from its frame until the next entry: frame 2 still has the size set at
    // 1, and frame 9 has the one set at 3, even though no event lies that late.
    EXPECT_EQ(s.screenAt(2)->width, 1280);
    EXPECT_EQ(s.screenAt(9)->width, 1920);
    std::filesystem::remove(file);
    // With the file gone, a missing script is reported by the same exception type as a malformed
    // one.
    EXPECT_THROW(InputScript::load(file), eng::ContentError);
}

// Folds everything a run sees (touches, keys, random draws) into one number.
class InputProbe : public eng::Behaviour {
  public:
    double trace = 0;
    int presses = 0;
    // The running value is scaled before each touch is added, so the order of touches counts as
    // well as their sum. A new touch of finger 2 at (300, 400) adds 900 + 2800 + 22, plus its
    // phase. One random draw per update ties the result to the seed and to the number of frames.
    void update() override {
        auto& in = game().system<eng::Input>();
        for (auto& t : in.touches())
            trace = trace * 1.000001 + t.position.x * 3 + t.position.y * 7 + t.deltaPosition.x +
                    int(t.phase) + t.fingerId * 11;
        if (in.getKeyDown(Key::M)) ++presses;
        trace += game().random().range(0, 1000) + game().time().deltaTime;
    }
};

struct Outcome {
    double trace;
    int presses;
    InputScript recorded;
};

// Runs one game for as many ticks as there are entries in dts. With live set, finger 2 goes down,
// moves and lifts on top of the script, as if a player had touched the screen during the run.
Outcome play(uint64_t seed, std::shared_ptr<const InputScript> script, bool live,
             const std::vector<float>& dts) {
    eng::GameOptions o;
    o.seed = seed;
    eng::Game game(o);
    auto& input = game.system<eng::Input>();
    // The script and the recording are set before the first tick, so that no frame is missed.
    input.setScript(script);
    input.setRecording(true);
    auto* probe = game.createObject("probe")->addComponent<InputProbe>();
    for (size_t f = 0; f < dts.size(); ++f) {
        // Counted from 0, so this arrives before the fifth tick, while the script's own frames
        // count from 1.
        if (live && f == 4) input.push({K::TouchDown, 2, {300, 400}, Key::M});
        if (live && f == 6) input.push({K::TouchMove, 2, {320, 380}, Key::M});
        if (live && f == 8) input.push({K::TouchUp, 2, {}, Key::M});
        game.tick(dts[f]);
    }
    // The recording is returned by value, since the game and its input end with this function.
    return {probe->trace, probe->presses, input.recorded()};
}

TEST(InputScript, ReplayOfARecordingReproducesTheRun) {
    // The tap uses finger 0, the drag finger 1 and the live touch finger 2, so they can overlap
    // without being confused. The drag lifts at frame 12, within the 14 ticks below.
    auto script = std::make_shared<InputScript>(InputScript::parse(R"({"events": [
        {"frame": 2, "tap": [100, 100]}, {"frame": 3, "press": "M"},
        {"frame": 5, "drag": {"from": [900, 500], "to": [400, 520], "frames": 6}, "id": 1}]})",
                                                                   "s.json"));
    // Uneven on purpose for the comparison: the probe adds up deltaTime, so the frame times are
    // part of the trace.
    std::vector<float> dts = {0.016f, 0.017f, 0.015f, 0.033f, 0.016f, 0.02f,  0.016f,
                              0.016f, 0.05f,  0.016f, 0.016f, 0.016f, 0.016f, 0.016f};
    Outcome original = play(7, script, true, dts);
    EXPECT_EQ(original.presses, 1);

    auto recording = std::make_shared<InputScript>(
        InputScript::parse(original.recorded.toJson(), "rec.json"));  // through the file format
    // No live input this time: finger 2 has to come out of the recording. Seed and frame times are
    // passed again by hand.
    Outcome replay = play(7, recording, false, dts);
    // Exact equality of doubles, since the same inputs in the same order must give the same
    // arithmetic.
    EXPECT_EQ(replay.trace, original.trace);
    EXPECT_EQ(replay.presses, original.presses);
    // Recording during a replay must give the same events again, none lost and none doubled.
    EXPECT_EQ(replay.recorded.events, original.recorded.events);

    // The probe does see the difference a missing finger makes.
    Outcome scriptOnly = play(7, script, false, dts);
    EXPECT_NE(scriptOnly.trace, original.trace);
}

}  // namespace
