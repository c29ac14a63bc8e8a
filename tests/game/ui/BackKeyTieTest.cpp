// Two open views drawn at the same depth: the one later in the tree is drawn
// over the other, so it is the one the back key reaches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Sprite.h"
#include "game/ui/BackHandler.h"
#include "tests/game/PlayFixture.h"

namespace game::test {
namespace {

class BackKeyTie : public PlayTest {
protected:
    engine::GameObject& View(const std::string& name, int depth) {
        engine::GameObject& view = engine.CreateObject(name, Run().UINode.Get());
        view.AddComponent<engine::Sprite>().depth = depth;
        view.AddComponent<BackHandler>().onBack = [this, name] {
            pressed.push_back(name);
            return true;
        };
        return view;
    }
    void Back() {
        engine.GetInput().QueueKey(engine::Key::Escape);
        Frame();
    }
    std::vector<std::string> pressed;
};

TEST_F(BackKeyTie, OfTwoViewsAtOneDepthTheLaterTakesTheKey) {
    engine::GameObject& first = View("First", 6000);
    engine::GameObject& second = View("Second", 6000);
    Frame();
    Back();
    EXPECT_EQ(pressed, std::vector<std::string>{"Second"});

    // Once the later one has gone, the earlier one is on top.
    second.SetActive(false);
    Back();
    EXPECT_EQ(pressed, (std::vector<std::string>{"Second", "First"}));
    EXPECT_TRUE(first.ActiveSelf());
}

}  // namespace
}  // namespace game::test
