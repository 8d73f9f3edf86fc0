/*
 * Puts the kit's notices, toasts, alert and real-name form on screen in a booted scene, taps them,
 * and checks what shows, who gets called and when each one leaves. The notice tests open theirs
 * through Show(), which lets it fade in and fetches it back through the weak reference that
 * Notice() reads. A tap then ends in the game's callback, counted in game.quits, or in the shared
 * listener's two counters. A dismissal fades over several frames while a forced close is done by
 * the next step, so the order of taps, checks and steps matters.
 */
#include "KitFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/kit/dialogs/AlertDialog.h"
#include "game/kit/dialogs/LimitTipDialog.OnLimitDialogListener.h"
#include "game/kit/realname/RealNameDialog.RealNameCallbackListener.h"

using namespace aak;
using namespace kittest;
using Type = LimitTipDialog::e_DialogType;

namespace {

class KitDialogsTest : public KitTest {
protected:
    // Init() hands the kit the game callback whose quits the tests count, so it runs before a
    // dialog is opened. The lambdas hold this, so the listener must not be called once the fixture
    // is gone.
    void SetUp() override {
        Init();
        listener = std::make_shared<LimitTipDialog::OnLimitDialogListener>([this] { ++positives; }, [this] { ++negatives; });
    }
    // The 0.3 seconds cover the fade-in. If an earlier notice refuses to give way, the pointer
    // returned is that earlier one, so a test that wants a new notice closes the old one first.
    LimitTipDialog* Show(Type type, int restrict, const std::string& title = "标题", const std::string& text = "内容") {
        LimitTipDialog::showLimitTipDialog(type, restrict, title, text, listener);
        h.StepSeconds(0.3);
        return Notice();
    }
    // Also false while the kit has no root yet, so asking does not create one.
    bool ShadowShown() const { return AAKRoot::m_Instance && AAKRoot::m_Instance->m_ShadowLayer->activeSelf(); }

    std::shared_ptr<LimitTipDialog::OnLimitDialogListener> listener;
    int positives = 0;
    int negatives = 0;
};

TEST_F(KitDialogsTest, EachKindShowsItsButtonsAndQuitsItsOwnWay) {
    struct Case {
        Type type;
        int restrict;
        bool confirm;
        const char* confirmLabel;
        bool quit;
        const char* quitLabel;
        bool hint;
        bool link;
        bool quitAsksTheGame;  // else the quit button answers negative and the notice fades
    };
    // For TIME_LIMIT the restrict value picks the row: 1 shows the link and a button that quits
    // the game, 2 shows the hint and a button that merely acknowledges, and 0 has that button
    // without the hint.
    const Case cases[] = {
        {Type::DEFAULT, 0, true, "确定", false, "", false, false, false},
        {Type::REAL_NAME_REGISTER, 1, true, "开始实名认证", true, "退出游戏", true, false, true},
        {Type::TIME_LIMIT, 1, false, "", true, "退出游戏", false, true, true},
        {Type::TIME_LIMIT, 2, false, "", true, "我已了解", true, false, false},
        {Type::TIME_LIMIT, 0, false, "", true, "我已了解", false, false, false},
        {Type::LOGIN_RETRY, 1, true, "重试", true, "退出", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + "/" + std::to_string(c.restrict));
        // A TIME_LIMIT notice left from the row before can keep the next one from opening, and
        // Show() would then hand back the old one. The step lets the forced close finish.
        LimitTipDialog::forceClose();
        h.Step();
        game.quits = positives = negatives = 0;
        LimitTipDialog* notice = Show(c.type, c.restrict);
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(Shown(notice->bt_tip_confirm), c.confirm);
        if (c.confirm) {
            EXPECT_EQ(LabelOf(notice->bt_tip_confirm.get()), c.confirmLabel);
        }
        EXPECT_EQ(Shown(notice->bt_tip_quit), c.quit);
        if (c.quit) {
            EXPECT_EQ(LabelOf(notice->bt_tip_quit.get()), c.quitLabel);
        }
        EXPECT_EQ(Shown(notice->ll_auth_tip), c.hint);
        EXPECT_EQ(Shown(notice->ll_auth_switch), c.link);
        EXPECT_FALSE(Shown(notice->ll_bubble_popup));
        EXPECT_TRUE(ShadowShown());
        if (!c.quit) continue;
        TapOn(notice->bt_tip_quit);
        // When the game is asked to quit, the notice stays up unchanged, so a game that does not
        // exit at once is still covered by it.
        if (c.quitAsksTheGame) {
            EXPECT_EQ(game.quits, 1);
            EXPECT_EQ(negatives, 0);
            EXPECT_EQ(Notice(), notice);
            EXPECT_FALSE(notice->IsDismissing);
        } else {
            EXPECT_EQ(game.quits, 0);
            EXPECT_EQ(negatives, 1);
            // The tap has started the fade but not finished it, so the object still exists and can
            // be asked.
            EXPECT_TRUE(notice->IsDismissing);
        }
    }
}

TEST_F(KitDialogsTest, AnEmptyTitleReadsAsTheHealthTitle) {
    LimitTipDialog* notice = Show(Type::DEFAULT, 0, "", "内容");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->tv_title->text, "健康游戏提示");
    TapOn(notice->bt_tip_confirm);
    EXPECT_EQ(positives, 1);
    EXPECT_TRUE(notice->IsDismissing);
}

