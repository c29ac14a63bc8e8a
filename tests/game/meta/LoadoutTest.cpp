/*
 * Checks what the player carries and wears: gun trials counted in shots, outfit trials counted in
 * time, and how both come through a scene load. Tests change the save or click through the
 * screens, then compare the save with the sprites and labels in the scene. Loading the scene again
 * plays the part of a restart, so whatever survives it was kept outside the scene's objects. The
 * last tests compare the loadout dump before and after tiles exist and check the start screen's
 * hints.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/SceneManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/data/SaveKeys.h"
#include "game/meta/LoadoutState.h"
#include "game/meta/OutfitsGoodsItem.h"
#include "tests/game/meta/GoodsFixture.h"

namespace game::test {
namespace {

class Loadout : public GoodsTest {
protected:
    std::string BulletLabel() { return Run().bulletLabel->GetComponent<engine::Label>()->Text(); }
    std::string Worn() { return Run().player->GetComponent<engine::Sprite>()->SpriteName(); }
    // The ads come last because they must be attached to the SDK controller of the scene just
    // loaded.
    void LoadScene() {
        ASSERT_TRUE(engine.Scenes().LoadSceneNow(GameController::SCENE_NAME));
        Frame();
        InstallAds();
    }
    // Gives the marker when no outfit is on trial, since there is then no tile to read the time
    // from.
    std::string TrialTime() {
        OutfitsGoodsItem* item = Wardrobe().ExperienceOutfitsItem();
        return item ? item->ExperienceTimeLabel()->GetComponent<engine::Label>()->Text() : "<none>";
    }
};

TEST_F(Loadout, ATrialGunShowsTenOfTenAndGivesWayToTheOwnedGunAfterTheTenthShot) {
    ClickStart();
    ASSERT_TRUE(WaitForAim());
    Run().ExperienceNewGun(30);
    EXPECT_EQ(BulletLabel(), "10/10");
    EXPECT_EQ(Gun().gunData.id, 30);
    Gun().SetExperienceNum(1);  // nine shots later
    ASSERT_TRUE(TapAtHead());
    EXPECT_EQ(Gun().ExperienceNum(), 0);
    EXPECT_EQ(Gun().gunData.id, 30);  // its bullets are still in the air
    // The count reaches zero with the shot, but the trial ends only some time later, so the return
    // to gun 1 has to be waited for.
    ASSERT_TRUE(RunUntil([this] { return !Gun().IsExperience(); }, 3));
    EXPECT_EQ(Gun().gunData.id, 1);
    EXPECT_FALSE(Run().bulletBar->ActiveSelf());
}

TEST_F(Loadout, ARestartResumesTheGunTrialAndGameOverEndsIt) {
    ClickStart();
    ASSERT_TRUE(WaitForAim());
    Run().ExperienceNewGun(12);
    // A count other than the full 10 shows that the trial is resumed and not merely started
    // afresh.
    Gun().SetExperienceNum(7);
    LoadScene();
    EXPECT_TRUE(Gun().IsExperience());
    EXPECT_EQ(Gun().gunData.id, 12);
    EXPECT_EQ(Gun().ExperienceNum(), 7);
    // Clearing the run's data is what sets this load apart from the one above; without it gun 12
    // would be resumed once more.
    Run().CleanOfInningsData();  // leaving the game-over screen
    LoadScene();
    EXPECT_FALSE(Gun().IsExperience());
    EXPECT_EQ(Gun().gunData.id, 1);
}

TEST_F(Loadout, AnOutfitTrialCountsDownFromTenMinutesAndEndsOnTheStartScreenInTheLastOutfit) {
    // Outfit 3 (a goal of levels) may be tried.
    OpenWardrobe();
    Click(OutfitTile(3));
    Click("UINode/OutfitsView/ExperienceBtn");
    EXPECT_EQ(Ads().rewards.back(), "shi_pin_pi_fu");
    EXPECT_EQ(Save().ExperienceOutfitsID(), 3);
    EXPECT_EQ(OutfitState(3), DataConfig::EXPERIENCE);
    EXPECT_EQ(Worn(), "juese_3");
    EXPECT_EQ(TrialTime(), "10:00");
    // The label drops fractions of a second, so a single frame that takes the time slightly under
    // 600 already shows 09:59.
    Frame();
    EXPECT_EQ(TrialTime(), "09:59");
    // It counts on through a restart.
    LoadScene();
    EXPECT_EQ(Worn(), "juese_3");
    EXPECT_LT(Save().ExperienceOutfitsTime(), 600);
    // Skips nearly all of the ten minutes; the 0.5 left runs out within the next 0.6.
    Save().SetExperienceOutfitsTime(0.5f);
    RunFor(0.6);
    EXPECT_EQ(Save().ExperienceOutfitsID(), 0);
    EXPECT_EQ(OutfitState(3), DataConfig::NO_HAVE);
    // Wearing an outfit on trial does not make it the last used one, so the player goes back to
    // outfit 1 and not to 3.
    EXPECT_EQ(Worn(), "juese_" + std::to_string(Save().LastUseOutfitsID()));
    EXPECT_EQ(Worn(), "juese_1");
}

TEST_F(Loadout, TheDumpShowsTheSameLoadoutWhetherTheScreensTilesAreBuiltOrNot) {
    Save().SetGunGoodsAData(3, DataConfig::USE);
    Save().SetOutfitsGoodsAData(5, DataConfig::EXPERIENCE);
    Save().SetExperienceOutfitsID(5);
    Save().SetExperienceOutfitsTime(300);
    Save().SetOutfitsGoodsAData(2, DataConfig::USE);
    // Black-list guns and outfits with a goal of levels are won as the level loads.
    engine.Store().SetInt(SaveKeys::LEVEL, 6);
    LoadScene();
    ASSERT_FALSE(Shop().TilesBuilt());
    ASSERT_FALSE(Wardrobe().TilesBuilt());
    // This snapshot has to be taken before the tile getters below, because calling them builds the
    // tiles and ends the state being compared.
    const nlohmann::json unbuilt = LoadoutState(engine);
    EXPECT_EQ(unbuilt["shop"]["equipped"], nlohmann::json::array({3}));
    EXPECT_EQ(unbuilt["wardrobe"]["equipped"], nlohmann::json::array({2}));
    EXPECT_EQ(Wardrobe().ExperienceOutfitsID, 5);
    // Anyone reaching for a tile builds them all, set up as the screen shows them.
    ASSERT_NE(Shop().GetGunItem(1), nullptr);
    ASSERT_NE(Wardrobe().GetOutfitsItem(1), nullptr);
    // Equality of the whole dump means that tiles read the same state from the save as the dump
    // does without them.
    EXPECT_EQ(LoadoutState(engine), unbuilt);
    EXPECT_EQ(Wardrobe().ExperienceOutfitsItem(), Wardrobe().GetOutfitsItem(5));
}

TEST_F(Loadout, TheStartScreenPulsesAButtonWithSomethingNewAndFillsItsBar) {
    Save().SetGunGoodsAData(2, DataConfig::HAVE);
    Shop().SetNewGunNum(2);
    Run().TestStartViewRedDot();
    Run().TestStartViewProgressBar();
    EXPECT_TRUE(Run().s1.IsActive());
    EXPECT_FALSE(Run().s2.IsActive());
    EXPECT_TRUE(Run().gunstoreBtn->Find("redDot")->ActiveSelf());
    auto fill = [this](const char* path) {
        return Run().startView->Find(path)->GetComponent<engine::Sprite>()->FillAmount();
    };
    // Gun 1 and the newly given gun 2 are owned, so 2 of 54; for the outfits it is the first one
    // alone, 1 of 54.
    EXPECT_FLOAT_EQ(fill("BtnA/GUNSTOREBtn/ProgressBar"), 2.0f / 54);
    EXPECT_FLOAT_EQ(fill("BtnA/OUTFITSBtn/ProgressBar"), 1.0f / 54);
    // Seeing the shop's badge (any tile tapped) stops the pulse once the shop closes.
    OpenShop();
    Click(GunTile(1));
    Click("UINode/ShopView/CloseBtn");
    EXPECT_FALSE(Run().s1.IsActive());
    // The pulse changes the button's scale, so stopping it must also put the scale back to 1.
    EXPECT_FLOAT_EQ(Run().gunstoreBtn->LocalScale().x, 1);
}

}  // namespace
}  // namespace game::test
