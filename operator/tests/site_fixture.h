// An operator site served in this process on a free loopback port, for route tests.
#pragma once

#include <httplib.h>

#include <sstream>
#include <string>
#include <thread>

#include "operator/server.h"

namespace vorlane::demo_operator {

inline constexpr char kTestSigningKey[] = "00112233445566778899aabbccddeeff";

class RunningSite {
public:
    RunningSite() : server_(kTestSigningKey, access_log_) {
        port_ = server_.bind(0).value_or(0);
        serving_ = std::thread([this] { server_.serve(); });
    }
    ~RunningSite() {
        server_.stop();
        serving_.join();
    }

    int port() const { return port_; }
    std::string origin() const { return "http://127.0.0.1:" + std::to_string(port_); }

    httplib::Client client() const {
        httplib::Client client("127.0.0.1", port_);
        client.set_connection_timeout(2);
        client.set_read_timeout(5);
        return client;
    }

private:
    std::ostringstream access_log_;  // read by nobody while the server runs
    OperatorServer server_;
    int port_ = 0;
    std::thread serving_;
};

}  // namespace vorlane::demo_operator
