/*
 * Checks which labels the engine reports as too wide for the space they have. A case places boxes
 * and labels, and Findings draws a frame and reads the "labelFit" list from the engine's state
 * dump. An entry names the label's path and what it overruns: a panel under it, its own box or the
 * screen.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/ui/LabelFit.h"
#include "tests/engine/render/DrawFixture.h"

namespace engine::test {
namespace {

class LabelFitTest : public DrawTest {
protected:
    // The watch has to be on before the first shot, since the findings come from what is drawn.
    LabelFitTest() { WatchLabelFit(engine); }

    // One font size and depth for all labels, so a case varies only place, wording and parent. A
    // null parent puts the label on the play field.
    Label& Text(const std::string& name, Vec3 position, const std::string& text, GameObject* parent) {
        GameObject& object = engine.CreateObject(name, parent);
        object.SetLocalPosition(position);
        auto& label = object.AddComponent<Label>();
        label.SetText(text);
        label.fontSize = 40;
        label.depth = 10;
        return label;
    }

    // What the dump says about the last screenshot.
    nlohmann::json Findings() {
        Shot();
        return engine.DumpState()["labelFit"];
    }
};

TEST_F(LabelFitTest, ATextWiderThanThePanelUnderItIsFoundAndOneThatFitsIsNot) {
    Box("Wide", {0, 300}, 600, 80, Color::White(), 0, ui);
    Text("Fits", {0, 300}, "SHORT", ui);
    Box("Narrow", {0, -300}, 120, 80, Color::White(), 0, ui);
    Text("Spills", {0, -300}, "MUCH TOO LONG", ui);

    const auto found = Findings();
    ASSERT_EQ(found.size(), 1u) << found;
    EXPECT_EQ(found[0]["path"], "Main Camera/UINode/Spills");
    EXPECT_EQ(found[0]["where"], "panel");
    EXPECT_EQ(found[0]["panel"], "Main Camera/UINode/Narrow");
    // The room is the full width of the box under the label.
    EXPECT_EQ(found[0]["room"], 120);
    EXPECT_GT(found[0]["textWidth"].get<float>(), 200);
}

// Both labels have the same text and a box of 150 by 60. Only the one that keeps its size is
// reported; the other is scaled to exactly 150 wide, and its height shrinks with it.
TEST_F(LabelFitTest, AnOwnBoxIsKeptOrTheTextShrinksIntoIt) {
    Label& cut = Text("Cut", {0, 200}, "MUCH TOO LONG", ui);
    cut.SetDimensions(150, 60);
    Label& shrunk = Text("Shrunk", {0, -200}, "MUCH TOO LONG", ui);
    shrunk.SetDimensions(150, 60);
    shrunk.shrinkToFit = true;

    const auto found = Findings();
    ASSERT_EQ(found.size(), 1u) << found;
    EXPECT_EQ(found[0]["path"], "Main Camera/UINode/Cut");
    EXPECT_EQ(found[0]["where"], "box");
    EXPECT_FLOAT_EQ(shrunk.TextSize().x, 150);
    EXPECT_LT(shrunk.TextSize().y, cut.TextSize().y) << "smaller, not squeezed";
}

TEST_F(LabelFitTest, TheScreenEdgeCountsOnTheUiAndThePlayFieldAlike) {
    Text("OffEdge", {330, 0}, "RUNS OFF", ui);
    // On the play field a label over a sprite has no panel: only the screen.
    Box("Wall", {0, 300}, 100, 100, Color::White());
    // Wider than the 100 unit wall, yet not reported, as it stays within the screen.
    Text("OverWall", {0, 300}, "OVER THE WALL", nullptr);
    Text("PastEdge", {-340, -300}, "PAST THE EDGE", nullptr);

    const auto found = Findings();
    // In drawing order: the play field before the UI.
    ASSERT_EQ(found.size(), 2u) << found;
    EXPECT_EQ(found[0]["path"], "PastEdge");
    EXPECT_EQ(found[1]["path"], "Main Camera/UINode/OffEdge");
    EXPECT_EQ(found[1]["where"], "screen");
}

TEST_F(LabelFitTest, TextsNobodySeesAreLeftOut) {
    Box("Narrow", {0, 0}, 100, 80, Color::White(), 0, ui);
    // Would be reported over the 100 unit box if its alpha were not 0.
    Text("Faded", {0, 0}, "MUCH TOO LONG", ui).SetAlpha(0);
    // Wholly outside the screen, unlike a label that crosses its edge.
    Text("Away", {1000, 0}, "OFF THE SCREEN", ui);
    EXPECT_TRUE(Findings().empty());
}

TEST_F(LabelFitTest, ShadesGlowsAndOtherViewsPicturesAreNoPanels) {
    // At alpha 0.3 the box counts as a shade, not as a panel that has to hold the text.
    Box("Shade", {0, 300}, 100, 80, {0, 0, 0, 0.3f}, 0, ui);
    Text("OnShade", {0, 300}, "MUCH TOO LONG", ui);
    Box("Rays", {0, 0}, 100, 80, Color::White(), 0, ui).glow = true;
    Text("OnRays", {0, 0}, "MUCH TOO LONG", ui);
    // A pop-up's text over a button of the screen under it.
    GameObject& under = engine.CreateObject("StartView", ui);
    Box("Button", {0, -300}, 100, 80, Color::White(), 0, &under);
    GameObject& popup = engine.CreateObject("PopUp", ui);
    // The button lies under another view than the text, so its width sets no limit here.
    Text("Line", {0, -300}, "MUCH TOO LONG", &popup);
    EXPECT_TRUE(Findings().empty());
}

}  // namespace
}  // namespace engine::test
