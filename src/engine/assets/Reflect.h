#pragma once
// Field reflection: every reflected class lists its fields once,
//
//     template <class V> void Visit(V& v) { FIELD(speed); FIELD(curve); }
//
// and that one list drives JSON loading and saving, cloning and reference resolution.
// A visitor is anything callable as v("name", field).
#define FIELD(name) v(#name, name)

#include <span>
#include <string_view>
#include <utility>

// Enums are written in design data by name. Declare the names next to the enum, in its namespace:
//
//     enum class LayerCornerType { None, Right, Left };
//     EQ_ENUM_NAMES(LayerCornerType, {LayerCornerType::None, "None"}, {LayerCornerType::Right, "Right"}, ...)
//
// Visitors find the table by argument-dependent lookup: EnumNames(E{}).
#define EQ_ENUM_NAMES(E, ...)                                                            \
    inline constexpr std::pair<E, std::string_view> eqEnumNamesOf_##E[] = {__VA_ARGS__}; \
    constexpr std::span<const std::pair<E, std::string_view>> EnumNames(E) {             \
        return eqEnumNamesOf_##E;                                                        \
    }
