#pragma once
#include <string>

namespace game {

// One thing wrong in a table resource. line is the 1-based line of the file
// (the header is line 1); 0 when the problem is the resource as a whole.
struct DataLoadError {
    std::string resource;
    int line = 0;
    std::string problem;

    // "GunData line 7: field 10 (bulletSpeed) is not a whole number: "fast""
    std::string Message() const;
    bool operator==(const DataLoadError&) const = default;
};

}  // namespace game
