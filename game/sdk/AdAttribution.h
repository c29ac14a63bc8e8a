#pragma once
#include <string>

#include "game/sdk/AttributionUtil.h"

namespace game {

// The facade's ad events for the attribution layer; nothing is sent while
// there is no attribution object (tests, a scene without the resident object).
struct AdAttribution {
    static void Start(const std::string& type) {
        if (AttributionUtil* util = AttributionUtil::Instance()) util->StartAdEvent(type);
    }
    static void Fail() {
        if (AttributionUtil* util = AttributionUtil::Instance()) util->FailAdEvent();
    }
    static void Watched() {
        if (AttributionUtil* util = AttributionUtil::Instance()) util->WatchedAdEvent();
    }
};

}  // namespace game
