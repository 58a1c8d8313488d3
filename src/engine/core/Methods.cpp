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

bool Methods::Has(const Component& target, std::string_view name) {
    for (const Entry& entry : Entries())
        if (entry.name == name && entry.matcher(target)) return true;
    return false;
}

bool Methods::Call(Component& target, std::string_view name) {
    for (const Entry& entry : Entries())
        if (entry.name == name && entry.caller(target)) return true;
    return false;
}

}  // namespace eq
