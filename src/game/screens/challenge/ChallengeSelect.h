#pragma once
#include "engine/core/Component.h"

// Marks the mode selection screen of the challenge scene; it has no behaviour of its own.
class ChallengeSelect : public engine::Component {};
