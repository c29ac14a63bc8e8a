// A PostgreSQL of the test's own: a cluster in a temporary folder on a free loopback port,
// started on first use and stopped when the test program ends. The cluster is made once per
// build folder (initdb is slow) and copied for each program. As root, which CI is, PostgreSQL
// runs as the unprivileged "postgres" user the Debian package creates.
#pragma once
#include <fcntl.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "ServerProcess.h"
#include "tests/support/ChildProcess.h"

namespace server_test {

// Runs a private PostgreSQL server for as long as the object lives and hands out empty databases
// on it. The constructor finds the binaries, copies a prepared cluster into dir_ and starts it;
// CreateDatabase then works over the port it settled on, and the destructor stops the server. Each
// external command goes through Run, which adds the runAs_ prefix, so the user must be settled
// before the first command. Tests share one instance through SharedPostgres.
class ThrowawayPostgres {
public:
    ThrowawayPostgres() {
        bin_ = FindBinaries();
        if (::geteuid() == 0) {
            passwd* user = ::getpwnam("postgres");
            if (!user) throw std::runtime_error("running as root but there is no 'postgres' user to run PostgreSQL");
            runAs_ = {"runuser", "-u", "postgres", "--"};
            uid_ = user->pw_uid;
            gid_ = user->pw_gid;
        }
        fs::path root = dir_.Path();
        // Must come before any command runs: as the other user, initdb and the server create their
        // files, log and socket under this folder.
        GiveAway(root);
        fs::path data = root / "data";
        CopyTemplate(data);
        // FreePort does not reserve the port it returns, so another process can take it before the
        // server binds it. Each retry picks a new one, and port_ stays 0 until pg_ctl reports a
        // running server.
        for (int attempt = 0; attempt < 5 && port_ == 0; ++attempt) {
            int port = FreePort();
            std::string options = "-p " + std::to_string(port) + " -k " + root.string() +
                                  " -c listen_addresses=127.0.0.1 -c fsync=off -c synchronous_commit=off"
                                  " -c full_page_writes=off -c max_connections=300";
            if (Run({bin_ + "/pg_ctl", "-D", data.string(), "-o", options, "-l", (root / "log").string(), "-w", "-t",
                     "60", "start"}) == 0) {
                port_ = port;
            }
        }
        if (port_ == 0) throw std::runtime_error("PostgreSQL did not start; see " + (root / "log").string());
        data_ = data;
    }

    ~ThrowawayPostgres() {
        // Immediate mode skips the clean shutdown, which costs nothing for data about to be
        // deleted. Waiting matters: dir_ is removed after this body, and the server must be gone
        // by then.
        if (port_ != 0) Run({bin_ + "/pg_ctl", "-D", data_.string(), "-m", "immediate", "-w", "stop"});
    }

    ThrowawayPostgres(const ThrowawayPostgres&) = delete;
    ThrowawayPostgres& operator=(const ThrowawayPostgres&) = delete;

    int Port() const { return port_; }

    std::string Url(const std::string& database) const {
        return "postgresql://tarnwick@127.0.0.1:" + std::to_string(port_) + "/" + database;
    }

    // A new, empty database; its URL.
    std::string CreateDatabase() {
        // The counter is atomic, so threads get different names; process 4321 makes board_4321_0,
        // then board_4321_1.
        static std::atomic<int> next = 0;
        std::string name = "board_" + std::to_string(::getpid()) + "_" + std::to_string(next++);
        PGconn* admin = PQconnectdb(Url("postgres").c_str());
        if (PQstatus(admin) != CONNECTION_OK) {
            // The message belongs to the connection, so it is copied before PQfinish frees it. A
            // failed connection needs PQfinish too.
            std::string message = PQerrorMessage(admin);
            PQfinish(admin);
            throw std::runtime_error("cannot reach the test PostgreSQL: " + message);
        }
        PGresult* result = PQexec(admin, ("CREATE DATABASE " + name).c_str());
        bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
        std::string message = PQerrorMessage(admin);
        PQclear(result);
        PQfinish(admin);
        if (!ok) throw std::runtime_error("CREATE DATABASE failed: " + message);
        return Url(name);
    }

private:
    static std::string FindBinaries() {
        std::vector<fs::path> found;
        std::error_code ignored;
        // With the error code overload a missing folder yields no entries instead of throwing,
        // which leads to the clearer error below.
        for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", ignored)) {
            if (fs::exists(entry.path() / "bin" / "initdb")) found.push_back(entry.path() / "bin");
        }
        if (found.empty()) throw std::runtime_error("no PostgreSQL server installed (tools/install-deps installs it)");
        std::sort(found.begin(), found.end());
        return found.back().string();
    }

