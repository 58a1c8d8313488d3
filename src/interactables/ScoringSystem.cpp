#include "interactables/ScoringSystem.h"

void ScoringSystem::OnLevelLoad() {
    score_ = 0;
    coins_ = 0;
}
