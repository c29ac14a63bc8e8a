/*
 * Writes a run's record into a folder twice over at most: as the newest of a numbered row, and as
 * the best if it beats the one there. The best is parsed again to learn its score, so a tie leaves
 * the older record in place.
 */
#include "engine/automation/RunRecordFiles.h"

#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/resources/BoundedFile.h"
#include "engine/resources/Resources.h"

namespace engine {

std::filesystem::path RunRecordFiles::Last(const std::filesystem::path& folder, std::size_t n) {
    return folder / ("last-" + std::to_string(n) + ".json");
}

bool RunRecordFiles::Keep(const std::filesystem::path& folder, const RunRecord& record) {
    const std::string text = WriteRunRecord(record);
    // Kept only where a reader will take it back.
    if (text.size() > RunRecord::kMaxBytes) {
        Log::Warning("run record: larger than a record may be; not kept");
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Oldest first, so that each step only moves a file onto a name just freed.
    for (std::size_t n = kLastKept; n > 1; --n) {
        // With kLastKept at 5 this moves 4 to 5, then 3 to 4, down to 1 to 2. A name not yet in
        // use only sets ec, which is not looked at.
        std::filesystem::rename(Last(folder, n - 1), Last(folder, n), ec);
    }
    bool kept = WriteFileAtomically(Last(folder, 1), text);

    const std::filesystem::path best = folder / kBest;
    bool better = true;
    FileRead read = ReadBoundedFile(best, RunRecord::kMaxBytes);
    if (read.bytes) {
        auto parsed = ReadRunRecord(*read.bytes);
        if (auto* kept = std::get_if<RunRecord>(&parsed)) better = record.claim.score > kept->claim.score;
    }
    // Writes first and tests kept second, so a failure on the newest does not cost the best.
    if (better) kept = WriteFileAtomically(best, text) && kept;
    if (!kept) Log::Warning("run record: cannot write into " + folder.string());
    return kept;
}

}  // namespace engine
