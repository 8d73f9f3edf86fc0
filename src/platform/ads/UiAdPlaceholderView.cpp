/*
 * Draws the placeholder ads with the engine's own UI, on one canvas that outlives scene changes. A
 * full-screen ad gets a close button and a timer, and both end in CloseFullScreen, which removes
 * the panel and then runs the stored callback. The banner is independent of this: it is built
 * once, then placed, shown and hidden again as asked.
 */
#include "platform/ads/UiAdPlaceholderView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/ads/DesktopAdPlugin.h"

namespace platform {
namespace {

// Closes the full-screen ad once its time is up (real time: a paused game still sees it end).
class AdTimer : public engine::Component {
public:
    // The view is held weakly, so an ad still on screen does not keep a replaced view alive.
    AdTimer(std::weak_ptr<UiAdPlaceholderView> view, float seconds) : view_(std::move(view)), seconds_(seconds) {}
    void Start() override { StartCoroutine(Run()); }

private:
    engine::Routine Run() {
        co_await engine::WaitForSecondsRealtime(seconds_);
        if (auto view = view_.lock()) view->CloseFullScreen();
    }
    std::weak_ptr<UiAdPlaceholderView> view_;
    float seconds_;
};

engine::GameObject* Panel(const std::string& name, engine::Transform* parent, engine::Color color) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    engine::RectTransform::Ensure(go);
    go->AddComponent<engine::Image>()->color = color;
    return go;
}

engine::Text* Label(engine::Transform* parent, const std::string& text, int size) {
    engine::GameObject* go = engine::GameObject::Create("Label", parent);
    engine::RectTransform::Ensure(go)->Stretch();
    auto* t = go->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = size;
    // Labels let taps through, so a tap on the "×" reaches the button beneath it.
    t->raycastTarget = false;
    return t;
}

}  // namespace

engine::GameObject* UiAdPlaceholderView::Root() {
    // The root is made on first need, and made again if it has been destroyed.
    if (root_) return root_.get();
    engine::GameObject* go = engine::GameObject::Create("[AdPlaceholder]");
    engine::RectTransform::Ensure(go);
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 32000;  // over every scene canvas
    engine::Object::DontDestroyOnLoad(go);
    root_ = go;
    return go;
}

bool UiAdPlaceholderView::ShowFullScreen(AdPlaceholderKind kind, std::function<void()> closed) {
    // Refusing here protects the stored callback of the ad on screen, which a second ad would
    // overwrite.
    if (IsShowingFullScreen()) return false;
    engine::GameObject* panel = Panel("FullScreenAd", Root()->transform(), {0.05f, 0.05f, 0.08f, 0.92f});
    engine::RectTransform::Ensure(panel)->Stretch();
    Label(panel->transform(), kind == AdPlaceholderKind::RewardedVideo ? "動画広告（サンプル）" : "広告（サンプル）", 48);

    engine::GameObject* close = Panel("Close", panel->transform(), {0.9f, 0.9f, 0.9f, 1});
    auto* rt = engine::RectTransform::Ensure(close);
    // Anchored to the top right corner. With a centred pivot, the 120-unit button covers 30 to 150
    // units from both edges.
    rt->SetAnchors({1, 1}, {1, 1});
    rt->sizeDelta = {120, 120};
    rt->SetAnchoredPosition({-90, -90});
    Label(close->transform(), "×", 64)->color = engine::Color::black();
    auto* button = close->AddComponent<engine::Button>();
    // weak_from_this needs the view to be owned by a shared_ptr, as Install arranges; otherwise
    // the button and timer could not reach it.
    std::weak_ptr<UiAdPlaceholderView> self = weak_from_this();
    button->onClick.Add([self] {
        if (auto view = self.lock()) view->CloseFullScreen();
    });

    panel->AddComponent<AdTimer>(self, showSeconds_);
    fullScreen_ = panel;
    closed_ = std::move(closed);
    return true;
}

// A panel marked for destruction no longer counts, so a new ad need not wait for it to vanish.
bool UiAdPlaceholderView::IsShowingFullScreen() const { return fullScreen_ && !fullScreen_->IsDestroying(); }

void UiAdPlaceholderView::CloseFullScreen() {
    // Whichever of button and timer comes second finds nothing showing, so the callback runs once.
    if (!IsShowingFullScreen()) return;
    engine::Object::Destroy(fullScreen_.get());
    fullScreen_.reset();
    // The callback is moved out and the state cleared before it runs, so it may open another ad
    // without that ad's callback being lost.
    auto closed = std::move(closed_);
    closed_ = nullptr;
    if (closed) closed();
}

void UiAdPlaceholderView::ShowBanner(int gravity) {
    if (!banner_) {
        engine::GameObject* bar = Panel("BannerAd", Root()->transform(), {0.2f, 0.2f, 0.25f, 1});
        bar->GetComponent<engine::Image>()->raycastTarget = true;
        Label(bar->transform(), "バナー広告（サンプル）", 24);
        banner_ = bar;
    }
    auto* rt = engine::RectTransform::Ensure(banner_.get());
    // One value serves as both pivot and anchor, which sets the bar flush against the edge and
    // inside the screen: 1 is the top, 0 the bottom. Any gravity other than 48 means the bottom.
    float y = gravity == 48 ? 1.0f : 0.0f;
    rt->pivot = {0.5f, y};
    rt->SetAnchors({0.5f, y}, {0.5f, y});
    rt->sizeDelta = {320, 50};
    rt->SetAnchoredPosition({0, 0});
    banner_->SetActive(true);
}

void UiAdPlaceholderView::HideBanner() {
    // Only hidden, so the next ShowBanner reuses it; before the first show there is nothing to do.
    if (banner_) banner_->SetActive(false);
}

std::shared_ptr<UiAdPlaceholderView> UiAdPlaceholderView::Install(float showSeconds) {
    auto view = std::make_shared<UiAdPlaceholderView>(showSeconds);
    // The plug-in's slot shares ownership, so the view lives on even if the caller drops the
    // returned pointer.
    DesktopAdPlugin::SetView(view);
    return view;
}

}  // namespace platform
