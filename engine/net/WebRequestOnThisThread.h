#pragma once
#include "engine/net/WebRequest.h"

namespace engine {

// Sends one request on a transport of its own and waits for its answer, for a
// worker thread that must not wait for the frame loop (WebRequests answers
// only there). The wait ends with the request's own total timeout at the
// latest. Call PreparePlatformWeb on the main thread before the first worker
// starts: a transport's shared start-up may not be thread-safe.
WebResponse SendOnThisThread(const WebRequest& request);

}  // namespace engine
