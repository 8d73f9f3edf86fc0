#pragma once
// Shared set-up for the kit's scenario tests: a booted empty scene, a loopback HTTPS service
// that answers from a script and keeps every decoded request, the game's callback, and helpers
// to find and tap the kit's views.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstdlib>
#include <ctime>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/testing/TestHarness.h"
#include "engine/ui/RectTransform.h"
#include "game/kit/CommonConfig.h"
#include "game/kit/core/AntiAddictionCore.h"
#include "game/kit/core/AntiAddictionKit.h"
#include "game/kit/dialogs/AAKRoot.h"
#include "game/kit/dialogs/LimitTipDialog.h"
#include "game/kit/dialogs/ToastView.h"
#include "game/kit/dialogs/UIMarker.h"
#include "game/kit/realname/RealNameDialog.h"
#include "game/kit/services/HttpService.h"
#include "game/kit/services/SrvLoginListener.h"
#include "game/kit/services/UserService.h"
#include "engine_web/TlsTestServer.h"

namespace kittest {

inline std::string Base64(const std::string& bytes) {
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), reinterpret_cast<const unsigned char*>(bytes.data()),
                            static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

inline std::string Unbase64(const std::string& text) {
    std::string out(text.size(), '\0');
    int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()), reinterpret_cast<const unsigned char*>(text.data()),
                            static_cast<int>(text.size()));
    if (n < 0) return "";
    size_t pad = text.size() >= 2 && text.substr(text.size() - 2) == "==" ? 2 : (!text.empty() && text.back() == '=' ? 1 : 0);
    out.resize(static_cast<size_t>(n) - pad);
    return out;
}

// The game's side of the kit.
struct GameCallback : aak::AntiAddictionKit::IAntiAddictionCallback {
    int quits = 0;
    std::vector<int> results;
    void onAntiAddictionResult(int resultCode, const std::string&) override { results.push_back(resultCode); }
    void onQuitGameProcess() override { ++quits; }
};

// What a login listener heard.
struct LoginCalls {
    std::vector<aak::LoginResponseData> responses;
    int fails = 0;
};

// Unix seconds of a local date and time in the present time zone.
inline int64_t LocalTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&t));
}

