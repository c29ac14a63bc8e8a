#include "engine/Warmup.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Heap.h"
#include "engine/net/WebBackend.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/TemplateLibrary.h"

namespace engine {
namespace {

// The glyphs got ready for every label size, a piece a step: a piece of a
// large size costs about a millisecond.
constexpr std::string_view kGlyphPieces[] = {" !\"#$%&'()*+,-./0123456789:;<=>?", "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_",
                                             "`abcdefghijklmnopqrstuvwxyz{|}~"};
// What a label without the field has (Label's defaults).
constexpr int kDefaultFontSize = 32;

template <class Fn>
void ForEachLabel(const nlohmann::json& node, Fn&& fn) {
    if (node.is_object()) {
        if (auto type = node.find("type"); type != node.end() && *type == "Label") fn(node);
        for (const auto& [key, value] : node.items()) ForEachLabel(value, fn);
    } else if (node.is_array()) {
        for (const auto& value : node) ForEachLabel(value, fn);
    }
}

// The files under `dir` with one of the extensions, in name order.
std::vector<std::filesystem::path> FilesUnder(const std::filesystem::path& dir,
                                              std::initializer_list<const char*> extensions) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return files;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string extension = it->path().extension().string();
        if (std::any_of(extensions.begin(), extensions.end(), [&](const char* e) { return extension == e; }))
            files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

void Warmup::Begin() {
    if (begun_) return;
    begun_ = true;
    begunAtFrame_ = engine_.FrameCount();
    const std::filesystem::path root = engine_.Assets().Root();
    // The files are read, parsed and decoded on worker threads meanwhile; a
    // step only takes what they made. The scenes go first: the loader asks
    // for the next one at once.
    const auto templates = FilesUnder(root / "Prefabs", {".json"});
    const auto sceneFiles = FilesUnder(root / "Scenes", {".json"});
    auto parsed = sceneFiles;
    parsed.insert(parsed.end(), templates.begin(), templates.end());
    engine_.Templates().ReadAheadFiles(parsed);
    const auto sounds = FilesUnder(root / "Sounds", {".ogg", ".wav"});
    std::vector<std::string> clips;
    for (const auto& file : sounds) clips.push_back(file.stem().string());
    engine_.Service<AudioSystem>().ReadAhead(clips);
    for (const auto& file : sceneFiles) scenes_.push_back(file.stem().string());
    for (const auto& file : templates) {
        std::error_code outside;
        std::string path = std::filesystem::relative(file, root, outside).replace_extension().generic_string();
        if (outside || path.empty()) continue;
        files_.push_back([this, path] {
            // A broken template is reported where it is used, as it always was.
            try {
                NoteSizes(engine_.Templates().Load(path));
            } catch (const std::exception&) {
            }
        });
    }
    for (const auto& name : clips) files_.push_back([this, name] { engine_.Service<AudioSystem>().Clip(name); });
}

void Warmup::Step() {
    if (!begun_ || engine_.FrameCount() == begunAtFrame_) return;
    if (next_ < files_.size()) engine_.Timed("warm-up file", [&] { files_[next_++](); });
    if (!atlasDone_) {
        // Textures are made ahead only for a window; a headless run's pictures are drawn on demand.
        Renderer& renderer = engine_.Service<Renderer>();
        RenderBackend* backend = renderer.Backend();
        atlasDone_ = !backend || renderer.Policy() != DrawPolicy::EveryFrame || renderer.Sprites().WarmStep(*backend);
    }
    if (atlasDone_ && !webPrepared_) {
        // The start screen's first frame posts the score.
        webPrepared_ = true;
        engine_.Timed("warm-up web client", [] { PreparePlatformWeb(); });
        // The pages' decoded pixels are freed by now (the textures hold them).
        engine_.Timed("warm-up heap returned", [] { ReturnFreeHeap(); });
        return;
    }
    TextStep();
}

void Warmup::NoteSizes(const nlohmann::json& data) {
    ForEachLabel(data, [this](const nlohmann::json& label) {
        const auto size = label.find("fontSize");
        const auto bold = label.find("bold");
        const std::pair<int, bool> key{
            size != label.end() && size->is_number_integer() ? size->get<int>() : kDefaultFontSize,
            bold != label.end() && bold->is_boolean() && bold->get<bool>()};
        if (knownSizes_.insert(key).second) textSizes_.push_back(key);
    });
}

void Warmup::TextStep() {
    // Texts are rendered ahead only for a window, like the atlas pages.
    Renderer& renderer = engine_.Service<Renderer>();
    RenderBackend* backend = renderer.Backend();
    if (!backend || renderer.Policy() != DrawPolicy::EveryFrame) return;
    // After the atlas pages: their slices are the heavier steps.
    if (!atlasDone_) return;
    if (!scenes_.empty()) {
        // The scenes first: the first scene after the loader shows its labels at once.
        const std::string name = scenes_.front();
        scenes_.erase(scenes_.begin());
        engine_.Timed("warm-up label sizes", [&] {
            try {
                NoteSizes(engine_.Templates().LoadScene(name));
            } catch (const std::exception&) {
            }
        });
        return;
    }
    if (nextSize_ >= textSizes_.size()) return;
    // Named members rather than a structured binding: the browser build's compiler
    // cannot capture a binding in the lambda below.
    const int fontSize = textSizes_[nextSize_].first;
    const bool bold = textSizes_[nextSize_].second;
    // Labels are drawn at their size in the window's pixels.
    const int pixelSize = TextCache::PixelSize(fontSize, renderer.CurrentViewport().scale);
    engine_.Timed("warm-up glyphs", [&] {
        // The first piece of a size: a label of that size built later needs nothing more.
        if (nextPiece_ == 0) renderer.Texts().Prepare(*backend, pixelSize, bold);
        backend->WarmText(pixelSize, bold, kGlyphPieces[nextPiece_]);
    });
    if (++nextPiece_ == std::size(kGlyphPieces)) {
        nextPiece_ = 0;
        // The last size's glyphs are in: what rendering them left free goes back.
        if (++nextSize_ == textSizes_.size()) ReturnFreeHeap();
    }
}

float Warmup::Progress() const {
    if (!begun_) return 0;
    const float total = static_cast<float>(files_.size() + 1);
    return (static_cast<float>(next_) + (atlasDone_ ? 1.0f : 0.0f)) / total;
}

}  // namespace engine
