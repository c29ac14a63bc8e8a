/*
 * Flattens visited fields into two lists, numbers as doubles and texts as strings, leaving the
 * visited values alone. Names are not kept, so SameAs compares by position: both snapshots must
 * come from the same visiting order, as in Collider2D::VisitFields, which calls VisitAll before
 * and after the real visit. The overloads for lists write the length ahead of the elements.
 */
#include "engine/physics2d/FieldSnapshot.h"

#include "engine/scene/GameObject.h"  // complete, for the handle overload's constraint

namespace engine {

void FieldSnapshot::Field(std::string_view, int& value) {
    numbers_.push_back(value);
}
void FieldSnapshot::Field(std::string_view, float& value) {
    numbers_.push_back(value);
}
void FieldSnapshot::Field(std::string_view, bool& value) {
    numbers_.push_back(value ? 1 : 0);
}
void FieldSnapshot::Field(std::string_view, std::string& value) {
    texts_.push_back(value);
}

void FieldSnapshot::Field(std::string_view, Vec3& value) {
    numbers_.insert(numbers_.end(), {value.x, value.y, value.z});
}

void FieldSnapshot::Field(std::string_view, Color& value) {
    numbers_.insert(numbers_.end(), {value.r, value.g, value.b, value.a});
}

void FieldSnapshot::Field(std::string_view, Handle<GameObject>& value) {
    // Both parts count: a handle with the same index but another generation is a change.
    numbers_.insert(numbers_.end(),
                    {static_cast<double>(value.Id().index), static_cast<double>(value.Id().generation)});
}

void FieldSnapshot::Field(std::string_view, TemplateRef& value) {
    texts_.push_back(value.path);
}

void FieldSnapshot::Field(std::string_view, std::vector<int>& value) {
    // Without the length, neighbouring lists {1}, {2, 3} and {1, 2}, {3} would look the same.
    numbers_.push_back(static_cast<double>(value.size()));
    numbers_.insert(numbers_.end(), value.begin(), value.end());
}

void FieldSnapshot::Field(std::string_view, std::vector<float>& value) {
    numbers_.push_back(static_cast<double>(value.size()));
    numbers_.insert(numbers_.end(), value.begin(), value.end());
}

void FieldSnapshot::Field(std::string_view, std::vector<std::string>& value) {
    // The length goes to the numbers and the strings to the texts; SameAs needs both to match.
    numbers_.push_back(static_cast<double>(value.size()));
    texts_.insert(texts_.end(), value.begin(), value.end());
}

void FieldSnapshot::Field(std::string_view name, std::vector<Handle<GameObject>>& value) {
    numbers_.push_back(static_cast<double>(value.size()));
    for (auto& h : value) Field(name, h);
}

void FieldSnapshot::Field(std::string_view name, std::vector<CallTarget>& value) {
    numbers_.push_back(static_cast<double>(value.size()));
    for (auto& call : value) {
        Field(name, call.target);
        texts_.push_back(call.operation);
    }
}

}  // namespace engine
