/*
 * Does nothing for any area or stage; both arguments are ignored.
 */
#include "game/common/state/StageSettings.h"

void StageSettings::StageSet(uint8_t /*area*/, uint8_t /*stage*/) {}
