/*
 * Turns a run record into one line of JSON and back. Writing trusts the record and checks no
 * limits; reading checks type, size and range of each member it uses before the value goes into
 * the record. The helpers report a bad value by throwing through Fail, and ReadRunRecord turns
 * that into a RunRecordError, so callers get a variant and not an exception for a malformed
 * record. InputJson and ReadInput must agree on the shape of every input, as must HashText and
 * ReadHashes on the digits.
 */
#include "engine/automation/RunRecord.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/OutsideJson.h"

namespace engine {
namespace {

using Json = nlohmann::json;
using Kind = Input::Event::Kind;

constexpr std::string_view kFormat = "tarnwick-run";

// One letter per kind keeps a ten-minute run's taps to a few kilobytes.
constexpr std::array<std::pair<Kind, char>, 8> kKindLetters{{{Kind::FieldTap, 'f'},
                                                             {Kind::Tap, 't'},
                                                             {Kind::Click, 'c'},
                                                             {Kind::Down, 'd'},
                                                             {Kind::Move, 'm'},
                                                             {Kind::Up, 'u'},
                                                             {Kind::Key, 'k'},
                                                             {Kind::Drag, 'g'}}};
// These two share the letter position with the kinds above but are no Kind. ReadInput tests them
// first, so a kind given the same letter could not be read back.
constexpr char kCommandLetter = 'x';
constexpr char kClockLetter = 'w';

// A kind missing from the table is written as '?', which KindOf does not know, so the record would
// be refused on reading. A new kind needs its entry there.
char LetterOf(Kind kind) {
    for (auto [k, letter] : kKindLetters) {
        if (k == kind) return letter;
    }
    return '?';
}

std::optional<Kind> KindOf(std::string_view letter) {
    for (auto [k, l] : kKindLetters) {
        if (letter.size() == 1 && letter[0] == l) return k;
    }
    return std::nullopt;
}

// Not derived from std::exception, so it needs its own catch in ReadRunRecord.
struct Bad {
    std::string message;
};

[[noreturn]] void Fail(std::string message) {
    throw Bad{std::move(message)};
}

// The reference points into the document and lives only as long as that does.
const Json& Member(const Json& object, const char* name) {
    auto it = object.find(name);
    if (it == object.end()) Fail(std::string("no member '") + name + "'");
    return *it;
}

// Both ends are inclusive, and high must not be negative, since it is cast to unsigned below. A
// number written as 3.0 is a float to the parser and fails, though it is whole.
std::int64_t Integer(const Json& value, const char* what, std::int64_t low, std::int64_t high) {
    if (!value.is_number_integer()) Fail(std::string(what) + " is not an integer");
    // Unsigned values above the signed range fail here too.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(high)) {
        Fail(std::string(what) + " is out of range");
    }
    const auto n = value.get<std::int64_t>();
    if (n < low || n > high) Fail(std::string(what) + " is out of range");
    return n;
}

float Finite(const Json& value, const char* what, double bound) {
    if (!value.is_number()) Fail(std::string(what) + " is not a number");
    const double d = value.get<double>();
    // The bound alone would let NaN in, as every comparison with it is false. The test is on the
    // size, so a caller that wants no negatives checks the sign itself.
    if (!std::isfinite(d) || std::fabs(d) > bound) Fail(std::string(what) + " is out of range");
    return static_cast<float>(d);
}

std::string Text(const Json& value, const char* what) {
    if (!value.is_string()) Fail(std::string(what) + " is not a text");
    auto text = value.get<std::string>();
    // The limit counts bytes, not characters.
    if (text.size() > RunRecord::kMaxText) Fail(std::string(what) + " is too long");
    return text;
}

// Design-space points stay well inside this; the bound keeps every later sum finite.
constexpr double kPointBound = 1e6;

// Takes the two entries from at onwards as x and y. The callers have checked the entry's length by
// then.
Vec3 Point(const Json& entry, std::size_t at) {
    return {Finite(entry.at(at), "a point", kPointBound), Finite(entry.at(at + 1), "a point", kPointBound), 0};
}

// An input is one of three things, tried in this order: a clock step, a command, an event. A step
// of 90 seconds at frame 12 becomes [12,"w",90], and a tap there at 3, 4 becomes [12,"t",3.0,4.0].
// The z of a point is not written.
Json InputJson(const RecordedInput& input) {
    Json entry = Json::array({input.frame});
    if (input.clockSeconds > 0) {
        entry.push_back(std::string(1, kClockLetter));
        entry.push_back(input.clockSeconds);
        return entry;
    }
    if (!input.command.empty()) {
        entry.push_back(std::string(1, kCommandLetter));
        entry.push_back(input.command);
        return entry;
    }
    const auto& e = input.event;
    entry.push_back(std::string(1, LetterOf(e.kind)));
    switch (e.kind) {
        case Kind::FieldTap:
            break;
        case Kind::Tap:
        case Kind::Down:
        case Kind::Move:
        case Kind::Up:
            entry.push_back(e.point.x);
            entry.push_back(e.point.y);
            break;
        case Kind::Click:
            entry.push_back(e.path);
            break;
        case Kind::Key:
            entry.push_back(static_cast<int>(e.key));
            break;
        case Kind::Drag:
            // Five values after the frame and the letter make the seven entries ReadInput expects.
            entry.insert(entry.end(), {e.point.x, e.point.y, e.to.x, e.to.y, e.seconds});
            break;
    }
    return entry;
}

// The frame may be endFrame itself. The order between inputs is checked by Read, which sees them
// all.
RecordedInput ReadInput(const Json& entry, std::int64_t endFrame) {
    if (!entry.is_array() || entry.size() < 2) Fail("an input is not [frame, kind, ...]");
    RecordedInput input;
    input.frame = Integer(entry[0], "an input's frame", 0, endFrame);
    const std::string kind = Text(entry[1], "an input's kind");
    // The length must match exactly: the indexes used after it are then in range, and surplus
    // values are refused, not ignored.
    auto expect = [&](std::size_t size) {
        if (entry.size() != size) Fail("an input of kind '" + kind + "' has the wrong length");
    };
    if (kind.size() == 1 && kind[0] == kClockLetter) {
        expect(3);
        // Up to ten years of the machine asleep.
        input.clockSeconds = Integer(entry[2], "a clock step", 1, 10LL * 366 * 24 * 3600);
        return input;
    }
    if (kind.size() == 1 && kind[0] == kCommandLetter) {
        expect(3);
        input.command = Text(entry[2], "a command");
        if (!IsRecordedCommand(input.command)) Fail("the command '" + input.command + "' is not one a run records");
        return input;
    }
    auto k = KindOf(kind);
    if (!k) Fail("an input's kind '" + kind + "' is unknown");
    input.event.kind = *k;
    switch (*k) {
        case Kind::FieldTap:
            expect(2);
            break;
        case Kind::Tap:
        case Kind::Down:
        case Kind::Move:
        case Kind::Up:
            expect(4);
            input.event.point = Point(entry, 2);
            break;
        case Kind::Click:
            expect(3);
            input.event.path = Text(entry[2], "a click's path");
            break;
        case Kind::Key:
            expect(3);
            // The number is checked before the cast, so nothing outside Space to Escape becomes a
            // Key. A key numbered beyond those two would need the range widened.
            input.event.key = static_cast<Key>(
                Integer(entry[2], "a key", static_cast<int>(Key::Space), static_cast<int>(Key::Escape)));
            break;
        case Kind::Drag:
            expect(7);
            input.event.point = Point(entry, 2);
            input.event.to = Point(entry, 4);
            input.event.seconds = Finite(entry[6], "a drag's length", 600);
            if (input.event.seconds < 0) Fail("a drag's length is negative");
            break;
    }
    return input;
}

// Eight digits each, padded with zeros and not separated: 1 and 255 give "00000001000000ff". The
// padding is what lets ReadHashes split the text again.
std::string HashText(const std::vector<std::uint32_t>& hashes) {
    std::string text;
    text.reserve(hashes.size() * 8);
    // Eight digits and the closing zero of snprintf.
    char buffer[9];
    for (std::uint32_t h : hashes) {
        std::snprintf(buffer, sizeof buffer, "%08x", h);
        text += buffer;
    }
    return text;
}

// An empty text is valid and gives no hashes, as for a run too short to have one.
std::vector<std::uint32_t> ReadHashes(const std::string& text) {
    if (text.size() % 8 != 0) Fail("the hashes are not 8 digits each");
    std::vector<std::uint32_t> hashes;
    for (std::size_t i = 0; i < text.size(); i += 8) {
        std::uint32_t h = 0;
        for (std::size_t j = i; j < i + 8; ++j) {
            const char c = text[j];
            int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
            if (digit < 0) Fail("the hashes hold a character that is not a lower-case hexadecimal digit");
            // Each digit moves the earlier ones up four bits: the last two of "000000ff" make 15,
            // then 15 * 16 + 15 = 255.
            h = h << 4 | static_cast<std::uint32_t>(digit);
        }
        hashes.push_back(h);
    }
    return hashes;
}

// Format and version come first, so a foreign document is refused for what it is and not for some
// missing member. The end frame is read before the deltas, inputs and hashes, which are all
// checked against it. Members not named here are ignored.
RunRecord Read(const Json& doc) {
    if (!doc.is_object()) Fail("not a JSON object");
    if (Text(Member(doc, "format"), "format") != kFormat) Fail("not a run record");
    if (Integer(Member(doc, "version"), "version", 0, 1 << 20) != RunRecord::kVersion) {
        Fail("version " + Member(doc, "version").dump() + " is not one this build reads");
    }
    RunRecord record;
    record.build = Text(Member(doc, "build"), "build");
    record.language = Text(Member(doc, "language"), "language");
    if (record.language.empty()) Fail("language is empty");
    const std::string seed = Text(Member(doc, "seed"), "seed");
    // The digits are checked here because std::stoull would skip leading spaces and accept a sign,
    // turning "-1" into the largest value. Twenty digits is the length of the largest 64-bit
    // number, 18446744073709551615.
    if (seed.empty() || seed.size() > 20 || seed.find_first_not_of("0123456789") != std::string::npos) {
        Fail("seed is not an unsigned number");
    }
    try {
        // Twenty nines pass the check above but do not fit, and std::stoull throws.
        record.seed = std::stoull(seed);
    } catch (const std::exception&) {
        Fail("seed is out of range");
    }
    // Up to the year 9999.
    record.clockStart = Integer(Member(doc, "clock"), "clock", 0, 253402300799LL);
    record.endFrame = Integer(Member(doc, "end"), "end", 1, RunRecord::kMaxFrames);

    const Json& start = Member(doc, "start");
    if (!start.is_object() || start.size() > RunRecord::kMaxStartValues) Fail("start is not an object of values");
    for (const auto& [key, value] : start.items()) {
        if (key.size() > RunRecord::kMaxText) Fail("a start key is too long");
        // {"i": n}, {"f": x} or {"s": "text"}: the type the run read it as.
        if (!value.is_object() || value.size() != 1) Fail("the start value of '" + key + "' is not {type: value}");
        const auto only = value.begin();
        const std::string& type = only.key();
        const Json& v = only.value();
        // The letter decides the type, not the look of the number: {"i": 5} gives the int 5, {"f":
        // 5} the float 5.
        if (type == "i") {
            record.start[key] = static_cast<int>(Integer(v, "an integer start value", INT32_MIN, INT32_MAX));
        } else if (type == "f") {
            if (!v.is_number()) Fail("the start value of '" + key + "' is not a number");
            record.start[key] = static_cast<float>(v.get<double>());
        } else if (type == "s") {
            record.start[key] = Text(v, "a text start value");
        } else {
            Fail("the start value of '" + key + "' has an unknown type");
        }
    }

    const Json& deltas = Member(doc, "deltas");
    if (!deltas.is_array() || deltas.size() > RunRecord::kMaxDeltaRuns) Fail("deltas is not a list of runs");
    // Equal frame times are stored as runs: [[60,0.016],[1,0.05]] covers 61 frames. The total is
    // checked after each run, so it stops growing soon after the limit and cannot overflow.
    std::int64_t frames = 0;
    for (const Json& run : deltas) {
        if (!run.is_array() || run.size() != 2) Fail("a delta run is not [frames, seconds]");
        const auto count = Integer(run[0], "a delta run's frames", 1, RunRecord::kMaxFrames);
        const float seconds = Finite(run[1], "a frame time", 1);
        if (seconds < 0) Fail("a frame time is negative");
        frames += count;
        if (frames > RunRecord::kMaxFrames) Fail("the frame times cover more than a record may");
        record.deltas.emplace_back(count, seconds);
    }
    // Too many is refused like too few: each frame of the run has exactly one time.
    if (frames != record.endFrame) Fail("the frame times do not cover the run's frames");

    const Json& inputs = Member(doc, "inputs");
    if (!inputs.is_array() || inputs.size() > RunRecord::kMaxInputs) Fail("inputs is not a list");
    std::int64_t last = 0;
    for (const Json& entry : inputs) {
        record.inputs.push_back(ReadInput(entry, record.endFrame));
        // Several inputs may share a frame and keep their order in the list: 5, 5, 9 passes, 5, 9,
        // 8 does not.
        if (record.inputs.back().frame < last) Fail("the inputs are not in frame order");
        last = record.inputs.back().frame;
    }

    const Json& hashes = Member(doc, "hashes");
    // Text is not used here, as its length limit is not meant for a text that grows with the run;
    // the count is checked against the end frame below.
    if (!hashes.is_string()) Fail("hashes is not a text");
    record.hashes = ReadHashes(hashes.get<std::string>());
    // The division rounds down, so frames after the last full interval have no hash: if one came
    // every 60 frames, a run of 150 would need 2.
    if (static_cast<std::int64_t>(record.hashes.size()) != record.endFrame / RunRecord::kHashEvery) {
        Fail("the hashes do not match the run's length");
    }

    const Json& claim = Member(doc, "claim");
    if (!claim.is_object()) Fail("claim is not an object");
    auto count = [&](const char* name) {
        return static_cast<int>(Integer(Member(claim, name), name, INT32_MIN, INT32_MAX));
    };
    // Filled by position, so the order must follow the fields of the claim. The numbers are only
    // checked for range here, not against the run.
    record.claim = {count("score"), count("level"), count("kills"), count("coins")};
    return record;
}

}  // namespace

