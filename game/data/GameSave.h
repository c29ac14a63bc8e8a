#pragma once
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/resources/Platform.h"
#include "engine/scene/Component.h"
#include "game/data/DataConfig.h"

namespace engine {
class KeyValueStore;
class Random;
}  // namespace engine

namespace game {

// The player's progress in the saved store: item states, reward flags, play
// days, daily spins and the counters of the other screens. Every property reads
// its key with the in-memory value as the default and writes its key at once.
class GameSave : public engine::Component {
public:
    static constexpr std::string_view TYPE_NAME = "GameSave";
    static constexpr int REWARD_FLAG_NUM = DataConfig::HIT_AND_KILL_MAX;
    static constexpr int NICK_NAME_MIN = 100000;  // included
    static constexpr int NICK_NAME_MAX = 999999;  // excluded

    using GunStates = std::array<int, DataConfig::GUN_NUM>;
    using OutfitStates = std::array<int, DataConfig::OUTFITD_NUM>;
    using RewardFlags = std::array<int, REWARD_FLAG_NUM>;

    static engine::Handle<GameSave> _instance;

    void Awake() override;
    void OnDestroy() override;

    // Called by the run controller every time the game scene is set up.
    void LoadSave();

    // Per-run counters.
    int KillNumOfInnings();
    void SetKillNumOfInnings(int value);
    int ShootHeadOfInnings();
    // Records a new best first.
    void SetShootHeadOfInnings(int value);
    int FiresNumOfInnings();
    void SetFiresNumOfInnings(int value);
    int AddLevelOfInnings();
    void SetAddLevelOfInnings(int value);
    int GainHelmetNumOfInnings();
    void SetGainHelmetNumOfInnings(int value);
    int RevivePlayerNumOfInnings();
    void SetRevivePlayerNumOfInnings(int value);
    bool IsGainHelmetBtnOfInnings();
    void SetIsGainHelmetBtnOfInnings(bool value);

    int BestShootHeadOfInnings();
    void SetBestShootHeadOfInnings(int value);
    int DieEnemyNum();
    void SetDieEnemyNum(int value);
    int AchievementNum();
    // Stores the running total; raises the rank by at most one.
    void SetAchievementNum(int value);
    int AchievementLevel();
    void SetAchievementLevel(int value);
    // Reads its key with the default 0.
    int BestScore();
    void SetBestScore(int value);
    // Memory only on read; LoadSave fills it.
    int ShootNum() const { return shootNum; }
    void SetShootNum(int value);
    // Computed by LoadSave; not saved under a key of its own.
    int PlayDays() const { return playDays; }
    void SetPlayDays(int value) { playDays = value; }
    std::string NickName();
    void SetNickName(const std::string& value);
    int BlackListNum();
    void SetBlackListNum(int value);
    int BlackListState();
    void SetBlackListState(int value);
    int LastRewardedKillNum();
    void SetLastRewardedKillNum(int value);
    int LastRewardedShootHeadNum();
    void SetLastRewardedShootHeadNum(int value);
    int LastUnlockGunID();
    void SetLastUnlockGunID(int value);
    int LastUnlockOutfitsID();
    void SetLastUnlockOutfitsID(int value);
    int LastUseOutfitsID();
    void SetLastUseOutfitsID(int value);
    int ExperienceOutfitsID();
    void SetExperienceOutfitsID(int value);
    float ExperienceOutfitsTime();
    void SetExperienceOutfitsTime(float value);
    int TurntableFreeNum();
    void SetTurntableFreeNum(int value);

