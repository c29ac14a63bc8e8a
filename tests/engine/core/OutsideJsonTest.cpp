/*
 * Checks that JSON from outside the program is refused when it is nested too deeply. The first
 * test gives the parser text directly, in both the plain and the ordered form. The second writes
 * such text into a template, a scene and an atlas page and loads each through the engine, which
 * must report an error and carry on.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/OutsideJson.h"
#include "engine/render/Atlas.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Wraps inner in depth arrays: depth 2 around {} gives [[{}]].
std::string Nested(std::size_t depth, const std::string& inner = "") {
    return std::string(depth, '[') + inner + std::string(depth, ']');
}

TEST(OutsideJsonTest, TextNestedDeeperThanTheBoundIsRefusedAndBracketsInTextsDoNotCount) {
    struct Case {
        const char* name;
        std::string text;
        bool read;
        const char* why;
    };
    // The bound is on open levels, not on the number of brackets. In the mixed case one object,
    // 128 arrays and the inner object make 130 levels. The 1000 closing brackets must not take the
    // count below zero, or the 200 opening ones after them would seem to fit.
    const std::vector<Case> cases = {
        {"nested as deep as allowed", Nested(OUTSIDE_JSON_DEPTH_MAX), true, ""},
        {"one level more", Nested(OUTSIDE_JSON_DEPTH_MAX + 1), false, "nested deeper than 128 levels"},
        {"objects and arrays mixed", "{\"a\":" + Nested(OUTSIDE_JSON_DEPTH_MAX, "{}") + "}", false, "nested deeper"},
        {"400,000 arrays (800 KB)", Nested(400000), false, "nested deeper"},
        {"brackets inside a text", "[\"" + std::string(1000, '[') + "\"]", true, ""},
        {"an escaped quote does not end the text", "[\"\\\"" + std::string(1000, '{') + "\"]", true, ""},
        {"closing brackets first do not buy depth", std::string(1000, ']') + Nested(200), false, "nested deeper"},
        {"not JSON", "{\"a\":", false, "not valid JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        // Refused text comes back as a discarded value, not as an exception, and the reason is
        // written to why. The call below leaves that argument out.
        const nlohmann::json parsed = ParseOutsideJson(c.text, &why);
        EXPECT_EQ(!parsed.is_discarded(), c.read) << why;
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
        const auto ordered = ParseOutsideJson<nlohmann::ordered_json>(c.text);
        EXPECT_EQ(!ordered.is_discarded(), c.read) << "the same for the ordered form";
    }
}

TEST(OutsideJsonTest, DeepTemplatesScenesAndAtlasPagesAreRefusedByTheEngine) {
    const fs::path assets = fs::temp_directory_path() / ("tarnwick-deep-" + std::to_string(::getpid()));
    fs::create_directories(assets / "Prefabs");
    fs::create_directories(assets / "Scenes");
    // The stream is a temporary, so the file is written and closed at the end of the statement.
    std::ofstream(assets / "Prefabs" / "Deep.json") << "{\"name\":\"x\",\"components\":" << Nested(400000) << "}";
    std::ofstream(assets / "Scenes" / "deep.json") << "{\"objects\":" << Nested(400000) << "}";
    fs::create_directories(assets / "Atlas");
    std::ofstream(assets / "Atlas" / "page_00.json")
        << "{\"image\":\"page_00.png\",\"sprites\":{\"a\":" << Nested(400000) << "}}";
    {
        // The inner scope destroys the engine and the atlas before the directory is removed.
        EngineConfig config;
        config.assetsDir = assets;
        Engine engine(std::move(config));
        std::vector<std::string> errors;
        ScopedLogSink sink([&](LogLevel level, std::string_view text) {
            if (level == LogLevel::Error) errors.emplace_back(text);
        });
        EXPECT_EQ(engine.Instantiate("Prefabs/Deep"), nullptr);
        EXPECT_FALSE(engine.Scenes().LoadSceneNow("deep"));
        Atlas atlas(engine);
        EXPECT_EQ(atlas.Find("a"), nullptr);
        // One error for each load, in the order of the calls. The search is case-sensitive, so
        // Deep.json can only be the template and deep.json the scene.
        ASSERT_EQ(errors.size(), 3u);
        EXPECT_NE(errors[0].find("Deep.json"), std::string::npos) << errors[0];
        EXPECT_NE(errors[1].find("deep.json"), std::string::npos) << errors[1];
        EXPECT_NE(errors[2].find("page_00.json cannot be read: nested deeper than"), std::string::npos) << errors[2];
    }
    fs::remove_all(assets);
}

}  // namespace
}  // namespace engine
