// The atlas must come out byte for byte the same on every run, and the checked-in copy
// must be what the generator draws today.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "atlas/Generator.h"

namespace {

namespace fs = std::filesystem;

// Owns a uniquely named directory for the length of a scope. Copying is disabled because the first
// copy destroyed would delete the directory under the other.
class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "atlasgen-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs the writable buffer, and path_
        // can be taken only afterwards.
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempDir() {
        // The error_code overload reports a failed removal without throwing out of the destructor.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// Binary mode prevents newline translation, which could hide or invent byte differences. A file
// that cannot be opened reads as an empty string.
std::string ReadAll(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// File name → contents of every atlas page file in `dir`.
std::map<std::string, std::string> PageFiles(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        // rfind with position 0 matches only at the start of the name, making this a prefix test.
        if (name.rfind("page_", 0) == 0) files[name] = ReadAll(e.path());
    }
    return files;
}

// Generates once per process and shares the result between tests. dir is declared first because
// the initialiser of files writes into it.
const std::map<std::string, std::string>& FirstRun() {
    static const TempDir dir;
    static const std::map<std::string, std::string> files = [] {
        atlasgen::GenerateAtlas(dir.Path());
        return PageFiles(dir.Path());
    }();
    return files;
}

TEST(AtlasDeterminism, TwoRunsWriteIdenticalBytes) {
    TempDir second;
    // A different thread count must not change a byte either.
    atlasgen::GenerateAtlas(second.Path(), atlasgen::GenerateOptions{3});
    const auto a = FirstRun();
    const auto b = PageFiles(second.Path());
    // Without this check, two runs that wrote no pages would count as identical.
    ASSERT_FALSE(a.empty());
    // Equal counts, with each name from a found in b, prove that both runs wrote the same set of
    // files.
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [name, bytes] : a) {
        ASSERT_TRUE(b.count(name)) << name;
        EXPECT_TRUE(bytes == b.at(name)) << name << " differs between runs";
    }
}

TEST(AtlasDeterminism, CheckedInAtlasIsCurrent) {
    const auto fresh = FirstRun();
    const auto stored = PageFiles(fs::path(TARNWICK_ASSETS_DIR) / "Atlas");
    ASSERT_EQ(fresh.size(), stored.size()) << "regenerate with: atlasgen assets/Atlas";
    for (const auto& [name, bytes] : fresh) {
        ASSERT_TRUE(stored.count(name)) << name;
        EXPECT_TRUE(bytes == stored.at(name)) << name << " is stale; regenerate with: atlasgen assets/Atlas";
    }
}

// Plants one leftover page and one unrelated file, then writes a single blank sprite: the leftover
// must go, and the unrelated file must survive.
TEST(AtlasDeterminism, StalePagesAreReplaced) {
    TempDir dir;
    std::ofstream(dir.Path() / "page_99.json") << "{}";
    std::ofstream(dir.Path() / "notes.txt") << "kept";
    atlasgen::SpriteList one{{"only", 4, 4, [](atlasgen::Canvas&) {}}};
    atlasgen::WriteAtlas(one, dir.Path());
    EXPECT_FALSE(fs::exists(dir.Path() / "page_99.json"));
    EXPECT_TRUE(fs::exists(dir.Path() / "notes.txt"));
    EXPECT_TRUE(fs::exists(dir.Path() / "page_00.png"));
}

}  // namespace
