#pragma once
#include "engine/core/Component.h"

namespace engine {

// Everything below its object is drawn, and touched, only inside its rectangle (as it lies
// on the screen, squared to the screen's axes).
class RectMask2D : public Component {};

}  // namespace engine
