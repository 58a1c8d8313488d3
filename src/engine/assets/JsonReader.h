#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetError.h"
#include "engine/assets/JsonCodec.h"
#include "engine/assets/JsonGlm.h"

namespace eq {

class ObjectReferences;

// Reads JSON into reflected values. It tracks the JSON pointer of the value being read and collects
// every error instead of stopping at the first, so one validation run reports them all.
class JsonReader {
public:
    // `file` must outlive the reader; `pointer` is where `json` sits in its file.
    JsonReader(std::string_view file, std::vector<AssetError>& errors, std::string_view pointer = {})
        : file_(file), pointer_(pointer), errors_(errors) {}

    // Goes on to read at `pointer` in `file`, keeping the room the pointer had.
    void MoveTo(std::string_view file, std::string_view pointer) {
        file_ = file;
        pointer_.assign(pointer);
    }

    std::string_view file() const { return file_; }
    const std::string& pointer() const { return pointer_; }
    std::size_t errorCount() const { return errors_.size(); }

    void Error(std::string message) { errors_.push_back({std::string(file_), pointer_, std::move(message)}); }
    // "expected <what>, got <a short description of got>"
    void Expected(std::string_view what, const nlohmann::json& got);

    // Descends into a member or an element for as long as the scope lives.
    class Scope {
    public:
        Scope(std::string& pointer, std::size_t restore) : pointer_(pointer), restore_(restore) {}
        ~Scope() { pointer_.resize(restore_); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        std::string& pointer_;
        std::size_t restore_;
    };
    [[nodiscard]] Scope Enter(std::string_view key);
    [[nodiscard]] Scope Enter(std::size_t index);

    // Reports every member of `object` that is neither a known field nor a reserved key.
    void CheckUnknownFields(const nlohmann::json& object, const std::vector<std::string_view>& known,
                            std::initializer_list<std::string_view> reserved = {});

    // Where object references and method bindings wait to be resolved; set only while a template
    // builds, so records that name scene objects are reported.
    ObjectReferences* objects = nullptr;

private:
    std::string_view file_;
    std::string pointer_;
    std::vector<AssetError>& errors_;
};

// How a JSON value looks in an error message: strings quoted, numbers as written, containers by kind.
std::string DescribeJson(const nlohmann::json& value);

template <class T>
void ReadValue(const nlohmann::json& json, T& value, JsonReader& reader);

namespace detail {

template <class T>
void ReadInteger(const nlohmann::json& json, T& value, JsonReader& reader) {
    using Limits = std::numeric_limits<T>;
    auto outOfRange = [&] {
        reader.Expected(
            "an integer from " + std::to_string(Limits::min()) + " to " + std::to_string(Limits::max()),
            json);
    };
    if (json.is_number_unsigned()) {
        const auto number = json.get<std::uint64_t>();
        if (!std::in_range<T>(number)) return outOfRange();
        value = static_cast<T>(number);
    } else if (json.is_number_integer()) {
        const auto number = json.get<std::int64_t>();
        if (!std::in_range<T>(number)) return outOfRange();
        value = static_cast<T>(number);
    } else if (json.is_number_float()) {
        // Designers write 3.0 for 3; a fraction is a mistake.
        const double number = json.get<double>();
        if (number != std::trunc(number)) return reader.Expected("an integer", json);
        if (number < -9.2e18 || number > 9.2e18) return outOfRange();
        const auto whole = static_cast<std::int64_t>(number);
        if (!std::in_range<T>(whole)) return outOfRange();
        value = static_cast<T>(whole);
    } else {
        reader.Expected("an integer", json);
    }
}

template <class T>
void ReadFloat(const nlohmann::json& json, T& value, JsonReader& reader) {
    if (!json.is_number()) return reader.Expected("a number", json);
    const double number = json.get<double>();
    if (std::abs(number) > static_cast<double>(std::numeric_limits<T>::max()))
        return reader.Expected("a number within float range", json);
    value = static_cast<T>(number);
}

template <NamedEnum E>
void ReadEnum(const nlohmann::json& json, E& value, JsonReader& reader) {
    const auto names = EnumNames(E{});
    if (json.is_string()) {
        const auto& text = json.get_ref<const std::string&>();
        for (const auto& [candidate, name] : names)
            if (name == text) {
                value = candidate;
                return;
            }
    }
    std::string expected = "one of ";
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) expected += ", ";
        expected += '"';
        expected += names[i].second;
        expected += '"';
    }
    reader.Expected(expected, json);
}

// Reads a list element by element straight into its place, so references deferred while reading (object
// paths, method bindings) point at the stored element, not at a temporary. A bad element is reported and
// keeps the value it had.
template <class List>
void ReadElements(const nlohmann::json& json, JsonReader& reader, List& list) {
    for (std::size_t i = 0; i < json.size(); ++i) {
        auto scope = reader.Enter(i);
        if constexpr (std::is_same_v<List, std::vector<bool>>) {
            bool element = list[i];  // packed bits have no address to read into
            ReadValue(json[i], element, reader);
            list[i] = element;
        } else {
            ReadValue(json[i], list[i], reader);
        }
    }
}

struct FieldReader {
    const nlohmann::json& object;
    JsonReader& reader;
    std::size_t read = 0;  // members of the object that were fields

