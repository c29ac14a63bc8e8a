/*
 * Runs against real files to check text lookup below an assets folder, atomic file writes, and the
 * identifier and language name the platform layer gives. The tests that write use a temp folder
 * whose name carries the process id, so parallel runs stay apart, and remove it at the end.
 */
#include <gtest/gtest.h>

#include "engine/resources/Platform.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

TEST(ResourcesTest, TextsAreFoundByNameAndByFolder) {
    Resources resources(TARNWICK_TEST_DATA_DIR "/assets");
    EXPECT_EQ(resources.LoadText("Texts/LanguageData"), "a=1\nb=2\n");
    const auto words = resources.LoadAllText("Texts/Words");
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[0].name, "Texts/Words/en");
    EXPECT_EQ(words[1].text, "{\"hello\": \"你好\"}");
    EXPECT_FALSE(resources.LoadText("Texts/Nothing"));
    EXPECT_FALSE(resources.LoadText("../engine/Engine")) << "names cannot leave the assets folder";
    EXPECT_TRUE(resources.LoadAllText("..").empty());
}

TEST(ResourcesTest, FilesAreWrittenWhole) {
    const auto dir = std::filesystem::temp_directory_path() / ("tarnwick-res-" + std::to_string(::getpid()));
    const auto file = dir / "sub" / "LOCAL_DATA.json";
    ASSERT_TRUE(WriteFileAtomically(file, "{\"a\":1}"));
    // The first write has to create the missing folders; this one replaces a file that already
    // exists.
    ASSERT_TRUE(WriteFileAtomically(file, "{\"a\":2}"));
    EXPECT_EQ(ReadFile(file), "{\"a\":2}");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "sub"), {}), 1) << "no temporary left";
    std::filesystem::remove_all(dir);
}

TEST(PlatformTest, DeviceIdentifierIsStableForADataFolder) {
    const auto dir = std::filesystem::temp_directory_path() / ("tarnwick-id-" + std::to_string(::getpid()));
    std::string first = Platform(dir).DeviceUniqueIdentifier();
    EXPECT_EQ(first.size(), 32u);
    // A second Platform on the same folder must give the same answer, so the identifier cannot
    // live in the object alone.
    EXPECT_EQ(Platform(dir).DeviceUniqueIdentifier(), first);
    std::filesystem::remove_all(dir);
}

TEST(PlatformTest, LocalesMapToLanguageNames) {
    EXPECT_EQ(LanguageFromLocale("zh_CN.UTF-8"), "Chinese");
    EXPECT_EQ(LanguageFromLocale("en_GB.UTF-8"), "English");
    // An unknown locale falls back to English.
    EXPECT_EQ(LanguageFromLocale("xx"), "English");
}

}  // namespace
}  // namespace engine
