/*
 * Assembles the operator site. The constructor builds the key filter, the logs, the chat room and
 * the gated HTTP server, then configure_transport sets limits and hooks and add_routes registers
 * the handlers. Each routed request is recorded before routing, handled, scrubbed of the key, and
 * written to the access log by the logger. Requests that the gate refuses get an error page and a
 * log line through the refusal handler. Error statuses that reach the error handler with an empty
 * body are turned into notice pages there.
 */
#include "operator/server.h"

#include <chrono>

#include "operator/escape.h"
#include "operator/pages.h"
#include "operator/utc_time.h"

namespace vorlane::demo_operator {

namespace {

constexpr int kListenBacklog = 128;
constexpr std::size_t kWorkerThreads = 16;
constexpr std::size_t kMaxConnections = 256;
constexpr std::size_t kMaxPayloadBytes = 64 * 1024;
// Uses httplib's own header length macro, so the gate's line cap and httplib's line cap are the
// same number.
constexpr std::size_t kMaxLineBytes = CPPHTTPLIB_HEADER_MAX_LENGTH;
constexpr std::size_t kMaxHeadBytes = 32 * 1024;
constexpr std::size_t kMaxHeaderFields = 100;
constexpr auto kRequestTimeout = std::chrono::seconds(5);
constexpr auto kLinger = std::chrono::seconds(2);
constexpr std::size_t kKeptRequestRecords = 1000;
constexpr std::size_t kKeepAliveMaxRequests = 100;
constexpr time_t kKeepAliveSeconds = 3;
constexpr time_t kReadTimeoutSeconds = 5;
constexpr time_t kWriteTimeoutSeconds = 5;
constexpr auto kAgentReplyDelay = std::chrono::seconds(2);
constexpr char kRequestRecordsPath[] = "/_requests";
const httplib::Headers kDefaultHeaders = {{"Cache-Control", "no-store"},
                                          {"X-Content-Type-Options", "nosniff"}};

// The gate's body cap and httplib's payload limit use the same constant, so a Content-Length the
// gate accepts also fits httplib's limit; the idle timeout likewise matches the keep-alive
// seconds.
GateSettings gate_settings() {
    return {.head = {.max_line_bytes = kMaxLineBytes,
                     .max_head_bytes = kMaxHeadBytes,
                     .max_fields = kMaxHeaderFields,
                     .max_body_bytes = kMaxPayloadBytes},
            .max_connections = kMaxConnections,
            .listen_backlog = kListenBacklog,
            .request_timeout = kRequestTimeout,
            .idle_timeout = std::chrono::seconds(kKeepAliveSeconds),
            .linger = kLinger};
}

std::string_view error_text(int status) {
    switch (status) {
        case 400:
            return "请求格式错误。";
        case 404:
            return "页面不存在。";
        case 408:
            return "请求超时。";
        case 413:
            return "请求内容过长。";
        case 414:
            return "请求地址过长。";
        case 431:
            return "请求头过大。";
        case 500:
            return "服务器内部错误。";
        default:
            // Statuses without their own text, such as 501, get this general message.
            return "请求无法处理。";
    }
}

// Only these four statuses add Connection: close in the error handler; 404, 500 and the rest leave
// the connection to httplib.
bool is_malformed_request(int status) {
    return status == 400 || status == 413 || status == 414 || status == 431;
}

void send_error_page(httplib::Response& response, int status) {
    response.status = status;
    response.set_content(render_notice_page("错误 " + std::to_string(status), error_text(status)),
                         "text/html; charset=utf-8");
}

}  // namespace

// secret_filter_ is built from the member signing_key_, not from the moved parameter. This works
// only because signing_key_ is declared before it; with the order swapped it would get an empty
// string and SecretFilter would throw.
OperatorServer::OperatorServer(std::string signing_key, std::ostream& access_log)
    : signing_key_(std::move(signing_key)),
      secret_filter_(signing_key_),
      access_log_(access_log),
      request_log_(kKeptRequestRecords),
      chat_(kAgentReplyDelay),
      http_(gate_settings(), kWorkerThreads) {
    // Both steps run after every member exists, since the hooks and routes capture this and use
    // request_log_, chat_ and the other members.
    configure_transport();
    add_routes();
}

std::optional<int> OperatorServer::bind(int port) {
    const auto bound = http_.bind(port);
    if (bound) {
        origin_ = "http://127.0.0.1:" + std::to_string(*bound);
    }
    return bound;
}

void OperatorServer::configure_transport() {
    http_.set_payload_max_length(kMaxPayloadBytes);
    http_.set_keep_alive_max_count(kKeepAliveMaxRequests);
    http_.set_keep_alive_timeout(kKeepAliveSeconds);
    http_.set_read_timeout(kReadTimeoutSeconds);
    http_.set_write_timeout(kWriteTimeoutSeconds);
    http_.set_default_headers(kDefaultHeaders);

    http_.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response&) {
        record_request(request);
        // Unhandled lets routing go on; this hook only records the request.
        return httplib::Server::HandlerResponse::Unhandled;
    });
    http_.set_error_handler(httplib::Server::HandlerWithResponse(
        [](const httplib::Request&, httplib::Response& response) {
            if (!response.body.empty()) {
                // A non-empty body means a handler already wrote its own answer, such as
                // poll_chat's JSON 400, which is kept.
                return httplib::Server::HandlerResponse::Unhandled;
            }
            send_error_page(response, response.status);
            if (is_malformed_request(response.status)) {
                // The connection may carry more garbage; asking the client to drop it frees
                // the worker at once instead of after the keep-alive wait.
                response.set_header("Connection", "close");
            }
            return httplib::Server::HandlerResponse::Handled;
        }));
    http_.set_exception_handler([](const httplib::Request&, httplib::Response& response,
                                   std::exception_ptr) { send_error_page(response, 500); });
    http_.set_logger([this](const httplib::Request& request, const httplib::Response& response) {
        log_request(request, response);
    });
    http_.set_refusal_handler([this](const httplib::Request& request, httplib::Response& response) {
        response.headers = kDefaultHeaders;
        send_error_page(response, response.status);
        // log_request is called here so that refused requests also get an access-log line.
        log_request(request, response);
    });
}

void OperatorServer::record_request(const httplib::Request& request) {
    // The tests' own reads of the records would crowd out what they look for.
    if (request.path == kRequestRecordsPath) {
        return;
    }
    request_log_.add({request.method, request.target, std::chrono::system_clock::now()});
}

void OperatorServer::log_request(const httplib::Request& request,
                                 const httplib::Response& response) {
    std::string line = utc_time_text(std::chrono::system_clock::now()) + " " +
                       log_printable(request.method.empty() ? "-" : request.method) + " " +
                       log_printable(request.target.empty() ? "-" : request.target) + " " +
                       std::to_string(response.status);
    // The target may contain the key, so the line is scrubbed before it is written.
    secret_filter_.scrub(line);
    std::lock_guard lock(access_log_mutex_);
    // The lock covers only the write; std::endl flushes each line at once.
    access_log_ << line << std::endl;
}

void OperatorServer::scrub_response(httplib::Response& response) const {
    secret_filter_.scrub(response.body);
    // Only header values are scrubbed; header names stay as they are.
    for (auto& header : response.headers) {
        secret_filter_.scrub(header.second);
    }
}

}  // namespace vorlane::demo_operator
