#include "engine/scene/TemplateLibrary.h"

#include <algorithm>
#include <deque>
#include <iterator>
#include <string_view>

#include "engine/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/JsonFieldReader.h"

namespace engine {

using nlohmann::json;

namespace {

constexpr std::size_t kMaxNesting = 32;
// Deeper trees of children than this are not something anyone draws; a file
// that has them would only run the builder out of stack.
constexpr int kMaxNodeDepth = 64;

// The members a node may have, found in one walk over its keys: a node is
// read for a dozen of them, and every copy of a template reads all its nodes.
struct NodeMembers {
    const json* name = nullptr;
    const json* tag = nullptr;
    const json* active = nullptr;
    const json* position = nullptr;
    const json* rotation = nullptr;
    const json* scale = nullptr;
    const json* components = nullptr;
    const json* children = nullptr;
    const json* templatePath = nullptr;
};

struct NodeKey {
    std::string_view key;
    const json* NodeMembers::*member;
};
constexpr NodeKey kNodeKeys[] = {
    {"name", &NodeMembers::name},         {"tag", &NodeMembers::tag},
    {"active", &NodeMembers::active},     {"position", &NodeMembers::position},
    {"rotation", &NodeMembers::rotation}, {"scale", &NodeMembers::scale},
    {"components", &NodeMembers::components}, {"children", &NodeMembers::children},
    {"template", &NodeMembers::templatePath},
};

// The first key that is none of a node's, or null when all are known.
const std::string* FindNodeMembers(const json& node, NodeMembers& out) {
    // A member as a pair, not a structured binding: the browser build's
    // compiler cannot capture a binding in the lambda.
    for (const auto& member : node.get_ref<const json::object_t&>()) {
        const std::string& key = member.first;
        const auto known =
            std::find_if(std::begin(kNodeKeys), std::end(kNodeKeys), [&](const NodeKey& k) { return k.key == key; });
        if (known == std::end(kNodeKeys)) return &key;
        out.*(known->member) = &member.second;
    }
    return nullptr;
}

// A member of a node by name, or null. Nodes have a handful of keys: a look
// that compares lengths first beats the tree's comparisons of whole texts.
const json* Member(const json& node, std::string_view key) {
    for (const auto& [name, value] : node.get_ref<const json::object_t&>()) {
        if (name == key) return &value;
    }
    return nullptr;
}

[[noreturn]] void Fail(const std::string& where, const std::string& problem) { throw TemplateError(where + ": " + problem); }

// `where` names the node for a message (a callable giving the text): only
// asked for when something is wrong.
template <class Where>
Vec3 ReadVec(const json& v, const Where& where, const char* key) {
    if (v.is_number()) return {v.get<float>(), v.get<float>(), 1.0f};
    if (!v.is_array() || v.size() < 2 || v.size() > 3 || !std::all_of(v.begin(), v.end(), [](const json& n) { return n.is_number(); }))
        Fail(where(), std::string("'") + key + "' must be [x, y] or [x, y, z]");
    return {v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : 0.0f};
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
    if (const json* v = node.position) object.SetLocalPosition(ReadVec(*v, where, "position"));
    if (const json* r = node.rotation) {
        if (r->is_number()) {
            object.SetLocalEulerAngles({0, 0, r->get<float>()});
        } else {
            object.SetLocalEulerAngles(ReadVec(*r, where, "rotation"));
        }
    }
    if (const json* v = node.scale) {
        Vec3 s = ReadVec(*v, where, "scale");
        if (v->is_array() && v->size() == 2) s.z = 1;
        object.SetLocalScale(s);
    }
    if (const json* v = node.active) {
        if (!v->is_boolean()) Fail(where(), "'active' must be true or false");
        object.SetActive(v->get<bool>());
    }
}

}  // namespace

// Where a node is, for the messages of what is wrong with it: "<file>: Root/Child".
// Put together only when a message needs it; most builds never do.
struct NodePlace {
    const NodePlace* parent = nullptr;  // null at a file's root
    const std::string* fileWhere = nullptr;  // "<file>: ", at a file's root
    std::string name;

