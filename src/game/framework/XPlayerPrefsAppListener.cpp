/*
 * Forwards application lifecycle events to the store, so that changes reach the file without an
 * explicit save.
 */
#include "game/framework/XPlayerPrefsAppListener.h"

#include "game/framework/XPlayerPrefs.h"

void XPlayerPrefsAppListener::Start() {
    engine::Object::DontDestroyOnLoad(gameObject());
    XPlayerPrefs::Init();
}

void XPlayerPrefsAppListener::OnApplicationQuit() { XPlayerPrefs::Save(); }

void XPlayerPrefsAppListener::OnApplicationPause(bool state) { isPause = state; }

void XPlayerPrefsAppListener::OnApplicationFocus(bool state) {
    isFocus = state;
    // The pause flag must already be set: losing focus without a pause writes nothing.
    if (!state && isPause) XPlayerPrefs::Save();
}

void XPlayerPrefsAppListener::Init() { XPlayerPrefs::Init(); }

void XPlayerPrefsAppListener::NormalSave() { XPlayerPrefs::Save(); }
