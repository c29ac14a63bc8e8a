#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/FieldEntry.h"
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

    // `resolve` and `templateExists` are the caller's, and outlive the reader.
    JsonFieldReader(const nlohmann::json& entry, Where where, const Resolve& resolve,
                    const TemplateExists& templateExists);
    // An entry laid out ahead; values read are kept in it for the next reader.
    JsonFieldReader(const FieldEntry& entry, Where where, const Resolve& resolve, const TemplateExists& templateExists);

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
    // The value of a key a field took, and where a value read from it is kept (null: nowhere).
    struct Found {
        const nlohmann::json* value = nullptr;
        FieldEntry::Kept* kept = nullptr;
    };
    // Inline: a component's every field asks, and the answer is nearly always
    // settled by the laid-out entry's table at once.
    Found Take(std::string_view name) {
        if (prepared_) {
            const int candidate = prepared_->Candidate(name);
            if (candidate == FieldEntry::kNone) return {};
            if (candidate != FieldEntry::kSeveral) {
                const auto at = static_cast<std::size_t>(candidate);
                if (keys_[at].key != name) return {};
                takenKeys_ |= std::uint64_t{1} << at;
                return {keys_[at].value, &prepared_->KeptFor(at)};
            }
        }
        return TakeAmongAll(name);
    }
    Found TakeAmongAll(std::string_view name);
    [[noreturn]] void Fail(std::string_view name, const std::string& problem) const;
    int ReadInt(std::string_view name, const nlohmann::json& v) const;
    float ReadFloat(std::string_view name, const nlohmann::json& v) const;
    std::string ReadString(std::string_view name, const nlohmann::json& v) const;
    Handle<GameObject> ReadRef(std::string_view name, const nlohmann::json& v) const;
    template <class T, class Read>
    void ReadKept(std::string_view name, T& value, Read read);

    const nlohmann::json* entry_ = nullptr;  // null for an entry laid out ahead
    Where where_;
    const Resolve& resolve_;
    const TemplateExists& templateExists_;
    // Entries set a few of a component's dozens of fields: their members are
    // laid out once, and each field asked for is looked for among them by
    // length first, instead of through the tree of the JSON object.
    static constexpr std::size_t kFlatMembers = 16;
    // An entry of the file's JSON, laid out here (made only for one).
    std::optional<std::array<FieldEntry::Key, kFlatMembers>> flat_;
    const FieldEntry::Key* keys_ = nullptr;  // flat_, or the entry laid out ahead
    const FieldEntry* prepared_ = nullptr;
    std::size_t keyCount_ = 0;
    bool isFlat_ = false;
    std::uint64_t keyLengths_ = 0;
    std::uint64_t takenKeys_ = 0;               // one bit per key of keys_
    std::vector<const nlohmann::json*> taken_;  // the values some field took, for a larger entry
};

// Reads "#rrggbb" or "#rrggbbaa"; nothing if malformed.
bool ParseHexColor(std::string_view text, Color& out);

}  // namespace engine