    std::string Text() const {
        const std::string where = parent ? parent->Text() : *fileWhere;
        const bool atFileRoot = where.size() >= 2 && where.compare(where.size() - 2, 2, ": ") == 0;
        return where + (atFileRoot ? "" : "/") + name;
    }
};

// One file being built: its root objects and the component fields still to read.
struct TemplateLibrary::Unit {
    std::vector<GameObject*> roots;
    bool isScene = false;
    int depth = 0;  // of the node being built, below the unit's root
    // Kept here because the fields of a node's components are read after the build.
    std::deque<NodePlace> places;
    struct Pending {
        Component* component;
        const json* entry;
        const NodePlace* place;  // of its node, in `places`
        std::size_t index;       // among the node's components
        std::string_view type;   // a text of the cached file
    };
    std::vector<Pending> pending;
};

namespace {

// Only asked for when something is wrong: every component of every copy
// would otherwise pay for a text nobody reads.
std::string ComponentPlace(const std::string& place, std::size_t index) {
    return place + ": components[" + std::to_string(index) + "]";
}

std::string ReadAheadKey(const std::filesystem::path& file) {
    return file.lexically_normal().string();
}

std::optional<json> ReadJson(const std::filesystem::path& file) {
    auto text = ReadFile(file);
    if (!text) return std::nullopt;
    return json::parse(*text, nullptr, false);
}

}  // namespace

TemplateLibrary::TemplateLibrary(Engine& engine) : engine_(engine) {}
TemplateLibrary::~TemplateLibrary() = default;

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

const json& TemplateLibrary::Load(std::string_view path) { return Cache(path).data; }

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
    return cache_.emplace(std::string(path), Cached{std::move(data), file + ": "}).first->second;
}

const json& TemplateLibrary::LoadScene(std::string_view name, std::string* fileOut) {
    const std::string path = "Scenes/" + std::string(name);
    const std::string file = FileOf(path);
    if (fileOut) *fileOut = file;
    if (auto it = scenes_.find(name); it != scenes_.end()) return it->second;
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
    return scenes_.emplace(std::string(name), std::move(data)).first->second;
}

void TemplateLibrary::Preload(const json& data, std::string_view file) {
    if (preloadedScenes_.count(&data)) return;
    std::vector<std::string> stack;
    PreloadNode(data, file, stack, 0);
    for (const auto& scene : scenes_) {
        if (&scene.second == &data) preloadedScenes_.insert(&data);
    }
}

// Follows the same references as building does, with the same limits, so a
// template that names itself is an error here too rather than a recursion without end.
void TemplateLibrary::PreloadNode(const json& data, std::string_view file, std::vector<std::string>& stack,
                                  int depth) {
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

GameObject& TemplateLibrary::BuildNode(const json& node, GameObject* parent, Unit& unit, std::vector<std::string>& stack,
                                       const std::string& fileWhere, const NodePlace* parentPlace) {
    // The parent's place, or the file's at its root; only asked for when something is wrong.
    auto where = [&] { return parentPlace ? parentPlace->Text() : fileWhere; };
    if (!node.is_object()) Fail(where(), "an object node must be a JSON object");
    NodeMembers members;
    if (const std::string* unknown = FindNodeMembers(node, members)) Fail(where(), "unknown key '" + *unknown + "'");
    if (const json* path = members.templatePath) {
        if (members.components || members.children)
            Fail(where(), "a template instance cannot add components or children");
        GameObject& object = BuildTemplate(ReadText(*path, "template", where), parent, stack);
        ApplyNodeBasics(members, object, where);
        return object;
    }

    const json* nameValue = members.name;
    std::string name = nameValue ? ReadText(*nameValue, "name", where) : "GameObject";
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
    const NodePlace& here = unit.places.emplace_back(NodePlace{parentPlace, &fileWhere, object.Name()});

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
            unit.pending.push_back({&ref, &entry, &here, i, type});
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

GameObject& TemplateLibrary::BuildTemplate(std::string_view path, GameObject* parent, std::vector<std::string>& stack) {
    if (std::find(stack.begin(), stack.end(), path) != stack.end())
        throw TemplateError(FileOf(path) + ": the template contains itself");
    if (stack.size() >= kMaxNesting) throw TemplateError(FileOf(path) + ": templates nested too deeply");
    const Cached& cached = Cache(path);
    stack.emplace_back(path);
    Unit unit;
    GameObject& root = BuildNode(cached.data, parent, unit, stack, cached.where, nullptr);
    unit.roots.push_back(&root);
    ApplyFields(unit);
    stack.pop_back();
    return root;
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
        JsonFieldReader reader(
            *pending.entry,
            [&pending] { return ComponentPlace(pending.place->Text(), pending.index) + " (" + std::string(pending.type) + ")"; },
            resolver, exists);
        pending.component->VisitFields(reader);
        reader.CheckAllUsed();
    }
    unit.pending.clear();
    unit.places.clear();
}

// Ends the build of a finished tree: set-up calls are allowed from here on.
void TemplateLibrary::FinishBuilding(GameObject& object) {
    object.building_ = false;
    for (int i = 0; i < object.ChildCount(); ++i) FinishBuilding(*object.Child(i));
}

GameObject& TemplateLibrary::Instantiate(std::string_view path, GameObject* parent) {
    std::vector<std::string> stack;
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
    std::vector<std::string> stack;
    Unit unit;
    unit.isScene = true;
    const std::size_t rootsBefore = engine_.roots_.size();
    try {
        const json& objects = scene.at("objects");
        const std::string fileWhere = std::string(file) + ": ";
        for (std::size_t i = 0; i < objects.size(); ++i) {
            unit.roots.push_back(&BuildNode(objects[i], nullptr, unit, stack, fileWhere, nullptr));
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
