/*
 * Keeps a window's requested rectangles in a bounded list, oldest first, and judges each answer
 * from the server against the latest request and against every request together.
 */
#include "platform/backend/gtk/placement_requests.h"

#include <algorithm>

namespace platform::gtk {

namespace {

// Enough for the requests of a drag between two answers of a slow window manager.
constexpr std::size_t kRemembered = 64;

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool SamePosition(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top;
}

bool SameSize(const RECT& a, const RECT& b) {
    return a.right - a.left == b.right - b.left && a.bottom - a.top == b.bottom - b.top;
}

}  // namespace

void PlacementRequests::Asked(const RECT& rect) {
    // Repeating the latest request adds nothing, so a drag that stays in place does not fill the
    // list.
    if (!SameRect(rect, Last())) {
        asked_.push_back(rect);
    }
    if (asked_.size() > kRemembered) {
        // The oldest request is dropped, but element 0, the place known before asking, always
        // stays.
        asked_.erase(asked_.begin() + 1);
    }
}

PlacementRequests::Answer PlacementRequests::Answered(const RECT& shown) {
    if (SameRect(shown, Last())) {
        Settled(shown);
        return Answer::Agreed;
    }
    const auto asked = [&](auto same) {
        return std::any_of(asked_.begin(), asked_.end(),
                           [&](const RECT& rect) { return same(rect, shown); });
    };
    // Position and size may match different entries: after a move to A and a resize to B, the
    // server can show A's position at the old size, which is judged on its way.
    return asked(SamePosition) && asked(SameSize) ? Answer::OnItsWay : Answer::Elsewhere;
}

}  // namespace platform::gtk
