// The open connections of one listener, with the caps on how many there may be: overall and per
// peer address. A connection over a cap takes the place of the one idle the longest (waiting for
// its next request); with none idle, it is refused. Mid-request connections are never pushed
// out: their own deadlines end them.
#pragma once
#include <chrono>
#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace server {

class ConnectionTable {
public:
    struct Entry {
        std::string peer;
        bool idle = true;
        bool inFlight = false;  // its request is being answered
        std::chrono::steady_clock::time_point idleSince = std::chrono::steady_clock::now();
        std::function<void()> close;  // ends the connection from any thread
        bool listed = true;
        std::list<std::shared_ptr<Entry>>::iterator where;
    };
    using Handle = std::shared_ptr<Entry>;

    ConnectionTable(std::size_t maxOpen, std::size_t maxPerPeer) : maxOpen_(maxOpen), maxPerPeer_(maxPerPeer) {}

    // A place for a new connection from `peer`, or null when every place it could take is busy.
    // Connections pushed out are closed (through their `close`) after the table's lock is let go.
    Handle Admit(const std::string& peer, std::function<void()> close);
    void SetIdle(const Handle& entry, bool idle);
    void SetInFlight(const Handle& entry, bool inFlight);
    void Remove(const Handle& entry);

    // Closes all but those with a request being answered, or every one.
    void CloseAllButInFlight();
    void CloseAll();
    std::size_t Size();

private:
    // The longest idle of `peer`'s (or of all, for an empty peer); end() when none is idle.
    std::list<Handle>::iterator OldestIdle(const std::string* peer);
    void Unlist(std::list<Handle>::iterator it);

    const std::size_t maxOpen_;
    const std::size_t maxPerPeer_;
    std::mutex mutex_;
    std::list<Handle> open_;
    std::unordered_map<std::string, std::size_t> perPeer_;
};

}  // namespace server
