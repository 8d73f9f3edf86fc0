/*
 * Gives each child with a StageButton its place among all the children; a child without one still
 * uses up a number.
 */
#include "game/screens/stageselect/StageButtonManager.h"

#include "game/screens/stageselect/StageButton.h"

void StageButtonManager::Start() {
    int n = 0;
    for (engine::Transform* child : transform()->children()) {
        ++n;
        if (auto* b = child->gameObject()->GetComponent<StageButton>()) b->index = n;
    }
}
