// How the figures read on a screenshot: the gunman, an enemy and a boss, at
// their places to shoot, on every colour of the palette, stand out from the
// wall, the steps and the props behind them. The figure is found by drawing
// the same frame without it; all round its edge, something of the figure
// within a few pixels (its dark outline, its light rim or its body) must
// differ from what lies behind by a luminance contrast of 3:1 or more (the
// floor for large shapes and interface parts), so that its shape reads at a
// glance whatever the level's colour and whatever it stands before.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/sdl/ImageFile.h"
#include "engine/platform/sdl/OffscreenDrawing.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneWalk.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/ui/UIController.h"
#include "tests/game/PlayFixture.h"
#include "tests/support/Contrast.h"

namespace game::test {
namespace {

using tarnwick_test::PixelBox;

// The contrast the edge must have, and the share of the edge that must have
// it (the lowest measured is 93.5%, 41.5% before the figures had their light
// rim): what is left are the few pixels where the aim line crosses the gun or
// a foot meets a step of much its own shade.
constexpr double kFloor = 3.0;
constexpr double kLeastShare = 0.9;

class FiguresLook : public PlayTest {
protected:
    FiguresLook() { EXPECT_TRUE(engine::AttachOffscreenDrawing(engine, 720, 1280)); }
    ~FiguresLook() override {
        std::error_code ignored;
        if (!std::getenv("TARNWICK_KEEP_SHOTS")) std::filesystem::remove(file_, ignored);
    }

    engine::Image Shot() {
        EXPECT_TRUE(engine.Service<engine::Renderer>().Screenshot(file_));
        return engine::LoadImageFile(file_).value_or(engine::Image{});
    }

    // The figure itself: its body, its gun and its helmet, not the labels,
    // the aim or the bars it carries.
    static bool IsPart(const engine::Sprite& sprite) {
        const std::string& name = sprite.SpriteName();
        for (const char* kind : {"juese_", "languai_", "lvguai_", "boss_", "gun_", "helmet"}) {
            if (name.rfind(kind, 0) == 0) return true;
        }
        return false;
    }

    tarnwick_test::StandOut Measure(engine::GameObject& figure) {
        return MeasureParts(figure, [](const engine::Widget& w) {
            const auto* sprite = dynamic_cast<const engine::Sprite*>(&w);
            return sprite && IsPart(*sprite);
        });
    }

    // The widgets under `object` that `isPart` picks, drawn and then hidden.
    template <class Pick>
    tarnwick_test::StandOut MeasureParts(engine::GameObject& object, Pick isPart) {
        const engine::Image with = Shot();  // also lays out the texts
        std::vector<engine::Widget*> parts;
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (auto* widget : object.GetComponentsInChildren<engine::Widget>(false)) {
            if (!isPart(*widget) || widget->color.a <= 0) continue;
            parts.push_back(widget);
            const engine::Rect r =
                widget->LocalRect().Transformed(engine::StateOf(engine, widget->gameObject()).toDesign);
            x0 = std::min(x0, r.x);
            y0 = std::min(y0, r.y);
            x1 = std::max(x1, r.Right());
            y1 = std::max(y1, r.Top());
        }
        const PixelBox box{static_cast<int>(x0 + 360), static_cast<int>(640 - y1), static_cast<int>(x1 + 360) + 1,
                           static_cast<int>(640 - y0) + 1};
        std::vector<engine::Color> colours;
        for (auto* part : parts) {
            colours.push_back(part->color);
            engine::Color hidden = part->color;
            hidden.a = 0;
            part->SetColor(hidden);
        }
        const engine::Image without = Shot();
        for (std::size_t i = 0; i < parts.size(); ++i) parts[i]->SetColor(colours[i]);
        return tarnwick_test::MeasureStandOut(with, without, box, kFloor);
    }

