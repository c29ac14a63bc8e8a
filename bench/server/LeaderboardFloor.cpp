// The HTTP floor: a bare cpp-httplib server, set up as tarnwick-server's listeners are, that
// answers every form post with a fixed text. The load generator's figures against it are the
// most any handler could reach on this machine.
//   leaderboard_floor --listen-port P [--threads N]
#include <httplib.h>
#include <sys/socket.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    int port = 0, threads = 64;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string name = argv[i];
        if (name == "--listen-port") port = std::atoi(argv[i + 1]);
        if (name == "--threads") threads = std::atoi(argv[i + 1]);
    }
    httplib::Server http;
    http.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    http.set_keep_alive_max_count(1000000);
    http.set_tcp_nodelay(true);
    http.Post(R"(/v1/([^/]*)/([^/]*))", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("{\"code\":200,\"msg\":\"ok\",\"data\":{\"success\":true,\"msg\":\"ok\",\"data\":true}}",
                             "application/json");
    });
    // The server's listen backlog too: with cpp-httplib's 5, some of the load tool's connections
    // lose a second to a dropped SYN and the floor comes out lower than it is.
    int listening = -1;
    http.set_socket_options([&listening](socket_t socket) {
        int on = 1;
        ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        listening = socket;
    });
    int bound = port == 0 ? http.bind_to_any_port("127.0.0.1") : (http.bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) return 1;
    if (listening >= 0) ::listen(listening, 1024);
    std::fprintf(stderr, "form service on 127.0.0.1:%d\n", bound);
    std::signal(SIGPIPE, SIG_IGN);
    http.listen_after_bind();
    return 0;
}
