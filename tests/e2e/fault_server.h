// A web site on the launcher's fixed origin that misbehaves on purpose: each address answers
// properly or with one fault, so that a test can break any one step of the launcher's session.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace e2e {

enum class Fault {
    None,             // the body, whole
    Silent,           // takes the request and never answers
    Late,             // answers properly, 30 s later
    CutBody,          // announces a body, sends the start of it, and closes
    Garbage,          // answers with bytes that are no HTTP
    Huge,             // a page of 50 MB, its length announced
    HugeUnannounced,  // the same page without a length, ended by the close
    EndlessRedirect,  // redirects to another address of its own, again and again
};

const char* FaultName(Fault fault);

// What one address (the path; the query is not looked at) gives.
struct Route {
    std::string body;
    Fault fault = Fault::None;
    std::string contentType = "text/html; charset=utf-8";
    // Once this address has been answered so many times the site stops listening: later
    // connections are refused. Never with 0.
    int refuseAfter = 0;
};

class FaultServer {
public:
    static constexpr int kPort = 18080;

    // Listens on 127.0.0.1:kPort; throws if the port is taken. Other addresses give 404.
    explicit FaultServer(std::map<std::string, Route> routes);
    // Ends every connection still held (the silent and late ones too).
    ~FaultServer();
    FaultServer(const FaultServer&) = delete;
    FaultServer& operator=(const FaultServer&) = delete;

    // How many requests for `path` came.
    int Requests(const std::string& path);
    // Whether one came within `timeout`.
    bool WaitForRequest(const std::string& path, std::chrono::milliseconds timeout);

private:
    void Listen();
    void Serve(int connection);
    void Answer(int connection, const std::string& path, const Route& route);
    void StopListening();
    // Sleeps up to `wait`; false if the site is closing.
    bool Pause(std::chrono::milliseconds wait);

    const std::map<std::string, Route> routes_;
    int listener_ = -1;
    std::atomic<bool> refusing_{false};
    std::thread acceptor_;

    std::mutex mutex_;
    std::condition_variable changed_;
    bool closing_ = false;
    std::set<int> connections_;
    std::vector<std::thread> workers_;
    std::map<std::string, int> requests_;
    std::map<std::string, int> answers_;
};

}  // namespace e2e
