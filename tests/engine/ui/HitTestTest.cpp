/*
 * Checks which clickable object a point belongs to, and that clicks reach it. FindClickableAt
 * answers the first question; for the second, taps and pointer presses are queued on Input,
 * directly or by a script, and take effect when the next frame runs. A click calls the operation
 * named in onClick, here "Hit" on a Counter, so hits shows how many arrived.
 */
#include <gtest/gtest.h>

#include "engine/automation/Script.h"
#include "engine/automation/ScriptCommands.h"
#include "engine/render/Camera.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

// A counter whose operation "Hit" buttons call.
class Counter : public Component {
public:
    void Awake() override {
        Expose("Hit", [this] { ++hits; });
    }
    int hits = 0;
};

class HitTest : public EngineTest {
protected:
    HitTest() {
        camera = &engine.CreateObject("Main Camera").AddComponent<Camera>();
        // The UI node hangs under the camera's object. Buttons made below it are UI, while those
        // under "Field" belong to the play field.
        ui = &engine.CreateObject("UINode", &camera->gameObject());
    }

    // A button with a sprite of the given size and depth, counting its clicks.
    Counter& MakeButton(const std::string& name, Vec3 at, float size, int depth, GameObject* parent) {
        GameObject& object = engine.CreateObject(name, parent);
        object.SetLocalPosition(at);
        auto& sprite = object.AddComponent<Sprite>();
        sprite.SetDimensions(size, size);
        sprite.depth = depth;
        auto& counter = object.AddComponent<Counter>();
        // The handle points back at the button's own object, where Counter exposes "Hit".
        object.AddComponent<Button>().onClick = {{Handle<GameObject>(&object), "Hit"}};
        return counter;
    }
    // An empty string stands for no clickable at the point.
    std::string TopAt(Vec2 p) {
        Clickable* c = FindClickableAt(engine, p);
        return c ? c->gameObject().Name() : "";
    }

    Camera* camera;
    GameObject* ui;
};

TEST_F(HitTest, ATapReachesTheTopmostActiveInteractableButton) {
    GameObject& field = engine.CreateObject("Field");
    field.AddComponent<TouchArea>();
    MakeButton("Low", {0, 0}, 200, 1, ui);
    MakeButton("High", {50, 0}, 100, 9, ui);
    MakeButton("Same1", {-300, 0}, 100, 2, ui);
    MakeButton("Same2", {-300, 0}, 100, 2, ui);
    MakeButton("FieldButton", {300, 300}, 100, 5000, &field);
    MakeButton("UiOverField", {300, 300}, 40, -50, ui);
    struct Case {
        Vec2 at;
        std::string expected;
    };
    // Where Low and High overlap, at 60, the greater depth wins; at equal depth the button made
    // later does. At 300, 300 the UI button wins with depth -50 against 5000, because UI lies
    // above the play field; at 300, 270 it is missed, as its 40 units reach down only to 280.
    const Case cases[] = {
        {{-50, 0}, "Low"},           {{60, 0}, "High"},           {{-300, 0}, "Same2"},
        {{300, 270}, "FieldButton"}, {{300, 300}, "UiOverField"}, {{0, 500}, "Field"},  // no button: the touch area
    };
    for (const auto& c : cases) EXPECT_EQ(TopAt(c.at), c.expected) << c.at.x << "," << c.at.y;

    // Inactive objects, disabled or non-interactable buttons are passed over.
    engine.FindObject("UINode/High")->SetActive(false);
    EXPECT_EQ(TopAt({60, 0}), "Low");
    // The changes add up: High stays inactive, so with Low out as well the tap falls through to
    // Field.
    engine.FindObject("UINode/Low")->GetComponent<Button>()->interactable = false;
    EXPECT_EQ(TopAt({60, 0}), "Field");
    engine.FindObject("UINode/Same2")->GetComponent<Button>()->SetEnabled(false);
    EXPECT_EQ(TopAt({-300, 0}), "Same1");
    field.GetComponent<TouchArea>()->SetEnabled(false);
    EXPECT_EQ(TopAt({60, 0}), "");
}

