#include "game/sdk/events/EventLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequests.h"
#include "engine/resources/BoundedFile.h"
#include "engine/resources/Platform.h"
#include "game/config/GameSettings.h"
#include "game/sdk/events/EventCollector.h"

namespace game {

namespace {

// Appends `line` and its line feed whole or not at all: on a full disk a torn
// line would leave the file unreadable as JSON lines, so what was written of
// it is cut off again.
bool AppendWholeLine(const std::filesystem::path& file, std::string line, std::string& problem) {
    line += '\n';
    // Only a regular file: a FIFO in its place would block the game in open() until a reader came.
    const engine::FileHandle handle =
        engine::OpenRegularFile(file, O_WRONLY | O_APPEND | O_CREAT, 0600, nullptr, &problem);
    if (!handle) return false;
    const int fd = handle.Get();
    struct stat before {};
    bool ok = ::fstat(fd, &before) == 0;
    std::size_t done = 0;
    while (ok && done < line.size()) {
        const ssize_t wrote = ::write(fd, line.data() + done, line.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            problem = "cannot write " + file.string() + " (" + std::strerror(wrote < 0 ? errno : ENOSPC) + ")";
            ok = false;
            break;
        }
        done += static_cast<std::size_t>(wrote);
    }
    if (!ok && problem.empty()) problem = "cannot examine " + file.string();
    if (!ok && done > 0 && ::ftruncate(fd, before.st_size) != 0) {
        // Nothing more can be done about it; the next whole line still starts after it.
    }
    return ok;
}

// An address as a log line can carry it: a settings file may hold megabytes there.
std::string ShortAddress(const std::string& url) {
    constexpr std::size_t kShown = 120;
    if (url.size() <= kShown) return url;
    return url.substr(0, kShown) + "... (" + std::to_string(url.size()) + " characters)";
}

}  // namespace

std::string LocalIsoTime(engine::Engine& engine) {
    const engine::LocalDateTime t = engine.GetPlatform().LocalNow();
    const int offset = std::abs(t.utcOffsetMinutes);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second, t.utcOffsetMinutes < 0 ? '-' : '+', offset / 60, offset % 60);
    return text;
}

EventLog::EventLog(engine::Engine& engine) : engine_(engine) {
    if (!engine.DataDir().empty()) file_ = engine.DataDir() / FILE_NAME;
    const std::string& url = GameSettings::Of(engine).attribution.collectorUrl;
    if (!url.empty()) collector_ = std::make_unique<EventCollector>(url, engine.Service<engine::WebRequests>());
}

EventLog::~EventLog() {
    // Stops the worker first, so that a failure of its last posts is still told.
    if (collector_) collector_->Stop();
    ReportCollectorTrouble();
}

void EventLog::Append(const nlohmann::ordered_json& event) {
    nlohmann::ordered_json line;
    line["time"] = LocalIsoTime(engine_);
    if (event.is_object()) {
        for (const auto& [key, value] : event.items()) line[key] = value;
    }
    // Texts from outside (share kinds, item names) may hold anything: never throw on them.
    std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);

    if (collector_) collector_->Post(text);
    ReportCollectorTrouble();

    if (file_.empty()) {
        if (lines_.size() >= MEMORY_LINES) lines_.erase(lines_.begin());
        lines_.push_back(std::move(text));
        return;
    }
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file_, error);
    if (!error && size >= rotateBytes_) {
        std::filesystem::path older = file_;
        older += ".1";
        std::filesystem::rename(file_, older, error);  // on failure the file grows, up to twice the size
        if (error && size >= 2 * rotateBytes_) {
            if (!fileWarned_) {
                fileWarned_ = true;
                engine::Log::Warning("events: cannot move " + file_.string() + " aside (" + error.message() +
                                     "); events are not kept");
            }
            return;
        }
    }
    std::string problem;
    if (!AppendWholeLine(file_, std::move(text), problem) && !fileWarned_) {
        fileWarned_ = true;
        engine::Log::Warning("events: " + problem + "; events are not kept");
    }
}

void EventLog::ReportCollectorTrouble() {
    if (!collector_) return;
    if (auto trouble = collector_->TakeTrouble()) {
        engine::Log::Warning("events: the collector " + ShortAddress(collector_->Url()) + " cannot be reached (" +
                             *trouble + "); events are still written locally");
    }
}

}  // namespace game
