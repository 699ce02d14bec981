/*
 * Runs httplib's request handling behind a HeadGate. The gate accepts connections and reads
 * request heads, then hands each complete request to answer() on a worker pool. answer() lets
 * httplib process exactly one request over a ConnectionStream, then gives the connection back to
 * the gate to keep or close. Requests refused at the door are serialized by refusal() after the
 * refusal handler fills them in. serve() must create the pool before the gate runs, because the
 * ready callback enqueues into workers_.
 */
#include "operator/gated_server.h"

#include "operator/bounded_thread_pool.h"
#include "operator/connection_stream.h"

namespace vorlane::demo_operator {

namespace {

// The answer being written on this worker asked the client to close.
thread_local bool answer_closes = false;

// Any status not listed gets the generic phrase, so 500 would give the status line "HTTP/1.1 500
// Error".
std::string_view reason_phrase(int status) {
    switch (status) {
        case 400:
            return "Bad Request";
        case 408:
            return "Request Timeout";
        case 413:
            return "Payload Too Large";
        case 414:
            return "URI Too Long";
        case 431:
            return "Request Header Fields Too Large";
        case 501:
            return "Not Implemented";
        default:
            return "Error";
    }
}

}  // namespace

GatedServer::GatedServer(const GateSettings& settings, std::size_t worker_threads)
    : worker_threads_(worker_threads),
      settings_(settings),
      gate_(
          settings,
          [this](ClientConnection connection) {
              // Holding the connection in a shared_ptr keeps the task copyable, as the
              // std::function that httplib's TaskQueue::enqueue takes requires.
              workers_->enqueue([this, shared = std::make_shared<ClientConnection>(
                                           std::move(connection))] { answer(std::move(*shared)); });
          },
          [this](int status, const RequestHead& head) { return refusal(status, head); }) {
    // The base class's setter is called directly because this class hides it. The hook runs on the
    // worker after each answer, so the thread_local flag describes that worker's current answer.
    httplib::Server::set_logger(
        [this](const httplib::Request& request, const httplib::Response& response) {
            answer_closes = response.get_header_value("Connection") == "close";
            if (logger_) {
                logger_(request, response);
            }
        });
}

bool GatedServer::serve() {
    // Every connection the door holds can wait for a worker, so handing one over never
    // blocks the door.
    workers_ = std::make_unique<BoundedThreadPool>(worker_threads_, settings_.max_connections);
    const bool served = gate_.run();
    workers_->shutdown();
    return served;
}

void GatedServer::answer(ClientConnection connection) {
    // With a limit of 5, the fifth request on a connection makes answered 5, so it is answered as
    // the last one.
    const bool last = ++connection.answered >= keep_alive_max_count_;
    bool client_closes = false;
    // The flag is thread_local and outlives each task, so it is reset here. Otherwise a previous
    // answer's close could carry over when no logging happens for this request.
    answer_closes = false;
    bool answered = false;
    {
        // The stream lives only in this block, so it is gone before the connection is moved back
        // to the gate.
        ConnectionStream stream(connection, std::chrono::seconds(read_timeout_sec_),
                                std::chrono::seconds(write_timeout_sec_),
                                ConnectionStream::Clock::now() + settings_.request_timeout);
        answered = process_request(stream, last, client_closes, nullptr);
    }
    // The connection is kept only when httplib processed the request, the request was not the
    // last, and neither side asked to close.
    gate_.give_back(std::move(connection), answered && !last && !client_closes && !answer_closes);
}

std::string GatedServer::refusal(int status, const RequestHead& head) const {
    httplib::Request request;
    request.method = head.method();
    request.target = head.target();
    request.path = head.target();
    httplib::Response response;
    response.status = status;
    if (refusal_handler_) {
        refusal_handler_(request, response);
    }
    std::string answer =
        "HTTP/1.1 " + std::to_string(status) + " " + std::string(reason_phrase(status)) + "\r\n";
    // The handler's own Content-Length and Connection values are removed, so the values set below
    // are the only ones sent.
    for (const char* replaced : {"Content-Length", "Connection"}) {
        response.headers.erase(replaced);
    }
    response.set_header("Content-Length", std::to_string(response.body.size()));
    // The door lingers and then closes after every refusal, so the answer always says so.
    response.set_header("Connection", "close");
    for (const auto& [name, value] : response.headers) {
        answer += name + ": " + value + "\r\n";
    }
    return answer + "\r\n" + response.body;
}

}  // namespace vorlane::demo_operator
