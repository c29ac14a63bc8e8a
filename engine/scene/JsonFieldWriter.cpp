/*
 * Stores vectors, colors and object references as JSON values under the field's name, replacing
 * any value already there.
 */
#include "engine/scene/JsonFieldWriter.h"

#include "engine/scene/GameObject.h"

namespace engine {

namespace {
// An empty handle becomes null; it is tested before being followed.
nlohmann::json NameOf(const Handle<GameObject>& h) {
    return h ? nlohmann::json(h->Name()) : nlohmann::json(nullptr);
}
}  // namespace

void JsonFieldWriter::Field(std::string_view name, Vec3& v) {
    out_[std::string(name)] = {v.x, v.y, v.z};
}

void JsonFieldWriter::Field(std::string_view name, Color& c) {
    out_[std::string(name)] = {c.r, c.g, c.b, c.a};
}

void JsonFieldWriter::Field(std::string_view name, Handle<GameObject>& value) {
    out_[std::string(name)] = NameOf(value);
}

void JsonFieldWriter::Field(std::string_view name, std::vector<Handle<GameObject>>& value) {
    // Created as an array so that an empty vector is written as [], not null.
    auto list = nlohmann::json::array();
    for (const auto& h : value) list.push_back(NameOf(h));
    out_[std::string(name)] = std::move(list);
}

void JsonFieldWriter::Field(std::string_view name, std::vector<CallTarget>& value) {
    auto list = nlohmann::json::array();
    // Pairs led by a text form an object: {"target": "Door", "call": "Open"}.
    for (const auto& call : value) list.push_back({{"target", NameOf(call.target)}, {"call", call.operation}});
    out_[std::string(name)] = std::move(list);
}

}  // namespace engine
