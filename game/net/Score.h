#pragma once
#include <string>

namespace game {

// Ranking direction of a key, as the leaderboard service reads it.
enum class KeyIntType { positive = 1, reverse = 2 };

// One ranked number of a leaderboard request.
struct Score {
    Score(int index, KeyIntType sortType, float value, bool isFloat = false)
        : keyInt("keyInt" + std::to_string(index)),
          keyIntType("keyIntType" + std::to_string(index)),
          keyType(sortType),
          value(value),
          isFloat(isFloat) {}

    std::string keyInt;      // form field of the value
    std::string keyIntType;  // form field of the sort type
    KeyIntType keyType;
    float value;
    bool isFloat;
};

}  // namespace game
