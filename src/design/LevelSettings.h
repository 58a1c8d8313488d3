#pragma once
#include <string_view>

#include "engine/assets/Reflect.h"

struct LevelDesign;

// "Settings/LevelSettings": finds level designs by name.
struct LevelSettings {
    // The design of the asset "Settings/LevelSettings/<_name>"; nullptr (logged) when there is none.
    const LevelDesign* GetLevelDesign(std::string_view _name) const;

    template <class V>
    void Visit(V&) {}
};
