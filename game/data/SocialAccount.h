#pragma once
#include <functional>
#include <optional>
#include <string>

namespace game {

// What the player record needs from the social network: the social layer
// implements it and hands it to GameData::SetSocialAccount.
class SocialAccount {
public:
    virtual ~SocialAccount() = default;
    // The signed-in user's id; nothing when no one is signed in.
    virtual std::optional<std::string> SignedInUserId() const = 0;
    // Asks for a user's display name; onName runs on the main loop when it comes.
    virtual void GetUserName(const std::string& userId, std::function<void(const std::string&)> onName) = 0;
};

}  // namespace game
