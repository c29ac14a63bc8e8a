#pragma once
#include <string>
#include <string_view>

namespace game {

// The language the game is shown in: the settings file's `language` when it
// names one the game speaks ("English", "Chinese"), else the system's (a zh_*
// locale gives Chinese); English for everything else.
std::string ChooseLanguage(std::string_view setting, std::string_view systemLanguage);

}  // namespace game
