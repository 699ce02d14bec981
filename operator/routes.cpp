// The site's pages and services, one handler per route.
#include <charconv>
#include <chrono>
#include <cstdint>
#include <optional>

#include "operator/chat_agent.h"
#include "operator/login.h"
#include "operator/pages.h"
#include "operator/platform_reply.h"
#include "operator/portal_pages.h"
#include "operator/server.h"
#include "operator/signature.h"

namespace vorlane::demo_operator {

namespace {

constexpr char kHtml[] = "text/html; charset=utf-8";
constexpr char kJson[] = "application/json; charset=utf-8";
constexpr char kChatPagePath[] = "/chat.html";
constexpr int kSeeOther = 303;
constexpr int kFound = 302;
constexpr int kNoContent = 204;
constexpr int kBadRequest = 400;
constexpr int kNotFound = 404;

// A route pattern matching exactly this path (httplib patterns are regular expressions).
std::string exact(std::string_view path) {
    std::string pattern;
    for (const char c : path) {
        if (c == '.') {
            pattern += '\\';
        }
        pattern += c;
    }
    return pattern;
}

std::optional<std::uint64_t> parse_message_id(std::string_view text) {
    std::uint64_t id = 0;
    const char* end = text.data() + text.size();
    // from_chars stops at the first byte that is not a digit, so stop != end refuses "12a"; a sign
    // or a leading space gives invalid_argument, and a value above 2^64 - 1 gives
    // result_out_of_range.
    const auto [stop, error] = std::from_chars(text.data(), end, id);
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return id;
}

bool is_form(const httplib::Request& request) {
    // starts_with also accepts a type followed by parameters such as "; charset=utf-8".
    return request.get_header_value("Content-Type")
        .starts_with("application/x-www-form-urlencoded");
}

void refuse_chat_line(httplib::Response& response) {
    response.status = kBadRequest;
    response.set_content(R"({"error":"a chat line is 1 to 500 bytes of UTF-8 text"})", kJson);
}

}  // namespace

void OperatorServer::add_routes() {
    using Handler = void (OperatorServer::*)(const httplib::Request&, httplib::Response&);
    // Wraps each member handler so that its response is scrubbed after the handler runs. The
    // lambdas registered without this wrapper serve fixed content, or, for /_requests, scrub on
    // their own.
    const auto route = [this](Handler handler) {
        return [this, handler](const httplib::Request& request, httplib::Response& response) {
            (this->*handler)(request, response);
            scrub_response(response);
        };
    };
    http_.Get("/", [](const httplib::Request&, httplib::Response& response) {
        response.set_redirect(kLoginPagePath);
    });
    http_.Get(exact(kLoginPagePath), route(&OperatorServer::show_login));
    http_.Post(exact(kLoginFormPath), route(&OperatorServer::handle_login));
    http_.Get("/play", route(&OperatorServer::show_game));
    http_.Get(exact("/client.html"), route(&OperatorServer::answer_platform));
    http_.Get(exact(kChatPagePath), [](const httplib::Request&, httplib::Response& response) {
        response.set_content(render_chat_page(kAgentName), kHtml);
    });
    http_.Get("/chat/poll", route(&OperatorServer::poll_chat));
    http_.Post("/chat/say", route(&OperatorServer::player_says));
    http_.Post("/chat/push", route(&OperatorServer::agent_says));
    http_.Get("/_requests", [this](const httplib::Request&, httplib::Response& response) {
        response.set_content(request_log_.to_json(), kJson);
        scrub_response(response);
    });
    http_.Get("/op/url", route(&OperatorServer::redirect_to_portal));
    // The capture lands in request.matches[1] for show_portal, and only lowercase letters can
    // reach the handler.
    http_.Get("/portal/([a-z]+)", route(&OperatorServer::show_portal));
}

void OperatorServer::show_login(const httplib::Request&, httplib::Response& response) {
    // front() needs a non-empty server list; its first entry is shown preselected.
    response.set_content(render_login_page("", "", game_servers().front().key), kHtml);
}

void OperatorServer::handle_login(const httplib::Request& request, httplib::Response& response) {
    const std::string user = request.get_param_value("user");
    const std::string password = request.get_param_value("password");
    const std::string server_key = request.get_param_value("server");
    LoginResult result = check_login({user, password, server_key});
    if (!result.accepted) {
        // The form is shown again with the user and the server kept; the password is not sent
        // back.
        response.set_content(render_login_page(result.error, user, server_key), kHtml);
        return;
    }
    // The player is remembered under the server key that the login resolved, which answer_platform
    // later reads through last_player.
    players_.remember(result.server->key, std::move(result.user));
    // 303 makes the browser follow with a GET instead of posting the form again.
    response.set_redirect(result.redirect, kSeeOther);
}

void OperatorServer::show_game(const httplib::Request& request, httplib::Response& response) {
    const GameServer* server = find_game_server(request.get_param_value("skey"));
    // An unknown skey and a wrong gkey both give 404 with an empty body, and the error handler
    // then fills in the notice page.
    if (server == nullptr || request.get_param_value("gkey") != kGameKey) {
        response.status = kNotFound;
        return;
    }
    response.set_content(
        render_game_page(player_name_for_display(request.get_param_value("u")), *server), kHtml);
}

void OperatorServer::answer_platform(const httplib::Request& request, httplib::Response& response) {
    const PlatformCheck check = check_platform_request(request.params, signing_key_);
    const std::string json =
        check.verdict == PlatformVerdict::Accepted
            ? accepted_platform_reply(origin_ + kChatPagePath,
                                      players_.last_player(check.server->key), check.server->name)
            : refused_platform_reply(check.verdict);
    response.set_content(render_platform_reply_page(json), kHtml);
}

void OperatorServer::poll_chat(const httplib::Request& request, httplib::Response& response) {
    // A missing since means 0, the whole history; a present but unparsable one, such as "since="
    // or "since=-1", gets 400.
    const auto since = request.has_param("since")
                           ? parse_message_id(request.get_param_value("since"))
                           : std::optional<std::uint64_t>(0);
    if (!since) {
        response.status = kBadRequest;
        response.set_content(R"({"error":"since must be a message number"})", kJson);
        return;
    }
    // Passing in now lets the room use the current time when it assembles the messages returned.
    response.set_content(chat_history_json(chat_.since(*since, ChatRoom::Clock::now())), kJson);
}

void OperatorServer::player_says(const httplib::Request& request, httplib::Response& response) {
    auto line = chat_line(request.get_param_value("text"));
    if (!line) {
        refuse_chat_line(response);
        return;
    }
    chat_.player_says(std::move(*line), ChatRoom::Clock::now());
    // 204 tells the page that the line was taken and that no body follows.
    response.status = kNoContent;
}

void OperatorServer::agent_says(const httplib::Request& request, httplib::Response& response) {
    // A text parameter or a form content type selects the parameter; otherwise the raw body is the
    // line, so a text/plain POST whose body is hello posts hello.
    const bool from_form = request.has_param("text") || is_form(request);
    auto line = chat_line(from_form ? request.get_param_value("text") : request.body);
    if (!line) {
        refuse_chat_line(response);
        return;
    }
    chat_.agent_says(std::move(*line), ChatRoom::Clock::now());
    response.status = kNoContent;
}

void OperatorServer::redirect_to_portal(const httplib::Request& request,
                                        httplib::Response& response) {
    // Only the four known types redirect; any other type, or none, gets 404 with an empty body,
    // which the error handler turns into a page.
    const PortalPage* page = find_portal_page(request.get_param_value("type"));
    if (page == nullptr) {
        response.status = kNotFound;
        return;
    }
    response.set_redirect(portal_page_address(*page), kFound);
}

void OperatorServer::show_portal(const httplib::Request& request, httplib::Response& response) {
    // The type is checked again against the table, because the pattern allows any run of lowercase
    // letters.
    const PortalPage* page = find_portal_page(request.matches[1].str());
    if (page == nullptr) {
        response.status = kNotFound;
        return;
    }
    response.set_content(render_notice_page(page->title, page->text), kHtml);
}

}  // namespace vorlane::demo_operator
