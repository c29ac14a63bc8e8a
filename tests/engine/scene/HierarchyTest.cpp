/*
 * Checks how objects are placed, found and moved between parents. Two parameterised suites carry
 * most of the weight: one moves a child between pairs of differently placed parents and expects
 * its world placement to stay, the other changes something above an object and compares it with an
 * identical tree that was not read beforehand. The single tests cover lookup by path, name and
 * tag, component search up and down the tree, and the right direction. Comparisons use a tolerance
 * where local values are recomputed, and exact equality where two routes must do the same
 * arithmetic.
 */
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

// Compares each axis with an absolute tolerance of 0.001, enough for the rounding of a change of
// parent at coordinates in the hundreds.
void ExpectNear(Vec3 a, Vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3) << what;
}

struct Placement {
    const char* name;
    Vec3 position;
    // In degrees; 90 turns the x axis onto the y axis.
    float rotation;
    Vec3 scale;
};

// The parameters are the old parent's placement and the new one's.
class ReparentTest : public EngineTest, public ::testing::WithParamInterface<std::tuple<Placement, Placement>> {};

TEST_P(ReparentTest, KeepsTheWorldPlacement) {
    const auto& [from, to] = GetParam();
    GameObject& oldParent = engine.CreateObject("old");
    oldParent.SetLocalPosition(from.position);
    oldParent.SetLocalRotation(from.rotation);
    oldParent.SetLocalScale(from.scale);
    GameObject& newParent = engine.CreateObject("new");
    newParent.SetLocalPosition(to.position);
    newParent.SetLocalRotation(to.rotation);
    newParent.SetLocalScale(to.scale);

    GameObject& child = engine.CreateObject("child", &oldParent);
    // The child has an offset, a turn and a scale of its own, so a conversion that drops one of
    // them or applies them in the wrong order shows up.
    child.SetLocalPosition({12, -7, 3});
    child.SetLocalRotation(25);
    child.SetLocalScale({2, 2, 1});
    // World values are read before the move, because the move has to rewrite the local ones to
    // keep them.
    const Vec3 position = child.Position();
    const float rotation = child.Rotation();
    const Vec3 scale = child.LossyScale();
    // A point 10 along the child's own x axis ties position, rotation and scale together, so it
    // also catches a wrong combination of signs under the mirrored parent.
    const Vec3 probe = child.TransformPoint({10, 0, 0});

    child.SetParent(&newParent);

    EXPECT_EQ(child.Parent(), &newParent);
    ExpectNear(child.Position(), position, "position");
    // Equal directions can differ by whole turns, such as 25 and 385 degrees, so the difference is
    // wrapped before it is compared with zero.
    EXPECT_NEAR(WrapAngle(child.Rotation() - rotation), 0, 1e-3);
    ExpectNear(child.LossyScale(), scale, "scale");
    ExpectNear(child.TransformPoint({10, 0, 0}), probe, "a point on the child");
}

// In each row the x and y scales have the same magnitude. Unequal ones above a turned child would
// shear it, and a shear cannot be expressed as a position, an angle and a scale. Keep to this when
// adding a row.
const Placement kPlacements[] = {
    {"identity", {0, 0, 0}, 0, {1, 1, 1}},     {"moved", {100, -50, 0}, 0, {1, 1, 1}},
    {"turned", {-30, 40, 0}, 90, {1, 1, 1}},   {"scaled", {5, 5, 0}, 0, {2, 2, 1}},
    {"mirrored", {200, 0, 0}, 15, {-1, 1, 1}},
};

// Combines each placement with each, itself included: 5 times 5 gives 25 tests, with names such as
// "turned_to_mirrored". GoogleTest wants these names unique and made of letters, digits and
// underscores, so the placement names must be too.
INSTANTIATE_TEST_SUITE_P(Parents, ReparentTest,
                         ::testing::Combine(::testing::ValuesIn(kPlacements), ::testing::ValuesIn(kPlacements)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_to_" + std::get<1>(info.param).name;
                         });

