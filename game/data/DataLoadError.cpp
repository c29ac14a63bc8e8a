/*
 * Builds the message for a table problem, without a line number below 1.
 */
#include "game/data/DataLoadError.h"

namespace game {

std::string DataLoadError::Message() const {
    if (line <= 0) return resource + ": " + problem;
    return resource + " line " + std::to_string(line) + ": " + problem;
}

}  // namespace game
