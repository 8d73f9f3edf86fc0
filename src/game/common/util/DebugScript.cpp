/*
 * Gives the per-frame debug hook an empty body, so calls to it have no effect.
 */
#include "game/common/util/DebugScript.h"

void DebugScript::DebugKeys() {}
