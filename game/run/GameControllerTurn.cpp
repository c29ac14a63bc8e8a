/*
 * Runs the turns of a run: the start, the exchange of shots, the arrival of enemies and the boss,
 * scoring, and the ways a run ends or its scene reloads. TestingEnemyDie is the hub: isHit decides
 * whether the opponent shoots back, or the gunman climbs while the next opponent arrives. Which
 * kind arrives depends on exp against maxExp, and currentStepsNum tells which flight it stands on.
 * Tween callbacks reach scene objects through handles, so an object destroyed in mid-animation is
 * skipped. Level changes go through Reload, which fades to the cover before it loads the scene.
 */
#include <cmath>

#include "engine/Engine.h"
#include "engine/automation/RunRecorder.h"
#include "engine/resources/Platform.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Sprite.h"
#include "game/combat/Boss.h"
#include "game/combat/Enemy.h"
#include "game/combat/GunController.h"
#include "game/data/DataConfig.h"
#include "game/data/GameSave.h"
#include "game/data/LocalizationManager.h"
#include "game/meta/HelmetCtrl.h"
#include "game/meta/TreasureBoxCtrl.h"
#include "game/net/WeekBest.h"
#include "game/run/GameController.h"
#include "game/run/Map.h"
#include "game/sdk/AttributionUtil.h"
#include "game/sdk/SDKCtrl.h"
#include "game/ui/AudioCtrl.h"
#include "game/ui/FullScreenCover.h"
#include "game/ui/UIController.h"

