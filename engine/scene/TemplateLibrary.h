#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/ReadAhead.h"

namespace engine {

class CompiledTemplate;
class Engine;
class GameObject;
struct CompiledNode;
struct NodePlace;

// A template or scene file that is missing or malformed. The message names the
// file and what is wrong with it.
class TemplateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Object templates and scenes stored as JSON data files under the assets folder.
//
// A node: {"name", "tag", "active", "position": [x, y, z], "rotation": z or [x, y, z],
//          "scale": k or [x, y, z], "components": [{"type": "Name", "enabled": bool,
//          <field>: <value>...}], "children": [nodes]}
// or an instance of another template: {"template": "Prefabs/...", plus any of
// name, tag, active, position, rotation, scale to override}.
// Field values: numbers, booleans, texts, [x, y, z], colours as "#rrggbb[aa]",
// {"ref": "Child/Path"} for an object of the same file ("" is the root; in a
// scene the path starts with a root object's name), template paths as texts, and
// lists of these; a button's action list is [{"target": ref, "call": "Operation"}].
// A scene file: {"objects": [nodes]}.
class TemplateLibrary {
public:
    explicit TemplateLibrary(Engine& engine);
    ~TemplateLibrary();

    // The parsed template at a resource path ("Prefabs/Game/Enemy"), cached.
    const nlohmann::json& Load(std::string_view path);
    // The parsed scene "Scenes/<name>", cached: every new level loads "main" again.
    const nlohmann::json& LoadScene(std::string_view name, std::string* file = nullptr);
    // The same, shared: what a load over several frames holds on to, which
    // stays as read even if the cache is cleared meanwhile.
    std::shared_ptr<const nlohmann::json> SharedScene(std::string_view name, std::string* file = nullptr);
    // Loads every template a scene or template instantiates, so that building it
    // later needs no file reads.
    void Preload(const nlohmann::json& data, std::string_view file);

    // Builds a copy of the template under `parent` and sends its set-up calls.
    GameObject& Instantiate(std::string_view path, GameObject* parent);
    // Builds a scene's objects as roots and sends their set-up calls.
    std::vector<GameObject*> BuildScene(const nlohmann::json& scene, std::string_view file);

    // Reads and parses these template and scene files on a worker thread, so
    // that loading them later only takes the result (or waits for it).
    void ReadAheadFiles(const std::vector<std::filesystem::path>& files);

    bool Exists(std::string_view path) const;
    // Forgets every file read (and what was made of it): the next use reads it again.
    void ClearCache();

private:
    // A parsed template, the start of its messages ("<file>: ") and its
    // compiled form (none when the file has problems), made once.
    struct Cached {
        nlohmann::json data;
        std::string where;
        std::unique_ptr<CompiledTemplate> compiled;
    };
    struct Scene {
        std::shared_ptr<const nlohmann::json> data;
        std::unique_ptr<CompiledTemplate> compiled;
    };
    const Cached& Cache(std::string_view path);
    struct Unit;
    // The paths of the templates being built, outermost first.
    using Stack = std::vector<std::string_view>;
    GameObject& BuildNode(const nlohmann::json& node, GameObject* parent, Unit& unit, Stack& stack,
                          const std::string& fileWhere, const NodePlace* parentPlace);
    GameObject& BuildCompiled(const CompiledNode& node, GameObject* parent, Unit& unit, Stack& stack);
    GameObject& BuildTemplate(std::string_view path, GameObject* parent, Stack& stack);
    void ApplyFields(Unit& unit);
    static void FinishBuilding(GameObject& object);
    void PreloadNode(const nlohmann::json& data, std::string_view file, std::vector<std::string>& stack, int depth);
    std::string FileOf(std::string_view path) const;
    // The file's JSON (discarded when malformed); nothing when it cannot be read.
    std::optional<nlohmann::json> Parse(const std::filesystem::path& file, bool& readHere);

    Engine& engine_;
    std::map<std::string, Cached, std::less<>> cache_;
    std::map<std::string, Scene, std::less<>> scenes_;
    // Cached scenes whose templates are all in the cache: templates stay there,
    // so a scene loaded again (every new level) has nothing left to load.
    std::set<const nlohmann::json*> preloadedScenes_;
    std::unique_ptr<ReadAhead<std::optional<nlohmann::json>>> readAhead_;
};

}  // namespace engine
