/*
 * Compares two preview grid settings field by field, the distances by exact float equality; two
 * null pointers count as different, not as the same.
 */
#include "level/LevelPreview.h"

bool LevelPreviewGridInfo::AreTheSame(const LevelPreviewGridInfo* _gridInfo1,
                                      const LevelPreviewGridInfo* _gridInfo2) {
    if (!_gridInfo1 || !_gridInfo2) return false;
    return _gridInfo1->gridHorizontalCellsNb == _gridInfo2->gridHorizontalCellsNb &&
           _gridInfo1->gridHorizontalDistance == _gridInfo2->gridHorizontalDistance &&
           _gridInfo1->gridVerticalDistance == _gridInfo2->gridVerticalDistance &&
           _gridInfo1->gridLayers == _gridInfo2->gridLayers;
}
