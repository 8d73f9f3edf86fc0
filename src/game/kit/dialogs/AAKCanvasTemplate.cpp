/*
 * Builds the kit's user interface in code, as object trees made from a few small helpers for
 * rectangles, fills, labels, buttons and fields. Each builder makes its top object inactive, adds
 * the children, attaches the view component, links its fields and then activates the whole.
 * Register puts the builders in the engine's template table under the names that AAKRoot later
 * instantiates. The canvas is handed those names rather than views, so dialogs, alerts and toasts
 * are made on demand.
 */
#include "game/kit/dialogs/AAKCanvasTemplate.h"

#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/kit/countdown/PopCountTimeTipView.h"
#include "game/kit/dialogs/AAKRoot.h"
#include "game/kit/dialogs/AlertDialog.h"
#include "game/kit/dialogs/LimitTipDialog.h"
#include "game/kit/dialogs/ToastView.h"
#include "game/kit/dialogs/UIMarker.h"
#include "game/kit/dialogs/ViewClickListener.h"
#include "game/kit/realname/RealNameDialog.h"

namespace aak {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Transform;
using engine::Vector2;

const Color kPanel{0.98f, 0.97f, 0.94f, 1};
const Color kInk{0.16f, 0.15f, 0.14f, 1};
const Color kMuted{0.45f, 0.43f, 0.40f, 1};
const Color kAccent{0.93f, 0.45f, 0.16f, 1};
const Color kQuiet{0.62f, 0.60f, 0.57f, 1};
const Color kLink{0.12f, 0.42f, 0.80f, 1};
const Color kField{1, 1, 1, 1};

// An object with a rectangle; the top of a template is built inactive so that its components
// wake once every field is linked.
GameObject* Node(const std::string& name, Transform* parent, Vector2 size, Vector2 pos = {0, 0}) {
    GameObject* go = GameObject::Create(name, parent);
    RectTransform* rt = RectTransform::Ensure(go);
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(pos);
    return go;
}

// Fills its parent, whatever the name says: under the canvas that is the whole screen, but the
// real-name form's wait layer covers just its 660 by 900 panel.
GameObject* FullScreen(const std::string& name, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    RectTransform::Ensure(go)->Stretch();
    return go;
}

// A blocking fill catches touches, keeping them from whatever lies behind it. Pass false for
// decoration that should let them through.
engine::Image* Fill(GameObject* go, Color color, bool blocks = true) {
    auto* image = go->AddComponent<engine::Image>();
    image->color = color;
    image->raycastTarget = blocks;
    return image;
}

engine::Text* Label(const std::string& name, Transform* parent, Vector2 size, Vector2 pos, const std::string& text, int fontSize,
                    Color color, TextAnchor alignment = TextAnchor::MiddleCenter) {
    GameObject* go = Node(name, parent, size, pos);
    auto* t = go->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = alignment;
    t->lineSpacing = 1.2f;
    // Text takes no touches itself, so a tap on a caption reaches the button or panel that carries
    // it.
    t->raycastTarget = false;
    return t;
}

// A button with a label that the code can set through its marker.
engine::Button* MakeButton(const std::string& name, Transform* parent, Vector2 size, Vector2 pos, const std::string& label,
                           Color color, int fontSize = 30) {
    GameObject* go = Node(name, parent, size, pos);
    Fill(go, color);
    auto* button = go->AddComponent<engine::Button>();
    engine::Text* text = Label("Label", go->transform(), size, {0, 0}, label, fontSize, Color::white());
    // Stretching replaces the fixed size given above, so the caption follows the button if that is
    // resized.
    RectTransform::Ensure(text->gameObject())->Stretch();
    go->AddComponent<UIMarker>()->m_Labeltext = text;
    return button;
}

// The typed text and the hint share one rectangle, 380 wide in a field of 400, which leaves 10
// units on either side. Both must be handed to the input field, which otherwise would not know
// them.
engine::InputField* MakeField(const std::string& name, Transform* parent, Vector2 pos, const std::string& placeholder) {
    GameObject* go = Node(name, parent, {400, 70}, pos);
    Fill(go, kField);
    go->AddComponent<engine::Outline>()->effectColor = kQuiet;
    auto* field = go->AddComponent<engine::InputField>();
    engine::Text* text = Label("Text", go->transform(), {380, 70}, {0, 0}, "", 28, kInk, TextAnchor::MiddleLeft);
    engine::Text* hint = Label("Placeholder", go->transform(), {380, 70}, {0, 0}, placeholder, 26, kQuiet, TextAnchor::MiddleLeft);
    field->SetTextComponent(text);
    field->SetPlaceholder(hint);
    return field;
}

// The order in which the children are made is the stacking order, later ones lying over earlier
// ones: label, tip, shadow, dialogs, alerts, wait layer, toasts. Moving a block here changes what
// covers what; a shadow made after the dialog layer, for example, would darken the dialogs and
// take their touches.
GameObject* BuildCanvas(Transform* parent) {
    GameObject* go = GameObject::Create(AAKRoot::kTemplate, parent);
    go->SetActive(false);
    RectTransform::Ensure(go);
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = AAKCanvasTemplate::kSortingOrder;
    Transform* t = go->transform();

    // The label and tip sit near the top, over the game, under any dialog.
    engine::Text* label = Label("LabelCountDown", t, {560, 56}, {0, 0}, "", 30, Color::white());
    auto* labelRect = label->rectTransform();
    // Anchored to the middle of the top edge, so the y offset counts from there and negative
    // values go down: the label stays 60 units below the edge at any screen height, and the tip
    // 180.
    labelRect->SetAnchors({0.5f, 1}, {0.5f, 1});
    labelRect->SetAnchoredPosition({0, -60});
    auto* outline = label->gameObject()->AddComponent<engine::Outline>();
    outline->effectColor = {0, 0, 0, 0.85f};
    outline->effectDistance = {2, -2};
    // Hidden until AAKRoot::updateCountDownTips is given a positive number of seconds.
    label->gameObject()->SetActive(false);

    GameObject* tip = Node("PopCountTimeTipView", t, {690, 150});
    auto* tipRect = tip->GetComponent<RectTransform>();
    tipRect->SetAnchors({0.5f, 1}, {0.5f, 1});
    tipRect->SetAnchoredPosition({0, -180});
    Fill(tip, {0.12f, 0.12f, 0.14f, 0.88f});
    // Added before the view, whose canvasGroup() then finds this one instead of adding its own.
    tip->AddComponent<engine::CanvasGroup>();
    engine::Text* tipText = Label("Title", tip->transform(), {650, 130}, {0, 0}, "", 24, Color::white(), TextAnchor::MiddleLeft);
    auto* tipView = tip->AddComponent<PopCountTimeTipView>();
    tipView->m_title = tipText;

    GameObject* shadow = FullScreen("ShadowLayer", t);
    // Blocks touches as well as dimming, so the game gets none while a dialog is up. It is left
    // active here; AAKRoot::Awake turns it off.
    Fill(shadow, {0, 0, 0, 0.6f});
    // These two layers carry no image, so while empty they catch no touches although they span the
    // screen.
    GameObject* dialogs = FullScreen("LayerDialogView", t);
    GameObject* alerts = FullScreen("LayerAlertView", t);

    GameObject* wait = FullScreen("ProgressWaitLayer", t);
    Fill(wait, {0, 0, 0, 0.35f});
    GameObject* waitBox = Node("Box", wait->transform(), {320, 110});
    // The box need not block, because the layer behind it already catches touches over the whole
    // screen.
    Fill(waitBox, {0.12f, 0.12f, 0.14f, 0.9f}, false);
    Label("Text", waitBox->transform(), {300, 100}, {0, 0}, "请稍候…", 30, Color::white());
    wait->SetActive(false);

    // Toasts stand in the lower third, clear of the dialogs' fields and buttons.
    GameObject* toasts = Node("LayerToastView", t, {0, 0});
    // A point of zero size, 220 units above the middle of the bottom edge. Toasts are placed at
    // its origin, so moving it moves them all.
    auto* toastRect = toasts->GetComponent<RectTransform>();
    toastRect->SetAnchors({0.5f, 0}, {0.5f, 0});
    toastRect->SetAnchoredPosition({0, 220});

    auto* root = go->AddComponent<AAKRoot>();
    root->m_ShadowLayer = shadow;
    root->m_ProgressWaitLayer = wait;
    root->m_LayerDialogView = dialogs;
    root->m_LayerAlertView = alerts;
    root->m_LayerToastView = toasts;
    root->m_PopCountTimeTipView = tipView;
    root->m_LabelCountDown = label;
    root->limitTipDialogTemplate = AAKCanvasTemplate::kLimitTipDialog;
    root->realNameDialogTemplate = AAKCanvasTemplate::kRealNameDialog;
    root->alertDialogTemplate = AAKCanvasTemplate::kAlertDialog;
    root->toastViewTemplate = AAKCanvasTemplate::kToastView;
    // Activation has to come after the links: it wakes AAKRoot, whose Awake hides the shadow and
    // the tip through these fields and skips those that are null. Woken earlier, it would leave
    // the shadow on over the game.
    go->SetActive(true);
    return go;
}

// Positions count from the panel's centre, so in a panel 820 high the edges lie at 410 and -410.
// The hint, the bubble and the account link start hidden and are linked to the dialog below, while
// the title has its text from the start and the content is empty.
GameObject* BuildLimitTipDialog(Transform* parent) {
    GameObject* go = Node("LimitTipDialog", parent, {640, 820});
    go->SetActive(false);
    Fill(go, kPanel);
    go->AddComponent<engine::CanvasGroup>();
    Transform* t = go->transform();
    engine::Text* title = Label("Title", t, {560, 70}, {0, 340}, "健康游戏提示", 38, kInk);
    title->fontStyle = engine::FontStyle::Bold;
    engine::Text* content = Label("Content", t, {560, 400}, {0, 90}, "", 27, kInk, TextAnchor::UpperLeft);

    engine::Text* hint = Label("AuthTip", t, {560, 70}, {0, -160}, "未成年人每日游戏时长受到限制，请如实登记实名信息。", 22, kMuted);
    hint->gameObject()->SetActive(false);

    GameObject* bubble = Node("BubblePopup", t, {300, 50}, {120, -150});
    Fill(bubble, {1, 0.95f, 0.8f, 1}, false);
    Label("Text", bubble->transform(), {290, 50}, {0, 0}, "在这里切换到其他账号", 20, kMuted);
    bubble->SetActive(false);

    GameObject* link = Node("AuthSwitch", t, {360, 60}, {0, -220});
    // Invisible but needed: its text takes no touches, so this clear image is what gives the link
    // an area to tap.
    Fill(link, {0, 0, 0, 0});
    Label("Text", link->transform(), {360, 60}, {0, 0}, "已有成年身份？切换账号", 26, kLink);
    auto* linkButton = link->AddComponent<engine::Button>();
    auto* clicks = link->AddComponent<ViewClickListener>();
    engine::Ref<ViewClickListener> clickRef(clicks);
    // The button passes its click to the listener beside it. The reference is tested at each
    // click, so a listener that has gone is skipped.
    linkButton->onClick.Add([clickRef] {
        if (clickRef) clickRef->FireClick();
    });
    link->SetActive(false);

    // Two buttons of 250 centred at 140 and -140 leave a gap of 30 between them: the right one
    // starts at 15 and the left one ends at -15.
    engine::Button* confirm = MakeButton("ConfirmButton", t, {250, 86}, {140, -330}, "确定", kAccent);
    engine::Button* quit = MakeButton("QuitButton", t, {250, 86}, {-140, -330}, "退出游戏", kQuiet);

    auto* dialog = go->AddComponent<LimitTipDialog>();
    dialog->bt_tip_confirm = confirm;
    dialog->bt_tip_quit = quit;
    dialog->tv_title = title;
    dialog->tv_content = content;
    dialog->ll_bubble_popup = bubble;
    dialog->ll_auth_switch = link;
    dialog->ll_auth_tip = hint->gameObject();
    go->SetActive(true);
    return go;
}

GameObject* BuildRealNameDialog(Transform* parent) {
    GameObject* go = Node("RealNameDialog", parent, {660, 900});
    go->SetActive(false);
    Fill(go, kPanel);
    go->AddComponent<engine::CanvasGroup>();
    Transform* t = go->transform();
    engine::Text* title = Label("Title", t, {420, 70}, {0, 385}, "实名认证", 38, kInk);
    title->fontStyle = engine::FontStyle::Bold;
    engine::Text* tip = Label("Tip", t, {580, 200}, {0, 230}, "", 24, kMuted, TextAnchor::UpperLeft);

    // Captions and fields line up in two columns: a caption of 150 centred at -225 ends at -150,
    // and a field of 400 centred at 60 starts at -140, 10 units further on. Keep both rows on the
    // same x values when changing one.
    Label("NameLabel", t, {150, 70}, {-225, 60}, "姓名", 28, kInk, TextAnchor::MiddleLeft);
    engine::InputField* name = MakeField("NameField", t, {60, 60}, "请输入真实姓名");
    Label("IdentifyLabel", t, {150, 70}, {-225, -50}, "身份证号", 28, kInk, TextAnchor::MiddleLeft);
    engine::InputField* identify = MakeField("IdentifyField", t, {60, -50}, "请输入18位身份证号码");

    engine::Button* submit = MakeButton("SubmitButton", t, {300, 90}, {0, -250}, "提交", kAccent, 32);
    engine::Button* close = MakeButton("CloseButton", t, {70, 70}, {275, 385}, "×", kQuiet, 40);
    engine::Button* back = MakeButton("BackButton", t, {120, 64}, {-250, 385}, "返回", kQuiet, 26);

    // Made after the fields and buttons so that it lies over them. While it is active its blocking
    // fill keeps the form, close and back buttons included, from being touched.
    GameObject* wait = FullScreen("WaitLayer", t);
    Fill(wait, {0.98f, 0.97f, 0.94f, 0.85f});
    Label("Text", wait->transform(), {500, 80}, {0, 0}, "正在提交，请稍候…", 30, kInk);
    wait->SetActive(false);

    auto* form = go->AddComponent<RealNameDialog>();
    form->bt_sumbit = submit;
    form->bt_close = close;
    form->bt_back = back;
    form->tv_title = title;
    form->et_name = name;
    form->et_identify = identify;
    form->tv_tip = tip;
    form->m_waitLayer = wait;
    go->SetActive(true);
    return go;
}

// Title and message start empty because AAKRoot::showAlertDialog fills them through setup before
// it shows the alert; the button captions here are defaults.
GameObject* BuildAlertDialog(Transform* parent) {
    GameObject* go = Node("AlertDialog", parent, {580, 400});
    go->SetActive(false);
    Fill(go, kPanel);
    go->AddComponent<engine::CanvasGroup>();
    Transform* t = go->transform();
    engine::Text* title = Label("Title", t, {520, 60}, {0, 140}, "", 34, kInk);
    title->fontStyle = engine::FontStyle::Bold;
    engine::Text* message = Label("Message", t, {520, 140}, {0, 30}, "", 28, kInk);
    engine::Button* confirm = MakeButton("ConfirmButton", t, {220, 80}, {125, -120}, "确定", kAccent);
    engine::Button* cancel = MakeButton("CancelButton", t, {220, 80}, {-125, -120}, "取消", kQuiet);
    auto* alert = go->AddComponent<AlertDialog>();
    alert->tv_title = title;
    alert->tv_message = message;
    alert->bt_confirm = confirm;
    alert->bt_cancel = cancel;
    go->SetActive(true);
    return go;
}

GameObject* BuildToastView(Transform* parent) {
    GameObject* go = Node("ToastView", parent, {600, 120});
    go->SetActive(false);
    // Does not block, so a toast never takes a tap meant for what lies under it.
    Fill(go, {0.1f, 0.1f, 0.12f, 0.88f}, false);
    go->AddComponent<engine::CanvasGroup>();
    engine::Text* text = Label("Text", go->transform(), {570, 110}, {0, 0}, "", 26, Color::white());
    auto* toast = go->AddComponent<ToastView>();
    toast->tv_title = text;
    go->SetActive(true);
    return go;
}

}  // namespace

// The canvas goes in last because its presence is the sign that the work is done: when the check
// finds it, the four templates its root instantiates by name are there too. Repeated calls
// therefore change nothing, and AAKRoot::GetInstance can call this before each instantiation of
// the root.
void AAKCanvasTemplate::Register() {
    if (engine::Templates::Has(AAKRoot::kTemplate)) return;
    engine::Templates::Register(kLimitTipDialog, BuildLimitTipDialog);
    engine::Templates::Register(kRealNameDialog, BuildRealNameDialog);
    engine::Templates::Register(kAlertDialog, BuildAlertDialog);
    engine::Templates::Register(kToastView, BuildToastView);
    engine::Templates::Register(AAKRoot::kTemplate, BuildCanvas);
}

}  // namespace aak
