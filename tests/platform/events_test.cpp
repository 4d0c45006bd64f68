// EventDispatcher: order, replacement, and changes made while dispatching.
#include "platform/display.hpp"

#include <gtest/gtest.h>

using namespace vako::platform;

// Checks how a dispatcher stores and calls its listeners, with the address of a local int serving
// as the owner of each one. A listener is filed under event type and owner, so a second add with
// the same pair takes the place of the first, and removal needs only that pair. Order and number
// of calls are read from a log string or from counters. Several tests change the listener list,
// the parent chain or the propagation from inside a running listener.
TEST(EventDispatcher, ListenersRunInOrderAddedAndSameOwnerReplacesInPlace) {
    MovieClip c;
    std::string log;
    int o1 = 0, o2 = 0;
    c.addEventListener("x", &o1, [&](Event&) { log += "1"; });
    c.addEventListener("x", &o2, [&](Event&) { log += "2"; });
    c.addEventListener("x", &o1, [&](Event&) { log += "R"; });
    Event e{"x"};
    c.dispatchEvent(e);
    EXPECT_EQ(log, "R2");
}

TEST(EventDispatcher, AddedDuringDispatchWaitsRemovedDuringDispatchIsSkipped) {
    MovieClip c;
    std::string log;
    int o1 = 0, o2 = 0, o3 = 0;
    c.addEventListener("x", &o1, [&](Event&) {
        log += "1";
        // o2 has not had its turn yet, so the removal must count at once, while o3 has to wait for
        // the next dispatch. The first pass therefore logs only 1.
        c.removeEventListener("x", &o2);
        c.addEventListener("x", &o3, [&](Event&) { log += "3"; });
    });
    c.addEventListener("x", &o2, [&](Event&) { log += "2"; });
    Event e{"x"};
    c.dispatchEvent(e);
    EXPECT_EQ(log, "1");
    Event again{"x"};
    c.dispatchEvent(again);
    // The second pass adds 13 to the first 1. Listener 1 adds o3 again, but that only replaces the
    // entry already there, so o3 still runs in this pass.
    EXPECT_EQ(log, "113");
}

TEST(EventDispatcher, RemoveAllListenersOfOwnerAndHasEventListener) {
    MovieClip c;
    int owner = 0, other = 0;
    c.addEventListener("a", &owner, [](Event&) {});
    c.addEventListener("b", &owner, [](Event&) {});
    c.addEventListener("b", &other, [](Event&) {});
    // Only entries of the given owner go, under each event type; b keeps the listener of the other
    // owner.
    c.removeAllListenersOf(&owner);
    EXPECT_FALSE(c.hasEventListener("a"));
    EXPECT_TRUE(c.hasEventListener("b"));
    c.removeEventListener("zzz", &owner); // nothing to remove: no effect
}

TEST(EventDispatcher, ListenerMayDestroyItsDispatcher) {
    auto parent = std::make_shared<MovieClip>();
    auto child = std::make_shared<MovieClip>();
    parent->addChild(child);
    int o1 = 0, o2 = 0, parentCalls = 0, secondCalls = 0;
    child->addEventListener("x", &o1, [&](Event&) {
        // This drops the parent's reference and the next line the test's, so the dispatch itself
        // must keep child alive until its second listener has run.
        parent->removeChild(child.get());
        child.reset(); // last outside reference gone
    });
    child->addEventListener("x", &o2, [&](Event&) { ++secondCalls; });
    parent->addEventListener("x", &o1, [&](Event& e) {
        ++parentCalls;
        EXPECT_EQ(e.currentTarget, parent.get());
    });
    Event e{"x"};
    e.bubbles = true;
    child->dispatchEvent(e);
    EXPECT_EQ(parentCalls, 1); // the path was fixed before the first listener ran
    EXPECT_EQ(secondCalls, 1);
}

TEST(EventDispatcher, BubblingStopsWhenPropagationStopped) {
    auto outer = std::make_shared<MovieClip>();
    auto inner = std::make_shared<MovieClip>();
    outer->addChild(inner);
    int o = 0, outerCalls = 0, innerSecond = 0;
    int o2 = 0;
    inner->addEventListener("x", &o, [](Event& e) { e.stopPropagation(); });
    inner->addEventListener("x", &o2, [&](Event&) { ++innerSecond; });
    outer->addEventListener("x", &o, [&](Event&) { ++outerCalls; });
    Event e{"x"};
    e.bubbles = true;
    inner->dispatchEvent(e);
    EXPECT_EQ(innerSecond, 1); // the rest of the same object's listeners still run
    EXPECT_EQ(outerCalls, 0);
}

TEST(EventDispatcher, MutableListenerKeepsItsStateAcrossEvents) {
    MovieClip c;
    int seen = 0;
    int owner = 0;
    // count lives in the stored closure. If each event called a fresh copy of it, seen would stay
    // at 1.
    c.addEventListener("x", &owner, [&seen, count = 0](Event&) mutable { seen = ++count; });
    for (int i = 0; i < 3; ++i) {
        Event e{"x"};
        c.dispatchEvent(e);
    }
    EXPECT_EQ(seen, 3);
}