    // Every colour of the palette with the figures where they stand to shoot.
    void ExpectEveryColourReads(const char* opponentKind) {
        ClickStart();
        ASSERT_TRUE(WaitForAim());
        RunFor(1);  // the landing's dust is gone
        for (const char* layer : {"UINode", "HudBar"}) {
            if (engine::GameObject* over = engine.FindObject(layer)) over->SetActive(false);
        }
        double lowest = 1;
        for (int colour = 0; colour < static_cast<int>(Run().mapColor.size()); ++colour) {
            Run().colorNum = colour;
            Run().ChangeStepsColor();
            RunFor(0.9);  // the colours tween in
            struct Who {
                const char* name;
                engine::GameObject* object;
            };
            for (const Who& who : {Who{"gunman", Gun().player.Get()}, Who{opponentKind, OpponentObject()}}) {
                ASSERT_NE(who.object, nullptr) << who.name << ", colour " << colour;
                const tarnwick_test::StandOut seen = Measure(*who.object);
                std::printf("colour %2d %-6s: %5.1f%% of an edge of %d pixels at %.0f:1 or more, body %.2f:1\n", colour,
                            who.name, 100 * seen.edgeShare, seen.edge, kFloor, seen.bodyContrast);
                // The figure was found and measured whole: the smallest opponent
                // the draws give covers some 550 pixels, the gunman over 1,500.
                EXPECT_GE(seen.pixels, 450) << who.name << ", colour " << colour;
                EXPECT_GE(seen.edgeShare, kLeastShare) << who.name << ", colour " << colour;
                lowest = std::min(lowest, seen.edgeShare);
            }
        }
        std::printf("least share of a figure's edge at %.0f:1 or more over the palette: %.1f%%\n", kFloor,
                    100 * lowest);
    }

private:
    std::filesystem::path file_ =
        std::filesystem::temp_directory_path() / ("tarnwick_figures_" + std::to_string(::getpid()) + ".png");
};

TEST_F(FiguresLook, TheGunmanAndAnEnemyStandOutOnEveryColour) {
    ExpectEveryColourReads("enemy");
}

TEST_F(FiguresLook, TheGunmanAndTheBossStandOutOnEveryColour) {
    Run().exp = Run().maxExp;  // the boss comes at the start
    ExpectEveryColourReads("boss");
}

// The score's "+ 3" over the play field, white or a head hit's yellow, reads
// by its dark shadow on the lightest steps (the pinks) as on the dark walls.
TEST_F(FiguresLook, TheScorePopReadsOnEveryColour) {
    ClickStart();
    ASSERT_TRUE(WaitForAim());
    for (const char* layer : {"HudBar"}) {
        if (engine::GameObject* over = engine.FindObject(layer)) over->SetActive(false);
    }
    double lowest = 1;
    for (int colour = 0; colour < static_cast<int>(Run().mapColor.size()); ++colour) {
        Run().colorNum = colour;
        Run().ChangeStepsColor();
        RunFor(0.9);
        for (const bool head : {false, true}) {
            UIController::_instance->CreateScoreLabel(3, head);
            Frame();
            // Drawn on the camera's layer, as the last child.
            engine::GameObject& layer = engine.FindObjectOfType<engine::Camera>()->gameObject();
            engine::GameObject* pop = layer.ChildCount() > 0 ? layer.Child(layer.ChildCount() - 1) : nullptr;
            ASSERT_TRUE(pop && pop->Name() == "ScoreLabel") << "colour " << colour;
            const tarnwick_test::StandOut seen =
                MeasureParts(*pop, [](const engine::Widget& w) { return dynamic_cast<const engine::Label*>(&w); });
            std::printf("colour %2d %s pop: %5.1f%% of an edge of %d pixels at %.0f:1 or more\n", colour,
                        head ? "head" : "body", 100 * seen.edgeShare, seen.edge, kFloor);
            EXPECT_GE(seen.edge, 100) << "colour " << colour;
            EXPECT_GE(seen.edgeShare, kLeastShare) << "colour " << colour << (head ? ", head hit" : "");
            lowest = std::min(lowest, seen.edgeShare);
            engine.DestroyImmediate(*pop);
        }
    }
    std::printf("least share of the pop's edge at %.0f:1 or more over the palette: %.1f%%\n", kFloor, 100 * lowest);
}

}  // namespace
}  // namespace game::test
