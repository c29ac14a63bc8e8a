#pragma once
#include <map>
#include <string>

namespace game {

// What a share carries. The link and the picture come from the settings
// (FBUtil fills them when it starts).
struct FBConfigs {
    static inline std::string FB_SHARE_LINK = "https://tarnwick.example/tarnwick";
    static inline std::string FB_SHARE_TILE = "tarnwick";
    static inline std::string FB_SHARE_CONTENT = " start game ";
    static inline std::string FB_SHARE_PHOTO_URL = "https://tarnwick.example/share.png";

    static void InitFBContentLanguage(const std::map<std::string, std::string>& dic) {
        if (auto it = dic.find("title"); it != dic.end()) FB_SHARE_TILE = it->second;
        if (auto it = dic.find("content"); it != dic.end()) FB_SHARE_CONTENT = it->second;
    }
};

}  // namespace game
