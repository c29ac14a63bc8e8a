#pragma once
#include <chrono>
#include <filesystem>
#include <string>

namespace engine {

class Clock;

// Local wall-clock date and time, with the zone it is in.
struct LocalDateTime {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    int utcOffsetMinutes = 0;
    std::string zoneName;
};

// What the device tells about itself: clock, zone, language and identity.
class Platform {
public:
    explicit Platform(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {}
    virtual ~Platform() = default;

    virtual std::chrono::system_clock::time_point Now() const;
    // From now on the wall clock reads `start` plus the unscaled time of
    // `clock`: a run that is recorded, and its replay, see the same dates and
    // the same timers however fast they are played.
    void PinClock(std::chrono::system_clock::time_point start, const Clock& clock) {
        pinnedStart_ = start;
        pinnedClock_ = &clock;
    }
    // Moves a pinned clock on (a recorded run catching up with the wall clock).
    void AdvanceClock(std::chrono::seconds by) { pinnedStart_ += by; }
    LocalDateTime LocalNow() const { return ToLocal(Now()); }
    static LocalDateTime ToLocal(std::chrono::system_clock::time_point when);
    // Seconds since 1970-01-01 UTC.
    long long UnixTime() const;

    // The user's language as the game names it: "English", "Chinese", ...,
    // from the locale settings; "English" when unknown.
    virtual std::string SystemLanguage() const;
    // A replayed run speaks the language its recording did, whatever this machine's locale.
    void PinLanguage(std::string language) { pinnedLanguage_ = std::move(language); }
    // An identifier that stays the same for the same data folder.
    const std::string& DeviceUniqueIdentifier();

private:
    std::filesystem::path dataDir_;
    std::chrono::system_clock::time_point pinnedStart_;
    const Clock* pinnedClock_ = nullptr;
    std::string pinnedLanguage_;
    std::string deviceId_;
};

// Maps a locale such as "zh_CN.UTF-8" to a language name such as "Chinese".
std::string LanguageFromLocale(const std::string& locale);

}  // namespace engine
