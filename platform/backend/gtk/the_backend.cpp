// The one backend of a program: compiled into the program itself.
#include "platform/backend/gtk/gtk_backend.h"

namespace platform {

Backend& TheBackend() {
    // Never destroyed: windows vanish with the display connection when the process ends, and
    // nothing may talk to GTK from static destructors.
    static auto* const backend = new gtk::GtkBackend();
    return *backend;
}

}  // namespace platform
