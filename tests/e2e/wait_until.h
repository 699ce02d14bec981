// Waiting on a condition, never for a fixed time.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace e2e {

// Asks `ready` every 50 ms until it holds or `timeout` has passed; returns whether it held.
inline bool WaitUntil(const std::function<bool()>& ready, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!ready()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

}  // namespace e2e
