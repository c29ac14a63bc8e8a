#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Engine;

// What the first scene's loader gets ready before play, so that nothing is
// read, decoded or uploaded the first time play needs it: every template
// under Prefabs/, every clip under Sounds/ and, on a window, the atlas pages
// (decoded on a worker thread, uploaded in slices). One small step a frame,
// so no frame pays for much of it; the steps are counted, not timed, so a
// headless run takes the same frames every time. A window also gets the
// label fonts ready alongside, at the sizes the scenes' and templates' labels
// ask for: the glyphs of a size cost more the first time than whole texts do
// later. That part is not counted: the scene does not wait for it.
// engine.Service<Warmup>().
class Warmup {
public:
    explicit Warmup(Engine& engine) : engine_(engine) {}

    // Lists the work; later calls do nothing.
    void Begin();
    // One step: the next file, and a step of the atlas pages. Nothing in the
    // frame of Begin: the first picture goes out before any of this.
    void Step();
    bool Done() const { return begun_ && next_ >= files_.size() && atlasDone_; }
    // The share done, 0 to 1 (0 before Begin).
    float Progress() const;

private:
    // One step of the fonts: a scene file's label sizes, or a piece of the
    // glyphs of the next size known.
    void TextStep();
    void NoteSizes(const nlohmann::json& data);

    Engine& engine_;
    std::vector<std::function<void()>> files_;
    std::size_t next_ = 0;
    bool begun_ = false;
    std::int64_t begunAtFrame_ = 0;
    bool atlasDone_ = false;
    bool webPrepared_ = false;
    std::vector<std::string> scenes_;              // still to look into for label sizes
    std::vector<std::pair<int, bool>> textSizes_;  // font size, bold: in the order first met
    std::set<std::pair<int, bool>> knownSizes_;
    std::size_t nextSize_ = 0;
    std::size_t nextPiece_ = 0;
};

}  // namespace engine
