// The loop's view of the model: the next message to handle, waiting when asked.
#pragma once

#include "platform/types.h"

namespace platform::wm {

enum class Take {
    Message,  // `out` holds the next message
    Nothing,  // nothing is pending (and the caller did not ask to wait)
    Woke,     // the wait ended: input may have changed the caller's state, look again
    End,      // the program must end
};

// Takes the next message: posted messages first, then due timers; paints and presents
// whatever is pending before it waits. Input arrives while waiting and is handled at once, so
// a loop must check its own condition again after Woke.
Take TakeMessage(MSG* out, bool wait);

// True once the display has gone: every loop must end.
bool ProgramMustEnd();

// The framework's hook that sees every message taken from the queue before it is dispatched.
using PreTranslateHook = bool (*)(MSG* msg);
void SetPreTranslateHook(PreTranslateHook hook);
// What a loop does with each message it takes: the hook first, then the window's procedure.
void DeliverMessage(MSG* msg);

// Runs until the queue is empty, nothing is due and every picture is presented.
void RunUntilIdle();

}  // namespace platform::wm
