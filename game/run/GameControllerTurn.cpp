#include <cmath>

#include "engine/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Sprite.h"
#include "game/combat/Boss.h"
#include "game/combat/Enemy.h"
#include "game/combat/GunController.h"
#include "game/data/DataConfig.h"
#include "game/data/GameSave.h"
#include "game/meta/HelmetCtrl.h"
#include "game/meta/TreasureBoxCtrl.h"
#include "game/run/GameController.h"
#include "game/run/Map.h"
#include "game/sdk/AttributionUtil.h"
#include "game/sdk/SDKCtrl.h"
#include "game/ui/AudioCtrl.h"
#include "game/ui/UIController.h"

namespace game {
namespace {

float FacingOf(const engine::GameObject* object) {
    return object && object->LocalScale().x < 0 ? -1.0f : 1.0f;
}

}  // namespace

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
    TestingEnemyDie();

    SetActive(scoreLabel, true);
    SetActive(userView, true);
    SetActive(bestLabel, false);
    if (TreasureBoxCtrl* boxes = TreasureBoxCtrl::_instance.Get()) boxes->StartShowTreasureBox();
    if (GunController* gun = gunCtrl.Get(); gun && gun->IsExperience()) SetActive(bulletBar, true);

    if (level == 6 && !IsOpenShareView()) {
        if (UIController* ui = UIController::_instance.Get()) ui->CreateShareView();
        SetIsOpenShareView(true);
    }
}

void GameController::ClickTouchPanel() {
    if (!isStartGame) return;
    if (!Opponent() || !OpponentGunLowered()) return;
    if (GunController* gun = gunCtrl.Get()) gun->StartShoot();
}

void GameController::TestingEnemyDie() {
    if (!isHit) {
        if (Boss* b = boss.Get()) {
            b->ShootPlayer();
        } else if (Enemy* e = enemy.Get()) {
            e->ShootPlayer();
        }
        return;
    }
    if (Boss* b = boss.Get(); b && !b->isDie) b->UpTheSteps();
    if (exp < maxExp) {
        CreateEnemy();
    } else if (!boss) {
        CreateBoss();
    }
    CreateSteps();
    ChangeStepsColor();
    if (GunController* gun = gunCtrl.Get()) gun->UpTheSteps();
    currentStepsNum += 1;
}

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
    const engine::Vec3 top = flight->Child(0)->LocalPosition() + flight->LocalPosition();
    object->SetLocalPosition({-400 * s, top.y, top.z});
    object->SetLocalScale({-s, 1, 1});
    const Map* map = flight->GetComponent<Map>();
    const float shootX = map ? map->enemyShootX : 0;
    engine::DoLocalMoveX(*object, -shootX * s, 0.4f);
}

// The boss and its entrance arrive with the boss's own work; until then, once
// the bar is full no opponent comes. The dead enemy is no longer the opponent.
void GameController::CreateBoss() {
    enemy.Reset();
}

std::string GameController::GetBossSpriteName() const {
    return "boss_" + std::to_string(bossID);
}

int GameController::GetBossSignColorNum() const {
    const BossData* row = DataConfig::Instance().BossAt(bossID);
    return row ? row->colorNum - 1 : 0;
}

int GameController::GetBossGunNum() const {
    const BossData* row = DataConfig::Instance().BossAt(bossID);
    return row ? row->gunNum : 1;
}

void GameController::AddScore(int _score, bool ishead) {
    if (UIController* ui = UIController::_instance.Get()) ui->CreateScoreLabel(_score, ishead);
    SetScore(Score() + _score);
    if (GameSave* save = GameSave::_instance.Get()) save->TestingBestScore(Score());
    RefreshScoreLabel();
}

void GameController::AddExp(int e) {
    exp += static_cast<float>(e);
}

void GameController::StartGame() {
    isStartGame = true;
}

void GameController::GameOver() {
    isGameOver = true;
    if (UIController* ui = UIController::_instance.Get()) ui->OpenGameOverView();
}

void GameController::GameSuccess() {
    isGameOver = true;
}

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
    engine().Time().SetTimeScale(1);
    engine::GameObject* cover = flashBlack.Get();
    engine::Sprite* sprite = cover ? cover->GetComponent<engine::Sprite>() : nullptr;
    if (!sprite) {
        engine().Scenes().LoadSceneAsync(SCENE_NAME);
        return;
    }
    cover->SetActive(true);
    engine::Handle<engine::Sprite> handle(sprite);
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

void GameController::timezazo() {
    engine().Time().SetTimeScale(0);
}

}  // namespace game
