/*
 * Compares objects instantiated from a template path with the same JSON built as an inline scene,
 * and checks what is kept between copies. Describe turns an object tree into JSON, so that two
 * builds can be compared as plain values, and WalkedCopy makes the reference build after rewriting
 * the template's references to the form a scene uses. The remaining tests cover changed copies,
 * repeated errors, late registration of a type, and clearing the cache both during a scene load
 * and after a file was rewritten.
 */
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/scene/JsonFieldWriter.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TemplateLibrary.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

// What a build made, with references by the name of what they name.
nlohmann::json Describe(const GameObject& object) {
    // The numbers end up in a JSON compared with plain equality, without a tolerance, so two
    // builds must agree exactly.
    nlohmann::json node = {
        {"name", object.Name()},
        {"tag", object.Tag()},
        {"active", object.ActiveSelf()},
        {"position", {object.LocalPosition().x, object.LocalPosition().y, object.LocalPosition().z}},
        {"euler", {object.LocalEulerAngles().x, object.LocalEulerAngles().y, object.LocalEulerAngles().z}},
        {"scale", {object.LocalScale().x, object.LocalScale().y, object.LocalScale().z}}};
    for (const auto& c : object.Components()) {
        JsonFieldWriter writer;
        c->VisitFields(writer);
        // Pushing onto a missing key creates the array, so an object without components has no
        // "components" key at all; the same goes for "children" below.
        node["components"].push_back({{"type", c->TypeName()}, {"enabled", c->Enabled()}, {"fields", writer.Take()}});
    }
    for (int i = 0; i < object.ChildCount(); ++i) node["children"].push_back(Describe(*object.Child(i)));
    return node;
}

// A template's references as a scene names the same objects: from its root object's name.
void FromRoot(nlohmann::json& value, const std::string& root) {
    // Only an object whose single key is "ref", with a string value, counts as a reference; an
    // object with further keys is walked like other data.
    if (value.is_object() && value.size() == 1 && value.contains("ref") && value["ref"].is_string()) {
        const std::string path = value["ref"];
        // With a root named "boss", "Gun/Muzzle" becomes "boss/Gun/Muzzle" and "." becomes "boss".
        value["ref"] = path.empty() || path == "." ? root : root + "/" + path;
        return;
    }
    if (value.is_structured()) {
        for (auto& item : value) FromRoot(item, root);
    }
}

// A scene made of the template's JSON: a JSON that is not a cached scene is built by walking it.
nlohmann::json WalkedCopy(Engine& engine, std::string_view path) {
    // This is a copy, so rewriting the references below leaves the JSON held by the library as it
    // was.
    nlohmann::json root = engine.Templates().Load(path);
    // The name is converted to a string of its own before the call, so it stays valid while the
    // tree it came from is being rewritten.
    FromRoot(root, root.at("name"));
    const nlohmann::json scene = {{"objects", nlohmann::json::array({root})}};
    std::vector<GameObject*> roots = engine.Templates().BuildScene(scene, "inline.json");
    EXPECT_EQ(roots.size(), 1u);
    nlohmann::json described = Describe(*roots.front());
    // Destroyed before the compiled copies are made, so that they are not built beside a namesake.
    engine.DestroyImmediate(*roots.front());
    return described;
}

TEST_F(EngineTest, EveryCopyOfACompiledTemplateIsWhatWalkingItsJsonBuilds) {
    for (const char* path : {"Prefabs/Test/Enemy", "Prefabs/Test/Squad"}) {
        const nlohmann::json walked = WalkedCopy(engine, path);
        // The first copy reads the values it keeps, the second is given them.
        for (int copy = 0; copy < 2; ++copy) {
            GameObject* built = engine.Instantiate(path);
            ASSERT_NE(built, nullptr) << path;
            EXPECT_EQ(Describe(*built), walked) << path << ", copy " << copy;
        }
    }
}

TEST_F(EngineTest, ACopyIsGivenTheTemplatesValuesNotWhatAnEarlierCopyChangedThemTo) {
    GameObject* first = engine.Instantiate("Prefabs/Test/Enemy");
    ASSERT_NE(first, nullptr);
    auto* probe = first->GetComponent<Probe>();
    probe->label = "changed";
    probe->speed = 9;
    probe->tint = Color{0, 0, 0, 0};
    GameObject* second = engine.Instantiate("Prefabs/Test/Enemy");
    ASSERT_NE(second, nullptr);
    auto* again = second->GetComponent<Probe>();
    EXPECT_EQ(again->label, "boss");
    EXPECT_EQ(again->speed, 2.5f);
    EXPECT_NEAR(again->tint.a, 128 / 255.0f, 1e-6);
    // Compared by address: both copies have a "Gun/Muzzle", and a name could not show that the
    // second copy points into itself and not into the first.
    EXPECT_EQ(again->muzzle.Get(), second->Find("Gun/Muzzle"));
}

