#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "game/data/BossData.h"
#include "game/data/DataLoadError.h"
#include "game/data/GunData.h"
#include "game/data/RankMap.h"
#include "game/data/StageData.h"
#include "game/data/UnlockData.h"

namespace engine {
class Random;
class Resources;
}  // namespace engine

namespace game {

// The seven tables read from the packaged text resources, replaced on every
// loadData. Rows are found by position.
struct DataTables {
    std::vector<StageData> stageData;
    std::vector<BossData> bossData;
    std::vector<GunData> gunData;
    std::vector<SkinUnlockData> skinUnlockData;
    std::vector<GunUnlockData> gunUnlockData;
    RankMap achievementData;
    std::vector<std::vector<std::int32_t>> hitAndKillData;
};

// The balance book: the tables, the fixed tables and constants the rules use,
// and a few helpers that draw on them.
// One instance lives for the whole process (Instance()); tests make their own.
class DataConfig : public DataTables {
public:
    // How a gun or outfit is unlocked, as stored in the tables.
    enum class UNLOCK_NUM {
        Buy = 1,                  // bought for unlockValue coins
        LuckDraw = 2,             // only from the lucky draw
        Level = 3,                // levels completed
        KillNum = 4,              // total kills
        PlayNum = 5,              // runs played
        UnlockGuns = 6,           // guns owned
        ShootHead = 7,            // total headshots
        PlayDays = 8,             // calendar days since the first play
        ShootNum = 9,             // taps
        BestScore = 10,           // best score
        KillBoss = 11,            // bosses of the levels completed; black-list guns
        ShootHeadOfInnings = 12,  // no threshold check reads it
        HaveCoin = 13,            // no threshold check reads it
    };
    static constexpr int UNLOCK_NUM_MIN = 1;
    static constexpr int UNLOCK_NUM_MAX = 13;

    enum class EnemyColor { Blue = 0, Green = 1, Purple = 2, Yellow = 3 };
    enum class BossColor { Yellow = 0, Green = 1, Blue = 2, Purple = 3, White = 4, Black = 5 };
    static constexpr int BOSS_COLOR_NUM = 6;

    // Damage multipliers and scores of a hit.
    static constexpr int BODY_DAMAGE = 1;
    static constexpr int HEAD_DAMAGE = 2;
    static constexpr int BODY_SCORE = 1;
    static constexpr int HEAD_SCORE = 3;

    static constexpr int GUN_NUM = 54;
    static constexpr int OUTFITD_NUM = 54;
    static constexpr int HELMET_MAX = 3;
    static constexpr int REVIVE_PLAYER_MAX = 3;
    static constexpr int BOX_MAX = 2;
    static constexpr int BOX_HELMET = 0;
    static constexpr int BOX_GUN = 1;
    static constexpr int EXPERIENCE_NUM = 10;            // shots with a trial gun
    static constexpr int EXPERIENCE_OUTFITS_TIME = 600;  // seconds of a trial outfit
    static constexpr int TURNTABLE_FREE_NUM = 3;
    static constexpr int LEFT = 0;
    static constexpr int RIGHT = 1;

    // Saved states of a shop or wardrobe item.
    static constexpr int NO_HAVE = 0;
    static constexpr int HAVE = 1;
    static constexpr int SELECT_HAVE = 2;
    static constexpr int SELECT_NO_HAVE = 3;
    static constexpr int USE = 4;
    static constexpr int EXPERIENCE = 5;

    // Columns of a hitAndKillData row.
    static constexpr int HAKD_ID = 0;
    static constexpr int HAKD_KILL = 1;
    static constexpr int HAKD_KILL_VALUE = 2;
    static constexpr int HAKD_SHOTHEAD = 3;
    static constexpr int HAKD_SHOTHEAD_VALUE = 4;
    static constexpr int HAKD_LEVEL = 5;
    static constexpr int HAKD_LEVEL_VALUE = 6;
    // The saved reward flags hold this many entries per goal list.
    static constexpr int HIT_AND_KILL_MAX = 17;

    static constexpr std::string_view NO_VIDEO_TEXT = "The AD is loading";

    static constexpr int BULLET_SPEED_MAX = 2000;

