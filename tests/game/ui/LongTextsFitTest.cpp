// The longest texts the screens show, in English and in Chinese, drawn where
// they stand: each must fit its box, the panel under it and the screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/sdl/OffscreenDrawing.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneWalk.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/data/DataConfig.h"
#include "game/data/LocalizationManager.h"
#include "game/data/UiTexts.h"
#include "game/meta/AchievementCtrl.h"
#include "game/ui/UIController.h"
#include "tests/game/PlayFixture.h"

namespace game::test {
namespace {

// The name becomes the ending of the test's name, and the locale is the value given to LC_ALL.
struct Language {
    const char* name;
    const char* locale;
};

// Sets the system language before the game reads it, and puts it back after.
class SystemLanguage {
public:
    explicit SystemLanguage(const char* locale) {
        // The text is copied, because the pointer from getenv may no longer be valid once setenv
        // changes the variable.
        if (const char* was = std::getenv("LC_ALL")) saved_ = was;
        ::setenv("LC_ALL", locale, 1);
    }
    ~SystemLanguage() {
        // An empty optional means the variable was not set before. It is then removed again, since
        // a variable set to an empty text is not the same as none.
        if (saved_) {
            ::setenv("LC_ALL", saved_->c_str(), 1);
        } else {
            ::unsetenv("LC_ALL");
        }
    }
    SystemLanguage(const SystemLanguage&) = delete;
    SystemLanguage& operator=(const SystemLanguage&) = delete;

private:
    std::optional<std::string> saved_;
};

// The base order matters: bases are built from left to right, so the locale is in place before
// PlayTest is built, and it is put back only after PlayTest is destroyed. GetParam is static, so
// the constructor can use it before the parameter base exists.
class LongTextsFit : private SystemLanguage, public PlayTest, public ::testing::WithParamInterface<Language> {
protected:
    LongTextsFit() : SystemLanguage(GetParam().locale) {
        EXPECT_TRUE(engine::AttachOffscreenDrawing(engine, 720, 1280));
    }
    ~LongTextsFit() override {
        // With an error code the removal reports failure without throwing, which a destructor must
        // not do. A picture that was never written is no error either.
        std::error_code ignored;
        std::filesystem::remove(file_, ignored);
    }

    UIController& Ui() { return *UIController::_instance; }
    std::string Shown(std::string_view text) { return LocalizationManager::GetInstance().GetValue(text); }

