#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace game {

// What the game asks of the social network's SDK. LocalSocialNetwork stands in
// for it here; a real SDK would fill the same operations. Results come back on
// the main loop.
struct ShareContent {
    std::string link, title, description, pictureUrl;
};
struct ShareResult {
    bool cancelled = false;
    std::string error;
};

class SocialNetwork {
public:
    virtual ~SocialNetwork() = default;
    virtual void Init(std::function<void()> onDone) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void ActivateApp() = 0;
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                          std::function<void(bool signedIn)> onResult) = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual std::string AccessTokenUserId() const = 0;
    virtual void ShareLink(const ShareContent& content, std::function<void(const ShareResult&)> onResult) = 0;
    // A GET of the graph: its result as a map of texts.
    virtual void GraphRequest(const std::string& path,
                              std::function<void(const std::map<std::string, std::string>&)> onResult) = 0;
};

}  // namespace game
