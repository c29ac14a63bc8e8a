#pragma once
#include <map>
#include <memory>

#include "engine/net/WebBackend.h"

namespace engine {

// Web requests on libcurl's multi interface: every Poll runs the transfers as
// far as they can go without waiting and collects those that are done.
class CurlWebBackend final : public WebBackend {
public:
    CurlWebBackend();
    ~CurlWebBackend() override;
    CurlWebBackend(const CurlWebBackend&) = delete;
    CurlWebBackend& operator=(const CurlWebBackend&) = delete;

    void Start(Id id, const WebRequest& request) override;
    void Cancel(Id id) override;
    void Poll(Finished& finished) override;
    std::size_t InFlight() const override { return transfers_.size(); }

private:
    struct Transfer;
    void* multi_ = nullptr;  // CURLM
    std::map<Id, std::unique_ptr<Transfer>> transfers_;
    Finished failedToStart_;
};

}  // namespace engine
