#pragma once
#include "engine/core/Component.h"

// Marks the level display of the challenge shop; it has no behaviour of its own.
class ChallengeShopLv : public engine::Component {};
