/*
 * Collects a component's fields into one JSON object, keyed by field name. The component is
 * visited first, each Field call adding a member to out_, and Take then hands over the result. The
 * output is not input for JsonFieldReader: a reference is written as a bare name, where the reader
 * expects an object with "ref".
 */
#pragma once
#include <nlohmann/json.hpp>

#include "engine/scene/FieldVisitor.h"

namespace engine {

// Prints a component's fields as JSON, for state dumps. References print as
// the referenced object's name, or null when it is gone.
class JsonFieldWriter final : public FieldVisitor {
public:
    void Field(std::string_view name, int& value) override { out_[std::string(name)] = value; }
    void Field(std::string_view name, float& value) override { out_[std::string(name)] = value; }
    void Field(std::string_view name, bool& value) override { out_[std::string(name)] = value; }
    void Field(std::string_view name, std::string& value) override { out_[std::string(name)] = value; }
    void Field(std::string_view name, Vec3& value) override;
    void Field(std::string_view name, Color& value) override;
    void Field(std::string_view name, Handle<GameObject>& value) override;
    void Field(std::string_view name, TemplateRef& value) override { out_[std::string(name)] = value.path; }
    void Field(std::string_view name, std::vector<int>& value) override { out_[std::string(name)] = value; }
    void Field(std::string_view name, std::vector<float>& value) override { out_[std::string(name)] = value; }
    void Field(std::string_view name, std::vector<std::string>& value) override { out_[std::string(name)] = value; }
    void Field(std::string_view name, std::vector<Handle<GameObject>>& value) override;
    void Field(std::string_view name, std::vector<CallTarget>& value) override;
    using FieldVisitor::Field;

    // Moves the object out, so call it once, after the last field.
    nlohmann::json Take() { return std::move(out_); }

private:
    // Starts as an object, so a component without fields prints as {} and not as null.
    nlohmann::json out_ = nlohmann::json::object();
};

}  // namespace engine
