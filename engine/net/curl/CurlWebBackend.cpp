/*
 * Runs web requests side by side on one libcurl multi handle. Start sets up an easy handle and
 * adds it; Poll drives the transfers and turns those that ended into responses. A Transfer owns
 * what libcurl only points to (the post body, the header list, the buffer for the answer), so it
 * has to outlive its easy handle's stay in the multi handle. Requests that fail to start wait in
 * failedToStart_ for the next Poll, so errors arrive the same way as answers.
 */
#include "engine/net/curl/CurlWebBackend.h"

#include <curl/curl.h>

#include <string>

namespace engine {
namespace {

void InitCurlOnce() {
    // A static's initializer runs once per process, however many backends are made.
    static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    (void)done;
}

CURLM* Multi(void* multi) {
    return static_cast<CURLM*>(multi);
}

}  // namespace

struct CurlWebBackend::Transfer {
    WebBackend::Id id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;  // the request's bytes; libcurl reads them in place
    std::string received;
    std::size_t maxBytes = 0;
    bool tooLarge = false;

    ~Transfer() {
        // The easy handle goes first, because it still refers to the header list.
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }

    static std::size_t Write(char* data, std::size_t size, std::size_t count, void* user) {
        auto* self = static_cast<Transfer*>(user);
        const std::size_t bytes = size * count;
        // With a limit of 100 and 90 bytes received, a chunk of 16 is refused whole, while one of
        // 10 still fits. The flag tells Poll why the transfer stopped, since libcurl itself
        // reports just a write error.
        if (self->received.size() + bytes > self->maxBytes) {
            self->tooLarge = true;
            return 0;  // stops the transfer
        }
        self->received.append(data, bytes);
        return bytes;
    }
};

std::unique_ptr<WebBackend> MakePlatformWebBackend() {
    return std::make_unique<CurlWebBackend>();
}

void PreparePlatformWeb() {
    InitCurlOnce();
}

// libcurl is opened by the first request, not with the game.
CurlWebBackend::CurlWebBackend() = default;

CurlWebBackend::~CurlWebBackend() {
    for (auto& [id, transfer] : transfers_) curl_multi_remove_handle(Multi(multi_), transfer->easy);
    // Destroys the easy handles after they have left the multi handle and before the multi handle
    // itself is cleaned up.
    transfers_.clear();
    if (multi_) curl_multi_cleanup(Multi(multi_));
}

void CurlWebBackend::Start(Id id, const WebRequest& request) {
    auto transfer = std::make_unique<Transfer>();
    transfer->id = id;
    transfer->maxBytes = request.maxResponseBytes;
    // A copy, because the caller's request may be gone before libcurl has sent the bytes.
    transfer->body = request.body;
    // If this fails, multi_ stays null and the next Start tries again.
    if (!multi_) {
        InitCurlOnce();
        multi_ = curl_multi_init();
    }
    transfer->easy = curl_easy_init();
    CURL* c = transfer->easy;
    if (!c || !multi_) {
        failedToStart_.emplace_back(id, WebResponse{0, {}, "no HTTP client"});
        return;
    }
    curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
    // Only the web's own schemes: an address from a server must not read local files.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 3L);
    // Keeps libcurl from using signals for timeouts, as SendOnThisThread may run a transfer on a
    // worker thread.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeoutMs));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(request.totalTimeoutMs));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Transfer::Write);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, transfer.get());
    if (request.method == WebRequest::Method::Post) {
        curl_easy_setopt(c, CURLOPT_POST, 1L);
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, transfer->body.data());
        // The explicit size lets a body contain zero bytes; without it libcurl would stop at the
        // first one.
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->body.size()));
        if (!request.contentType.empty()) {
            transfer->headers = curl_slist_append(transfer->headers, ("Content-Type: " + request.contentType).c_str());
        }
        // No "100-continue" round trip for small posts.
        transfer->headers = curl_slist_append(transfer->headers, "Expect:");
    }
    for (const auto& [name, value] : request.headers) {
        transfer->headers = curl_slist_append(transfer->headers, (name + ": " + value).c_str());
    }
    if (transfer->headers) curl_easy_setopt(c, CURLOPT_HTTPHEADER, transfer->headers);
    // Leads Poll from a finished easy handle back to its Transfer.
    curl_easy_setopt(c, CURLOPT_PRIVATE, transfer.get());
    if (curl_multi_add_handle(Multi(multi_), c) != CURLM_OK) {
        // The Transfer is still owned by the local pointer here, so returning frees its handle and
        // headers.
        failedToStart_.emplace_back(id, WebResponse{0, {}, "the request could not start"});
        return;
    }
    // Moves only the pointer; the Transfer stays at the address libcurl was given above.
    transfers_.emplace(id, std::move(transfer));
}

void CurlWebBackend::Cancel(Id id) {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) {
        // The request may have failed in Start and not been reported yet; dropping it here keeps a
        // cancelled id out of the next Poll.
        std::erase_if(failedToStart_, [id](const auto& f) { return f.first == id; });
        return;
    }
    curl_multi_remove_handle(Multi(multi_), it->second->easy);
    transfers_.erase(it);
}

void CurlWebBackend::Poll(Finished& finished) {
    for (auto& f : failedToStart_) finished.push_back(std::move(f));
    failedToStart_.clear();
    // Also keeps a null multi_ from reaching libcurl, since transfers_ has entries only once the
    // multi handle exists.
    if (transfers_.empty()) return;

    int running = 0;
    curl_multi_perform(Multi(multi_), &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        if (!transfer) continue;
        WebResponse response;
        curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &response.status);
        // Copied now, because the message is no longer valid once the handle is removed below.
        const CURLcode result = message->data.result;
        // Tested first: a refused chunk also sets a libcurl error, whose text would hide the real
        // reason. A transfer that worked but brought status 404 ends up as "HTTP 404" and keeps
        // its body.
        if (transfer->tooLarge) {
            response.error = "the answer is larger than " + std::to_string(transfer->maxBytes) + " bytes";
        } else if (result != CURLE_OK) {
            // libcurl's own sentence carries wall-clock times ("after 1 ms"), which
            // would make a replay of the same seed differ; its fixed text does not.
            response.error = curl_easy_strerror(result);
        } else if (response.status < 200 || response.status >= 300) {
            response.error = "HTTP " + std::to_string(response.status);
        }
        if (!transfer->tooLarge) response.body = std::move(transfer->received);
        // Copied because the erase destroys the Transfer, and the id is still needed for the
        // answer.
        const Id id = transfer->id;
        curl_multi_remove_handle(Multi(multi_), transfer->easy);
        transfers_.erase(id);
        finished.emplace_back(id, std::move(response));
    }
}

}  // namespace engine
