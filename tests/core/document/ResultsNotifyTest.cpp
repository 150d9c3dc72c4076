#include "core/document/ResultsNotify.h"

#include <QObject>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(ResultsNotify, HandlerRunsOnceWithActiveClearedAndLeavesActiveSet) {
    QObject sender;
    bool active = true;
    int calls = 0;
    bool activeInside = true;
    TNotifyEvent handler;
    handler = [&](QObject* s) {
        ++calls;
        activeInside = active;
        EXPECT_EQ(s, &sender);
        // A nested notification from within the handler is dropped.
        NotifyResultsGuarded(handler, active, &sender);
    };
    NotifyResultsGuarded(handler, active, &sender);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(activeInside);
    EXPECT_TRUE(active);
}

TEST(ResultsNotify, NothingRunsWhenInactiveOrWithoutHandler) {
    bool active = false;
    int calls = 0;
    NotifyResultsGuarded([&](QObject*) { ++calls; }, active, nullptr);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(active);

    active = true;
    NotifyResultsGuarded(TNotifyEvent(), active, nullptr);
    EXPECT_TRUE(active);
}

TEST(ResultsNotify, ActiveIsSetAgainWhenTheHandlerThrows) {
    bool active = true;
    EXPECT_THROW(NotifyResultsGuarded([](QObject*) { throw std::runtime_error("handler"); },
                                      active, nullptr),
                 std::runtime_error);
    EXPECT_TRUE(active);
}

} // namespace
