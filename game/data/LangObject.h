#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace game {

// One entry of a JSON word list: {"id": 1, "key": "3", "word": "..."}.
struct LangObject {
    int id = 0;
    std::string key;
    std::string word;

    bool operator==(const LangObject&) const = default;
};

inline void to_json(nlohmann::ordered_json& j, const LangObject& o) {
    j = nlohmann::ordered_json{{"id", o.id}, {"key", o.key}, {"word", o.word}};
}

// Missing members keep their defaults; members of the wrong type throw.
inline void from_json(const nlohmann::ordered_json& j, LangObject& o) {
    LangObject read;
    if (auto it = j.find("id"); it != j.end() && !it->is_null()) read.id = it->get<int>();
    if (auto it = j.find("key"); it != j.end() && !it->is_null()) read.key = it->get<std::string>();
    if (auto it = j.find("word"); it != j.end() && !it->is_null()) read.word = it->get<std::string>();
    o = std::move(read);
}

}  // namespace game
