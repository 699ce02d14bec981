#include <mutex>
#include <set>

#include "platform/gdi/gdiplus.h"

namespace platform::gdiplus_state {
namespace {

struct StartupState {
    std::mutex mutex;
    std::set<ULONG_PTR> openTokens;
    ULONG_PTR nextToken = 1;
    int startups = 0;
    int shutdowns = 0;
};

StartupState& State() {
    static StartupState state;
    return state;
}

}  // namespace

int StartupCount() {
    std::lock_guard<std::mutex> guard(State().mutex);
    return State().startups;
}

int ShutdownCount() {
    std::lock_guard<std::mutex> guard(State().mutex);
    return State().shutdowns;
}

bool IsStarted() {
    std::lock_guard<std::mutex> guard(State().mutex);
    return !State().openTokens.empty();
}

void ResetCountsForTesting() {
    std::lock_guard<std::mutex> guard(State().mutex);
    State().openTokens.clear();
    State().startups = 0;
    State().shutdowns = 0;
}

}  // namespace platform::gdiplus_state

namespace Gdiplus {

using platform::gdiplus_state::State;

Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, void*) {
    if (token == nullptr || input == nullptr) {
        return InvalidParameter;
    }
    if (input->GdiplusVersion != 1) {
        return UnsupportedGdiplusVersion;
    }
    std::lock_guard<std::mutex> guard(State().mutex);
    *token = State().nextToken++;
    State().openTokens.insert(*token);
    ++State().startups;
    return Ok;
}

void GdiplusShutdown(ULONG_PTR token) {
    std::lock_guard<std::mutex> guard(State().mutex);
    if (State().openTokens.erase(token) != 0) {
        ++State().shutdowns;
    }
}

}  // namespace Gdiplus
