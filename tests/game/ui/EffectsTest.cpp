/*
 * Spawns the short-lived effects of a running game through the UI controller, then steps game time
 * and checks how they look, move and disappear. Debris, muzzle fire and hurt labels hang under the
 * play field, the headshot label under the camera, and coin labels and speech bubbles under the
 * object they belong to. Timed checks sit on either side of a deadline, so moving one wait shifts
 * the checks after it. A handle turns false once its object is destroyed, so handles, not raw
 * pointers, are tested after a wait.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/physics2d/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/TemplateLibrary.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/data/DataConfig.h"
#include "game/data/LocalizationManager.h"
#include "game/ui/UIController.h"
#include "tests/game/PlayFixture.h"

namespace game::test {
namespace {

using engine::GameObject;
using engine::Handle;

class Effects : public PlayTest {
protected:
    UIController& UI() { return *UIController::_instance; }
    GameObject& Field() { return Run().gameObject(); }
    GameObject& CameraObject() { return engine.FindObjectOfType<engine::Camera>()->gameObject(); }

    // Live children of the play field with the given name, oldest first.
    std::vector<GameObject*> Live(const std::string& name) {
        std::vector<GameObject*> found;
        for (int i = 0; i < Field().ChildCount(); ++i) {
            GameObject* child = Field().Child(i);
            // A destroyed object can still be listed among the children while its destruction is
            // pending, so it must not count as live.
            if (child->Name() == name && !child->IsDestroyPending()) found.push_back(child);
        }
        return found;
    }
    // The label that carries the coloured text (not its shadow).
    static engine::Label& TextOf(GameObject& label) {
        for (auto* l : label.GetComponentsInChildren<engine::Label>(true)) {
            if (l->gameObject().Name() != "Shadow") return *l;
        }
        // The method returns a reference and has no null to give back, so a missing label ends the
        // test with an exception.
        throw std::runtime_error("no label");
    }
    // Facing must be +1 or -1, since it sets both the side and the mirroring: -1 gives an object
    // at x -150 with x scale -1. It stays under the field until the caller destroys it or the test
    // ends.
    GameObject& Speaker(float facing) {
        GameObject& target = engine.CreateObject("Speaker", &Field());
        // Toward the side he faces, as a boss on the stairs stands: his
        // bubble, over the other side, has room on the screen.
        target.SetLocalPosition({150 * facing, 300, 0});
        target.SetLocalScale({facing, 1, 1});
        return target;
    }
};

// Debris per strike, by the gunman's gun.

struct DebrisCase {
    // The bounds are inclusive and apply to the chips alive ten frames after the strike. A most of
    // 2 also marks a gun that fires several bullets a tap, which the test checks against the gun
    // data.
    int gunId;
    int least;
    int most;
};

class Debris : public Effects, public ::testing::WithParamInterface<DebrisCase> {};

TEST_P(Debris, OneChipPerFrameAsManyAsTheGunAllows) {
    const DebrisCase c = GetParam();
    Run().SetGun(c.gunId);
    // Ties the table to the gun data: if a gun's bullets per tap change, the test stops here
    // instead of failing on chip counts that no longer apply.
    ASSERT_EQ(Gun().gunData.shootBuLLetsNum > 1, c.most == 2);
    const engine::Vec3 strike{100, -200, 0};
    UI().CreateWallSustEffect(strike);
    // The first entry is taken before any frame runs and ten more follow, one per frame, so
    // neighbouring entries differ by what a single frame added.
    std::vector<int> counts{static_cast<int>(Live("WallSust").size())};
    for (int i = 0; i < 10; ++i) {
        Frame();
        counts.push_back(static_cast<int>(Live("WallSust").size()));
    }
    EXPECT_EQ(counts.front(), 1);  // the first chip comes at once
    for (std::size_t i = 1; i < counts.size(); ++i) EXPECT_LE(counts[i] - counts[i - 1], 1) << "frame " << i;
    EXPECT_GE(counts.back(), c.least);
    EXPECT_LE(counts.back(), c.most);

    GameObject& chip = *Live("WallSust").front();
    // The gunman's x scale serves as his facing sign, so one set of checks covers both directions.
    const float s = Gun().player->LocalScale().x;
    // A chip is tinted halfway between white and the map's colour.
    const engine::Color half = engine::Color::Lerp(engine::Color::White(), Run().GetMapColor(), 0.5f);
    EXPECT_EQ(chip.GetComponent<engine::Sprite>()->GetColor(), half);
    EXPECT_FLOAT_EQ(chip.LocalScale().x, 0.6f);
    // It is knocked up and back, away from where the gunman faces.
    Handle<GameObject> first(&chip);
    // Where the chip starts, with the strike's x mirrored by the facing. For the strike (100,
    // -200), facing +1 gives (80, -140) and facing -1 gives (-80, -140). Multiplying the later x
    // offset by s makes "backwards" negative for both.
    const engine::Vec3 from{s * strike.x - 20 * s, strike.y + 60, 0};
    RunFor(0.25);
    ASSERT_TRUE(first);
    EXPECT_GT(first->LocalPosition().y, from.y + 10);
    EXPECT_LT((first->LocalPosition().x - from.x) * s, -5);
    EXPECT_TRUE(first->GetComponent<engine::CircleCollider2D>()->Enabled());
    RunFor(5);
    EXPECT_FALSE(first);
    EXPECT_TRUE(Live("WallSust").empty());
}

INSTANTIATE_TEST_SUITE_P(Guns, Debris,
                         ::testing::Values(DebrisCase{4, 2, 2},  // Double Barrel: two bullets a tap
                                           DebrisCase{1, 5, 7}));

// Muzzle fire: four pieces, the smoke drifting along the barrel for the gunman
// and back against it for an opponent.

TEST_F(Effects, MuzzleFireSpawnsFourPiecesThatAllGoAndItsSmokeDriftsByShooter) {
    ClickStart();
    // The shooters below dereference the opponent when they are called, so he must have appeared
    // first.
    ASSERT_TRUE(RunUntil([this] { return Opponent() != nullptr; }));
    struct Shooter {
        const char* who;
        std::function<void()> fire;
        float along;  // the smoke's drift along the gun's right times facing: +1 or -1
        std::function<float()> facing;
        std::function<GameObject*()> gun;
    };
    // Both shooters go through the same checks. The callables look up the gun and the facing when
    // called, so they read the state of the moment and not that of the table's creation.
    const std::vector<Shooter> shooters{
        {"gunman", [this] { UI().CreateFireAnima(Gun()); }, 1, [this] { return Gun().player->LocalScale().x; },
         [this] { return Gun().gun.Get(); }},
        {"enemy", [this] { UI().CreateFireAnima(*Opponent()); }, -1,
         [this] { return Opponent()->gameObject().LocalScale().x; }, [this] { return Opponent()->gun.Get(); }},
    };
    for (const Shooter& shooter : shooters) {
        SCOPED_TRACE(shooter.who);
        RunFor(0.6);
        // The effect count is compared with this baseline, so other effects that are still alive
        // do not upset the sum.
        const int before = UI().LiveEffectCount();
        // Worked out before firing, from the gun's direction at that moment. For an enemy with
        // facing -1 and a right vector of x 1 it is -1 * 1 * -1 = 1, so his smoke must move toward
        // +x.
        const float drift = shooter.along * shooter.gun()->Right().x * shooter.facing();
        shooter.fire();
        EXPECT_EQ(UI().LiveEffectCount(), before + 4);
        for (const char* name : {"Smoke", "Fire", "fireLight1", "fireLight2"}) {
            EXPECT_EQ(Live(name).size(), 1u) << name;
        }
        Handle<GameObject> puff(Live("Smoke").front());
        const float x0 = puff->LocalPosition().x;
        RunFor(0.3);
        ASSERT_TRUE(puff);
        // With the gun close to vertical the smoke hardly moves sideways, so its x says nothing.
        // Otherwise the product is positive when the smoke goes the expected way: a drift of -0.5
        // needs a move of more than 20 toward -x.
        if (std::abs(drift) > 0.2f) {
            EXPECT_GT((puff->LocalPosition().x - x0) * drift, 10);
        }
        // The pieces do not last equally long: after 0.3 s the fire and the second light are gone
        // while the smoke remains, and by 0.55 s nothing is left.
        EXPECT_TRUE(Live("Fire").empty());
        EXPECT_TRUE(Live("fireLight2").empty());
        RunFor(0.25);
        EXPECT_FALSE(puff);
        for (const char* name : {"Smoke", "Fire", "fireLight1", "fireLight2"}) {
            EXPECT_TRUE(Live(name).empty()) << name;
        }
    }
}

// The speech bubble reads forwards whichever way the boss faces.

TEST_F(Effects, SpeechBubbleMirrorsItsBackgroundTowardTheSpeaker) {
    struct Case {
        float facing;
        float barX;
        float backgroundX;
    };
    // Scales multiply down the tree. The boss at -1 times the bar at -1 gives +1, as does 1 times
    // 1, so the text is never mirrored. The background's own scale then turns it: +1 overall for a
    // boss facing -1, and -1 for one facing +1.
    for (const Case c : {Case{-1, -1, 1}, Case{1, 1, -1}}) {
        SCOPED_TRACE(c.facing);
        GameObject& boss = Speaker(c.facing);
        GameObject* bar = UI().CreateDialogBar(boss);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->Parent(), &boss);
        EXPECT_FLOAT_EQ(bar->LocalScale().x, c.barX);
        GameObject& background = *bar->Find("DialogBG");
        GameObject& label = *bar->Find("Label");
        EXPECT_FLOAT_EQ(background.LocalScale().x, c.backgroundX);
        EXPECT_FALSE(label.GetComponent<engine::Label>()->Text().empty());
        EXPECT_EQ(label.LocalPosition(), (engine::Vec3{-10 * c.facing, 10, 0}));
        const float w = background.GetComponent<engine::Sprite>()->Size().x;
        // The template's position is the base, or zero if it has none. The bar is then shifted by
        // half the background's width and raised by 125, so a width of 200 moves it 100 to the
        // left. This is in the boss's own space: for a boss facing -1 the shift goes right on the
        // field, behind his back.
        const auto& at = engine.Templates().Load("Prefabs/Game/DialogBar").value("position", std::vector<float>{0, 0});
        const engine::Vec3 placed{at.at(0), at.at(1), 0};
        const engine::Vec3 expected = placed + engine::Vec3{-w / 2, 125, 0};
        EXPECT_EQ(bar->LocalPosition(), expected);
        Handle<GameObject> handle(bar);
        RunFor(2.05);
        EXPECT_FALSE(handle);
    }
}

// A dropped coin is credited by its label, one second after it appears.

TEST_F(Effects, CoinLabelCreditsTheCoinAfterOneSecondThenGoesWithIt) {
    GameObject& coin = engine.CreateObject("coin", &Field());
    coin.AddComponent<engine::Sprite>().SetSpriteName("coin");
    coin.SetLocalScale({0.5f, 0.5f, 1});
    const int coins = Run().CoinNum();
    UI().CreateCoinLabelPrf(1, coin);
    // Making the label also resets the coin from half size to full size.
    EXPECT_EQ(coin.LocalScale(), engine::Vec3::One());
    ASSERT_EQ(coin.ChildCount(), 1);
    Handle<GameObject> label(coin.Child(0));
    EXPECT_EQ(TextOf(*label).Text(), "+ 1G");
    const float y0 = label->LocalPosition().y;

    // The two waits bracket the one-second mark: nothing is credited at 0.98 s, and the coin is in
    // at 1.02 s.
    RunFor(0.98);
    EXPECT_EQ(Run().CoinNum(), coins);
    EXPECT_FLOAT_EQ(label->LocalPosition().y, y0);  // the rise waits too
    RunFor(0.04);
    EXPECT_EQ(Run().CoinNum(), coins + 1);
    RunFor(0.5);
    EXPECT_GT(label->LocalPosition().y, y0 + 20);
    // About half a second after the credit the coin has faded out, while its label is still fully
    // opaque and rising.
    EXPECT_NEAR(coin.GetComponent<engine::Sprite>()->Alpha(), 0, 0.05);
    EXPECT_FLOAT_EQ(TextOf(*label).Alpha(), 1);
    // Taken while the coin still exists. After the next wait the reference is dead and only the
    // handle may be used.
    Handle<GameObject> coinHandle(&coin);
    RunFor(0.55);
    EXPECT_FALSE(label);
    EXPECT_FALSE(coinHandle);
    // Still one coin more than at the start: the credit is not repeated when the label goes.
    EXPECT_EQ(Run().CoinNum(), coins + 1);
}

// The headshot label counts the head hits of this load.

TEST_F(Effects, HeadshotLabelShowsTheStreakFromTheSecondHit) {
    const std::string word = LocalizationManager::GetInstance().GetValue("headshot");
    // Without this check an untranslated, empty word would let a blank label pass the one-hit
    // case.
    ASSERT_FALSE(word.empty());
    EXPECT_EQ(Run().ShootHeadNowNum(), 0);
    struct Case {
        int hits;
        std::string text;
    };
    for (const Case& c : {Case{1, word}, Case{2, word + "x2"}, Case{3, word + "x3"}}) {
        // The label reads its count from the run, so setting the count stands in for real head
        // hits. One hit shows the bare word, two show the word followed by x2.
        Run().SetShootHeadNowNum(c.hits);
        GameObject* label = UI().CreateHeadshotLabel();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(TextOf(*label).Text(), c.text);
        EXPECT_EQ(label->Parent(), &CameraObject());
        EXPECT_FLOAT_EQ(label->LocalScale().x, 0.8f);
        Handle<GameObject> handle(label);
        // The label grows from 0.8 to above full size within 0.7 s and is gone by 1.35 s, so each
        // case starts without the previous label.
        RunFor(0.7);
        ASSERT_TRUE(handle);
        EXPECT_GT(handle->LocalScale().x, 1.0f);
        RunFor(0.65);
        EXPECT_FALSE(handle);
    }
}

// Damage numbers over the boss.

TEST_F(Effects, HurtLabelsShowTheDamageInTheirColourAndRiseAway) {
    struct Case {
        const char* kind;
        // A pointer to the creating method lets both kinds of label share the same checks. The
        // call below needs its brackets around the object and pointer, because a call binds
        // tighter than the member pointer operator.
        GameObject* (UIController::*create)(int, GameObject&);
        int damage;
        std::string text;
        engine::Color color;
    };
    const std::vector<Case> cases{
        {"body", &UIController::CreateHurtLabel, 3, "-3", engine::Color::White()},
        {"head", &UIController::CreateHHurtLabel, 6, "-6", DataConfig::HexToColor("ffec4eff")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        GameObject& boss = Speaker(-1);
        GameObject* label = (UI().*c.create)(c.damage, boss);
        ASSERT_NE(label, nullptr);
        // The label hangs under the field and not under the boss, so his mirrored scale does not
        // turn the digits round.
        EXPECT_EQ(label->Parent(), &Field());
        // Beside the boss on the side it faces (it faces -x here), clear of its speech bubble.
        EXPECT_EQ(label->LocalPosition().y, boss.LocalPosition().y);
        EXPECT_LT(label->LocalPosition().x, boss.LocalPosition().x - 40);
        EXPECT_EQ(TextOf(*label).Text(), c.text);
        EXPECT_EQ(TextOf(*label).GetColor(), c.color);
        Handle<GameObject> handle(label);
        RunFor(0.4);
        ASSERT_TRUE(handle);
        EXPECT_GT(handle->LocalPosition().y, boss.LocalPosition().y + 40);
        EXPECT_GT(handle->LocalScale().x, 1.2f);
        EXPECT_LT(TextOf(*handle).Alpha(), 0.7f);
        RunFor(0.35);
        EXPECT_FALSE(handle);
    }
}

// The head-shot flash.

TEST_F(Effects, LightningFlashesAndIsSwitchedOffAfterAFifthOfASecond) {
    GameObject& flash = *CameraObject().Find("Lightning");
    ASSERT_FALSE(flash.ActiveSelf());
    const auto& sprite = *flash.GetComponent<engine::Sprite>();
    // The flash object is switched on and off, not created anew, so the second round proves that
    // its alpha starts again from 0.5 after having faded.
    for (int round = 0; round < 2; ++round) {
        UI().ShowLightning();
        EXPECT_TRUE(flash.ActiveSelf());
        EXPECT_FLOAT_EQ(sprite.Alpha(), 0.5f);
        RunFor(0.1);
        EXPECT_TRUE(flash.ActiveSelf());
        EXPECT_GT(sprite.Alpha(), 0.1f);
        EXPECT_LT(sprite.Alpha(), 0.4f);
        RunFor(0.14);
        EXPECT_FALSE(flash.ActiveSelf());
    }
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// Labels that come together must each read: a boss's death coins lie a few
// units apart, and a hurt number rises beside the boss's speech bubble.
TEST_F(Effects, LabelsThatComeTogetherDoNotCoverEachOther) {
    std::vector<Handle<GameObject>> labels;
    for (int i = 0; i < 4; ++i) {
        GameObject& coin = engine.CreateObject("coin", &Field());
        coin.SetLocalPosition({20.0f * static_cast<float>(i), 0, 0});
        UI().CreateCoinLabelPrf(10, coin);
        labels.emplace_back(coin.Child(0));
    }
    // The coins lie at x 0, 20, 40 and 60 on one height, far too close for labels side by side.
    // Each label must therefore stand at least one font size above the one before, which puts the
    // fourth three or more above the first.
    for (std::size_t i = 1; i < labels.size(); ++i) {
        const float gap = labels[i]->Position().y - labels[i - 1]->Position().y;
        EXPECT_GE(gap, TextOf(*labels[i]).fontSize) << "coin labels " << i - 1 << " and " << i;
    }

    for (float facing : {-1.0f, 1.0f}) {
        SCOPED_TRACE(facing);
        GameObject& boss = Speaker(facing);
        GameObject* bubble = UI().CreateDialogBar(boss);
        GameObject* hurt = UI().CreateHurtLabel(2, boss);
        ASSERT_TRUE(bubble && hurt);
        const float bubbleHalf = bubble->Find("DialogBG")->GetComponent<engine::Sprite>()->Size().x / 2;
        // At its biggest (1.5 times) the number is still clear of the bubble's side.
        const float numberHalf = 1.5f * TextOf(*hurt).Size().x / 2;
        // Compares the distance between centres with the sum of the half widths. A bubble 200 wide
        // and a number 40 wide need more than 100 + 30 = 130.
        const float apart = std::abs(hurt->Position().x - bubble->Find("DialogBG")->Position().x);
        EXPECT_GT(apart, bubbleHalf + numberHalf);
        // The number is a child of the field and would outlive the boss, so it is removed on its
        // own. The bubble goes with the boss, and the second facing starts with neither.
        engine.DestroyImmediate(*hurt);
        engine.DestroyImmediate(boss);
    }
}

}  // namespace
}  // namespace game::test
