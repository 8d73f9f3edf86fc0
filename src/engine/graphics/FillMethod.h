#pragma once

namespace engine {

// How a filled picture grows: along an axis, or radially about a corner, an edge or its centre.
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

}  // namespace engine
