#include "platform/backend/gtk/event_clock.h"

#include <algorithm>

namespace platform::gtk {

std::int64_t EventClock::Stamp(std::uint32_t serverTime, std::int64_t nowMs) {
    if (serverTime == 0) {
        return nowMs;
    }
    if (!started_) {
        started_ = true;
        unwrappedServerTime_ = serverTime;
        offset_ = nowMs - unwrappedServerTime_;
    } else {
        // Differences are small and signed, so this also unwraps across the 32-bit boundary.
        unwrappedServerTime_ += static_cast<std::int32_t>(serverTime - lastServerTime_);
        offset_ = std::min(offset_, nowMs - unwrappedServerTime_);
    }
    lastServerTime_ = serverTime;
    return unwrappedServerTime_ + offset_;
}

}  // namespace platform::gtk
