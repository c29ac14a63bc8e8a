/*
 * Keeps only the ids of started requests; Poll turns them into error answers and empties the list,
 * unless Cancel erased them first.
 */
#include "engine/net/OfflineWebBackend.h"

#include <algorithm>

namespace engine {

void OfflineWebBackend::Start(Id id, const WebRequest& /*request*/) {
    pending_.push_back(id);
}

void OfflineWebBackend::Cancel(Id id) {
    std::erase(pending_, id);
}

void OfflineWebBackend::Poll(Finished& finished) {
    for (Id id : pending_) finished.emplace_back(id, WebResponse{0, {}, "offline"});
    pending_.clear();
}

}  // namespace engine