TEST_F(EngineTest, ReparentingWithoutKeepingPlacementKeepsTheLocalValues) {
    GameObject& parent = engine.CreateObject("p");
    parent.SetLocalPosition({100, 0, 0});
    GameObject& child = engine.CreateObject("c");
    child.SetLocalPosition({1, 2, 0});
    // With false the local position (1, 2, 0) stays and the world position follows from the new
    // parent: 100 + 1 gives 101.
    child.SetParent(&parent, false);
    ExpectNear(child.Position(), {101, 2, 0}, "position");
}

TEST_F(EngineTest, ChildIndexIsCreationOrderAndFindFollowsPaths) {
    GameObject& map = engine.CreateObject("mapA");
    for (int i = 0; i < 4; ++i) engine.CreateObject("steps" + std::to_string(i), &map);
    GameObject& camera = engine.CreateObject("Main Camera");
    GameObject& ui = engine.CreateObject("UINode", &camera);
    // The innermost call runs first, so this makes StartView, then BtnA below it, then TapGameBtn.
    GameObject& btn =
        engine.CreateObject("TapGameBtn", &engine.CreateObject("BtnA", &engine.CreateObject("StartView", &ui)));
    btn.SetActive(false);

    EXPECT_EQ(map.ChildCount(), 4);
    EXPECT_EQ(map.Child(2)->Name(), "steps2");
    EXPECT_EQ(map.Child(2)->SiblingIndex(), 2);
    EXPECT_EQ(camera.Find("UINode/StartView/BtnA/TapGameBtn"), &btn) << "inactive objects are found too";
    EXPECT_EQ(camera.Find("UINode/Nope/BtnA"), nullptr);
    EXPECT_EQ(engine.FindObject("Main Camera/UINode"), &ui);
    EXPECT_EQ(engine.FindObject("UINode/StartView/BtnA/TapGameBtn"), &btn) << "a path below any object";

    // Taking out steps1 leaves steps0, steps2 and steps3, so index 1 now means steps2.
    map.Child(1)->SetParent(&camera);
    EXPECT_EQ(map.Child(1)->Name(), "steps2") << "later children move up";
}

// A path below a root is looked up by its first name, not by walking the scene:
// the answer must still be the first place a walk of the hierarchy would meet.
TEST_F(EngineTest, APathBelowAnyObjectIsFoundWhereAWalkOfTheSceneMeetsItFirst) {
    GameObject& first = engine.CreateObject("first");
    GameObject& second = engine.CreateObject("second");
    GameObject& deep = engine.CreateObject("deep", &first);
    // Created before the other UINode but met after it in a walk, since its root is the second
    // one. A lookup that simply took the oldest object of that name would return the wrong button.
    GameObject& late = engine.CreateObject("UINode", &second);
    GameObject& lateButton = engine.CreateObject("Btn", &late);
    GameObject& early = engine.CreateObject("UINode", &deep);
    GameObject& earlyButton = engine.CreateObject("Btn", &early);
    EXPECT_EQ(engine.FindObject("UINode/Btn"), &earlyButton) << "the first root's subtree comes first";

    // Find takes a parent's first child of a name: a namesake after it is not tried.
    GameObject& emptyFirst = engine.CreateObject("Screen", &second);
    GameObject& fullSecond = engine.CreateObject("Screen", &second);
    engine.CreateObject("Close", &fullSecond);
    EXPECT_EQ(engine.FindObject("Screen/Close"), nullptr);
    // The rename leaves fullSecond as the only child called Screen, so the path now leads to its
    // Close.
    emptyFirst.SetName("Gone");
    EXPECT_NE(engine.FindObject("Screen/Close"), nullptr) << "renamed objects are found by their new name";
    EXPECT_EQ(engine.FindObject("Gone"), &emptyFirst);

    // Destroyed objects must drop out of the lookup by name as well: first the answer moves on to
    // the other UINode, then there is none.
    engine.DestroyImmediate(early);
    EXPECT_EQ(engine.FindObject("UINode/Btn"), &lateButton);
    engine.DestroyImmediate(late);
    EXPECT_EQ(engine.FindObject("UINode/Btn"), nullptr);
}