// Sets the process's time zone for the life of the object.
class TimeZone {
public:
    explicit TimeZone(const char* tz) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~TimeZone() {
        if (old_)
            setenv("TZ", old_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;

private:
    std::optional<std::string> old_;
};

inline const std::string kToken = "0123456789abcdef0123456789abcdef";
inline const std::string kOtherToken = "fedcba9876543210fedcba9876543210";
inline const std::string kName = "张三丰";
inline const std::string kCardNo = "11010519491231002X";

// A scene with the kit: the fixture serves the kit's requests from `answers` (Base64 of the
// JSON given; "!500" answers with an HTTP error instead).
class KitTest : public ::testing::Test {
protected:
    KitTest() {
        engine::SceneManager::RegisterScene("KitScene", [] {});
        engine::SceneManager::RegisterScene("KitOther", [] {});
        h.Boot("KitScene");
        engine::Settings::Get().Set("web.pollMilliseconds", "5");
        server.Start(aak::HttpService::kServicePath, [this](const httplib::Request& req, httplib::Response& res) {
            std::string answer;
            {
                std::lock_guard lock(mutex);
                requests.push_back(Unbase64(req.get_param_value("params")));
                if (!answers.empty()) {
                    answer = answers.front();
                    if (answers.size() > 1 || !repeatLast) answers.pop_front();
                }
            }
            if (answer == "!500") {
                res.status = 500;
                return;
            }
            res.set_content(Base64(answer), "text/plain");
        });
        engine::Settings::Get().Set("aak.serviceAddress", server.baseUrl());
        engine::Settings::Get().Set("aak.caBundle", server.caPath());
    }

    void Answer(const std::string& json) {
        std::lock_guard lock(mutex);
        answers.push_back(json);
    }
    size_t RequestCount() {
        std::lock_guard lock(mutex);
        return requests.size();
    }
    std::string Request(size_t i) {
        std::lock_guard lock(mutex);
        return i < requests.size() ? requests[i] : "";
    }

    void Init() { aak::AntiAddictionKit::init("com.quibblepot.kitchen", &game); }
    std::shared_ptr<aak::SrvLoginListener> Listener() {
        return std::make_shared<aak::SrvLoginListener>([this](const aak::LoginResponseData& r) { calls.responses.push_back(r); },
                                                       [this](const std::string&) { ++calls.fails; });
    }
    void Login() {
        aak::AntiAddictionKit::login(Listener());
        h.Step();
    }

    // Stores an account as a past run of the kit would have.
    static void StoreUser(const std::string& token, int type, int age) {
        aak::UserData user(token);
        user.accountType = type;
        user.age = age;
        aak::UserService::saveUser(&user);
        aak::UserService::setCurrentToken(token);
    }

    // Sets the wall clock to `srvTime`, stores the account and logs it in against the server's
    // answer for it; true once the login request has been answered.
    [[nodiscard]] bool LoginStoredUserAt(int64_t srvTime, int type, int age, int restrict) {
        engine::Time::UseVirtualSystemClock(std::chrono::system_clock::time_point(std::chrono::seconds(srvTime)));
        StoreUser(kToken, type, age);
        Answer(LoginAnswer(type, age, restrict, srvTime));
        Init();
        Login();
        return WaitForRequests(1);
    }

    // Steps until the request count reaches `n` and its answer has been handled.
    bool WaitForRequests(size_t n) {
        bool sent = h.StepUntil([&] { return RequestCount() >= n && !InFlight(); }, 3000);
        h.Step(2);
        return sent;
    }
    // A request of the kit is under way (its wait layer shows).
    static bool InFlight() {
        aak::AAKRoot* root = aak::AAKRoot::m_Instance.get();
        bool progress = root && root->m_ProgressWaitLayer && root->m_ProgressWaitLayer->activeSelf();
        aak::RealNameDialog* form = Form();
        return progress || (form && form->isWaiting());
    }

    static aak::LimitTipDialog* Notice() {
        aak::LimitTipDialog* n = aak::LimitTipDialog::limitTipDialogWeakReference.get();
        return n && !n->IsDestroying() ? n : nullptr;
    }
    static aak::RealNameDialog* Form() {
        aak::RealNameDialog* f = aak::RealNameDialog::realNameAndPhoneDialogWeakReference.get();
        return f && !f->IsDestroying() ? f : nullptr;
    }
    // Notices and forms on the dialog layer, in drawing order.
    static std::vector<engine::GameObject*> DialogLayer() {
        std::vector<engine::GameObject*> out;
        aak::AAKRoot* root = aak::AAKRoot::m_Instance.get();
        if (!root || !root->m_LayerDialogView) return out;
        for (engine::Transform* t : root->m_LayerDialogView->transform()->children())
            if (!t->gameObject()->IsDestroying()) out.push_back(t->gameObject());
        return out;
    }
    // Texts of the toasts on screen.
    static std::vector<std::string> Toasts() {
        std::vector<std::string> out;
        aak::AAKRoot* root = aak::AAKRoot::m_Instance.get();
        if (!root || !root->m_LayerToastView) return out;
        for (engine::Transform* t : root->m_LayerToastView->transform()->children())
            if (auto* toast = t->gameObject()->GetComponent<aak::ToastView>(); toast && !toast->IsDismissing)
                out.push_back(toast->m_title);
        return out;
    }
    static bool Shown(engine::GameObject* go) { return go && go->activeInHierarchy(); }
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return Shown(go.get()); }
    template <typename T>
    static bool Shown(const engine::Ref<T>& c) {
        return c && c->gameObject()->activeInHierarchy();
    }
    static std::string LabelOf(engine::Button* button) {
        auto* marker = button ? button->GetComponent<aak::UIMarker>() : nullptr;
        return marker && marker->m_Labeltext ? marker->m_Labeltext->text : "";
    }

    // Taps the middle of a view (screen pixels of the kit's overlay canvas), once it has faded in.
    void TapOn(engine::GameObject* go) {
        ASSERT_NE(go, nullptr);
        h.StepSeconds(0.3);
        auto corners = go->GetComponent<engine::RectTransform>()->GetWorldCorners();
        engine::Vector2 middle{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
        h.Tap(middle);
    }
    void TapOn(const engine::Ref<engine::GameObject>& go) { TapOn(go.get()); }
    template <typename T>
    void TapOn(const engine::Ref<T>& c) {
        ASSERT_TRUE(c);
        TapOn(c->gameObject());
    }

    void Fill(const std::string& name, const std::string& cardNo) {
        aak::RealNameDialog* form = Form();
        ASSERT_NE(form, nullptr);
        form->et_name->SetText(name);
        form->et_identify->SetText(cardNo);
    }

    static std::string RegisterAnswer(const std::string& token, int type, int age, const std::string& extra = "") {
        return R"({"isok": true, "token": ")" + token + R"(", "accountType": )" + std::to_string(type) +
               R"(, "age": )" + std::to_string(age) + R"(, "restrictType": 0, "msg": "ok")" + extra + "}";
    }
    static std::string LoginAnswer(int type, int age, int restrict, int64_t srvTime) {
        return R"({"isok": true, "accountType": )" + std::to_string(type) + R"(, "age": )" + std::to_string(age) +
               R"(, "restrictType": )" + std::to_string(restrict) + R"(, "saveTimeStamp": )" + std::to_string(srvTime) + "}";
    }

    engine::TestHarness h;
    testnet::TlsTestServer server{h.dataDir()};
    std::mutex mutex;
    std::vector<std::string> requests;
    std::deque<std::string> answers;
    bool repeatLast = false;
    GameCallback game;
    LoginCalls calls;
};

}  // namespace kittest
