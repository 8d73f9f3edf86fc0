#pragma once

// The framework's own events.
enum class TGlobalEvents { PAUSE_GAME = 1000, LIVE_GAME = 1001, APP_ISBACKGROUND = 1002, APP_ISFOCUS = 1003, UI_LOCALIZE = 1004 };

// The member's name, as log lines give it.
const char* ToString(TGlobalEvents e);
