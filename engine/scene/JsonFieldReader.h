#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/FieldVisitor.h"

namespace engine {

// Fills a component's fields from its entry in a data file. Fields missing from
// the entry keep their defaults; a value of the wrong kind, a reference that
// names nothing and a key the component does not have are errors.
class JsonFieldReader final : public FieldVisitor {
public:
    using Resolve = std::function<GameObject*(const std::string& path)>;
    using TemplateExists = std::function<bool(const std::string& path)>;
    // Names the entry for a message; asked only when something is wrong.
    using Where = std::function<std::string()>;

    JsonFieldReader(const nlohmann::json& entry, Where where, Resolve resolve, TemplateExists templateExists);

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

    // Throws TemplateError for keys of the entry that no field took.
    void CheckAllUsed() const;

private:
    const nlohmann::json* Take(std::string_view name);
    [[noreturn]] void Fail(std::string_view name, const std::string& problem) const;
    int ReadInt(std::string_view name, const nlohmann::json& v) const;
    float ReadFloat(std::string_view name, const nlohmann::json& v) const;
    std::string ReadString(std::string_view name, const nlohmann::json& v) const;
    Handle<GameObject> ReadRef(std::string_view name, const nlohmann::json& v) const;

    const nlohmann::json& entry_;
    Where where_;
    Resolve resolve_;
    TemplateExists templateExists_;
    // Entries set a few of a component's dozens of fields: their members are
    // laid out here once, and each field asked for is looked for among them by
    // length first, instead of through the tree of the JSON object.
    static constexpr std::size_t kFlatMembers = 16;
    struct Member {
        std::string_view key;
        const nlohmann::json* value = nullptr;
        bool taken = false;
    };
    std::array<Member, kFlatMembers> flat_;
    std::size_t flatCount_ = 0;
    bool isFlat_ = false;
    // One bit per key length of the flat members (the last bit for every long one).
    std::uint64_t keyLengths_ = 0;
    static constexpr std::uint64_t LengthBit(std::size_t length) { return std::uint64_t{1} << (length < 63 ? length : 63); }
    std::vector<const nlohmann::json*> taken_;  // the values some field took, for a larger entry
};

// Reads "#rrggbb" or "#rrggbbaa"; nothing if malformed.
bool ParseHexColor(std::string_view text, Color& out);

}  // namespace engine
