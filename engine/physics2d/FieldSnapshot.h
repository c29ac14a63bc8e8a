#pragma once
#include <string>
#include <vector>

#include "engine/scene/FieldVisitor.h"

namespace engine {

// Notes the values a component's fields have, so that a visit that changed
// nothing (a state dump) can be told from one that did (a data file).
class FieldSnapshot final : public FieldVisitor {
public:
    void Field(std::string_view name, int& value) override;
    void Field(std::string_view name, float& value) override;
    void Field(std::string_view name, bool& value) override;
    void Field(std::string_view name, std::string& value) override;
    void Field(std::string_view name, Vec3& value) override;
    void Field(std::string_view name, Color& value) override;
    void Field(std::string_view name, Handle<GameObject>& value) override;
    void Field(std::string_view name, TemplateRef& value) override;
    void Field(std::string_view name, std::vector<int>& value) override;
    void Field(std::string_view name, std::vector<float>& value) override;
    void Field(std::string_view name, std::vector<std::string>& value) override;
    void Field(std::string_view name, std::vector<Handle<GameObject>>& value) override;
    void Field(std::string_view name, std::vector<CallTarget>& value) override;
    using FieldVisitor::Field;

    bool SameAs(const FieldSnapshot& other) const { return numbers_ == other.numbers_ && texts_ == other.texts_; }

private:
    std::vector<double> numbers_;
    std::vector<std::string> texts_;
};

}  // namespace engine
