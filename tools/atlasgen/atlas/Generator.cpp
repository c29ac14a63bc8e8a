/*
 * Turns a list of sprite definitions into numbered PNG sheets with a JSON index beside each.
 * WriteAtlas checks the list, has Pack choose positions, draws the sprites on several threads,
 * then clears old pages and writes new ones. Sprites, images and placements are parallel arrays:
 * index i means the same sprite in all three, so none may be reordered on its own. The pages on
 * disk are touched only after packing and drawing have succeeded.
 */
#include "atlas/Generator.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <thread>

#include "atlas/Packer.h"
#include "atlas/PngFile.h"
#include "catalogue/Catalogue.h"

namespace atlasgen {
namespace {

std::string PageStem(int page) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "page_%02d", page);
    return buf;
}

// Decides what WriteAtlas deletes: a name that starts with page_ and ends in .png or .json,
// whether or not digits follow.
bool IsPageFile(const std::filesystem::path& p) {
    const std::string name = p.filename().string();
    const std::string ext = p.extension().string();
    return name.rfind("page_", 0) == 0 && (ext == ".png" || ext == ".json");
}

// Workers take the next index from one atomic counter, so each sprite is drawn once and each
// thread writes only its own slots. Both vectors are sized beforehand, which is why no lock is
// needed.
std::vector<Image> RenderAll(const SpriteList& sprites, unsigned threads) {
    std::vector<Image> images(sprites.size());
    std::atomic<std::size_t> next{0};
    std::vector<std::exception_ptr> errors(sprites.size());
    auto work = [&] {
        for (std::size_t i = next++; i < sprites.size(); i = next++) {
            // An exception that left a thread's function would end the program, so it is parked in
            // the sprite's slot.
            try {
                images[i] = RenderSprite(sprites[i]);
            } catch (...) {
                errors[i] = std::current_exception();
            }
        }
    };
    // hardware_concurrency may return 0, hence the floor of 1. The calling thread works too, so
    // the pool gets threads - 1 members, and none for 1.
    if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::jthread> pool;
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    pool.clear();  // joins
    // Runs after the join. The error with the lowest sprite index wins, whichever thread failed
    // first.
    for (const auto& e : errors) {
        if (e) std::rethrow_exception(e);
    }
    return images;
}

void WriteJson(const std::filesystem::path& path, const std::string& image, const SpriteList& sprites,
               const std::vector<Placement>& where, int page) {
    // One sprite per line keeps the file readable and diffs small.
    std::vector<std::size_t> onPage;
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        if (where[i].page == page) onPage.push_back(i);
    }
    std::sort(onPage.begin(), onPage.end(),
              [&](std::size_t a, std::size_t b) { return sprites[a].name < sprites[b].name; });
    std::string out = "{\n  \"image\": " + nlohmann::json(image).dump() + ",\n  \"sprites\": {\n";
    for (std::size_t k = 0; k < onPage.size(); ++k) {
        const std::size_t i = onPage[k];
        out += "    " + nlohmann::json(sprites[i].name).dump() + ": {\"x\": " + std::to_string(where[i].x) +
               ", \"y\": " + std::to_string(where[i].y) + ", \"w\": " + std::to_string(sprites[i].width) +
               ", \"h\": " + std::to_string(sprites[i].height) + "}" + (k + 1 < onPage.size() ? ",\n" : "\n");
    }
    out += "  }\n}\n";
    std::ofstream f(path, std::ios::binary);
    f << out;
    if (!f) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

Image RenderSprite(const SpriteDef& sprite) {
    // Finer sampling for small sprites, where every edge pixel shows.
    const long area = static_cast<long>(sprite.width) * sprite.height;
    // Up to 40000 pixels, such as 200 x 200, gives 4; up to 160000, such as 400 x 400, gives 3;
    // larger sprites get 2.
    const int ss = area <= 40000 ? 4 : (area <= 160000 ? 3 : 2);
    Canvas canvas(sprite.width, sprite.height, ss);
    sprite.draw(canvas);
    return canvas.Resolve();
}

std::vector<std::filesystem::path> WriteAtlas(const SpriteList& sprites, const std::filesystem::path& outDir,
                                              const GenerateOptions& options) {
    std::set<std::string> names;
    std::vector<PackInput> inputs;
    for (const SpriteDef& s : sprites) {
        // Names become JSON keys, so a duplicate would make one of the two entries unreachable.
        if (!names.insert(s.name).second) throw std::runtime_error("sprite listed twice: " + s.name);
        if (s.width <= 0 || s.height <= 0) throw std::runtime_error("sprite without size: " + s.name);
        inputs.push_back({s.name, s.width, s.height});
    }
    const PackResult pack = Pack(inputs, kMaxPageSize, 2);
    const std::vector<Image> images = RenderAll(sprites, options.threads);

    std::filesystem::create_directories(outDir);
    // A run that needs fewer pages would otherwise leave stale ones: going from three pages to two
    // would keep page_02.
    for (const auto& entry : std::filesystem::directory_iterator(outDir)) {
        if (entry.is_regular_file() && IsPageFile(entry.path())) std::filesystem::remove(entry.path());
    }
    std::vector<std::filesystem::path> written;
    for (int page = 0; page < static_cast<int>(pack.pages.size()); ++page) {
        Image sheet(pack.pages[static_cast<std::size_t>(page)].width,
                    pack.pages[static_cast<std::size_t>(page)].height);
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            if (pack.placements[i].page == page) sheet.Blit(images[i], pack.placements[i].x, pack.placements[i].y);
        }
        const std::string stem = PageStem(page);
        WritePng(sheet, outDir / (stem + ".png"));
        WriteJson(outDir / (stem + ".json"), stem + ".png", sprites, pack.placements, page);
        written.push_back(outDir / (stem + ".png"));
        written.push_back(outDir / (stem + ".json"));
    }
    return written;
}

std::vector<std::filesystem::path> GenerateAtlas(const std::filesystem::path& outDir, const GenerateOptions& options) {
    return WriteAtlas(BuildCatalogue(), outDir, options);
}

}  // namespace atlasgen
