/*
 * Checks the order in which an event list calls its handlers, and what happens when handlers or
 * their owners change or disappear, even in the middle of a raise. Handlers append their labels to
 * a shared journal, so comparing it with an expected sequence shows both who was called and when.
 * A handler can also carry an action that edits, destroys or raises again from inside its own
 * call.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Probe.hpp"
#include "engine/core/EventList.hpp"

using namespace coretest;

namespace {

// A handler whose call can run an arbitrary action against the list, to exercise re-entrancy.
class Handler : public eng::Behaviour {
  public:
    Journal* journal = nullptr;
    std::string label;
    std::function<void()> action;
    float last = 0;
    void onEvent() {
        journal->push_back(label);
        if (action) {
            // Emptied before the call, because the action may raise the list again and reach this
            // handler: the nested-raise case would otherwise recurse without end.
            auto a = std::move(action);  // once
            a();
        }
    }
    void onFloat(float v) {
        // The value is cut to a whole number for the journal, so 7 gives "b:7"; last keeps the
        // float itself.
        journal->push_back(label + ":" + std::to_string(int(v)));
        last = v;
    }
    void other() { journal->push_back(label + ".other"); }
};

// Members are destroyed in reverse order, so the list goes before the world that owns its
// subscribers.
struct Bench {
    eng::Game g;
    eng::EventList<> list;
    Journal j;
    Handler* make(const std::string& label) {
        auto* h = g.createObject(label)->addComponent<Handler>();
        h->journal = &j;
        h->label = label;
        return h;
    }
};

struct EventFixture : ::testing::Test, Bench {};

}  // namespace

TEST_F(EventFixture, RaiseCallsHandlersInOrderOfAdding) {
    auto* a = make("a");
    auto* b = make("b");
    list.raise();  // empty: nothing happens
    list.add(b, &Handler::onEvent);
    list.add(a, &Handler::onEvent);
    list.add(a, &Handler::other);
    list.raise();
    EXPECT_EQ(j, (Journal{"b", "a", "a.other"}));
}

TEST_F(EventFixture, RemovingIdentifiesOwnerAndFunction) {
    auto* a = make("a");
    auto* b = make("b");
    list.add(a, &Handler::onEvent);
    list.add(b, &Handler::onEvent);
    list.add(a, &Handler::other);
    list.remove(b, &Handler::other);  // absent: ignored
    list.remove(a, &Handler::onEvent);
    list.raise();
    EXPECT_EQ(j, (Journal{"b", "a.other"}));
    EXPECT_EQ(list.count(), 2u);
}

// Each case: what the first handler does during the raise, and what two successive raises call.
struct ReentryCase {
    const char* name;
    std::function<void(Bench&, Handler* a, Handler* b, Handler* c)> during;
    Journal expected;
};

TEST_F(EventFixture, ReentrancyTable) {
    std::vector<ReentryCase> cases = {
        {"remove a later handler: still called this raise, gone the next",
         [](Bench& f, Handler*, Handler* b, Handler*) { f.list.remove(b, &Handler::onEvent); },
         {"a", "b", "|", "a"}},
        {"add a handler: not called this raise, called the next",
         [](Bench& f, Handler*, Handler*, Handler* c) { f.list.add(c, &Handler::onEvent); },
         {"a", "b", "|", "a", "b", "c"}},
        {"destroy a later handler's owner: still called, then gone",
         [](Bench& f, Handler*, Handler* b, Handler*) { f.g.destroy(&b->gameObject()); },
         {"a", "b", "|", "a"}},
        {"remove itself: finishes, gone the next",
         [](Bench& f, Handler* a, Handler*, Handler*) { f.list.remove(a, &Handler::onEvent); },
         {"a", "b", "|", "b"}},
        {"nested raise: sees the list as it is at its own start",
         [](Bench& f, Handler*, Handler* b, Handler* c) {
             // The outer raise has already logged a and still calls b afterwards, which gives a,
             // then the nested a and c, then b.
             f.list.remove(b, &Handler::onEvent);
             f.list.add(c, &Handler::onEvent);
             f.list.raise();  // calls a (its action is spent) and c, not b
         },
         {"a", "a", "c", "b", "|", "a", "c"}},
    };
    for (auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        // A new world, list and journal for each case, so no subscription carries over; the
        // fixture's own are not used here.
        Bench f;
        auto* a = f.make("a");
        auto* b = f.make("b");
        auto* c = f.make("c");
        f.list.add(a, &Handler::onEvent);
        f.list.add(b, &Handler::onEvent);
        a->action = [&f, &tc, a, b, c] { tc.during(f, a, b, c); };
        f.list.raise();
        // Separates the calls of the first raise from those of the second.
        f.j.push_back("|");
        f.list.raise();
        EXPECT_EQ(f.j, tc.expected);
    }
}

TEST_F(EventFixture, DestroyedOwnerLeavesEveryList) {
    eng::EventList<float> floats;
    auto* a = make("a");
    auto* b = make("b");
    list.add(a, &Handler::onEvent);
    floats.add(a, &Handler::onFloat);
    floats.add(b, &Handler::onFloat);
    g.destroy(&a->gameObject());
    // No tick has run since the destroy, so a must drop out of both lists at the destroy itself
    // and not when it is freed.
    list.raise();
    floats.raise(7);
    EXPECT_EQ(j, (Journal{"b:7"}));
    g.tick(0.02f);  // frees a
    // With a now freed, an entry left in either list would be called through a dangling pointer.
    list.raise();
    floats.raise(3);
    EXPECT_EQ(b->last, 3);
}

TEST_F(EventFixture, ListDestroyedBeforeItsSubscribersIsForgotten) {
    auto* a = make("a");
    {
        eng::EventList<> local;
        local.add(a, &Handler::onEvent);
    }
    g.destroy(&a->gameObject());
    g.tick(0.02f);  // a's destruction must not touch the dead list
    SUCCEED();
}
