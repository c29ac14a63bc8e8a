// The whole arrangement under faults, in network namespaces of its own: HAProxy in front of three
// servers on a PostgreSQL primary with a synchronous streaming replica made by pg_basebackup, and
// clients uploading through HAProxy while (a) a server is SIGKILLed, (b) a server is cut from the
// database, (c) the primary is killed and the replica promoted. Exits 77 (skipped) with the reason
// where the machine does not allow namespaces or lacks a tool.
#include <libpq-fe.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>

#include "Lab.h"
#include "tests/server/LeaderboardClient.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using fault::Lab;
namespace fs = std::filesystem;

constexpr int SKIP = 77;
// Also the size of the log array in Load and of the snapshot taken before the primary is killed.
constexpr int CLIENTS = 6;
// Last numbers of the nodes' addresses, so LB is 10.231.0.2.
constexpr int LB = 2, PRIMARY = 11, REPLICA = 12;
// Index i here belongs to the node Server(i): 21 is s1, 22 is s2, 23 is s3. The loops over servers
// and the servers_ array use a plain 3 and have to change along with this list.
constexpr int SERVERS[] = {21, 22, 23};

// Thrown when the machine lacks something the test needs. It is not a std::exception, so main can
// tell it from a failure and return SKIP instead of 1.
struct Skip {
    std::string reason;
};

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Polls until `done` or `limit`; how long it took, or nothing.
std::optional<Clock::duration> WaitFor(const std::function<bool()>& done, Clock::duration limit,
                                       Clock::duration step = 50ms) {
    auto start = Clock::now();
    // The limit is looked at only between polls, so a slow `done` can run past it. The first poll
    // comes before any sleep.
    while (Clock::now() - start < limit) {
        if (done()) return Clock::now() - start;
        std::this_thread::sleep_for(step);
    }
    return std::nullopt;
}

// The bin folder of an installed PostgreSQL that has pg_basebackup. The folders are sorted as text
// and the last one is taken, so 16 wins over 15. A missing parent folder gives an empty loop
// through the error code, and so a Skip.
std::string PgBin() {
    std::vector<fs::path> found;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", ignored)) {
        if (fs::exists(entry.path() / "bin" / "pg_basebackup")) found.push_back(entry.path() / "bin");
    }
    if (found.empty()) throw Skip{"no PostgreSQL server installed (tools/install-deps installs it)"};
    std::sort(found.begin(), found.end());
    return found.back().string();
}

// PostgreSQL uses the last value when a setting is repeated, so appending to a generated or copied
// configuration overrides what is already in it.
void Append(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::app) << text;
}

// A file that cannot be opened reads as empty text, so a log can be polled before it exists.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// One client's uploads: each carries a higher score than the last, so the stored best must be at
// least every score that was acknowledged.
struct ClientLog {
    std::mutex mutex;
    std::vector<std::pair<Clock::time_point, bool>> uploads;  // when it was answered, and whether 200
    // Scores only climb, so the latest acknowledged one is also the highest.
    int ackedBest = 0;
};

// Owns the network, both databases, the three servers and HAProxy. The constructor checks the
// machine and builds the nodes, StartAll starts the processes in the order they depend on each
// other, and the destructor stops them before the namespaces go. If the constructor throws, its
// destructor does not run, but lab_ is already complete and still removes what it made.
class Arrangement {
public:
    // The process id keeps runs at the same time apart: 4123456 gives the tag tw23456 and nodes
    // such as tw23456-hub.
    Arrangement() : lab_("tw" + std::to_string(::getpid() % 100000), Dir() / "commands.log") {
        if (::geteuid() != 0) throw Skip{"network namespaces need root"};
        for (const char* tool : {"haproxy", "nft", "ip", "runuser"}) {
            // `command -v` is built into the shell, hence the sh. It exits with non-zero when the
            // tool is not found.
            if (fault::Run({"sh", "-c", std::string("command -v ") + tool}, log_) != 0) {
                throw Skip{std::string(tool) + " is not installed (tools/install-deps installs it)"};
            }
        }
        passwd* user = ::getpwnam("postgres");
        if (!user) throw Skip{"no 'postgres' user to run PostgreSQL as"};
        // getpwnam returns a buffer that later calls may overwrite, so the ids are copied at once.
        uid_ = user->pw_uid;
        gid_ = user->pw_gid;
        pgBin_ = PgBin();
        if (!lab_.MakeHub()) throw Skip{"this machine does not allow network namespaces (ip netns add failed)"};
        // Phase (b) needs nftables. Trying it here skips the test before any process has been
        // started.
        if (lab_.In("hub", {"nft", "list", "tables"}) != 0) throw Skip{"nftables does not work in this kernel"};
        lab_.AddNode("cli", 3);
        lab_.AddNode("lb", LB);
        lab_.AddNode("pg1", PRIMARY);
        lab_.AddNode("pg2", REPLICA);
        for (int i = 0; i < 3; ++i) lab_.AddNode(Server(i), SERVERS[i]);
    }

