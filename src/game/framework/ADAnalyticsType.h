#pragma once

// The ad formats as the analytics trackers record them.
enum class ADAnalyticsType { BANNER = 0, INST = 1, VIDEO = 2 };
