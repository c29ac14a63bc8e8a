#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Affine2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/time/RoutineRunner.h"
#include "engine/tween/Tween.h"
#include "game/net/Score.h"

namespace engine {
class Sprite;
}

namespace game {

class BlackListCtrl;
class Boss;
class Enemy;
class GunController;
class OutfitsCtrl;
class ShopCtrl;

// Runs play in the game scene: wires the game screen, builds the stairs,
// starts a run, resolves every turn, keeps score, coins, experience, kills
// and headshots, and ends a level by reloading the scene. Sits on the play
// field, the parent of stairs, gunman, opponents and in-play effects.
class GameController : public engine::Component {
public:
    static engine::Handle<GameController> _instance;
    // Blood grains alive in the scene, oldest first; at most GRAIN_MAX stay.
    static std::vector<engine::Handle<engine::GameObject>> grainList;
    static constexpr int GRAIN_MAX = 15;
    static constexpr int FIRST_FLIGHTS = 10;
    static constexpr const char* SCENE_NAME = "main";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;
    void VisitFields(engine::FieldVisitor& v) override;

    // Run flow.
    void clickStartBtn();
    void ClickTouchPanel();
    void TestingEnemyDie();
    void AddScore(int _score, bool ishead);
    void AddExp(int e);
    float GetExp() const { return exp; }
    void AddCoin(int _Coin);
    void ShowCoinNum();
    void UpdateUI();
    void RefreshScoreLabel();
    void CreateEnemy();
    void CreateBoss();
    void StartGame();
    void GameOver();
    void GameSuccess();
    void NextLevelGame();
    void Reload();
    void CleanOfInningsData();
    void HideBox();
    void PauseGame();
    void UploadScore();
    std::vector<game::Score> GetListScore();
    void ClickMainShareBtn();
    void ClickGameOverVideoCoinBtn();
    void LoadMenu();
    void timezazo();
    std::string GetBossSpriteName() const;
    int GetBossSignColorNum() const;
    int GetBossGunNum() const;

    // Stairs.
    void DrawMap();
    void CreateSteps();
    void ChangeStepsColor();
    void ChangeStepsCollider();
    engine::Color GetMapColor() const;
    static void TestOutMaxGrainList(engine::GameObject& _grain);
    // The palette, in order.
    static std::vector<engine::Color> BuildPalette();
    // The colour a piece of a flight (a step, its column, the wall behind, a
    // prop) takes from its flight's shade of the level colour.
    static engine::Color PieceColor(const engine::Sprite& piece, engine::Color shade);

    // Loadout.
    void SetGun(int _id);
    void SetOutfits(int _id);
    void ExperienceNewGun(int _id);
    void ExperienceOldGun(int _id);
    void ExperienceGunOver();
    void ExperienceOutfitsTimer();
    void OverOutfitsExperience();
    void RecoveryOutfitsExperience();
    static std::string FormatTwoTime(int totalSeconds);
    void TestStartViewRedDot();
    void TestStartViewProgressBar();

    // Saved properties: these four re-read their key on every read.
    int Score();
    void SetScore(int value);
    int CoinNum();
    // Also refreshes the labels.
    void SetCoinNum(int value);
    int ExperienceID();
    void SetExperienceID(int value);
    bool IsOpenShareView();
    void SetIsOpenShareView(bool value);
    // These write their key on set and read the field.
    int KillNum() const { return killNum; }
    void SetKillNum(int value);
    int PlayNum() const { return playNum; }
    void SetPlayNum(int value);
    int ShootHeadNum() const { return shootHeadNum; }
    void SetShootHeadNum(int value);
    int Level() const { return level; }
    void SetLevel(int value);
    // Plain.
    int ShootHeadNowNum() const { return shootHeadNowNum; }
    void SetShootHeadNowNum(int value) { shootHeadNowNum = value; }
    int BoxNum() const { return boxNum; }
    void SetBoxNum(int value) { boxNum = value; }
    bool IsGameOver() const { return isGameOver; }
    void SetIsGameOver(bool value) { isGameOver = value; }
    bool IsStartGame() const { return isStartGame; }
    void SetIsStartGame(bool value) { isStartGame = value; }
    engine::GameObject* TurntableBtn() const { return turntableBtn.Get(); }
    engine::GameObject* DebugLabel() const { return debugLabel.Get(); }

    // The flight with child index i of mapA, or null.
    engine::GameObject* Flight(int i) const;
    // The opponent now on the stairs (the enemy, else the boss), or null.
    engine::Component* Opponent() const;
    // Whether the opponent's gun is lowered (a tap may fire).
    bool OpponentGunLowered() const;

