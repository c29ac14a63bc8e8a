/*
 * Exercises lookups by type on one object, down through children and up through parents, asking
 * for concrete classes, base classes and an interface that does not derive from Component. The
 * lookup tests repeat their questions in a loop, so that later rounds must give from memory what
 * the first round found. CountingSprite and OtherTally supply the hard case: a Tally part beside
 * the Component part in two otherwise unrelated classes.
 */
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

// Lookups by type remember per class what a cast answered: these pin that the
// remembered answers are those a dynamic_cast gives, class by class, for
// bases, for interfaces beside Component, and in the order components were added.
class Tally {
public:
    virtual ~Tally() = default;
    virtual int Count() const = 0;
};

// Tally is a second base, so its part lies at another address than the Component part. A lookup
// must adjust the pointer; merely reinterpreting it would call through the wrong table.
class CountingSprite : public Sprite, public Tally {
public:
    int Count() const override { return count; }
    int count = 7;
};

// Answers 3 where CountingSprite answers 7, so a count tells which class was reached.
class OtherTally : public Component, public Tally {
public:
    int Count() const override { return 3; }
};

TEST_F(EngineTest, ALookupByABaseClassFindsTheDerivedComponentEveryTime) {
    GameObject& object = engine.CreateObject("o");
    object.AddComponent<Probe>();
    auto& sprite = object.AddComponent<CountingSprite>();
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(object.GetComponent<Sprite>(), &sprite);
        EXPECT_EQ(object.GetComponent<Widget>(), &sprite);
        EXPECT_EQ(object.GetComponent<CountingSprite>(), &sprite);
        // A miss has to be repeated as faithfully as a hit.
        EXPECT_EQ(object.GetComponent<Label>(), nullptr);
        // Every component matches here, so the answer is the Probe added first, not the sprite.
        EXPECT_EQ(object.GetComponent<Component>(), object.Components().front().get());
    }
}

TEST_F(EngineTest, ALookupByAnInterfaceBesideComponentReachesTheInterfacePart) {
    GameObject& first = engine.CreateObject("first");
    auto& sprite = first.AddComponent<CountingSprite>();
    GameObject& second = engine.CreateObject("second");
    auto& other = second.AddComponent<OtherTally>();
    for (int round = 0; round < 3; ++round) {
        Tally* tally = first.GetComponent<Tally>();
        // The cast starts from Component, the static type a lookup has to work from, and so gives
        // the pointer it should return.
        ASSERT_EQ(tally, dynamic_cast<Tally*>(static_cast<Component*>(&sprite)));
        EXPECT_EQ(tally->Count(), 7);
        // Asks about the other class within the same round, so an answer remembered for
        // CountingSprite cannot pass for this one.
        EXPECT_EQ(second.GetComponent<Tally>(), static_cast<Tally*>(&other));
        EXPECT_EQ(second.GetComponent<Tally>()->Count(), 3);
        const Component& constant = sprite;
        EXPECT_EQ(constant.As<Colorable>(), dynamic_cast<const Colorable*>(&constant));
        EXPECT_EQ(constant.As<Tally>(), static_cast<const Tally*>(&sprite));
    }
    // Changed after the lookups: what is found must be the live component.
    sprite.count = 9;
    EXPECT_EQ(first.GetComponent<Tally>()->Count(), 9);
}

TEST_F(EngineTest, LookupsByTypeKeepTheOrderTheComponentsWereAddedIn) {
    GameObject& object = engine.CreateObject("o");
    auto& label = object.AddComponent<Label>();
    auto& plain = object.AddComponent<Sprite>();
    auto& counting = object.AddComponent<CountingSprite>();
    for (int round = 0; round < 2; ++round) {
        // Label is a Widget but not a Sprite, so the two questions stop at different components of
        // the same object.
        EXPECT_EQ(object.GetComponent<Widget>(), &label);
        EXPECT_EQ(object.GetComponent<Sprite>(), &plain);
        EXPECT_THAT(object.GetComponents<Sprite>(), ::testing::ElementsAre(&plain, &counting));
        EXPECT_THAT(object.GetComponents<Widget>(), ::testing::ElementsAre(&label, &plain, &counting));
        EXPECT_THAT(object.GetComponents<Tally>(), ::testing::ElementsAre(static_cast<Tally*>(&counting)));
    }
    // With plain gone, the next Sprite in the order of adding has to answer at once, without a
    // frame in between.
    engine.DestroyImmediate(plain);
    EXPECT_EQ(object.GetComponent<Sprite>(), &counting);
}

TEST_F(EngineTest, LookupsInChildrenAnswerAsTheCastsWould) {
    GameObject& root = engine.CreateObject("root");
    root.AddComponent<Label>();
    GameObject& child = engine.CreateObject("child", &root);
    auto& counting = child.AddComponent<CountingSprite>();
    GameObject& grandchild = engine.CreateObject("grandchild", &child);
    auto& plain = grandchild.AddComponent<Sprite>();
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(root.GetComponentInChildren<Sprite>(), &counting);
        EXPECT_EQ(root.GetComponentInChildren<Tally>(), static_cast<Tally*>(&counting));
        EXPECT_THAT(root.GetComponentsInChildren<Sprite>(), ::testing::ElementsAre(&counting, &plain));
        // The grandchild's own Sprite has no Tally part, so the search goes up to its parent; for
        // Label it passes on to the root.
        EXPECT_EQ(grandchild.GetComponentInParent<Tally>(), static_cast<Tally*>(&counting));
        EXPECT_EQ(grandchild.GetComponentInParent<Label>(), root.GetComponent<Label>());
    }
}

// A class's record is made when its first component joins an object; a
// registration after that still names the components made from then on.
TEST_F(EngineTest, ATypeRegisteredAfterItsFirstUseNamesTheComponentsMadeAfter) {
    GameObject& object = engine.CreateObject("o");
    // Before any registration the class's own name is used, without its namespace.
    EXPECT_EQ(object.AddComponent<OtherTally>().TypeName(), "OtherTally");
    engine.Components().Register<OtherTally>("Counter");
    EXPECT_EQ(object.AddComponent<OtherTally>().TypeName(), "Counter");
    // Both components still answer to the interface, although their type names differ.
    EXPECT_EQ(object.GetComponents<Tally>().size(), 2u);
}

}  // namespace
}  // namespace engine::test
