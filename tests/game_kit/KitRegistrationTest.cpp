/*
 * Drives the real-name registration dialogs from outside, by taps, key presses and queued server
 * answers, and checks the toasts, the open dialogs, the requests sent and the stored user. The
 * form is reached by two routes: from the registration notice of a first start, or from the
 * switch-account link of a denied minor's notice. Answers are queued before the tap or login that
 * sends the request, and are used up in that order. A test then waits for a total number of
 * requests, so one that began with a login counts from one, not zero.
 */
#include "KitFixture.h"
#include "engine/core/Files.h"

using namespace aak;
using namespace kittest;
using Type = LimitTipDialog::e_DialogType;

namespace {

// Both openers return null when the notice does not appear, so a test asserts on the result before
// it touches the form. After either one the notice is still open beneath the form.
class KitRegistrationTest : public KitTest {
protected:
    // A fresh data folder: the registration notice, then its form.
    RealNameDialog* OpenForm() {
        Init();
        Login();
        LimitTipDialog* notice = Notice();
        EXPECT_NE(notice, nullptr);
        // An ASSERT macro cannot be used in a function that returns a value, so the failed
        // expectation is followed by an explicit return, which spares the lines below a null
        // pointer.
        if (!notice) return nullptr;
        EXPECT_EQ(notice->dialogType, Type::REAL_NAME_REGISTER);
        TapOn(notice->bt_tip_confirm);
        // A form that is still fading in takes no input. This wait lets the caller tap and fill it
        // at once.
        h.StepSeconds(0.3);
        return Form();
    }
    // A denied minor's notice, then the form of its switch-account link.
    RealNameDialog* OpenSwitchForm() {
        // The stored user makes the login send a request straight away, so this answer has to be
        // queued before Login. That request stays in the count: a registration sent from this form
        // is number two.
        StoreUser(kToken, 3, 16);
        Answer(LoginAnswer(3, 16, 1, 0));
        Init();
        Login();
        EXPECT_TRUE(WaitForRequests(1));
        LimitTipDialog* notice = Notice();
        EXPECT_NE(notice, nullptr);
        if (!notice) return nullptr;
        TapOn(notice->ll_auth_switch);
        h.StepSeconds(0.3);
        return Form();
    }
    // Looks the form up on each call, so it needs an open form; with none, Form() gives null.
    void Submit() { TapOn(Form()->bt_sumbit); }
};

TEST_F(KitRegistrationTest, TheFirstStartRegistersThroughTheFormAndLogsIn) {
    RealNameDialog* form = OpenForm();
    ASSERT_NE(form, nullptr);
    LimitTipDialog* notice = Notice();
    EXPECT_EQ(form->strict, RealNameDialog::e_DialogStrictType::Cancelable);
    // A Cancelable form offers back and hides close. The ByApi form of the switch link does the
    // reverse.
    EXPECT_FALSE(Shown(form->bt_close));
    EXPECT_TRUE(Shown(form->bt_back));
    EXPECT_EQ(form->tv_tip->text, RealNameDialog::kTipText);
    ASSERT_EQ(DialogLayer().size(), 2u);
    EXPECT_EQ(DialogLayer()[1], form->gameObject());  // over its notice

    // Back returns to the notice, which never left.
    TapOn(form->bt_back);
    h.StepSeconds(0.5);
    EXPECT_EQ(Form(), nullptr);
    EXPECT_EQ(Notice(), notice);
    EXPECT_EQ(DialogLayer().size(), 1u);

    TapOn(notice->bt_tip_confirm);
    h.StepSeconds(0.3);
    form = Form();
    ASSERT_NE(form, nullptr);
    struct Bad {
        const char* name;
        std::string cardNo;
        const char* toast;
    };
    // The names fail for being one character long, for holding a digit and for being in Latin
    // letters. The third row keeps the first 17 characters of a good number and changes the last.
    // The fourth row has a bad number too but expects the name toast, which shows that the name is
    // checked first.
    for (const Bad& b : {Bad{"张", kCardNo, "请输入有效姓名"}, Bad{"张3", kCardNo, "请输入有效姓名"},
                         Bad{kName.c_str(), kCardNo.substr(0, 17) + "1", "请输入有效身份证号码"},
                         Bad{"Zhang San", "123", "请输入有效姓名"}}) {
        SCOPED_TRACE(b.name);
        Fill(b.name, b.cardNo);
        Submit();
        EXPECT_EQ(Toasts().back(), b.toast);
    }
    // Gives a wrongly sent request some frames to show up before the count is compared with zero.
    h.Step(10);
    EXPECT_EQ(RequestCount(), 0u);

    // The registration takes the first answer, and the login that follows it takes the second.
    Answer(RegisterAnswer(kToken, 3, 16));
    Answer(LoginAnswer(3, 16, 0, 0));
    // The spaces around both values, including the wide U+3000 one, must be gone from the request
    // body compared below.
    Fill(" " + kName + "\u3000", " " + kCardNo + " ");
    h.StepSeconds(0.3);
    // Invoking the handler directly puts both clicks in one frame, so no answer can arrive between
    // them. The second has to be ignored because the form is already waiting.
    form->bt_sumbit->onClick.Invoke();
    form->bt_sumbit->onClick.Invoke();  // a second submit while the first is under way
    EXPECT_TRUE(form->isWaiting());
    ASSERT_TRUE(WaitForRequests(2));
    EXPECT_EQ(Request(0), R"({"state": "register","cardNo": ")" + kCardNo + R"(","realName": ")" + kName +
                              R"(","bundleId": "com.quibblepot.kitchen"})");
    // Position 1 is just after the opening brace, so the state is the first key of the login body.
    EXPECT_EQ(Request(1).find(R"("state": "login")"), 1u);
    // A request from the second click would turn up during these frames and raise the count to
    // three.
    h.Step(30);
    EXPECT_EQ(RequestCount(), 2u);

    std::vector<std::string> toasts = Toasts();
    EXPECT_NE(std::find(toasts.begin(), toasts.end(), "实名认证成功，当前帐号为18岁以下未成年用户"), toasts.end());
    EXPECT_EQ(Form(), nullptr);
    ASSERT_EQ(calls.responses.size(), 1u);
    EXPECT_EQ(calls.responses[0].token, kToken);
    EXPECT_EQ(UserService::getLastestToken(), kToken);
    ASSERT_TRUE(AntiAddictionKit::getCurrentUser().has_value());
    EXPECT_EQ(AntiAddictionKit::getCurrentUser()->accountType, 3);
    // The notice is now a different one: the registration notice has given way to the result of
    // the login for the 16-year-old.
    ASSERT_NE(Notice(), nullptr);
    EXPECT_EQ(Notice()->dialogType, Type::TIME_LIMIT);
}

