/*
 * Keeps a process-wide list of named component methods and finds one by its name and the target's
 * type. An entry's position in the list is its number, so entries are only ever appended.
 */
#include "engine/core/Methods.h"

namespace eq {
namespace {
struct Entry {
    std::string name;
    std::function<bool(Component&)> caller;
    std::function<bool(const Component&)> matcher;
};
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}
}  // namespace

void Methods::Add(std::string name, Caller caller, Matcher matcher) {
    Entries().push_back({std::move(name), std::move(caller), std::move(matcher)});
}

int Methods::Find(const Component& target, std::string_view name) {
    const std::vector<Entry>& entries = Entries();
    // The matcher lets several types share a name; among the matches the earliest registered wins.
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].name == name && entries[i].matcher(target)) return static_cast<int>(i);
    return -1;
}

bool Methods::CallFound(int method, Component& target) {
    const std::vector<Entry>& entries = Entries();
    if (method < 0 || static_cast<std::size_t>(method) >= entries.size()) return false;
    return entries[static_cast<std::size_t>(method)].caller(target);
}

bool Methods::Call(Component& target, std::string_view name) {
    // A caller returns false without calling anything when the type differs, so the search goes
    // on.
    for (const Entry& entry : Entries())
        if (entry.name == name && entry.caller(target)) return true;
    return false;
}

}  // namespace eq
