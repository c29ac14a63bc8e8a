/*
 * Sets up the game scene and ties its objects, its saved numbers and its screens together. Awake
 * claims the shared instance, finds the views, loads the stage data and reads the save. Start
 * builds on that: it settles the shop and outfits, draws the map, equips the player, translates
 * the labels, contacts the leaderboard and takes the back key, which OnDestroy gives up again. The
 * saved numbers live both in fields and in the key-value store, and their setters write both.
 * Scene objects are held through handles that may be empty, so the helpers check them before use.
 */
#include "game/run/GameController.h"

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/LocalizeLabels.h"
#include "game/InstanceHandle.h"
#include "game/combat/Boss.h"
#include "game/combat/Enemy.h"
#include "game/combat/GunController.h"
#include "game/data/DataConfig.h"
#include "game/data/GameSave.h"
#include "game/data/LocalizationManager.h"
#include "game/data/SaveKeys.h"
#include "game/meta/BlackListCtrl.h"
#include "game/meta/OutfitsCtrl.h"
#include "game/meta/OutfitsGoodsItem.h"
#include "game/meta/ShopCtrl.h"
#include "game/net/ServiceRequests.h"
#include "game/sdk/AttributionUtil.h"
#include "game/ui/BackHandler.h"
#include "game/ui/UIController.h"

