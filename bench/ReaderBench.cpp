#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/core/OutsideJson.h"
#include "engine/resources/BoundedFile.h"
#include "engine/resources/Resources.h"

namespace {

const std::filesystem::path kScene = std::filesystem::path(TARNWICK_DEFAULT_ASSETS_DIR) / "Scenes" / "main.json";

// What the depth check adds to reading the largest JSON file of the game.
void BM_JsonDepthScanOfTheMainScene(benchmark::State& state) {
    const std::string text = engine::ReadFile(kScene).value_or("");
    for (auto _ : state) benchmark::DoNotOptimize(engine::JsonDepthWithin(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_JsonDepthScanOfTheMainScene);

void BM_JsonParseOfTheMainScene(benchmark::State& state) {
    const std::string text = engine::ReadFile(kScene).value_or("");
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text, nullptr, false));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_JsonParseOfTheMainScene);

// The refusal of a hostile leaderboard answer: 400,000 nested arrays, 800 KB.
void BM_DeepAnswerRefused(benchmark::State& state) {
    const std::string text = std::string(400000, '[') + std::string(400000, ']');
    for (auto _ : state) benchmark::DoNotOptimize(engine::ParseOutsideJson(text).is_discarded());
}
BENCHMARK(BM_DeepAnswerRefused);

// Open, fstat, read: the bounded reader on the largest JSON file of the game.
void BM_BoundedReadOfTheMainScene(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(engine::ReadBoundedFile(kScene, engine::FILE_BYTES_MAX).bytes);
}
BENCHMARK(BM_BoundedReadOfTheMainScene);

}  // namespace
