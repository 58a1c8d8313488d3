/*
 * Finds an art design by exact name; the null message keeps misses unlogged.
 */
#include "design/ArtSettings.h"

#include "design/CatalogueLookup.h"

const ArtDesign& ArtSettings::GetArtDesign(std::string_view _artDesignName) const {
    return FindOrFirst(artDesign, &ArtDesign::artDesignName, _artDesignName, nullptr);
}
