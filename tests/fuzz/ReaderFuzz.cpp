// Feeds mutated copies of good and bad inputs to the readers of outside text:
// balance tables, translations, object templates, input scripts, the
// settings file, the leaderboard's answers (with the player records in them) and run records. Run under the sanitizers,
// a crash, a leak or undefined behaviour fails it; so does a reader that throws instead of reporting.
//
//   reader_fuzz TARGET [--seconds S] [--seed N] [--corpus DIR]
//
// The mutation stream is fixed by the seed, so a finding replays exactly.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/automation/RunRecord.h"
#include "engine/automation/RunReplay.h"
#include "engine/automation/Script.h"
#include "engine/automation/ScriptCommands.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TemplateLibrary.h"
#include "game/GameModule.h"
#include "game/config/GameSettings.h"
#include "game/data/DataConfig.h"
#include "game/data/TranslationText.h"
#include "game/net/BaseResponse.h"
#include "game/net/LeaderBoardResp.h"
#include "game/net/UpdateRankParam.h"

namespace {

namespace fs = std::filesystem;

// Picks a reader by target name, loads that target's seed files and pushes inputs through the
// reader until the time is up. main parses the options and calls Run, which sets up one closure
// for the chosen target and then loops over it. Mutator edits a copy of a seed and is also handed
// to the closure, so both draw from one random stream, and a draw added to either shifts the cases
// after it. The exit status is 0 when nothing was found, 1 when a case threw and 2 for a bad
// command line or a target without seeds.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Pieces that readers treat specially, spliced in at random places.
const std::vector<std::string> kTokens = {
    ",",
    "\n",
    "\r\n",
    "=",
    "\\n",
    "#",
    " ",
    "\t",
    std::string(1, '\0'),
    "-",
    "0",
    "-1",
    "2147483647",
    "-2147483648",
    "2147483648",
    "99999999999999999999",
    "1e308",
    "nan",
    "inf",
    "{",
    "}",
    "[",
    "]",
    "\"",
    ":",
    "null",
    "true",
    "{\"ref\": \"\"}",
    "{\"template\": \"Prefabs/Fuzz\"}",
    "\"#zzzzzz\"",
    "120f",
    "1.5s",
    "timescale",
    "tap",
    "click",
    "dump",
    "quit",
    "\xff\xfe",
    "\xc3\x28",
    std::string(300, '['),
    std::string(2000, 'a'),
};

// Owns the generator behind the random choices of a run. The order of calls is part of its state:
// the same seed gives the same cases as long as the draws come in the same sequence.
class Mutator {
public:
    explicit Mutator(std::uint64_t seed) : rng_(seed) {}

    // Takes the text by value, so the seed in the corpus stays as it was. One to eight edits are
    // applied on top of each other, and an edit that needs bytes does nothing once the text is
    // empty.
    std::string Mutate(std::string text, const std::vector<std::string>& corpus) {
        const int edits = 1 + Below(8);
        for (int i = 0; i < edits; ++i) {
            switch (Below(7)) {
                case 0:  // flip a bit
                    if (!text.empty()) text[Below(text.size())] ^= static_cast<char>(1 << Below(8));
                    break;
                case 1:  // drop a run
                    if (!text.empty()) {
                        const std::size_t at = Below(text.size());
                        // Removes at least one byte and never runs past the end: with 10 bytes and
                        // at = 7, the minimum is 3, so one to three bytes go.
                        text.erase(at, 1 + Below(std::min<std::size_t>(64, text.size() - at)));
                    }
                    break;
                case 2:  // insert a token
                    // The + 1 makes the end of the text a valid place, which also lets an empty
                    // text grow again.
                    text.insert(Below(text.size() + 1), kTokens[Below(kTokens.size())]);
                    break;
                case 3:  // repeat a run
                    // The size limit stops repeats from growing a text that has already reached 1
                    // MiB. It is tested before the insert, so a result can end slightly above it.
                    if (!text.empty() && text.size() < (1u << 20)) {
                        const std::size_t at = Below(text.size());
                        const std::string run = text.substr(at, 1 + Below(128));
                        // Counts down to and including zero, so a draw of 0 still inserts one copy
                        // and a draw of 15 inserts sixteen.
                        for (int n = Below(16); n >= 0; --n) text.insert(at, run);
                    }
                    break;
                case 4:  // splice another input in
                    if (!corpus.empty()) {
                        const std::string& other = corpus[Below(corpus.size())];
                        if (!other.empty()) {
                            const std::size_t from = Below(other.size());
                            // substr stops at the end of the other input, so a length beyond it is
                            // harmless.
                            text.insert(Below(text.size() + 1), other.substr(from, 1 + Below(256)));
                        }
                    }
                    break;
                case 5:  // overwrite a digit with another number
                    // Sixteen random probes instead of a scan: a text with few digits often passes
                    // through this edit unchanged.
                    for (std::size_t tries = 0; tries < 16 && !text.empty(); ++tries) {
                        const std::size_t at = Below(text.size());
                        if (text[at] >= '0' && text[at] <= '9') {
                            // Entries 10 to 17 of kTokens are the numbers "0" to "nan". Adding or
                            // moving tokens before them means changing this offset as well.
                            text.replace(at, 1, kTokens[10 + Below(8)]);
                            break;
                        }
                    }
                    break;
                default:  // cut the end off
                    // The new length is below the old one, so at least one byte is cut and the
                    // text may become empty.
                    if (!text.empty()) text.resize(Below(text.size()));
                    break;
            }
        }
        return text;
    }