namespace game {
namespace {

// Returns -1 for an object flipped in x and 1 otherwise, null included, so callers can multiply x
// positions by it without a check.
float FacingOf(const engine::GameObject* object) {
    return object && object->LocalScale().x < 0 ? -1.0f : 1.0f;
}

}  // namespace

// Swaps the menu views for the play views and makes the first turn by way of TestingEnemyDie. It
// does not set isStartGame, so ClickTouchPanel ignores touches until StartGame or a resume from
// pause sets it.
void GameController::clickStartBtn() {
    if (AudioCtrl* audio = AudioCtrl::Instance()) audio->PlayClickBtnAudio();
    SetActive(outfitsView, false);
    SetActive(shopView, false);
    if (HelmetCtrl* helmets = HelmetCtrl::_instance.Get()) helmets->StartGameInitHelmet();

    SetPlayNum(playNum + 1);
    SetActive(startView, false);
    if (engine::GameObject* logo = logoTitel.Get()) {
        if (auto* sprite = logo->GetComponent<engine::Sprite>()) {
            engine::Handle<engine::Sprite> handle(sprite);
            engine().Tweens().FromTo(
                sprite->Id(), 1.0f, 0.0f,
                [handle](float a) {
                    if (auto* s = handle.Get()) s->SetAlpha(a);
                },
                0.1f);
        }
    }

    // A run opens as if the gunman had just hit: the first enemy, a new flight, the first climb.
    isHit = true;
    // Needs isHit set just above: with it false this call would take the shoot-back branch and
    // create neither an enemy nor steps.
    TestingEnemyDie();

    SetActive(scoreLabel, true);
    SetActive(userView, true);
    SetActive(pauseBtn, true);
    SetActive(bestLabel, false);
    if (TreasureBoxCtrl* boxes = TreasureBoxCtrl::_instance.Get()) boxes->StartShowTreasureBox();
    if (GunController* gun = gunCtrl.Get(); gun && gun->IsExperience()) SetActive(bulletBar, true);

    // The saved flag is set together with the view, so the share view is offered here once, at the
    // start of a run on level 6.
    if (level == 6 && !IsOpenShareView()) {
        if (UIController* ui = UIController::_instance.Get()) ui->CreateShareView();
        SetIsOpenShareView(true);
    }
}

// A touch fires only when the run has started, an opponent exists and its gun is lowered. Touches
// during an opponent's entrance or shot are dropped, not queued.
void GameController::ClickTouchPanel() {
    if (!isStartGame) return;
    if (!Opponent() || !OpponentGunLowered()) return;
    if (GunController* gun = gunCtrl.Get()) gun->StartShoot();
}

// Settles one turn from isHit. On a miss the opponent shoots and nothing moves up. On a hit a
// living boss climbs, or a new opponent is made, and then the stairs grow and the gunman climbs
// one flight.
void GameController::TestingEnemyDie() {
    if (!isHit) {
        // The boss is asked first, so once it exists it is the one that shoots.
        if (Boss* b = boss.Get()) {
            b->ShootPlayer();
        } else if (Enemy* e = enemy.Get()) {
            e->ShootPlayer();
        }
        return;
    }
    if (Boss* b = boss.Get(); b && !b->isDie) b->UpTheSteps();
    // With maxExp 5, a hit at exp 4 brings another enemy and a hit at exp 5 brings the boss. Once
    // the boss handle is set, later hits create no opponent, and the same boss goes on climbing.
    if (exp < maxExp) {
        CreateEnemy();
    } else if (!boss) {
        CreateBoss();
    }
    CreateSteps();
    ChangeStepsColor();
    if (GunController* gun = gunCtrl.Get()) gun->UpTheSteps();
    // Counted last because CreateEnemy and CreateBoss look up flight currentStepsNum + 1. Raising
    // it earlier would put the opponent one flight too high.
    currentStepsNum += 1;
}

// Places an enemy off to the side at the height of the next flight's top step and slides it to its
// shooting spot. If the container, the flight or its steps are missing, it returns before enemy
// and enemyNum change.
void GameController::CreateEnemy() {
    engine::GameObject* container = enemyA.Get();
    engine::GameObject* flight = Flight(currentStepsNum + 1);
    if (!container || !flight || flight->ChildCount() == 0) return;
    engine::GameObject* object = engine().Instantiate(enemyPrf, container);
    if (!object) return;
    Enemy* created = object->GetComponent<Enemy>();
    if (!created) return;
    enemy = created;
    enemyNum += 1;
    created->SetEnemyID(enemyNum);

    // On the top step of the flight above the one being climbed, facing the gunman.
    const float s = FacingOf(player.Get());
    // Child 0 is the top step. The sum leaves the flight's scale out, which is harmless for a
    // flight flipped in x because just y and z are used.
    const engine::Vec3 top = flight->Child(0)->LocalPosition() + flight->LocalPosition();
    object->SetLocalPosition({-400 * s, top.y, top.z});
    object->SetLocalScale({-s, 1, 1});
    const Map* map = flight->GetComponent<Map>();
    const float shootX = map ? map->enemyShootX : 0;
    // enemyShootX is measured in the flight's own coordinates, so it is negated and turned by the
    // gunman's facing. A top step at x 240 gives 240 - 360 + 40 = -80: with s 1 the enemy slides
    // from -400 to 80, with s -1 from 400 to -80.
    engine::DoLocalMoveX(*object, -shootX * s, 0.4f);
}

// Brings in the boss in place of an enemy. The panel and the sound start first; the boss is then
// set up with its hit points and ID before ShowBossHpPanel and BossEntrance animate it.
void GameController::CreateBoss() {
    engine::GameObject* container = enemyA.Get();
    engine::GameObject* flight = Flight(currentStepsNum + 1);
    if (!container || !flight || flight->ChildCount() == 0) return;

    ShowBossInfoView();
    if (AudioCtrl* audio = AudioCtrl::Instance()) audio->PlayLikeABoss();

    engine::GameObject* object = engine().Instantiate(bossPrf, container);
    Boss* created = object ? object->GetComponent<Boss>() : nullptr;
    if (!created) return;
    // Drops the last enemy's handle so that code asking for the enemy first, as RunState does,
    // finds the boss.
    enemy.Reset();
    boss = created;
    created->init();
    created->initHp(bossHp);
    created->setBossID(bossID);
    ShowBossHpPanel(*created);
    BossEntrance(*created, *flight);
}

// The boss panel springs open, its light fades, then it slides up and fills its bar.
void GameController::ShowBossInfoView() {
    SetActive(levelPanel, false);
    engine::GameObject* view = bossInfoView.Get();
    if (!view) return;
    view->SetActive(true);
    view->SetLocalScale({0, 0, 1});
    // Overshoots to 1.1 in 0.3 s and settles at 1.0 in another 0.1 s. The slide in ShowBossHpPanel
    // waits 0.6 s, so it begins after the spring has ended.
    engine()
        .Tweens()
        .Sequence(view->Id())
        .Append(engine::DoScale(*view, 1.1f, 0.3f))
        .Append(engine::DoScale(*view, 1.0f, 0.1f));
    if (engine::GameObject* light = view->Find("BossLight")) engine::DoScale(*light, 0.0f, 0.5f).SetDelay(0.8f);
}

void GameController::ShowBossHpPanel(Boss& created) {
    engine::GameObject* view = bossInfoView.Get();
    if (!view) return;
    if (engine::GameObject* name = view->Find("BossNameLabel")) {
        const BossData* row = DataConfig::Instance().BossAt(bossID);
        if (auto* label = name->GetComponent<engine::Label>(); label && row)
            label->SetText(LocalizationManager::GetInstance().GetValue(row->name));
    }
    engine::Handle<Boss> handle(&created);
    engine::Tween entrance =
        engine().Tweens().Sequence(view->Id()).AppendInterval(0.6f).Append(engine::DoLocalMoveY(*view, 436, 0.5f));
    if (engine::GameObject* panel = view->Find("BossHPBarPanel")) entrance.Append(engine::DoScale(*panel, 1.0f, 0.2f));
    if (engine::GameObject* barObject = view->Find("BossHPBarPanel/BossHPBar")) {
        if (auto* bar = barObject->GetComponent<engine::ProgressBar>()) {
            engine::Handle<engine::ProgressBar> barHandle(bar);
            entrance.Append(engine().Tweens().FromTo(
                bar->Id(), 0.0f, 1.0f,
                [barHandle](float v) {
                    if (auto* b = barHandle.Get()) b->SetValue(v);
                },
                0.5f));
        }
    }
    // Runs after the fill because the tween writes the bar's value from 0 to 1 on each update and
    // would overwrite an earlier one.
    entrance.AppendCallback([handle] {
        if (Boss* b = handle.Get()) b->UpdateHpUI();
    });
}

// From off the stairs, a spinning jump onto the top step of the flight above;
// it lands with dust and a word, while a red door opens behind it.
void GameController::BossEntrance(Boss& created, engine::GameObject& flight) {
    engine::GameObject& object = created.gameObject();
    const float s = FacingOf(player.Get());
    engine::GameObject& topStep = *flight.Child(0);
    const engine::Vec3 top = topStep.LocalPosition() + flight.LocalPosition();
    // Where the top step's picture begins: the boss lands 40 in from that edge,
    // which is where an enemy on this flight stands. Step pictures hang off
    // their pivot, so the edge is measured from it rather than from the middle.
    const auto* stepSprite = topStep.GetComponent<engine::Sprite>();
    // With no sprite the step is taken as one STEP wide about its middle, so its edge is 20 left
    // of its position. For a 720 wide picture with pivot 0.5 at x 240 the edge is 240 - 360 =
    // -120, and the boss lands at 80 * s.
    const float stepLeft =
        topStep.LocalPosition().x - (stepSprite ? stepSprite->pivot.x * stepSprite->Size().x : Map::STEP / 2);
    const auto* iconSprite = created.bossIcon ? created.bossIcon->GetComponent<engine::Sprite>() : nullptr;
    const float h = iconSprite ? iconSprite->Size().y : 0;

    object.SetLocalPosition({-400 * s, top.y + 50, top.z});
    object.SetLocalScale({-s, 1, 1});
    // The jump ends one picture height above the step; the completion code below brings the boss
    // down the rest of the way.
    created.jump = engine::DoLocalJump(object, {-(stepLeft + 40) * s, top.y + h, top.z}, 50, 1, 0.8f)
                       .SetEase(engine::Ease::Linear);
    // It turns about its middle: the picture and gun hang half its height below the pivot while it spins.
    const engine::Vec3 half{0, h / 2, 0};
    for (engine::GameObject* part : {created.bossIcon.Get(), created.gunIcon.Get()}) {
        if (part) part->SetLocalPosition(part->LocalPosition() - half);
    }
    engine::Handle<Boss> handle(&created);
    // Lasts as long as the jump, 0.8 s, so the boss is upright and over the step when the callback
    // runs. The sign makes it spin according to the side it comes from.
    engine::DoLocalRotate(object, -360 * s, 0.8f, engine::RotateMode::Add).OnComplete([handle, half] {
        Boss* b = handle.Get();
        if (!b) return;
        // Moves the parts up and the boss down by the same half height, so nothing appears to
        // shift. With h 100 the boss goes from top.y + 100 to top.y + 50, and the short drop below
        // covers the last 50 to top.y.
        for (engine::GameObject* part : {b->bossIcon.Get(), b->gunIcon.Get()}) {
            if (part) part->SetLocalPosition(part->LocalPosition() + half);
        }
        engine::GameObject& landed = b->gameObject();
        landed.SetLocalPosition(landed.LocalPosition() - half);
        engine::DoLocalMoveY(landed, landed.LocalPosition().y - half.y, 0.1f).OnComplete([handle] {
            Boss* standing = handle.Get();
            UIController* ui = UIController::_instance.Get();
            if (!standing || !ui) return;
            ui->CreateGroundDust(standing->gameObject());
            ui->CreateDialogBar(standing->gameObject());
        });
    });

    // The door waits beyond the side the boss comes from, slides in by 100, stays 0.5 s and slides
    // back. Multiplying its x scale by s keeps the prefab's size while mirroring it.
    UIController* ui = UIController::_instance.Get();
    if (engine::GameObject* door = ui ? ui->CreateRedDoor() : nullptr) {
        door->SetLocalPosition({-460 * s, top.y, 0});
        engine::Vec3 scale = door->LocalScale();
        scale.x *= s;
        door->SetLocalScale(scale);
        engine()
            .Tweens()
            .Sequence(door->Id())
            .Append(engine::DoLocalMoveX(*door, -360 * s, 0.5f))
            .AppendInterval(0.5f)
            .Append(engine::DoLocalMoveX(*door, -460 * s, 0.5f));
    }
}

std::string GameController::GetBossSpriteName() const {
    return "boss_" + std::to_string(bossID);
}

// Table colours count from 1 and the result from 0, so colorNum 3 gives 2. A boss without a row
// gets 0, the same as colorNum 1.
int GameController::GetBossSignColorNum() const {
    const BossData* row = DataConfig::Instance().BossAt(bossID);
    return row ? row->colorNum - 1 : 0;
}

int GameController::GetBossGunNum() const {
    const BossData* row = DataConfig::Instance().BossAt(bossID);
    return row ? row->gunNum : 1;
}

// The total is raised before the best score, the week's record and the label are updated, since
// those three read it back through Score().
void GameController::AddScore(int _score, bool ishead) {
    if (UIController* ui = UIController::_instance.Get()) ui->CreateScoreLabel(_score, ishead);
    SetScore(Score() + _score);
    if (GameSave* save = GameSave::_instance.Get()) save->TestingBestScore(Score());
    WeekBest::Note(engine().Store(), engine().GetPlatform().Now(), Score());
    RefreshScoreLabel();
}

// Only adds to exp; the next TestingEnemyDie after a hit compares it with maxExp, and UpdateUI
// draws it on the level bar.
void GameController::AddExp(int e) {
    exp += static_cast<float>(e);
}

void GameController::StartGame() {
    isStartGame = true;
}

// Sets the flag that also stops the camera's follow, closes the record if a recorder service is
// present, then opens the game over view. Without a save the record gets 0 kills.
void GameController::GameOver() {
    isGameOver = true;
    // The run's record ends here, with what the run claims.
    if (auto* recorder = engine().FindService<engine::RunRecorder>()) {
        GameSave* save = GameSave::_instance.Get();
        recorder->RunEnded({Score(), level, save ? save->KillNumOfInnings() : 0, CoinNum()});
    }
    if (UIController* ui = UIController::_instance.Get()) ui->OpenGameOverView();
}

// A win ends play through the same flag as a loss, but closes no record and opens no view here.
void GameController::GameSuccess() {
    isGameOver = true;
}

// Reports the level just finished, so the event goes out before SetLevel raises the number.
// CleanOfInningsData is not called here, so this step itself leaves the score and the per-run
// counters as they are.
void GameController::NextLevelGame() {
    if (AttributionUtil* events = AttributionUtil::Instance()) events->AddLevelEvent(level);
    SetLevel(level + 1);
    if (GameSave* save = GameSave::_instance.Get()) save->SetAddLevelOfInnings(save->AddLevelOfInnings() + 1);
    Reload();
    if (SDKCtrl* sdk = SDKCtrl::_instance.Get()) {
        if (AudienceWork* ads = sdk->audienceWork.Get()) ads->ShowInterstitial({}, "guo_guan_cha_ping");
    }
}

void GameController::Reload() {
    SetActive(bossInfoView, false);
    // Undoes the scale of 0 or 0.5 that a pause or a resume leaves behind.
    engine().Time().SetTimeScale(1);
    engine::GameObject* cover = flashBlack.Get();
    engine::Sprite* sprite = cover ? cover->GetComponent<engine::Sprite>() : nullptr;
    // Without a cover sprite there is nothing to fade, so the scene loads at once.
    if (!sprite) {
        engine().Scenes().LoadSceneAsync(SCENE_NAME);
        return;
    }
    cover->SetActive(true);
    if (auto* onTop = cover->GetComponent<FullScreenCover>()) onTop->RaiseAboveAll();
    engine::Handle<engine::Sprite> handle(sprite);
    // The completion callback keeps the engine rather than this controller, so it does not depend
    // on the controller outliving the fade.
    engine::Engine* host = &engine();
    engine()
        .Tweens()
        .FromTo(
            sprite->Id(), 0.0f, 1.0f,
            [handle](float a) {
                if (auto* s = handle.Get()) s->SetAlpha(a);
            },
            0.2f)
        .SetEase(engine::Ease::Linear)
        .OnComplete([host] { host->Scenes().LoadSceneAsync(SCENE_NAME); });
}

// Resets what is counted over one run: the score, the save's per-run counters and the gun's
// experience mode. The level, coins and best score are not touched here.
void GameController::CleanOfInningsData() {
    SetScore(0);
    if (GameSave* save = GameSave::_instance.Get()) {
        save->SetFiresNumOfInnings(0);
        save->SetKillNumOfInnings(0);
        save->SetAddLevelOfInnings(0);
        save->SetGainHelmetNumOfInnings(0);
        save->SetRevivePlayerNumOfInnings(0);
        save->SetShootHeadOfInnings(0);
        save->SetIsGainHelmetBtnOfInnings(false);
    }
    if (GunController* gun = gunCtrl.Get()) gun->SetIsExperience(false);
}

void GameController::LoadMenu() {
    engine().Scenes().LoadScene("menu");
    engine().Time().SetTimeScale(1);
}

// Freezes the clock without setting isPause. PauseGame goes by the clock, so its next call after
// this one resumes play.
void GameController::timezazo() {
    engine().Time().SetTimeScale(0);
}

}  // namespace game
