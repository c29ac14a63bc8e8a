/*
 * Connects the game to the engine in a single pass, run before any scene data that names these
 * types is loaded. Console-style entry points, the event binding, data and online services are set
 * up first, since they take the engine itself and need no scene object. The component table
 * follows, pairing each class with the text key by which data files ask for it. Last come the
 * state providers, which are callbacks kept for later, so nothing about a run is read while this
 * code executes.
 */
#include "game/GameModule.h"

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/LabelFit.h"
#include "game/autoplay/ScriptedShot.h"
#include "game/combat/Blood.h"
#include "game/combat/Boss.h"
#include "game/combat/Bullet.h"
#include "game/combat/Coin.h"
#include "game/combat/Enemy.h"
#include "game/combat/GroundDustCtrl.h"
#include "game/combat/GunController.h"
#include "game/combat/GunObject.h"
#include "game/combat/WallSust.h"
#include "game/data/DataModule.h"
#include "game/meta/AchievementCtrl.h"
#include "game/meta/AchievementToggleBtn.h"
#include "game/meta/BlackListCtrl.h"
#include "game/meta/GunGoodsItem.h"
#include "game/meta/HAKItem.h"
#include "game/meta/HelmetCtrl.h"
#include "game/meta/LoadoutState.h"
#include "game/meta/Luckdraw.h"
#include "game/meta/LuckdrawCtrl.h"
#include "game/meta/MetaState.h"
#include "game/meta/OutfitsCtrl.h"
#include "game/meta/OutfitsGoodsItem.h"
#include "game/meta/OutfitsScrollViewController.h"
#include "game/meta/ShopCtrl.h"
#include "game/meta/ShopScrollViewController.h"
#include "game/meta/TreasureBoxCtrl.h"
#include "game/meta/TurntableCtrl.h"
#include "game/net/RankingButtons.h"
#include "game/run/GameController.h"
#include "game/run/Map.h"
#include "game/run/MyFollowTarget.h"
#include "game/run/Ornament.h"
#include "game/run/Register.h"
#include "game/run/RunState.h"
#include "game/sdk/ADCallbackCtrl.h"
#include "game/sdk/AdmobAudience.h"
#include "game/sdk/AttributionUtil.h"
#include "game/sdk/FacebookCtrl.h"
#include "game/sdk/SDKCtrl.h"
#include "game/sdk/adnet/AdBannerView.h"
#include "game/sdk/adnet/AdScreenView.h"
#include "game/sdk/adnet/LocalAdNetwork.h"
#include "game/ui/AudioCtrl.h"
#include "game/ui/BackHandler.h"
#include "game/ui/CloseBtn.h"
#include "game/ui/ContinueCtrl.h"
#include "game/ui/FullScreenCover.h"
#include "game/ui/GainCoinEffectView.h"
#include "game/ui/HelpCtrl.h"
#include "game/ui/InfoView.h"
#include "game/ui/Loading.h"
#include "game/ui/MessageBox.h"
#include "game/ui/RewardPrizeCtrl.h"
#include "game/ui/ShareView.h"
#include "game/ui/ShowcaseCtrl.h"
#include "game/ui/StartViewCtrl.h"
#include "game/ui/TipBoxCtrl.h"
#include "game/ui/UIController.h"
#include "game/ui/VideoLoadingView.h"

