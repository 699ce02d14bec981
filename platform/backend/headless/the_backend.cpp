// The one backend of a program: compiled into the program itself.
#include "platform/backend/headless/headless_backend.h"

namespace platform {

Backend& TheBackend() {
    return headless::HeadlessBackend::Instance();
}

}  // namespace platform