    ~Arrangement() {
        // The proxy goes first, then the servers, then the databases they use. This body runs
        // while lab_ still exists, which stopping the databases needs.
        haproxy_.reset();
        for (auto& server : servers_) server.reset();
        // Each name is both the node and its data folder.
        for (const char* data : {"pg1", "pg2"}) {
            // The pid file is there while a database runs, so one that never started, or the
            // primary already stopped in phase (c), is left alone.
            if (fs::exists(Dir() / data / "postmaster.pid")) {
                AsPostgres(data, {pgBin_ + "/pg_ctl", "-D", (Dir() / data).string(), "-m", "immediate", "-w", "stop"});
            }
        }
    }

    // Made on the first call and the same for the whole process. It does not belong to an
    // Arrangement, because main still needs it to remove the logs after the Arrangement is gone.
    static const fs::path& Dir() {
        static const fs::path dir = [] {
            std::string pattern = (fs::temp_directory_path() / "tarnwick_fault_XXXXXX").string();
            // mkdtemp writes the chosen name over the X's in the string itself.
            if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
            return fs::path(pattern);
        }();
        return dir;
    }

    static std::string Server(int i) { return "s" + std::to_string(i + 1); }

    // PostgreSQL's server programs refuse to run as root. Lab::In puts its own words in front of
    // these, so root enters the namespace first and only then becomes postgres: ip netns exec
    // <node> runuser -u postgres -- <argv>.
    int AsPostgres(const std::string& node, std::vector<std::string> argv) {
        argv.insert(argv.begin(), {"runuser", "-u", "postgres", "--"});
        return lab_.In(node, argv);
    }
    void MustAsPostgres(const std::string& node, const std::vector<std::string>& argv) {
        if (AsPostgres(node, argv) != 0) throw std::runtime_error("failed as postgres: " + argv[0] + " in " + node);
    }

    // Runs one statement with psql and returns what it printed. fault::Run gives only an exit
    // code, so the output goes through a file, which has to be removed first because Child appends
    // to it. Error output lands there too and the exit code is dropped, so a caller that depends
    // on the result has to look at the text. All calls share the one file, so they must not
    // overlap.
    std::string Sql(const std::string& node, int host, const std::string& database, const std::string& sql) {
        fs::path out = Dir() / "psql.out";
        fs::remove(out);
        // -At prints bare rows without header or padding, which the callers can match as text.
        fault::Run(lab_.Inside(node, {"runuser", "-u", "postgres", "--", pgBin_ + "/psql", "-h", Lab::Address(host),
                                      "-U", "tarnwick", "-d", database, "-At", "-c", sql}),
                   out);
        return ReadAll(out);
    }

