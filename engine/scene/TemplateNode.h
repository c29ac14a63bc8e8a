#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

// How the members of one node of a template or scene file read; shared by the
// build from the file's JSON and by the compiled form made from it once.
namespace template_node {

// The members a node may have, found in one walk over its keys: a node is
// read for a dozen of them, and every copy of a template reads all its nodes.
struct Members {
    const nlohmann::json* name = nullptr;
    const nlohmann::json* tag = nullptr;
    const nlohmann::json* active = nullptr;
    const nlohmann::json* position = nullptr;
    const nlohmann::json* rotation = nullptr;
    const nlohmann::json* scale = nullptr;
    const nlohmann::json* components = nullptr;
    const nlohmann::json* children = nullptr;
    const nlohmann::json* templatePath = nullptr;
};

// The first key that is none of a node's, or null when all are known.
const std::string* FindMembers(const nlohmann::json& node, Members& out);

// A member of an object by name, or null. Nodes have a handful of keys: a look
// that compares lengths first beats the tree's comparisons of whole texts.
const nlohmann::json* Member(const nlohmann::json& node, std::string_view key);

// A placement value: a number k is (k, k, 1); [x, y] and [x, y, z] as given,
// z 0 when left out. Nothing when the value is none of these.
std::optional<Vec3> VecOf(const nlohmann::json& v);

// The value of "rotation": a number turns about z alone.
std::optional<Vec3> RotationOf(const nlohmann::json& v);

// The value of "scale": [x, y] keeps z at 1.
std::optional<Vec3> ScaleOf(const nlohmann::json& v);

// A file's deepest objects: deeper trees of children than this are not
// something anyone draws; a file that has them would only run the builder out of stack.
constexpr int kMaxNodeDepth = 64;

}  // namespace template_node
}  // namespace engine
