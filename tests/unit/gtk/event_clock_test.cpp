// Server event times on the backend's clock.
#include <gtest/gtest.h>

#include "platform/backend/gtk/event_clock.h"

namespace platform::gtk {
namespace {

TEST(EventClock, KeepsTheIntervalsBetweenEvents) {
    EventClock clock;
    // A press, and a release 120 ms later that reached us after a 300 ms stall.
    const std::int64_t press = clock.Stamp(5000, 100000);
    const std::int64_t release = clock.Stamp(5120, 100420);
    EXPECT_EQ(press, 100000);
    EXPECT_EQ(release - press, 120);
}

TEST(EventClock, LearnsTheOffsetFromTheQuickestArrival) {
    EventClock clock;
    EXPECT_EQ(clock.Stamp(1000, 50040), 50040);  // arrived 40 ms late, unknown yet
    EXPECT_EQ(clock.Stamp(2000, 51000), 51000);  // arrived at once
    EXPECT_EQ(clock.Stamp(1500, 51100), 50500);  // late events keep their true time
}

TEST(EventClock, FollowsTheServerClockAcrossItsWrap) {
    EventClock clock;
    EXPECT_EQ(clock.Stamp(0xFFFFFF00u, 7000), 7000);
    EXPECT_EQ(clock.Stamp(0x00000010u, 7272), 7000 + 0x110);
}

TEST(EventClock, NeverStampsAfterArrivalAndTakesUntimedEventsAsNow) {
    EventClock clock;
    clock.Stamp(1000, 9000);
    EXPECT_EQ(clock.Stamp(3000, 10000), 10000);  // the server's clock ran ahead of ours
    EXPECT_EQ(clock.Stamp(2500, 10100), 9500);
    EXPECT_EQ(clock.Stamp(0, 12345), 12345);
}

}  // namespace
}  // namespace platform::gtk