    // Builds the primary, copies it into a replica, and returns only when the replica is
    // synchronous. From then on a commit is confirmed only once the replica has it too, which the
    // last check in Scenario rests on.
    void StartDatabases() {
        // mkdtemp opens the folder to its owner alone, here root, and postgres has to create the
        // data folders in it.
        if (::chown(Dir().c_str(), uid_, gid_) != 0) throw std::runtime_error("chown failed");
        std::string pg1 = (Dir() / "pg1").string(), pg2 = (Dir() / "pg2").string();
        // Sockets outside the data folders, or the base backup would copy the primary's lock file.
        std::string socket1 = (Dir() / "socket1").string(), socket2 = (Dir() / "socket2").string();
        for (const std::string& folder : {socket1, socket2}) {
            fs::create_directories(folder);
            if (::chown(folder.c_str(), uid_, gid_) != 0) throw std::runtime_error("chown failed");
        }
        MustAsPostgres("pg1", {pgBin_ + "/initdb", "-D", pg1, "-U", "tarnwick", "-A", "trust", "-E", "UTF8",
                               "--locale=C", "--no-sync"});
        // No fsync: the machine itself does not crash here, only the processes on it.
        Append(Dir() / "pg1" / "postgresql.conf",
               "listen_addresses = '" + Lab::Address(PRIMARY) + "'\nport = 5432\nunix_socket_directories = '" +
                   socket1 + "'\nwal_level = replica\nmax_wal_senders = 4\nfsync = off\nmax_connections = 200\n");
        // "all" in the database column does not cover replication connections, so these need a
        // line of their own.
        Append(Dir() / "pg1" / "pg_hba.conf",
               "host all all 10.231.0.0/24 trust\nhost replication all 10.231.0.0/24 trust\n");
        // -w returns once the server accepts connections, so the next statement can be sent at
        // once.
        MustAsPostgres("pg1",
                       {pgBin_ + "/pg_ctl", "-D", pg1, "-l", (Dir() / "pg1.log").string(), "-w", "-t", "60", "start"});
        Sql("pg1", PRIMARY, "postgres", "CREATE DATABASE board");
        // -R writes the files that make the copy start as a standby, -X stream fetches the log
        // written during the copy, and -c fast asks for the checkpoint at once instead of a slow,
        // spread-out one.
        MustAsPostgres("pg2", {pgBin_ + "/pg_basebackup", "-d",
                               "host=" + Lab::Address(PRIMARY) + " user=tarnwick application_name=replica", "-D", pg2,
                               "-X", "stream", "-R", "-c", "fast"});
        // The copy brought the primary's postgresql.conf along, address and socket folder
        // included, so both are set again.
        Append(Dir() / "pg2" / "postgresql.conf",
               "listen_addresses = '" + Lab::Address(REPLICA) + "'\nunix_socket_directories = '" + socket2 + "'\n");
        // This file is read after postgresql.conf. The application_name has to be the name given
        // in synchronous_standby_names, or the primary would not count this standby.
        Append(Dir() / "pg2" / "postgresql.auto.conf", "primary_conninfo = 'host=" + Lab::Address(PRIMARY) +
                                                           " port=5432 user=tarnwick application_name=replica'\n");
        MustAsPostgres("pg2",
                       {pgBin_ + "/pg_ctl", "-D", pg2, "-l", (Dir() / "pg2.log").string(), "-w", "-t", "60", "start"});
        // Synchronous only once the replica is there, or this very statement would wait for it.
        Sql("pg1", PRIMARY, "postgres", "ALTER SYSTEM SET synchronous_standby_names = 'replica'");
        // ALTER SYSTEM only writes the setting to a file; the reload puts it to use.
        Sql("pg1", PRIMARY, "postgres", "SELECT pg_reload_conf()");
        if (!WaitFor(
                [&] {
                    // psql ends the row with a newline, hence the prefix. "async" does not match
                    // it.
                    return Sql("pg1", PRIMARY, "postgres", "SELECT sync_state FROM pg_stat_replication")
                        .starts_with("sync");
                },
                30s)) {
            throw std::runtime_error("the replica did not become synchronous; see " + (Dir() / "pg2.log").string());
        }
    }

    // Starts server i and waits until its log says that the form service is on. It also serves for
    // a restart, but the old process must have ended by then: the new one is started before the
    // old Child is dropped, and both use the same ports.
    void StartServer(int i) {
        // libpq tries the hosts in order and keeps only one that accepts writes: the primary at
        // first, the replica after its promotion.
        std::string url = "postgresql://tarnwick@" + Lab::Address(PRIMARY) + ":5432," + Lab::Address(REPLICA) +
                          ":5432/board?target_session_attrs=read-write";
        std::string address = Lab::Address(SERVERS[i]);
        fs::path log = Dir() / (Server(i) + ".log");
        // Child appends, so after a restart the line from the earlier run would end the wait below
        // at once.
        fs::remove(log);
        servers_[i] = std::make_unique<fault::Child>(
            lab_.Inside(Server(i), {TARNWICK_SERVER_BINARY, "--listen", address + ":8080", "--json-listen",
                                    address + ":8081", "--salt-file", salt_.string(), "--db", url, "--db-replica",
                                    "postgresql://tarnwick@" + Lab::Address(REPLICA) + ":5432/board", "--threads", "8",
                                    "--pool-size", "8", "--no-access-log"}),
            log);
        if (!WaitFor([&] { return ReadAll(log).find("form service on") != std::string::npos; }, 30s)) {
            throw std::runtime_error(Server(i) + " did not start: " + ReadAll(log));
        }
    }

