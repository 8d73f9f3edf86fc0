/*
 * Switches the linked mark by SaveDataManager's check, on every call afresh.
 */
#include "game/screens/databook/DataManagerStandIn.h"

#include "game/common/state/SaveDataManager.h"

void DataManagerStandIn::LookMarkCheck() {
    if (noLookMark) noLookMark->gameObject()->SetActive(SaveDataManager::isNoLookAllCheck());
}
