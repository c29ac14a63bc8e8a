/*
 * Answers questions about a full-screen ad purely from its kind and the seconds since it opened.
 * The durations are cleaned and fixed at construction, so later settings changes don't affect an
 * ad already running. The caller keeps the clock and acts on the answers.
 */
#include "game/sdk/adnet/AdTimeline.h"

#include <algorithm>
#include <cmath>

namespace game::adnet {
namespace {

// Settings are edited by hand: a negative or absurd value must not stall the screen.
double Seconds(double value) {
    // NaN and infinity become 0, -3 becomes 0 and 900 becomes 600.
    constexpr double kLongest = 600;
    return std::isfinite(value) ? std::clamp(value, 0.0, kLongest) : 0.0;
}

std::string WholeSecondsLeft(double total, double elapsed) {
    // Rounds up, so 0 appears only when the time is really over: 5 s total at 2.2 s elapsed leaves
    // 2.8 and reads "3".
    const double left = std::max(0.0, total - elapsed);
    return std::to_string(static_cast<long long>(std::ceil(left)));
}

}  // namespace

// interstitialSeconds_ must stay declared before skipAfterSeconds_, whose initialiser reads it.
// With a 5 s interstitial and a skip time of 8 s, skipping starts at 5 s.
AdTimeline::AdTimeline(AdKind kind, const AdSettings& settings)
    : kind_(kind),
      videoSeconds_(Seconds(settings.videoSeconds)),
      interstitialSeconds_(Seconds(settings.interstitialSeconds)),
      skipAfterSeconds_(std::min(Seconds(settings.interstitialSkipAfterSeconds), interstitialSeconds_)) {}

bool AdTimeline::CloseShown(double elapsed) const {
    // A rewarded video can always be left; leaving early forfeits the reward.
    return kind_ != AdKind::Interstitial || elapsed >= skipAfterSeconds_;
}

bool AdTimeline::EndsItself(double elapsed) const {
    return kind_ == AdKind::Interstitial && elapsed >= interstitialSeconds_;
}

bool AdTimeline::RewardReached(double elapsed) const {
    return kind_ == AdKind::Rewarded && elapsed >= videoSeconds_;
}

// For a 10 s interstitial skippable after 4 s, 1.5 s elapsed gives "Skip in 3 s" and 4 s gives
// "Closes in 6 s".
std::string AdTimeline::Countdown(double elapsed) const {
    switch (kind_) {
        case AdKind::Rewarded:
            if (RewardReached(elapsed)) return "Reward earned";
            return "Reward in " + WholeSecondsLeft(videoSeconds_, elapsed) + " s";
        case AdKind::Interstitial:
            if (!CloseShown(elapsed)) return "Skip in " + WholeSecondsLeft(skipAfterSeconds_, elapsed) + " s";
            return "Closes in " + WholeSecondsLeft(interstitialSeconds_, elapsed) + " s";
        case AdKind::Banner:
            break;
    }
    return "Tap X to return to the game";
}

}  // namespace game::adnet
