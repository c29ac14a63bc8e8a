/*
 * Turns the JSON of one node into pointers to its known members and into vectors for its
 * placement. FindMembers and Member hand out pointers into the node itself, so they hold only
 * while that JSON lives unchanged. RotationOf and ScaleOf build on VecOf and change just the cases
 * where its defaults do not suit them.
 */
#include "engine/scene/TemplateNode.h"

#include <algorithm>
#include <iterator>

namespace engine::template_node {

using nlohmann::json;

namespace {

struct Key {
    std::string_view key;
    const json* Members::*member;
};
constexpr Key kKeys[] = {
    {"name", &Members::name},
    {"tag", &Members::tag},
    {"active", &Members::active},
    {"position", &Members::position},
    {"rotation", &Members::rotation},
    {"scale", &Members::scale},
    {"components", &Members::components},
    {"children", &Members::children},
    {"template", &Members::templatePath},
};

}  // namespace

// The node must be a JSON object, or get_ref throws. Members the node lacks keep what `out` held
// before.
const std::string* FindMembers(const json& node, Members& out) {
    // A member as a pair, not a structured binding: the browser build's
    // compiler cannot capture a binding in the lambda.
    for (const auto& member : node.get_ref<const json::object_t&>()) {
        const std::string& key = member.first;
        const auto known = std::find_if(std::begin(kKeys), std::end(kKeys), [&](const Key& k) { return k.key == key; });
        // Stops at once, so `out` may be only partly filled when a key is returned.
        if (known == std::end(kKeys)) return &key;
        out.*(known->member) = &member.second;
    }
    return nullptr;
}

const json* Member(const json& node, std::string_view key) {
    for (const auto& member : node.get_ref<const json::object_t&>()) {
        if (member.first == key) return &member.second;
    }
    return nullptr;
}

std::optional<Vec3> VecOf(const json& v) {
    if (v.is_number()) return Vec3{v.get<float>(), v.get<float>(), 1.0f};
    // The size test also turns away an empty array.
    if (!v.is_array() || v.size() < 2 || v.size() > 3 ||
        !std::all_of(v.begin(), v.end(), [](const json& n) { return n.is_number(); }))
        return std::nullopt;
    return Vec3{v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : 0.0f};
}

std::optional<Vec3> RotationOf(const json& v) {
    // Taken before VecOf, which would read 90 as (90, 90, 1) instead of (0, 0, 90).
    if (v.is_number()) return Vec3{0, 0, v.get<float>()};
    return VecOf(v);
}

std::optional<Vec3> ScaleOf(const json& v) {
    std::optional<Vec3> s = VecOf(v);
    // VecOf gives [2, 3] a z of 0, which would flatten the object; a single number already has z
    // 1.
    if (s && v.is_array() && v.size() == 2) s->z = 1;
    return s;
}

}  // namespace engine::template_node
