#include "engine/platform/web/FetchWebBackend.h"

#include <emscripten/fetch.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// One fetch in flight. It belongs to the fetch, not to the backend: this
// emscripten frees a fetch closed in flight without stopping the browser's
// request, whose answer would then be written into freed memory. So a
// cancelled transfer is only forgotten, and every transfer is closed and
// deleted by its own completion, which the time-out guarantees will come.
struct FetchWebBackend::Transfer {
    Id id = 0;
    FetchWebBackend* owner = nullptr;  // null once cancelled or the backend is gone
    std::size_t maxBytes = 0;
    std::string body;                     // read by the browser in place
    std::vector<std::string> headerText;  // name, value, name, value...
    std::vector<const char*> headers;     // pointers into headerText, null-terminated

    static void OnSuccess(emscripten_fetch_t* fetch) { Done(fetch, true); }
    static void OnError(emscripten_fetch_t* fetch) { Done(fetch, false); }

    static void Done(emscripten_fetch_t* fetch, bool success) {
        auto* self = static_cast<Transfer*>(fetch->userData);
        if (self->owner) {
            WebResponse response;
            response.status = fetch->status;
            const std::size_t bytes = static_cast<std::size_t>(fetch->numBytes);
            if (bytes > self->maxBytes) {
                response.error = "the answer is larger than " + std::to_string(self->maxBytes) + " bytes";
            } else {
                if (fetch->data && bytes) response.body.assign(fetch->data, bytes);
                if (!success) {
                    // Status 0: no answer at all (refused, unreachable, blocked by CORS, timed out).
                    response.error = fetch->status == 0 ? std::string("no answer (") + fetch->statusText + ")"
                                                        : "HTTP " + std::to_string(fetch->status);
                    if (fetch->status == 0 && !fetch->statusText[0]) response.error = "no answer";
                }
            }
            self->owner->Ended(*self, std::move(response));
        }
        emscripten_fetch_close(fetch);
        delete self;
    }
};

FetchWebBackend::~FetchWebBackend() {
    for (auto& [id, transfer] : transfers_) transfer->owner = nullptr;
}

void FetchWebBackend::Start(Id id, const WebRequest& request) {
    // Only the web's own schemes, as on the desktop.
    if (request.url.rfind("http://", 0) != 0 && request.url.rfind("https://", 0) != 0) {
        finished_.emplace_back(id, WebResponse{0, {}, "not a web address: " + request.url});
        return;
    }
    auto* transfer = new Transfer;
    transfer->id = id;
    transfer->owner = this;
    transfer->maxBytes = request.maxResponseBytes;
    transfer->body = request.body;
    for (const auto& [name, value] : request.headers) {
        transfer->headerText.push_back(name);
        transfer->headerText.push_back(value);
    }
    if (request.method == WebRequest::Method::Post && !request.contentType.empty()) {
        transfer->headerText.push_back("Content-Type");
        transfer->headerText.push_back(request.contentType);
    }
    for (const std::string& text : transfer->headerText) transfer->headers.push_back(text.c_str());
    transfer->headers.push_back(nullptr);

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, request.method == WebRequest::Method::Post ? "POST" : "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
    attr.timeoutMSecs = static_cast<unsigned long>(request.totalTimeoutMs > 0 ? request.totalTimeoutMs : 0);
    attr.requestHeaders = transfer->headers.data();
    if (request.method == WebRequest::Method::Post) {
        attr.requestData = transfer->body.data();
        attr.requestDataSize = transfer->body.size();
    }
    attr.userData = transfer;
    attr.onsuccess = &Transfer::OnSuccess;
    attr.onerror = &Transfer::OnError;
    transfers_[id] = transfer;
    if (!emscripten_fetch(&attr, request.url.c_str())) {
        transfers_.erase(id);
        delete transfer;
        finished_.emplace_back(id, WebResponse{0, {}, "the browser refused to start the request"});
    }
}

void FetchWebBackend::Cancel(Id id) {
    if (auto it = transfers_.find(id); it != transfers_.end()) {
        it->second->owner = nullptr;
        transfers_.erase(it);
    }
    std::erase_if(finished_, [id](const auto& entry) { return entry.first == id; });
}

void FetchWebBackend::Poll(Finished& finished) {
    for (auto& entry : finished_) finished.push_back(std::move(entry));
    finished_.clear();
}

void FetchWebBackend::Ended(Transfer& transfer, WebResponse response) {
    transfers_.erase(transfer.id);
    finished_.emplace_back(transfer.id, std::move(response));
}

std::unique_ptr<WebBackend> MakePlatformWebBackend() {
    return std::make_unique<FetchWebBackend>();
}

void PreparePlatformWeb() {}

}  // namespace engine