    template <class F>
    void operator()(std::string_view name, F& field) {
        const auto found = object.find(name);
        if (found == object.end()) return;  // a missing field keeps its construction default
        ++read;
        auto scope = reader.Enter(name);
        ReadValue(*found, field, reader);
    }
};

// The names of a record's fields, for the report of a member that is none of them.
struct FieldNames {
    std::vector<std::string_view> names;

    template <class F>
    void operator()(std::string_view name, F& /*field*/) {
        names.push_back(name);
    }
};

}  // namespace detail

// Reads the fields of a Visit record from a JSON object. `reserved` names members that belong to the
// caller (a component's "type"), not to the record.
template <Visitable T>
void ReadFields(const nlohmann::json& json, T& value, JsonReader& reader,
                std::initializer_list<std::string_view> reserved = {}) {
    if (!json.is_object()) return reader.Expected("an object", json);
    detail::FieldReader fields{json, reader};
    value.Visit(fields);
    // Only a record with members that are not its fields needs its names listed, so reading a
    // well-formed one allocates nothing of its own.
    std::size_t known = fields.read;
    for (std::string_view name : reserved) known += json.contains(name) ? 1 : 0;
    if (known == json.size()) return;
    detail::FieldNames names;
    value.Visit(names);
    reader.CheckUnknownFields(json, names.names, reserved);
}

template <class T>
void ReadValue(const nlohmann::json& json, T& value, JsonReader& reader) {
    if constexpr (HasJsonCodec<T>) {
        JsonCodec<T>::Read(json, value, reader);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) return reader.Expected("true or false", json);
        value = json.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        detail::ReadInteger(json, value, reader);
    } else if constexpr (std::is_floating_point_v<T>) {
        detail::ReadFloat(json, value, reader);
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(NamedEnum<T>, "declare the enum's names with EQ_ENUM_NAMES");
        detail::ReadEnum(json, value, reader);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) return reader.Expected("a string", json);
        value = json.get<std::string>();
    } else if constexpr (detail::kIsOptional<T>) {
        if (json.is_null()) return value.reset();
        if (!value) value.emplace();
        ReadValue(json, *value, reader);
    } else if constexpr (detail::kIsVector<T>) {
        if (!json.is_array()) return reader.Expected("a list", json);
        value.clear();
        value.resize(json.size());
        detail::ReadElements(json, reader, value);
    } else if constexpr (detail::kIsArray<T>) {
        if (!json.is_array() || json.size() != value.size())
            return reader.Expected("a list of " + std::to_string(value.size()), json);
        detail::ReadElements(json, reader, value);
    } else if constexpr (detail::kIsStringMap<T>) {
        if (!json.is_object()) return reader.Expected("an object", json);
        value.clear();
        for (const auto& [key, item] : json.items()) {
            auto scope = reader.Enter(key);
            ReadValue(item, value[key], reader);
        }
    } else if constexpr (Visitable<T>) {
        ReadFields(json, value, reader);
    } else {
        static_assert(detail::kUnsupported<T>,
                      "no JSON reading for this field type: give it Visit or a JsonCodec");
    }
}

}  // namespace eq
