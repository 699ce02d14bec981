// A proxy on the launcher's origin that passes every request on to a server on another port and
// writes each one down whole (request line, headers, body), so that a test can read what the
// launcher sent. Addresses of that server in answers are turned back to the proxy's.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace e2e {

class RecordingProxy {
public:
    // Listens on 127.0.0.1:`port`; throws if the port is taken.
    RecordingProxy(int port, int upstreamPort);
    ~RecordingProxy();
    RecordingProxy(const RecordingProxy&) = delete;
    RecordingProxy& operator=(const RecordingProxy&) = delete;

    // Every request so far, one after the other.
    std::string Requests();

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread listener_;
    std::mutex mutex_;
    std::string requests_;
};

}  // namespace e2e