TEST_F(KitRegistrationTest, TheBackKeyIsTheFormsBackButtonOnceATapCouldReachIt) {
    Init();
    Login();
    LimitTipDialog* notice = Notice();
    ASSERT_NE(notice, nullptr);
    TapOn(notice->bt_tip_confirm);
    ASSERT_NE(Form(), nullptr);
    // Sent right after the tap, with no wait between. The form has to be there half a second
    // later, so the key must not be kept and applied once the fade ends.
    h.PressKey(engine::KeyCode::Escape);  // still fading in: it takes no input yet
    h.StepSeconds(0.5);
    RealNameDialog* form = Form();
    ASSERT_NE(form, nullptr);

    // While a field is edited the key ends the edit and the form stays.
    TapOn(form->et_name);
    // Without the focus, the next key press would close the form instead of ending an edit.
    ASSERT_TRUE(form->et_name->isFocused());
    h.PressKey(engine::KeyCode::Escape);
    EXPECT_FALSE(form->et_name->isFocused());
    h.StepSeconds(0.5);
    EXPECT_EQ(Form(), form);

    // Then it goes back to the notice, as the back button does.
    h.PressKey(engine::KeyCode::Escape);
    h.StepSeconds(0.5);
    EXPECT_EQ(Form(), nullptr);
    EXPECT_EQ(Notice(), notice);
    EXPECT_EQ(DialogLayer().size(), 1u);
    h.PressKey(engine::KeyCode::Escape);  // the notice has no back: it stays
    h.StepSeconds(0.5);
    EXPECT_EQ(Notice(), notice);
}

TEST_F(KitRegistrationTest, TheBackKeyLeavesAFormWithoutABackButton) {
    RealNameDialog* form = OpenSwitchForm();
    ASSERT_NE(form, nullptr);
    h.StepSeconds(0.5);
    h.PressKey(engine::KeyCode::Escape);
    h.StepSeconds(0.5);
    EXPECT_EQ(Form(), form);
    // A closing dialog stays around while it fades out, so finding the form is not enough; it must
    // not have begun to close either.
    EXPECT_FALSE(form->IsDismissing);
}

