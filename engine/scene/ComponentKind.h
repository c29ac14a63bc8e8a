#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

namespace engine {

// What the engine knows about one class of component: its registered name,
// and which types a component of the class is, as dynamic_cast answers.
// Looking a component up by type asks that of every component it passes,
// and a dynamic_cast that fails walks the class's whole ancestry comparing
// type names; the answer depends on the class alone, so each question is
// asked once per class and remembered here.
class ComponentKind {
public:
    explicit ComponentKind(const std::type_info& type) : type_(type) {}
    ComponentKind(const ComponentKind&) = delete;
    ComponentKind& operator=(const ComponentKind&) = delete;

    const std::type_info& Type() const { return type_; }
    // Null when the class is not registered.
    const std::string* RegisteredName() const { return registeredName_; }
    void SetRegisteredName(const std::string* name) { registeredName_ = name; }

    enum class Answer : std::uint8_t { kUnknown, kNo, kYes };
    // Whether the class is (derives from) `target`, if already asked; for a
    // yes, also how far the target part of such a component lies from its
    // Component part (a class beside Component, such as an interface, is not
    // reached by a static_cast).
    struct Known {
        Answer answer = Answer::kUnknown;
        std::ptrdiff_t offset = 0;
    };
    Known Is(const std::type_info& target) const {
        // The class itself derives from Component, and is reached by a static_cast.
        if (&target == &type_) return {Answer::kYes, 0};
        if (answers_.empty()) return {};
        for (std::size_t i = Home(&target);; i = (i + 1) & (answers_.size() - 1)) {
            const Entry& e = answers_[i];
            if (e.target == &target) return e.known;
            if (!e.target) return {};
        }
    }
    void Learn(const std::type_info& target, Known known) const;

private:
    struct Entry {
        const std::type_info* target = nullptr;
        Known known;
    };
    // Open addressing by the address of the target's type record; the table
    // is a power of two in size and never more than half full.
    std::size_t Home(const std::type_info* target) const {
        const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(target));
        return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> 40) & (answers_.size() - 1);
    }
    void Place(const std::type_info* target, Known known) const;

    const std::type_info& type_;
    const std::string* registeredName_ = nullptr;
    mutable std::vector<Entry> answers_;
    mutable std::size_t known_ = 0;
};

}  // namespace engine
