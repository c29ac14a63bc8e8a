#include "engine/resources/Platform.h"

#include <cstdlib>
#include <ctime>
#include <random>

#include "engine/core/Log.h"
#include "engine/resources/BoundedFile.h"
#include "engine/resources/Resources.h"
#include "engine/time/Clock.h"

namespace engine {
namespace {

// The id is 32 hexadecimal digits; anything much longer is not one.
constexpr std::size_t DEVICE_ID_BYTES_MAX = 64;

}  // namespace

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

std::chrono::system_clock::time_point Platform::Now() const {
    if (!pinnedClock_) return std::chrono::system_clock::now();
    const auto elapsed = std::chrono::duration<double>(pinnedClock_->UnscaledTime());
    return pinnedStart_ + std::chrono::duration_cast<std::chrono::system_clock::duration>(elapsed);
}

long long Platform::UnixTime() const {
    return std::chrono::duration_cast<std::chrono::seconds>(Now().time_since_epoch()).count();
}

std::string LanguageFromLocale(const std::string& locale) {
    const std::string code = locale.substr(0, locale.find_first_of("_.@"));
    static const std::pair<const char*, const char*> kNames[] = {
        {"en", "English"}, {"zh", "Chinese"}, {"ja", "Japanese"}, {"ko", "Korean"},     {"fr", "French"},
        {"de", "German"},  {"es", "Spanish"}, {"it", "Italian"},  {"pt", "Portuguese"}, {"ru", "Russian"},
    };
    for (const auto& [c, name] : kNames) {
        if (code == c) return name;
    }
    return "English";
}

std::string Platform::SystemLanguage() const {
    if (!pinnedLanguage_.empty()) return pinnedLanguage_;
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        if (value && *value && std::string(value) != "C" && std::string(value) != "POSIX")
            return LanguageFromLocale(value);
    }
    return "English";
}

const std::string& Platform::DeviceUniqueIdentifier() {
    if (!deviceId_.empty()) return deviceId_;
    const auto file = dataDir_.empty() ? std::filesystem::path() : dataDir_ / "device-id";
    // Kept again only where the file was missing or held something else than an id: a folder,
    // a FIFO or a device in its place is left as it is, and the id lasts for this run.
    bool keep = !file.empty();
    if (!file.empty()) {
        const FileRead saved = ReadBoundedFile(file, DEVICE_ID_BYTES_MAX);
        if (saved.bytes && saved.bytes->size() == 32) return deviceId_ = *saved.bytes;
        if (saved.problem == FileProblem::TooLarge) {
            Log::Warning("device id: " + saved.message + "; a new id replaces it");
        }
        if (saved.problem == FileProblem::NotAFile || saved.problem == FileProblem::Unreadable) {
            Log::Warning("device id: " + saved.message + "; a new id is used for this run only");
            keep = false;
        }
    }
    // Not from the game's random draws: identity must not depend on the seed.
    std::random_device device;
    static const char* kHex = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) id += kHex[device() % 16];
    if (keep) WriteFileAtomically(file, id);
    return deviceId_ = id;
}

}  // namespace engine
