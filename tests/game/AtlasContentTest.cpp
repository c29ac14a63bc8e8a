// The sprite atlas in assets/Atlas holds every picture the game asks for by name, once,
// inside its page and apart from its neighbours.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kMaxPage = 2048;

struct SpriteRect {
    // File name of the page's JSON, matching Page::json, not the name of the image.
    std::string page;
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

struct Page {
    std::string json;
    std::string image;
    int width = 0;
    int height = 0;
    std::vector<std::string> names;
};

// The pages in file-name order and the sprites of all of them together. A multimap, so that a name
// found in two pages keeps both rectangles and the tests can count them; a plain map would keep
// just the first.
struct Atlas {
    std::vector<Page> pages;
    std::multimap<std::string, SpriteRect> sprites;
};

// Width and height from the IHDR chunk; {0, 0} if the file is not an 8-bit RGBA PNG.
std::array<int, 2> PngSize(const fs::path& file) {
    std::ifstream f(file, std::ios::binary);
    // Enough for the signature (8 bytes), the chunk's length and type (4 each), width and height
    // (4 each), then the bit depth at 24 and the colour type at 25.
    std::array<unsigned char, 26> h{};
    f.read(reinterpret_cast<char*>(h.data()), h.size());
    const std::array<unsigned char, 8> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // A missing or shorter file leaves f failed, which is caught before the zeroed bytes are
    // looked at.
    if (!f || !std::equal(signature.begin(), signature.end(), h.begin())) return {0, 0};
    if (std::string(h.begin() + 12, h.begin() + 16) != "IHDR" || h[24] != 8 || h[25] != 6) return {0, 0};
    auto be32 = [&](int at) {
        // Big-endian, widened to 32 unsigned bits before shifting so that a top byte of 0x80 or
        // more does not overflow int. Bytes 0, 0, 8, 0 give 8 << 8 = 2048.
        return static_cast<int>((std::uint32_t{h[at]} << 24) | (std::uint32_t{h[at + 1]} << 16) |
                                (std::uint32_t{h[at + 2]} << 8) | std::uint32_t{h[at + 3]});
    };
    return {be32(16), be32(20)};
}

// Reads the pages once, on the first successful call; later tests share the same constant object,
// so references and pointers into it stay valid. Broken JSON or a missing key throws out of the
// test that asked.
const Atlas& LoadAtlas() {
    static const Atlas atlas = [] {
        Atlas a;
        const fs::path dir = fs::path(TARNWICK_ASSETS_DIR) / "Atlas";
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(dir)) {
            if (e.path().extension() == ".json") files.push_back(e.path());
        }
        // Directory order is unspecified; sorting keeps the page order and the order of failure
        // messages the same from run to run.
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            std::ifstream in(file);
            const nlohmann::json j = nlohmann::json::parse(in);
            Page p;
            p.json = file.filename().string();
            p.image = j.at("image").get<std::string>();
            // An unreadable image still gives a page, of size {0, 0}, which HasPages reports by
            // the image's name.
            const auto size = PngSize(dir / p.image);
            p.width = size[0];
            p.height = size[1];
            for (const auto& [name, r] : j.at("sprites").items()) {
                p.names.push_back(name);
                a.sprites.emplace(name, SpriteRect{p.json, r.at("x").get<int>(), r.at("y").get<int>(),
                                                   r.at("w").get<int>(), r.at("h").get<int>()});
            }
            a.pages.push_back(std::move(p));
        }
        return a;
    }();
    return atlas;
}

struct Family {
    const char* prefix;
    int count;  // names prefix1 … prefixN
};

const Family kFamilies[] = {
    {"gun_", 54},   {"zidan_", 54}, {"juese_", 54},    {"boss_", 30},    {"languai_", 9},
    {"lvguai_", 9}, {"ziguai_", 9}, {"huangguai_", 9}, {"junxian_", 20}, {"trophy_", 3},
};

const char* const kSingles[] = {
    // blood of the colour kinds and the white/black bosses' chip
    "lizilan",
    "lizilv",
    "lizizise",
    "lizihuang",
    "guanglan",
    "guanglv",
    "guangzi",
    "guanghuang",
    "bullet",
    // stairs and what stands on them
    "step_top",
    "step_mid",
    "step_column",
    "step_landing",
    "qiche",
    "dengzi",
    "streetLamp",
    "door",
    // pickups
    "coin",
    "coin_icon",
    "jinbidui",
    "treasure_box",
    "treasure_box_open",
    "treasure_box_big",
    "helmet",
    "datoukui",
    "helmet_slot_empty",
    "helmet_slot_full",
    // effects
    "fx_fire",
    "fx_spark",
    "fx_glow",
    "fx_smoke",
    "fx_walk_smoke",
    "fx_ground_dust",
    "fx_dust",
    "fx_debris",
    "fx_shell",
    "fx_lightning",
    // screens
    "logodi",
    "logodi2",
    "shengyin_1",
    "shengyin_2",
    "hourglass",
    "turntable_wheel",
    "turntable_pointer",
    "biankuanghui",
    "biankuang_2",
    "biankuangshi_2",
    "juesehuidi_1",
    "juesexuanzhong_1",
    "juesekuang_1",
    "chengjiudi_1",
    "chengjiudi_2",
    "mingdandi_1",
    "mingdandi_2",
    "listanniu_1",
    "listanniu_2",
    "choujiangkuang_1",
    "choujiangkuang_2",
    "choujiangkuang_3",
    "select_frame",
    "tab_on",
    "tab_off",
    "dialog_bubble",
    "btn_green",
    "btn_yellow",
    "btn_blue",
    "btn_red",
    "btn_orange",
    "btn_purple",
    "btn_grey",
    "btn_round_green",
    "btn_round_yellow",
    "btn_round_blue",
    "btn_round_red",
    "btn_round_orange",
    "btn_round_purple",
    "btn_round_grey",
    "btn_close",
    "btn_pause",
    "btn_play",
    "icon_video",
    "icon_share",
    "icon_back",
    "icon_lock",
    "icon_outfits",
    "icon_wheel",
    "icon_blacklist",
    "icon_medal",
    "panel",
    "panel_small",
    "panel_dark",
    "panel_header",
    "bar_back",
    "bar_fill_green",
    "bar_fill_yellow",
    "bar_fill_red",
    "bar_fill_blue",
    "aim_sector",
    "aim_line",
    "red_dot",
    "badge_new",
    "tick",
    "stamp_eliminated",
    "light_rays",
    "halo",
    "light_burst",
    "sparkle",
    "spotlight",
    "pixel_white",
    "pixel_black",
};

