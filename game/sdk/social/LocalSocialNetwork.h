#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "game/config/GameSettings.h"
#include "game/sdk/social/SocialNetwork.h"

namespace engine {
class Engine;
}

namespace game {

// The social network inside the game (an engine service). A share opens a
// share sheet where the player posts or cancels (headless: the script lines
// "share ok" and "share cancel"); signing in signs in the local account of
// the settings; the graph's "/me" answers that account's name.
class LocalSocialNetwork : public SocialNetwork {
public:
    static constexpr const char* SHEET_TEMPLATE = "Prefabs/UI/ShareSheet";

    explicit LocalSocialNetwork(engine::Engine& engine);
    static void RegisterCommands(engine::Engine& engine);

    void Init(std::function<void()> onDone) override;
    bool IsInitialized() const override { return initialized_; }
    void ActivateApp() override { ++activations_; }
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(bool signedIn)> onResult) override;
    bool IsLoggedIn() const override { return signedIn_; }
    std::string AccessTokenUserId() const override { return signedIn_ ? settings().accountId : std::string(); }
    void ShareLink(const ShareContent& content, std::function<void(const ShareResult&)> onResult) override;
    void GraphRequest(const std::string& path,
                      std::function<void(const std::map<std::string, std::string>&)> onResult) override;

    // The player's answer on the share sheet. False when no sheet is open.
    bool AnswerShare(bool post);
    bool SheetOpen() const { return pending_.has_value(); }
    const ShareContent* Showing() const { return pending_ ? &pending_->content : nullptr; }

    nlohmann::json ShareJson() const;
    nlohmann::json AccountJson() const;

private:
    struct Pending {
        ShareContent content;
        std::function<void(const ShareResult&)> onResult;
    };
    const SocialSettings& settings() const;
    void CloseSheet();

    engine::Engine& engine_;
    bool initialized_ = false;
    bool signedIn_ = false;
    int activations_ = 0;
    std::optional<Pending> pending_;
    std::string lastShare_ = "none";
    int shares_ = 0;
};

// The share sheet's buttons.
class ShareSheetView : public engine::Component {
public:
    void Awake() override;
    void ClickPost();
    void ClickCancel();
};

}  // namespace game