    // Run state.
    int shootHeadNowNum = 0;
    float exp = 0;
    float maxExp = 0;
    int bossHp = 0;
    int bossID = 0;
    int currentStepsNum = 0;
    int enemyNum = 0;
    int boxNum = 0;
    int ornamentNum = 0;
    int colorNum = 0;
    std::vector<engine::Color> mapColor;
    bool isHit = false;
    bool isGameOver = false;
    bool isStartGame = false;
    bool isPause = false;
    engine::Handle<Enemy> enemy;
    engine::Handle<Boss> boss;
    engine::Handle<engine::GameObject> box;
    engine::Handle<GunController> gunCtrl;
    engine::Handle<BlackListCtrl> blackListCtrl;
    engine::Handle<OutfitsCtrl> outfitsCtrl;
    engine::Handle<ShopCtrl> shopCtrl;
    engine::Handle<engine::GameObject> player;
    engine::Handle<engine::GameObject> mapA;
    engine::Handle<engine::GameObject> enemyA;
    // Objects whose edge colliders CreateSteps switches on; empty as the scene has it.
    std::vector<engine::Handle<engine::GameObject>> stepsColliderA;
    engine::Handle<engine::GameObject> debugLabel;
    engine::Tween s1;
    engine::Tween s2;

    // Views, found when the object is set up.
    engine::Handle<engine::GameObject> UINode;
    engine::Handle<engine::GameObject> startView;
    engine::Handle<engine::GameObject> gameView;
    engine::Handle<engine::GameObject> outfitsView;
    engine::Handle<engine::GameObject> shopView;
    engine::Handle<engine::GameObject> bossInfoView;
    engine::Handle<engine::GameObject> userView;
    engine::Handle<engine::GameObject> scoreLabel;
    engine::Handle<engine::GameObject> coinLabel;
    engine::Handle<engine::GameObject> bestLabel;
    engine::Handle<engine::GameObject> levelPanel;
    engine::Handle<engine::GameObject> levelLabel;
    engine::Handle<engine::GameObject> levelBar;
    engine::Handle<engine::GameObject> bulletBar;
    engine::Handle<engine::GameObject> bulletLabel;
    engine::Handle<engine::GameObject> helmetBtn;
    engine::Handle<engine::GameObject> treasureBoxBtn;
    engine::Handle<engine::GameObject> logoTitel;
    engine::Handle<engine::GameObject> tapGameBtn;
    engine::Handle<engine::GameObject> gunstoreBtn;
    engine::Handle<engine::GameObject> turntableBtn;
    engine::Handle<engine::GameObject> outfitsBtn;
    engine::Handle<engine::GameObject> eliteAccessBtn;
    engine::Handle<engine::GameObject> blackLisrBtn;
    engine::Handle<engine::GameObject> registerNode;  // the child "register"
    engine::Handle<engine::GameObject> pauseBtn;
    engine::Handle<engine::GameObject> flashBlack;
    engine::Handle<engine::GameObject> pauseView;
    engine::TemplateRef residentPrf{"Prefabs/Ctrl/Resident"};
    engine::TemplateRef enemyPrf{"Prefabs/Game/Enemy"};
    engine::TemplateRef bossPrf{"Prefabs/Game/Boss"};

private:
    void FindViews();
    void ReadSaved();
    void EnsureResident();
    engine::GameObject* MainCamera() const;
    void SetActive(const engine::Handle<engine::GameObject>& object, bool active) const;
    void SetLabel(const engine::Handle<engine::GameObject>& object, const std::string& text) const;
    // One flight of stairs on top of the one before (DrawMap's flights 1..9, CreateSteps).
    engine::GameObject* AddFlight(int gap, int maxSNum, int mapNum);
    // The first flights' props stay off the start screen's labels.
    std::vector<engine::Rect> StartLabelBoxes() const;
    void KeepPropOffLabels(engine::GameObject& flight, const std::vector<engine::Rect>& labels);
    // The boss's entrance.
    void ShowBossInfoView();
    void ShowBossHpPanel(Boss& created);
    void BossEntrance(Boss& created, engine::GameObject& flight);

    engine::Routine OutfitsCountdown();
    void StartViewPulse(engine::GameObject* button, engine::Tween& pulse, bool on);
    // Saved: written only by their setters, which save them.
    int level = 1;
    int score = 0;
    int coinNum = 0;
    int killNum = 0;
    int playNum = 0;
    int shootHeadNum = 0;
    bool isOpenShareView = false;
    int experienceID = 0;

    engine::RoutineId outfitsTimer_;
};

}  // namespace game