TEST_F(EngineTest, AFieldOfTheWrongKindIsReportedForEveryCopy) {
    std::vector<std::string> errors;
    // The sink writes into the vector by reference, so the vector is declared first and outlives
    // it.
    ScopedLogSink sink([&](LogLevel, std::string_view m) { errors.emplace_back(m); });
    EXPECT_EQ(engine.Instantiate("Prefabs/Test/BadField"), nullptr);
    EXPECT_EQ(engine.Instantiate("Prefabs/Test/BadField"), nullptr);
    // One error for each call: a failed build must not leave anything behind that makes the next
    // one fail silently or succeed.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], errors[1]);
    EXPECT_NE(errors[0].find("field 'hits': expected an integer"), std::string::npos) << errors[0];
}

TEST_F(EngineTest, AComponentTypeRegisteredAfterItsTemplateWasReadIsBuilt) {
    {
        // Swallows the error expected here; the block ends before the build that has to succeed,
        // so an error from that one is not hidden.
        ScopedLogSink quiet([](LogLevel, std::string_view) {});
        EXPECT_EQ(engine.Instantiate("Prefabs/Test/UnknownType"), nullptr);
    }
    struct NoSuchThing : Component {};
    engine.Components().Register<NoSuchThing>("NoSuchThing");
    // The same path has just failed, so this passes only if the type is looked up again instead of
    // the failure being remembered.
    GameObject* built = engine.Instantiate("Prefabs/Test/UnknownType");
    ASSERT_NE(built, nullptr);
    EXPECT_NE(built->Find("y")->GetComponent<NoSuchThing>(), nullptr);
}

TEST_F(EngineTest, ASceneLoadingOverFramesBuildsTheSceneItReadEvenIfTheCacheIsClearedMeanwhile) {
    auto load = engine.Scenes().LoadSceneAsync("first");
    engine.Frame(1.0f / 60);
    engine.Templates().ClearCache();
    // At most ten more frames, so a load that never finishes fails the check below instead of
    // looping forever.
    for (int i = 0; i < 10 && !load->IsDone(); ++i) engine.Frame(1.0f / 60);
    ASSERT_TRUE(load->IsDone());
    EXPECT_FALSE(load->Failed());
    GameObject* controller = engine.FindObject("Controller");
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->GetComponent<Probe>()->muzzle.Get(), engine.FindObject("Main Camera/UINode"));
}

// A template's file read once is what its copies are built from until the cache is cleared.
TEST(CompiledTemplateFiles, AreReadAgainOnlyOnceTheCacheIsCleared) {
    namespace fs = std::filesystem;
    const fs::path assets = fs::temp_directory_path() / ("tarnwick-compiled-" + std::to_string(::getpid()));
    fs::create_directories(assets / "Prefabs");
    auto write = [&](const char* label) {
        std::ofstream(assets / "Prefabs" / "T.json", std::ios::trunc)
            << R"({"name": "t", "components": [{"type": "Probe", "label": ")" << label << R"("}]})";
    };
    EngineConfig config = TestConfig();
    config.assetsDir = assets;
    {
        // The engine lives in this inner block so that it is gone before its assets folder is
        // removed.
        Engine engine(std::move(config));
        engine.Components().Register<Probe>("Probe");
        auto label = [&] {
            GameObject* built = engine.Instantiate("Prefabs/T");
            // A failed build yields a label that matches neither file content, so it shows up as a
            // failed comparison and not as a null access.
            return built ? built->GetComponent<Probe>()->label : std::string("(none)");
        };
        write("first");
        EXPECT_EQ(label(), "first");
        write("second");
        // The file already says "second", yet the copy still comes from what was read the first
        // time.
        EXPECT_EQ(label(), "first");
        engine.Templates().ClearCache();
        EXPECT_EQ(label(), "second");
    }
    fs::remove_all(assets);
}

}  // namespace
}  // namespace engine::test
