/*
 * Walks the JSON of a template or scene once, checking it and filling a tree of CompiledNode.
 * FromTemplate and FromScene set up the roots, Add fills a node and recurses into its children,
 * and Link sets the parent pointers last. A false from any check travels up through Add and ends
 * as a null result, with the half-filled tree thrown away.
 */
#include "engine/scene/CompiledTemplate.h"

#include "engine/scene/TemplateNode.h"

namespace engine {

using nlohmann::json;

namespace {

// A text member, if given; false when it is given and is not a text.
bool TextOf(const json* value, const std::string*& out) {
    // An absent member passes and leaves `out` as it was, so null goes on meaning "not given".
    if (!value) return true;
    if (!value->is_string()) return false;
    out = &value->get_ref<const std::string&>();
    return true;
}

// Absent passes with `out` empty; given but unreadable also leaves it empty, but returns false.
// The return value alone tells the two apart.
bool PlacementOf(const json* value, std::optional<Vec3> (*read)(const json&), std::optional<Vec3>& out) {
    if (!value) return true;
    out = read(*value);
    return out.has_value();
}

// Parents are addresses of elements in the `children` vectors, so resizing one of those afterwards
// would leave the pointers dangling.
void LinkChildren(CompiledNode& node) {
    for (CompiledNode& child : node.children) {
        child.parent = &node;
        LinkChildren(child);
    }
}

}  // namespace

std::unique_ptr<CompiledTemplate> CompiledTemplate::FromTemplate(const json& root, const ComponentRegistry& registry) {
    auto compiled = std::make_unique<CompiledTemplate>();
    compiled->roots_.emplace_back();
    if (!compiled->Add(root, compiled->roots_.back(), registry)) return nullptr;
    compiled->Link();
    return compiled;
}

std::unique_ptr<CompiledTemplate> CompiledTemplate::FromScene(const json& objects, const ComponentRegistry& registry) {
    // An empty list is valid and compiles to no roots; only something that is not a list gives
    // null here.
    if (!objects.is_array()) return nullptr;
    auto compiled = std::make_unique<CompiledTemplate>();
    // Sized before the loop because Add holds a reference into roots_, which growth would
    // invalidate.
    compiled->roots_.resize(objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (!compiled->Add(objects[i], compiled->roots_[i], registry)) return nullptr;
    }
    compiled->Link();
    return compiled;
}

// The same checks, in substance, as building from the JSON makes; which of
// several problems is reported first does not matter here, as any of them
// leaves the file to that build.
bool CompiledTemplate::Add(const json& node, CompiledNode& out, const ComponentRegistry& registry) {
    if (!node.is_object()) return false;
    template_node::Members members;
    if (template_node::FindMembers(node, members)) return false;
    // An instance of another template may carry its own name, tag, placement and active flag, but
    // not components or children.
    if (members.templatePath && (members.components || members.children)) return false;
    if (!TextOf(members.templatePath, out.templatePath) || !TextOf(members.name, out.name) ||
        !TextOf(members.tag, out.tag))
        return false;
    if (!PlacementOf(members.position, template_node::VecOf, out.position) ||
        !PlacementOf(members.rotation, template_node::RotationOf, out.rotation) ||
        !PlacementOf(members.scale, template_node::ScaleOf, out.scale))
        return false;
    if (const json* active = members.active) {
        if (!active->is_boolean()) return false;
        out.active = active->get<bool>();
    }
    if (const json* components = members.components) {
        if (!components->is_array()) return false;
        out.components.reserve(components->size());
        for (const json& entry : *components) {
            // An entry that is not an object yields a null type, so the next line refuses it
            // together with a missing type.
            const json* type = entry.is_object() ? template_node::Member(entry, "type") : nullptr;
            if (!type || !type->is_string()) return false;
            const json* enabled = template_node::Member(entry, "enabled");
            if (enabled && !enabled->is_boolean()) return false;
            CompiledComponent& component = out.components.emplace_back();
            // Taken by reference: a copy of the text would be a temporary, and the view would
            // outlive it.
            component.type = type->get_ref<const std::string&>();
            component.factory = registry.FactoryOf(component.type);
            if (enabled) component.enabled = enabled->get<bool>();
            component.entry = &entry;
            if (entry.size() <= FieldEntry::kMaxKeys) component.fields.emplace(entry);
            ++componentCount_;
        }
    }
    if (const json* children = members.children) {
        if (!children->is_array()) return false;
        // Counts nested "children" lists, not nodes: a root whose child has children reaches 2,
        // however many siblings there are. The failing returns skip the decrement, which is
        // harmless as the whole object is then discarded.
        if (++depth_ > template_node::kMaxNodeDepth) return false;
        out.children.resize(children->size());
        for (std::size_t i = 0; i < children->size(); ++i) {
            if (!Add((*children)[i], out.children[i], registry)) return false;
        }
        --depth_;
    }
    return true;
}

// Once every node is where it stays.
void CompiledTemplate::Link() {
    for (CompiledNode& root : roots_) LinkChildren(root);
}

}  // namespace engine
