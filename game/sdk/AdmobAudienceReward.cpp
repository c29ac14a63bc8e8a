// Rewarded videos. The reward is deferred to the next application resume: the
// network's own screen pauses the game while it plays, and the resume is the
// moment the player is really back.
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "game/data/DataConfig.h"
#include "game/sdk/AdAttribution.h"
#include "game/sdk/AdmobAudience.h"
#include "game/ui/UIController.h"

namespace game {
namespace {

void SayLoading() {
    if (UIController* ui = UIController::_instance.Get())
        ui->CreateMessageBtnBox(std::string(DataConfig::NO_VIDEO_TEXT));
}

}  // namespace

// Does nothing while an ad object exists, so a load in progress or a video waiting to be shown is
// kept.
void AdmobAudience::PreloadReward() {
    adnet::AdNetwork* network = Network();
    if (rewardedAd || !network) return;
    rewardedAd = network->CreateRewarded(REWARD_PLACEMENT_ID);
    // The callbacks hold a handle, not a bare pointer: one that arrives after the facade is gone
    // finds it empty and does nothing.
    engine::Handle<AdmobAudience> self(this);
    adnet::AdListener listener;
    listener.onLoaded = [self] {
        if (self) self->OnRewardLoaded();
    };
    listener.onFailedToLoad = [self](const std::string& message) {
        if (self) self->OnRewardLoadFail(message);
    };
    listener.onFailedToShow = [self](const std::string& /*message*/) {
        if (self) self->OnRewardCancel();
    };
    listener.onOpening = [self] {
        if (self) self->OnRewardClick();
    };
    listener.onEarnedReward = [self] {
        if (self) self->OnRewardSuccess();
    };
    listener.onClosed = [self] {
        if (self) self->OnRewardReturned();
    };
    // Set before Load, so that no result can arrive without a listener.
    rewardedAd->SetListener(std::move(listener));
    rewardedAd->Load();
}

void AdmobAudience::OnRewardLoaded() {
    engine::Log::Info("激励视频加载完成");
}

void AdmobAudience::OnRewardLoadFail(const std::string& /*err*/) {
    engine::Log::Info("激励视频加载失败:");
    // Without this PreloadReward would return early from now on. Nothing retries here; the next
    // request starts the new load.
    rewardedAd.reset();
}

void AdmobAudience::OnRewardCancel() {}

void AdmobAudience::OnRewardClick() {
    engine::Log::Info("激励视频load成功，点击显示激励视频");
}

void AdmobAudience::OnRewardStart() {}

void AdmobAudience::OnRewardSuccess() {
    engine::Log::Info("激励视频播放成功");
    AdAttribution::Watched();
    adFinish = true;
}

// The shown ad is dropped first, because PreloadReward refuses to load while one is held.
void AdmobAudience::OnRewardReturned() {
    rewardedAd.reset();
    onEnableAdsCallback = [this] { OnRewardShow(); };
    PreloadReward();
}

void AdmobAudience::OnApplicationPause(bool paused) {
    if (paused || !onEnableAdsCallback) return;
    // Cleared before it runs: whatever it starts cannot run it a second time.
    std::function<void()> work = std::exchange(onEnableAdsCallback, nullptr);
    work();
}

void AdmobAudience::OnRewardShow() {
    engine::Log::Info("激励视频关闭");
    // This runs after an unearned video too; adFinish is then still false and nothing is granted.
    if (adFinish && ShowRewardSuccess) ShowRewardSuccess();
}

// A request that cannot be served drops onSuccess; it is not kept for when a video arrives. With
// no ad object a load is started, while an unfinished load is left to run.
void AdmobAudience::ShowReward(std::function<void()> onSuccess, const std::string& type) {
    AdAttribution::Start("jilishiping_" + type);
    rewardstring = type;
    if (!rewardedAd) {
        SayLoading();
        AdAttribution::Fail();
        PreloadReward();
        return;
    }
    if (!rewardedAd->IsLoaded()) {
        AdAttribution::Fail();
        SayLoading();
        return;
    }
    // Cleared for each showing, so a reward earned by an earlier video cannot count for this one.
    adFinish = false;
    rewardedAd->Show();
    ShowRewardSuccess = std::move(onSuccess);
}

}  // namespace game
