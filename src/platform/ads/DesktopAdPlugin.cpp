/*
 * Answers the advertising plug-in's calls on the desktop by showing placeholders and messaging the
 * results back. CallStatic hands out one shared bridge, whose Call picks the action by method name
 * and checks the argument count first. Outcomes travel as messages, so a handled call itself
 * returns an empty value. The installed view and the shared bridge are process-wide and stay until
 * replaced or reset.
 */
#include "platform/ads/DesktopAdPlugin.h"

#include "engine/core/Log.h"
#include "platform/android/AndroidMessages.h"
#include "platform/android/AndroidNames.h"
#include "platform/android/JavaArgs.h"

namespace platform {
namespace {

// A function-local static is built on first use, so it does not depend on initialization order
// across files. The slot shares ownership and so keeps the view alive.
std::shared_ptr<AdPlaceholderView>& ViewSlot() {
    static std::shared_ptr<AdPlaceholderView> view;
    return view;
}

void Reply(const std::string& method, const std::string& text = "") {
    AndroidMessages::Send(AndroidNames::kAdReceiverObject, method, text);
}

// The plug-in's shared instance, as "GetInstance" gives it.
class DesktopAdBridge : public JavaObject {
public:
    std::string ClassName() const override { return AndroidNames::kAdBridgeClass; }

    JavaValue Call(const std::string& method, const JavaArgs& args) override {
        JavaArgReader a(method, args);
        if (method == "initialize") {
            a.ExpectCount(0);
            engine::Log::Info("[DesktopAds] initialize");
            return {};
        }
        if (method == "setBannerLayoutGravity") {
            a.ExpectCount(1);
            // Only remembered here; a banner already on screen moves at the next showBannerAd.
            gravity_ = a.Int(0);
            return {};
        }
        if (method == "showBannerAd") {
            a.ExpectCount(0);
            if (auto* v = DesktopAdPlugin::View()) v->ShowBanner(gravity_);
            // The loaded message goes out once per bridge, ahead of its first show message. Show,
            // hide, show therefore sends loaded, show, close, show.
            if (!bannerLoaded_) Reply("onBannerLoadedCallback", "desktop-banner");
            bannerLoaded_ = true;
            Reply("onBannerShowCallback", "desktop-banner");
            return {};
        }
        if (method == "hideBannerAd") {
            a.ExpectCount(0);
            if (auto* v = DesktopAdPlugin::View()) v->HideBanner();
            Reply("onBannerCloseCallback", "desktop-banner");
            return {};
        }
        // Both names act alike: no time interval is applied.
        if (method == "showInterstitialAd" || method == "showInterstitialAdWithTimeInterval") {
            a.ExpectCount(0);
            ShowFullScreen(AdPlaceholderKind::Interstitial, "desktop-interstitial");
            return {};
        }
        if (method == "showVideoAd") {
            a.ExpectCount(0);
            ShowFullScreen(AdPlaceholderKind::RewardedVideo, "desktop-video");
            return {};
        }
        if (method == "reportCustomEvent") {
            a.ExpectCount(2);
            engine::Log::Info("[DesktopAds] custom event " + a.String(0) + " " + a.String(1));
            return {};
        }
        if (method == "enableDebugOutput" || method == "showTestPanel") {
            a.ExpectCount(0);
            engine::Log::Info("[DesktopAds] " + method);
            return {};
        }
        // An unknown method throws, as a missing Java method would, so a misspelt name does not
        // pass silently.
        throw JavaException("java.lang.NoSuchMethodError: " + ClassName() + "." + method);
    }

private:
    static void ShowFullScreen(AdPlaceholderKind kind, const std::string& adId) {
        bool video = kind == AdPlaceholderKind::RewardedVideo;
        // Captures by value, because the view may run this long after the call has returned. For a
        // video the completion message goes first, however the ad was closed.
        auto closed = [video, adId] {
            if (video) Reply("onADCompleteCallback", adId);
            Reply("onADCloseCallback", adId);
        };
        if (auto* v = DesktopAdPlugin::View()) {
            // A view must not run `closed` before it returns, or the close message would go out
            // ahead of the success message. After a refusal only the failure message is sent.
            if (!v->ShowFullScreen(kind, closed)) {
                Reply("onShowFailedCallback", "an ad is already showing");
                return;
            }
            Reply("onShowSuccessCallback", adId);
            return;
        }
        Reply("onShowSuccessCallback", adId);
        // Without a view the ad ends at once, so a video counts as completed.
        closed();
    }

    int gravity_ = 80;
    bool bannerLoaded_ = false;
};

std::shared_ptr<DesktopAdBridge>& Shared() {
    static std::shared_ptr<DesktopAdBridge> bridge;
    return bridge;
}

}  // namespace

JavaValue DesktopAdPlugin::CallStatic(const std::string& method, const JavaArgs& args) {
    if (method == "GetInstance") {
        JavaArgReader(method, args).ExpectCount(0);
        // Made on first request and then reused, so the gravity and the loaded flag last between
        // calls.
        if (!Shared()) Shared() = std::make_shared<DesktopAdBridge>();
        return std::shared_ptr<JavaObject>(Shared());
    }
    throw JavaException(std::string("java.lang.NoSuchMethodError: ") + AndroidNames::kAdBridgeClass + "." + method);
}

std::shared_ptr<JavaObject> DesktopAdPlugin::New(const JavaArgs& args) {
    JavaArgReader("<init>", args).ExpectCount(0);
    // A bridge made this way has its own gravity and loaded flag but draws on the same view.
    return std::make_shared<DesktopAdBridge>();
}

void DesktopAdPlugin::SetView(std::shared_ptr<AdPlaceholderView> view) { ViewSlot() = std::move(view); }
AdPlaceholderView* DesktopAdPlugin::View() { return ViewSlot().get(); }

void DesktopAdPlugin::ResetForTests() {
    ViewSlot().reset();
    // The next GetInstance makes a fresh bridge, while anyone still holding the old one keeps it.
    Shared().reset();
}

}  // namespace platform
