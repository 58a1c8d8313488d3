#pragma once
#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace eq {

class JsonReader;
class JsonWriter;

// How a field type that is neither a plain value, a container nor a Visit record reads and writes:
//
//     template <> struct JsonCodec<MyType> {
//         static void Read(const nlohmann::json& json, MyType& value, JsonReader& reader);
//         static nlohmann::json Write(const MyType& value, JsonWriter& writer);
//     };
//
// The primary template marks "no codec".
template <class T>
struct JsonCodec {
    static constexpr bool kNoCodec = true;
};

template <class T>
concept HasJsonCodec = !requires {
    JsonCodec<T>::kNoCodec;
};

namespace detail {
// Accepts any field; only used to ask whether a type has a Visit member.
struct AnyFieldVisitor {
    template <class F>
    void operator()(const char*, F&) {}
};

template <class T>
inline constexpr bool kIsVector = false;
template <class T, class A>
inline constexpr bool kIsVector<std::vector<T, A>> = true;

template <class T>
inline constexpr bool kIsArray = false;
template <class T, std::size_t N>
inline constexpr bool kIsArray<std::array<T, N>> = true;

template <class T>
inline constexpr bool kIsOptional = false;
template <class T>
inline constexpr bool kIsOptional<std::optional<T>> = true;

template <class T>
inline constexpr bool kIsStringMap = false;
template <class T, class C, class A>
inline constexpr bool kIsStringMap<std::map<std::string, T, C, A>> = true;

template <class T>
inline constexpr bool kUnsupported = false;
}  // namespace detail

template <class T>
concept Visitable = requires(T& value, detail::AnyFieldVisitor& visitor) {
    value.Visit(visitor);
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames(E{});
};

}  // namespace eq
