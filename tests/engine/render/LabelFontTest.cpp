#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/TemplateLibrary.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

// A target that only writes down what it was asked to get ready and to render.
class FontLog : public RenderBackend {
public:
    int Width() const override { return 720; }
    int Height() const override { return 1280; }
    std::optional<TextureInfo> LoadImage(const std::filesystem::path&) override { return std::nullopt; }
    TextureInfo RenderText(const TextBlock& block) override {
        rendered.emplace_back(block.pixelSize, block.bold);
        return {};
    }
    void WarmText(int pixelSize, bool bold, std::string_view) override { readied.emplace_back(pixelSize, bold); }
    std::uint64_t FontGeneration() const override { return fontGeneration; }
    void DestroyTexture(TextureId) override {}
    void Clear(Color) override {}
    void SetClip(std::optional<PixelRect>) override {}
    void DrawTriangles(TextureId, std::span<const DrawVertex>, std::span<const int>) override {}
    void Present() override {}
    bool SavePng(const std::filesystem::path&) override { return false; }

    std::vector<std::pair<int, bool>> readied;
    std::vector<std::pair<int, bool>> rendered;
    std::uint64_t fontGeneration = 0;
};

nlohmann::json SceneOfLabels(std::vector<std::pair<int, bool>> labels) {
    nlohmann::json objects = nlohmann::json::array();
    for (const auto& label : labels) {
        objects.push_back(
            {{"name", "Text"},
             {"components", {{{"type", "Label"}, {"text", "0%"}, {"fontSize", label.first}, {"bold", label.second}}}}});
    }
    return {{"objects", objects}};
}

// The first text of a size pays for opening the font at that size. A loader
// shows its first text in the frame that also starts its worker threads, so
// a label gets its font ready as its scene is built, with its own size and
// style (its fields, not the defaults), once for each size.
TEST_F(EngineTest, ALabelsFontIsReadyAtItsSizeOnceItsSceneIsBuilt) {
    auto target = std::make_unique<FontLog>();
    const FontLog& log = *target;
    engine.Service<Renderer>().SetBackend(std::move(target), DrawPolicy::EveryFrame);

    engine.Templates().BuildScene(SceneOfLabels({{30, true}, {30, true}, {30, false}}), "first");
    EXPECT_EQ(log.readied, (std::vector<std::pair<int, bool>>{{30, true}, {30, false}}));
    EXPECT_TRUE(log.rendered.empty()) << "readied, not drawn";

    engine.Templates().BuildScene(SceneOfLabels({{30, true}, {18, true}}), "second");
    EXPECT_EQ(log.readied, (std::vector<std::pair<int, bool>>{{30, true}, {30, false}, {18, true}}));
}

// Headless, texts are rendered only for a screenshot: nothing is got ready.
TEST_F(EngineTest, AHeadlessTargetGetsNoFontReadyForLabels) {
    auto target = std::make_unique<FontLog>();
    const FontLog& log = *target;
    engine.Service<Renderer>().SetBackend(std::move(target), DrawPolicy::OnDemand);
    engine.Templates().BuildScene(SceneOfLabels({{30, true}}), "first");
    EXPECT_TRUE(log.readied.empty());
}

// A face that comes in later (the Chinese one a browser fetches on first
// need): the texts on screen, rendered without it, are rendered again with it,
// once, in the next frame drawn.
TEST_F(EngineTest, TextsAreRenderedAgainWhenAFontComesIn) {
    auto target = std::make_unique<FontLog>();
    FontLog& log = *target;
    engine.Service<Renderer>().SetBackend(std::move(target), DrawPolicy::EveryFrame);
    engine.Templates().BuildScene(SceneOfLabels({{30, false}}), "first");

    Frames(3);
    ASSERT_EQ(log.rendered.size(), 1u) << "rendered once, then from the cache";
    log.fontGeneration = 1;
    Frames(3);
    EXPECT_EQ(log.rendered.size(), 2u);
}

}  // namespace
}  // namespace engine::test
