// The demo operator site on 127.0.0.1: its routes, its limits and its request records.
#pragma once

#include <httplib.h>

#include <mutex>
#include <optional>
#include <ostream>
#include <string>

#include "operator/chat_room.h"
#include "operator/gated_server.h"
#include "operator/player_memory.h"
#include "operator/request_log.h"
#include "operator/secret_filter.h"

namespace vorlane::demo_operator {

inline constexpr char kLoginPagePath[] = "/mini/kedo/login.html";
inline constexpr char kLoginFormPath[] = "/mini/kedo/login";

class OperatorServer {
public:
    // access_log gets one line per request; signing_key must satisfy is_signing_key.
    OperatorServer(std::string signing_key, std::ostream& access_log);

    OperatorServer(const OperatorServer&) = delete;
    OperatorServer& operator=(const OperatorServer&) = delete;

    // Binds 127.0.0.1:port, or any free port when port is 0. Returns the bound port, or
    // nothing when it cannot be had.
    std::optional<int> bind(int port);

    // Serves until stop() is called; false when it could not serve at all.
    bool serve() { return http_.serve(); }

    // Ends serve() from another thread, also when serve() has not started yet (it then
    // returns at once) or is only starting.
    void stop() { http_.stop(); }

private:
    void configure_transport();
    void add_routes();

    void record_request(const httplib::Request& request);
    void log_request(const httplib::Request& request, const httplib::Response& response);
    // Applied by each route before httplib sizes (and may compress) the body.
    void scrub_response(httplib::Response& response) const;

    void show_login(const httplib::Request& request, httplib::Response& response);
    void handle_login(const httplib::Request& request, httplib::Response& response);
    void show_game(const httplib::Request& request, httplib::Response& response);
    void answer_platform(const httplib::Request& request, httplib::Response& response);
    void poll_chat(const httplib::Request& request, httplib::Response& response);
    void player_says(const httplib::Request& request, httplib::Response& response);
    void agent_says(const httplib::Request& request, httplib::Response& response);
    void redirect_to_portal(const httplib::Request& request, httplib::Response& response);
    void show_portal(const httplib::Request& request, httplib::Response& response);

    const std::string signing_key_;
    const SecretFilter secret_filter_;
    std::ostream& access_log_;
    std::mutex access_log_mutex_;
    RequestLog request_log_;
    ChatRoom chat_;
    PlayerMemory players_;
    std::string origin_;  // "http://127.0.0.1:<port>", set by bind
    GatedServer http_;
};

}  // namespace vorlane::demo_operator
