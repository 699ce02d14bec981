// httplib's routing and answers behind the site's own door (HeadGate): httplib 0.11 gives
// a request head no deadline and its header lines no count, so connections are accepted
// and heads checked here, and only requests that passed reach httplib, on a worker.
#pragma once

#include <httplib.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

#include "operator/head_gate.h"

namespace vorlane::demo_operator {

class GatedServer : public httplib::Server {
public:
    // Fills in the answer to a request refused at the door (its status is set) and may log
    // it; the method and target are empty when the request line was not read.
    using RefusalHandler = std::function<void(const httplib::Request&, httplib::Response&)>;

    GatedServer(const GateSettings& settings, std::size_t worker_threads);

    // Listens on 127.0.0.1:port, or any free port when port is 0; the bound port.
    std::optional<int> bind(int port) { return gate_.bind(port); }
    // Serves until stop(); false when it could not serve at all.
    bool serve();
    // From any thread; before serve(), serve() returns at once.
    void stop() { gate_.stop(); }

    void set_refusal_handler(RefusalHandler handler) { refusal_handler_ = std::move(handler); }
    // Hides httplib's own: the door needs to see each answer's Connection header too.
    void set_logger(httplib::Logger logger) { logger_ = std::move(logger); }

private:
    void answer(ClientConnection connection);
    std::string refusal(int status, const RequestHead& head) const;

    const std::size_t worker_threads_;
    const GateSettings settings_;
    HeadGate gate_;
    RefusalHandler refusal_handler_;
    httplib::Logger logger_;
    std::unique_ptr<httplib::TaskQueue> workers_;
};

}  // namespace vorlane::demo_operator
