/*
 * Connects the game to the social network service and puts profile pictures on screen. Awake
 * copies the share settings into FBConfigs, hands GameData an AccountLink and starts the network;
 * the link later finds its way back through Instance, so player data never holds a pointer to this
 * component. A picture request tries the disk cache, then shows a drawn avatar while a download
 * runs, and a download that decodes replaces the avatar and is written to the cache. Running
 * downloads are held as tickets in downloads_, which OnDestroy empties.
 */
#include "game/sdk/FBUtil.h"

#include <openssl/evp.h>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/config/GameSettings.h"
#include "game/data/Extensions.h"
#include "game/data/GameData.h"
#include "game/data/SocialAccount.h"
#include "game/net/OnlineStatus.h"
#include "game/sdk/FBConfigs.h"
#include "game/sdk/PictureFolder.h"
#include "game/sdk/social/LocalSocialNetwork.h"

namespace game {
namespace {

// What the player record asks of the social network, through the wrapper.
class AccountLink : public SocialAccount {
public:
    // Keeps the engine, not the wrapper, so each name request reaches whichever FBUtil is current
    // at that moment. The engine must outlive this link.
    explicit AccountLink(engine::Engine& engine) : engine_(engine) {}
    std::optional<std::string> SignedInUserId() const override {
        auto& network = engine_.Service<LocalSocialNetwork>();
        if (!network.IsLoggedIn()) return std::nullopt;
        return network.AccessTokenUserId();
    }
    void GetUserName(const std::string& userId, std::function<void(const std::string&)> onName) override {
        FBUtil::Instance(engine_).GetUserName(std::move(onName), userId);
    }

private:
    engine::Engine& engine_;
};

// The digest becomes the cache file name, so changing the hash or its text form orphans every
// picture already cached.
std::string Sha256Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr);
    return Extensions::Hex(digest, length);
}

}  // namespace

FBUtil& FBUtil::Instance(engine::Engine& engine) {
    // A wrapper whose object is already marked for destruction counts as gone; reusing it would
    // lose the caller's request along with the object.
    if (FBUtil* existing = _instance.Get(); existing && !existing->gameObject().IsDestroyPending()) return *existing;
    return engine.CreateObject("FBUtil").AddComponent<FBUtil>();
}

SocialNetwork& FBUtil::Network() {
    return engine().Service<LocalSocialNetwork>();
}

void FBUtil::Awake() {
    ClaimInstance(_instance, this);
    const ShareSettings& share = GameSettings::Of(engine()).share;
    FBConfigs::FB_SHARE_LINK = share.linkUrl;
    FBConfigs::FB_SHARE_PHOTO_URL = share.pictureUrl;
    // Replaces any link set by an earlier wrapper; OnDestroy takes the link away again only when
    // no other wrapper is current.
    GameData::Instance().SetSocialAccount(std::make_shared<AccountLink>(engine()));
    Network().Init([this] {
        engine::Log::Info("social: initialised");
        FBInit();
    });
    FBInit();
}

void FBUtil::OnDestroy() {
    ReleaseInstance(_instance, this);
    downloads_.clear();
    // This test has to follow the release above. An instance still set here belongs to a successor
    // that registered its own account link in Awake, and clearing that would cut off the live
    // wrapper.
    if (!_instance.Get()) GameData::Instance().SetSocialAccount(nullptr);
}

// Runs in two passes when the network isn't ready: the first asks for initialisation and passes
// itself as the callback, the second finds the network initialised and activates the app.
void FBUtil::FBInit() {
    if (Network().IsInitialized()) {
        Network().ActivateApp();
        return;
    }
    engine::Log::Info("social: initialising");
    Network().Init([this] { FBInit(); });
}

