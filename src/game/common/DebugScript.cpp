/*
 * Gives DebugKeys an empty body, so calling it does nothing.
 */
#include "game/common/DebugScript.h"

void DebugScript::DebugKeys() {}
