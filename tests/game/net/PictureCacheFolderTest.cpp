// A social graph that serves a real picture for any address at all, hostile
// ids included: whatever the id, the cached picture lands inside the picture
// folder and nothing else of the player's is touched.
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Image.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RawImage.h"
#include "game/sdk/FBUtil.h"
#include "tests/engine/net/LocalHttpServer.h"
#include "tests/game/net/OnlineFixture.h"

namespace game::test {
namespace {

using Files = std::vector<std::pair<fs::path, std::string>>;

std::string Picture() {
    ScratchDir dir;
    engine::Image image;
    image.width = image.height = 16;
    image.rgba.assign(16 * 16 * 4, 90);
    const fs::path file = dir.Path() / "p.png";
    EXPECT_TRUE(engine::SaveImageFile(image, file));
    return engine::ReadFile(file).value_or("");
}

// Every regular file under `root` but those right in `except`, with its bytes.
Files FilesOf(const fs::path& root, const fs::path& except) {
    Files files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().parent_path() == except) continue;
        files.emplace_back(entry.path(), engine::ReadFile(entry.path()).value_or(""));
    }
    std::sort(files.begin(), files.end());
    return files;
}

class PictureCacheFolder : public ::testing::Test {
protected:
    void SetUp() override {
        graph.Routes().Get(R"(/([\s\S]*))", [this](const httplib::Request&, httplib::Response& res) {
            {
                std::lock_guard lock(mutex);
                ++asked;
            }
            res.set_content(picture, "image/png");
        });
        graph.Start();
        // No leaderboard: only the graph answers.
        game = std::make_unique<OnlineGame>(data, OnlineGame::Settings(1, 1, graph.Url("/graph")));
        game->PumpUntil([&] { return game->InFlight() == 0; });
        pictures = FBUtil::Instance(game->Engine()).GetHeadPath("");
        before = FilesOf(data, pictures);
        ASSERT_FALSE(before.empty());
        std::lock_guard lock(mutex);
        asked = 0;
    }

    // Asks for the picture of each id; every one is served and shown.
    void Fetch(const std::vector<std::string>& ids) {
        FBUtil& social = FBUtil::Instance(game->Engine());
        engine::GameObject& holder = game->Engine().CreateObject("Heads");
        std::vector<engine::RawImage*> heads;
        for (const std::string& id : ids) {
            heads.push_back(&game->Engine().CreateObject("Head", &holder).AddComponent<engine::RawImage>());
            social.GetUserPhoto(id, *heads.back());
        }
        ASSERT_TRUE(game->PumpUntil([&] { return social.PicturesInFlight() == 0; }));
        {
            std::lock_guard lock(mutex);
            EXPECT_EQ(asked, ids.size()) << "every id was asked for";
        }
        for (std::size_t i = 0; i < ids.size(); ++i) {
            ASSERT_NE(heads[i]->Picture(), nullptr);
            EXPECT_EQ(heads[i]->Picture()->width, 16) << "the served picture is shown for '" << ids[i] << "'";
        }
    }

    // Nothing but the picture folder's own files changed, and each of those is the picture.
    void ExpectOnlyThePictureFolderWritten(std::size_t atLeast) {
        EXPECT_FALSE(fs::exists(outside));
        EXPECT_EQ(FilesOf(data, pictures), before) << "a file outside the picture folder was written";
        // The folder is made with the first picture cached.
        ASSERT_TRUE(fs::is_directory(pictures) || (atLeast == 0 && !fs::exists(pictures)));
        std::size_t cached = 0;
        std::error_code none;
        for (const auto& entry : fs::directory_iterator(pictures, none)) {
            ++cached;
            EXPECT_EQ(engine::ReadFile(entry.path()).value_or(""), picture) << entry.path();
        }
        EXPECT_GE(cached, atLeast);
        for (const auto& entry : fs::directory_iterator(dir.Path())) {
            EXPECT_EQ(entry.path(), data) << "written beside the data folder";
        }
    }

    ScratchDir dir;
    const fs::path data = dir.Path() / "player";
    const fs::path outside = dir.Path() / "outside.img";
    const std::string picture = Picture();
    std::mutex mutex;
    std::size_t asked = 0;
    fs::path pictures;
    Files before;
    engine::test::LocalHttpServer graph;
    std::unique_ptr<OnlineGame> game;  // last: goes before the server it asks
};

TEST_F(PictureCacheFolder, AHostileIdServedARealPictureIsCachedInsideThePictureFolder) {
    Fetch({"../store.db", "../../outside.img", outside.string(), "../settings.json", "..", ".",
           "pictures/../../store.db", "a/b/c", "..\\settings.json", "store.db\n", "12345"});
    ExpectOnlyThePictureFolderWritten(1);
}

TEST_F(PictureCacheFolder, AnEmptyIdIsNotCachedAsThePictureFolderItself) {
    Fetch({""});
    ExpectOnlyThePictureFolderWritten(0);
    EXPECT_FALSE(fs::exists(data / FBUtil::PICTURE_FOLDER) && !fs::is_directory(data / FBUtil::PICTURE_FOLDER));
}

}  // namespace
}  // namespace game::test
