/*
 * Finds a rival design by exact name; a miss is logged with the name asked for.
 */
#include "design/AiSettings.h"

#include "design/CatalogueLookup.h"

const AiDesign& AiSettings::GetAiDesign(std::string_view _aiName) const {
    return FindOrFirst(aiDesign, &AiDesign::aiName, _aiName,
                       [&] { return "Ai Settings: " + std::string(_aiName) + " not found!"; });
}
