// The outfit trial counts game time: a game at time scale 0 (paused) keeps
// the time left as it was.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Label.h"
#include "game/meta/OutfitsGoodsItem.h"
#include "tests/game/meta/GoodsFixture.h"

namespace game::test {
namespace {

class OutfitTrialPause : public GoodsTest {
protected:
    std::string TrialTime() {
        OutfitsGoodsItem* item = Wardrobe().ExperienceOutfitsItem();
        return item ? item->ExperienceTimeLabel()->GetComponent<engine::Label>()->Text() : "<none>";
    }
    // Frames of real time; the game's own clock may stand still.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
};

TEST_F(OutfitTrialPause, TheCountdownStopsAtTimeScaleZeroAndGoesOnAfter) {
    OpenWardrobe();
    Click(OutfitTile(3));
    Click("UINode/OutfitsView/ExperienceBtn");
    ASSERT_EQ(Save().ExperienceOutfitsID(), 3);
    Frames(3);
    const float left = Save().ExperienceOutfitsTime();
    ASSERT_LT(left, 600);

    engine.Time().SetTimeScale(0);
    Frames(150);  // two and a half seconds
    EXPECT_EQ(Save().ExperienceOutfitsTime(), left);
    EXPECT_EQ(TrialTime(), "09:59");

    engine.Time().SetTimeScale(1);
    Frames(120);
    EXPECT_NEAR(Save().ExperienceOutfitsTime(), left - 2, 0.05);
    EXPECT_EQ(TrialTime(), "09:57");
}

}  // namespace
}  // namespace game::test
