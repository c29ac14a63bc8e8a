/*
 * Gives banner, interstitial and rewarded ads one shared way of working: each ad class owns a
 * LocalAdLink and forwards its calls to it. The link pairs a shared slot, which holds the
 * listener, the load state and the visible flag, with a handle to the network. Interstitial and
 * rewarded ads are shown through Present, while a banner's Show and Hide only set the slot's flag.
 */
#pragma once
#include <memory>

#include "engine/core/Object.h"
#include "game/sdk/adnet/AdNetwork.h"
#include "game/sdk/adnet/LocalAdSlot.h"

namespace game::adnet {

class LocalAdNetwork;

// What the three local ad objects share: their slot and the way to their
// network. The network may be gone first (engine shut-down); they then do nothing.
class LocalAdLink {
public:
    LocalAdLink(LocalAdNetwork& network, AdKind kind, const std::string& unitId);
    ~LocalAdLink();
    // A copy would point at the same slot and run the destructor a second time for it.
    LocalAdLink(const LocalAdLink&) = delete;
    LocalAdLink& operator=(const LocalAdLink&) = delete;

    void SetListener(AdListener listener) { slot_->listener = std::move(listener); }
    void Load();
    // Read from the slot on every call; the link keeps no load state of its own.
    bool IsLoaded() const { return slot_->state == LocalAdSlot::State::Loaded; }
    void Destroy();
    void Present();
    LocalAdSlot& Slot() { return *slot_; }

private:
    engine::Handle<LocalAdNetwork> network_;
    // Shared, so the slot can outlive this link while another holder still keeps it.
    std::shared_ptr<LocalAdSlot> slot_;
};

class LocalBannerAd final : public BannerAd {
public:
    LocalBannerAd(LocalAdNetwork& network, const std::string& unitId) : link_(network, AdKind::Banner, unitId) {}
    void SetListener(AdListener listener) override { link_.SetListener(std::move(listener)); }
    void Load() override { link_.Load(); }
    bool IsLoaded() const override { return link_.IsLoaded(); }
    void Destroy() override { link_.Destroy(); }
    // The flag is set whatever the load state, so a banner may be shown or hidden before it has
    // loaded.
    void Show() override { link_.Slot().visible = true; }
    void Hide() override { link_.Slot().visible = false; }

private:
    LocalAdLink link_;
};

class LocalInterstitialAd final : public InterstitialAd {
public:
    LocalInterstitialAd(LocalAdNetwork& network, const std::string& unitId)
        : link_(network, AdKind::Interstitial, unitId) {}
    void SetListener(AdListener listener) override { link_.SetListener(std::move(listener)); }
    void Load() override { link_.Load(); }
    bool IsLoaded() const override { return link_.IsLoaded(); }
    void Destroy() override { link_.Destroy(); }
    void Show() override { link_.Present(); }

private:
    LocalAdLink link_;
};

class LocalRewardedAd final : public RewardedAd {
public:
    LocalRewardedAd(LocalAdNetwork& network, const std::string& unitId) : link_(network, AdKind::Rewarded, unitId) {}
    void SetListener(AdListener listener) override { link_.SetListener(std::move(listener)); }
    void Load() override { link_.Load(); }
    bool IsLoaded() const override { return link_.IsLoaded(); }
    void Destroy() override { link_.Destroy(); }
    void Show() override { link_.Present(); }

private:
    LocalAdLink link_;
};

}  // namespace game::adnet
