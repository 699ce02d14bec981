#include "operator/server.h"

#include <chrono>
#include <thread>

#include "operator/bounded_thread_pool.h"
#include "operator/escape.h"
#include "operator/pages.h"
#include "operator/utc_time.h"

namespace vorlane::demo_operator {

namespace {

constexpr char kListenAddress[] = "127.0.0.1";
constexpr int kListenBacklog = 128;
constexpr std::size_t kWorkerThreads = 16;
constexpr std::size_t kMaxWaitingConnections = 64;
constexpr std::size_t kMaxPayloadBytes = 64 * 1024;
constexpr std::size_t kKeptRequestRecords = 1000;
constexpr std::size_t kKeepAliveMaxRequests = 100;
constexpr time_t kKeepAliveSeconds = 3;
constexpr time_t kReadTimeoutSeconds = 5;
constexpr time_t kWriteTimeoutSeconds = 5;
constexpr auto kAgentReplyDelay = std::chrono::seconds(2);
constexpr char kRequestRecordsPath[] = "/_requests";
constexpr auto kStopRetryInterval = std::chrono::milliseconds(5);

std::string_view error_text(int status) {
    switch (status) {
        case 400:
            return "请求格式错误。";
        case 404:
            return "页面不存在。";
        case 413:
            return "请求内容过长。";
        case 414:
            return "请求地址过长。";
        case 500:
            return "服务器内部错误。";
        default:
            return "请求无法处理。";
    }
}

bool is_malformed_request(int status) {
    return status == 400 || status == 413 || status == 414 || status == 431;
}

void send_error_page(httplib::Response& response, int status) {
    response.status = status;
    response.set_content(render_notice_page("错误 " + std::to_string(status), error_text(status)),
                         "text/html; charset=utf-8");
}

}  // namespace

OperatorServer::OperatorServer(std::string signing_key, std::ostream& access_log)
    : signing_key_(std::move(signing_key)),
      secret_filter_(signing_key_),
      access_log_(access_log),
      request_log_(kKeptRequestRecords),
      chat_(kAgentReplyDelay) {
    configure_transport();
    add_routes();
}

std::optional<int> OperatorServer::bind(int port) {
    const int bound = port == 0 ? http_.bind_to_any_port(kListenAddress)
                                : (http_.bind_to_port(kListenAddress, port) ? port : -1);
    if (bound <= 0 || !http_.widen_backlog(kListenBacklog)) {
        return std::nullopt;
    }
    origin_ = "http://" + std::string(kListenAddress) + ":" + std::to_string(bound);
    return bound;
}

bool OperatorServer::serve() {
    State expected = State::Ready;
    if (!state_.compare_exchange_strong(expected, State::Serving)) {
        return true;
    }
    const bool served = http_.listen_after_bind();
    state_ = State::Stopped;
    return served;
}

void OperatorServer::stop() {
    State expected = State::Ready;
    if (state_.compare_exchange_strong(expected, State::Stopped)) {
        return;
    }
    // httplib ignores stop() until its accept loop runs, so repeat it until serve() returns.
    while (state_ == State::Serving) {
        http_.stop();
        std::this_thread::sleep_for(kStopRetryInterval);
    }
}

void OperatorServer::configure_transport() {
    http_.new_task_queue = [] {
        return new BoundedThreadPool(kWorkerThreads, kMaxWaitingConnections);
    };
    http_.set_address_family(AF_INET);
    http_.set_tcp_nodelay(true);
    http_.set_payload_max_length(kMaxPayloadBytes);
    http_.set_keep_alive_max_count(kKeepAliveMaxRequests);
    http_.set_keep_alive_timeout(kKeepAliveSeconds);
    http_.set_read_timeout(kReadTimeoutSeconds);
    http_.set_write_timeout(kWriteTimeoutSeconds);
    http_.set_default_headers(
        {{"Cache-Control", "no-store"}, {"X-Content-Type-Options", "nosniff"}});

    http_.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response&) {
        record_request(request);
        return httplib::Server::HandlerResponse::Unhandled;
    });
    http_.set_error_handler(httplib::Server::HandlerWithResponse(
        [](const httplib::Request&, httplib::Response& response) {
            if (!response.body.empty()) {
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
    secret_filter_.scrub(line);
    std::lock_guard lock(access_log_mutex_);
    access_log_ << line << std::endl;
}

void OperatorServer::scrub_response(httplib::Response& response) const {
    secret_filter_.scrub(response.body);
    for (auto& header : response.headers) {
        secret_filter_.scrub(header.second);
    }
}

}  // namespace vorlane::demo_operator
