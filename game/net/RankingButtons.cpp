/*
 * Connects the ranking buttons to the two views and registers the online components, social
 * commands and "online" state provider with the engine.
 */
#include "game/net/RankingButtons.h"

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/net/CheckRankItem.h"
#include "game/net/OnlineStatus.h"
#include "game/net/RankAchievementItem.h"
#include "game/net/RankingView.h"
#include "game/sdk/social/LocalSocialNetwork.h"

namespace game {

void RankingButtons::Awake() {
    // The string is the name the handler is exposed under; renaming the method alone does not
    // change it.
    Expose("ClickRankBtn", [this] { ClickRankBtn(); });
    Expose("ClickAchievementRankBtn", [this] { ClickAchievementRankBtn(); });
}

void RankingButtons::ClickRankBtn() {
    // The result may be null, which OpenRanking has already logged, so it is not tested here.
    CheckRankCtrl::Open(engine());
}

void RankingButtons::ClickAchievementRankBtn() {
    AchievementRankCtrl::Open(engine());
}

void RegisterOnline(engine::Engine& engine) {
    auto& components = engine.Components();
    components.Register<RankingButtons>("RankingButtons");
    components.Register<CheckRankCtrl>("CheckRankCtrl");
    components.Register<AchievementRankCtrl>("AchievementRankCtrl");
    components.Register<CheckRankItem>("CheckRankItem");
    components.Register<RankAchievementItem>("RankAchievementItem");
    components.Register<ShareSheetView>("ShareSheetView");
    LocalSocialNetwork::RegisterCommands(engine);
    // The state is built when the provider is called, not at registration, so a dump shows current
    // values.
    engine.AddStateProvider("online", [&engine] { return OnlineState(engine); });
}

}  // namespace game
