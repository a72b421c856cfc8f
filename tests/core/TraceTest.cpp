#include <gtest/gtest.h>

#include "engine/core/Game.hpp"

// A field is written as the JSON made from the caller's value would be, number kinds included, so
// trace files read the same whatever form the value was handed over in.
TEST(Trace, FieldsWriteAsTheJsonOfTheirValues) {
    eng::Game g;
    eng::Trace::Capture capture(g.trace());
    const std::string text = "a name longer than a short string's buffer";
    const nlohmann::json list = {1, 2.5, "x"};
    g.traceEvent("e", {{"int", -3},
                       {"unsigned", 7u},
                       {"big", uint64_t(1) << 40},
                       {"float", 0.1f},
                       {"double", 0.1},
                       {"flag", true},
                       {"chars", "abc"},
                       {"text", text},
                       {"temporary", std::to_string(12)},
                       {"list", list}});
    ASSERT_EQ(capture.events().size(), 1u);
    const nlohmann::json& e = capture.events()[0];
    const nlohmann::json expected = {{"int", -3},      {"unsigned", 7u}, {"big", uint64_t(1) << 40},
                                     {"float", 0.1f},  {"double", 0.1},  {"flag", true},
                                     {"chars", "abc"}, {"text", text},   {"temporary", "12"},
                                     {"list", list}};
    for (auto& [key, value] : expected.items()) {
        SCOPED_TRACE(key);
        EXPECT_EQ(e[key].type(), value.type());
        EXPECT_EQ(e[key].dump(), value.dump());
    }
}

// A trace on a full disk stops building lines once a write fails, and says so at its close.
TEST(Trace, AFullDiskIsSaid) {
    eng::Game g;
    std::string error;
    ASSERT_TRUE(g.trace().open("/dev/full", error)) << error;
    for (int i = 0; i < 1000 && g.trace().enabled(); ++i) g.traceEvent("e", {{"i", i}});
    EXPECT_TRUE(g.trace().failed());
    EXPECT_FALSE(g.trace().enabled());
    EXPECT_FALSE(g.trace().close());
    EXPECT_EQ(g.trace().error(), "cannot write the trace file /dev/full: No space left on device");
}
