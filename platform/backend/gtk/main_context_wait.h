// Waiting in GLib's main context, where GTK's (and the web engine's) events arrive.
#pragma once

#include <cstdint>

namespace platform::gtk {

// Dispatches what is ready, or else sleeps until something arrives or the monotonic clock
// (milliseconds, `nowMs` now) reaches `deadlineMs`; a negative deadline waits without limit.
void WaitInMainContext(std::int64_t deadlineMs, std::int64_t nowMs);

}  // namespace platform::gtk