// The singles, followed by each family written out without zero padding: {"trophy_", 3} gives
// trophy_1, trophy_2 and trophy_3.
std::vector<std::string> RequiredNames() {
    std::vector<std::string> names(std::begin(kSingles), std::end(kSingles));
    for (const Family& f : kFamilies) {
        for (int i = 1; i <= f.count; ++i) names.push_back(f.prefix + std::to_string(i));
    }
    return names;
}

TEST(AtlasContent, HasPages) {
    const Atlas& a = LoadAtlas();
    // Stops here on an empty atlas, since the loop would check nothing and pass.
    ASSERT_FALSE(a.pages.empty()) << "no pages in " << TARNWICK_ASSETS_DIR << "/Atlas";
    for (const Page& p : a.pages) {
        EXPECT_GT(p.width, 0) << p.image << " is missing or not an RGBA PNG";
        EXPECT_LE(p.width, kMaxPage) << p.image;
        EXPECT_LE(p.height, kMaxPage) << p.image;
    }
}

// A count of 0 is a missing picture, 2 or more a name shared by pages. Pictures beyond the
// required list are left to NoNameInTwoPages.
TEST(AtlasContent, EveryRequiredNameExistsExactlyOnce) {
    const Atlas& a = LoadAtlas();
    for (const std::string& name : RequiredNames()) EXPECT_EQ(a.sprites.count(name), 1u) << name;
}

TEST(AtlasContent, NoNameInTwoPages) {
    const Atlas& a = LoadAtlas();
    // upper_bound jumps past the entries with the same name, so a duplicate is reported once and
    // not once per copy.
    for (auto it = a.sprites.begin(); it != a.sprites.end(); it = a.sprites.upper_bound(it->first)) {
        EXPECT_EQ(a.sprites.count(it->first), 1u) << it->first;
    }
}

TEST(AtlasContent, RectsLieInsideTheirPageWithAPixelOfPadding) {
    const Atlas& a = LoadAtlas();
    std::map<std::string, const Page*> byJson;
    for (const Page& p : a.pages) byJson[p.json] = &p;
    for (const auto& [name, r] : a.sprites) {
        const Page& p = *byJson.at(r.page);
        EXPECT_GT(r.w, 0) << name;
        EXPECT_GT(r.h, 0) << name;
        // Column 0 and row 0 are the padding, so the first usable place is 1.
        EXPECT_GE(r.x, 1) << name;
        EXPECT_GE(r.y, 1) << name;
        // x + w is the first column after the sprite, and that one must still be in the page. A
        // sprite 40 wide at x = 1 needs a page of at least 42: 1 + 40 + 1.
        EXPECT_LE(r.x + r.w + 1, p.width) << name;
        EXPECT_LE(r.y + r.h + 1, p.height) << name;
    }
}

TEST(AtlasContent, RectsDoNotOverlapOrTouch) {
    const Atlas& a = LoadAtlas();
    for (const Page& p : a.pages) {
        std::vector<std::pair<std::string, SpriteRect>> rects;
        // Looks the rectangle up by name alone, so it relies on names being unique across pages,
        // which NoNameInTwoPages checks.
        for (const std::string& n : p.names) rects.emplace_back(n, a.sprites.find(n)->second);
        // Sprites are compared only within their page, each pair once.
        for (std::size_t i = 0; i < rects.size(); ++i) {
            const SpriteRect& r = rects[i].second;
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                const SpriteRect& s = rects[j].second;
                // At least one empty pixel between any two sprites.
                const bool apart =
                    r.x + r.w + 1 <= s.x || s.x + s.w + 1 <= r.x || r.y + r.h + 1 <= s.y || s.y + s.h + 1 <= r.y;
                // A gap along one axis is enough. With r at x = 1 and 40 wide, s at x = 42 passes
                // (1 + 40 + 1 <= 42), while at 41 it fails unless the rows are apart.
                EXPECT_TRUE(apart) << rects[i].first << " and " << rects[j].first << " in " << p.json;
            }
        }
    }
}

TEST(AtlasContent, PiecesKeepTheLayoutScale) {
    const Atlas& a = LoadAtlas();
    auto rect = [&](const std::string& n) { return a.sprites.find(n)->second; };
    // Stops the test before rect looks up a step_top that is not there.
    ASSERT_EQ(a.sprites.count("step_top"), 1u);
    EXPECT_EQ(rect("step_top").w, 40);
    EXPECT_EQ(rect("step_top").h, 40);
    EXPECT_EQ(rect("step_mid").w, 40);
    EXPECT_EQ(rect("step_landing").w, 720);
    for (int i = 1; i <= 54; ++i) {
        const SpriteRect r = rect("juese_" + std::to_string(i));
        EXPECT_GE(r.h, 60) << i;
        EXPECT_LE(r.h, 120) << i;
    }
    EXPECT_GT(rect("boss_1").h, rect("juese_1").h);
}

}  // namespace
