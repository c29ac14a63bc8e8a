/*
 * Keeps the player's progress in the engine's key-value store, with the members as a copy in
 * memory. LoadSave fills the item states, play days and reward flags, applies the first-play
 * defaults and refills the daily spins, so it has to run before the item choices mean anything.
 * After that most scalar getters go back to the store, while GetGunID and the gun draws work on
 * the arrays in memory. WriteInt and the item state setters change member and store together.
 * IS_FAST_PLAY, read by LoadSave and written by OnDestroy, tells a first play from later ones.
 */
#include "game/data/GameSave.h"

#include <cstdlib>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resources/Platform.h"
#include "engine/storage/KeyValueStore.h"
#include "game/data/SaveDate.h"
#include "game/data/SaveKeys.h"

namespace game {

engine::Handle<GameSave> GameSave::_instance;

void GameSave::Awake() {
    // A later GameSave simply takes the handle over from an earlier one.
    _instance = this;
}

void GameSave::OnDestroy() {
    // From the first time the scene goes away, the next start is no longer a first play.
    Store().SetInt(SaveKeys::IS_FAST_PLAY, 1);
    // Cleared only while it still points here; if a newer GameSave woke before this one was
    // destroyed, its handle must survive.
    if (_instance.Get() == this) _instance.Reset();
}

engine::KeyValueStore& GameSave::Store() const {
    return engine().Store();
}

const DataConfig& GameSave::Tables() const {
    // A table set through dataConfig is not owned here and has to outlive its use.
    return dataConfig ? *dataConfig : DataConfig::Instance();
}

int GameSave::ReadInt(std::string_view key, int& field) {
    // The member is the default, so an absent key gives the last value held in memory:
    // blackListNum starts at 1 and reads as 1 until something is stored.
    field = Store().GetInt(key, field);
    return field;
}

void GameSave::WriteInt(std::string_view key, int& field, int value) {
    field = value;
    Store().SetInt(key, value);
}

void GameSave::LoadSave() {
    auto& store = Store();
    // The flag becomes 1 only in OnDestroy, so until then another LoadSave takes the first-play
    // branches again, including the new nickname.
    const bool firstPlay = store.GetInt(SaveKeys::IS_FAST_PLAY, 0) == 0;

    // 1, 2: item states; a first play wears outfit 1 and holds gun 1.
    for (int n = 0; n < DataConfig::OUTFITD_NUM; ++n) {
        // Slot n belongs to outfit n + 1: outfit 1 sits in slot 0 and under the key indexed 0.
        // Guns follow the same rule.
        outfitsGoodsAData[n] = store.GetInt(SaveKeys::Indexed(SaveKeys::OUTFITS_GOODS_PREFIX, n), 0);
    }
    if (firstPlay) {
        // This comes after the loop, which would otherwise overwrite the starting outfit with the
        // stored state.
        outfitsGoodsAData[0] = DataConfig::USE;
        store.SetInt(SaveKeys::Indexed(SaveKeys::OUTFITS_GOODS_PREFIX, 0), DataConfig::USE);
    }
    for (int n = 0; n < DataConfig::GUN_NUM; ++n) {
        gunGoodsAData[n] = store.GetInt(SaveKeys::Indexed(SaveKeys::GUN_GOODS_PREFIX, n), 0);
    }
    if (firstPlay) {
        gunGoodsAData[0] = DataConfig::USE;
        store.SetInt(SaveKeys::Indexed(SaveKeys::GUN_GOODS_PREFIX, 0), DataConfig::USE);
    }

    // 3: first play: today at midnight, a new nickname.
    if (firstPlay) {
        // Midnight makes the play day change with the calendar day and not at the hour of the
        // first start. It has to be set before ComputePlayDays, which on a first play takes the
        // date from this member.
        fastPlayDate = SaveDate::From(localNow ? localNow() : engine().GetPlatform().LocalNow()).Midnight().ToString();
        store.SetString(SaveKeys::FAST_PLAY_DATE, fastPlayDate);
        SetNickName(std::to_string(engine().Rng().Range(NICK_NAME_MIN, NICK_NAME_MAX)));
    }

    // 4: play days.
    playDays = ComputePlayDays(firstPlay);

    // 5: daily reset of the free spins.
    if (store.GetInt(SaveKeys::LAST_DAY, 0) != playDays) SetTurntableFreeNum(DataConfig::TURNTABLE_FREE_NUM);
    // LAST_DAY holds a play day number, not a date, and is updated only after the comparison. Play
    // days start at 1, so the default 0 differs from them and the very first load grants the spins
    // too.
    store.SetInt(SaveKeys::LAST_DAY, playDays);

    // 6: reward flags.
    ReadRewardFlags(SaveKeys::KILL_NUM_RECEIVE_PREFIX, killNumAReceiveData);
    ReadRewardFlags(SaveKeys::HEAD_SHOT_RECEIVE_PREFIX, headShotAReceiveData);
    ReadRewardFlags(SaveKeys::LEVEL_RECEIVE_PREFIX, levelAReceiveData);

    // 7.
    shootNum = store.GetInt(SaveKeys::SHOOT_NUM, 0);
    // These reads default to 0 and not to the member, so a missing key resets the value in memory.
    achievementNum = store.GetInt(SaveKeys::ACHIEVEMENT_NUM, 0);
    achievementLevel = store.GetInt(SaveKeys::ACHIEVEMENT_LEVEL, 0);
}

// Counts from the midnight of the first play, which is itself day 1. With a first play on Monday,
// Tuesday 09:00 is 33 hours or 118800 seconds later; divided by 86400 that gives 1, plus 1 makes
// day 2.
int GameSave::ComputePlayDays(bool firstPlay) {
    auto& store = Store();
    const SaveDate now = SaveDate::From(localNow ? localNow() : engine().GetPlatform().LocalNow());
    // On a first play LoadSave has just set the date, so only later plays read it from the store.
    if (!firstPlay) fastPlayDate = store.GetString(SaveKeys::FAST_PLAY_DATE, "");
    auto first = SaveDate::Parse(fastPlayDate);
    if (!first) {
        // Never lose what was there: keep it aside and start counting from today.
        if (store.HasKey(SaveKeys::FAST_PLAY_DATE)) store.SetString(SaveKeys::FAST_PLAY_DATE_BACKUP, fastPlayDate);
        engine::Log::Warning("GameSave: the first-play date \"" + fastPlayDate + "\" cannot be read; kept under \"" +
                             std::string(SaveKeys::FAST_PLAY_DATE_BACKUP) + "\", counting play days from today");
        // The replacement date is stored as well, so the next load parses it and does not start
        // over.
        first = now.Midnight();
        fastPlayDate = first->ToString();
        store.SetString(SaveKeys::FAST_PLAY_DATE, fastPlayDate);
    }
    // The absolute value keeps the count at 1 or more even when the clock stands before the stored
    // date.
    const long long seconds = std::llabs(now.ToSeconds() - first->ToSeconds());
    return static_cast<int>(seconds / 86400) + 1;
}

void GameSave::ReadRewardFlags(std::string_view prefix, RewardFlags& field) {
    // Each flag has a key of its own, and one never written reads as 0.
    for (int n = 0; n < REWARD_FLAG_NUM; ++n) field[n] = Store().GetInt(SaveKeys::Indexed(prefix, n), 0);
}

void GameSave::WriteRewardFlags(std::string_view prefix, RewardFlags& field, const RewardFlags& value) {
    field = value;
    // Changing a single flag still rewrites the whole array, so callers have to pass the other
    // flags with their current values.
    for (int n = 0; n < REWARD_FLAG_NUM; ++n) Store().SetInt(SaveKeys::Indexed(prefix, n), field[n]);
}

void GameSave::SetKillNumAReceiveData(const RewardFlags& value) {
    WriteRewardFlags(SaveKeys::KILL_NUM_RECEIVE_PREFIX, killNumAReceiveData, value);
}
void GameSave::SetHeadShotAReceiveData(const RewardFlags& value) {
    WriteRewardFlags(SaveKeys::HEAD_SHOT_RECEIVE_PREFIX, headShotAReceiveData, value);
}
void GameSave::SetLevelAReceiveData(const RewardFlags& value) {
    WriteRewardFlags(SaveKeys::LEVEL_RECEIVE_PREFIX, levelAReceiveData, value);
}

// Scalar properties.
int GameSave::KillNumOfInnings() {
    return ReadInt(SaveKeys::KILL_NUM_OF_INNINGS, killNumOfInnings);
}
void GameSave::SetKillNumOfInnings(int v) {
    WriteInt(SaveKeys::KILL_NUM_OF_INNINGS, killNumOfInnings, v);
}
int GameSave::ShootHeadOfInnings() {
    return ReadInt(SaveKeys::SHOOT_HEAD_OF_INNINGS, shootHeadOfInnings);
}
void GameSave::SetShootHeadOfInnings(int v) {
    // The best only rises, so setting the counter back to 0 for a new run leaves a positive best
    // alone.
    TestingBestShootHeadOfInnings(v);
    WriteInt(SaveKeys::SHOOT_HEAD_OF_INNINGS, shootHeadOfInnings, v);
}
int GameSave::FiresNumOfInnings() {
    return ReadInt(SaveKeys::FIRES_NUM_OF_INNINGS, firesNumOfInnings);
}
void GameSave::SetFiresNumOfInnings(int v) {
    WriteInt(SaveKeys::FIRES_NUM_OF_INNINGS, firesNumOfInnings, v);
}
int GameSave::AddLevelOfInnings() {
    return ReadInt(SaveKeys::ADD_LEVEL_OF_INNINGS, addLevelOfInnings);
}
void GameSave::SetAddLevelOfInnings(int v) {
    WriteInt(SaveKeys::ADD_LEVEL_OF_INNINGS, addLevelOfInnings, v);
}
int GameSave::GainHelmetNumOfInnings() {
    return ReadInt(SaveKeys::GAIN_HELMET_NUM_OF_INNINGS, gainHelmetNumOfInnings);
}
void GameSave::SetGainHelmetNumOfInnings(int v) {
    WriteInt(SaveKeys::GAIN_HELMET_NUM_OF_INNINGS, gainHelmetNumOfInnings, v);
}
int GameSave::RevivePlayerNumOfInnings() {
    return ReadInt(SaveKeys::REVIVE_PLAYER_NUM_OF_INNINGS, revivePlayerNumOfInnings);
}
void GameSave::SetRevivePlayerNumOfInnings(int v) {
    WriteInt(SaveKeys::REVIVE_PLAYER_NUM_OF_INNINGS, revivePlayerNumOfInnings, v);
}
bool GameSave::IsGainHelmetBtnOfInnings() {
    // The boolean counterpart of ReadInt: the member is the default and is refreshed from the
    // store.
    isGainHelmetBtnOfInnings = GetBool(SaveKeys::IS_GAIN_HELMET_BTN_OF_INNINGS, isGainHelmetBtnOfInnings);
    return isGainHelmetBtnOfInnings;
}
void GameSave::SetIsGainHelmetBtnOfInnings(bool v) {
    isGainHelmetBtnOfInnings = v;
    SetBool(SaveKeys::IS_GAIN_HELMET_BTN_OF_INNINGS, v);
}
int GameSave::BestShootHeadOfInnings() {
    return ReadInt(SaveKeys::BEST_SHOOT_HEAD_OF_INNINGS, bestShootHeadOfInnings);
}
void GameSave::SetBestShootHeadOfInnings(int v) {
    WriteInt(SaveKeys::BEST_SHOOT_HEAD_OF_INNINGS, bestShootHeadOfInnings, v);
}
int GameSave::DieEnemyNum() {
    return ReadInt(SaveKeys::DIE_ENEMY_NUM, dieEnemyNum);
}
void GameSave::SetDieEnemyNum(int v) {
    WriteInt(SaveKeys::DIE_ENEMY_NUM, dieEnemyNum, v);
}
int GameSave::AchievementNum() {
    return ReadInt(SaveKeys::ACHIEVEMENT_NUM, achievementNum);
}
void GameSave::SetAchievementNum(int value) {
    // Thresholds are running totals: the count is never reset by a rank-up.
    const auto& ranks = Tables().achievementData;
    // One call looks at the next rank only. At level 2, a total that passes the thresholds of both
    // 3 and 4 raises the level to 3, and the following call raises it to 4. The bounds check stops
    // the climb at the last rank and also refuses a stored level below -1.
    const int next = AchievementLevel() + 1;
    if (next >= 0 && static_cast<std::size_t>(next) < ranks.size() && value >= ranks[next].second) {
        SetAchievementLevel(next);
    }
    // The total is stored whether or not the rank rose, so it keeps growing past the last
    // threshold.
    WriteInt(SaveKeys::ACHIEVEMENT_NUM, achievementNum, value);
}
int GameSave::AchievementLevel() {
    return ReadInt(SaveKeys::ACHIEVEMENT_LEVEL, achievementLevel);
}
void GameSave::SetAchievementLevel(int v) {
    WriteInt(SaveKeys::ACHIEVEMENT_LEVEL, achievementLevel, v);
}
int GameSave::BestScore() {
    // Unlike ReadInt this ignores the member, so a missing key brings the score back to 0.
    bestScore = Store().GetInt(SaveKeys::BEST_SCORE, 0);
    return bestScore;
}
void GameSave::SetBestScore(int v) {
    WriteInt(SaveKeys::BEST_SCORE, bestScore, v);
}
void GameSave::SetShootNum(int v) {
    WriteInt(SaveKeys::SHOOT_NUM, shootNum, v);
}
std::string GameSave::NickName() {
    // A stored name replaces the one in memory, which serves only while the key is absent.
    nickName = Store().GetString(SaveKeys::NICK_NAME, nickName);
    return nickName;
}
void GameSave::SetNickName(const std::string& v) {
    nickName = v;
    Store().SetString(SaveKeys::NICK_NAME, v);
}
int GameSave::BlackListNum() {
    return ReadInt(SaveKeys::BLACK_LIST_NUM, blackListNum);
}
void GameSave::SetBlackListNum(int v) {
    WriteInt(SaveKeys::BLACK_LIST_NUM, blackListNum, v);
}
int GameSave::BlackListState() {
    return ReadInt(SaveKeys::BLACK_LIST_STATE, blackListState);
}
void GameSave::SetBlackListState(int v) {
    WriteInt(SaveKeys::BLACK_LIST_STATE, blackListState, v);
}
int GameSave::LastRewardedKillNum() {
    return ReadInt(SaveKeys::LAST_REWARDED_KILL_NUM, lastRewardedKillNum);
}
void GameSave::SetLastRewardedKillNum(int v) {
    WriteInt(SaveKeys::LAST_REWARDED_KILL_NUM, lastRewardedKillNum, v);
}
int GameSave::LastRewardedShootHeadNum() {
    return ReadInt(SaveKeys::LAST_REWARDED_SHOOT_HEAD_NUM, lastRewardedShootHeadNum);
}
void GameSave::SetLastRewardedShootHeadNum(int v) {
    WriteInt(SaveKeys::LAST_REWARDED_SHOOT_HEAD_NUM, lastRewardedShootHeadNum, v);
}
int GameSave::LastUnlockGunID() {
    return ReadInt(SaveKeys::LAST_UNLOCK_GUN_ID, lastUnlockGunID);
}
void GameSave::SetLastUnlockGunID(int v) {
    WriteInt(SaveKeys::LAST_UNLOCK_GUN_ID, lastUnlockGunID, v);
}
int GameSave::LastUnlockOutfitsID() {
    return ReadInt(SaveKeys::LAST_UNLOCK_OUTFITS_ID, lastUnlockOutfitsID);
}
void GameSave::SetLastUnlockOutfitsID(int v) {
    WriteInt(SaveKeys::LAST_UNLOCK_OUTFITS_ID, lastUnlockOutfitsID, v);
}
int GameSave::LastUseOutfitsID() {
    return ReadInt(SaveKeys::LAST_USE_OUTFITS_ID, lastUseOutfitsID);
}
void GameSave::SetLastUseOutfitsID(int v) {
    WriteInt(SaveKeys::LAST_USE_OUTFITS_ID, lastUseOutfitsID, v);
}
int GameSave::ExperienceOutfitsID() {
    return ReadInt(SaveKeys::EXPERIENCE_OUTFITS_ID, experienceOutfitsID);
}
void GameSave::SetExperienceOutfitsID(int v) {
    WriteInt(SaveKeys::EXPERIENCE_OUTFITS_ID, experienceOutfitsID, v);
}
float GameSave::ExperienceOutfitsTime() {
    // The float counterpart of ReadInt, with the member as the default.
    experienceOutfitsTime = Store().GetFloat(SaveKeys::EXPERIENCE_OUTFITS_TIME, experienceOutfitsTime);
    return experienceOutfitsTime;
}
void GameSave::SetExperienceOutfitsTime(float v) {
    experienceOutfitsTime = v;
    Store().SetFloat(SaveKeys::EXPERIENCE_OUTFITS_TIME, v);
}
int GameSave::TurntableFreeNum() {
    return ReadInt(SaveKeys::TURNTABLE_FREE_NUM, turntableFreeNum);
}
void GameSave::SetTurntableFreeNum(int v) {
    WriteInt(SaveKeys::TURNTABLE_FREE_NUM, turntableFreeNum, v);
}

// Items.
int GameSave::GetGunID() const {
    for (int n = 0; n < DataConfig::GUN_NUM; ++n) {
        if (gunGoodsAData[n] == DataConfig::USE) return n + 1;
    }
    // Gun 1 as the fallback gives callers a valid number even before LoadSave has filled the
    // states.
    return 1;
}

int GameSave::GetOutfitsID() {
    // The scan runs from the top, opposite to GetGunID: with outfits 1 and 3 both in USE the
    // result is 3.
    for (int n = DataConfig::OUTFITD_NUM - 1; n >= 0; --n) {
        if (outfitsGoodsAData[n] == DataConfig::USE) return n + 1;
    }
    // A trial number of 0 means no trial, and the choice falls through to the last outfit worn.
    if (const int trial = ExperienceOutfitsID(); trial != 0) return trial;
    return LastUseOutfitsID();
}

void GameSave::SetGunGoodsAData(int gunID, int state) {
    // Gun numbers start at 1 and are used as gunID - 1 below, so anything outside 1 to GUN_NUM
    // must stop here, before it indexes the array.
    if (gunID < 1 || gunID > DataConfig::GUN_NUM) {
        engine::Log::Error("GameSave: no gun " + std::to_string(gunID) + " to set to state " + std::to_string(state));
        return;
    }
    if (state == DataConfig::USE) {
        for (int n = 0; n < DataConfig::GUN_NUM; ++n) {
            // The chosen gun is not exempt: if it is already in USE it drops to HAVE here and
            // returns to USE below.
            if (gunGoodsAData[n] != DataConfig::USE) continue;
            gunGoodsAData[n] = DataConfig::HAVE;
            Store().SetInt(SaveKeys::Indexed(SaveKeys::GUN_GOODS_PREFIX, n), DataConfig::HAVE);
        }
    }
    // Other states leave the remaining guns as they are. Setting the gun in use to HAVE therefore
    // leaves none in USE, and GetGunID answers 1.
    gunGoodsAData[gunID - 1] = state;
    Store().SetInt(SaveKeys::Indexed(SaveKeys::GUN_GOODS_PREFIX, gunID - 1), state);
}

void GameSave::SetOutfitsGoodsAData(int outfitsID, int state) {
    if (outfitsID < 1 || outfitsID > DataConfig::OUTFITD_NUM) {
        engine::Log::Error("GameSave: no outfit " + std::to_string(outfitsID) + " to set to state " +
                           std::to_string(state));
        return;
    }
    // An outfit on trial stays on trial.
    if (state == DataConfig::USE || state == DataConfig::EXPERIENCE) {
        // A trial has to demote the worn outfit too, because GetOutfitsID prefers an outfit in USE
        // and would never reach the trial one.
        for (int n = 0; n < DataConfig::OUTFITD_NUM; ++n) {
            if (outfitsGoodsAData[n] != DataConfig::USE) continue;
            outfitsGoodsAData[n] = DataConfig::HAVE;
            Store().SetInt(SaveKeys::Indexed(SaveKeys::OUTFITS_GOODS_PREFIX, n), DataConfig::HAVE);
        }
    }
    outfitsGoodsAData[outfitsID - 1] = state;
    Store().SetInt(SaveKeys::Indexed(SaveKeys::OUTFITS_GOODS_PREFIX, outfitsID - 1), state);
}

int GameSave::GetOutfitsGoodsAData(int outfitsID) const {
    // Takes the 1-based number, so outfit 1 reads the key indexed 0; the array in memory is
    // neither used nor refreshed.
    return Store().GetInt(SaveKeys::Indexed(SaveKeys::OUTFITS_GOODS_PREFIX, outfitsID - 1), 0);
}

int GameSave::GetUnlockGunsNum() {
    int count = 0;
    for (int n = 0; n < DataConfig::GUN_NUM; ++n) {
        // This overwrites the array, so states set in memory only, through the whole-array setter,
        // are lost here.
        gunGoodsAData[n] = Store().GetInt(SaveKeys::Indexed(SaveKeys::GUN_GOODS_PREFIX, n), 0);
        if (gunGoodsAData[n] == DataConfig::HAVE || gunGoodsAData[n] == DataConfig::USE) ++count;
    }
    return count;
}

int GameSave::GetNoHaveGunID() {
    std::vector<int> notOwned;
    for (int n = 0; n < DataConfig::GUN_NUM; ++n) {
        if (gunGoodsAData[n] == DataConfig::NO_HAVE) notOwned.push_back(n + 1);
    }
    if (notOwned.empty()) return -1;
    // The upper bound of Range is excluded, so size() still reaches the last entry. With guns 2
    // and 5 not owned the list is {2, 5} and the draw is 0 or 1. An empty list has to return
    // earlier, as it has no entry to index.
    return notOwned[engine().Rng().Range(0, static_cast<int>(notOwned.size()))];
}

std::vector<int> GameSave::GetLuckdrawGunID() const {
    std::vector<int> found;
    const auto& unlocks = Tables().gunUnlockData;
    // Stops at the shorter of the two, so an unlock table with fewer rows than there are guns is
    // not read past its end.
    for (int n = 0; n < DataConfig::GUN_NUM && static_cast<std::size_t>(n) < unlocks.size(); ++n) {
        if (gunGoodsAData[n] == DataConfig::NO_HAVE &&
            unlocks[n].unlockModeNum == static_cast<int>(DataConfig::UNLOCK_NUM::KillBoss)) {
            // The index goes out without the + 1 used by GetNoHaveGunID, so a caller must add 1
            // before passing it to SetGunGoodsAData.
            found.push_back(n);
        }
    }
    return found;
}

void GameSave::TestingBestScore(int score) {
    // An equal score is no new best and causes no write.
    if (BestScore() < score) SetBestScore(score);
}

void GameSave::TestingBestShootHeadOfInnings(int n) {
    if (BestShootHeadOfInnings() < n) SetBestShootHeadOfInnings(n);
}

bool GameSave::GetBool(std::string_view key, bool fallback) const {
    return GetBool(Store(), key, fallback);
}
void GameSave::SetBool(std::string_view key, bool value) {
    SetBool(Store(), key, value);
}

bool GameSave::GetBool(const engine::KeyValueStore& store, std::string_view key, bool fallback) {
    // The fallback is passed as 1 or 0 to share the comparison. It counts only when the key is
    // absent: a stored 2 reads as false even with a fallback of true.
    return store.GetInt(key, fallback ? 1 : 0) == 1;
}

void GameSave::SetBool(engine::KeyValueStore& store, std::string_view key, bool value) {
    store.SetInt(key, value ? 1 : 0);
}

}  // namespace game
