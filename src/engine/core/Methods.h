#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace eq {

// Methods a scene file, an animation event or a delayed call may name. Registration is explicit:
// each module registers the methods of its components at start-up.
class Methods {
public:
    template <class T>
    static void Register(std::string_view name, void (T::*method)()) {
        Add(
            std::string(name),
            [method](Component& target) {
                T* typed = ComponentCast<T>(&target);
                if (!typed) return false;
                (typed->*method)();
                return true;
            },
            [](const Component& target) {
                return ComponentCast<T>(const_cast<Component*>(&target)) != nullptr;
            });
    }

    static bool Has(const Component& target, std::string_view name) { return Find(target, name) >= 0; }
    // Calls the named method on the target; false when the target's type has no such method.
    static bool Call(Component& target, std::string_view name);
    // The named method for the target's type as a number that stays valid for the program's life
    // (a call kept for later stores it instead of the name), or -1 without one.
    static int Find(const Component& target, std::string_view name);
    static bool CallFound(int method, Component& target);

private:
    using Caller = std::function<bool(Component&)>;
    using Matcher = std::function<bool(const Component&)>;
    static void Add(std::string name, Caller caller, Matcher matcher);
};

}  // namespace eq
