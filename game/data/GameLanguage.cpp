/*
 * Picks the display language: an exact, case-sensitive setting wins, an unknown one is logged and
 * skipped, and an empty one silently leaves the choice to the system.
 */
#include "game/data/GameLanguage.h"

#include "engine/core/Log.h"

namespace game {

std::string ChooseLanguage(std::string_view setting, std::string_view systemLanguage) {
    if (setting == "English" || setting == "Chinese") return std::string(setting);
    if (!setting.empty()) {
        engine::Log::Warning("settings: language \"" + std::string(setting) +
                             "\" is not one the game speaks (English, Chinese); the system's is used");
    }
    return systemLanguage == "Chinese" ? "Chinese" : "English";
}

}  // namespace game
