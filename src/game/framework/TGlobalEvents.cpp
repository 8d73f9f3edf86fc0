/*
 * Gives the framework's events their names as text.
 */
#include "game/framework/TGlobalEvents.h"

const char* ToString(TGlobalEvents e) {
    switch (e) {
        case TGlobalEvents::PAUSE_GAME: return "PAUSE_GAME";
        case TGlobalEvents::LIVE_GAME: return "LIVE_GAME";
        case TGlobalEvents::APP_ISBACKGROUND: return "APP_ISBACKGROUND";
        case TGlobalEvents::APP_ISFOCUS: return "APP_ISFOCUS";
        case TGlobalEvents::UI_LOCALIZE: return "UI_LOCALIZE";
    }
    // Reached only by a value outside the enumeration, such as 1005 cast to TGlobalEvents.
    return "";
}
