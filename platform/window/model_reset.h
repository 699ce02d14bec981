// Test support: destroys every window and forgets every message, timer and input state.
#pragma once

namespace platform::wm {

void ResetModel();

}  // namespace platform::wm
