/*
 * Builds the title screen in code: a back canvas with the scenery, the party figures in the world,
 * and a front canvas with the buttons and the credits popup. The TitleScene component is created
 * early but kept inactive, so that each later step can store its widget or figure in it and bind
 * clicks to its methods. Activating it is the last step, when its links are filled.
 * RegisterTitleScene only hands the builder to the scene manager.
 */
#include "game/scenes/TitleSceneBuilder.h"

#include <string>

#include "engine/core/Settings.h"

#include "engine/anim/SpriteAnimationPlayer.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "game/common/widgets/PopupAnimation.h"
#include "game/scenes/SceneParts.h"
#include "game/screens/ScreenUi.h"
#include "game/screens/title/CloudMove.h"
#include "game/screens/title/TitleScene.h"
#include "game/startup/NabrioRec.h"

using engine::Color;
using engine::Vector2;

namespace {

constexpr const char* kSet = "title";
const Color kInk(0.24f, 0.16f, 0.1f, 1);

const char* const kCredits =
    "企画・ゲームデザイン\nQuibblepot 開発チーム\n\n"
    "プログラム\nQuibblepot 開発チーム\n\n"
    "グラフィック・サウンド\n仮素材（ゲーム内で生成）\n\n"
    "パブリッシャー\nZendriks\n\n"
    "遊んでくれてありがとう！";

// The party members: figure template, where they stand (world units), which link they fill.
struct PartySpot {
    const char* figure;
    float x;
    engine::Ref<engine::SpriteAnimationPlayer> TitleScene::*link;
};
// The figures stand 1.8 world units apart, symmetrical about x = 0. Each entry names the
// TitleScene field to fill by a pointer to member, so a new figure needs a field there and a line
// here.
const PartySpot kParty[] = {
    {"brave", -2.7f, &TitleScene::yusha},
    {"wizard", -0.9f, &TitleScene::wizard},
    {"healer", 0.9f, &TitleScene::healer},
    {"fighter", 2.7f, &TitleScene::fighter},
};

// Makes the dimmer before the board, so that it lies behind the board among the canvas's children.
// The popup component sits on the board itself and is returned so that BuildTitle can link it to
// the title.
PopupAnimation* BuildCredits(engine::Transform* canvas, TitleScene* title) {
    engine::Image* dimmer = ScreenUi::Picture(canvas, "CreditDimmer", {0, 0}, {0, 0}, Color(0, 0, 0, 0.6f));
    // The zero size given above does not matter, since the rectangle is stretched over its parent.
    dimmer->rectTransform()->Stretch();
    // Starts switched off, so the screen is not darkened before the credits are opened.
    dimmer->SetEnabled(false);
    engine::Image* board = ScreenUi::Picture(canvas, "CreditPop", {0, 0}, {620, 860}, Color::white(),
                                             ScreenUi::Sprite(kSet, "CreditBoard"));
    engine::Transform* b = board->transform();
    auto* pop = board->gameObject()->AddComponent<PopupAnimation>();
    pop->animationPop = board->gameObject();
    pop->blackBackGround = dimmer;
    engine::Text* heading = ScreenUi::Label(b, "Title", {0, 370}, {400, 70}, "クレジット", 44, kInk);
    engine::Text* body = ScreenUi::Label(b, "Credits", {0, -30}, {540, 680}, kCredits, 28, kInk,
                                         engine::TextAnchor::UpperCenter);
    // On a board of 620 by 860 the button covers x 220 to 300 and y 340 to 420, just inside the
    // upper right corner at (310, 430).
    engine::Button* close = ScreenUi::PushButton(b, "Close", {260, 380}, {80, 80}, Color::white(),
                                                 ScreenUi::Sprite(kSet, "CloseButton"), "×", 44);
    ScreenUi::OnClick(close, title, &TitleScene::CloseCredit);
    pop->images = {board, close->gameObject()->GetComponent<engine::Image>()};
    pop->texts = {heading, body};
    return pop;
}

// The start-up component, placed beside the title as the first scene's own object. Its log
// switch comes from the setting "startup.logOn" (on unless set to "0", "false" or "off").
void PlaceStartup() {
    auto* go = engine::GameObject::Create("NabrioRec");
    // Inactive before the component is added, so that NabrioRec does not wake until LogON has its
    // value.
    go->SetActive(false);
    auto* rec = go->AddComponent<NabrioRec>();
    const std::string logOn = engine::Settings::Get().Value("startup.logOn", "true");
    // The comparison is exact and case-sensitive: "off" switches the log off, while "OFF" or an
    // empty value leaves it on.
    rec->LogON = !(logOn == "0" || logOn == "false" || logOn == "off");
    go->SetActive(true);
}

void BuildTitle() {
    PlaceStartup();
    engine::Camera* camera = SceneParts::MainCamera(Color(0.49f, 0.78f, 0.94f, 1));
    SoundMain* sound = SceneParts::Sound(Constants::SCENE::TITLE);
    SceneParts::Fade(sound);

    auto* controller = engine::GameObject::Create("TitleScene");
    controller->SetActive(false);
    auto* title = controller->AddComponent<TitleScene>();
    title->soundM = sound;

    // Behind the figures: the sky, the hill, the clouds and the title picture.
    engine::Transform* back = SceneParts::CameraCanvas("BackCanvas", camera, -100)->transform();
    ScreenUi::Picture(back, "Sky", {0, 0}, {0, 0}, Color::white(), ScreenUi::Sprite(kSet, "TitleBack"))
        ->rectTransform()
        ->Stretch();
    ScreenUi::Picture(back, "Hill", {0, -560}, {1300, 620}, Color::white(), ScreenUi::Sprite(kSet, "TitleHill"));
    const struct {
        const char* sprite;
        Vector2 size;
    } clouds[] = {{"Cloud1", {260, 110}}, {"Cloud2", {200, 90}}, {"Cloud3", {320, 130}}, {"Cloud1", {260, 110}}};
    // Numbers the object names separately from the sprites: the fourth cloud is named "Cloud4" but
    // shows the sprite "Cloud1" again. All four are created at the same place, (0, 400), and each
    // gets its own CloudMove.
    int n = 0;
    for (const auto& c : clouds) {
        engine::Image* cloud = ScreenUi::Picture(back, "Cloud" + std::to_string(++n), {0, 400}, c.size, Color::white(),
                                                 ScreenUi::Sprite(kSet, c.sprite));
        cloud->raycastTarget = false;
        cloud->gameObject()->AddComponent<CloudMove>();
    }
    title->titleImage = ScreenUi::Picture(back, "TitleLogo", {0, 90}, {640, 260}, Color::white(),
                                          ScreenUi::Sprite(kSet, "TitleLogo"));
    ScreenUi::Picture(back, "TitleSubLogo", {0, -95}, {520, 80}, Color::white(), ScreenUi::Sprite(kSet, "TitleSubLogo"));

    // The party, walking on the hill.
    for (const PartySpot& spot : kParty) {
        engine::GameObject* figure = engine::Instantiate(spot.figure);
        // A figure that cannot be created is skipped and its link stays unset; the others are
        // still placed.
        if (!figure) continue;
        figure->transform()->localPosition = {spot.x, -4.7f, 0};
        figure->transform()->localScale = {0.015f, 0.015f, 1};
        // The dot binds tighter than ->*, so this reads the member pointer from the entry and then
        // assigns the field of title it points to.
        title->*spot.link = engine::SpriteAnimationPlayer::Find(figure);
    }

    // In front: the start button over the whole screen, the small buttons, the credits.
    engine::Transform* front = SceneParts::CameraCanvas("TitleCanvas", camera, 100)->transform();
    // Alpha 0 makes the face invisible while it still takes taps, and the empty caption creates no
    // text object. It is made first on this canvas so that the small buttons and the popup, added
    // later, lie above it and get their own taps. The "TapToStart" label lets taps through,
    // because Label turns its raycast target off.
    engine::Button* start = ScreenUi::PushButton(front, "StartButton", {0, 0}, {0, 0}, Color(1, 1, 1, 0), nullptr, "", 0);
    start->gameObject()->GetComponent<engine::RectTransform>()->Stretch();
    ScreenUi::OnClick(start, title, &TitleScene::GameStart);
    ScreenUi::Label(front, "TapToStart", {0, -200}, {700, 70}, "画面をタップしてスタート", 40, Color::white());
    // Centres 240 apart with a width of 220 leave gaps of 20 between the buttons.
    const struct {
        const char* name;
        const char* caption;
        float x;
        void (TitleScene::*handler)();
    } buttons[] = {
        {"CreditButton", "クレジット", -240, &TitleScene::OpenCredit},
        {"PrivacyButton", "プライバシーポリシー", 0, &TitleScene::OpenPrivacyPolicy},
        {"CadpaButton", "适龄提示", 240, &TitleScene::OpenCadpa},
    };
    for (const auto& b : buttons) {
        engine::Button* button = ScreenUi::PushButton(front, b.name, {b.x, -590}, {220, 70}, Color::white(),
                                                      ScreenUi::Sprite(kSet, "TitleButton"), b.caption, 20);
        ScreenUi::OnClick(button, title, b.handler);
    }
    title->versionText = ScreenUi::Label(front, "Version", {260, -645}, {220, 36}, "Ver.1.0.0", 22, Color::white(),
                                         engine::TextAnchor::MiddleRight);
    // Built last, so the credits cover the start button and the small buttons.
    title->creditPop = BuildCredits(front, title);

    controller->SetActive(true);
}

}  // namespace

void RegisterTitleScene() {
    // Skips the registration when the name is already known, so calling this again changes
    // nothing.
    if (!engine::SceneManager::HasScene("Title")) engine::SceneManager::RegisterScene("Title", BuildTitle);
}
