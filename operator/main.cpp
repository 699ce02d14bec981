// vorlane-operator: the demo operator site on 127.0.0.1, for running and testing the
// launcher. One line per request goes to standard output.
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <iostream>
#include <string_view>
#include <thread>
#include <vector>

#include "build_settings.h"
#include "operator/options.h"
#include "operator/server.h"

using namespace vorlane::demo_operator;

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const ParsedOptions parsed = parse_options(args, VORLANE_SIGNING_KEY_NARROW);
    if (!parsed.error.empty()) {
        std::cerr << "vorlane-operator: " << parsed.error << "\n" << usage_text();
        return 2;
    }
    if (parsed.options.show_help) {
        std::cout << usage_text();
        return 0;
    }

    // A client that hangs up mid-answer must not end the process; INT and TERM are taken by
    // sigwait below, so every thread started from here on blocks them.
    signal(SIGPIPE, SIG_IGN);
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

    OperatorServer server(parsed.options.signing_key, std::cout);
    const auto port = server.bind(parsed.options.port);
    if (!port) {
        std::cerr << "vorlane-operator: cannot listen on 127.0.0.1:" << parsed.options.port << "\n";
        return 1;
    }
    std::cout << "vorlane-operator listening on http://127.0.0.1:" << *port << std::endl;

    bool served = true;
    std::thread serving([&server, &served] {
        served = server.serve();
        kill(getpid(), SIGTERM);  // wakes the main thread when serving ended by itself
    });
    int signal_number = 0;
    sigwait(&stop_signals, &signal_number);
    server.stop();
    serving.join();
    return served ? 0 : 1;
}
