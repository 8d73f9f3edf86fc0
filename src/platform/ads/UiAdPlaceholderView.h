#pragma once
#include <memory>

#include "engine/core/GameObject.h"
#include "platform/ads/AdPlaceholderView.h"

namespace platform {

// The desktop's visible placeholder ads: a full-screen panel over everything, which closes
// by its button or by itself after `showSeconds` of real time, and a 320 x 50 banner bar.
// Both live on a persistent canvas, so a scene change does not cut an ad short.
class UiAdPlaceholderView : public AdPlaceholderView, public std::enable_shared_from_this<UiAdPlaceholderView> {
public:
    explicit UiAdPlaceholderView(float showSeconds = 3.0f) : showSeconds_(showSeconds) {}
    bool ShowFullScreen(AdPlaceholderKind kind, std::function<void()> closed) override;
    void ShowBanner(int gravity) override;
    void HideBanner() override;

    bool IsShowingFullScreen() const;
    // Closes the full-screen ad as its button would.
    void CloseFullScreen();
    engine::GameObject* fullScreenObject() const { return fullScreen_.get(); }
    engine::GameObject* bannerObject() const { return banner_.get(); }

    // Installs a view on the desktop ad stand-in.
    static std::shared_ptr<UiAdPlaceholderView> Install(float showSeconds = 3.0f);

private:
    engine::GameObject* Root();

    float showSeconds_;
    engine::Ref<engine::GameObject> root_;
    engine::Ref<engine::GameObject> fullScreen_;
    engine::Ref<engine::GameObject> banner_;
    std::function<void()> closed_;
};

}  // namespace platform
