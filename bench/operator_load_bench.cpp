// What the demo operator site sustains: 2,000 page requests from 50 clients at once, alone
// and while 32 more clients send their heads a line every 2 s. Reports answers per second
// and the 99th percentile of the time an answer took. Run it in a private network
// namespace: unshare -n bash -c 'ip link set lo up; build/bench/bench_operator_load'
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "operator/server.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using vorlane::demo_operator::OperatorServer;

constexpr char kKey[] = "00112233445566778899aabbccddeeff";
constexpr int kClients = 50;
constexpr int kRequests = 2000;
constexpr int kSlowClients = 32;
constexpr auto kSlowLinePace = 2s;

class Site {
public:
    Site() : server_(kKey, log_), port_(server_.bind(0).value_or(0)) {
        serving_ = std::thread([this] { server_.serve(); });
    }
    ~Site() {
        server_.stop();
        serving_.join();
    }
    Site(const Site&) = delete;
    Site& operator=(const Site&) = delete;

    int port() const { return port_; }

private:
    std::ostringstream log_;  // read by nobody
    OperatorServer server_;
    int port_;
    std::thread serving_;
};

// Clients that open a request and send one more header line every 2 s, each on a fresh
// connection once the site has cut the last one off.
class SlowClients {
public:
    SlowClients(int port, int count) : port_(port) {
        for (int i = 0; i < count; ++i) {
            threads_.emplace_back([this] { trickle(); });
        }
    }
    ~SlowClients() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& thread : threads_) {
            thread.join();
        }
    }
    SlowClients(const SlowClients&) = delete;
    SlowClients& operator=(const SlowClients&) = delete;

private:
    int connect_to_site() const {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port_));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        return fd;
    }

    void trickle() {
        std::unique_lock lock(mutex_);
        while (!stopping_) {
            const int fd = connect_to_site();
            std::string line = "GET /mini/kedo/login.html HTTP/1.1\r\n";
            for (int n = 0; !stopping_; ++n) {
                if (send(fd, line.data(), line.size(), MSG_NOSIGNAL) <= 0) {
                    break;
                }
                line = "X-Slow-" + std::to_string(n) + ": v\r\n";
                wake_.wait_for(lock, kSlowLinePace, [this] { return stopping_; });
            }
            close(fd);
        }
    }

    const int port_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

// kRequests page requests shared by kClients clients, each on a connection of its own or
// on one kept connection per client; the time each took.
std::vector<Clock::duration> fetch_pages(int port, bool keep_alive) {
    std::atomic<int> next{0};
    std::mutex mutex;
    std::vector<Clock::duration> times;
    std::atomic<int> failures{0};
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c) {
        clients.emplace_back([&] {
            auto client = std::make_unique<httplib::Client>("127.0.0.1", port);
            std::vector<Clock::duration> mine;
            while (next++ < kRequests) {
                const auto start = Clock::now();
                if (!keep_alive) {
                    client = std::make_unique<httplib::Client>("127.0.0.1", port);
                }
                client->set_keep_alive(keep_alive);
                client->set_read_timeout(10);
                const auto result = client->Get("/mini/kedo/login.html");
                if (!result || result->status != 200) {
                    ++failures;
                }
                mine.push_back(Clock::now() - start);
            }
            std::lock_guard lock(mutex);
            times.insert(times.end(), mine.begin(), mine.end());
        });
    }
    for (std::thread& client : clients) {
        client.join();
    }
    if (failures > 0) {
        times.clear();
    }
    return times;
}

void report(benchmark::State& state, std::vector<Clock::duration> times, Clock::duration elapsed) {
    if (times.empty()) {
        state.SkipWithError("some requests were not answered 200");
        return;
    }
    std::sort(times.begin(), times.end());
    const auto p99 = times[times.size() * 99 / 100];
    state.counters["answers_per_s"] =
        static_cast<double>(times.size()) / std::chrono::duration<double>(elapsed).count();
    state.counters["p99_ms"] = std::chrono::duration<double, std::milli>(p99).count();
}

void measure(benchmark::State& state, int port) {
    for (auto _ : state) {
        const auto start = Clock::now();
        auto times = fetch_pages(port, state.range(0) != 0);
        report(state, std::move(times), Clock::now() - start);
    }
}

// Argument: 0 opens a connection per request, 1 keeps one per client.
void PageRequestsFromFiftyClients(benchmark::State& state) {
    Site site;
    measure(state, site.port());
}
BENCHMARK(PageRequestsFromFiftyClients)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

void PageRequestsWhileSlowHeadsTrickle(benchmark::State& state) {
    Site site;
    const SlowClients slow(site.port(), kSlowClients);
    std::this_thread::sleep_for(100ms);  // let them all start their heads
    measure(state, site.port());
}
BENCHMARK(PageRequestsWhileSlowHeadsTrickle)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
