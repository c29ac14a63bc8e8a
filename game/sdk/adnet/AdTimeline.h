#pragma once
#include <string>

#include "game/config/GameSettings.h"
#include "game/sdk/adnet/LocalAdSlot.h"

namespace game::adnet {

// How a full-screen ad of the local network runs, by seconds since it opened:
// when its close button appears, when it ends by itself, when a video has
// earned its reward, and what its countdown says. A banner's landing page has
// nothing timed: it waits for the player to come back.
class AdTimeline {
public:
    AdTimeline(AdKind kind, const AdSettings& settings);

    bool CloseShown(double elapsed) const;
    bool EndsItself(double elapsed) const;
    bool RewardReached(double elapsed) const;
    std::string Countdown(double elapsed) const;

    AdKind Kind() const { return kind_; }

private:
    AdKind kind_;
    // Durations from the settings, never negative; skipping never comes after the end.
    double videoSeconds_;
    double interstitialSeconds_;
    double skipAfterSeconds_;
};

}  // namespace game::adnet
