/*
 * Tests how key presses reach their handlers and how focus changes become pause notifications.
 * BackStack is called directly first; the later cases use the fixture's engine, where queued keys
 * are handled as frames run. Handlers write to a log or counter, and comparing it at the end
 * checks both the order and the number of calls.
 */
#include <gtest/gtest.h>

#include "engine/input/AppFocus.h"
#include "engine/input/BackStack.h"
#include "engine/ui/Clickable.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

// The first press stops at the pop-up, which returns true. The second gets false from the
// declining entry and falls through to pause; declining does not remove an entry, so two remain.
TEST(BackStack, OffersTheBackKeyFromTheTopDown) {
    BackStack stack;
    std::vector<std::string> log;
    // Captured by reference, because the id exists only once Push has returned.
    BackStack::EntryId popup = 0;
    stack.Push([&] {
        log.push_back("pause");
        return true;
    });
    stack.Push([&] {
        log.push_back("declines");
        return false;
    });
    popup = stack.Push([&] {
        log.push_back("popup closes");
        stack.Remove(popup);  // a pop-up removes itself while the press is handled
        return true;
    });
    EXPECT_TRUE(stack.HandleBack());
    EXPECT_TRUE(stack.HandleBack());
    EXPECT_EQ(log, (std::vector<std::string>{"popup closes", "declines", "pause"}));
    EXPECT_EQ(stack.Size(), 2u);
}

TEST_F(EngineTest, EscapeGoesToTheBackStackAndEntriesEndWithTheirOwner) {
    std::vector<std::string> log;
    Input& input = engine.GetInput();
    GameObject& popup = engine.CreateObject("Popup");
    input.Back().Push([&] {
        log.push_back("pause");
        return true;
    });
    input.Back().Push(
        [&] {
            log.push_back("popup");
            return true;
        },
        popup.Id());
    input.QueueKey(Key::Escape);
    Frames(1);
    // The pause entry, pushed without an owner, answers the second Escape.
    engine.Destroy(popup);
    Frames(1);
    input.QueueKey(Key::Escape);
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"popup", "pause"}));
}

TEST_F(EngineTest, SpaceAndEnterTapThePlayField) {
    int taps = 0;
    class Tapped : public Component {
    public:
        explicit Tapped(int& n) : n_(n) {}
        void Awake() override {
            Expose("Tap", [this] { ++n_; });
        }
        int& n_;
    };
    GameObject& field = engine.CreateObject("Field");
    field.AddComponent<Tapped>(taps);
    // The click finds its handler by the name that Awake exposed.
    field.AddComponent<TouchArea>().onClick = {{Handle<GameObject>(&field), "Tap"}};
    engine.GetInput().QueueKey(Key::Space);
    engine.GetInput().QueueKey(Key::Enter);
    Frames(1);
    EXPECT_EQ(taps, 2);
}

// Records the application pause notifications it gets.
class PauseProbe : public Component {
public:
    void OnApplicationPause(bool paused) override { log.push_back(paused); }
    std::vector<bool> log;
};

// The application counts as paused while it is unfocused or minimised, and only a change of that
// combined state notifies: seven calls leave four log entries.
TEST_F(EngineTest, LosingFocusPausesAndRegainingItResumesOnce) {
    auto& probe = engine.CreateObject("P").AddComponent<PauseProbe>();
    Frames(1);
    AppFocus focus;
    focus.SetFocused(engine, false);
    focus.SetFocused(engine, false);
    focus.SetMinimized(engine, true);
    focus.SetFocused(engine, true);  // still minimised
    EXPECT_TRUE(focus.Paused());
    focus.SetMinimized(engine, false);
    focus.SetMinimized(engine, true);
    focus.SetMinimized(engine, false);
    EXPECT_EQ(probe.log, (std::vector<bool>{true, false, true, false}));
}

}  // namespace
}  // namespace engine::test
