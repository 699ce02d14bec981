// What the model asked of one window's place since the server last agreed with it, and what an
// answer of the server's means. Requests are answered in order, a move and a resize perhaps one
// after the other; what no request asked for is the window manager's own choice.
#pragma once

#include <vector>

#include "platform/types.h"

namespace platform::gtk {

class PlacementRequests {
public:
    enum class Answer {
        Agreed,    // the window is where the model last asked
        OnItsWay,  // an answer to an earlier request, or half of one: more is to come
        Elsewhere  // a place and size no request asked for
    };

    // The window is at `rect`, as the model knows it: nothing is asked.
    explicit PlacementRequests(const RECT& rect) : asked_{rect} {}

    void Asked(const RECT& rect);
    Answer Answered(const RECT& shown);
    // The model took `rect` as the window's place.
    void Settled(const RECT& rect) { asked_.assign(1, rect); }
    const RECT& Last() const { return asked_.back(); }

private:
    // Oldest first: the place the model knew before it asked, then each request.
    std::vector<RECT> asked_;
};

}  // namespace platform::gtk
