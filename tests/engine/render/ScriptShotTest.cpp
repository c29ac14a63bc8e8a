// A script's screenshot is the picture of the frame it comes before: taken
// where a window draws, after the frame's Start, updates and tweens.
#include <gtest/gtest.h>

#include <filesystem>
#include <variant>

#include "engine/automation/Script.h"
#include "engine/automation/ScriptCommands.h"
#include "engine/platform/null/HeadlessDriver.h"
#include "tests/engine/render/DrawFixture.h"

namespace engine::test {
namespace {

// Turns its sprite red before its first frame, as a new scene's controllers
// put their screen in order.
class RedAtStart : public Component {
public:
    void Start() override { gameObject().GetComponent<Sprite>()->color = Color{1, 0, 0, 1}; }
};

class ScriptShot : public DrawTest {
protected:
    std::filesystem::path File(const char* name) {
        return std::filesystem::temp_directory_path() /
               (std::string("tarnwick_shot_") + std::to_string(::getpid()) + "_" + name + ".png");
    }
    void ScriptScreenshot(const std::filesystem::path& file) {
        engine.Scripting().Find("screenshot")->run(engine, file.string());
    }
    void NewObjectNotYetStarted() {
        Sprite& sprite = Box("fresh", {0, 0, 0}, 200, 200, Color{0, 0, 1, 1}, 5, ui);
        sprite.gameObject().AddComponent<RedAtStart>();
    }
};

TEST_F(ScriptShot, AShotBeforeANewObjectsFirstFrameShowsThatFrame) {
    const auto scripted = File("scripted");
    const auto presented = File("presented");
    NewObjectNotYetStarted();
    ScriptScreenshot(scripted);
    EXPECT_FALSE(std::filesystem::exists(scripted)) << "taken before the frame was drawn";
    engine.Frame(1.0f / 60);
    ASSERT_TRUE(engine.Service<Renderer>().Screenshot(presented));  // the frame as it was presented
    auto shot = LoadImageFile(scripted);
    auto frame = LoadImageFile(presented);
    ASSERT_TRUE(shot && frame);
    EXPECT_TRUE(Near(At(*shot, 0, 0), 255, 0, 0)) << "the state before Start";
    ASSERT_EQ(shot->rgba.size(), frame->rgba.size());
    EXPECT_TRUE(shot->rgba == frame->rgba);
    std::filesystem::remove(scripted);
    std::filesystem::remove(presented);
}

TEST_F(ScriptShot, AShotWithNoFrameAfterItIsTakenWhenTheRunEnds) {
    const auto file = File("last");
    auto commands = ScriptCommands::WithBuiltins();
    commands.ReplaceAction("screenshot", [](Engine& e, std::string_view f) {
        e.Service<Renderer>().ScreenshotAtNextDraw(std::string(f));
    });
    auto parsed = ParseScript("0 screenshot " + file.string() + "\n0 quit\n", "s.txt", commands);
    ASSERT_TRUE(std::holds_alternative<Script>(parsed));
    HeadlessDriver driver(engine, {});
    driver.SetScript(std::get<Script>(std::move(parsed)), commands);
    EXPECT_EQ(driver.Run(), 0);
    EXPECT_EQ(engine.FrameCount(), 0);
    EXPECT_TRUE(std::filesystem::exists(file));
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace engine::test
