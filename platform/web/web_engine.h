// A web engine hosted by the web browser control: one per control, created by the backend.
#pragma once

namespace platform {

class WebEngine {
public:
    virtual ~WebEngine() = default;
};

}  // namespace platform
