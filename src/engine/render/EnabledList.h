#pragma once
#include <algorithm>
#include <vector>

namespace eq {

// The enabled components of one type in the order they were enabled, so the renderer finds cameras,
// lights and renderers without walking the scene. Components add themselves in OnEnable and remove
// themselves in OnDisable and in their destructor.
template <class T>
class EnabledList {
public:
    static const std::vector<T*>& All() { return items(); }
    static void Add(T* item) {
        if (std::find(items().begin(), items().end(), item) == items().end()) items().push_back(item);
    }
    static void Remove(T* item) { std::erase(items(), item); }

private:
    static std::vector<T*>& items() {
        static std::vector<T*> list;
        return list;
    }
};

}  // namespace eq
