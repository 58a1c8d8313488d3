#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"

// The lookup by name shared by the catalogues: the first entry whose name field equals the name
// exactly. A miss logs the message (when the catalogue has one) and answers with the first entry;
// an empty list, which the shipped design never has, answers with a newly constructed record.
template <class Design, class MissMessage>
Design& FindOrFirst(std::vector<Design>& designs, std::string Design::*nameField, std::string_view name,
                    MissMessage missMessage) {
    for (Design& design : designs)
        if (design.*nameField == name) return design;
    if constexpr (!std::is_same_v<MissMessage, std::nullptr_t>) eq::Log::Error(missMessage());
    static Design newDesign{};
    return designs.empty() ? newDesign : designs.front();
}

// The same on a catalogue read only; the search itself changes nothing.
template <class Design, class MissMessage>
const Design& FindOrFirst(const std::vector<Design>& designs, std::string Design::*nameField,
                          std::string_view name, MissMessage missMessage) {
    return FindOrFirst(const_cast<std::vector<Design>&>(designs), nameField, name, missMessage);
}