void FBUtil::FBLogin(const std::vector<std::string>& /*perms*/,
                     std::function<void(const std::map<std::string, std::string>&)> authCallback) {
    // The sign-in answer may come after this object is gone. The handle then reads null and
    // authCallback is not called at all.
    engine::Handle<FBUtil> self(this);
    Network().LogInWithReadPermissions({"public_profile", "email", "user_friends"},
                                       [self, authCallback = std::move(authCallback)](bool signedIn) {
                                           FBUtil* util = self.Get();
                                           if (!util) return;
                                           std::map<std::string, std::string> result;
                                           // The "userId" key exists only after a successful
                                           // sign-in, while "result" is set either way, so callers
                                           // should test for the key.
                                           if (signedIn) result["userId"] = util->Network().AccessTokenUserId();
                                           result["result"] = signedIn ? "signed in" : "not signed in";
                                           if (authCallback) authCallback(result);
                                       });
}

void FBUtil::Shared(std::function<void()> onSuccess, std::function<void()> onErr) {
    Network().ShareLink({FBConfigs::FB_SHARE_LINK, FBConfigs::FB_SHARE_TILE, FBConfigs::FB_SHARE_CONTENT,
                         FBConfigs::FB_SHARE_PHOTO_URL},
                        [onSuccess = std::move(onSuccess), onErr = std::move(onErr)](const ShareResult& result) {
                            // Cancelling counts as failure, the same as an error text; exactly one
                            // of the two callbacks is chosen.
                            if (result.cancelled || !result.error.empty()) {
                                if (onErr) onErr();
                            } else if (onSuccess) {
                                onSuccess();
                            }
                        });
}

void FBUtil::GetUserName(std::function<void(const std::string&)> onCallBack, const std::string& /*friendId*/) {
    Network().GraphRequest("/me", [onCallBack = std::move(onCallBack)](const std::map<std::string, std::string>& r) {
        // An answer without a name is dropped silently, so a caller must not wait on this callback
        // to go on.
        if (auto it = r.find("name"); it != r.end() && onCallBack) onCallBack(it->second);
    });
}

std::filesystem::path FBUtil::GetHeadPath(const std::string& headName) const {
    const std::filesystem::path folder = engine().DataDir() / PICTURE_FOLDER;
    if (headName.empty()) return folder;
    return folder / (Sha256Hex(headName) + PictureFolder::EXTENSION);
}

void FBUtil::GetUserPhoto(const std::string& id, engine::RawImage& imgHead) {
    // An empty id has no file of its own in the cache (its path would be the cache folder itself).
    const bool cacheable = !engine().DataDir().empty() && !id.empty();
    // The path stays empty when caching is off; with no data folder GetHeadPath would give a path
    // relative to the working directory.
    const std::filesystem::path path = cacheable ? GetHeadPath(id) : std::filesystem::path();
    std::error_code error;
    if (cacheable && std::filesystem::is_regular_file(path, error)) {
        const auto bytes = engine::ReadFile(path, PICTURE_BYTES_MAX);
        std::string why;
        // An unreadable file and one that fails to decode both end as nullopt here, and so reach
        // the removal below.
        if (auto image = bytes ? engine::DecodeImage(*bytes, PICTURE_SIDE_MAX, &why) : std::nullopt) {
            imgHead.SetPicture(std::make_shared<engine::Image>(std::move(*image)));
            PictureFolder::Touch(path);
            return;
        }
        // A broken cache file is dropped and fetched again.
        std::filesystem::remove(path, error);
    }
    // Drawn until (and unless) the real one arrives.
    imgHead.SetPicture(Avatar(id));
    const std::string& graph = GameSettings::Of(engine()).social.graphUrl;
    // Without a graph address the avatar is the final picture.
    if (graph.empty()) return;
    std::string base = graph;
    while (!base.empty() && base.back() == '/') base.pop_back();
    // Trailing slashes were cut above so that the join has exactly one: "graph" and "graph//" both
    // give "graph/<id>/picture".
    engine::WebRequest request = engine::WebRequest::Download(base + "/" + engine::UrlPathSegment(id) + "/picture");
    request.connectTimeoutMs = 5000;
    request.totalTimeoutMs = 10000;
    // The same limit as for reading the cache, so a stored download is never too big to load
    // again.
    request.maxResponseBytes = PICTURE_BYTES_MAX;
    // Keys count up and are not derived from the id, so two requests for one id run as separate
    // downloads with separate tickets.
    const std::uint64_t key = ++nextDownload_;
    // The image may be destroyed before the answer comes; the picture is then still cached, just
    // not shown.
    engine::Handle<engine::RawImage> target(&imgHead);
    engine::Engine& e = engine();
    auto ticket = e.Service<engine::WebRequests>().Send(
        request, [this, key, target, path, cacheable, &e](const engine::WebResponse& response) {
            downloads_.erase(key);
            auto& status = e.Service<OnlineStatus>();
            if (!response.Ok()) {
                status.NoteError("picture", response.error);
                return;
            }
            std::string why;
            auto image = engine::DecodeImage(response.body, PICTURE_SIDE_MAX, &why);
            if (!image) {
                // Nothing written: a bad download must not stay in the cache.
                status.NoteError("picture", why);
                return;
            }
            status.NoteAnswer("picture", std::to_string(image->width) + " x " + std::to_string(image->height));
            if (engine::RawImage* head = target.Get()) head->SetPicture(std::make_shared<engine::Image>(*image));
            if (!cacheable) return;
            // The bytes are stored as received, not re-encoded, and only after they decoded.
            if (!PictureFolder::Ready(path.parent_path()) || !engine::WriteFileAtomically(path, response.body)) {
                engine::Log::Warning("social: a profile picture cannot be cached");
                return;
            }
            if (!pictures_) pictures_.emplace(path.parent_path());
            pictures_->Added(path, response.body.size());
        });
    downloads_.emplace(key, std::move(ticket));
}

