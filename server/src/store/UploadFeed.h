// Every upload through any server, as PostgreSQL announces it at its commit (LISTEN/NOTIFY): a
// server moves its kept top lists on over the uploads of the others too, instead of reading a
// list again after each of them. Only a help to the cache: a list is used only at the version a
// read sees, so a notice that is late or lost costs a read, never a stale answer.
#pragma once
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "Boards.h"
#include "SqlText.h"
#include "Store.h"

namespace server {

inline constexpr const char* UPLOAD_CHANNEL = "tarnwick_uploads";

// The notice's text for an upload and its stored row; the auth goes last, whatever it holds.
std::string UploadNotice(const ScoreUpload& upload, const StoredScores& scores);
// Nothing for a text that is not such a notice.
std::optional<std::pair<ScoreUpload, StoredScores>> ParseUploadNotice(const std::string& text);

// Inside the upload's transaction: PostgreSQL sends the notice when it commits, and never when not.
void AnnounceUpload(SqlSession& session, const ScoreUpload& upload, const StoredScores& scores);

class UploadFeed {
public:
    using Heard = std::function<void(const ScoreUpload&, const StoredScores&)>;

    // Listens on its own connection to `url` (the primary), reconnecting after any failure.
    UploadFeed(std::string url, Heard heard);
    ~UploadFeed();
    UploadFeed(const UploadFeed&) = delete;
    UploadFeed& operator=(const UploadFeed&) = delete;

private:
    void Loop();
    void Pause(std::chrono::milliseconds length);

    std::string url_;
    Heard heard_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace server
