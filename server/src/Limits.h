// Every bound the server puts on what it is sent, in one place. PROTOCOL.md lists the same numbers.
#pragma once
#include <cstddef>
#include <cstdint>

namespace server::limits {

inline constexpr std::size_t BODY_BYTES = 16384;
// The caller's room is 27 fields beside the seven that sign a request.
inline constexpr std::size_t FORM_FIELDS = 34;
inline constexpr std::size_t FIELD_NAME_BYTES = 32;
inline constexpr std::size_t RECORD_BYTES = 4096;
inline constexpr std::size_t AUTH_BYTES = 128;
inline constexpr std::size_t TIMESTAMP_DIGITS = 16;
inline constexpr std::size_t OTHER_VALUE_BYTES = 256;
inline constexpr std::size_t BOARD_NAME_BYTES = 32;

inline constexpr int KEY_COUNT = 8;
inline constexpr int COUNT_DEFAULT = 20;
inline constexpr int COUNT_MAX = 100;
inline constexpr int JSON_TOP_ROWS = 20;
inline constexpr int AROUND_MAX = 25;
inline constexpr std::size_t OWNERS_MAX = 100;
// A get's owners: up to OWNERS_MAX auths and the commas between them.
inline constexpr std::size_t OWNERS_BYTES = OWNERS_MAX * (AUTH_BYTES + 1);

// Player record members.
inline constexpr std::size_t RECORD_DEPTH = 8;
inline constexpr std::size_t NAME_BYTES = 64;
inline constexpr std::size_t TEXT_MEMBER_BYTES = 256;
inline constexpr std::size_t STAGE_SCORES = 64;
inline constexpr std::size_t STAGE_NAME_BYTES = 64;

// How far a request's clock may be from ours, either way.
inline constexpr std::int64_t CLOCK_SKEW_MS = 5 * 60 * 1000;

}  // namespace server::limits