TEST_F(KitDialogsTest, OnlyAPlainNoticeGivesWayToANewOne) {
    LimitTipDialog* limit = Show(Type::TIME_LIMIT, 2);
    ASSERT_NE(limit, nullptr);
    // A TIME_LIMIT notice holds its place: the newcomer is turned away, and the layer still has
    // one object after a step.
    LimitTipDialog::showLimitTipDialog(Type::LOGIN_RETRY, 1, "温馨提示", "无法验证实名信息", listener);
    h.Step();
    EXPECT_EQ(Notice(), limit);
    EXPECT_EQ(DialogLayer().size(), 1u);

    LimitTipDialog::forceClose();
    h.Step();
    LimitTipDialog* first = Show(Type::DEFAULT, 0, "一", "一");
    // The Ref turns false once the object is destroyed. The raw pointer cannot tell, so after the
    // step only the Ref is asked.
    engine::Ref<LimitTipDialog> firstRef(first);
    LimitTipDialog::showLimitTipDialog(Type::DEFAULT, 0, "二", "二", listener);
    // Read before any step: the replacement happens within the call itself, and the new notice has
    // not begun to fade in.
    LimitTipDialog* second = Notice();
    ASSERT_NE(second, first);
    EXPECT_EQ(second->tv_title->text, "二");
    EXPECT_LT(second->canvasGroup()->alpha, 0.01f);  // fading in
    h.Step();
    EXPECT_FALSE(firstRef);  // gone at once, no fade
    h.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(second->canvasGroup()->alpha, 1);
}

TEST_F(KitDialogsTest, TheShadowGoesAsTheLastDialogStartsFading) {
    LimitTipDialog* notice = Show(Type::DEFAULT, 0);
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(ShadowShown());
    TapOn(notice->bt_tip_confirm);
    EXPECT_TRUE(notice->IsDismissing);
    // The shadow goes while the notice is still partly visible, so it does not wait for the
    // object's removal.
    EXPECT_FALSE(ShadowShown());
    EXPECT_GT(notice->canvasGroup()->alpha, 0.0f);  // still fading out
    h.StepSeconds(0.3);
    EXPECT_EQ(Notice(), nullptr);
    EXPECT_TRUE(DialogLayer().empty());
}

TEST_F(KitDialogsTest, ForceClosingTwiceAndDismissingTwiceDoNothingMore) {
    LimitTipDialog* notice = Show(Type::TIME_LIMIT, 1);
    engine::Ref<LimitTipDialog> ref(notice);
    LimitTipDialog::forceClose();
    LimitTipDialog::forceClose();
    // All these calls come before the step in which the object is destroyed, which is why the raw
    // pointer may still be used here.
    notice->dismiss(true);
    h.Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(ShadowShown());
}