    static int FreePort() {
        int sock = ::socket(AF_INET, SOCK_STREAM, 0);
        // The port is left at 0, so the kernel picks a free one at bind and getsockname reads it
        // back.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(sock);
        return ntohs(address.sin_port);
    }

    void GiveAway(const fs::path& path) const {
        if (uid_ != 0 && ::chown(path.c_str(), uid_, gid_) != 0) throw std::runtime_error("chown failed");
    }

    // Makes the cluster once per build folder, under a lock, and copies it.
    void CopyTemplate(const fs::path& data) {
        fs::path cache = fs::path(TARNWICK_TEST_CACHE_DIR) / "postgres-template";
        fs::create_directories(cache.parent_path());
        // The lock file lies beside the cache folder, not in it, because remove_all below may
        // delete that folder. O_CLOEXEC keeps child processes from inheriting the descriptor,
        // which would hold the lock beyond the close here.
        int lock = ::open((cache.string() + ".lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
        ::flock(lock, LOCK_EX);
        if (!fs::exists(cache / "PG_VERSION")) {
            fs::remove_all(cache);
            // initdb may run as another user, so it works in a folder given to that user; this
            // process then copies the result into the cache.
            fs::path fresh = dir_.Path() / "fresh";
            fs::create_directories(fresh);
            GiveAway(fresh);
            int rc = Run({bin_ + "/initdb", "-D", (fresh / "pgdata").string(), "-U", "tarnwick", "-A", "trust", "-E",
                          "UTF8", "--locale=C", "--no-sync"});
            if (rc != 0) {
                ::close(lock);
                throw std::runtime_error("initdb failed");
            }
            fs::copy(fresh / "pgdata", cache, fs::copy_options::recursive);
            fs::remove_all(fresh);
        }
        // Still under the lock, so no other test program can be rebuilding the template while it
        // is read.
        fs::copy(cache, data, fs::copy_options::recursive);
        ::close(lock);
        if (uid_ != 0) {
            // The copies belong to root. lchown changes a link itself rather than its target, and
            // the iterator does not visit data itself, hence the GiveAway after the loop.
            for (const auto& entry : fs::recursive_directory_iterator(data)) {
                if (::lchown(entry.path().c_str(), uid_, gid_) != 0) throw std::runtime_error("chown failed");
            }
            GiveAway(data);
        }
        // PostgreSQL refuses to start on a data folder that is open to other users, so the mode
        // becomes exactly 0700.
        fs::permissions(data, fs::perms::owner_all, fs::perm_options::replace);
    }

    // As root, {"/x/pg_ctl", "stop"} becomes the program runuser with the arguments -u postgres --
    // /x/pg_ctl stop; otherwise runAs_ is empty and the command stays as it is. Returns the exit
    // code, or -1 when the program did not start or was ended by a signal.
    int Run(std::vector<std::string> command) const {
        command.insert(command.begin(), runAs_.begin(), runAs_.end());
        const std::string program = command.front();
        command.erase(command.begin());
        // pg_ctl must not keep the test's pipes open through the server it leaves running.
        tarnwick::test::ChildProcess child(tarnwick::test::ChildOptions(program, std::move(command))
                                               .SearchPath()
                                               .Out(tarnwick::test::ChildStream::AppendTo(dir_.Path() / "commands.log"))
                                               .ErrToOut());
        if (!child.Started()) return -1;
        child.Wait();
        return child.Exited() ? child.ExitCode() : -1;
    }

    TempDir dir_;
    std::string bin_;
    std::vector<std::string> runAs_;
    // 0 also means that no change of user is needed, which turns GiveAway into a no-op.
    uid_t uid_ = 0;
    gid_t gid_ = 0;
    int port_ = 0;
    fs::path data_;
};

// If the constructor throws, the static stays uninitialised and the next call tries again.
inline ThrowawayPostgres& SharedPostgres() {
    static ThrowawayPostgres postgres;
    return postgres;
}

}  // namespace server_test
