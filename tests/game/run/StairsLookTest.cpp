// How the staircase reads on a screenshot: for every colour of the palette,
// at every height on the screen, the steps stand out from the wall behind
// them by a luminance contrast of at least 3:1.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/sdl/OffscreenDrawing.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneWalk.h"
#include "engine/ui/Sprite.h"
#include "game/data/SaveKeys.h"
#include "tests/game/PlayFixture.h"
#include "tests/support/Contrast.h"

namespace game::test {
namespace {

using tarnwick_test::PixelBox;

class StairsLook : public PlayTest {
protected:
    StairsLook() { EXPECT_TRUE(engine::AttachOffscreenDrawing(engine, 720, 1280)); }
    ~StairsLook() override {
        std::error_code ignored;
        if (!std::getenv("TARNWICK_KEEP_SHOTS")) std::filesystem::remove(file_, ignored);
    }

    engine::Image Shot() {
        EXPECT_TRUE(engine.Service<engine::Renderer>().Screenshot(file_));
        return engine::LoadImageFile(file_).value_or(engine::Image{});
    }

    // A sprite's rectangle on the 720 x 1280 picture, shrunk by `inset` pixels on each side.
    PixelBox OnPicture(const engine::Sprite& sprite, int inset) {
        const engine::Rect r = sprite.LocalRect().Transformed(engine::StateOf(engine, sprite.gameObject()).toDesign);
        return {static_cast<int>(r.x + 360) + inset, static_cast<int>(640 - r.Top()) + inset,
                static_cast<int>(r.Right() + 360) - inset, static_cast<int>(640 - r.y) - inset};
    }

private:
    std::filesystem::path file_ =
        std::filesystem::temp_directory_path() / ("tarnwick_stairs_" + std::to_string(::getpid()) + ".png");
};

TEST_F(StairsLook, EveryColourKeepsTheStepsClearOfTheWallAtEveryHeight) {
    const std::set<std::string> steps = {"step_top", "step_mid", "step_landing", "step_column"};
    const int colours = static_cast<int>(Run().mapColor.size());
    ASSERT_EQ(colours, 18);
    // The play field alone, without the screens over it.
    for (const char* layer : {"UINode", "HudBar"}) {
        if (engine::GameObject* over = engine.FindObject(layer)) over->SetActive(false);
    }
    double lowest = 1e9;
    for (int colour = 0; colour < colours; ++colour) {
        Run().colorNum = colour;
        Run().ChangeStepsColor();
        RunFor(1);  // the colours tween in
        const engine::Image image = Shot();
        engine::GameObject* flights = Run().mapA.Get();
        // Where the picture shows something other than a wall: the pieces of
        // the stairs and the props, of every flight.
        std::vector<bool> covered(720 * 1280, false);
        for (auto* sprite : flights->GetComponentsInChildren<engine::Sprite>(false)) {
            if (sprite->gameObject().Name() == "Wall") continue;
            const PixelBox b = OnPicture(*sprite, -2);
            for (int y = std::max(b.y0, 0); y < std::min(b.y1, 1280); ++y) {
                for (int x = std::max(b.x0, 0); x < std::min(b.x1, 720); ++x) covered[y * 720 + x] = true;
            }
        }
        int measured = 0;
        for (int f = 0; f < flights->ChildCount(); ++f) {
            engine::GameObject& flight = *flights->Child(f);
            if (!flight.ActiveInHierarchy()) continue;
            std::vector<double> stepLight, wallLight;
            for (auto* sprite : flight.GetComponentsInChildren<engine::Sprite>(false)) {
                if (sprite->gameObject().Name() == "Wall") {
                    const PixelBox b = OnPicture(*sprite, 0);
                    for (int y = std::max(b.y0, 0); y < std::min(b.y1, 1280); ++y) {
                        for (int x = std::max(b.x0, 0); x < std::min(b.x1, 720); ++x) {
                            if (!covered[y * 720 + x])
                                wallLight.push_back(tarnwick_test::RelativeLuminance(image.At(x, y)));
                        }
                    }
                } else if (steps.count(sprite->SpriteName()) != 0) {
                    tarnwick_test::GatherLuminance(image, OnPicture(*sprite, 4), stepLight);
                }
            }
            // Only what the picture shows of both.
            if (stepLight.size() < 400 || wallLight.size() < 400) continue;
            ++measured;
            const double ratio =
                tarnwick_test::ContrastRatio(tarnwick_test::Median(stepLight), tarnwick_test::Median(wallLight));
            lowest = std::min(lowest, ratio);
            EXPECT_GE(ratio, 3.0) << "colour " << colour << " " << Run().mapColor[static_cast<std::size_t>(colour)].r
                                  << ", flight " << f;
        }
        EXPECT_GE(measured, 2) << "colour " << colour << ": too few flights on the picture";
    }
    std::printf("lowest step/wall luminance contrast over the palette: %.2f:1\n", lowest);
}

// Every five levels the stairs take their colour from another band of the
// palette, so a new list of levels looks new.
TEST_F(StairsLook, EachBandOfFiveLevelsHasColoursOfItsOwn) {
    const std::pair<int, int> levelBand[] = {{1, 0}, {5, 0}, {6, 1}, {10, 1}, {11, 2}, {26, 5}, {30, 5}, {31, 0}};
    for (const auto& [level, band] : levelBand) {
        for (int load = 0; load < 3; ++load) {
            engine.Store().SetInt(SaveKeys::LEVEL, level);
            ASSERT_TRUE(engine.Scenes().LoadSceneNow(GameController::SCENE_NAME));
            Frame();
            EXPECT_EQ(Run().colorNum / 3, band) << "level " << level;
        }
    }
}

}  // namespace
}  // namespace game::test
