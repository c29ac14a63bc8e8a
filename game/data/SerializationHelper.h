#pragma once
#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/OutsideJson.h"

namespace game {

// JSON text of game objects and back, with the serializer's default settings:
// members in declaration order, no indentation, texts unescaped UTF-8.
class SerializationHelper {
public:
    // The empty text for no object.
    template <class T>
    static std::string ToJson(const T* object) {
        if (!object) return {};
        nlohmann::ordered_json j = *object;
        return Dump(j);
    }
    template <class T>
    static std::string ToJson(const T& object) {
        return ToJson(&object);
    }
    static std::string Dump(const nlohmann::ordered_json& j) {
        // Invalid UTF-8 in a text is replaced rather than thrown on.
        return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }

    // No object for an empty text, and none (with the reason in *error) for a
    // text that is not JSON of that type.
    template <class T>
    static std::optional<T> FromJson(std::string_view text, std::string* error = nullptr) {
        if (text.empty()) return std::nullopt;
        std::string why;
        auto j = engine::ParseOutsideJson<nlohmann::ordered_json>(text, &why);
        if (j.is_discarded()) {
            if (error) *error = why;
            return std::nullopt;
        }
        try {
            return j.template get<T>();
        } catch (const std::exception& e) {  // the JSON library's and the readers' own
            if (error) *error = e.what();
            return std::nullopt;
        }
    }
};

}  // namespace game