TEST_F(HitTest, ButtonsFollowTheirObjectsAndPanelClipping) {
    GameObject& holder = engine.CreateObject("Holder", ui);
    auto& panel = holder.AddComponent<Panel>();
    MakeButton("Tile", {100, 0}, 50, 0, &holder);
    holder.SetLocalPosition({0, 200});
    holder.SetLocalScale({2, 2, 1});
    // 100 doubled plus the holder's 0 gives x = 200, and 50 doubled gives a tile from 150 to 250.
    EXPECT_EQ(TopAt({200, 200}), "Tile");
    EXPECT_EQ(TopAt({245, 245}), "Tile") << "scaled to 100 x 100";
    EXPECT_EQ(TopAt({100, 0}), "");
    panel.clipping = true;
    panel.clipCenter = {0, 0, 0};
    panel.clipSize = {180, 400, 0};  // x from -180 to 180 once scaled
    EXPECT_EQ(TopAt({170, 200}), "Tile");
    EXPECT_EQ(TopAt({200, 200}), "") << "clipped away";
}

TEST_F(HitTest, TapsPointerPressesAndScriptTapsClickButtons) {
    engine.CreateObject("Field").AddComponent<TouchArea>();
    Counter& fieldHits = engine.FindObject("Field")->AddComponent<Counter>();
    engine.FindObject("Field")->GetComponent<TouchArea>()->onClick = {
        {Handle<GameObject>(engine.FindObject("Field")), "Hit"}};
    Counter& button = MakeButton("Btn", {0, -400}, 100, 1, ui);
    Input& input = engine.GetInput();

    input.QueueTap({10, -390, 0});
    Frames(1);
    EXPECT_EQ(button.hits, 1);
    input.QueueTap();  // the play field, even though the button is on top elsewhere
    Frames(1);
    EXPECT_EQ(fieldHits.hits, 1);
    // Press and release on the button: a click; released elsewhere: none.
    input.QueuePointerDown({0, -400, 0});
    Frames(1);
    EXPECT_TRUE(input.PointerHeld());
    input.QueuePointerUp({2, -398, 0});
    Frames(1);
    EXPECT_TRUE(input.PointerReleasedThisFrame());
    EXPECT_EQ(button.hits, 2);
    input.QueuePointerDown({0, -400, 0});
    // Down and up arrive within one frame here. A release away from the button counts neither for
    // it nor for the field.
    input.QueuePointerUp({0, 300, 0});
    Frames(1);
    EXPECT_EQ(button.hits, 2);
    EXPECT_EQ(fieldHits.hits, 1);
    Frames(1);
    // The release is reported for a single frame.
    EXPECT_FALSE(input.PointerReleasedThisFrame());

    // The script's "tap X Y".
    auto commands = ScriptCommands::WithBuiltins();
    // Two lines hit the button and the bare tap goes to the field, so the counts rise from 2 to 4
    // and from 1 to 2, all within one frame.
    auto parsed = ParseScript("0 tap 0 -400\n0 tap\n0 tap -5.5 -410\n", "s.txt", commands);
    ASSERT_TRUE(std::holds_alternative<Script>(parsed));
    std::get<Script>(parsed).RunDue(engine, commands);
    Frames(1);
    EXPECT_EQ(button.hits, 4);
    EXPECT_EQ(fieldHits.hits, 2);
    // tap takes either no argument or two numbers; these three fail while parsing, before a
    // command runs.
    for (const char* bad : {"0 tap 1\n", "0 tap 1 2 3\n", "0 tap x y\n"}) {
        auto result = ParseScript(bad, "s.txt", commands);
        ASSERT_TRUE(std::holds_alternative<ScriptError>(result)) << bad;
        EXPECT_NE(std::get<ScriptError>(result).message.find("tap: unexpected argument"), std::string::npos);
    }
}

}  // namespace
}  // namespace engine::test
