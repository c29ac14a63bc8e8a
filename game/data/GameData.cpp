/*
 * Keeps the local player record in memory and mirrors it as JSON in the key-value store. The first
 * access loads the stored text or builds a new record, and later reads use the copy in memory.
 * SaveData passes each change through JSON and back, so it is checked before it replaces the
 * record. SetFbAccount feeds the social account's id and name through that same path.
 */
#include "game/data/GameData.h"

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "game/data/SaveKeys.h"
#include "game/data/SerializationHelper.h"
#include "game/data/SocialAccount.h"

namespace game {

GameData& GameData::Instance() {
    static GameData instance;
    return instance;
}

GameData::GameData() = default;
GameData::GameData(Services services) : services_(std::move(services)) {}
GameData::~GameData() = default;

void GameData::Bind(Services services) {
    services_ = std::move(services);
    // Another store holds another player: his record is read afresh.
    _data.reset();
}

BasePlayerData GameData::NewRecord() const {
    BasePlayerData record;
    record.uId = (services_.deviceId ? services_.deviceId() : std::string()) + std::string(UID_SUFFIX);
    // A new record takes over the best score and coins already saved under their own keys. Without
    // services it still gets usable values: score and money 0 and the name "Player_100000".
    record.score = services_.store ? services_.store->GetInt(SaveKeys::BEST_SCORE, 0) : 0;
    const int number = services_.range ? services_.range(PLAYER_NAME_MIN, PLAYER_NAME_MAX) : PLAYER_NAME_MIN;
    record.name = std::string(NAME_PREFIX) + std::to_string(number);
    record.icon = ICON;
    record.money = services_.store ? services_.store->GetInt(SaveKeys::COIN_NUM, 0) : 0;
    return record;
}

void GameData::Load() {
    if (!services_.store) engine::Log::Warning("GameData: no saved store; the player record lives in memory only");
    const std::string text = services_.store ? services_.store->GetString(SaveKeys::LOCAL_DATA, "") : std::string();
    if (text.empty()) {
        // Stored by the first SaveData.
        _data = NewRecord();
        return;
    }
    std::string error;
    if (auto record = SerializationHelper::FromJson<BasePlayerData>(text, &error)) {
        _data = std::move(*record);
        return;
    }
    // The text was not empty, so there is a store here. The copy must be made now, because the
    // next successful SaveData overwrites LOCAL_DATA.
    services_.store->SetString(SaveKeys::LOCAL_DATA_BACKUP, text);
    engine::Log::Warning("GameData: the saved player record cannot be read (" + error + "); kept under \"" +
                         std::string(SaveKeys::LOCAL_DATA_BACKUP) + "\", starting a new one");
    _data = NewRecord();
}

const BasePlayerData& GameData::PlayerData() {
    if (!_data) Load();
    return *_data;
}

bool GameData::SaveData(std::string_view key, nlohmann::ordered_json value) {
    // Loading first makes the change apply to the stored record, which would otherwise be
    // overwritten by a fresh one.
    if (!_data) Load();
    // Through a generic table, so any member can be set by name.
    std::string error;
    auto table = SerializationHelper::FromJson<nlohmann::ordered_json>(_data->ToString(), &error);
    if (!table || !table->is_object()) {
        engine::Log::Error("GameData: the player record does not turn into a table: " + error);
        return false;
    }
    (*table)[std::string(key)] = std::move(value);
    const std::string text = SerializationHelper::Dump(*table);
    auto record = SerializationHelper::FromJson<BasePlayerData>(text, &error);
    if (!record) {
        engine::Log::Error("GameData: \"" + std::string(key) + "\" cannot take that value (" + error +
                           "); the player record is unchanged");
        return false;
    }
    // Memory is updated before the store is checked, so without a store the new value lasts for
    // the session although the result is false.
    _data = std::move(*record);
    if (!services_.store) {
        engine::Log::Error("GameData: no saved store; \"" + std::string(key) + "\" is not saved");
        return false;
    }
    services_.store->SetString(SaveKeys::LOCAL_DATA, text);
    return true;
}

void GameData::SetFbAccount() {
    if (!social_) {
        engine::Log::Warning("GameData: no social account to copy");
        return;
    }
    const auto userId = social_->SignedInUserId();
    if (!userId) return;
    SaveData("fbId", *userId);
    // The name may arrive after this object is gone. The callback holds only a weak pointer, which
    // expires with alive_, and tests it before touching this.
    std::weak_ptr<bool> alive = alive_;
    social_->GetUserName(*userId, [this, alive](const std::string& name) {
        if (alive.expired()) return;
        SaveData("fbName", name);
    });
}

}  // namespace game
