#pragma once
#include <cstddef>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldEntry.h"

namespace engine {

// A component entry of a compiled file.
struct CompiledComponent {
    std::string_view type;  // a text of the cached file
    // Null when no such type was registered when the file was compiled: looked up again when built.
    const ComponentRegistry::Factory* factory = nullptr;
    std::optional<bool> enabled;
    const nlohmann::json* entry = nullptr;
    // Laid out for the field reader; none for an entry too large for it, which is read from `entry`.
    std::optional<FieldEntry> fields;
};

// A node of a compiled file: what building it sets, read and checked once.
struct CompiledNode {
    const CompiledNode* parent = nullptr;  // in the same file; null at the file's root
    const std::string* name = nullptr;     // texts of the cached file; null when not given
    const std::string* tag = nullptr;
    const std::string* templatePath = nullptr;  // set for an instance of another template
    std::optional<Vec3> position;
    std::optional<Vec3> rotation;
    std::optional<Vec3> scale;
    std::optional<bool> active;
    std::vector<CompiledComponent> components;
    std::vector<CompiledNode> children;
};

// A template or scene file made, once, into the form its copies are built
// from: every copy of a template (and every new level's scene) would otherwise
// walk the same JSON again, looking up the same keys, component types and texts.
// It refers into the file's JSON, which must stay as it is for as long as this lives.
class CompiledTemplate {
public:
    // Null when anything in the file is one of the problems building reports:
    // such a file is built from its JSON, which reports it where it always did.
    static std::unique_ptr<CompiledTemplate> FromTemplate(const nlohmann::json& root,
                                                          const ComponentRegistry& registry);
    // A scene file's "objects" list.
    static std::unique_ptr<CompiledTemplate> FromScene(const nlohmann::json& objects,
                                                       const ComponentRegistry& registry);

    const std::vector<CompiledNode>& Roots() const { return roots_; }
    // Of the file's own nodes, not counting the templates it makes copies of.
    std::size_t ComponentCount() const { return componentCount_; }

private:
    bool Add(const nlohmann::json& node, CompiledNode& out, const ComponentRegistry& registry);
    void Link();

    std::vector<CompiledNode> roots_;
    std::size_t componentCount_ = 0;
    int depth_ = 0;  // of the node being compiled, as building counts it
};

}  // namespace engine
