#include "engine/scene/TemplateLibrary.h"

#include <algorithm>
#include <deque>
#include <iterator>
#include <string_view>

#include "engine/Engine.h"
#include "engine/core/OutsideJson.h"
#include "engine/resources/Resources.h"
#include "engine/scene/CompiledTemplate.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/JsonFieldReader.h"
#include "engine/scene/TemplateNode.h"

namespace engine {

using nlohmann::json;

namespace {

constexpr std::size_t kMaxNesting = 32;
// What an object made from a node without a name is called.
constexpr const char* kDefaultObjectName = "GameObject";
using template_node::kMaxNodeDepth;
using template_node::Member;
using NodeMembers = template_node::Members;

[[noreturn]] void Fail(const std::string& where, const std::string& problem) {
    throw TemplateError(where + ": " + problem);
}

// `where` names the node for a message (a callable giving the text): only
// asked for when something is wrong.
template <class Where>
Vec3 ReadPlacement(std::optional<Vec3> value, const Where& where, const char* key) {
    if (!value) Fail(where(), std::string("'") + key + "' must be [x, y] or [x, y, z]");
    return *value;
}

template <class Where>
const std::string& ReadText(const json& v, const char* key, const Where& where) {
    if (!v.is_string()) Fail(where(), std::string("'") + key + "' must be a text");
    return v.get_ref<const std::string&>();
}

// Placement and identity that both plain nodes and template instances may set.
template <class Where>
void ApplyNodeBasics(const NodeMembers& node, GameObject& object, const Where& where) {
    if (const json* v = node.name) object.SetName(ReadText(*v, "name", where));
    if (const json* v = node.tag) object.SetTag(ReadText(*v, "tag", where));
    if (const json* v = node.position)
        object.SetLocalPosition(ReadPlacement(template_node::VecOf(*v), where, "position"));
    if (const json* r = node.rotation)
        object.SetLocalEulerAngles(ReadPlacement(template_node::RotationOf(*r), where, "rotation"));
    if (const json* v = node.scale) object.SetLocalScale(ReadPlacement(template_node::ScaleOf(*v), where, "scale"));
    if (const json* v = node.active) {
        if (!v->is_boolean()) Fail(where(), "'active' must be true or false");
        object.SetActive(v->get<bool>());
    }
}

}  // namespace

// Where a node is, for the messages of what is wrong with it: "<file>: Root/Child".
// Put together only when a message needs it; most builds never do.
struct NodePlace {
    const NodePlace* parent = nullptr;       // null at a file's root
    const std::string* fileWhere = nullptr;  // "<file>: ", at a file's root
    std::string name;

    std::string Text() const { return Joined(parent ? parent->Text() : *fileWhere, name); }

