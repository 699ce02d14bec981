// Puts the X server's event times on the backend's monotonic clock.
#pragma once

#include <cstdint>

namespace platform::gtk {

// The server stamps events with its own 32-bit millisecond clock, which wraps after 49 days.
// An event reaches us after it happened, so the smallest difference seen between our clock and
// the server's is the best estimate of the offset between them.
class EventClock {
public:
    // Our time of an event with server time `serverTime` that arrived at `nowMs`. A server time
    // of 0 (an event made up by the toolkit) is taken as `nowMs`.
    std::int64_t Stamp(std::uint32_t serverTime, std::int64_t nowMs);

private:
    bool started_ = false;
    std::uint32_t lastServerTime_ = 0;
    std::int64_t unwrappedServerTime_ = 0;
    std::int64_t offset_ = 0;
};

}  // namespace platform::gtk
