/*
 * Fills a component's fields from its JSON entry, one Field call per name. Each call takes the key
 * it finds and marks it as taken, and CheckAllUsed, which must come after the last field, throws
 * for a key no field took. The entry is either plain JSON, searched in a flat array or in the
 * object's own map, or a laid-out FieldEntry that also keeps the values read for later copies. A
 * field the entry does not have keeps the value it had; a value of the wrong form throws a
 * TemplateError.
 */
#include "engine/scene/JsonFieldReader.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateLibrary.h"

namespace engine {

using nlohmann::json;

JsonFieldReader::JsonFieldReader(const json& entry, Where where, const Resolve& resolve,
                                 const TemplateExists& templateExists)
    : entry_(&entry), where_(std::move(where)), resolve_(resolve), templateExists_(templateExists) {
    if (!entry.is_object()) return;
    const auto& members = entry.get_ref<const json::object_t&>();
    // A larger entry stays in the object's own map: it is looked up there, and taken_ remembers
    // its values instead of the bits in takenKeys_.
    if (members.size() > kFlatMembers) return;
    // A member as a pair, not a structured binding: the browser build's
    // compiler cannot capture a binding in a lambda, and this stays uniform.
    auto& flat = flat_.emplace();
    for (const auto& member : members) {
        flat[keyCount_++] = {member.first, &member.second};
        keyLengths_ |= FieldEntry::LengthBit(member.first.size());
    }
    keys_ = flat.data();
    isFlat_ = true;
}

JsonFieldReader::JsonFieldReader(const FieldEntry& entry, Where where, const Resolve& resolve,
                                 const TemplateExists& templateExists)
    : where_(std::move(where)),
      resolve_(resolve),
      templateExists_(templateExists),
      keys_(entry.Keys()),
      prepared_(&entry),
      keyCount_(entry.KeyCount()),
      isFlat_(true),
      keyLengths_(entry.KeyLengths()) {}

// Components have dozens of fields and entries set a few: only the values found
// are remembered, not every name asked for.
JsonFieldReader::Found JsonFieldReader::TakeAmongAll(std::string_view name) {
    // With the keys "type" and "speed" the mask has bits 4 and 5 set. Asking for "hp" tests bit 2
    // and ends here without comparing any text. All lengths from 63 up share a bit, so a match
    // only means that the keys must be compared.
    if (isFlat_) {
        // Most fields asked for are not in the entry; few of them have the length of a key that is.
        if (!(keyLengths_ & FieldEntry::LengthBit(name.size()))) return {};
        for (std::size_t i = 0; i < keyCount_; ++i) {
            // The test for an empty name comes before front(), which may not be called on an empty
            // text.
            const FieldEntry::Key& member = keys_[i];
            // The first letters first: most keys of the same length differ there.
            if (member.key.size() == name.size() && (name.empty() || member.key.front() == name.front()) &&
                member.key == name) {
                takenKeys_ |= std::uint64_t{1} << i;
                return {member.value, prepared_ ? &prepared_->KeptFor(i) : nullptr};
            }
        }
        return {};
    }
    if (!entry_->is_object()) return {};
    const auto& members = entry_->get_ref<const json::object_t&>();
    auto it = members.find(name);
    if (it == members.end()) return {};
    // The address of the value stands for its key; CheckAllUsed looks for the same address in the
    // same object.
    taken_.push_back(&it->second);
    return {&it->second, nullptr};
}

void JsonFieldReader::Fail(std::string_view name, const std::string& problem) const {
    // Always throws, so callers need no return after it. The place is asked for only here, and
    // reading that succeeds does not pay for building its text.
    throw TemplateError(where_() + ": field '" + std::string(name) + "': " + problem);
}

void JsonFieldReader::CheckAllUsed() const {
    // True for the keys a field has to take; "type" and "enabled" may be left over without an
    // error.
    auto unused = [](std::string_view key) { return key != "type" && key != "enabled"; };
    // Settles the usual case without a loop. Field keys 0b110 with 0b010 taken leave 0b100, so the
    // loop below runs to find the name for the message.
    if (prepared_ && !(prepared_->FieldKeys() & ~takenKeys_)) return;
    if (isFlat_) {
        // In the object's order, as below.
        for (std::size_t i = 0; i < keyCount_; ++i) {
            const FieldEntry::Key& member = keys_[i];
            if (!(takenKeys_ & (std::uint64_t{1} << i)) && unused(member.key))
                throw TemplateError(where_() + ": no field named '" + std::string(member.key) + "'");
        }
        return;
    }
    for (const auto& [key, value] : entry_->items()) {
        if (!unused(key)) continue;
        if (std::find(taken_.begin(), taken_.end(), &value) == taken_.end())
            throw TemplateError(where_() + ": no field named '" + key + "'");
    }
}

// A value whose reading depends on the entry alone is read once per laid-out
// entry; every later copy is given what that reading made.
template <class T, class Read>
void JsonFieldReader::ReadKept(std::string_view name, T& value, Read read) {
    const Found found = Take(name);
    if (!found.value) return;
    if (found.kept) {
        // A slot nothing has been read into holds monostate, which is no T, so the first copy
        // falls through to the reading below.
        if (const T* kept = std::get_if<T>(found.kept)) {
            value = *kept;
            return;
        }
    }
    read(*found.value);
    // Reached only if read did not throw, so a failed value is not kept. What is stored must
    // depend on the JSON alone, which is why each reader has to set the whole value and not leave
    // part of the field's default in it.
    if (found.kept) *found.kept = value;
}

int JsonFieldReader::ReadInt(std::string_view name, const json& v) const {
    if (v.is_number_integer()) {
        // Read as a wider type first, so that 3000000000 is reported as out of range and not
        // wrapped into an int.
        const auto n = v.get<long long>();
        if (n < INT32_MIN || n > INT32_MAX) Fail(name, "integer out of range");
        return static_cast<int>(n);
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // A whole number written as a float is accepted: 3.0 gives 3, while 3.5 and 1e10 go on to
        // the error. The size test comes before the cast, which is undefined for a value an int
        // cannot hold.
        if (std::floor(d) == d && std::abs(d) < 2147483647.0) return static_cast<int>(d);
    }
    Fail(name, "expected an integer");
}

float JsonFieldReader::ReadFloat(std::string_view name, const json& v) const {
    if (!v.is_number()) Fail(name, "expected a number");
    return v.get<float>();
}

std::string JsonFieldReader::ReadString(std::string_view name, const json& v) const {
    if (!v.is_string()) Fail(name, "expected a text");
    return v.get<std::string>();
}

Handle<GameObject> JsonFieldReader::ReadRef(std::string_view name, const json& v) const {
    // An explicit null clears the reference, unlike a missing key, which leaves it alone.
    if (v.is_null()) return {};
    // Indexing a const JSON object requires the key to exist, so contains has to be asked before
    // v["ref"].
    if (!v.is_object() || !v.contains("ref") || !v["ref"].is_string())
        Fail(name, "expected {\"ref\": \"path\"} or null");
    const std::string path = v["ref"].get<std::string>();
    GameObject* found = resolve_(path);
    if (!found) Fail(name, "reference '" + path + "' names no object in this file");
    return found;
}

void JsonFieldReader::Field(std::string_view name, int& value) {
    ReadKept(name, value, [&](const json& v) { value = ReadInt(name, v); });
}

void JsonFieldReader::Field(std::string_view name, float& value) {
    ReadKept(name, value, [&](const json& v) { value = ReadFloat(name, v); });
}

void JsonFieldReader::Field(std::string_view name, bool& value) {
    ReadKept(name, value, [&](const json& v) {
        // Numbers are not taken for truth values: 0 and 1 are errors here.
        if (!v.is_boolean()) Fail(name, "expected true or false");
        value = v.get<bool>();
    });
}

void JsonFieldReader::Field(std::string_view name, std::string& value) {
    ReadKept(name, value, [&](const json& v) { value = ReadString(name, v); });
}

void JsonFieldReader::Field(std::string_view name, Vec3& value) {
    ReadKept(name, value, [&](const json& v) {
        if (!v.is_array() || v.size() < 2 || v.size() > 3) Fail(name, "expected [x, y] or [x, y, z]");
        value.x = ReadFloat(name, v[0]);
        value.y = ReadFloat(name, v[1]);
        // Two numbers set z to 0 and do not leave the old z, so the kept value is the same
        // whichever copy was read first.
        value.z = v.size() == 3 ? ReadFloat(name, v[2]) : 0.0f;
    });
}

bool ParseHexColor(std::string_view text, Color& out) {
    if (text.empty() || text.front() != '#') return false;
    text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return false;
    // Alpha stays at 1 when the text has only six digits.
    float parts[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < text.size() / 2; ++i) {
        int byte = 0;
        for (int k = 0; k < 2; ++k) {
            const char c = text[i * 2 + static_cast<std::size_t>(k)];
            int digit = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
            if (digit < 0) return false;
            // The first digit is the high one: "80" gives 8, then 8 * 16 + 0 = 128, which becomes
            // about 0.502.
            byte = byte * 16 + digit;
        }
        parts[i] = static_cast<float>(byte) / 255.0f;
    }
    // Written only once all digits are read, so a bad text leaves the caller's colour untouched.
    out = {parts[0], parts[1], parts[2], parts[3]};
    return true;
}

void JsonFieldReader::Field(std::string_view name, Color& value) {
    ReadKept(name, value, [&](const json& v) {
        if (v.is_string()) {
            if (!ParseHexColor(v.get_ref<const std::string&>(), value))
                Fail(name, "expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
            // Leaves only the lambda; ReadKept still stores the colour.
            return;
        }
        if (!v.is_array() || (v.size() != 3 && v.size() != 4)) Fail(name, "expected a colour");
        // Numbers in a list are used as they are, with no division by 255: full red is [1, 0, 0].
        value.r = ReadFloat(name, v[0]);
        value.g = ReadFloat(name, v[1]);
        value.b = ReadFloat(name, v[2]);
        value.a = v.size() == 4 ? ReadFloat(name, v[3]) : 1.0f;
    });
}

void JsonFieldReader::Field(std::string_view name, Handle<GameObject>& value) {
    if (const json* v = Take(name).value) value = ReadRef(name, *v);
}

void JsonFieldReader::Field(std::string_view name, TemplateRef& value) {
    const json* v = Take(name).value;
    if (!v) return;
    if (v->is_null()) {
        value = {};
        return;
    }
    std::string path = ReadString(name, *v);
    // Checked while the data is read, so a wrong path is reported with its field and place and not
    // when the template is first used.
    if (!templateExists_(path)) Fail(name, "no template at '" + path + "'");
    value.path = std::move(path);
}

template <class T, class ReadOne>
static void ReadList(const json* v, std::vector<T>& out, ReadOne readOne, const std::function<void()>& fail) {
    if (!v) return;
    // The callback has to throw, as the loop below takes the value for a list.
    if (!v->is_array()) fail();
    // Built aside, so an item that throws leaves the field's old list whole. An empty list in the
    // data does replace it.
    std::vector<T> result;
    for (const auto& item : *v) result.push_back(readOne(item));
    out = std::move(result);
}

void JsonFieldReader::Field(std::string_view name, std::vector<int>& value) {
    ReadKept(name, value, [&](const json& v) {
        ReadList(
            &v, value, [&](const json& j) { return ReadInt(name, j); }, [&] { Fail(name, "expected a list"); });
    });
}

void JsonFieldReader::Field(std::string_view name, std::vector<float>& value) {
    ReadKept(name, value, [&](const json& v) {
        ReadList(
            &v, value, [&](const json& j) { return ReadFloat(name, j); }, [&] { Fail(name, "expected a list"); });
    });
}

void JsonFieldReader::Field(std::string_view name, std::vector<std::string>& value) {
    ReadKept(name, value, [&](const json& v) {
        ReadList(
            &v, value, [&](const json& j) { return ReadString(name, j); }, [&] { Fail(name, "expected a list"); });
    });
}

void JsonFieldReader::Field(std::string_view name, std::vector<Handle<GameObject>>& value) {
    ReadList(
        Take(name).value, value, [&](const json& j) { return ReadRef(name, j); },
        [&] { Fail(name, "expected a list"); });
}

void JsonFieldReader::Field(std::string_view name, std::vector<CallTarget>& value) {
    ReadList(
        Take(name).value, value,
        [&](const json& j) {
            // The target's own form is left to ReadRef, so a null target passes and gives an entry
            // with an empty handle, but the key itself must be there.
            if (!j.is_object() || !j.contains("target") || !j.contains("call") || !j["call"].is_string())
                Fail(name, "expected {\"target\": {\"ref\": ...}, \"call\": \"Operation\"}");
            return CallTarget{ReadRef(name, j["target"]), j["call"].get<std::string>()};
        },
        [&] { Fail(name, "expected a list"); });
}

}  // namespace engine
