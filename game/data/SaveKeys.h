#pragma once
#include <string>
#include <string_view>

namespace game {

// Every key the game keeps in the saved store, in one place, so no key is
// spelled twice. Owners in brackets; the defaults are the owners' business.
struct SaveKeys {
    // Per-item states and reward flags: the prefix followed by the 0-based index.
    static constexpr std::string_view OUTFITS_GOODS_PREFIX = "outfitsGoods_";
    // The underscore belongs to the prefix, since Indexed adds no separator: index 3 gives
    // "gunGoods_3".
    static constexpr std::string_view GUN_GOODS_PREFIX = "gunGoods_";
    static constexpr std::string_view KILL_NUM_RECEIVE_PREFIX = "killNumAReceiveData_";
    static constexpr std::string_view HEAD_SHOT_RECEIVE_PREFIX = "headShotAReceiveData_";
    static constexpr std::string_view LEVEL_RECEIVE_PREFIX = "levelAReceiveData_";
    // Returns an owned string, so keep it alive while a string_view of the key is in use; a view
    // of the temporary would dangle. The index is neither checked nor padded.
    static std::string Indexed(std::string_view prefix, int index) {
        return std::string(prefix) + std::to_string(index);
    }

    // [GameSave]
    static constexpr std::string_view IS_FAST_PLAY = "isFastPlay";
    static constexpr std::string_view FAST_PLAY_DATE = "fastPlayDate";
    static constexpr std::string_view NICK_NAME = "nickName";
    static constexpr std::string_view LAST_DAY = "lastDay";
    static constexpr std::string_view TURNTABLE_FREE_NUM = "turntableFreeNum";
    static constexpr std::string_view SHOOT_NUM = "shootNum";
    static constexpr std::string_view ACHIEVEMENT_NUM = "achievementNum";
    static constexpr std::string_view ACHIEVEMENT_LEVEL = "achievementLevel";
    static constexpr std::string_view BEST_SCORE = "bestScore";
    // The best score of the running week and the day (since 1970) its Monday is.
    static constexpr std::string_view WEEK_BEST_SCORE = "weekBestScore";
    static constexpr std::string_view WEEK_BEST_START_DAY = "weekBestStartDay";
    // Ends in "OfInnings" like the per-run keys below but stands outside their group, so a reset
    // that picked keys by that ending would take this one too.
    static constexpr std::string_view BEST_SHOOT_HEAD_OF_INNINGS = "bestShootHeadOfInnings";
    static constexpr std::string_view DIE_ENEMY_NUM = "dieEnemyNum";
    static constexpr std::string_view BLACK_LIST_NUM = "blackListNum";
    static constexpr std::string_view BLACK_LIST_STATE = "blackListState";
    static constexpr std::string_view LAST_REWARDED_KILL_NUM = "lastRewardedKillNum";
    static constexpr std::string_view LAST_REWARDED_SHOOT_HEAD_NUM = "lastRewardedShootHeadNum";
    static constexpr std::string_view LAST_UNLOCK_GUN_ID = "lastUnlockGunID";
    static constexpr std::string_view LAST_UNLOCK_OUTFITS_ID = "lastUnlockOutfitsID";
    static constexpr std::string_view LAST_USE_OUTFITS_ID = "lastUseOutfitsID";
    static constexpr std::string_view EXPERIENCE_OUTFITS_ID = "experienceOutfitsID";
    static constexpr std::string_view EXPERIENCE_OUTFITS_TIME = "experienceOutfitsTime";
    // [GameSave] per run: cleared by GameController.CleanOfInningsData.
    static constexpr std::string_view KILL_NUM_OF_INNINGS = "killNumOfInnings";
    // Adding a constant to this group clears nothing by itself; the reset has to handle the new
    // key as well.
    static constexpr std::string_view SHOOT_HEAD_OF_INNINGS = "shootHeadOfInnings";
    static constexpr std::string_view FIRES_NUM_OF_INNINGS = "firesNumOfInnings";
    static constexpr std::string_view ADD_LEVEL_OF_INNINGS = "addLevelOfInnings";
    static constexpr std::string_view GAIN_HELMET_NUM_OF_INNINGS = "gainHelmetNumOfInnings";
    static constexpr std::string_view REVIVE_PLAYER_NUM_OF_INNINGS = "revivePlayerNumOfInnings";
    static constexpr std::string_view IS_GAIN_HELMET_BTN_OF_INNINGS = "isGainHelmetBtnOfInnings";

    // [GameController]
    static constexpr std::string_view SCORE = "score";
    static constexpr std::string_view COIN_NUM = "coinNum";
    static constexpr std::string_view LEVEL = "level";
    // Also the beginning of "killNumOfInnings" and "killNumAReceiveData_", so keys have to be
    // compared whole, not by how they start.
    static constexpr std::string_view KILL_NUM = "killNum";
    static constexpr std::string_view PLAY_NUM = "playNum";
    static constexpr std::string_view SHOOT_HEAD_NUM = "shootHeadNum";
    // Distinct from "experienceOutfitsID" above; the two values are stored side by side.
    static constexpr std::string_view EXPERIENCE_ID = "experienceID";
    static constexpr std::string_view IS_OPEN_SHARE_VIEW = "isOpenShareView";

    // [GunController]
    static constexpr std::string_view PLAYER_HELMET_NUM = "playerHelmetNum";
    static constexpr std::string_view IS_EXPERIENCE = "isExperience";
    static constexpr std::string_view EXPERIENCE_NUM = "experienceNum";

    // [AudioCtrl]
    static constexpr std::string_view IS_MUTE = "isMute";
    // [ShopCtrl]
    static constexpr std::string_view NEW_GUN_NUM = "newGunNum";
    // [OutfitsCtrl]
    static constexpr std::string_view NEW_OUTFITS_ID = "newOutfitsID";
    // [LuckdrawCtrl] the prize of a second spin under way, paid for by its
    // video: coins (above 0), minus the gun's number (below 0), or 0 for none.
    static constexpr std::string_view LUCKDRAW_PRIZE = "luckdrawPrize";

    // [GameData] the player record as JSON.
    static constexpr std::string_view LOCAL_DATA = "LOCAL_DATA";

    // [AttributionUtil]
    static constexpr std::string_view FIRST_ACTIVE_APP = "FirstActiveApp";
    // The capital first letter is part of the key, unlike the camel-case keys above.
    static constexpr std::string_view TWO_DAY_EVENT = "TwoDayEvent";
    static constexpr std::string_view SEVEN_DAY_EVENT = "SevenDayEvent";

    // Where a saved text that could not be read is kept instead of being lost.
    static constexpr std::string_view LOCAL_DATA_BACKUP = "LOCAL_DATA_unreadable";
    // A key of its own, so writing a new date under "fastPlayDate" leaves the kept text untouched.
    static constexpr std::string_view FAST_PLAY_DATE_BACKUP = "fastPlayDate_unreadable";
};

}  // namespace game