std::shared_ptr<const engine::Image> FBUtil::Avatar(const std::string& seed) {
    // A mirrored 5 x 5 pattern in a colour of the seed, on a pale ground.
    std::uint64_t h = 1469598103934665603ull;
    // The unsigned cast gives bytes above 127 the same value whether char is signed or not, and
    // the product wraps modulo 2^64.
    for (const char c : seed) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    // Each channel falls in 60 to 187, darker than the ground colour in every channel.
    const std::uint8_t r = static_cast<std::uint8_t>(60 + (h & 0x7F));
    const std::uint8_t g = static_cast<std::uint8_t>(60 + ((h >> 8) & 0x7F));
    const std::uint8_t b = static_cast<std::uint8_t>(60 + ((h >> 16) & 0x7F));
    auto image = std::make_shared<engine::Image>();
    image->width = image->height = AVATAR_SIDE;
    image->rgba.assign(static_cast<std::size_t>(AVATAR_SIDE * AVATAR_SIDE * 4), 0);
    constexpr int kCells = 5;
    constexpr int kMargin = 7;
    // (64 - 14) / 5 = 10 pixels a cell, so the pattern covers pixels 7 to 56.
    constexpr int kCell = (AVATAR_SIDE - 2 * kMargin) / kCells;
    for (int y = 0; y < AVATAR_SIDE; ++y) {
        for (int x = 0; x < AVATAR_SIDE; ++x) {
            std::uint8_t* p = &image->rgba[static_cast<std::size_t>((y * AVATAR_SIDE + x) * 4)];
            p[0] = 236, p[1] = 230, p[2] = 218, p[3] = 255;
            const int cx = (x - kMargin) / kCell, cy = (y - kMargin) / kCell;
            // The margin test is needed because division truncates toward zero: x = 0 gives -7 /
            // 10 = 0, which would pass as the first cell.
            if (x < kMargin || y < kMargin || cx >= kCells || cy >= kCells) continue;
            // Columns 3 and 4 reuse 1 and 0, which makes the mirror image.
            const int column = cx < 3 ? cx : 4 - cx;
            // Uses bits 24 to 38, three a row, clear of the colour bits; row 4, column 2 reads bit
            // 24 + 12 + 2 = 38.
            if ((h >> (24 + cy * 3 + column)) & 1) p[0] = r, p[1] = g, p[2] = b;
        }
    }
    return image;
}

}  // namespace game