    void StartAll() {
        // The servers read this file at their start, so it is written before them.
        std::ofstream(salt_) << server_test::SALT << "\n";
        StartDatabases();
        for (int i = 0; i < 3; ++i) StartServer(i);
        // A failed request is tried again, and redispatch lets the retry go to another server.
        // Replaying a POST needs its body, which http-buffer-request has HAProxy collect before it
        // forwards. Checks run every 500 ms, and two in a row with the same result turn a server
        // DOWN or UP, so a dead one is out after about a second.
        std::string config = "global\n  maxconn 2000\n  stats socket " + Socket() +
                             " mode 600 level admin\n"
                             "defaults\n  mode http\n  timeout connect 1s\n  timeout client 30s\n"
                             "  timeout server 5s\n  timeout check 1s\n  retries 2\n  option redispatch 1\n"
                             "  option http-buffer-request\n  retry-on conn-failure empty-response response-timeout\n"
                             "frontend board\n  bind " +
                             Lab::Address(LB) +
                             ":8080\n  default_backend servers\n"
                             "backend servers\n  balance roundrobin\n  option httpchk GET /healthz\n"
                             "  http-check expect status 200\n  default-server inter 500ms fall 2 rise 2\n";
        for (int i = 0; i < 3; ++i)
            config += "  server " + Server(i) + " " + Lab::Address(SERVERS[i]) + ":8080 check\n";
        std::ofstream(Dir() / "haproxy.cfg") << config;
        // -db keeps HAProxy in the foreground, so the process that Child holds is the proxy
        // itself.
        haproxy_ = std::make_unique<fault::Child>(
            lab_.Inside("lb", {"haproxy", "-db", "-f", (Dir() / "haproxy.cfg").string()}), Dir() / "haproxy.log");
        for (int i = 0; i < 3; ++i) {
            if (!WaitFor([&] { return State(i) == "UP"; }, 20s)) throw std::runtime_error(Server(i) + " never came UP");
        }
    }

    // A socket in the file system is not tied to a network namespace, so State works the same
    // after the test has entered "cli".
    std::string Socket() const { return (Dir() / "haproxy.sock").string(); }

    // HAProxy's view of a server: "UP", "DOWN", ...
    std::string State(int i) {
        int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", Socket().c_str());
        std::string answer;
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            const char command[] = "show stat\n";
            if (::write(fd, command, sizeof command - 1) == static_cast<ssize_t>(sizeof command - 1)) {
                char buffer[4096];
                // HAProxy closes the connection after one command, which ends the loop with a read
                // of 0. The count caps the answer at 256 * 4096 bytes.
                for (int reads = 0; reads < 256; ++reads) {
                    ssize_t n = ::read(fd, buffer, sizeof buffer);
                    if (n <= 0) break;
                    answer.append(buffer, static_cast<std::size_t>(n));
                }
            }
        }
        ::close(fd);
        std::istringstream lines(answer);
        for (std::string line; std::getline(lines, line);) {
            // Rows begin with the backend's and the server's name. The comma at the end keeps s1
            // from matching a name such as s10.
            if (!line.starts_with("servers," + Server(i) + ",")) continue;
            std::vector<std::string> cells;
            std::stringstream row(line);
            for (std::string cell; std::getline(row, cell, ',');) cells.push_back(cell);
            // The status is the 18th column. Part way through a change HAProxy adds a count, as in
            // "UP 1/2", so comparing with plain "UP" waits for a settled state. An empty answer
            // means the state could not be read.
            return cells.size() > 17 ? cells[17] : "";
        }
        return "";
    }

    Lab& Network() { return lab_; }
    // Only after StartServer(i), as the pointer is empty before.
    fault::Child& ServerChild(int i) { return *servers_[i]; }
    const std::string& PgBinaries() const { return pgBin_; }

private:
    fs::path log_ = Dir() / "commands.log";
    // Declared before the children, so it is destroyed after them and no namespace is deleted
    // while they still run in it.
    Lab lab_;
    std::string pgBin_;
    uid_t uid_ = 0;
    gid_t gid_ = 0;
    fs::path salt_ = Dir() / "salt";
    std::unique_ptr<fault::Child> servers_[3];
    std::unique_ptr<fault::Child> haproxy_;
};

