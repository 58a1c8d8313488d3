#pragma once
#include <vector>

// Level ranges are in display numbers with both ends included. The first entry whose range holds n
// wins (earlier entries win overlaps); past every range the last entry serves, so the last entry is
// the design of the endless tail. Returns nullptr only for an empty list.
template <class Ranged>
const Ranged* FindByRange(const std::vector<Ranged>& entries, int n) {
    for (const Ranged& entry : entries)
        if (entry.startLevel <= n && n <= entry.endLevel) return &entry;
    return entries.empty() ? nullptr : &entries.back();
}

template <class Ranged>
Ranged* FindByRange(std::vector<Ranged>& entries, int n) {
    const auto& constEntries = entries;
    return const_cast<Ranged*>(FindByRange(constEntries, n));
}
