/*
 * Runs one iteration of GLib's default main context: blocking, non-blocking, or bounded by a
 * temporary timeout source that only wakes it.
 */
#include "platform/backend/gtk/main_context_wait.h"

#include <glib.h>

#include <algorithm>

namespace platform::gtk {

void WaitInMainContext(std::int64_t deadlineMs, std::int64_t nowMs) {
    if (deadlineMs < 0) {
        g_main_context_iteration(nullptr, TRUE);
        return;
    }
    const std::int64_t remaining = deadlineMs - nowMs;
    if (remaining <= 0) {
        // A deadline already reached only dispatches what is ready, without sleeping.
        g_main_context_iteration(nullptr, FALSE);
        return;
    }
    // The timeout only wakes the iteration; the model runs its timers itself.
    GSource* deadline =
        g_timeout_source_new(static_cast<guint>(std::min<std::int64_t>(remaining, G_MAXUINT)));
    g_source_set_callback(
        deadline, [](gpointer) -> gboolean { return G_SOURCE_REMOVE; }, nullptr, nullptr);
    g_source_attach(deadline, nullptr);
    g_main_context_iteration(nullptr, TRUE);
    // Destroyed whether or not it fired, so no old wake-up stays attached to the context.
    g_source_destroy(deadline);
    g_source_unref(deadline);
}

}  // namespace platform::gtk