// Keeps CLIENTS threads uploading through HAProxy and records how each upload went. A thread
// writes only to its own log, while the questions about failures and acknowledgements read all
// logs from the main thread, so both sides take the log's mutex.
class Load {
public:
    // Call it after Enter("cli"): a new thread takes over the network namespace of the thread that
    // starts it.
    void Start() {
        for (int k = 0; k < CLIENTS; ++k) threads_.emplace_back([this, k] { Client(k); });
    }
    // Waits until each client has finished the round it is in. Clearing the list lets the
    // destructor see that nothing is left to join.
    void Stop() {
        stop_ = true;
        for (auto& thread : threads_) thread.join();
        threads_.clear();
    }
    // Needed when Scenario throws: destroying a thread that was not joined ends the whole program.
    ~Load() {
        if (!threads_.empty()) Stop();
    }

    // Takes no lock, so the caller has to hold the log's mutex while reading it.
    ClientLog& Of(int k) { return logs_[k]; }

    // The first acknowledged upload of any client answered after `since`.
    std::optional<Clock::time_point> FirstAckAfter(Clock::time_point since) {
        std::optional<Clock::time_point> first;
        for (auto& log : logs_) {
            std::lock_guard lock(log.mutex);
            for (const auto& [when, ok] : log.uploads) {
                // The time is that of the answer, so an upload sent before `since` but answered
                // after it counts.
                if (ok && when > since && (!first || when < *first)) first = when;
            }
        }
        return first;
    }

    // The longest run of failed uploads of any client answered within [from, to].
    int LongestFailureRun(Clock::time_point from, Clock::time_point to) {
        int longest = 0;
        for (auto& log : logs_) {
            std::lock_guard lock(log.mutex);
            int run = 0;
            for (const auto& [when, ok] : log.uploads) {
                // Uploads outside the window neither lengthen nor end a run. Failed, failed, ok,
                // failed gives 2.
                if (when < from || when > to) continue;
                run = ok ? 0 : run + 1;
                longest = std::max(longest, run);
            }
        }
        return longest;
    }

    int Failures(Clock::time_point from, Clock::time_point to) {
        int failures = 0;
        for (auto& log : logs_) {
            std::lock_guard lock(log.mutex);
            for (const auto& [when, ok] : log.uploads) failures += !ok && when >= from && when <= to;
        }
        return failures;
    }

    // The name under which client k's scores are stored, used again to find them in the database
    // at the end.
    static std::string Auth(int k) { return "fault" + std::to_string(k); }

private:
    // One client's loop. A failed score is not sent again; the next upload simply carries a higher
    // one.
    void Client(int k) {
        httplib::Client http(Lab::Address(LB), 8080);
        http.set_connection_timeout(2);
        // Longer than HAProxy's server timeout of 5 s, so the proxy gives up on a stalled server
        // before the client gives up on the proxy.
        http.set_read_timeout(6);
        http.set_keep_alive(true);
        const std::string auth = Auth(k);
        // Bounded however the arrangement behaves: at most ten minutes or 100,000 requests.
        auto until = Clock::now() + 10min;
        for (int score = 1; !stop_ && score < 100000 && Clock::now() < until; ++score) {
            server_test::Fields fields{{"levels", "1"},
                                       {"userInfo", server_test::Record(auth)},
                                       {"keyInt1", std::to_string(score)},
                                       {"keyIntType1", "1"}};
            auto body = server_test::FormBody(
                server_test::SignedFields("harrowend", "post", fields, auth, server_test::Record(auth)));
            auto result = http.Post("/v1/harrowend/post", body, "application/x-www-form-urlencoded");
            // `result` is empty when no answer came at all, which counts as a failure like any
            // other status than 200.
            bool ok = result && result->status == 200;
            {
                std::lock_guard lock(logs_[k].mutex);
                logs_[k].uploads.emplace_back(Clock::now(), ok);
                if (ok) logs_[k].ackedBest = score;
            }
            // Every fourth round also reads the board, so the servers have reads among the writes.
            // The answer is not recorded.
            if (score % 4 == 0) {
                server_test::Fields get{{"levels", "1"}, {"count", "10"}, {"keyIntType1", "1"}};
                http.Post("/v1/harrowend/get",
                          server_test::FormBody(
                              server_test::SignedFields("harrowend", "get", get, auth, server_test::Record(auth))),
                          "application/x-www-form-urlencoded");
            }
            // The longer pause keeps a client from flooding the proxy while uploads fail quickly.
            std::this_thread::sleep_for(ok ? 20ms : 100ms);
        }
    }

