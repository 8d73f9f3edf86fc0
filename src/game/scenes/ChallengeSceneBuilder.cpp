/*
 * Builds the challenge scene as two nested canvases, mode selection and shop, under one front
 * canvas, with a single ChallengeManager taking the navigation and mode clicks. The manager's
 * object is inactive while the sound, the clear marks and both canvases are put into it, and is
 * activated as the last step. Shop rows work the other way round: each row has its own
 * ChallengeShopBar for its two buttons, and the shop manager gets the rows as a list.
 */
#include "game/scenes/ChallengeSceneBuilder.h"

#include <string>

#include "engine/core/SceneManager.h"
#include "game/common/widgets/ButtonAnimation.h"
#include "game/scenes/SceneParts.h"
#include "game/screens/ScreenUi.h"
#include "game/screens/challenge/ChallengeManager.h"
#include "game/screens/challenge/ChallengeSelect.h"
#include "game/screens/challenge/ChallengeShopBar.h"
#include "game/screens/challenge/ChallengeShopLv.h"
#include "game/screens/challenge/ChallengeShopManager.h"

using engine::Color;
using engine::Vector2;

namespace {

constexpr const char* kSet = "challenge";
const Color kInk(0.24f, 0.16f, 0.1f, 1);
// Ten rows just fit: the last one is centred at 430 - 900 = -470 and ends at -517, and the top
// edge of the back button is at -545. An eleventh row would run into that button.
constexpr int kShopRows = 10;

engine::Button* MenuButton(engine::Transform* parent, const std::string& name, Vector2 pos, const std::string& caption) {
    return ScreenUi::PushButton(parent, name, pos, {300, 90}, Color::white(), ScreenUi::Sprite(kSet, "ChallengeMenuButton"),
                                caption, 32);
}

void BuildModeSelect(engine::Transform* canvas, ChallengeManager* manager) {
    ScreenUi::Label(canvas, "Title", {0, 520}, {700, 90}, "チャレンジモード", 60, Color::white());
    ScreenUi::Label(canvas, "Guide", {0, 430}, {700, 50}, "制限時間のあいだ 勇者たちを迎えうとう", 28,
                    Color(0.85f, 0.9f, 1, 1));
    // One entry per mode, with member pointers for the click handler and for the manager's field
    // that receives the clear mark. Both must name the same mode, since the loop below trusts the
    // pairing.
    const struct {
        const char* name;
        const char* caption;
        Vector2 pos;
        void (ChallengeManager::*handler)();
        engine::Ref<engine::Image> ChallengeManager::*mark;
    } modes[] = {
        {"Mode5", "5分", {-165, 220}, &ChallengeManager::OnStartChallenge5Min, &ChallengeManager::clearMark5},
        {"Mode7", "7分", {165, 220}, &ChallengeManager::OnStartChallenge7Min, &ChallengeManager::clearMark7},
        {"Mode10", "10分", {-165, 30}, &ChallengeManager::OnStartChallenge10Min, &ChallengeManager::clearMark10},
        {"ModeMugen", "エンドレス", {165, 30}, &ChallengeManager::OnStartChallengeMugen, nullptr},
    };
    for (const auto& m : modes) {
        engine::Button* b = ScreenUi::PushButton(canvas, m.name, m.pos, {300, 150}, Color::white(),
                                                 ScreenUi::Sprite(kSet, "ChallengeModeButton"), m.caption, 52, kInk);
        ScreenUi::OnClick(b, manager, m.handler);
        // The endless mode has a null mark pointer, so it gets no picture and nothing is written
        // to the manager for it.
        if (m.mark) {
            engine::Image* mark = ScreenUi::Picture(b->transform(), "ClearMark", {120, 55}, {90, 90}, Color::white(),
                                                    ScreenUi::Sprite(kSet, "ChallengeClearMark"));
            // The mark spans x 75 to 165 and y 10 to 100 on a button that ends at 150 and 75, so
            // it covers the upper right corner. Without this it could take the clicks meant for
            // the button beneath.
            mark->raycastTarget = false;
            manager->*m.mark = mark;
        }
    }
    ScreenUi::OnClick(MenuButton(canvas, "ToShop", {0, -200}, "ショップ"), manager, &ChallengeManager::OnToShop);
    ScreenUi::OnClick(MenuButton(canvas, "ToMap", {0, -330}, "マップにもどる"), manager, &ChallengeManager::OnToSelectMapScene);
}

// Builds one row and returns its bar. The index counts from 0 and the object name from 1, so index
// 0 becomes "ShopRow1". Name, description and price are left empty here.
ChallengeShopBar* BuildShopRow(engine::Transform* parent, int index, float y) {
    engine::Image* back = ScreenUi::Picture(parent, "ShopRow" + std::to_string(index + 1), {0, y}, {720, 94},
                                            Color::white(), ScreenUi::Sprite(kSet, "ChallengeShopRow"));
    engine::Transform* r = back->transform();
    auto* bar = back->gameObject()->AddComponent<ChallengeShopBar>();
    bar->setPicture = ScreenUi::Picture(r, "Icon", {-320, 0}, {70, 70}, Color::white(), ScreenUi::Sprite(kSet, "ChallengeShopIcon"));
    bar->skillName = ScreenUi::Label(r, "Name", {-67, 24}, {415, 36}, "", 25, kInk, engine::TextAnchor::MiddleLeft);
    bar->lvDescription = ScreenUi::Label(r, "Description", {-67, -19}, {415, 50}, "", 15, Color(0.4f, 0.3f, 0.25f, 1),
                                         engine::TextAnchor::UpperLeft);
    // The box ends at 178 + 52.5 = 230.5, just short of the minus button's left edge at 265 - 30 =
    // 235. With right alignment a long price grows to the left, away from the buttons.
    bar->useMoney = ScreenUi::Label(r, "Price", {178, 0}, {105, 40}, "", 24, kInk, engine::TextAnchor::MiddleRight);
    bar->useMoney->horizontalOverflow = engine::HorizontalWrapMode::Overflow;  // every digit shows

    // The two level buttons differ only in these values; the last two members say which fields of
    // the bar receive the button's image and its animation.
    const struct {
        const char* name;
        const char* sprite;
        const char* caption;
        float x;
        void (ChallengeShopBar::*handler)();
        engine::Ref<engine::Image> ChallengeShopBar::*pic;
        engine::Ref<ButtonAnimation> ChallengeShopBar::*anim;
    } buttons[] = {
        {"LvDown", "ChallengeLvDown", "−", 265, &ChallengeShopBar::OnLvdown, &ChallengeShopBar::lvDownButtonPic,
         &ChallengeShopBar::lvdownButtonAnim},
        {"LvUp", "ChallengeLvUp", "+", 328, &ChallengeShopBar::OnLvup, &ChallengeShopBar::lvUpButtonPic,
         &ChallengeShopBar::lvupButtonAnim},
    };
    for (const auto& b : buttons) {
        engine::Button* button = ScreenUi::PushButton(r, b.name, {b.x, 0}, {60, 60}, Color::white(),
                                                      ScreenUi::Sprite(kSet, b.sprite), b.caption, 40);
        ScreenUi::OnClick(button, bar, b.handler);
        bar->*b.pic = button->gameObject()->GetComponent<engine::Image>();
        auto* anim = button->gameObject()->AddComponent<ButtonAnimation>();
        // The animation is told to act on the same object that carries it, so only the pressed
        // button is affected and not the row.
        anim->animButton = button->gameObject();
        bar->*b.anim = anim;
    }
    return bar;
}

// Puts the level and shop components on the canvas object itself, then fills the shop manager's
// list from top to bottom, so entry i is the row named i + 1.
void BuildShop(engine::Transform* canvas, ChallengeManager* manager, SoundMain* sound) {
    canvas->gameObject()->AddComponent<ChallengeShopLv>();
    auto* shop = canvas->gameObject()->AddComponent<ChallengeShopManager>();
    shop->soundM = sound;
    ScreenUi::Label(canvas, "Title", {0, 600}, {700, 80}, "チャレンジショップ", 52, Color::white());
    ScreenUi::Label(canvas, "MoneyLabel", {-120, 525}, {380, 50}, "チャレンジマネー", 30, Color(0.85f, 0.9f, 1, 1),
                    engine::TextAnchor::MiddleRight);
    shop->chaMoneyTex = ScreenUi::Label(canvas, "Money", {205, 525}, {240, 50}, "0", 34, Color(1, 0.85f, 0.3f, 1),
                                        engine::TextAnchor::MiddleLeft);
    for (int i = 0; i < kShopRows; ++i)
        shop->chaShopBar.push_back(BuildShopRow(canvas, i, 430 - 100.0f * static_cast<float>(i)));
    ScreenUi::OnClick(MenuButton(canvas, "ToSelect", {0, -590}, "もどる"), manager, &ChallengeManager::OnToChallengeSelect);
}

void BuildChallenge() {
    engine::Camera* camera = SceneParts::MainCamera(Color(0.11f, 0.23f, 0.37f, 1));
    SoundMain* sound = SceneParts::Sound(Constants::SCENE::CHALLENGE);
    SceneParts::Fade(sound);

    auto* controller = engine::GameObject::Create("ChallengeManager");
    // Kept inactive until the end of the function, so the manager does not become active with its
    // canvas and mark fields still empty.
    controller->SetActive(false);
    auto* manager = controller->AddComponent<ChallengeManager>();
    manager->soundM = sound;

    engine::Transform* back = SceneParts::CameraCanvas("BackCanvas", camera, -100)->transform();
    // The zero size is a placeholder; Stretch then fits the picture to its parent canvas.
    ScreenUi::Picture(back, "Back", {0, 0}, {0, 0}, Color::white(), ScreenUi::Sprite(kSet, "ChallengeBack"))
        ->rectTransform()
        ->Stretch();

    engine::Transform* front = SceneParts::CameraCanvas("ChallengeCanvas", camera, 100)->transform();
    engine::Canvas* select = ScreenUi::NestedCanvas(front, "ChallengeSelect", 0, 101);
    select->gameObject()->AddComponent<ChallengeSelect>();
    BuildModeSelect(select->transform(), manager);
    engine::Canvas* shop = ScreenUi::NestedCanvas(front, "ChallengeShop", 0, 102);
    // Only the canvas is disabled, not its object. The selection therefore shows first, while the
    // shop is fully built and wired behind it.
    shop->SetEnabled(false);
    BuildShop(shop->transform(), manager, sound);
    manager->chaSelectCanvas = select;
    manager->chaShopCanvas = shop;

    controller->SetActive(true);
}

}  // namespace

void RegisterChallengeScene() {
    // The check makes repeated calls harmless: the scene is registered once, and later calls do
    // nothing.
    if (!engine::SceneManager::HasScene("Challenge")) engine::SceneManager::RegisterScene("Challenge", BuildChallenge);
}