namespace game {

// Keeps no state of its own: whatever is set up here lives in the engine or in the classes called.
// The provider callbacks hold a reference to the engine passed in, so it must outlive them.
void RegisterGame(engine::Engine& engine) {
    ScriptedShot::RegisterCommands(engine);
    adnet::LocalAdNetwork::RegisterCommands(engine);
    // Events may be sent before the game scene first starts (the ad facade's).
    AttributionUtil::BindEngine(engine);
    RegisterData(engine);
    RegisterOnline(engine);
    // The reference matters: the entries below have to land in the engine's own registry, and a
    // copy would take them with it when this function returns.
    auto& components = engine.Components();
    // The key is written out by hand beside the type, so renaming a class leaves its key alone.
    // Change a key only together with the data that uses it. AutoPlayer has no entry because its
    // constructor needs settings and an output stream; its Attach function adds it from code.
    components.Register<ShowcaseCtrl>("ShowcaseCtrl");

    // Run flow.
    components.Register<GameController>("GameController");
    components.Register<Map>("Map");
    components.Register<Ornament>("Ornament");
    components.Register<Register>("Register");
    components.Register<MyFollowTarget>("MyFollowTarget");
    // Combat.
    components.Register<GunController>("GunController");
    components.Register<GunObject>("GunObject");
    components.Register<Bullet>("Bullet");
    components.Register<Enemy>("Enemy");
    // Enemy and Boss are separate entries and AutoPlayer::LiveOpponent tests each for isDie. A
    // further kind of opponent needs a test there too, or the bot would go on aiming at it while
    // it dies.
    components.Register<Boss>("Boss");
    components.Register<Coin>("Coin");
    components.Register<Blood>("Blood");
    components.Register<WallSust>("WallSust");
    components.Register<GroundDustCtrl>("GroundDustCtrl");
    // Screens and sound.
    components.Register<UIController>("UIController");
    components.Register<FullScreenCover>("FullScreenCover");
    components.Register<BackHandler>("BackHandler");
    components.Register<AudioCtrl>("AudioCtrl");
    components.Register<ContinueCtrl>("ContinueCtrl");
    components.Register<HelpCtrl>("HelpCtrl");
    components.Register<Loading>("Loading");
    components.Register<StartViewCtrl>("StartViewCtrl");
    components.Register<TipBoxCtrl>("TipBoxCtrl");
    components.Register<GainCoinEffectView>("GainCoinEffectView");
    components.Register<MessageBox>("MessageBox");
    components.Register<InfoView>("InfoView");
    components.Register<ShareView>("ShareView");
    components.Register<VideoLoadingView>("VideoLoadingView");
    components.Register<RewardPrizeCtrl>("RewardPrizeCtrl");
    // This key names a component type, while the AutoPlayer paths ending in CloseBtn name scene
    // objects. Changing one does not change the other.
    components.Register<CloseBtn>("CloseBtn");
    // Unlocks and rewards.
    components.Register<ShopCtrl>("ShopCtrl");
    components.Register<OutfitsCtrl>("OutfitsCtrl");
    components.Register<GunGoodsItem>("GunGoodsItem");
    components.Register<OutfitsGoodsItem>("OutfitsGoodsItem");
    components.Register<ShopScrollViewController>("ShopScrollViewController");
    components.Register<OutfitsScrollViewController>("OutfitsScrollViewController");
    components.Register<BlackListCtrl>("BlackListCtrl");
    components.Register<HelmetCtrl>("HelmetCtrl");
    components.Register<TreasureBoxCtrl>("TreasureBoxCtrl");
    components.Register<AchievementCtrl>("AchievementCtrl");
    components.Register<LuckdrawCtrl>("LuckdrawCtrl");
    components.Register<Luckdraw>("Luckdraw");
    components.Register<HAKItem>("HAKItem");
    components.Register<AchievementToggleBtn>("AchievementToggleBtn");
    components.Register<TurntableCtrl>("TurntableCtrl");
    // Ads, analytics and social.
    components.Register<SDKCtrl>("SDKCtrl");
    components.Register<ADCallbackCtrl>("ADCallbackCtrl");
    components.Register<AttributionUtil>("AttributionUtil");
    components.Register<FacebookCtrl>("FacebookCtrl");
    components.Register<AdmobAudience>("AdmobAudience");
    // The key leaves out the adnet namespace, so a class of the same name elsewhere in the game
    // would need a different key.
    components.Register<adnet::LocalAdNetwork>("LocalAdNetwork");
    // AutoPlayer::WatchAd looks for this component on its AD_SCREEN object. If it finds none
    // there, it treats the ad as finished and clicks the close button once that shows.
    components.Register<adnet::AdScreenView>("AdScreenView");
    components.Register<adnet::AdBannerView>("AdBannerView");

    // RunState is evaluated afresh on every call of the lambda, so a reader gets the values of
    // that moment rather than those at registration.
    engine.AddStateProvider("game", [&engine] { return RunState(engine); });
    engine.AddStateProvider("loadout", [&engine] { return LoadoutState(engine); });
    engine.AddStateProvider("meta", [&engine] { return MetaState(engine); });
    engine::WatchLabelFit(engine);
}

}  // namespace game