    // The labels of a picture of the screen as it stands that do not fit.
    nlohmann::json Misfits() {
        // The picture is taken before the state is read, so the list describes the texts as they
        // stand now, including one set just before the call.
        EXPECT_TRUE(engine.Service<engine::Renderer>().Screenshot(file_));
        return engine.DumpState()["labelFit"];
    }

private:
    // The process id keeps test processes that run at the same time from writing over each other's
    // picture.
    std::filesystem::path file_ =
        std::filesystem::temp_directory_path() / ("tarnwick_long_texts_" + std::to_string(::getpid()) + ".png");
};

TEST_P(LongTextsFit, TheAchievementMessageAndAnUnlockedGunsName) {
    std::string longest;
    // Length is counted in bytes of UTF-8, not in drawn width, and the first of equally long names
    // is kept.
    for (const auto& gun : DataConfig::Instance().gunData)
        if (Shown(gun.name).size() > longest.size()) longest = Shown(gun.name);
    for (const std::string& text : {Shown(UiTexts::ACHIEVEMENT_UNLOCKED), "gun " + longest + " unlocked"}) {
        Ui().CreateMessageBtnBox(text);
        RunFor(0.8);
        // The text after the check is built only when the check fails, so the second picture costs
        // nothing in a passing run.
        EXPECT_TRUE(Misfits().empty()) << text << ": " << Misfits().dump(1);
    }
}

TEST_P(LongTextsFit, EveryRankNameInTheGoalsHeader) {
    AchievementCtrl& ranks = *AchievementCtrl::Instance();
    ranks.OpenAchievementView();
    ranks.OpenHitAndKillView();
    RunFor(1);
    engine::GameObject* name = engine.FindObject("UINode/AchievementCtrl/HitAndKillView/nextLevelLabel/nameLabel");
    ASSERT_NE(name, nullptr);
    auto* label = name->GetComponent<engine::Label>();
    engine::GameObject* bar = engine.FindObject("UINode/AchievementCtrl/HitAndKillView/ProgressBar");
    ASSERT_NE(bar, nullptr);
    // Brings a rectangle from a widget's own space into the shared design space. The label and the
    // bar have different transforms, so their local rectangles cannot be compared directly.
    auto inDesign = [this](const engine::Widget& widget, engine::Rect local) {
        return local.Transformed(engine::StateOf(engine, widget.gameObject()).toDesign);
    };
    const engine::Rect barSeen =
        inDesign(*bar->GetComponent<engine::Sprite>(), bar->GetComponent<engine::Sprite>()->LocalRect());
    for (const auto& [rank, points] : DataConfig::Instance().achievementData) {
        // The text is replaced in the one open view, so each rank name is measured at the place
        // where the header shows it.
        label->SetText(Shown(rank));
        EXPECT_TRUE(Misfits().empty()) << rank << ": " << Misfits().dump(1);
        // Beside the points bar, not over it.
        EXPECT_LT(inDesign(*label, label->TextRect()).Right(), barSeen.x) << rank;
    }
}

// The boss stands near either edge, facing either way; every line of his
// stays in its bubble and the bubble on the screen.
TEST_P(LongTextsFit, EverySpeechLineInABubbleNearEitherEdge) {
    std::vector<std::string> lines;
    std::ifstream file(std::filesystem::path(TARNWICK_ASSETS_DIR) / "DialogData.txt");
    for (std::string line; std::getline(file, line);) {
        // Only the key before the first equals sign is kept and then looked up in the current
        // language. A line without the sign is skipped.
        if (const auto eq = line.find('='); eq != std::string::npos) lines.push_back(Shown(line.substr(0, eq)));
    }
    // A file that cannot be opened yields no lines, and without this check the loops below would
    // pass without testing anything.
    ASSERT_FALSE(lines.empty());
    const engine::Vec3 camera = engine::MainCamera(engine)->gameObject().Position();
    // Offsets from the camera: 330 is 30 units short of the screen's edge at 360, half of the 720
    // width.
    for (const float x : {-330.0f, 330.0f}) {
        for (const float facing : {-1.0f, 1.0f}) {
            engine::GameObject& speaker = engine.CreateObject("Speaker");
            speaker.SetPosition({camera.x + x, camera.y, 0});
            speaker.SetLocalScale({facing, 1, 1});
            engine::GameObject* bar = Ui().CreateDialogBar(speaker);
            ASSERT_NE(bar, nullptr);
            auto* label = bar->Find("Label")->GetComponent<engine::Label>();
            for (const std::string& line : lines) {
                // One bubble serves for all lines. No game time is run in this loop, so its short
                // life does not end halfway through.
                label->SetText(line);
                EXPECT_TRUE(Misfits().empty()) << x << " " << facing << " " << line << ": " << Misfits().dump(1);
            }
            const engine::GameObject& bubble = *bar->Find("DialogBG");
            const engine::Rect seen = bubble.GetComponent<engine::Sprite>()->LocalRect().Transformed(
                engine::StateOf(engine, bubble).toDesign);
            EXPECT_GE(seen.x, -360) << x << " " << facing;
            EXPECT_LE(seen.Right(), 360) << x << " " << facing;
            // Removed at once, together with its bubble, so that the next picture shows only the
            // next speaker.
            engine.DestroyImmediate(speaker);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, LongTextsFit,
                         ::testing::Values(Language{"en", "en_US.UTF-8"}, Language{"zh", "zh_CN.UTF-8"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::test