TEST_F(KitRegistrationTest, ATokenOfTheWrongLengthIsAFailedRegistration) {
    RealNameDialog* form = OpenForm();
    ASSERT_NE(form, nullptr);
    // The token has 20 characters instead of 32, while the rest describes a valid adult. The
    // answer must then be handled like a network failure: nothing stored, no response to the game,
    // no login request, and a form that can be submitted again.
    Answer(RegisterAnswer("0123456789abcdef0123", 4, 30));
    Fill(kName, kCardNo);
    Submit();
    ASSERT_TRUE(WaitForRequests(1));
    h.Step(10);
    EXPECT_EQ(Form(), form);
    EXPECT_FALSE(form->isWaiting());
    EXPECT_EQ(Toasts(), std::vector<std::string>{"无法完成实名认证，请确认网络情况并稍后重试。"});
    EXPECT_EQ(UserService::getLastestToken(), "");
    EXPECT_FALSE(AntiAddictionKit::getCurrentUser().has_value());
    EXPECT_TRUE(calls.responses.empty());
    EXPECT_EQ(RequestCount(), 1u);
}

TEST_F(KitRegistrationTest, ARefusedRegistrationToastsItsReasonAndTheFormStays) {
    struct Case {
        const char* answer;
        const char* toast;
    };
    RealNameDialog* form = OpenForm();
    ASSERT_NE(form, nullptr);
    // Requests add up over the loop, so the rounds wait for totals of 1, 2 and 3.
    size_t sent = 0;
    // A refusal shows the server's own message if there is one and a fixed text about the number
    // if not. The last answer gets the network text instead.
    for (const Case& c : {Case{R"({"isok": false, "msg": "身份信息不符"})", "身份信息不符"},
                          Case{R"({"isok": false})", "无法完成实名认证，请检查证件号。"},
                          Case{"!500", "无法完成实名认证，请确认网络情况并稍后重试。"}}) {
        SCOPED_TRACE(c.answer);
        Answer(c.answer);
        Fill(kName, kCardNo);
        Submit();
        ASSERT_TRUE(WaitForRequests(++sent));
        EXPECT_EQ(Toasts().back(), c.toast);
        EXPECT_EQ(Form(), form);
        // The next round submits through this same form, which works only once it has stopped
        // waiting.
        EXPECT_FALSE(form->isWaiting());
    }
    EXPECT_EQ(UserService::getLastestToken(), "");
}

TEST_F(KitRegistrationTest, SwitchingToAnAdultClosesTheNotice) {
    RealNameDialog* form = OpenSwitchForm();
    ASSERT_NE(form, nullptr);
    LimitTipDialog* notice = Notice();
    EXPECT_EQ(form->strict, RealNameDialog::e_DialogStrictType::ByApi);
    EXPECT_TRUE(Shown(form->bt_close));
    EXPECT_FALSE(Shown(form->bt_back));
    Answer(RegisterAnswer(kOtherToken, 4, 30));
    Fill(kName, kCardNo);
    Submit();
    // The login made while opening the form is the first request and the registration is the
    // second.
    ASSERT_TRUE(WaitForRequests(2));
    EXPECT_EQ(Toasts().back(), "实名认证成功，\n当前帐号为成年人用户");
    // Checked before time moves on: the notice starts to close as soon as the answer is handled
    // and is gone after the half second below, when this pointer must no longer be used.
    EXPECT_TRUE(notice->IsDismissing);
    h.StepSeconds(0.5);
    EXPECT_EQ(Notice(), nullptr);
    EXPECT_TRUE(DialogLayer().empty());
    ASSERT_TRUE(AntiAddictionKit::getCurrentUser().has_value());
    EXPECT_EQ(AntiAddictionKit::getCurrentUser()->token, kOtherToken);
    EXPECT_EQ(UserService::getLastestToken(), kOtherToken);
    EXPECT_EQ(UserService::getUserData(kOtherToken)->accountType, 4);
    EXPECT_EQ(game.quits, 0);
}