    // A name after the place of its parent, or after the file's at the file's root.
    static std::string Joined(const std::string& where, std::string_view name) {
        const bool atFileRoot = where.size() >= 2 && where.compare(where.size() - 2, 2, ": ") == 0;
        return where + (atFileRoot ? "" : "/") + std::string(name);
    }
};

// One file being built: its root objects and the component fields still to read.
struct TemplateLibrary::Unit {
    std::vector<GameObject*> roots;
    bool isScene = false;
    int depth = 0;                           // of the node being built, below the unit's root
    const std::string* fileWhere = nullptr;  // "<file>: "
    // Kept here because the fields of a node's components are read after the
    // build; only a file built from its JSON needs them.
    std::optional<std::deque<NodePlace>> places;
    struct Pending {
        Component* component;
        const json* entry;
        const FieldEntry* fields;  // the entry laid out, for a compiled file (else null)
        const NodePlace* place;    // of its node, in `places`, for a file built from its JSON
        const CompiledNode* node;  // of a compiled file
        std::size_t index;         // among the node's components
        std::string_view type;     // a text of the cached file
    };
    std::vector<Pending> pending;
};

namespace {

// Only asked for when something is wrong: every component of every copy
// would otherwise pay for a text nobody reads.
std::string ComponentPlace(const std::string& place, std::size_t index) {
    return place + ": components[" + std::to_string(index) + "]";
}

// The place of a compiled node, as NodePlace puts it for the same node built
// from the JSON: the names its objects had when made.
std::string PlaceOf(const CompiledNode& node, const std::string& fileWhere) {
    return NodePlace::Joined(node.parent ? PlaceOf(*node.parent, fileWhere) : fileWhere,
                             node.name ? std::string_view(*node.name) : std::string_view(kDefaultObjectName));
}

std::string ReadAheadKey(const std::filesystem::path& file) {
    return file.lexically_normal().string();
}

// Each object takes two levels of JSON (itself and its "children" list), its
// fields a few more: deep enough that a template nested past kMaxNodeDepth is
// still read, and told so by name, while a file nested without end is not.
constexpr std::size_t kMaxTemplateJsonDepth = 4 * kMaxNodeDepth;

std::optional<json> ReadJson(const std::filesystem::path& file) {
    auto text = ReadFile(file);
    if (!text) return std::nullopt;
    return ParseOutsideJson<json>(*text, nullptr, kMaxTemplateJsonDepth);
}

}  // namespace

TemplateLibrary::TemplateLibrary(Engine& engine) : engine_(engine) {}
TemplateLibrary::~TemplateLibrary() = default;

void TemplateLibrary::ClearCache() {
    cache_.clear();
    scenes_.clear();
    preloadedScenes_.clear();
    readAhead_.reset();
}

void TemplateLibrary::ReadAheadFiles(const std::vector<std::filesystem::path>& files) {
    std::vector<ReadAhead<std::optional<json>>::Job> jobs;
    for (const auto& file : files) jobs.push_back({ReadAheadKey(file), [file] { return ReadJson(file); }});
    readAhead_ = std::make_unique<ReadAhead<std::optional<json>>>(std::move(jobs));
}

std::optional<json> TemplateLibrary::Parse(const std::filesystem::path& file, bool& readHere) {
    readHere = false;
    if (readAhead_) {
        if (auto ahead = readAhead_->Take(ReadAheadKey(file))) return std::move(*ahead);
    }
    readHere = true;
    return ReadJson(file);
}

std::string TemplateLibrary::FileOf(std::string_view path) const {
    return (engine_.Assets().Root() / (std::string(path) + ".json")).string();
}

bool TemplateLibrary::Exists(std::string_view path) const {
    return cache_.count(path) || engine_.Assets().Locate(path, {".json"}).has_value();
}

const json& TemplateLibrary::Load(std::string_view path) {
    return Cache(path).data;
}

const TemplateLibrary::Cached& TemplateLibrary::Cache(std::string_view path) {
    if (auto it = cache_.find(path); it != cache_.end()) return it->second;
    const std::string file = FileOf(path);
    if (!Resources::IsSafeName(path)) throw TemplateError(file + ": not a valid template path");
    auto located = engine_.Assets().Locate(path, {".json"});
    if (!located) throw TemplateError(file + ": no such template");
    bool readHere = false;
    auto parsed = Parse(*located, readHere);
    if (!parsed) throw TemplateError(file + ": cannot be read");
    json& data = *parsed;
    if (data.is_discarded()) throw TemplateError(file + ": not valid JSON");
    if (!data.is_object()) throw TemplateError(file + ": a template must be one JSON object");
    if (readHere) engine_.Note("template " + file + " read");
    Cached& cached = cache_.emplace(std::string(path), Cached{std::move(data), file + ": ", nullptr}).first->second;
    // Made where the file is kept: the compiled form refers into it.
    cached.compiled = CompiledTemplate::FromTemplate(cached.data, engine_.Components());
    return cached;
}

const json& TemplateLibrary::LoadScene(std::string_view name, std::string* fileOut) {
    return *SharedScene(name, fileOut);
}

std::shared_ptr<const json> TemplateLibrary::SharedScene(std::string_view name, std::string* fileOut) {
    const std::string path = "Scenes/" + std::string(name);
    const std::string file = FileOf(path);
    if (fileOut) *fileOut = file;
    if (auto it = scenes_.find(name); it != scenes_.end()) return it->second.data;
    auto located = Resources::IsSafeName(name) ? engine_.Assets().Locate(path, {".json"}) : std::nullopt;
    if (!located) throw TemplateError(file + ": no such scene");
    bool readHere = false;
    auto parsed = Parse(*located, readHere);
    if (!parsed) throw TemplateError(file + ": cannot be read");
    json& data = *parsed;
    if (data.is_discarded()) throw TemplateError(file + ": not valid JSON");
    if (!data.is_object() || !data.contains("objects") || !data["objects"].is_array())
        throw TemplateError(file + ": a scene must be an object with an \"objects\" list");
    if (readHere) engine_.Note("scene file " + file + " read");
    Scene& scene =
        scenes_.emplace(std::string(name), Scene{std::make_shared<const json>(std::move(data)), nullptr}).first->second;
    scene.compiled = CompiledTemplate::FromScene(scene.data->at("objects"), engine_.Components());
    return scene.data;
}

void TemplateLibrary::Preload(const json& data, std::string_view file) {
    if (preloadedScenes_.count(&data)) return;
    std::vector<std::string> stack;
    PreloadNode(data, file, stack, 0);
    for (const auto& scene : scenes_) {
        if (scene.second.data.get() == &data) preloadedScenes_.insert(&data);
    }
}

// Follows the same references as building does, with the same limits, so a
// template that names itself is an error here too rather than a recursion without end.
void TemplateLibrary::PreloadNode(const json& data, std::string_view file, std::vector<std::string>& stack, int depth) {
    if (!data.is_object()) return;
    if (depth > kMaxNodeDepth) throw TemplateError(std::string(file) + ": objects nested too deeply");
    if (auto it = data.find("template"); it != data.end()) {
        if (!it->is_string()) throw TemplateError(std::string(file) + ": 'template' must be a text");
        const std::string path = it->get<std::string>();
        if (std::find(stack.begin(), stack.end(), path) != stack.end())
            throw TemplateError(FileOf(path) + ": the template contains itself");
        if (stack.size() >= kMaxNesting) throw TemplateError(FileOf(path) + ": templates nested too deeply");
        const json& nested = Load(path);
        stack.push_back(path);
        PreloadNode(nested, FileOf(path), stack, 0);
        stack.pop_back();
    }
    for (const char* key : {"children", "objects"}) {
        if (auto it = data.find(key); it != data.end() && it->is_array()) {
            for (const auto& child : *it) PreloadNode(child, file, stack, depth + 1);
        }
    }
}

GameObject& TemplateLibrary::BuildNode(const json& node, GameObject* parent, Unit& unit, Stack& stack,
                                       const std::string& fileWhere, const NodePlace* parentPlace) {
    // The parent's place, or the file's at its root; only asked for when something is wrong.
    auto where = [&] { return parentPlace ? parentPlace->Text() : fileWhere; };
    if (!node.is_object()) Fail(where(), "an object node must be a JSON object");
    NodeMembers members;
    if (const std::string* unknown = template_node::FindMembers(node, members))
        Fail(where(), "unknown key '" + *unknown + "'");
    if (const json* path = members.templatePath) {
        if (members.components || members.children)
            Fail(where(), "a template instance cannot add components or children");
        GameObject& object = BuildTemplate(ReadText(*path, "template", where), parent, stack);
        ApplyNodeBasics(members, object, where);
        return object;
    }

    const json* nameValue = members.name;
    std::string name = nameValue ? ReadText(*nameValue, "name", where) : kDefaultObjectName;
    auto owned = std::unique_ptr<GameObject>(new GameObject(engine_, std::move(name)));
    GameObject& object = *owned;
    object.building_ = true;
    object.parent_ = parent;
    if (parent) {
        parent->children_.push_back(std::move(owned));
    } else {
        engine_.AdoptRoot(std::move(owned));
    }
    ApplyNodeBasics(members, object, where);
    if (!unit.places) unit.places.emplace();
    const NodePlace& here = unit.places->emplace_back(NodePlace{parentPlace, &fileWhere, object.Name()});

    if (const json* components = members.components) {
        if (!components->is_array()) Fail(here.Text(), "'components' must be a list");
        for (std::size_t i = 0; i < components->size(); ++i) {
            const json& entry = (*components)[i];
            const json* typeValue = entry.is_object() ? Member(entry, "type") : nullptr;
            if (!typeValue || !typeValue->is_string())
                Fail(ComponentPlace(here.Text(), i), "a component needs a \"type\" text");
            const std::string& type = typeValue->get_ref<const std::string&>();
            auto component = engine_.Components().Create(type);
            if (!component) Fail(ComponentPlace(here.Text(), i), "unknown component type '" + type + "'");
            Component& ref = *component;
            object.Attach(std::move(component), type);
            if (const json* enabled = Member(entry, "enabled")) {
                if (!enabled->is_boolean()) Fail(ComponentPlace(here.Text(), i), "'enabled' must be true or false");
                ref.enabled_ = enabled->get<bool>();
            }
            unit.pending.push_back({&ref, &entry, nullptr, &here, nullptr, i, type});
        }
    }
    if (const json* children = members.children) {
        if (!children->is_array()) Fail(here.Text(), "'children' must be a list");
        if (++unit.depth > kMaxNodeDepth) Fail(here.Text(), "objects nested too deeply");
        for (const auto& child : *children) BuildNode(child, &object, unit, stack, fileWhere, &here);
        --unit.depth;
    }
    return object;
}

namespace {
// What ApplyNodeBasics sets after the name, from a compiled node.
void ApplyCompiledBasics(const CompiledNode& node, GameObject& object) {
    if (node.tag) object.SetTag(*node.tag);
    if (node.position) object.SetLocalPosition(*node.position);
    if (node.rotation) object.SetLocalEulerAngles(*node.rotation);
    if (node.scale) object.SetLocalScale(*node.scale);
    if (node.active) object.SetActive(*node.active);
}
}  // namespace

// The same objects, components, calls and order as BuildNode makes of the
// node's JSON, with what that reads and checks already done.
GameObject& TemplateLibrary::BuildCompiled(const CompiledNode& node, GameObject* parent, Unit& unit, Stack& stack) {
    if (node.templatePath) {
        GameObject& object = BuildTemplate(*node.templatePath, parent, stack);
        if (node.name) object.SetName(*node.name);
        ApplyCompiledBasics(node, object);
        return object;
    }

    auto owned = std::unique_ptr<GameObject>(new GameObject(engine_, node.name ? *node.name : kDefaultObjectName));
    GameObject& object = *owned;
    object.building_ = true;
    object.parent_ = parent;
    object.components_.reserve(node.components.size());
    object.children_.reserve(node.children.size());
    if (parent) {
        parent->children_.push_back(std::move(owned));
    } else {
        engine_.AdoptRoot(std::move(owned));
    }
    // The name was given when made.
    ApplyCompiledBasics(node, object);

    for (std::size_t i = 0; i < node.components.size(); ++i) {
        const CompiledComponent& entry = node.components[i];
        // A type not registered when the file was compiled may have been since.
        auto component = entry.factory ? (*entry.factory)() : engine_.Components().Create(entry.type);
        if (!component)
            Fail(ComponentPlace(PlaceOf(node, *unit.fileWhere), i),
                 "unknown component type '" + std::string(entry.type) + "'");
        Component& ref = *component;
        object.Attach(std::move(component), entry.type);
        if (entry.enabled) ref.enabled_ = *entry.enabled;
        unit.pending.push_back(
            {&ref, entry.entry, entry.fields ? &*entry.fields : nullptr, nullptr, &node, i, entry.type});
    }
    if (!node.children.empty()) {
        // The compiled file was checked not to go deeper than building allows.
        for (const CompiledNode& child : node.children) BuildCompiled(child, &object, unit, stack);
    }
    return object;
}

GameObject& TemplateLibrary::BuildTemplate(std::string_view path, GameObject* parent, Stack& stack) {
    if (std::find(stack.begin(), stack.end(), path) != stack.end())
        throw TemplateError(FileOf(path) + ": the template contains itself");
    if (stack.size() >= kMaxNesting) throw TemplateError(FileOf(path) + ": templates nested too deeply");
    const Cached& cached = Cache(path);
    stack.push_back(path);
    Unit unit;
    unit.fileWhere = &cached.where;
    GameObject* root = nullptr;
    if (const CompiledTemplate* compiled = cached.compiled.get()) {
        unit.pending.reserve(compiled->ComponentCount());
        root = &BuildCompiled(compiled->Roots().front(), parent, unit, stack);
    } else {
        root = &BuildNode(cached.data, parent, unit, stack, cached.where, nullptr);
    }
    unit.roots.push_back(root);
    ApplyFields(unit);
    stack.pop_back();
    return *root;
}

void TemplateLibrary::ApplyFields(Unit& unit) {
    auto resolve = [&unit](const std::string& path) -> GameObject* {
        if (!unit.isScene) {
            GameObject* root = unit.roots.front();
            return path.empty() || path == "." ? root : root->Find(path);
        }
        const auto slash = path.find('/');
        const std::string first = path.substr(0, slash);
        for (GameObject* root : unit.roots) {
            if (root->Name() != first) continue;
            if (slash == std::string::npos) return root;
            if (GameObject* found = root->Find(path.substr(slash + 1))) return found;
        }
        return nullptr;
    };
    const JsonFieldReader::Resolve resolver = resolve;
    const JsonFieldReader::TemplateExists exists = [this](const std::string& path) { return Exists(path); };
    for (const auto& pending : unit.pending) {
        auto where = [&pending, &unit] {
            const std::string place = pending.node ? PlaceOf(*pending.node, *unit.fileWhere) : pending.place->Text();
            return ComponentPlace(place, pending.index) + " (" + std::string(pending.type) + ")";
        };
        if (pending.fields) {
            JsonFieldReader reader(*pending.fields, where, resolver, exists);
            pending.component->VisitFields(reader);
            reader.CheckAllUsed();
        } else {
            JsonFieldReader reader(*pending.entry, where, resolver, exists);
            pending.component->VisitFields(reader);
            reader.CheckAllUsed();
        }
    }
    unit.pending.clear();
    unit.places.reset();
}

// Ends the build of a finished tree: set-up calls are allowed from here on.
void TemplateLibrary::FinishBuilding(GameObject& object) {
    object.building_ = false;
    for (int i = 0; i < object.ChildCount(); ++i) FinishBuilding(*object.Child(i));
}

GameObject& TemplateLibrary::Instantiate(std::string_view path, GameObject* parent) {
    Stack stack;
    const std::size_t rootsBefore = engine_.roots_.size();
    const int childrenBefore = parent ? parent->ChildCount() : 0;
    try {
        GameObject& root = BuildTemplate(path, parent, stack);
        FinishBuilding(root);
        if (root.ActiveInHierarchy()) engine_.Activate(root);
        return root;
    } catch (...) {
        // Throw away what was built; nothing of it was set up.
        if (parent) {
            while (parent->ChildCount() > childrenBefore) parent->children_.pop_back();
        } else {
            while (engine_.roots_.size() > rootsBefore) engine_.roots_.pop_back();
        }
        throw;
    }
}

std::vector<GameObject*> TemplateLibrary::BuildScene(const json& scene, std::string_view file) {
    Stack stack;
    Unit unit;
    unit.isScene = true;
    const std::size_t rootsBefore = engine_.roots_.size();
    // Only a scene of the cache is compiled: another JSON could be anything by the next time.
    const CompiledTemplate* compiled = nullptr;
    for (const auto& cachedScene : scenes_) {
        if (cachedScene.second.data.get() == &scene) compiled = cachedScene.second.compiled.get();
    }
    try {
        const json& objects = scene.at("objects");
        const std::string fileWhere = std::string(file) + ": ";
        unit.fileWhere = &fileWhere;
        if (compiled) {
            unit.roots.reserve(compiled->Roots().size());
            unit.pending.reserve(compiled->ComponentCount());
            for (const CompiledNode& root : compiled->Roots())
                unit.roots.push_back(&BuildCompiled(root, nullptr, unit, stack));
        } else {
            for (std::size_t i = 0; i < objects.size(); ++i) {
                unit.roots.push_back(&BuildNode(objects[i], nullptr, unit, stack, fileWhere, nullptr));
            }
        }
        ApplyFields(unit);
    } catch (...) {
        while (engine_.roots_.size() > rootsBefore) engine_.roots_.pop_back();
        throw;
    }
    for (GameObject* root : unit.roots) FinishBuilding(*root);
    for (GameObject* root : unit.roots) {
        if (root->ActiveInHierarchy()) engine_.Activate(*root);
    }
    return unit.roots;
}

}  // namespace engine
