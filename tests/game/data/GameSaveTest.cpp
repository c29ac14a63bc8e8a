/*
 * Runs GameSave inside a real engine whose key-value store is in memory, and compares its getters
 * and setters with the raw keys behind them. The fixture keeps one engine, and so one store, for a
 * whole test. Opening a scene destroys the previous GameSave and creates another over the same
 * store, which stands for a restart of the game. The clock is a callback over a fixture field, so
 * time passes when a test assigns that field. Date, object and load have to come in that order,
 * because loading works from the clock given to the new object.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/storage/KeyValueStore.h"
#include "game/data/DataConfig.h"
#include "game/data/GameSave.h"
#include "game/data/SaveKeys.h"
#include "tests/game/data/DataTestSupport.h"

namespace game {
namespace {

// A fixed seed makes draws from the engine's generator the same on each run, so a failure can be
// repeated.
engine::EngineConfig SaveTestConfig() {
    engine::EngineConfig config;
    // The macro has to expand to a string literal, because it is joined with "/assets" at compile
    // time.
    config.assetsDir = TARNWICK_TEST_DATA_DIR "/assets";
    config.seed = 7;
    return config;  // no data folder: an in-memory store
}

// Time parts left out are zero, so a call with only year, month and day means the midnight at
// which that day begins.
engine::LocalDateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    engine::LocalDateTime t;
    t.year = year, t.month = month, t.day = day, t.hour = hour, t.minute = minute, t.second = second;
    return t;
}

// One game scene's GameSave over a store that outlives it, as on a phone.
class GameSaveTest : public ::testing::Test {
protected:
    GameSaveTest() : engine(SaveTestConfig()) {
        // Registration has to come before Open(), which creates the component by the name
        // "GameSave"; TYPE_NAME must be that same text.
        engine.Components().Register<GameSave>(std::string(GameSave::TYPE_NAME));
        // Ranks are numbered by position, 0 to 3. The rank tests below depend on these thresholds:
        // 99 points leave rank 0 as it is, 100 points reach rank 1.
        tables.achievementData.Add("Private", 0);
        tables.achievementData.Add("Corporal", 100);
        tables.achievementData.Add("Sergeant", 200);
        tables.achievementData.Add("Lieutenant", 300);
    }

    // A new scene: a new GameSave object (the old one is destroyed first).
    GameSave& Open() {
        // The old object goes first because its destruction writes IS_FAST_PLAY and clears the
        // instance handle. Done after the creation below, that would happen while the new object
        // is already in place.
        if (object) engine.DestroyImmediate(*object);
        object = &engine.CreateObject("GameSave");
        // The cast relies on the constructor having registered this name for GameSave.
        auto* save = static_cast<GameSave*>(object->AddComponentByName("GameSave"));
        // The callback reads the fixture's field at each call, so a test can move time on without
        // opening a new scene.
        save->localNow = [this] { return now; };
        // A pointer, not a copy: what a test later changes in the tables is what this object sees.
        save->dataConfig = &tables;
        return *save;
    }
    // A start of the game on the day `when`.
    GameSave& Start(engine::LocalDateTime when) {
        // The clock is set before the load, which derives the play day and the first-play date
        // from it.
        now = when;
        // This destroys the object of an earlier Start(), so references returned before are dead
        // from here on. A test that starts twice must go on with the new reference.
        GameSave& save = Open();
        save.LoadSave();
        return save;
    }

    engine::KeyValueStore& store() { return engine.Store(); }
    // Here n is the zero-based index in the key, while GameSave's methods take item numbers from
    // 1: Gun(4) is the state of gun 5. The fallback -99 equals no state the tests expect, so an
    // unwritten key shows up as a failure.
    int Gun(int n) { return store().GetInt(SaveKeys::Indexed(SaveKeys::GUN_GOODS_PREFIX, n), -99); }
    int Outfit(int n) { return store().GetInt(SaveKeys::Indexed(SaveKeys::OUTFITS_GOODS_PREFIX, n), -99); }

    engine::Engine engine;
    DataConfig tables;
    // Null while no scene is open. A test that destroys the object itself must set this back to
    // null, or the next Open() would destroy it again.
    engine::GameObject* object = nullptr;
    engine::LocalDateTime now = At(2024, 3, 5, 10, 30, 15);
};

TEST_F(GameSaveTest, TheInstanceHandleIsSetOnCreationAndClearedOnDestruction) {
    // LoadSave is not called, so the handle has to be set by the creation alone.
    GameSave& save = Open();
    EXPECT_EQ(GameSave::_instance.Get(), &save);
    engine.DestroyImmediate(*object);
    object = nullptr;
    EXPECT_FALSE(GameSave::_instance);
}

TEST_F(GameSaveTest, AFreshInstallHoldsGunOneAndOutfitOneWithThreeFreeSpinsOnDayOne) {
    GameSave& save = Start(At(2024, 3, 5, 10, 30, 15));

    EXPECT_EQ(save.GetGunID(), 1);
    EXPECT_EQ(save.GetOutfitsID(), 1);
    // Position 0 of the state arrays belongs to item 1. Memory and store are both checked, since a
    // first load must fill the two alike.
    EXPECT_EQ(save.GunGoodsAData()[0], DataConfig::USE);
    EXPECT_EQ(save.OutfitsGoodsAData()[0], DataConfig::USE);
    EXPECT_EQ(Gun(0), DataConfig::USE);
    EXPECT_EQ(Outfit(0), DataConfig::USE);
    // The loops begin at 1 because position 0 holds the item in use.
    for (int n = 1; n < DataConfig::GUN_NUM; ++n) EXPECT_EQ(save.GunGoodsAData()[n], DataConfig::NO_HAVE) << n;
    for (int n = 1; n < DataConfig::OUTFITD_NUM; ++n) EXPECT_EQ(save.OutfitsGoodsAData()[n], DataConfig::NO_HAVE) << n;

    // The first day counts as 1, not 0.
    EXPECT_EQ(save.PlayDays(), 1);
    EXPECT_EQ(save.TurntableFreeNum(), 3);
    EXPECT_EQ(store().GetInt(SaveKeys::TURNTABLE_FREE_NUM, 0), 3);
    // LAST_DAY holds a play-day number, not a day of the month: 1 here, although the clock says
    // the 5th.
    EXPECT_EQ(store().GetInt(SaveKeys::LAST_DAY, 0), 1);

    // The time of day, 10:30:15, is cut off. Counting from midnight is what makes the play day
    // change with the calendar date and not 24 hours after the first start.
    EXPECT_EQ(save.FastPlayDate(), "2024-03-05 00:00:00");
    EXPECT_EQ(store().GetString(SaveKeys::FAST_PLAY_DATE), "2024-03-05 00:00:00");

    const std::string nick = save.NickName();
    // An ASSERT, because std::stoi below throws on a text that does not begin with a number.
    ASSERT_EQ(nick.size(), 6u);
    EXPECT_EQ(nick.find_first_not_of("0123456789"), std::string::npos);
    // The accepted range is 100000 to 999998, so there are six digits and no leading zero.
    EXPECT_GE(std::stoi(nick), 100000);
    EXPECT_LT(std::stoi(nick), 999999);
    EXPECT_EQ(store().GetString(SaveKeys::NICK_NAME), nick);

    // Not yet a returning player.
    EXPECT_EQ(store().GetInt(SaveKeys::IS_FAST_PLAY, 0), 0);
}

TEST_F(GameSaveTest, FieldsStartAtTheirKeysDefaults) {
    // LoadSave is left out because it would already assign a nick name, a play day and free spins,
    // and the bare defaults would not show.
    GameSave& save = Open();
    // These three start at 1; the numbers in the list below start at 0.
    EXPECT_EQ(save.BlackListNum(), 1);
    EXPECT_EQ(save.LastUnlockOutfitsID(), 1);
    EXPECT_EQ(save.LastUseOutfitsID(), 1);
    EXPECT_EQ(save.NickName(), "");
    for (int value :
         {save.KillNumOfInnings(), save.ShootHeadOfInnings(), save.FiresNumOfInnings(), save.AddLevelOfInnings(),
          save.GainHelmetNumOfInnings(), save.RevivePlayerNumOfInnings(), save.BestShootHeadOfInnings(),
          save.DieEnemyNum(), save.AchievementNum(), save.AchievementLevel(), save.BestScore(), save.ShootNum(),
          save.PlayDays(), save.BlackListState(), save.LastRewardedKillNum(), save.LastRewardedShootHeadNum(),
          save.LastUnlockGunID(), save.ExperienceOutfitsID(), save.TurntableFreeNum()}) {
        EXPECT_EQ(value, 0);
    }
    EXPECT_FALSE(save.IsGainHelmetBtnOfInnings());
    EXPECT_EQ(save.ExperienceOutfitsTime(), 0.0f);
}

TEST_F(GameSaveTest, APropertyReadsItsKeyAndWritesAtOnce) {
    GameSave& save = Open();
    save.SetBlackListNum(4);
    EXPECT_EQ(store().GetInt(SaveKeys::BLACK_LIST_NUM, 0), 4);
    // A getter that kept its own copy would still answer 4 here.
    store().SetInt(SaveKeys::BLACK_LIST_NUM, 6);  // changed behind its back
    EXPECT_EQ(save.BlackListNum(), 6);

    save.SetExperienceOutfitsTime(599.5f);
    // 599.5 has an exact binary form, so comparing floats for equality holds.
    EXPECT_EQ(store().GetFloat(SaveKeys::EXPERIENCE_OUTFITS_TIME, 0), 599.5f);
    save.SetIsGainHelmetBtnOfInnings(true);
    EXPECT_EQ(store().GetInt(SaveKeys::IS_GAIN_HELMET_BTN_OF_INNINGS, 0), 1);

    // ShootNum is read from memory only, but written through to its key.
    save.SetShootNum(12);
    EXPECT_EQ(store().GetInt(SaveKeys::SHOOT_NUM, 0), 12);
    store().SetInt(SaveKeys::SHOOT_NUM, 40);
    EXPECT_EQ(save.ShootNum(), 12);
}

TEST_F(GameSaveTest, DestroyingTheObjectMarksTheNextStartAsNotTheFirst) {
    Start(At(2024, 3, 5));
    engine.DestroyImmediate(*object);
    object = nullptr;
    // While this flag is 0, LoadSave treats a start as the first one. Destroying the object is
    // what ends that state.
    EXPECT_EQ(store().GetInt(SaveKeys::IS_FAST_PLAY, 0), 1);
}

TEST_F(GameSaveTest, EveryLoadBeforeTheFirstDestructionRepeatsTheFirstPlay) {
    GameSave& save = Start(At(2024, 3, 5, 9));
    // Putting gun 5 in use turns gun 1 to HAVE. A USE in slot 0 afterwards can therefore come only
    // from the second load.
    save.SetGunGoodsAData(5, DataConfig::USE);
    save.SetOutfitsGoodsAData(7, DataConfig::USE);
    now = At(2024, 3, 6, 9);
    // The same object loads again without having been destroyed, so IS_FAST_PLAY is still 0 and
    // the first-play setup runs once more. It puts item 1 in use without taking guns 5 or outfit 7
    // off.
    save.LoadSave();

    // Both guns and both outfits are now in use; the rules below pick one.
    EXPECT_EQ(Gun(0), DataConfig::USE);
    EXPECT_EQ(Gun(4), DataConfig::USE);
    // With two items in use the gun lookup answers with the lower number and the outfit lookup
    // with the higher one, hence 1 here and 7 below.
    EXPECT_EQ(save.GetGunID(), 1);
    EXPECT_EQ(save.GetOutfitsID(), 7);
    // The first-play date moves on with the repeated setup, which is why the next day still counts
    // as day 1.
    EXPECT_EQ(save.FastPlayDate(), "2024-03-06 00:00:00");
    EXPECT_EQ(save.PlayDays(), 1);
}

// One pair of starts and the play day expected at the second. The name becomes part of the test's
// name, so it may hold only letters, digits and underscores and must differ from the others.
struct PlayDaysCase {
    const char* name;
    engine::LocalDateTime first;
    engine::LocalDateTime later;
    int playDays;
};

// Joins the fixture with a parameter source, so a test body can use both Start() and GetParam().
class PlayDays : public GameSaveTest, public ::testing::WithParamInterface<PlayDaysCase> {};

TEST_P(PlayDays, CountCalendarDaysFromTheFirstMidnight) {
    const auto& c = GetParam();
    Start(c.first);
    // Opening the second scene destroys the first object. That marks the player as returning, so
    // this load counts from the stored date instead of setting a new one.
    GameSave& save = Start(c.later);
    EXPECT_EQ(save.PlayDays(), c.playDays);
    // Holds for a clock set back too, because the size of the difference counts and not its sign.
    EXPECT_GT(save.PlayDays(), 0);
}

// The expected number is the count of whole days between the stored midnight and the later time,
// plus one. Two minutes around midnight give 1 + 1 = 2, and a week without playing gives 7 + 1 =
// 8. With the clock set back, one hour before the stored midnight is 0 whole days, so 1; three and
// a half days before it is 3 whole days, so 4.
INSTANTIATE_TEST_SUITE_P(
    GameSave, PlayDays,
    ::testing::Values(PlayDaysCase{"SameDayLateAtNight", At(2024, 3, 5, 10, 30), At(2024, 3, 5, 23, 59, 59), 1},
                      PlayDaysCase{"OneMinutePastMidnight", At(2024, 3, 5, 23, 59), At(2024, 3, 6, 0, 1), 2},
                      PlayDaysCase{"ExactlyMidnight", At(2024, 3, 5, 12), At(2024, 3, 6, 0, 0, 0), 2},
                      PlayDaysCase{"LastSecondOfTheNextDay", At(2024, 3, 5, 12), At(2024, 3, 6, 23, 59, 59), 2},
                      PlayDaysCase{"AcrossALeapDay", At(2024, 2, 28, 8), At(2024, 3, 1, 8), 3},
                      PlayDaysCase{"AcrossTheYear", At(2023, 12, 31, 22), At(2024, 1, 1, 0, 30), 2},
                      PlayDaysCase{"DaysWithoutPlayingCount", At(2024, 3, 5), At(2024, 3, 12, 6), 8},
                      PlayDaysCase{"ClockSetBackAnHour", At(2024, 3, 5, 0, 10), At(2024, 3, 4, 23, 0), 1},
                      PlayDaysCase{"ClockSetBackDays", At(2024, 3, 5, 9), At(2024, 3, 1, 12), 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameSaveTest, FreeSpinsResetOncePerNewPlayDay) {
    // A pointer, because each Start() makes a new object and the variable has to follow it.
    GameSave* save = &Start(At(2024, 3, 5, 9));
    save->SetTurntableFreeNum(0);

    save = &Start(At(2024, 3, 5, 21));  // same day: no reset
    EXPECT_EQ(save->TurntableFreeNum(), 0);

    // Only three hours after the last start, but the play day is now 2 while LAST_DAY still says
    // 1, and that difference brings the reset.
    save = &Start(At(2024, 3, 6, 0, 1));  // next day
    EXPECT_EQ(save->TurntableFreeNum(), 3);
    EXPECT_EQ(store().GetInt(SaveKeys::LAST_DAY, 0), 2);
    // 2 differs from the 3 of a reset, so the last check can tell a kept value from a new one.
    save->SetTurntableFreeNum(2);

    save = &Start(At(2024, 3, 6, 18));  // second start that day
    EXPECT_EQ(save->TurntableFreeNum(), 2);
}

TEST_F(GameSaveTest, AnUnreadableFirstPlayDateIsKeptAsideAndCountingStartsToday) {
    // Without this flag the load would take the start for a first play and overwrite the date
    // without parsing it.
    store().SetInt(SaveKeys::IS_FAST_PLAY, 1);
    store().SetString(SaveKeys::FAST_PLAY_DATE, "5/3/2024 morning");
    // The capture has to exist before the load that writes the warning.
    save_test::LogCapture log;

    GameSave& save = Start(At(2024, 3, 9, 14, 5));

    // The text cannot be turned into a date, so today becomes the first day.
    EXPECT_EQ(save.PlayDays(), 1);
    EXPECT_EQ(store().GetString(SaveKeys::FAST_PLAY_DATE), "2024-03-09 00:00:00");
    EXPECT_EQ(store().GetString(SaveKeys::FAST_PLAY_DATE_BACKUP), "5/3/2024 morning");
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "5/3/2024 morning"));

    // From then on the days count from the new date.
    EXPECT_EQ(Start(At(2024, 3, 10, 1)).PlayDays(), 2);
    // The new date parses, so the second load has no reason to touch the copy set aside.
    EXPECT_EQ(store().GetString(SaveKeys::FAST_PLAY_DATE_BACKUP), "5/3/2024 morning");
}

TEST_F(GameSaveTest, ImpossibleCalendarDatesDoNotParse) {
    // The texts fail in different ways: a day the month does not have, 29 February outside a leap
    // year, month 13, hour 24, no time part. The one with two spaces has the right length of 19
    // characters but the wrong layout, so checking the length alone would not do.
    for (const char* bad : {"2024-02-30 00:00:00", "2023-02-29 00:00:00", "2024-13-01 00:00:00", "2024-03-05 24:00:00",
                            "2024-03-05", "2024-03-05  00:00:0", ""}) {
        // Clears the date, the copy and the day number left by the previous round, so that each
        // text meets the same state.
        store().DeleteAll();
        store().SetInt(SaveKeys::IS_FAST_PLAY, 1);
        store().SetString(SaveKeys::FAST_PLAY_DATE, bad);
        // A new capture in each round, so the count of 1 below belongs to this text alone.
        save_test::LogCapture log;
        GameSave& save = Start(At(2024, 3, 9));
        EXPECT_EQ(save.PlayDays(), 1) << bad;
        EXPECT_EQ(store().GetString(SaveKeys::FAST_PLAY_DATE), "2024-03-09 00:00:00") << bad;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << bad;
    }
}

TEST_F(GameSaveTest, RewardFlagsAreWrittenWholeAndReadBackByLoadSave) {
    GameSave& save = Start(At(2024, 3, 5));
    GameSave::RewardFlags flags{};
    flags[0] = 1;
    flags[16] = 1;
    save.SetKillNumAReceiveData(flags);
    // The array is used again with one more flag, so the two sets differ at position 3. The checks
    // after the reload use that to show that each set has its own keys.
    flags[3] = 1;
    save.SetLevelAReceiveData(flags);
    EXPECT_EQ(store().GetInt("killNumAReceiveData_16", 0), 1);
    // Writing two of the sets must not create keys for the third.
    EXPECT_TRUE(store().HasKey("headShotAReceiveData_0") == false);
    // Looks for the keys and not their values: flags that are 0 are written as well.
    for (int n = 0; n < GameSave::REWARD_FLAG_NUM; ++n) {
        EXPECT_TRUE(store().HasKey(SaveKeys::Indexed(SaveKeys::LEVEL_RECEIVE_PREFIX, n))) << n;
    }

    // The new object can know the flags only from the store.
    GameSave& again = Start(At(2024, 3, 5));
    EXPECT_EQ(again.KillNumAReceiveData()[0], 1);
    EXPECT_EQ(again.KillNumAReceiveData()[3], 0);
    EXPECT_EQ(again.LevelAReceiveData()[3], 1);
    EXPECT_EQ(again.HeadShotAReceiveData()[0], 0);
}

TEST_F(GameSaveTest, LoadSaveReadsShotsAndAchievements) {
    // ShootNum() answers from memory, so finding 77 later shows that LoadSave copied the key.
    store().SetInt(SaveKeys::SHOOT_NUM, 77);
    // 150 lies between the thresholds 100 and 200, so rank 1 fits these points and stays right
    // even if the rank were checked again.
    store().SetInt(SaveKeys::ACHIEVEMENT_NUM, 150);
    store().SetInt(SaveKeys::ACHIEVEMENT_LEVEL, 1);
    GameSave& save = Start(At(2024, 3, 5));
    EXPECT_EQ(save.ShootNum(), 77);
    EXPECT_EQ(save.AchievementNum(), 150);
    EXPECT_EQ(save.AchievementLevel(), 1);
}

TEST_F(GameSaveTest, GetNoHaveGunIDFindsOnlyGunsNotOwned) {
    GameSave& save = Start(At(2024, 3, 5));
    // Five states that must not count as not owned. The index n % 5 spreads them over all guns.
    GameSave::GunStates states{};
    const int others[] = {DataConfig::HAVE, DataConfig::SELECT_HAVE, DataConfig::SELECT_NO_HAVE, DataConfig::USE,
                          DataConfig::EXPERIENCE};
    for (int n = 0; n < DataConfig::GUN_NUM; ++n) states[n] = others[n % 5];
    save.SetGunGoodsAData(states);
    // -1 means that there is no gun left to give, so callers have to test for it before using the
    // number.
    EXPECT_EQ(save.GetNoHaveGunID(), -1);

    // Positions 6 and 8 are guns 7 and 9, the numbers expected below.
    states[6] = DataConfig::NO_HAVE;
    states[8] = DataConfig::NO_HAVE;
    save.SetGunGoodsAData(states);
    std::set<int> drawn;
    // Repeated draws show both that no other gun comes up and that each of the two can. With 200
    // even draws, the chance of missing one of them is negligible.
    for (int i = 0; i < 200; ++i) drawn.insert(save.GetNoHaveGunID());
    EXPECT_EQ(drawn, (std::set<int>{7, 9}));
}

struct UnlockCountCase {
    int state;
    bool counted;
};

class UnlockGunsCount : public GameSaveTest, public ::testing::WithParamInterface<UnlockCountCase> {};

TEST_P(UnlockGunsCount, CountsOwnedAndInUseGunsOnly) {
    GameSave& save = Start(At(2024, 3, 5));  // gun 1 in use
    // Written straight to the store, behind the object's back. These are key indexes, so they mean
    // guns 4, 11 and 54.
    for (int n : {3, 10, 53}) store().SetInt(SaveKeys::Indexed(SaveKeys::GUN_GOODS_PREFIX, n), GetParam().state);
    // The 1 is gun 1, in use since the first load; the three guns written above add 3 or nothing.
    EXPECT_EQ(save.GetUnlockGunsNum(), 1 + (GetParam().counted ? 3 : 0));
    // It re-reads the saved states into memory.
    EXPECT_EQ(save.GunGoodsAData()[10], GetParam().state);
}

// Plain numbers, since that is how the states are saved: of 0 to 5, only 1 and 4 count. Giving the
// states other numbers would change the meaning of existing saves.
INSTANTIATE_TEST_SUITE_P(GameSave, UnlockGunsCount,
                         ::testing::Values(UnlockCountCase{0, false}, UnlockCountCase{1, true},
                                           UnlockCountCase{2, false}, UnlockCountCase{3, false},
                                           UnlockCountCase{4, true}, UnlockCountCase{5, false}));

TEST_F(GameSaveTest, TwoItemsWronglyInUse) {
    GameSave& save = Start(At(2024, 3, 5));
    GameSave::GunStates guns{};
    // The setter for the whole array takes the states as they are, whereas the one for a single
    // item takes the other item off. That makes it the way to get two items in use.
    guns[2] = guns[7] = DataConfig::USE;
    save.SetGunGoodsAData(guns);
    GameSave::OutfitStates outfits{};
    outfits[2] = outfits[7] = DataConfig::USE;
    save.SetOutfitsGoodsAData(outfits);

    EXPECT_EQ(save.GetGunID(), 3);      // the lower-numbered gun
    EXPECT_EQ(save.GetOutfitsID(), 8);  // the higher-numbered outfit
}

TEST_F(GameSaveTest, TheOutfitToWearFallsBackToTheTrialThenTheLastWorn) {
    GameSave& save = Start(At(2024, 3, 5));
    // All states are zero, so no outfit is in use and the fallbacks decide.
    save.SetOutfitsGoodsAData(GameSave::OutfitStates{});
    save.SetLastUseOutfitsID(12);
    EXPECT_EQ(save.GetOutfitsID(), 12);
    // A trial outfit comes before the last worn one, so 30 wins over 12. Before this call the
    // trial number was 0, which means no trial.
    save.SetExperienceOutfitsID(30);
    EXPECT_EQ(save.GetOutfitsID(), 30);

    GameSave::GunStates none{};
    save.SetGunGoodsAData(none);
    // Guns have no such chain: with none in use the answer is gun 1.
    EXPECT_EQ(save.GetGunID(), 1);
}

TEST_F(GameSaveTest, PuttingAGunInUseTakesTheOtherOneOff) {
    GameSave& save = Start(At(2024, 3, 5));
    // Owning a gun does not affect the one in use; the USE below does.
    save.SetGunGoodsAData(5, DataConfig::HAVE);
    EXPECT_EQ(Gun(0), DataConfig::USE);
    save.SetGunGoodsAData(5, DataConfig::USE);
    EXPECT_EQ(Gun(0), DataConfig::HAVE);
    EXPECT_EQ(Gun(4), DataConfig::USE);
    // The demotion has to reach the array in memory as well as the key.
    EXPECT_EQ(save.GunGoodsAData()[0], DataConfig::HAVE);
    EXPECT_EQ(save.GetGunID(), 5);
}

TEST_F(GameSaveTest, AnOutfitOnTrialTakesTheWornOneOffButKeepsOtherTrials) {
    GameSave& save = Start(At(2024, 3, 5));
    // Starting a trial demotes the outfit in use to HAVE, just as wearing another one would.
    save.SetOutfitsGoodsAData(9, DataConfig::EXPERIENCE);
    EXPECT_EQ(Outfit(0), DataConfig::HAVE);
    EXPECT_EQ(Outfit(8), DataConfig::EXPERIENCE);

    save.SetOutfitsGoodsAData(4, DataConfig::USE);
    EXPECT_EQ(Outfit(3), DataConfig::USE);
    EXPECT_EQ(Outfit(8), DataConfig::EXPERIENCE);  // not demoted
    // This getter takes the item number, so 4 here is the same outfit as Outfit(3) above.
    EXPECT_EQ(save.GetOutfitsGoodsAData(4), DataConfig::USE);
    EXPECT_EQ(save.GetOutfitsGoodsAData(9), DataConfig::EXPERIENCE);
}

TEST_F(GameSaveTest, ItemNumbersOutOfRangeChangeNothing) {
    GameSave& save = Start(At(2024, 3, 5));
    // Created after the start, so that only messages from the three calls below are counted.
    save_test::LogCapture log;
    save.SetGunGoodsAData(0, DataConfig::USE);
    // Guns are numbered 1 to 54, so 55 is the first number past the end, as 0 is the first before
    // the start.
    save.SetGunGoodsAData(55, DataConfig::USE);
    save.SetOutfitsGoodsAData(-1, DataConfig::USE);
    // The range has to be checked before the item in use is taken off; otherwise a bad number
    // would leave the player with none.
    EXPECT_EQ(Gun(0), DataConfig::USE);
    EXPECT_EQ(Outfit(0), DataConfig::USE);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
}

TEST_F(GameSaveTest, LuckyDrawGunsAreTheBlackListGunsNotOwned) {
    // Gives the table one entry per gun; the next line then marks three of them with mode 11, the
    // mode the lookup selects.
    tables.gunUnlockData.assign(DataConfig::GUN_NUM, GunUnlockData{0, 100, 1});
    for (int n : {4, 20, 30}) tables.gunUnlockData[n].unlockModeNum = 11;
    GameSave& save = Start(At(2024, 3, 5));
    save.SetGunGoodsAData(21, DataConfig::HAVE);
    // The result holds table positions, not gun numbers. Owning gun 21 removes position 20, and
    // the 30 that remains is the gun SetGunGoodsAData calls 31.
    EXPECT_EQ(save.GetLuckdrawGunID(), (std::vector<int>{4, 30}));
}

struct RankCase {
    const char* name;
    int level;   // rank before
    int points;  // written
    int expected;
};

class RankUp : public GameSaveTest, public ::testing::WithParamInterface<RankCase> {};

TEST_P(RankUp, RisesAtMostOneRankPerWrite) {
    GameSave& save = Open();
    // The rank has to be set first, because writing the points is what triggers the comparison
    // with the next threshold.
    save.SetAchievementLevel(GetParam().level);
    save.SetAchievementNum(GetParam().points);
    EXPECT_EQ(save.AchievementLevel(), GetParam().expected);
    EXPECT_EQ(store().GetInt(SaveKeys::ACHIEVEMENT_LEVEL, -1), GetParam().expected);
    EXPECT_EQ(store().GetInt(SaveKeys::ACHIEVEMENT_NUM, -1), GetParam().points);  // a running total
}

// From rank 0 the next threshold is 100, so 99 changes nothing and 100 gives rank 1. 250 also
// passes 200, yet one write gives one step. From rank 1, 10000 points give only rank 2. Rank 3 is
// the last in the table, so there is no next threshold to reach.
INSTANTIATE_TEST_SUITE_P(GameSave, RankUp,
                         ::testing::Values(RankCase{"BelowTheNextThreshold", 0, 99, 0},
                                           RankCase{"AtTheThreshold", 0, 100, 1},
                                           RankCase{"PastTwoThresholds", 0, 250, 1},
                                           RankCase{"PastAllThresholds", 1, 10000, 2},
                                           RankCase{"AtTheLastRank", 3, 10000, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameSaveTest, RepeatedWritesClimbOneRankEach) {
    GameSave& save = Open();
    // Writing the same total again still counts as a write. 250 passes 100 and gives rank 1, then
    // passes 200 and gives rank 2; the third write stays below 300.
    save.SetAchievementNum(250);
    save.SetAchievementNum(250);
    EXPECT_EQ(save.AchievementLevel(), 2);
    save.SetAchievementNum(250);
    EXPECT_EQ(save.AchievementLevel(), 2);
}

TEST_F(GameSaveTest, BestsOnlyRise) {
    GameSave& save = Open();
    save.TestingBestScore(40);
    save.TestingBestScore(25);
    EXPECT_EQ(store().GetInt(SaveKeys::BEST_SCORE, 0), 40);

    save.SetShootHeadOfInnings(6);
    // The value of the round follows each write, down to 2, while the best stays at 6.
    save.SetShootHeadOfInnings(2);
    EXPECT_EQ(store().GetInt(SaveKeys::SHOOT_HEAD_OF_INNINGS, 0), 2);
    EXPECT_EQ(store().GetInt(SaveKeys::BEST_SHOOT_HEAD_OF_INNINGS, 0), 6);
}

TEST_F(GameSaveTest, FlagsAreTrueOnlyForOne) {
    GameSave& save = Open();
    EXPECT_TRUE(save.GetBool("someFlag", true));
    // The same key with another default gives another answer, so the call above did not store its
    // default.
    EXPECT_FALSE(save.GetBool("someFlag", false));
    save.SetBool("someFlag", true);
    EXPECT_EQ(store().GetInt("someFlag", 0), 1);
    EXPECT_TRUE(save.GetBool("someFlag", false));
    store().SetInt("someFlag", 2);
    // The default applies only when the key is absent. A stored 2 is not 1 and so reads as false,
    // even with a default of true.
    EXPECT_FALSE(save.GetBool("someFlag", true));
    save.SetBool("someFlag", false);
    // The fallback 9 shows that false is written as 0 and that the key is not removed.
    EXPECT_EQ(store().GetInt("someFlag", 9), 0);
}

}  // namespace
}  // namespace game
