// What the local network puts on screen: the full-screen ad view and the
// banner strip, both under the main camera's UI node so they stay put, and
// rebuilt there after a scene load took them away.
#include <utility>

#include "engine/Engine.h"
#include "engine/automation/RunRecorder.h"
#include "engine/automation/ScriptCommands.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/TemplateLibrary.h"
#include "game/sdk/adnet/AdBannerView.h"
#include "game/sdk/adnet/AdScreenView.h"
#include "game/sdk/adnet/LocalAdNetwork.h"

namespace game::adnet {
namespace {

// An object already marked for destruction counts as gone, so a view on its way out is replaced
// and not updated or destroyed again.
bool Gone(const engine::GameObject* object) {
    return !object || object->IsDestroyPending();
}

struct Look {
    const char* caption;
    const char* art;
};

Look LookOf(AdKind kind) {
    switch (kind) {
        case AdKind::Rewarded:
            return {"Watch to the end\nfor your reward", "icon_video"};
        case AdKind::Interstitial:
            return {"Advertisement", "jinbidui"};
        case AdKind::Banner:
            // A banner gets here when its strip was tapped: the landing page runs as a full-screen
            // ad of kind Banner.
            break;
    }
    return {"The advertiser's page", "coin_icon"};
}

LocalAdNetwork* NetworkOf(engine::Engine& engine) {
    LocalAdNetwork* network = engine.FindObjectOfType<LocalAdNetwork>();
    if (!network) engine::Log::Warning("ad script line: no ad network is running");
    return network;
}

}  // namespace

// The handlers hold no network: each looks it up when its command runs, so the commands can be
// registered before one exists. The command is noted first, even if there turns out to be no ad to
// act on.
void LocalAdNetwork::RegisterCommands(engine::Engine& engine) {
    auto& commands = engine.Scripting();
    commands.Register("ad watch", engine::ScriptCommands::NoArguments(), [](engine::Engine& e, std::string_view) {
        engine::RunRecorder::NoteCommand(e, "ad watch");
        LocalAdNetwork* network = NetworkOf(e);
        if (network && !network->WatchToEnd()) engine::Log::Warning("ad watch: no ad on screen");
    });
    commands.Register("ad close", engine::ScriptCommands::NoArguments(), [](engine::Engine& e, std::string_view) {
        engine::RunRecorder::NoteCommand(e, "ad close");
        LocalAdNetwork* network = NetworkOf(e);
        if (network && !network->CloseNow()) engine::Log::Warning("ad close: no ad on screen");
    });
}

// Null without a camera or without the node under it. The refreshes then return and try again at
// the next update.
engine::GameObject* LocalAdNetwork::UiNode() const {
    auto* camera = engine().FindObjectOfType<engine::Camera>();
    return camera ? camera->gameObject().Find("UINode") : nullptr;
}

// Tells whether the strip's object exists, not whether a banner is loaded: a loaded one without a
// UI node or template gives false.
bool LocalAdNetwork::BannerOnScreen() const {
    return !Gone(banner_.Get());
}

std::shared_ptr<LocalAdSlot> LocalAdNetwork::BannerToShow() const {
    // The newest loaded banner wins the one strip there is.
    for (auto it = slots_.rbegin(); it != slots_.rend(); ++it) {
        const auto& slot = *it;
        // A tapped banner stays Loaded while its page is open, so its strip is kept underneath.
        if (slot->kind == AdKind::Banner && slot->state == LocalAdSlot::State::Loaded && slot->visible) return slot;
    }
    return nullptr;
}

// Runs as an ad opens and again at every update. It makes the view if there is none, then brings
// it up to date.
void LocalAdNetwork::RefreshScreen() {
    if (!showing_) return;
    engine::GameObject* screen = screen_.Get();
    if (Gone(screen)) {
        engine::GameObject* ui = UiNode();
        if (!ui) return;
        if (!engine().Templates().Exists(SCREEN_TEMPLATE)) {
            // The exchange sets the flag as it reads it, so the warning is logged once and not at
            // every update.
            if (!std::exchange(missingTemplateTold_, true))
                engine::Log::Warning(std::string("LocalAdNetwork: no template \"") + SCREEN_TEMPLATE +
                                     "\"; ads run without a picture");
            return;
        }
        screen = engine().Instantiate(SCREEN_TEMPLATE, ui);
        if (!screen) return;
        screen_ = screen;
        if (auto* view = screen->GetComponent<AdScreenView>()) {
            const Look look = LookOf(showing_->slot->kind);
            view->SetCaption(look.caption);
            view->SetArt(look.art);
            // A handle and not a bare pointer, since the view's callback may be called after the
            // network is gone.
            engine::Handle<LocalAdNetwork> self(this);
            view->onClose = [self] {
                if (LocalAdNetwork* network = self.Get()) network->CloseNow();
            };
        }
    }
    if (auto* view = screen->GetComponent<AdScreenView>()) {
        // Counted from the opening of the ad, not of the view: with an ad opened at 10 s, a view
        // rebuilt at 14 s starts at 4 s elapsed.
        const double elapsed = Now() - showing_->openedAt;
        view->SetCountdown(showing_->timeline.Countdown(elapsed));
        view->SetCloseShown(showing_->timeline.CloseShown(elapsed));
        view->SetProgress(showing_->slot->kind == AdKind::Rewarded, showing_->timeline.RewardReached(elapsed));
    }
}

// Matches the strip to the slots at each update, so a banner that was hidden or discarded loses
// its strip here.
void LocalAdNetwork::RefreshBanner() {
    engine::GameObject* strip = banner_.Get();
    if (!BannerToShow()) {
        if (!Gone(strip)) engine().Destroy(*strip);
        banner_.Reset();
        return;
    }
    // A strip already up is left alone even when a newer banner has loaded. The tap asks
    // BannerToShow again, so it opens the newest one.
    if (!Gone(strip)) return;
    engine::GameObject* ui = UiNode();
    if (!ui || !engine().Templates().Exists(BANNER_TEMPLATE)) return;
    strip = engine().Instantiate(BANNER_TEMPLATE, ui);
    if (!strip) return;
    banner_ = strip;
    if (auto* view = strip->GetComponent<AdBannerView>()) {
        engine::Handle<LocalAdNetwork> self(this);
        view->onTap = [self] {
            if (LocalAdNetwork* network = self.Get()) network->TapBanner();
        };
    }
}

}  // namespace game::adnet
