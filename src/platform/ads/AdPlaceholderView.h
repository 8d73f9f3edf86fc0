#pragma once
#include <functional>

namespace platform {

enum class AdPlaceholderKind { Interstitial, RewardedVideo };

// Where the desktop ad stand-in shows its placeholder ads. The UI layer installs one
// (DesktopAdPlugin::SetView); without one the stand-in answers as if each ad were closed at once.
class AdPlaceholderView {
public:
    virtual ~AdPlaceholderView() = default;
    // Shows a full-screen placeholder with a close button; calls `closed` once when it is closed.
    // Answers false when no ad can be shown now (one is already showing).
    virtual bool ShowFullScreen(AdPlaceholderKind kind, std::function<void()> closed) = 0;
    // Banner at the top (gravity 48) or bottom (80) of the screen.
    virtual void ShowBanner(int gravity) = 0;
    virtual void HideBanner() = 0;
};

}  // namespace platform
