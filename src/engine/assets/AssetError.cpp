/*
 * Formats asset errors as text; a joined list has line breaks only between errors, so an empty
 * list gives an empty string.
 */
#include "engine/assets/AssetError.h"

namespace eq {

std::string AssetError::ToString() const {
    if (path.empty()) return file + ": " + message;
    return file + ": " + path + ": " + message;
}

std::string JoinErrors(const std::vector<AssetError>& errors) {
    std::string joined;
    for (const AssetError& error : errors) {
        if (!joined.empty()) joined += '\n';
        joined += error.ToString();
    }
    return joined;
}

}  // namespace eq