    // Atomic because the main thread sets it while the clients read it.
    std::atomic<bool> stop_ = false;
    ClientLog logs_[CLIENTS];
    std::vector<std::thread> threads_;
};

// Failed checks so far; it decides Scenario's result.
int failures = 0;

// Only counts a failure, so the later phases still run and report.
void Check(bool ok, const std::string& what) {
    std::printf("%s %s\n", ok ? "ok:  " : "FAIL:", what.c_str());
    if (!ok) ++failures;
}

// Runs the three faults one after another on one arrangement and under one load, so each phase
// starts from what the last left behind and has to bring its server back first. Returns 0 when all
// checks held, otherwise 1. Trouble in building the arrangement leaves as an exception.
int Scenario() {
    Arrangement arrangement;
    auto started = Clock::now();
    arrangement.StartAll();
    std::printf("arrangement up in %.1f s (logs in %s)\n", Seconds(Clock::now() - started), Arrangement::Dir().c_str());
    // The proxy's address exists only on the lab's bridge, so the test has to be on a node there
    // before the clients start.
    arrangement.Network().Enter("cli");
    // Declared after the arrangement, so an exception stops the clients before the network under
    // them goes.
    Load load;
    load.Start();
    std::this_thread::sleep_for(2s);

    // (a) a server killed outright.
    auto killed = Clock::now();
    arrangement.ServerChild(0).Kill(SIGKILL);
    auto down = WaitFor([&] { return arrangement.State(0) == "DOWN"; }, 10s);
    // Time for uploads caught by the kill to be answered and for the ones after them to show that
    // service goes on.
    std::this_thread::sleep_for(2s);
    auto after = Clock::now();
    int run = load.LongestFailureRun(killed - 100ms, after);
    std::printf("(a) s1 SIGKILLed: HAProxy marked it DOWN after %.2f s; %d failed uploads, longest run per client %d\n",
                down ? Seconds(*down) : -1.0, load.Failures(killed - 100ms, after), run);
    // Failed, ok, failed would still pass, as the longest run is 1. Two failures in a row would
    // not.
    Check(run <= 1, "(a) each client saw at most one failed upload in a row, and its next one succeeded");
    arrangement.StartServer(0);
    // StartServer waits only for the server's log; HAProxy needs two good checks of its own after
    // that.
    Check(WaitFor([&] { return arrangement.State(0) == "UP"; }, 15s).has_value(), "(a) s1 back UP after a restart");

    // (b) a server cut from both databases.
    const std::string cut = Arrangement::Dir() / "cut.nft";
    // Drops only what s2 sends to the databases. HAProxy still reaches it, so the server can leave
    // the rotation only by its health check no longer passing.
    std::ofstream(cut) << "table inet cut {\n  chain out {\n    type filter hook output priority 0;\n"
                          "    ip daddr { "
                       << Lab::Address(PRIMARY) << ", " << Lab::Address(REPLICA) << " } drop\n  }\n}\n";
    auto partitioned = Clock::now();
    arrangement.Network().Must("s2", {"nft", "-f", cut});
    auto out = WaitFor([&] { return arrangement.State(1) == "DOWN"; }, 15s);
    std::printf("(b) s2 cut from the database: HAProxy took it out after %.2f s\n", out ? Seconds(*out) : -1.0);
    // Measured from the moment the rule was in force, as Must returns only after nft has ended.
    Check(out && *out <= 5s, "(b) HAProxy took the cut server out within 5 s");
    std::printf("(b) failed uploads meanwhile: %d\n", load.Failures(partitioned, Clock::now()));
    arrangement.Network().Must("s2", {"nft", "delete", "table", "inet", "cut"});
    auto back = WaitFor([&] { return arrangement.State(1) == "UP"; }, 30s);
    std::printf("(b) s2 reconnected: UP again %.2f s after the cut was lifted\n", back ? Seconds(*back) : -1.0);
    // Only the return itself is checked, within the 30 s of the wait; the time it took is just
    // printed.
    Check(back.has_value(), "(b) the server came back once the cut was lifted");

    // (c) the primary killed, the replica promoted.
    std::this_thread::sleep_for(1s);
    // What had been acknowledged while the primary was still alive, printed if a score turns out
    // to be lost.
    int ackedBefore[CLIENTS];
    for (int k = 0; k < CLIENTS; ++k) {
        std::lock_guard lock(load.Of(k).mutex);
        ackedBefore[k] = load.Of(k).ackedBest;
    }
    auto crash = Clock::now();
    // Immediate mode stops without a clean shutdown, much like a crash. -w waits until the primary
    // is gone, so it is down before the replica starts to take writes.
    arrangement.AsPostgres("pg1", {arrangement.PgBinaries() + "/pg_ctl", "-D", (Arrangement::Dir() / "pg1").string(),
                                   "-m", "immediate", "-w", "stop"});
    // The replica was copied before synchronous_standby_names was set on the primary, so once
    // promoted it commits without waiting for a standby of its own.
    arrangement.AsPostgres(
        "pg2", {arrangement.PgBinaries() + "/pg_ctl", "-D", (Arrangement::Dir() / "pg2").string(), "-w", "promote"});
    auto promoted = Clock::now();
    WaitFor([&] { return load.FirstAckAfter(promoted).has_value(); }, 30s);
    // Asked again because the wait only tells when a poll noticed. The log holds the time of the
    // answer itself.
    auto resumed = load.FirstAckAfter(promoted);
    std::printf("(c) primary killed, replica promoted after %.2f s; uploads resumed %.2f s after the kill\n",
                Seconds(promoted - crash), resumed ? Seconds(*resumed - crash) : -1.0);
    // Counted from the kill, so the promotion is part of the 10 s. No upload at all fails the
    // check.
    Check(resumed && *resumed - crash <= 10s, "(c) uploads resumed within 10 s of the kill");
    std::this_thread::sleep_for(2s);
    // Before the database is read: with clients still running, ackedBest could move past the rows
    // fetched below.
    load.Stop();

    // Every acknowledged upload is in the promoted database.
    bool allThere = true;
    std::string rows = arrangement.Sql("pg2", REPLICA, "board",
                                       "SELECT auth || ' ' || k1 FROM players WHERE board = 'harrowend' AND level = 1");
    for (int k = 0; k < CLIENTS; ++k) {
        std::smatch match;
        // Rows look like "fault0 512". The line start and the space after the name make it match
        // whole names only, and the second group is the score. A client without a row counts as 0.
        std::regex line("(^|\n)" + Load::Auth(k) + " ([0-9]+)");
        int stored = std::regex_search(rows, match, line) ? std::stoi(match[2]) : 0;
        std::lock_guard lock(load.Of(k).mutex);
        // More may be stored than was acknowledged: if 120 was acknowledged and 121 was stored but
        // its answer got lost, 121 is fine. Less means an acknowledged upload is gone.
        if (stored < load.Of(k).ackedBest || stored < ackedBefore[k]) {
            allThere = false;
            std::printf("  %s: acknowledged %d (%d before the kill), stored %d\n", Load::Auth(k).c_str(),
                        load.Of(k).ackedBest, ackedBefore[k], stored);
        }
    }
    int acknowledged = 0;
    for (int k = 0; k < CLIENTS; ++k) {
        std::lock_guard lock(load.Of(k).mutex);
        for (const auto& [when, ok] : load.Of(k).uploads) acknowledged += ok;
    }
    std::printf("%d uploads acknowledged in all\n", acknowledged);
    // Without the count, a run in which no upload ever succeeded would pass, since nothing could
    // be missing.
    Check(allThere && acknowledged > 0, "(c) every acknowledged upload is in the promoted database");
    std::printf("fault test took %.1f s\n", Seconds(Clock::now() - started));
    return failures == 0 ? 0 : 1;
}

}  // namespace

// Turns the outcome into the exit code: Scenario's own 0 or 1, SKIP when the machine cannot run
// the test, and 1 for any other standard exception.
int main() {
    try {
        int code = Scenario();
        // The logs stay for a failed run.
        if (code == 0) {
            // Scenario has returned, so its processes are stopped and the folder is no longer in
            // use. An error in removing it does not change the result.
            std::error_code ignored;
            fs::remove_all(Arrangement::Dir(), ignored);
        }
        return code;
    } catch (const Skip& skip) {
        std::printf("skipped: %s\n", skip.reason.c_str());
        return SKIP;
    } catch (const std::exception& error) {
        std::printf("FAIL: %s\n", error.what());
        return 1;
    }
}