    // Gives a value from 0 to n - 1. Zero is handled apart because n - 1 would wrap round to the
    // largest size.
    std::size_t Below(std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }

private:
    std::mt19937_64 rng_;
};

using Target = std::function<void(const std::string& input, Mutator& m)>;

// The packaged tables, one of which a case replaces with the input.
game::DataConfig::Texts PackagedTables() {
    const fs::path dir = TARNWICK_ASSETS_DIR;
    game::DataConfig::Texts t;
    t.stage = ReadAll(dir / "Stage_Chance.txt");
    t.boss = ReadAll(dir / "BossData.txt");
    t.gun = ReadAll(dir / "GunData.txt");
    t.skinUnlock = ReadAll(dir / "SkinUnlockData.txt");
    t.gunUnlock = ReadAll(dir / "GunUnlockData.txt");
    t.achievement = ReadAll(dir / "AchievementData.txt");
    t.hitAndKill = ReadAll(dir / "HitAndKillData.txt");
    return t;
}

int Run(const std::string& name, double seconds, std::uint64_t seed, const fs::path& corpusDir) {
    std::vector<std::string> corpus;
    std::error_code ec;
    // With the error code passed in, a missing directory gives an empty range instead of an
    // exception, and the check below reports it.
    for (const auto& entry : fs::directory_iterator(corpusDir / name, ec)) corpus.push_back(ReadAll(entry.path()));
    if (corpus.empty()) {
        std::fprintf(stderr, "reader_fuzz: no seeds in %s\n", (corpusDir / name).c_str());
        return 2;
    }

    const game::DataConfig::Texts packaged = PackagedTables();
    if (name == "tables") {
        // Two full packaged tables join the seeds, so mutations also start from complete, real
        // data.
        corpus.push_back(*packaged.stage);
        corpus.push_back(*packaged.gun);
    }
    // The process id keeps runs started side by side out of each other's files.
    const fs::path scratch = fs::temp_directory_path() / ("tarnwick-fuzz-" + name + "-" + std::to_string(::getpid()));
    fs::create_directories(scratch / "Prefabs");

    // Stays null except for the template target. It is declared out here because the closure
    // refers to it on every case.
    std::unique_ptr<engine::Engine> engine;
    engine::ScriptCommands commands = engine::ScriptCommands::WithBuiltins();
    Target target;
    if (name == "tables") {
        target = [&](const std::string& input, Mutator& m) {
            // Works on a copy, since the slots point into it and the packaged tables must be
            // intact for the next case. The other six tables stay good, so the input is read among
            // valid neighbours.
            game::DataConfig::Texts t = packaged;
            std::optional<std::string>* slots[] = {&t.stage,     &t.boss,        &t.gun,       &t.skinUnlock,
                                                   &t.gunUnlock, &t.achievement, &t.hitAndKill};
            *slots[m.Below(std::size(slots))] = input;
            game::DataConfig data;
            data.loadData(t);
            (void)data.CheckTables();
            (void)data.LastLevel();
        };
    } else if (name == "translation") {
        target = [](const std::string& input, Mutator&) { (void)game::TranslationText::Parse("LanguageData", input); };
    } else if (name == "template") {
        engine::EngineConfig config;
        // The scratch directory stands in for the assets, so the names used below resolve to the
        // files written for each case.
        config.assetsDir = scratch;
        engine = std::make_unique<engine::Engine>(std::move(config));
        target = [&](const std::string& input, Mutator& m) {
            // The temporary stream closes at the end of this statement, so the whole file is on
            // disk before the engine reads it. Its name matches the "Prefabs/Fuzz" token, which
            // lets a mutated template refer to itself.
            std::ofstream(scratch / "Prefabs" / "Fuzz.json", std::ios::binary | std::ios::trunc) << input;
            // The path is the same in every case, so a cached template would hide the new
            // contents.
            engine->Templates().ClearCache();
            if (m.Below(2) == 0) {
                // The one engine serves all cases, so a made object is destroyed at once rather
                // than left to pile up. A null result means nothing was made and is not a finding.
                if (engine::GameObject* made = engine->Instantiate("Prefabs/Fuzz")) engine->DestroyImmediate(*made);
            } else {
                fs::create_directories(scratch / "Scenes");
                // Wraps the input as an entry of a scene's object list, so the same text also goes
                // through scene loading.
                std::ofstream(scratch / "Scenes" / "fuzz.json", std::ios::binary | std::ios::trunc)
                    << "{\"objects\": [" << input << "]}";
                engine->Scenes().LoadSceneNow("fuzz");
            }
        };
    } else if (name == "script") {
        target = [&](const std::string& input, Mutator&) { (void)engine::ParseScript(input, "fuzz.txt", commands); };
    } else if (name == "settings") {
        target = [](const std::string& input, Mutator&) {
            int problems = 0;
            (void)game::GameSettings::Parse(input, &problems).ToJson();
        };
    } else if (name == "answer") {
        target = [](const std::string& input, Mutator&) {
            std::string error;
            if (auto envelope = game::ReadEnvelope(input, &error)) {
                // The same payload is read as two different types, so at least one read meets data
                // of a shape it was not meant for.
                game::LeaderBoardResp list;
                (void)game::ReadPayload(envelope->data, list, &error);
                game::UpdateRankResultParam rank;
                (void)game::ReadPayload(envelope->data, rank, &error);
            }
        };
    } else if (name == "record") {
        // Every record that reads is checked; the short ones are also played,
        // so that hostile inputs reach the game (the replay stops at the record's end).
        target = [](const std::string& input, Mutator& m) {
            auto parsed = engine::ReadRunRecord(input);
            const auto* record = std::get_if<engine::RunRecord>(&parsed);
            // The last test is reached for a readable record of at most 2400 frames, and lets
            // about one in eight through, because playing costs far more than parsing. The draw is
            // skipped for other inputs, so the random stream depends on what was read.
            if (!record || record->endFrame > 2400 || m.Below(8) != 0) return;
            engine::ReplaySetup setup;
            setup.registerGame = [](engine::Engine& e) { game::RegisterGame(e); };
            setup.firstScene = game::kFirstScene;
            (void)engine::Replay(*record, setup).Json();
        };
    } else {
        std::fprintf(stderr,
                     "reader_fuzz: no target '%s' (tables, translation, template, script, settings, answer, record)\n",
                     name.c_str());
        return 2;
    }

    // Drops log output until Run returns; bad input is the normal case here and would flood the
    // console.
    engine::ScopedLogSink quiet([](engine::LogLevel, std::string_view) {});
    Mutator mutator(seed);
    // A duration in double keeps fractions, so half a second works. The clock is read between
    // cases, so a slow case can overrun the limit.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    std::uint64_t executions = 0;
    int exitCode = 0;
    while (std::chrono::steady_clock::now() < end) {
        // Every few cases a seed as it stands, the rest mutated.
        const std::string& base = corpus[mutator.Below(corpus.size())];
        // Cases 0, 16, 32 and so on use the seed unchanged.
        const std::string input = executions % 16 == 0 ? base : mutator.Mutate(base, corpus);
        try {
            target(input, mutator);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "reader_fuzz %s: case %llu threw: %s\n", name.c_str(),
                         static_cast<unsigned long long>(executions), e.what());
            // Saves the exact bytes in the working directory. A later finding for the same target
            // replaces the file.
            std::ofstream(fs::path("reader_fuzz-" + name + "-finding.txt"), std::ios::binary) << input;
            exitCode = 1;
            // Leaves before the counter goes up, so the total printed below counts completed cases
            // and equals the zero-based number of the one that threw.
            break;
        }
        ++executions;
    }
    // The engine goes before the scratch directory it uses as its assets.
    engine.reset();
    fs::remove_all(scratch, ec);
    std::printf("reader_fuzz %s: %llu executions in %.0f s from %zu seeds (seed %llu), %s\n", name.c_str(),
                static_cast<unsigned long long>(executions), seconds, corpus.size(),
                static_cast<unsigned long long>(seed), exitCode ? "a finding" : "nothing found");
    return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: reader_fuzz TARGET [--seconds S] [--seed N] [--corpus DIR]\n");
        return 2;
    }
    double seconds = 10;
    std::uint64_t seed = 1;
    fs::path corpus = TARNWICK_FUZZ_CORPUS;
    // Options are read as name and value pairs after the target, so i moves by two and a last word
    // without a partner is not read.
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--seconds") seconds = std::stod(argv[i + 1]);
        if (option == "--seed") seed = std::stoull(argv[i + 1]);
        if (option == "--corpus") corpus = argv[i + 1];
    }
    return Run(argv[1], seconds, seed, corpus);
}
