#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/WebRequests.h"
#include "engine/render/Image.h"
#include "engine/scene/Component.h"
#include "engine/ui/RawImage.h"
#include "game/InstanceHandle.h"
#include "game/sdk/PictureFolder.h"

namespace game {

class SocialNetwork;

// The wrapper of the social network: sign-in, sharing, the player's name and
// everybody's profile pictures. One per scene, made on first use.
class FBUtil : public engine::Component {
public:
    static constexpr const char* PICTURE_FOLDER = "pictures";
    // Pictures wider or taller than this are refused, before decoding.
    static constexpr int PICTURE_SIDE_MAX = 1024;
    static constexpr std::size_t PICTURE_BYTES_MAX = 2 * 1024 * 1024;
    static constexpr int AVATAR_SIDE = 64;

    static inline engine::Handle<FBUtil> _instance;
    static FBUtil& Instance(engine::Engine& engine);

    void Awake() override;
    void OnDestroy() override;

    void FBInit();
    void FBLogin(const std::vector<std::string>& perms,
                 std::function<void(const std::map<std::string, std::string>&)> authCallback);
    void Shared(std::function<void()> onSuccess, std::function<void()> onErr);
    void GetUserName(std::function<void(const std::string&)> onCallBack, const std::string& friendId = {});
    // Puts the picture of a social id on `imgHead`: from the cache when there,
    // else downloaded from the graph (and cached), else a drawn avatar.
    void GetUserPhoto(const std::string& id, engine::RawImage& imgHead);
    // The cache file of an id: under the picture folder, named by a digest of
    // the id, so no id can name a path of its own. "" gives the folder.
    std::filesystem::path GetHeadPath(const std::string& headName) const;

    // A drawn picture, the same for the same seed.
    static std::shared_ptr<const engine::Image> Avatar(const std::string& seed);

    std::size_t PicturesInFlight() const { return downloads_.size(); }

private:
    SocialNetwork& Network();

    std::map<std::uint64_t, engine::WebTicket> downloads_;
    std::optional<PictureFolder> pictures_;  // the cache folder, once a picture was written
    std::uint64_t nextDownload_ = 0;
};

}  // namespace game
