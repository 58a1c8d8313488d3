/*
 * Finds a vibration design by name, handing the lookup a callable for its miss message, not a
 * ready string.
 */
#include "design/VibrationSettings.h"

#include "design/CatalogueLookup.h"

const VibrationDesign& VibrationSettings::GetVibration(std::string_view _name) const {
    return FindOrFirst(vibration, &VibrationDesign::vibrationName, _name,
                       [&] { return "Vibration Settings: " + std::string(_name) + " not found!"; });
}
