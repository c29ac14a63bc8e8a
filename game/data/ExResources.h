#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/resources/Resources.h"
#include "game/data/GameConfig.h"

namespace game {

// Loads a resource by folder and name and hands it back only if it is of the
// asked type: texts (std::string) and named texts (engine::TextResource).
class ExResources {
public:
    static constexpr std::string_view IMG_PATH = "img";

    // The resource at "path/name", or at name alone when path is empty.
    template <class T>
    static std::optional<T> Load(const engine::Resources& resources, std::string_view path, std::string_view name) {
        const std::string full = path.empty() ? std::string(name) : std::string(path) + "/" + std::string(name);
        if constexpr (std::is_same_v<T, std::string>) {
            return resources.LoadText(full);
        } else if constexpr (std::is_same_v<T, engine::TextResource>) {
            auto text = resources.LoadText(full);
            if (!text) return std::nullopt;
            return engine::TextResource{full, std::move(*text)};
        } else {
            return std::nullopt;
        }
    }

    // The same, from the game's own resources.
    template <class T>
    static std::optional<T> Load(std::string_view path, std::string_view name) {
        const auto* resources = GameConfig::Instance().Assets();
        if (!resources) return std::nullopt;
        return Load<T>(*resources, path, name);
    }
};

}  // namespace game