TEST_F(KitDialogsTest, ToastsStackAndLeaveAfterTheirTime) {
    AAKRoot::showToast("一");
    AAKRoot::showToast("二");
    h.StepSeconds(0.5);
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"一", "二"}));
    // 0.5 + 3.6 makes 4.1 seconds. Toasts() skips toasts that are dismissing, so its list can be
    // empty while their objects still fade; the raw child list is checked after another 0.3
    // seconds.
    h.StepSeconds(3.6);
    EXPECT_TRUE(Toasts().empty());
    h.StepSeconds(0.3);
    EXPECT_TRUE(AAKRoot::m_Instance->m_LayerToastView->transform()->children().empty());
}

TEST_F(KitDialogsTest, AnAlertWithoutANegativeCallbackHasNoCancelButton) {
    int confirmed = 0;
    AAKRoot::GetInstance()->showAlertDialog("", "确定不进行实名登记吗？", "不登记", "", [&] { ++confirmed; }, nullptr);
    h.StepSeconds(0.3);
    auto* alert = engine::GameObject::Find("AlertDialog")->GetComponent<AlertDialog>();
    ASSERT_NE(alert, nullptr);
    EXPECT_FALSE(Shown(alert->bt_cancel));
    EXPECT_EQ(LabelOf(alert->bt_confirm.get()), "不登记");
    TapOn(alert->bt_confirm);
    EXPECT_EQ(confirmed, 1);
    EXPECT_TRUE(alert->IsDismissing);
}

TEST_F(KitDialogsTest, AForcedRealNameFormAsksBeforeClosing) {
    std::vector<std::pair<bool, std::optional<std::string>>> outcomes;
    RealNameDialog::openRealNameDialog(RealNameDialog::e_DialogStrictType::ForceRealName,
                                       std::make_shared<RealNameDialog::RealNameCallbackListener>(
                                           [&](bool isok, const std::optional<RegisterResponseData>& reply) {
                                               // A missing reply and a reply without a message are
                                               // both stored as nullopt.
                                               outcomes.push_back({isok, reply ? reply->msg : std::nullopt});
                                           }));
    h.StepSeconds(0.3);
    // Closing a forced form just opens the alert. The listener hears nothing until the alert is
    // confirmed, and then gets one failed outcome with the cancel message.
    TapOn(Form()->bt_close);
    h.StepSeconds(0.3);
    auto* alert = engine::GameObject::Find("AlertDialog")->GetComponent<AlertDialog>();
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(outcomes.empty());
    TapOn(alert->bt_confirm);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_FALSE(outcomes[0].first);
    EXPECT_EQ(outcomes[0].second, "用户已取消");
}

TEST_F(KitDialogsTest, TheKitDrawsOverTheGameAndItsShadowTakesTheTouches) {
    // A game button under the kit's shadow.
    auto* canvasObject = engine::GameObject::Create("GameCanvas");
    engine::RectTransform::Ensure(canvasObject);
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    // A high order, so the later checks pass only if the kit's canvas lies above 30000.
    canvas->sortingOrder = 30000;
    auto* buttonObject = engine::GameObject::Create("GameButton", canvasObject->transform());
    engine::RectTransform::Ensure(buttonObject)->Stretch();
    buttonObject->AddComponent<engine::Image>();
    int gameTaps = 0;
    buttonObject->AddComponent<engine::Button>()->onClick.Add([&] { ++gameTaps; });
    h.Step();
    // This first tap proves that the point reaches the game button. Without it, the checks below
    // that the count stays at 1 would prove nothing.
    h.Tap({30, 30});
    EXPECT_EQ(gameTaps, 1);

    Show(Type::DEFAULT, 0);
    h.Tap({30, 30});
    EXPECT_EQ(gameTaps, 1);
    LimitTipDialog::forceClose();
    h.Step();
    // With the notice gone, the progress layer has to block the touch by itself.
    AAKRoot::GetInstance()->showProgressLayer(true);
    h.Tap({30, 30});
    EXPECT_EQ(gameTaps, 1);
    AAKRoot::GetInstance()->showProgressLayer(false);
    h.Tap({30, 30});
    EXPECT_EQ(gameTaps, 2);
}

}  // namespace