TEST_F(KitRegistrationTest, SwitchingToAMinorKeepsTheNotice) {
    RealNameDialog* form = OpenSwitchForm();
    ASSERT_NE(form, nullptr);
    LimitTipDialog* notice = Notice();
    // Type 2 at age 12 is still a minor, so the account changes but the notice and its switch link
    // stay open for another attempt.
    Answer(RegisterAnswer(kOtherToken, 2, 12));
    Fill(kName, kCardNo);
    Submit();
    ASSERT_TRUE(WaitForRequests(2));
    h.StepSeconds(0.5);
    EXPECT_EQ(Toasts().back(), "实名认证成功。");
    EXPECT_EQ(Notice(), notice);
    EXPECT_FALSE(notice->IsDismissing);
    EXPECT_TRUE(Shown(notice->ll_auth_switch));
    EXPECT_EQ(AntiAddictionKit::getCurrentUser()->token, kOtherToken);
}

TEST_F(KitRegistrationTest, ClosingASwitchFormToastsTheNetworkText) {
    RealNameDialog* form = OpenSwitchForm();
    ASSERT_NE(form, nullptr);
    TapOn(form->bt_close);
    h.StepSeconds(0.5);
    EXPECT_EQ(Form(), nullptr);
    EXPECT_EQ(Toasts().back(), "无法完成实名认证，请确认网络情况并稍后重试。");
    EXPECT_NE(Notice(), nullptr);
    // The one request is the earlier login; closing the form sends nothing.
    EXPECT_EQ(RequestCount(), 1u);
}

TEST_F(KitRegistrationTest, AnAnswerForAReplacedFormIsDropped) {
    RealNameDialog* form = OpenSwitchForm();
    ASSERT_NE(form, nullptr);
    Answer(RegisterAnswer(kOtherToken, 4, 30));
    Fill(kName, kCardNo);
    h.StepSeconds(0.3);
    form->bt_sumbit->onClick.Invoke();  // replaced in the same frame, before any answer can come
    // The first form's request is already on its way when the second form takes its place. Its
    // answer must change neither the user nor the new form, and must show no toast.
    RealNameDialog::openRealNameDialog(RealNameDialog::e_DialogStrictType::ByApi, nullptr);
    RealNameDialog* second = Form();
    ASSERT_NE(second, form);
    ASSERT_TRUE(WaitForRequests(2));
    // Leaves time for the late answer to be delivered, as the checks below would hold trivially
    // before that.
    h.Step(10);
    EXPECT_EQ(AntiAddictionKit::getCurrentUser()->token, kToken);
    EXPECT_TRUE(Toasts().empty());
    EXPECT_EQ(Form(), second);
}

TEST_F(KitRegistrationTest, NoNameNumberTokenOrBodyReachesTheLog) {
    RealNameDialog* form = OpenForm();
    ASSERT_NE(form, nullptr);
    const std::string registerAnswer = RegisterAnswer(kToken, 3, 16);
    const std::string loginAnswer = LoginAnswer(3, 16, 1, 0);
    Answer(registerAnswer);
    Answer(loginAnswer);
    Fill(kName, kCardNo);
    Submit();
    ASSERT_TRUE(WaitForRequests(2));
    // Switch account from the denied minor's notice.
    ASSERT_NE(Notice(), nullptr);
    TapOn(Notice()->ll_auth_switch);
    const std::string switchAnswer = RegisterAnswer(kOtherToken, 4, 30);
    Answer(switchAnswer);
    Fill(kName, kCardNo);
    Submit();
    ASSERT_TRUE(WaitForRequests(3));
    EXPECT_EQ(AntiAddictionKit::getCurrentUser()->token, kOtherToken);

    // Names, numbers and tokens are searched for as plain text, and whole bodies in their Base64
    // form.
    std::vector<std::string> secrets = {kName, kCardNo, kToken, kOtherToken, Base64(registerAnswer), Base64(loginAnswer),
                                        Base64(switchAnswer)};
    for (size_t i = 0; i < RequestCount(); ++i) secrets.push_back(Base64(Request(i)));
    // An empty log would pass the search below without proving anything.
    ASSERT_FALSE(h.logs().empty());
    for (const auto& line : h.logs())
        for (const auto& secret : secrets) EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
    for (const char* file : {"aak.dat", "aak.dat~"}) {
        // A file that does not exist reads as empty text and so holds no secret. That is the usual
        // state of the temporary file after a completed write.
        std::string content = engine::Files::ReadText(engine::Files::PersistentPath(file)).value_or("");
        for (const std::string& secret : {kName, kCardNo, kToken, kOtherToken})
            EXPECT_EQ(content.find(secret), std::string::npos) << file;
    }
}

}  // namespace
