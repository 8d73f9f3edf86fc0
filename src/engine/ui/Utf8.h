#pragma once
// UTF-8 helpers moved to the core; kept so existing includes go on working.
#include "engine/core/Utf8.h"