namespace game {

engine::Handle<GameController> GameController::_instance;
// Static like _instance, so the list is shared and does not go away with one controller.
std::vector<engine::Handle<engine::GameObject>> GameController::grainList;

void GameController::VisitFields(engine::FieldVisitor& v) {
    v("player", player);
    v("mapA", mapA);
    v("enemyA", enemyA);
    v("stepsColliderA", stepsColliderA);
    v("debugLabel", debugLabel);
    v("residentPrf", residentPrf);
    v("enemyPrf", enemyPrf);
    v("bossPrf", bossPrf);
    v("level", level);
    v("score", score);
    v("coinNum", coinNum);
    v("exp", exp);
    v("maxExp", maxExp);
    v("currentStepsNum", currentStepsNum);
    v("enemyNum", enemyNum);
    v("boxNum", boxNum);
    v("ornamentNum", ornamentNum);
    v("colorNum", colorNum);
    v("isHit", isHit);
    v("isGameOver", isGameOver);
    v("isStartGame", isStartGame);
    v("isPause", isPause);
}

void GameController::Awake() {
    ClaimInstance(_instance, this);
    mapColor = BuildPalette();
    FindViews();

    Expose("clickStartBtn", [this] { clickStartBtn(); });
    Expose("ClickTouchPanel", [this] { ClickTouchPanel(); });
    Expose("PauseGame", [this] { PauseGame(); });
    Expose("ClickMainShareBtn", [this] { ClickMainShareBtn(); });
    Expose("ClickGameOverVideoCoinBtn", [this] { ClickGameOverVideoCoinBtn(); });
    Expose("LoadMenu", [this] { LoadMenu(); });
    Expose("timezazo", [this] { timezazo(); });
    Expose("Reload", [this] { Reload(); });
    Expose("NextLevelGame", [this] { NextLevelGame(); });
    Expose("GameOver", [this] { GameOver(); });
    Expose("HideBox", [this] { HideBox(); });

    DataConfig::Instance().loadData(engine().Assets());
    ReadSaved();
    // Has to follow both loadData and ReadSaved: the level it asks for is the one just read from
    // the save.
    const StageData stage = DataConfig::Instance().StageFor(level);
    maxExp = static_cast<float>(stage.maxExp);
    bossHp = stage.bossHp;
    bossID = stage.bossID;
    if (GameSave* save = GameSave::_instance.Get()) save->LoadSave();
}

// Relies on Awake for the view handles, the level and the stage. The gun, black list, outfits and
// shop components may each be absent, and then the steps that call on them are skipped.
void GameController::Start() {
    engine::GameObject& self = gameObject();
    gunCtrl = self.GetComponentInChildren<GunController>(true);
    blackListCtrl = self.GetComponentInChildren<BlackListCtrl>(true);
    outfitsCtrl = self.GetComponentInChildren<OutfitsCtrl>(true);
    shopCtrl = self.GetComponentInChildren<ShopCtrl>(true);

    // The screens' tiles are built when a screen first opens; what setting them
    // up does to the save happens now.
    if (ShopCtrl* shop = shopCtrl.Get()) shop->SettleGuns();
    if (OutfitsCtrl* outfits = outfitsCtrl.Get()) outfits->SettleOutfits();
    if (GunController* gun = gunCtrl.Get()) gun->init();
    EnsureResident();

    // The start button's words breathe until the run starts: they swell and
    // shrink with their shade, always white on the button (a fade would show
    // the dark shade through them).
    if (engine::GameObject* button = tapGameBtn.Get()) {
        // The tween lives on after this method, so it captures handles and looks each part up at
        // every step; a missing or destroyed part is passed over.
        engine::Handle<engine::GameObject> text(button->Find("Label"));
        engine::Handle<engine::GameObject> shade(button->Find("LabelShade"));
        if (text) {
            // The scale goes from 1 to 0.9 in 0.6 seconds and back in the next 0.6, so one breath
            // takes 1.2 seconds.
            engine()
                .Tweens()
                .FromTo(
                    text->Id(), 1.0f, 0.9f,
                    [text, shade](float k) {
                        for (const auto& part : {text, shade}) {
                            if (engine::GameObject* o = part.Get()) o->SetLocalScale({k, k, 1});
                        }
                    },
                    0.6f)
                .SetEase(engine::Ease::InOutSine)
                .SetLoops(-1, engine::LoopType::Yoyo);
        }
    }

    DrawMap();
    UpdateUI();

    GameSave* save = GameSave::_instance.Get();
    // A trial outfit counts only when the outfits screen has a tile for it. Otherwise that
    // screen's id is set to 0, while the id in the save is left alone here.
    if (save && save->ExperienceOutfitsID() != 0) {
        if (OutfitsCtrl* outfits = outfitsCtrl.Get()) {
            const int trial = save->ExperienceOutfitsID();
            outfits->ExperienceOutfitsID = outfits->HasTile(trial) ? trial : 0;
        }
    }
    if (UIController* ui = UIController::_instance.Get()) ui->ShowFadeOutBlack();

    if (save) {
        SetOutfits(save->GetOutfitsID());
        // The test reads the id in the save, not the outfits screen's copy, which may have become
        // 0 above.
        if (save->ExperienceOutfitsID() != 0) ExperienceOutfitsTimer();
    }
    // A gun on trial takes the place of the saved one. Without a trial or a gun controller the
    // saved gun is set, or gun 1 when there is no save component.
    if (GunController* gun = gunCtrl.Get(); gun && gun->IsExperience()) {
        ExperienceOldGun(ExperienceID());
    } else {
        SetGun(save ? save->GetGunID() : 1);
    }

    if (OutfitsCtrl* outfits = outfitsCtrl.Get()) outfits->TestingNewUnlockOutfits();
    if (ShopCtrl* shop = shopCtrl.Get()) shop->TestingNewUnlockGun();
    // The black list moves past a list whose reward was already received
    // before the start screen shows its marks, which come from the list it
    // moves on to (its own start would do so only after them).
    if (BlackListCtrl* blackList = blackListCtrl.Get()) blackList->RefreshList();
    TestStartViewRedDot();
    TestStartViewProgressBar();

    auto& texts = LocalizationManager::GetInstance();
    engine::LocalizeLabels(self, [&texts](const std::string& text) { return texts.GetValue(text); });

    UploadScore();
    // Asks for at most 20 rows of partition 1, the all-time board. Both callbacks are empty, so
    // the answer changes nothing here.
    ServiceRequests::GetLeaderBord(engine(), {}, {}, 1, 20, GetListScore());
    AttributionUtil::Instance(engine())->StartGameEvent();

    // Pausing means nothing until a run starts.
    SetActive(pauseBtn, false);

    // The back key closes the topmost open view; below every view it pauses a
    // run in play (on the start screen there is nothing to pause).
    engine().GetInput().Back().Push(
        [handle = engine::Handle<GameController>(this)] {
            // The handler holds a handle, not a bare pointer, and returns false once the
            // controller is gone. In all other cases it returns true, even on the start screen
            // where nothing gets paused.
            GameController* gc = handle.Get();
            if (!gc) return false;
            const engine::GameObject* root = gc->UINode.Get();
            // The views are offered the key from UINode's parent, because PauseView hangs beside
            // UINode and not under it.
            if (root && root->Parent() && BackHandler::OfferToViews(*root->Parent())) return true;
            const engine::GameObject* start = gc->startView.Get();
            if (!start || !start->ActiveInHierarchy()) gc->PauseGame();
            return true;
        },
        Id());
}

// Start pushed the back handler under this Id, so the same Id takes it off again.
void GameController::OnDestroy() {
    engine().GetInput().Back().RemoveAllOf(Id());
    ReleaseInstance(_instance, this);
}

void GameController::OnApplicationQuit() {
    // Instance() without an engine gives a pointer that may be null, and then no event is sent.
    // Score() rereads the store, so the event carries the saved score even when the field lags
    // behind.
    if (AttributionUtil* events = AttributionUtil::Instance()) events->EndGameEvent(level, Score(), true);
}

// Null when the scene has no camera; FindViews then leaves the view handles empty.
engine::GameObject* GameController::MainCamera() const {
    auto* camera = engine().FindObjectOfType<engine::Camera>();
    return camera ? &camera->gameObject() : nullptr;
}

// Finds the objects by their paths from the camera. The order counts: startView, gameView and
// levelPanel must be set before the lookups that start from them, or those come back empty without
// an error. An object renamed in the scene is lost in the same quiet way.
void GameController::FindViews() {
    engine::GameObject* camera = MainCamera();
    auto under = [camera](const char* path) -> engine::Handle<engine::GameObject> {
        return camera ? camera->Find(path) : nullptr;
    };
    UINode = under("UINode");
    startView = under("UINode/StartView");
    gameView = under("UINode/GameView");
    outfitsView = under("UINode/OutfitsView");
    shopView = under("UINode/ShopView");
    bossInfoView = under("UINode/GameView/BossInfoView");
    logoTitel = under("UINode/LogoTitel");
    pauseBtn = under("pauseBtn");
    flashBlack = under("FlashBlack");
    pauseView = under("PauseView");

    auto in = [](const engine::Handle<engine::GameObject>& parent,
                 const char* path) -> engine::Handle<engine::GameObject> {
        return parent ? parent->Find(path) : nullptr;
    };
    userView = in(gameView, "UserView");
    scoreLabel = in(gameView, "ScoreLabel");
    coinLabel = in(gameView, "CoinLabel");
    bestLabel = in(gameView, "BestLabel");
    levelPanel = in(gameView, "LevelPanel");
    levelLabel = in(levelPanel, "Label");
    levelBar = in(levelPanel, "levelBar");
    bulletBar = in(gameView, "BulletBar");
    if (engine::GameObject* bar = bulletBar.Get()) {
        // The label is found by its type, so its name under the bar does not matter.
        if (auto* label = bar->GetComponentInChildren<engine::Label>(true)) bulletLabel = &label->gameObject();
    }
    helmetBtn = in(gameView, "HelmetBtn");
    treasureBoxBtn = in(gameView, "TreasureBoxBtn");
    tapGameBtn = in(startView, "BtnA/TapGameBtn");
    gunstoreBtn = in(startView, "BtnA/GUNSTOREBtn");
    turntableBtn = in(startView, "BtnA/TurntableBtn");
    outfitsBtn = in(startView, "BtnA/OUTFITSBtn");
    eliteAccessBtn = in(startView, "EliteACCESSBtn");
    blackLisrBtn = in(startView, "BlackListBtn");
    // This one is looked up under the controller's own object, not under the camera.
    registerNode = gameObject().Find("register");
}

// A save without these keys gives level 1 and 0 for the rest. The fields are set directly because
// the setters would write the same numbers back, and SetCoinNum would also refresh the UI before
// Start has prepared it.
void GameController::ReadSaved() {
    const auto& store = engine().Store();
    coinNum = store.GetInt(SaveKeys::COIN_NUM, 0);
    level = store.GetInt(SaveKeys::LEVEL, 1);
    score = store.GetInt(SaveKeys::SCORE, 0);
    killNum = store.GetInt(SaveKeys::KILL_NUM, 0);
    playNum = store.GetInt(SaveKeys::PLAY_NUM, 0);
    shootHeadNum = store.GetInt(SaveKeys::SHOOT_HEAD_NUM, 0);
}

void GameController::EnsureResident() {
    // A tagged object that is already there is kept, so running Start again does not add a second
    // one beside it.
    if (engine().FindWithTag("Resident")) return;
    engine().Instantiate(residentPrf);
}

// Counts the children of mapA from 0: with 5 children, 0 to 4 give an object, while -1 and 5 give
// null, as does an empty mapA. Callers have to check the result.
engine::GameObject* GameController::Flight(int i) const {
    engine::GameObject* container = mapA.Get();
    if (!container || i < 0 || i >= container->ChildCount()) return nullptr;
    return container->Child(i);
}

// An enemy goes before a boss if both handles are live; the result is null when neither is.
engine::Component* GameController::Opponent() const {
    if (Enemy* e = enemy.Get()) return e;
    if (Boss* b = boss.Get()) return b;
    return nullptr;
}

// Asks in the same order as Opponent, so both speak of the same one. Enemy and Boss each have
// their own isGunCollection, hence the two checks. With no opponent the answer is false.
bool GameController::OpponentGunLowered() const {
    if (Enemy* e = enemy.Get()) return e->isGunCollection;
    if (Boss* b = boss.Get()) return b->isGunCollection;
    return false;
}

// Saved properties.

int GameController::Score() {
    // The store wins over the field, which serves only as the fallback for a missing key. With 40
    // in the field and 55 in the store, both end at 55. This write to the field is why the getter
    // is not const.
    score = engine().Store().GetInt(SaveKeys::SCORE, score);
    return score;
}

// Writes both places: once the key is stored, a change to the field alone would be undone by the
// next Score() call.
void GameController::SetScore(int value) {
    score = value;
    engine().Store().SetInt(SaveKeys::SCORE, value);
}

// Reads through to the store as Score() does, so it also picks up coins written there by other
// code.
int GameController::CoinNum() {
    coinNum = engine().Store().GetInt(SaveKeys::COIN_NUM, coinNum);
    return coinNum;
}

// The refresh comes last, so that UpdateUI finds the new number in the field and in the store
// alike.
void GameController::SetCoinNum(int value) {
    coinNum = value;
    engine().Store().SetInt(SaveKeys::COIN_NUM, value);
    UpdateUI();
}

// ReadSaved does not load this id, so read it through this getter; the bare field may not hold the
// saved value yet.
int GameController::ExperienceID() {
    experienceID = engine().Store().GetInt(SaveKeys::EXPERIENCE_ID, experienceID);
    return experienceID;
}

void GameController::SetExperienceID(int value) {
    experienceID = value;
    engine().Store().SetInt(SaveKeys::EXPERIENCE_ID, value);
}

// This getter and its setter both go through GameSave's bool helpers and have to stay a pair, so
// that the flag is read in the form it was written. Like the trial gun's id, it is not loaded by
// ReadSaved.
bool GameController::IsOpenShareView() {
    isOpenShareView = GameSave::GetBool(engine().Store(), SaveKeys::IS_OPEN_SHARE_VIEW, isOpenShareView);
    return isOpenShareView;
}

void GameController::SetIsOpenShareView(bool value) {
    isOpenShareView = value;
    GameSave::SetBool(engine().Store(), SaveKeys::IS_OPEN_SHARE_VIEW, value);
}

// This setter and those for the play and head-shot counts replace the whole number, so a caller
// that counts one more adds it to the old value first.
void GameController::SetKillNum(int value) {
    killNum = value;
    engine().Store().SetInt(SaveKeys::KILL_NUM, value);
}

void GameController::SetPlayNum(int value) {
    playNum = value;
    engine().Store().SetInt(SaveKeys::PLAY_NUM, value);
}

void GameController::SetShootHeadNum(int value) {
    shootHeadNum = value;
    engine().Store().SetInt(SaveKeys::SHOOT_HEAD_NUM, value);
}

// Changes only the level number: maxExp, bossHp and bossID were taken from the stage in Awake and
// are not looked up again here.
void GameController::SetLevel(int value) {
    level = value;
    engine().Store().SetInt(SaveKeys::LEVEL, value);
}

// An empty handle is passed over, so callers need no check of their own; Start relies on this for
// pauseBtn.
void GameController::SetActive(const engine::Handle<engine::GameObject>& object, bool active) const {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

// Does nothing when the object is gone or has no Label of its own; children are not searched,
// unlike the lookup of the bullet label in FindViews.
void GameController::SetLabel(const engine::Handle<engine::GameObject>& object, const std::string& text) const {
    if (engine::GameObject* o = object.Get()) {
        if (auto* label = o->GetComponent<engine::Label>()) label->SetText(text);
    }
}

}  // namespace game
