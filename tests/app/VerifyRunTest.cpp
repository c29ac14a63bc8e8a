// --verify: a real run's record replays to its claim; an edited one does not; a malformed one is refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "tests/app/ChildRun.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace tarnwick_test;

// Plays the game by itself, takes the record it leaves behind and hands it back to the game with
// --verify, whole or edited. The suite's setup makes one record that the tests share; they change
// copies of it, so their order doesn't matter. Verify writes a record to a file, runs the game on
// it and returns the exit code with the JSON line printed. Three answers are told apart: 0 for a
// claim that is reproduced, 3 for a sound record whose replay differs, and 2 for one that is
// refused as malformed.
class VerifyRun : public ::testing::Test {
protected:
    // Two processes on one folder, so that the second's record starts from saved values.
    static void SetUpTestSuite() {
        dir_ = new TempDir();
        for (const char* seed : {"7", "8"}) {
            RunResult run = RunTarnwick(*dir_, {"--headless", "--autoplay", "0.6", "--seed", seed, "--seconds", "60",
                                                "--data-dir", (dir_->Path() / "data").string()});
            ASSERT_EQ(run.exitCode, 0) << run.err;
        }
        // The newest record, here from the process with seed 8.
        const fs::path last = dir_->Path() / "data" / "runs" / "last-1.json";
        ASSERT_TRUE(fs::exists(last));
        record_ = new json(json::parse(ReadFile(last)));
    }
    // Deleting a null pointer does nothing, so this also holds when the setup stopped before the
    // record was read.
    static void TearDownTestSuite() {
        delete record_;
        delete dir_;
    }

    struct Verified {
        int exitCode;
        json line;
    };
    static Verified Verify(const std::string& text) {
        TempDir dir;
        const fs::path file = dir.Write("run.json", text);
        RunResult run = RunTarnwick(dir, {"--verify", file.string()});
        // Parsed without exceptions: bad text gives a discarded value, which the next line reports
        // together with the game's output.
        json line = json::parse(run.out, nullptr, false);
        // EXPECT and not ASSERT, because a fatal check can only be used in a function that returns
        // void.
        EXPECT_FALSE(line.is_discarded()) << run.out << run.err;
        return {run.exitCode, line};
    }

    static TempDir* dir_;
    static json* record_;
};

TempDir* VerifyRun::dir_ = nullptr;
json* VerifyRun::record_ = nullptr;

TEST_F(VerifyRun, ARealRunReproducesItsClaim) {
    ASSERT_FALSE((*record_)["start"].empty()) << "the second process reads saved values";
    Verified verified = Verify(record_->dump());
    EXPECT_EQ(verified.exitCode, 0) << verified.line;
    EXPECT_EQ(verified.line["verify"], "reproduced");
    EXPECT_EQ(verified.line["replayed"], (*record_)["claim"]);
    EXPECT_EQ(verified.line["frames"], (*record_)["end"]);
    EXPECT_TRUE(verified.line["firstDifferingHash"].is_null());
}

TEST_F(VerifyRun, AnEditedRecordDoesNotReproduce) {
    struct Case {
        const char* what;
        std::function<void(json&)> edit;
        // True where the edit changes the play itself. Edits to the claim or the build leave this
        // false, and the hash is then not checked.
        bool statePartsFromIt;  // the hashes tell where
    };
    const std::vector<Case> cases = {
        {"a higher score", [](json& r) { r["claim"]["score"] = r["claim"]["score"].get<int>() + 1; }, false},
        {"more coins", [](json& r) { r["claim"]["coins"] = r["claim"]["coins"].get<int>() + 100; }, false},
        {"another seed", [](json& r) { r["seed"] = "12345"; }, true},
        {"another build", [](json& r) { r["build"] = "wasm32-emscripten-other"; }, false},
        {"more coins saved at the start",
         [](json& r) {
             // Saved values carry their type: this makes the object {"i": 5000}, not a bare
             // number.
             r["start"]["coinNum"] = {{"i", 5000}};
         },
         true},
        {"a tap dropped",
         [](json& r) {
             auto& inputs = r["inputs"];
             for (auto it = inputs.begin(); it != inputs.end(); ++it) {
                 // An input is an array with its frame first and its kind second.
                 if ((*it)[1] == "f") {
                     inputs.erase(it);
                     // Leaves after the first match, as erasing makes the loop's iterator invalid.
                     return;
                 }
             }
         },
         true},
    };
    for (const auto& c : cases) {
        // A copy, so the shared record stays whole for the next case and the other tests.
        json edited = *record_;
        c.edit(edited);
        Verified verified = Verify(edited.dump());
        EXPECT_EQ(verified.exitCode, 3) << c.what << ": " << verified.line;
        EXPECT_EQ(verified.line["verify"], "differs") << c.what;
        if (c.statePartsFromIt) {
            EXPECT_TRUE(verified.line["firstDifferingHash"].is_number()) << c.what;
        }
    }
}