    // Array properties: memory only, except that writing a reward-flag array
    // also writes its 17 keys.
    const OutfitStates& OutfitsGoodsAData() const { return outfitsGoodsAData; }
    void SetOutfitsGoodsAData(const OutfitStates& value) { outfitsGoodsAData = value; }
    const GunStates& GunGoodsAData() const { return gunGoodsAData; }
    void SetGunGoodsAData(const GunStates& value) { gunGoodsAData = value; }
    const RewardFlags& KillNumAReceiveData() const { return killNumAReceiveData; }
    void SetKillNumAReceiveData(const RewardFlags& value);
    const RewardFlags& HeadShotAReceiveData() const { return headShotAReceiveData; }
    void SetHeadShotAReceiveData(const RewardFlags& value);
    const RewardFlags& LevelAReceiveData() const { return levelAReceiveData; }
    void SetLevelAReceiveData(const RewardFlags& value);

    // The gun in use: the first gun in state USE; 1 when none is.
    int GetGunID() const;
    // The outfit to wear: the highest-numbered in state USE, else the trial
    // outfit, else the last one worn.
    int GetOutfitsID();
    // USE demotes every other gun in USE to HAVE first.
    void SetGunGoodsAData(int gunID, int state);
    // USE or EXPERIENCE demotes every outfit in USE to HAVE first.
    void SetOutfitsGoodsAData(int outfitsID, int state);
    // Straight from the store.
    int GetOutfitsGoodsAData(int outfitsID) const;
    // Re-reads the gun states; counts the guns in HAVE or USE.
    int GetUnlockGunsNum();
    // A random gun in NO_HAVE (1-based); -1 when there is none.
    int GetNoHaveGunID();
    // 0-based indices of the guns in NO_HAVE that the black list unlocks.
    std::vector<int> GetLuckdrawGunID() const;
    void TestingBestScore(int score);
    void TestingBestShootHeadOfInnings(int n);

    // Flags are stored as 1 and 0; only 1 reads as true.
    bool GetBool(std::string_view key, bool fallback) const;
    void SetBool(std::string_view key, bool value);
    static bool GetBool(const engine::KeyValueStore& store, std::string_view key, bool fallback);
    static void SetBool(engine::KeyValueStore& store, std::string_view key, bool value);

    // The first-play date as stored.
    const std::string& FastPlayDate() const { return fastPlayDate; }

    // Seams: the local clock and the balance tables (the engine's platform and
    // the process-wide tables unless set).
    std::function<engine::LocalDateTime()> localNow;
    const DataConfig* dataConfig = nullptr;

private:
    engine::KeyValueStore& Store() const;
    const DataConfig& Tables() const;
    int ReadInt(std::string_view key, int& field);
    void WriteInt(std::string_view key, int& field, int value);
    void WriteRewardFlags(std::string_view prefix, RewardFlags& field, const RewardFlags& value);
    void ReadRewardFlags(std::string_view prefix, RewardFlags& field);
    int ComputePlayDays(bool firstPlay);

    OutfitStates outfitsGoodsAData{};
    GunStates gunGoodsAData{};
    RewardFlags killNumAReceiveData{};
    RewardFlags headShotAReceiveData{};
    RewardFlags levelAReceiveData{};
    std::string fastPlayDate;
    int playDays = 0;

    int killNumOfInnings = 0;
    int shootHeadOfInnings = 0;
    int firesNumOfInnings = 0;
    int addLevelOfInnings = 0;
    int gainHelmetNumOfInnings = 0;
    int revivePlayerNumOfInnings = 0;
    bool isGainHelmetBtnOfInnings = false;
    int bestShootHeadOfInnings = 0;
    int dieEnemyNum = 0;
    int achievementNum = 0;
    int achievementLevel = 0;
    int bestScore = 0;
    int shootNum = 0;
    std::string nickName;
    int blackListNum = 1;
    int blackListState = 0;
    int lastRewardedKillNum = 0;
    int lastRewardedShootHeadNum = 0;
    int lastUnlockGunID = 0;
    int lastUnlockOutfitsID = 1;
    int lastUseOutfitsID = 1;
    int experienceOutfitsID = 0;
    float experienceOutfitsTime = 0;
    int turntableFreeNum = 0;
};

}  // namespace game
