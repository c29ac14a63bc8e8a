#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "game/data/BasePlayerData.h"

namespace engine {
class KeyValueStore;
}

namespace game {

class SocialAccount;

// Holds the local player record, stored as JSON under "LOCAL_DATA". One
// instance lives for the whole process (Instance()); tests make their own.
class GameData {
public:
    static constexpr std::string_view NAME_PREFIX = "Player_";
    static constexpr int PLAYER_NAME_MIN = 100000;  // included
    static constexpr int PLAYER_NAME_MAX = 999999;  // excluded
    static constexpr std::string_view ICON = "icon";
    static constexpr std::string_view UID_SUFFIX = "3";

    // What the record is made from.
    struct Services {
        engine::KeyValueStore* store = nullptr;
        std::function<std::string()> deviceId;
        std::function<int(int, int)> range;  // integer draw, a included, b excluded
    };

    static GameData& Instance();

    GameData();
    explicit GameData(Services services);
    ~GameData();
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    void Bind(Services services);
    void Unbind() { Bind({}); }

    // The record, loaded (or made) on first access.
    const BasePlayerData& PlayerData();

    // Changes one member and stores the record. A value that would not make a
    // valid record changes nothing. False when nothing was stored.
    bool SaveData(std::string_view key, nlohmann::ordered_json value);

    // Copies the signed-in social account into the record.
    void SetFbAccount();
    void SetSocialAccount(std::shared_ptr<SocialAccount> account) { social_ = std::move(account); }

private:
    BasePlayerData NewRecord() const;
    void Load();

    Services services_;
    std::optional<BasePlayerData> _data;
    std::shared_ptr<SocialAccount> social_;
    // Lets a late answer of the social network know whether this holder still exists.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