// Three levels, each placed off the axes, so that every part of a placement counts.
struct ThreeLevels {
    // Plain pointers to objects that belong to the engine; they are valid only while those objects
    // exist.
    GameObject* root;
    GameObject* mid;
    GameObject* leaf;
};

ThreeLevels BuildThreeLevels(Engine& engine) {
    GameObject& root = engine.CreateObject("root");
    root.SetLocalPosition({13.5f, -7.25f, 2});
    root.SetLocalRotation(33.3f);
    GameObject& mid = engine.CreateObject("mid", &root);
    mid.SetLocalPosition({-40.1f, 12.7f, 0});
    // Unequal scales, one of them negative, between a turned root and a turned leaf, so that the
    // order in which the levels are combined matters.
    mid.SetLocalScale({0.8f, -0.6f, 1});
    GameObject& leaf = engine.CreateObject("leaf", &mid);
    leaf.SetLocalPosition({5.5f, 9.25f, 1});
    leaf.SetLocalRotation(-71.9f);
    return {&root, &mid, &leaf};
}

TEST_F(EngineTest, PlacementIsPositionRotationAndScaleToTheBit) {
    const ThreeLevels tree = BuildThreeLevels(engine);
    tree.root->SetLocalScale({-1, 1.5f, 1});
    for (const GameObject* o : {tree.root, tree.mid, tree.leaf}) {
        // The combined read must give exactly what the three separate reads give, hence equality
        // and no tolerance.
        const auto placement = o->Placement();
        EXPECT_EQ(placement.position, o->Position()) << o->Name();
        EXPECT_EQ(placement.rotation, o->Rotation()) << o->Name();
        EXPECT_EQ(placement.scale, o->LossyScale()) << o->Name();
    }
}

// World placements are kept between reads; every change above an object that
// was read must reach it, with the same bits as a tree that was never read.
struct AncestorChange {
    const char* name;
    // A plain function pointer, so the entries in the table must be lambdas without captures.
    void (*apply)(GameObject& root, GameObject& mid, GameObject& other);
    // False for a change that is meant to leave the leaf where it was in the world, such as a move
    // to another parent that keeps the placement.
    bool leafMoves = true;
};

const AncestorChange kAncestorChanges[] = {
    {"root_moved",
     [](GameObject& root, GameObject&, GameObject&) {
         root.SetLocalPosition({-3, 8.5f, 1});
     }},
    {"root_turned", [](GameObject& root, GameObject&, GameObject&) { root.SetLocalRotation(-12.5f); }},
    {"root_scaled",
     [](GameObject& root, GameObject&, GameObject&) {
         root.SetLocalScale({2, -0.5f, 1});
     }},
    {"mid_angles",
     [](GameObject&, GameObject& mid, GameObject&) {
         mid.SetLocalEulerAngles({0, 0, 61});
     }},
    {"mid_world_position",
     [](GameObject&, GameObject& mid, GameObject&) {
         mid.SetPosition({100, 50, 0});
     }},
    {"mid_world_rotation", [](GameObject&, GameObject& mid, GameObject&) { mid.SetRotation(200); }},
    {"mid_reparented", [](GameObject&, GameObject& mid, GameObject& other) { mid.SetParent(&other); }, false},
    {"mid_reparented_locally", [](GameObject&, GameObject& mid, GameObject& other) { mid.SetParent(&other, false); }},
    {"mid_made_a_root", [](GameObject&, GameObject& mid, GameObject&) { mid.SetParent(nullptr, false); }},
};

