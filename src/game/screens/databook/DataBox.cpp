/*
 * Shows one card's state as the save has it. Refresh works out whether the card is open and
 * switches its pictures to match; isNoLookToLookOK clears the new mark.
 */
#include "game/screens/databook/DataBox.h"

#include "game/common/state/SaveDataManager.h"

void DataBox::Start() { Refresh(); }

void DataBox::Refresh() {
    const int r = static_cast<int>(rank);
    isCanOpen = hasFigure && SaveDataManager::LoadCharacterCnt(cid, r) > 0;
    if (iconImage) iconImage->gameObject()->SetActive(isCanOpen);
    if (noOpenImage) noOpenImage->gameObject()->SetActive(!isCanOpen);
    // A closed card hides its mark even if the save still counts it as new.
    if (noLookMark) noLookMark->gameObject()->SetActive(isCanOpen && SaveDataManager::isNoLookCheck(cid, r));
}

bool DataBox::isNoLookToLookOK() {
    const int r = static_cast<int>(rank);
    if (!SaveDataManager::isNoLookCheck(cid, r)) return false;
    SaveDataManager::SetLookedCharacter(cid, r);
    if (noLookMark) noLookMark->gameObject()->SetActive(false);
    return true;
}
