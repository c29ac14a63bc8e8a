#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/sdk/PictureFolder.h"

namespace {

namespace fs = std::filesystem;

// One walk of a full picture folder: 64 MiB of 5 KB pictures, about 13,000
// files. It runs on the frame loop when a downloaded picture tips the folder
// over its bound, and again only after an eighth of the bound of new pictures.
void BM_PictureFolderWalkWhenFull(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / ("tarnwick-pictures-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    constexpr std::uintmax_t kPicture = 5 * 1024;
    const auto count = static_cast<int>(game::PictureFolder::BYTES_MAX / kPicture);
    for (int i = 0; i < count; ++i) {
        const fs::path file = folder / (std::to_string(i) + game::PictureFolder::EXTENSION);
        std::ofstream{file};
        fs::resize_file(file, kPicture);
    }
    for (auto _ : state) {
        // Nothing over the bound: the walk and the sort, no removal.
        benchmark::DoNotOptimize(game::PictureFolder::Trim(folder, game::PictureFolder::BYTES_MAX, {}));
    }
    state.counters["files"] = count;
    fs::remove_all(folder);
}
BENCHMARK(BM_PictureFolderWalkWhenFull)->Unit(benchmark::kMillisecond);

}  // namespace