class KeptPlacementTest : public EngineTest, public ::testing::WithParamInterface<AncestorChange> {
protected:
    struct Tree {
        GameObject* root;
        GameObject* mid;
        GameObject* leaf;
        GameObject* other;
    };
    Tree Build() {
        const ThreeLevels levels = BuildThreeLevels(engine);
        GameObject& other = engine.CreateObject("other");
        // Turned, mirrored and stretched, so that moving mid below it without keeping its
        // placement changes the leaf clearly.
        other.SetLocalPosition({7, 7, 0});
        other.SetLocalRotation(90);
        other.SetLocalScale({-1, 3, 1});
        return {levels.root, levels.mid, levels.leaf, &other};
    }
};

TEST_P(KeptPlacementTest, FollowsAChangeAboveIt) {
    // Two equal trees get the same change, but the test reads only the first one beforehand. If a
    // kept value survives the change, the first tree answers with it while the second works its
    // placement out anew, and they differ.
    const Tree read = Build();
    const Tree fresh = Build();
    const Vec3 before = read.leaf->Position();
    // The result is not needed; the read makes the new parent's placement a kept one too, for the
    // changes that move mid below it.
    read.other->Position();
    GetParam().apply(*read.root, *read.mid, *read.other);
    GetParam().apply(*fresh.root, *fresh.mid, *fresh.other);

    if (GetParam().leafMoves) {
        // Guards against a change that does nothing, for which the comparisons below would pass
        // without testing anything.
        EXPECT_NE(read.leaf->Position(), before);
    }
    EXPECT_EQ(read.leaf->Position(), fresh.leaf->Position());
    EXPECT_EQ(read.leaf->Rotation(), fresh.leaf->Rotation());
    EXPECT_EQ(read.leaf->LossyScale(), fresh.leaf->LossyScale());
    EXPECT_EQ(read.leaf->TransformPoint({10, -4, 0}), fresh.leaf->TransformPoint({10, -4, 0}));
}

INSTANTIATE_TEST_SUITE_P(Changes, KeptPlacementTest, ::testing::ValuesIn(kAncestorChanges),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineTest, TagsFindOnlyActiveObjects) {
    GameObject& a = engine.CreateObject("a");
    a.SetTag("Resident");
    GameObject& b = engine.CreateObject("b");
    b.SetTag("Resident");
    // The inactive object is the older one, so a search that took the first bearer of the tag
    // would return it.
    a.SetActive(false);
    EXPECT_EQ(engine.FindWithTag("Resident"), &b);
    EXPECT_EQ(engine.FindAllWithTag("Resident").size(), 1u);
    EXPECT_EQ(engine.FindWithTag("resident"), nullptr) << "tags are case-sensitive";
}

TEST_F(EngineTest, ComponentsAreFoundOnTheObjectItsChildrenAndItsParents) {
    GameObject& root = engine.CreateObject("root");
    GameObject& mid = engine.CreateObject("mid", &root);
    GameObject& leaf = engine.CreateObject("leaf", &mid);
    auto& atMid = mid.AddComponent<Probe>();
    EXPECT_EQ(root.GetComponentInChildren<Probe>(), &atMid);
    EXPECT_EQ(leaf.GetComponentInParent<Probe>(), &atMid);
    EXPECT_EQ(root.GetComponent<Probe>(), nullptr);
    // With mid inactive, the search down from the root passes over its components unless inactive
    // ones are asked for.
    mid.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Probe>(true), &atMid);
    EXPECT_EQ(atMid.TypeName(), "Probe");
}

TEST_F(EngineTest, RightPointsAlongTheWorldRotation) {
    GameObject& gun = engine.CreateObject("gun");
    gun.SetLocalRotation(90);
    ExpectNear(gun.Right(), {0, 1, 0}, "right");
    // Sending the x axis through this scale would give (0, -1, 0); the direction is expected to
    // come from the rotation alone.
    gun.SetLocalScale({-1, 1, 1});
    ExpectNear(gun.Right(), {0, 1, 0}, "mirroring does not turn the right direction");
}

}  // namespace
}  // namespace engine::test
