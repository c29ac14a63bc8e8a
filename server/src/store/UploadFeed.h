// Every upload through any server, announced to all of them (LISTEN/NOTIFY): a server moves its
// kept top lists on over the uploads of the others too, instead of reading a list again after
// each of them. Only a help to the cache: a list is used only at the version a read sees, so a
// notice that is late or lost costs a read, never a stale answer. Notices go out after the
// upload's commit, several in one transaction of the feed's own: a NOTIFY in the upload's own
// transaction would queue every upload's commit behind one lock for all of them.
#pragma once
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Boards.h"
#include "SqlText.h"
#include "Store.h"

struct pg_conn;
typedef struct pg_conn PGconn;

namespace server {

inline constexpr const char* UPLOAD_CHANNEL = "tarnwick_uploads";

// The notice's text for an upload and its stored row; the auth goes last, whatever it holds.
std::string UploadNotice(const ScoreUpload& upload, const StoredScores& scores);
// Nothing for a text that is not such a notice.
std::optional<std::pair<ScoreUpload, StoredScores>> ParseUploadNotice(const std::string& text);

class UploadFeed {
public:
    using Heard = std::function<void(const ScoreUpload&, const StoredScores&)>;

    // Listens on its own connection to `url` (the primary), reconnecting after any failure.
    UploadFeed(std::string url, Heard heard);
    ~UploadFeed();
    UploadFeed(const UploadFeed&) = delete;
    UploadFeed& operator=(const UploadFeed&) = delete;

    // After the upload committed; sent soon, or dropped when the feed has no connection.
    void Announce(std::string notice);

private:
    static constexpr std::size_t MAX_WAITING = 10000;

    void Loop();
    void Send(PGconn* connection);
    void Pause(std::chrono::milliseconds length);

    std::string url_;
    Heard heard_;
    int wakeFd_ = -1;  // an eventfd: notices are waiting, or the feed is to stop
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::vector<std::string> waiting_;
    std::thread thread_;
};

}  // namespace server
