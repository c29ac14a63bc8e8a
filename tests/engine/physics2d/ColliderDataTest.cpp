/*
 * Checks that 2D colliders take their shape and settings from code and from data files, and that
 * contacts follow when these change. Tests on PhysicsTest build objects in code, advance whole
 * fixed steps and compare the shared log of trigger callbacks. TemplateColliderTest instead writes
 * JSON templates to a temporary folder and instantiates them through an engine pointed at it. A
 * change to a shape shows in the contacts after the next step, so each test steps before it looks.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/scene/JsonFieldWriter.h"
#include "tests/engine/physics2d/PhysicsFixture.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

TEST_F(PhysicsTest, TheComponentsAreRegisteredUnderTheirClassNames) {
    for (const char* name :
         {"BoxCollider2D", "CircleCollider2D", "EdgeCollider2D", "PolygonCollider2D", "Rigidbody2D"}) {
        GameObject& o = engine.CreateObject(name);
        Component* c = o.AddComponentByName(name);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_EQ(c->TypeName(), name);
    }
    // The lookup by type finds the component made by name, so the name led to the real class and
    // not just to something reporting that name.
    EXPECT_NE(engine.FindObject("BoxCollider2D")->GetComponent<BoxCollider2D>(), nullptr);
}

TEST_F(PhysicsTest, FieldsAreWrittenAsDataFilesHoldThem) {
    auto& edge = Edge(engine.CreateObject("landing"), {{-360, 0, 0}, {360, 0, 0}});
    edge.SetLayer(5);
    JsonFieldWriter writer;
    edge.VisitFields(writer);
    const auto json = writer.Take();
    // Points are written as one flat list of x and y, with z left out: two points become four
    // numbers.
    EXPECT_EQ(json["points"], nlohmann::json({-360, 0, 360, 0}));
    EXPECT_EQ(json["layer"], 5);
    EXPECT_EQ(json["isTrigger"], false);
    // Visiting the fields to write them must leave the component's own points as they were.
    EXPECT_EQ(edge.Points().size(), 2u);
}

TEST_F(PhysicsTest, AStateDumpLeavesContactsAsTheyAre) {
    // Each box reaches 10 units from its centre and the centres are 10 apart, so the two overlap
    // from the first step.
    Box(Make("a", "A", {0, 0, 0}), {20, 20, 0});
    Box(Make("b", "B", {10, 0, 0}), {20, 20, 0});
    Steps(1);
    // Drops the enter callbacks of the first step, so whatever is in the log later came after the
    // dump.
    TakeLog();
    const auto state = engine.DumpState(true);
    Steps(2);
    // Had the dump disturbed the contact, the pair would have left or entered again in these
    // steps.
    EXPECT_THAT(log, IsEmpty());
    EXPECT_EQ(state["physics2d"]["colliders"], 2);
    // A pair counts once, although both of its objects get a callback.
    EXPECT_EQ(state["physics2d"]["touchingPairs"], 1);
}

// A throw-away assets folder with templates shaped as the game's.
class TemplateColliderTest : public ::testing::Test {
protected:
    // Writes the templates first and creates the engine afterwards, with the folder as its assets
    // directory. The component types are registered before a test instantiates a template that
    // names them.
    TemplateColliderTest() {
        // mkdtemp replaces the X's in place, hence the writable string, and creates a folder of
        // its own for each test.
        std::string pattern = (fs::temp_directory_path() / "tarnwick_physics_XXXXXX").string();
        root = mkdtemp(pattern.data());
        // The head spans y 35 to 65 and the body, with its offset, y -25 to 35, so a small shape
        // at the head's centre is clear of the body.
        Write("Prefabs/Phys/Enemy.json", R"({
          "name": "Enemy",
          "children": [
            {"name": "Head", "tag": "Head", "position": [0, 50, 0],
             "components": [{"type": "BoxCollider2D", "size": [30, 30, 0], "isTrigger": true, "layer": 4}]},
            {"name": "Body", "tag": "Body",
             "components": [{"type": "BoxCollider2D", "size": [40, 60, 0], "offset": [0, 5, 0], "isTrigger": true,
                             "layer": 4}]},
            {"name": "Gun", "tag": "Gun", "position": [20, 10, 0],
             "components": [{"type": "PolygonCollider2D", "enabled": false,
                             "points": [-30, -5, 30, -5, 30, 5, -30, 5]},
                            {"type": "Rigidbody2D", "bodyType": 1, "gravityScale": 2, "mass": 3,
                             "freezeRotation": true}]}
          ]})");
        Write("Prefabs/Phys/stepsTheLastOne.json", R"({
          "name": "stepsTheLastOne", "tag": "Steps",
          "components": [{"type": "EdgeCollider2D", "points": [-20, 0, 20, 0]}]})");
        // The mask -17 has every bit set except bit 4 (value 16), so it leaves out layer 4 alone.
        Write("Prefabs/Phys/Bullet.json", R"({
          "name": "bullet", "tag": "Bullet",
          "components": [{"type": "CircleCollider2D", "radius": 4, "isTrigger": true, "mask": -17}]})");
        EngineConfig config = TestConfig();
        config.assetsDir = root;
        engine = std::make_unique<Engine>(std::move(config));
        RegisterPhysics2DComponents(engine->Components());
    }
    ~TemplateColliderTest() override {
        // The engine goes before the folder it was given as its assets directory.
        engine.reset();
        fs::remove_all(root);
    }
    void Write(const std::string& name, const std::string& text) {
        fs::create_directories((root / name).parent_path());
        // The temporary stream closes at the end of the statement, so the file is complete before
        // anything reads it.
        std::ofstream(root / name) << text;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine->Frame(Clock::kFixedStep);
    }

    fs::path root;
    std::unique_ptr<Engine> engine;
};

TEST_F(TemplateColliderTest, FieldsComeFromTheDataFile) {
    GameObject* enemy = engine->Instantiate("Prefabs/Phys/Enemy");
    ASSERT_NE(enemy, nullptr);
    auto* head = enemy->Find("Head")->GetComponent<BoxCollider2D>();
    EXPECT_EQ(head->Size(), Vec3(30, 30, 0));
    EXPECT_TRUE(head->IsTrigger());
    EXPECT_EQ(head->Layer(), 4);
    EXPECT_EQ(enemy->Find("Body")->GetComponent<BoxCollider2D>()->Offset(), Vec3(0, 5, 0));
    auto* gunShape = enemy->Find("Gun")->GetComponent<PolygonCollider2D>();
    EXPECT_FALSE(gunShape->Enabled());
    // Eight numbers in the file make four points.
    EXPECT_EQ(gunShape->Points().size(), 4u);
    auto* gunBody = enemy->Find("Gun")->GetComponent<Rigidbody2D>();
    // The file gives bodyType 1, which stands for a kinematic body.
    EXPECT_TRUE(gunBody->IsKinematic());
    EXPECT_FLOAT_EQ(gunBody->GravityScale(), 2);
    EXPECT_FLOAT_EQ(gunBody->Mass(), 3);
    EXPECT_TRUE(gunBody->FreezeRotation());
    GameObject* landing = engine->Instantiate("Prefabs/Phys/stepsTheLastOne");
    EXPECT_EQ(landing->GetComponent<EdgeCollider2D>()->Points(), (std::vector<Vec3>{{-20, 0, 0}, {20, 0, 0}}));
}

TEST_F(TemplateColliderTest, CollidersFromDataFilesTouchAndFilter) {
    GameObject* enemy = engine->Instantiate("Prefabs/Phys/Enemy");
    enemy->SetLocalPosition({300, 0, 0});
    GameObject* bullet = engine->Instantiate("Prefabs/Phys/Bullet");
    // The bullet sits at the head's centre, 50 above the enemy's origin. With radius 4 it reaches
    // down to y 46, while the body ends at 35.
    bullet->SetLocalPosition({300, 50, 0});
    auto* shot = bullet->GetComponent<CircleCollider2D>();
    Steps(2);
    // Its mask leaves out layer 4, the enemy's.
    EXPECT_FALSE(shot->IsTouching(*enemy->Find("Head")->GetComponent<BoxCollider2D>()));
    // All bits set: the mask now lets every layer through, and the next step picks up the contact
    // without either object having moved.
    shot->SetMask(-1);
    Steps(1);
    EXPECT_TRUE(shot->IsTouching(*enemy->Find("Head")->GetComponent<BoxCollider2D>()));
    EXPECT_FALSE(shot->IsTouching(*enemy->Find("Body")->GetComponent<BoxCollider2D>()));
}

TEST_F(PhysicsTest, ABoxResizedAtRunTimeTouchesWhatItNowReaches) {
    GameObject& a = Make("a", "A", {0, 0, 0});
    auto& box = Box(a, {20, 20, 0});
    Box(Make("b", "B", {40, 0, 0}), {20, 20, 0});
    Steps(1);
    EXPECT_THAT(TakeLog(), IsEmpty());
    // The other box starts at x 30. Width 70 takes this one from a reach of 10 to a reach of 35.
    box.SetSize({70, 20, 0});
    Steps(1);
    EXPECT_THAT(TakeLog(), ElementsAre("a.Enter(B)", "b.Enter(A)"));
    // Shifts the box to x -75 to -5, clear of the other, while the object itself stays in place.
    box.SetOffset({-40, 0, 0});
    Steps(1);
    EXPECT_THAT(TakeLog(), ElementsAre("a.Exit(B)", "b.Exit(A)"));
}

TEST_F(PhysicsTest, NewEdgePointsTakeEffect) {
    // The first flight's landing is widened to span the whole stairs.
    GameObject& landing = Make("landing", "Steps", {0, 0, 0});
    auto& edge = Edge(landing, {{-20, 0, 0}, {20, 0, 0}});
    Box(Make("bullet", "Bullet", {300, 0, 0}), {10, 10, 0});
    Steps(1);
    EXPECT_THAT(TakeLog(), IsEmpty());
    // The bullet spans x 295 to 305, out of reach of the old points ending at 20 and within the
    // new ones ending at 360.
    edge.SetPoints({{-360, 0, 0}, {360, 0, 0}});
    Steps(1);
    EXPECT_THAT(TakeLog(), ElementsAre("landing.Enter(Bullet)", "bullet.Enter(Steps)"));
}

TEST_F(PhysicsTest, ScalingTheObjectScalesItsShape) {
    GameObject& a = Make("a", "A", {0, 0, 0});
    auto& circle = a.AddComponent<CircleCollider2D>();
    circle.SetRadius(10);
    circle.SetIsTrigger(true);
    Box(Make("b", "B", {40, 0, 0}), {20, 20, 0});
    Steps(1);
    EXPECT_THAT(TakeLog(), IsEmpty());
    // The radius of 10 becomes 30 by the x scale alone, which meets the other box's left edge at
    // 40 - 10 = 30.
    a.SetLocalScale({3, 1, 1});
    Steps(1);
    EXPECT_THAT(TakeLog(), ElementsAre("a.Enter(B)", "b.Enter(A)"));
}

TEST_F(PhysicsTest, StepsOfAMirroredFlightAreMirrored) {
    GameObject& flight = engine.CreateObject("flight");
    flight.SetLocalScale({-1, 1, 1});
    // A tread from x 100 to 140, which the mirror turns into -140 to -100.
    Edge(Make("step", "Steps", {100, 0, 0}, &flight), {{0, 0, 0}, {40, 0, 0}});
    // Placed where the tread would be without the mirror, so silence here shows that the
    // unmirrored position is not used.
    GameObject& bullet = Make("bullet", "Bullet", {120, 0, 0});
    Box(bullet, {6, 6, 0});
    Steps(1);
    EXPECT_THAT(TakeLog(), IsEmpty());
    bullet.SetPosition({-120, 0, 0});
    Steps(1);
    EXPECT_THAT(TakeLog(), ElementsAre("step.Enter(Bullet)", "bullet.Enter(Steps)"));
}

TEST_F(PhysicsTest, ATriggerMaySwitchToSolidAndStillReport) {
    GameObject& target = Make("target", "Target", {0, 0, 0});
    auto& box = Box(target, {40, 40, 0});
    Box(Make("bullet", "Bullet", {0, 0, 0}), {10, 10, 0});
    Steps(1);
    EXPECT_THAT(TakeLog(), ElementsAre("target.Enter(Bullet)", "bullet.Enter(Target)"));
    // The bullet is still a trigger, and one trigger in a pair is enough for it to report. The
    // contact therefore goes on, with neither an exit nor a second enter.
    box.SetIsTrigger(false);
    Steps(2);
    EXPECT_THAT(TakeLog(), IsEmpty());
}

// Where the probe's centre is put, and whether it should touch the outline there.
struct PointCase {
    Vec3 at;
    bool inside;
};

class ConcaveOutlineTest : public PhysicsTest, public ::testing::WithParamInterface<PointCase> {};

TEST_P(ConcaveOutlineTest, AnLShapedPolygonTouchesOnlyWhereItIs) {
    // An L: the long arm along x, the short one up the left side.
    GameObject& l = Make("l", "L", {0, 0, 0});
    auto& shape = l.AddComponent<PolygonCollider2D>();
    // The outline is concave. A convex hull around it would also cover the probe at (60, 60),
    // which lies in the notch, so that case fails if the notch gets filled in.
    shape.SetPoints({{0, 0, 0}, {100, 0, 0}, {100, 20, 0}, {20, 20, 0}, {20, 100, 0}, {0, 100, 0}});
    Box(Make("probe", "Probe", GetParam().at), {4, 4, 0});
    Steps(1);
    EXPECT_EQ(world.TouchingPairCount(), GetParam().inside ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Points, ConcaveOutlineTest,
                         ::testing::Values(PointCase{{80, 10, 0}, true}, PointCase{{10, 80, 0}, true},
                                           PointCase{{60, 60, 0}, false}, PointCase{{150, 10, 0}, false}));

TEST_F(PhysicsTest, AnOutlineThatEnclosesNothingIsLoggedAndTouchesNothing) {
    std::vector<std::string> warnings;
    // Collects warnings for as long as the sink is in scope.
    ScopedLogSink sink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning) warnings.emplace_back(line);
    });
    GameObject& flat = Make("flat", "Flat", {0, 0, 0});
    auto& shape = flat.AddComponent<PolygonCollider2D>();
    // Three points on one line enclose no area. The probe is centred on that line, so a shape
    // reduced to a bare segment would still be noticed.
    shape.SetPoints({{0, 0, 0}, {50, 0, 0}, {100, 0, 0}});
    Box(Make("probe", "Probe", {50, 0, 0}), {10, 10, 0});
    Steps(2);
    EXPECT_THAT(log, IsEmpty());
    // One warning over two steps: the outline is not reported again on each step.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], HasSubstr("'flat'"));
}

TEST_F(PhysicsTest, ABoxReachesExactlyAsFarAsItsSize) {
    GameObject& a = Make("a", "A", {0, 0, 0});
    Box(a, {20, 20, 0});
    // The half widths add up to 20. At 20.5 there is a gap of half a unit, and at 19.5 an overlap
    // of the same size.
    GameObject& b = Make("b", "B", {20.5f, 0, 0});
    Box(b, {20, 20, 0});
    Steps(1);
    EXPECT_THAT(TakeLog(), IsEmpty());
    b.SetPosition({19.5f, 0, 0});
    Steps(1);
    EXPECT_THAT(TakeLog(), ElementsAre("a.Enter(B)", "b.Enter(A)"));
}

}  // namespace
}  // namespace engine::test