    // Fixed tables.
    struct AccuracyRow {
        int score;  // threshold on the run score
        int rate;   // hit rate in percent
    };
    static constexpr std::array<AccuracyRow, 9> enemy_accuracy{{
        {0, 100},
        {5, 100},
        {10, 100},
        {15, 100},
        {20, 100},
        {25, 100},
        {30, 100},
        {40, 100},
        {9999, 100},
    }};
    // Weights of a treasure box's content, by content kind (BOX_HELMET, BOX_GUN).
    static constexpr std::array<int, 2> box_content{2, 8};
    static constexpr std::array<std::string_view, 3> ORNAMENT_NAME{"qiche", "dengzi", "streetLamp"};

    // Resource names, in the order loadData reads them.
    static constexpr std::string_view STAGE_RESOURCE = "Stage_Chance";
    static constexpr std::string_view BOSS_RESOURCE = "BossData";
    static constexpr std::string_view GUN_RESOURCE = "GunData";
    static constexpr std::string_view SKIN_UNLOCK_RESOURCE = "SkinUnlockData";
    static constexpr std::string_view GUN_UNLOCK_RESOURCE = "GunUnlockData";
    static constexpr std::string_view ACHIEVEMENT_RESOURCE = "AchievementData";
    static constexpr std::string_view HIT_AND_KILL_RESOURCE = "HitAndKillData";

    // The process-wide tables, created on first use.
    static DataConfig& Instance();

    // What the last loadData found wrong (each one is also logged).
    std::vector<DataLoadError> loadErrors;

    // Reads the seven resources and replaces all seven tables. A malformed line
    // is reported and skipped; a missing resource leaves its table empty.
    // True when everything was read cleanly.
    bool loadData(const engine::Resources& resources);

    // The same reading from the seven texts already in hand; a text that is
    // nothing counts as a missing resource.
    struct Texts {
        std::optional<std::string> stage, boss, gun, skinUnlock, gunUnlock, achievement, hitAndKill;

        bool operator==(const Texts&) const = default;
    };
    bool loadData(const Texts& texts);

    // Problems between tables (a stage naming a missing boss, a boss's gun out
    // of range, a row count that is not what the game expects...). Empty when sound.
    std::vector<std::string> CheckTables() const;

    // The last level with a row of its own; the row after it only serves as
    // "the next level" of that level. 0 while stageData has fewer than two rows.
    int LastLevel() const;
    // Row that level plays with. Levels past LastLevel() replay it; levels
    // below 1 play level 1. A default row when stageData is empty.
    StageData StageFor(int level) const;
    // Row read as "the next level" while playing level (the next flight of
    // stairs, treasure-box rates): the row after StageFor(level), the last row at most.
    StageData NextStageFor(int level) const;

    // Row of a 1-based number, or nullptr when there is none.
    const BossData* BossAt(int bossID) const;
    const GunData* GunAt(int gunNum) const;
    const GunUnlockData* GunUnlockAt(int gunNum) const;
    const SkinUnlockData* SkinUnlockAt(int outfitNum) const;
    // One field of a hit-and-kill goal row; 0 when the row or column is missing.
    std::int32_t HitAndKillAt(std::size_t row, int column) const;

    // Tolerant integer parser of every numeric field: empty (or blank) gives 0,
    // otherwise a signed decimal with white space allowed around it. A text
    // that is not a whole 32-bit number gives 0; TryIntParse tells it apart.
    static int GetIntParse(std::string_view text);
    static std::optional<int> TryIntParse(std::string_view text);

    // Chance (0..1) that a return shot hits the gunman at this run score.
    static float GetAimingRate(int score);

    // Content of a treasure box: BOX_HELMET or BOX_GUN. Always a gun once
    // HELMET_MAX helmets were gained in the run.
    static int RandomBox(int gainHelmetNumOfInnings, engine::Random& random);

    // "rrggbbaa" (no "#") to a colour. Anything else is logged and gives white.
    static engine::Color HexToColor(std::string_view text);
    static std::optional<engine::Color> TryHexToColor(std::string_view text);

private:
    // What the last texts read into: every level reads the same packaged bytes
    // again, and a copy of the rows costs far less than reading them anew.
    struct Read {
        Texts texts;
        DataTables tables;
        std::vector<DataLoadError> errors;
        std::vector<std::string> problems;
    };
    std::optional<Read> lastRead_;
};

}  // namespace game
