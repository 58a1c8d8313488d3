#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Reflect.h"

// Rival runners of a cohort. A cohort resolves its design; nothing plays them yet.
struct AiDesign {
    std::string aiName;
    int aiPlayersNb = 0;
    std::vector<std::string> aiNames;
    // Character templates by resource path.
    std::vector<std::string> aiPrefabs;

    template <class V>
    void Visit(V& v) {
        FIELD(aiName);
        FIELD(aiPlayersNb);
        FIELD(aiNames);
        FIELD(aiPrefabs);
    }
};

// "Settings/AiSettings".
struct AiSettings {
    std::vector<AiDesign> aiDesign;

    // The named design; else logs and answers with the first one (a new design when the list is empty).
    const AiDesign& GetAiDesign(std::string_view _aiName) const;

    template <class V>
    void Visit(V& v) {
        FIELD(aiDesign);
    }
};
