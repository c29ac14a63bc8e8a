/*
 * Answers questions about the machine the game runs on: local time, language and a lasting device
 * id. The language comes from the locale variables through LanguageFromLocale; the id is read from
 * the data directory, or made once and stored there.
 */
#include "engine/resources/Platform.h"

#include <cstdlib>
#include <ctime>
#include <random>

#include "engine/resources/Resources.h"

namespace engine {

LocalDateTime Platform::ToLocal(std::chrono::system_clock::time_point when) {
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm tm{};
    localtime_r(&t, &tm);
    LocalDateTime local;
    // std::tm counts years from 1900 and months from 0.
    local.year = tm.tm_year + 1900;
    local.month = tm.tm_mon + 1;
    local.day = tm.tm_mday;
    local.hour = tm.tm_hour;
    local.minute = tm.tm_min;
    local.second = tm.tm_sec;
    // tm_gmtoff is in seconds east of UTC, so 19800 becomes 330.
    local.utcOffsetMinutes = static_cast<int>(tm.tm_gmtoff / 60);
    local.zoneName = tm.tm_zone ? tm.tm_zone : "";
    return local;
}

long long Platform::UnixTime() const {
    return std::chrono::duration_cast<std::chrono::seconds>(Now().time_since_epoch()).count();
}

std::string LanguageFromLocale(const std::string& locale) {
    // "de_DE.UTF-8" is cut to "de"; with no separator the whole string is the code.
    const std::string code = locale.substr(0, locale.find_first_of("_.@"));
    static const std::pair<const char*, const char*> kNames[] = {
        {"en", "English"}, {"zh", "Chinese"}, {"ja", "Japanese"}, {"ko", "Korean"}, {"fr", "French"},
        {"de", "German"},  {"es", "Spanish"}, {"it", "Italian"},  {"pt", "Portuguese"}, {"ru", "Russian"},
    };
    for (const auto& [c, name] : kNames) {
        if (code == c) return name;
    }
    return "English";
}

std::string Platform::SystemLanguage() const {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        // An unset, empty, "C" or "POSIX" value passes on to the next variable. The first other
        // value decides, even when its language is not in the table and so gives English.
        if (value && *value && std::string(value) != "C" && std::string(value) != "POSIX") return LanguageFromLocale(value);
    }
    return "English";
}

const std::string& Platform::DeviceUniqueIdentifier() {
    if (!deviceId_.empty()) return deviceId_;
    const auto file = dataDir_.empty() ? std::filesystem::path() : dataDir_ / "device-id";
    if (!file.empty()) {
        // Only the length is checked; a saved id of another size is replaced by a new one.
        if (auto saved = ReadFile(file); saved && saved->size() == 32) return deviceId_ = *saved;
    }
    // Not from the game's random draws: identity must not depend on the seed.
    std::random_device device;
    static const char* kHex = "0123456789abcdef";
    std::string id;
    // Each character carries 4 random bits, 128 in all.
    for (int i = 0; i < 32; ++i) id += kHex[device() % 16];
    // Without a data directory the id lives only in deviceId_, and the next run draws a new one.
    if (!file.empty()) WriteFileAtomically(file, id);
    return deviceId_ = id;
}

}  // namespace engine