TEST_F(VerifyRun, AMalformedRecordIsRefused) {
    struct Case {
        const char* what;
        std::function<void(json&)> edit;
    };
    // Every entry breaks one rule of the format and leaves the rest alone. The length of 60 * 60 *
    // 60 * 24 is 5,184,000 frames, a whole day at 60 to the second, and the missing hash is made
    // by cutting off the first eight characters.
    const std::vector<Case> cases = {
        {"another version", [](json& r) { r["version"] = 2; }},
        {"no claim", [](json& r) { r.erase("claim"); }},
        {"a claim that is not a number", [](json& r) { r["claim"]["score"] = "many"; }},
        {"longer than a record may be", [](json& r) { r["end"] = 60LL * 60 * 60 * 24; }},
        {"frame times short of the end",
         [](json& r) {
             r["deltas"] = json::array({json::array({1, 0.0166})});
         }},
        {"a hash missing", [](json& r) { r["hashes"] = r["hashes"].get<std::string>().substr(8); }},
        {"an input of no known kind",
         [](json& r) {
             r["inputs"].push_back(json::array({1, "z"}));
         }},
        {"a command no run records",
         [](json& r) {
             r["inputs"].push_back(json::array({1, "x", "timescale 9"}));
         }},
        {"inputs out of order",
         [](json& r) {
             // Frame 900000 goes in front of inputs from a run of about 3600 frames, so the order
             // is broken at the start.
             r["inputs"].insert(r["inputs"].begin(), json::array({900000, "f"}));
         }},
        {"an input after the end",
         [](json& r) {
             // One frame past the end, the smallest step that is out of range.
             r["inputs"].push_back(json::array({r["end"].get<int>() + 1, "f"}));
         }},
        {"a tap at no finite point",
         [](json& r) {
             // JSON has no infinity. 1e300 fits a double but is far beyond the largest float,
             // about 3.4e38.
             r["inputs"].push_back(json::array({1, "t", 1e300, 0}));
         }},
        {"a seed that is not a number", [](json& r) { r["seed"] = "-1"; }},
    };
    for (const auto& c : cases) {
        json edited = *record_;
        c.edit(edited);
        Verified verified = Verify(edited.dump());
        EXPECT_EQ(verified.exitCode, 2) << c.what << ": " << verified.line;
        EXPECT_EQ(verified.line["verify"], "malformed") << c.what;
    }
    // Texts that are no record at all: nothing, an object cut short, 100,000 nested arrays that
    // would exhaust the stack of a parser recursing without limit, and valid JSON of the wrong
    // type.
    for (const std::string& text : {std::string(""), std::string("{"), std::string(100000, '['), std::string("[]")}) {
        EXPECT_EQ(Verify(text).exitCode, 2) << text.substr(0, 10);
    }
}

TEST_F(VerifyRun, AMissingFileIsRefused) {
    TempDir dir;
    RunResult run = RunTarnwick(dir, {"--verify", (dir.Path() / "none.json").string()});
    EXPECT_EQ(run.exitCode, 2);
    // Even without a file to read, the answer is a JSON line on standard output.
    EXPECT_EQ(json::parse(run.out, nullptr, false)["verify"], "malformed");
}

// A window that loses its focus pauses the game: the record keeps it, and without it the replay parts.
TEST_F(VerifyRun, TheWindowsFocusIsPartOfTheRecord) {
    TempDir dir;
    const fs::path script = dir.Write("focus.txt", "6 focus lost\n9 focus back\n");
    RunResult run = RunTarnwick(dir, {"--headless", "--autoplay", "0.6", "--seed", "7", "--seconds", "60", "--script",
                                      script.string(), "--data-dir", (dir.Path() / "data").string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    json record = json::parse(ReadFile(dir.Path() / "data" / "runs" / "last-1.json"));
    // The command given for 6 s is recorded at frame 6 * 60 + 1 = 361, with "x" as the kind for
    // script commands.
    const json lost = json::array({6 * 60 + 1, "x", "focus lost"});
    ASSERT_NE(std::find(record["inputs"].begin(), record["inputs"].end(), lost), record["inputs"].end())
        << record["inputs"];
    // The untouched record must pass first; only then does the failure below come from the missing
    // focus commands.
    EXPECT_EQ(Verify(record.dump()).exitCode, 0);

    json& inputs = record["inputs"];
    // Takes out both commands, the loss and the return, and leaves the other inputs in their
    // order.
    inputs.erase(std::remove_if(inputs.begin(), inputs.end(), [](const json& i) { return i[1] == "x"; }), inputs.end());
    Verified without = Verify(record.dump());
    EXPECT_EQ(without.exitCode, 3) << without.line;
    EXPECT_TRUE(without.line["firstDifferingHash"].is_number()) << without.line;
}

TEST_F(VerifyRun, TheFolderKeepsTheBestAndTheLastFew) {
    const fs::path runs = dir_->Path() / "data" / "runs";
    EXPECT_TRUE(fs::exists(runs / "best.json"));
    EXPECT_TRUE(fs::exists(runs / "last-2.json"));
    const json best = json::parse(ReadFile(runs / "best.json"));
    for (int n = 1; n <= 2; ++n) {
        const json last = json::parse(ReadFile(runs / ("last-" + std::to_string(n) + ".json")));
        // The best record must hold its own against both recent ones, whichever process made it.
        EXPECT_GE(best["claim"]["score"].get<int>(), last["claim"]["score"].get<int>());
    }
}

}  // namespace
