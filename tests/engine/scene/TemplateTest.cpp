/*
 * Instantiates templates by path on the engine fixture and checks the object trees, component
 * fields and references that come out. The rejected templates are rows of a table run through one
 * parameterized body, which expects a null result, a single log message and no new objects.
 * References are compared by pointer with objects looked up by name, so pointing at a like-named
 * object in another copy does not pass.
 */
#include "engine/scene/TemplateLibrary.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

TEST_F(EngineTest, ATemplateBuildsItsTreeFieldsAndReferences) {
    GameObject& field = engine.CreateObject("playField");
    GameObject* enemy = engine.Instantiate("Prefabs/Test/Enemy", &field);
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->Parent(), &field);
    EXPECT_EQ(enemy->Tag(), "Enemy");
    EXPECT_EQ(enemy->LocalPosition(), Vec3(10, 20, 0));
    ASSERT_EQ(enemy->ChildCount(), 3);
    EXPECT_EQ(enemy->Child(0)->Name(), "Gun");
    EXPECT_EQ(enemy->Child(0)->LocalRotation(), 30);
    EXPECT_FALSE(enemy->Find("Body")->ActiveSelf());

    auto* probe = enemy->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->speed, 2.5f);
    EXPECT_EQ(probe->hits, 3);
    EXPECT_EQ(probe->label, "boss");
    EXPECT_EQ(probe->muzzle.Get(), enemy->Find("Gun/Muzzle"));
    EXPECT_EQ(probe->bullet.path, "Prefabs/Test/Bullet");
    EXPECT_NEAR(probe->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(probe->awakes, 1) << "set up once the whole copy exists";

    // Goes through the field's own reference instead of a path string, so the value read from the
    // file must be usable as it is.
    GameObject* bullet = engine.Instantiate(probe->bullet, probe->muzzle.Get());
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->Parent(), enemy->Find("Gun/Muzzle"));

    GameObject* second = engine.Instantiate("Prefabs/Test/Enemy", &field);
    EXPECT_NE(second->GetComponent<Probe>()->muzzle.Get(), probe->muzzle.Get()) << "each copy refers to its own parts";
}

TEST_F(EngineTest, TemplatesNestOtherTemplatesWithOverrides) {
    GameObject* squad = engine.Instantiate("Prefabs/Test/Squad");
    ASSERT_NE(squad, nullptr);
    GameObject* leader = squad->Find("Leader");
    ASSERT_NE(leader, nullptr);
    EXPECT_EQ(leader->LocalPosition(), Vec3(0, 100, 0));
    EXPECT_EQ(squad->Child(1)->Name(), "bullet");
    // The reference is held on the squad itself and reaches three levels down, into the tree below
    // Leader.
    EXPECT_EQ(squad->GetComponent<Probe>()->muzzle.Get(), squad->Find("Leader/Gun/Muzzle"));
}

struct BadTemplate {
    // Written without the extension; the test appends ".json" before searching the message.
    const char* path;
    const char* expectedInMessage;
};

class BadTemplateTest : public EngineTest, public ::testing::WithParamInterface<BadTemplate> {};

TEST_P(BadTemplateTest, IsReportedWithItsFileAndProblemAndBuildsNothing) {
    const auto& c = GetParam();
    std::vector<std::string> errors;
    // Takes every level, so the size check below means one line in all, not one error among other
    // lines.
    ScopedLogSink sink([&](LogLevel, std::string_view m) { errors.emplace_back(m); });
    GameObject& parent = engine.CreateObject("parent");

    EXPECT_EQ(engine.Instantiate(c.path, &parent), nullptr);

    // Must be an ASSERT, since errors[0] is read next.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(std::string(c.path) + ".json"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.expectedInMessage), std::string::npos) << errors[0];
    EXPECT_EQ(parent.ChildCount(), 0);
    // The one root is `parent`. A half-built tree left behind would show up either under it or as
    // a second root.
    EXPECT_EQ(engine.Roots().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadTemplateTest,
    ::testing::Values(
        BadTemplate{"Prefabs/Test/Missing", "no such template"}, BadTemplate{"Prefabs/Test/BadJson", "not valid JSON"},
        BadTemplate{"Prefabs/Test/UnknownType", "unknown component type 'NoSuchThing'"},
        BadTemplate{"Prefabs/Test/BadField", "field 'hits': expected an integer"},
        BadTemplate{"Prefabs/Test/UnknownField", "no field named 'hitz'"},
        // A message names the node by its path from the file's root.
        BadTemplate{"Prefabs/Test/BadNestedField",
                    "BadNestedField.json: x/Inner/Deep: components[0] (Probe): field 'hits': expected an integer"},
        BadTemplate{"Prefabs/Test/BadNestedPosition",
                    "BadNestedPosition.json: x/Inner: 'position' must be [x, y] or [x, y, z]"},
        BadTemplate{"Prefabs/Test/DanglingRef", "reference 'Nope' names no object"},
        BadTemplate{"Prefabs/Test/SelfNested", "contains itself"},
        BadTemplate{"Prefabs/Test/DeepChildren", "nested too deeply"},
        BadTemplate{"../outside", "not a valid template path"}));

TEST_F(EngineTest, ComponentsCanBeAddedByTheirRegisteredName) {
    GameObject& o = engine.CreateObject("o");
    EXPECT_NE(o.AddComponentByName("Probe"), nullptr);
    // Swallows whatever is logged for the unregistered name.
    ScopedLogSink quiet([](LogLevel, std::string_view) {});
    EXPECT_EQ(o.AddComponentByName("Nope"), nullptr);
}

}  // namespace
}  // namespace engine::test
