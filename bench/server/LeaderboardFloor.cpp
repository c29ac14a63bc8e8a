// The HTTP floor: tarnwick-server's own listener (Boost.Beast, the same I/O and request
// threads, limits and framing checks), answering every form post with a fixed text and touching
// no store. The load generator's figures against it are the most any handler could reach here.
//   leaderboard_floor --listen-port P [--threads N] [--io-threads N]
#include <pthread.h>
#include <signal.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "FormService.h"
#include "http/HttpListener.h"

int main(int argc, char** argv) {
    int port = 0, threads = 16, ioThreads = 2;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string name = argv[i];
        if (name == "--listen-port") port = std::atoi(argv[i + 1]);
        if (name == "--threads") threads = std::atoi(argv[i + 1]);
        if (name == "--io-threads") ioThreads = std::atoi(argv[i + 1]);
    }
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    server::ListenerSettings settings;
    settings.name = "floor";
    settings.threads = threads;
    settings.ioThreads = ioThreads;
    settings.accessLog = false;
    settings.maxConnectionsPerPeer = settings.maxConnections;  // the load comes from one address
    settings.refusal = server::EnvelopeRefusal;
    settings.route = [](const server::IncomingRequest& request) -> std::optional<server::Answer> {
        if (request.method != "POST" || !request.path.starts_with("/v1/")) return std::nullopt;
        return server::Answer{200, R"({"code":200,"msg":"ok","data":{"success":true,"msg":"ok","data":true}})",
                              "application/json", ""};
    };
    server::HttpListener listener(settings);
    int bound = 0;
    try {
        bound = listener.Bind({"127.0.0.1", port});
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::fprintf(stderr, "form service on 127.0.0.1:%d\n", bound);
    std::thread stopper([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        listener.Stop();
    });
    listener.Serve();
    stopper.join();
    return 0;
}
