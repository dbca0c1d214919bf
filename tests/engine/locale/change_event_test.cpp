/*
 * Exercises ChangeEvent, a list of callbacks identified by tokens, mainly when handlers alter the
 * list while Invoke is walking it. Handlers log numbers, so the order and number of calls can be
 * compared as one vector, and Count shows what remains subscribed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/locale/change_event.h"

using namespace engine;

TEST(ChangeEvent, CallsInSubscriptionOrderUntilUnsubscribed) {
    ChangeEvent e;
    std::vector<int> log;
    e.Subscribe([&] { log.push_back(1); });
    auto second = e.Subscribe([&] { log.push_back(2); });
    e.Subscribe([&] { log.push_back(3); });
    e.Invoke();
    e.Unsubscribe(second);
    // Removing a token twice, or one that was never handed out, does nothing; Count stays at 2.
    e.Unsubscribe(second);
    e.Unsubscribe(999);
    e.Invoke();
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3, 1, 3}));
    EXPECT_EQ(e.Count(), 2u);
}

TEST(ChangeEvent, UnsubscribingDuringARaiseIsSafe) {
    ChangeEvent e;
    std::vector<int> log;
    // Declared before the handlers because the lambdas capture them by reference and read them
    // during Invoke, after Subscribe has filled them in.
    ChangeEvent::Token self = 0, later = 0;
    e.Subscribe([&] { log.push_back(1); });
    self = e.Subscribe([&] {
        log.push_back(2);
        e.Unsubscribe(self);
        e.Unsubscribe(later);
    });
    later = e.Subscribe([&] { log.push_back(3); });
    e.Subscribe([&] { log.push_back(4); });
    e.Invoke();
    e.Invoke();
    EXPECT_EQ(log, (std::vector<int>{1, 2, 4, 1, 4}));
    EXPECT_EQ(e.Count(), 2u);
}

TEST(ChangeEvent, HandlersAddedDuringARaiseWaitForTheNext) {
    ChangeEvent e;
    std::vector<int> log;
    // Enough subscriptions to make the list grow (and move) mid-raise.
    e.Subscribe([&] {
        log.push_back(1);
        for (int i = 0; i < 64; ++i) e.Subscribe([&] { log.push_back(9); });
    });
    e.Subscribe([&] { log.push_back(2); });
    e.Invoke();
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
    // Two original handlers plus the 64 added during the raise; the new ones are counted at once
    // but not yet called.
    EXPECT_EQ(e.Count(), 66u);
}

TEST(ChangeEvent, NestedRaiseFromAHandler) {
    ChangeEvent e;
    std::vector<int> log;
    bool again = true;
    e.Subscribe([&] {
        log.push_back(1);
        // exchange clears the flag before the nested call, so the handler recurses exactly once.
        if (std::exchange(again, false)) e.Invoke();
    });
    auto second = e.Subscribe([&] { log.push_back(2); });
    e.Subscribe([&] { e.Unsubscribe(second); });
    e.Invoke();
    // Outer: 1, (inner: 1, 2, remove 2), 2 is gone for the rest of the outer raise.
    EXPECT_EQ(log, (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(e.Count(), 2u);
}
