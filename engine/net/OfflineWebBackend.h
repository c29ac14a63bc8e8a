#pragma once
#include <vector>

#include "engine/net/WebBackend.h"

namespace engine {

// No network: every request ends at the next poll with an error, as a
// machine without a connection answers. A replayed run is played offline.
class OfflineWebBackend final : public WebBackend {
public:
    void Start(Id id, const WebRequest& request) override;
    void Cancel(Id id) override;
    void Poll(Finished& finished) override;
    std::size_t InFlight() const override { return pending_.size(); }

private:
    std::vector<Id> pending_;
};

}  // namespace engine