std::string_view ThisBuild() {
#if defined(__EMSCRIPTEN__)
    return "wasm32-emscripten";
#elif defined(__x86_64__) && defined(__linux__)
    return "x86_64-linux";
#elif defined(__aarch64__) && defined(__linux__)
    return "aarch64-linux";
#else
    return "other";
#endif
}

// Besides a build and itself, only the x86_64 Linux and wasm32 builds count as alike, in both
// directions; a record from "aarch64-linux" matches that build alone. ReadRunRecord does not ask
// this, so a record of another build still reads.
bool ReplaysAlike(std::string_view build) {
    if (build == ThisBuild()) return true;
    auto known = [](std::string_view b) { return b == "x86_64-linux" || b == "wasm32-emscripten"; };
    return known(build) && known(ThisBuild());
}

// The match is exact. InputJson writes any command without asking, so a new one has to be added
// here or the records that hold it cannot be read back.
bool IsRecordedCommand(std::string_view name) {
    return name == "ad watch" || name == "ad close" || name == "share ok" || name == "share cancel" ||
           name == "focus lost" || name == "focus back";
}

std::string WriteRunRecord(const RunRecord& record) {
    // Made an object from the start: a plain Json is null, and with no values to add Read would
    // refuse it. The two arrays below are made the same way for the same reason.
    Json start = Json::object();
    for (const auto& [key, value] : record.start) {
        if (const int* i = std::get_if<int>(&value)) {
            // The outer braces hold one name and value pair, which the library makes an object:
            // {"i": 5}.
            start[key] = {{"i", *i}};
        } else if (const float* f = std::get_if<float>(&value)) {
            start[key] = {{"f", *f}};
        } else {
            start[key] = {{"s", std::get<std::string>(value)}};
        }
    }
    Json deltas = Json::array();
    // A float widens to double exactly and is written with enough digits to give that double back,
    // so Finite narrows it to the very same frame time.
    for (const auto& [count, seconds] : record.deltas) deltas.push_back(Json::array({count, seconds}));
    Json inputs = Json::array();
    for (const auto& input : record.inputs) inputs.push_back(InputJson(input));
    Json doc = {{"format", kFormat},
                {"version", RunRecord::kVersion},
                {"build", record.build},
                {"seed", std::to_string(record.seed)},
                {"clock", record.clockStart},
                {"language", record.language},
                {"end", record.endFrame},
                {"claim",
                 {{"score", record.claim.score},
                  {"level", record.claim.level},
                  {"kills", record.claim.kills},
                  {"coins", record.claim.coins}}},
                {"start", std::move(start)},
                {"deltas", std::move(deltas)},
                {"inputs", std::move(inputs)},
                {"hashes", HashText(record.hashes)}};
    // Texts the game did not write (a path, a saved name) may hold invalid UTF-8: replaced, not thrown.
    return doc.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::variant<RunRecord, RunRecordError> ReadRunRecord(std::string_view text) {
    // Checked before parsing, so an oversized text costs no parse.
    if (text.size() > RunRecord::kMaxBytes) return RunRecordError{"larger than a run record may be"};
    std::string error;
    Json doc = ParseOutsideJson(text, &error, 8);
    // A syntax error shows as a discarded value with its reason in error, not as an exception.
    if (doc.is_discarded()) return RunRecordError{error};
    // Bad carries the checks' own messages; the second catch takes what the JSON library throws
    // itself. Nothing of a half-filled record gets out, since Read returns it only at its end.
    try {
        return Read(doc);
    } catch (const Bad& bad) {
        return RunRecordError{bad.message};
    } catch (const Json::exception& e) {
        return RunRecordError{e.what()};
    }
}

}  // namespace engine
