#pragma once
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/assets/JsonCodec.h"
#include "engine/assets/JsonGlm.h"

namespace eq {

class ObjectPaths;

// Writes reflected values as JSON that reads back to equal values.
class JsonWriter {
public:
    // Set while a live object tree is written, so object references become paths within it.
    ObjectPaths* objects = nullptr;
};

// A float as its shortest decimal form, so 0.1f is written 0.1 and still reads back exactly.
nlohmann::json FloatJson(float value);

template <class T>
nlohmann::json WriteValue(const T& value, JsonWriter& writer);

namespace detail {
struct FieldWriter {
    nlohmann::json& object;
    JsonWriter& writer;

    template <class F>
    void operator()(std::string_view name, F& field) {
        object[std::string(name)] = WriteValue(static_cast<const F&>(field), writer);
    }
};
}  // namespace detail

template <Visitable T>
nlohmann::json WriteFields(const T& value, JsonWriter& writer) {
    nlohmann::json object = nlohmann::json::object();
    detail::FieldWriter fields{object, writer};
    // Visit is one member template for reading and writing; writing leaves the fields untouched.
    const_cast<T&>(value).Visit(fields);
    return object;
}

template <class T>
nlohmann::json WriteValue(const T& value, JsonWriter& writer) {
    if constexpr (HasJsonCodec<T>) {
        return JsonCodec<T>::Write(value, writer);
    } else if constexpr (std::is_same_v<T, bool> || std::is_integral_v<T> || std::is_same_v<T, double> ||
                         std::is_same_v<T, std::string>) {
        return nlohmann::json(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return FloatJson(value);
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(NamedEnum<T>, "declare the enum's names with EQ_ENUM_NAMES");
        for (const auto& [candidate, name] : EnumNames(T{}))
            if (candidate == value) return nlohmann::json(std::string(name));
        // A value outside the table cannot be named; its number at least shows what it was.
        return nlohmann::json(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (detail::kIsOptional<T>) {
        return value ? WriteValue(*value, writer) : nlohmann::json(nullptr);
    } else if constexpr (detail::kIsVector<T> || detail::kIsArray<T>) {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& element : value) list.push_back(WriteValue<typename T::value_type>(element, writer));
        return list;
    } else if constexpr (detail::kIsStringMap<T>) {
        nlohmann::json object = nlohmann::json::object();
        for (const auto& [key, item] : value) object[key] = WriteValue(item, writer);
        return object;
    } else if constexpr (Visitable<T>) {
        return WriteFields(value, writer);
    } else {
        static_assert(detail::kUnsupported<T>,
                      "no JSON writing for this field type: give it Visit or a JsonCodec");
    }
}

}  // namespace eq
