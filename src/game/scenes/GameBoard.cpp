/*
 * Builds the player's half of a battle: the 5x5 panel board, the drag and merge helpers, the
 * result popups and the in-battle menu, all tied together in one GameMain. Templates and execution
 * orders are set up first, then the parts are created and stored in GameMain, whose object stays
 * inactive until the last step. Objects of the other battle half arrive through GameBoardLinks and
 * are passed on. Button and pointer callbacks hold an engine::Ref by value and test it before use,
 * so they do nothing once their target is gone.
 */
#include "game/scenes/GameBoard.h"

#include <string>

#include "engine/anim/FigureLibrary.h"
#include "engine/anim/SpriteAnimationPlayer.h"
#include "engine/core/ExecutionOrder.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/Sprite.h"
#include "engine/world/SpriteRenderer.h"
#include "game/battle/board/BoardLayout.h"
#include "game/battle/board/FoodPanel.h"
#include "game/battle/board/FoodsImage.h"
#include "game/battle/board/GameMain.h"
#include "game/battle/board/MargeAnimManager.h"
#include "game/battle/board/MargeAnimation.h"
#include "game/battle/board/PotAnim.h"
#include "game/battle/director/BattleExecutionOrder.h"
#include "game/battle/director/BattleManager.h"
#include "game/battle/popups/PopChallengeEnd.h"
#include "game/battle/popups/PopGameClear.h"
#include "game/battle/popups/PopGameOver.h"
#include "game/common/figures/AnimationController.h"
#include "game/common/widgets/MagicPowerManager.h"
#include "game/common/widgets/PopupAnimation.h"
#include "game/scenes/BattleSceneParts.h"
#include "game/scenes/ChallengeBattleParts.h"
#include "game/screens/options/OptionManager.h"
#include "game/screens/options/OptionPopup.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using Shape = engine::PlaceholderShape;

namespace {

using namespace battle_scene;

// Sorting orders of the board half: panels and occupants 5-15, the dragged item 100-105, the
// summon marker 110; then the canvases of the battle half (60-310); the game-over black 340,
// the result popups' dark backgrounds 350, their canvas 400 and their figures 420.
constexpr int kOrderBoardBG = -5;
constexpr int kOrderPanel = 5;
// Directly above the panel and below the timer and food, so the mark tints the panel without
// covering what lies on it.
constexpr int kOrderPanelOK = 6;
constexpr int kOrderTimer = 8;
constexpr int kOrderFood = 10;
constexpr int kOrderSmoke = 12;
constexpr int kOrderSpawnOK = 110;
constexpr int kOrderMenuCanvas = 250;
constexpr int kOrderGameOverBlack = 340;
constexpr int kOrderResultBG = 350;
constexpr int kOrderResultCanvas = 400;
constexpr int kOrderResultFigures = 420;

// These names are both the keys under which the templates are registered and the values handed to
// the components that use them, so the two sides must keep sharing the constants.
const std::string kEffectTemplate = "marge_effect";
const std::string kLightTemplate = "marge_light";

// The picture is made white and the colour is given to the image, so the picture's key depends on
// the name and not on the colour. The Button sits on the image's own object; the label is a child
// of it.
engine::Image* UiButton(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, const std::string& label,
                        Color color, std::function<void()> onClick) {
    engine::Image* img = UiImage(name, parent, pos, size, Pic("button_" + name, size, Color::white()), color);
    UiText("Label", img->transform(), {0, 0}, size, label, 30, Color::white());
    img->gameObject()->AddComponent<engine::Button>()->onClick.Add(std::move(onClick));
    return img;
}

// Places a figure under a holder and returns the controller, which sits on the holder and not on
// the figure. The position belongs to the holder and the scale to the figure, so either can change
// without the other. `made` is written on every call, with null if the figure could not be
// created.
AnimationController* FigureWithPlayer(const std::string& figure, Transform* parent, Vector3 local, float scale,
                                      engine::GameObject** made) {
    GameObject* holder = Child(figure + "_holder", parent, local);
    auto* ctl = holder->AddComponent<AnimationController>();
    GameObject* go = engine::FigureLibrary::Instantiate(figure, holder->transform());
    if (go) go->transform()->localScale = {scale, scale, 1};
    // The figure's player needs the popup order, or the figure would be drawn behind the dark
    // background and the result canvas. A missing figure or player is passed over, and the
    // controller is still returned.
    if (auto* p = go ? engine::SpriteAnimationPlayer::Find(go) : nullptr) p->sortingOrder = kOrderResultFigures;
    *made = go;
    return ctl;
}

// Makes a 300x60 number field that starts at "0" and links its text to a MagicPowerManager.
// Callers keep the manager, not the text, to change the amount.
MagicPowerManager* MpDisplay(const std::string& name, Transform* parent, Vector2 pos, int fontSize, Color color) {
    GameObject* go = Child(name, parent, {pos.x, pos.y, 0});
    engine::RectTransform::Ensure(go)->sizeDelta = {300, 60};
    auto* mp = go->AddComponent<MagicPowerManager>();
    mp->magicPowerText = UiText("Value", go->transform(), {0, 0}, {300, 60}, "0", fontSize, color);
    return mp;
}

// One set of pictures, made once per board and shared by all 25 panels.
struct BoardArt {
    engine::SpritePtr panel, panelMax, panelOK, timer, slime, skelton, kinoko, golem, witch, dragon, potion;
};

BoardArt MakeArt() {
    BoardArt a;
    a.panel = Pic("board_panel", {120, 120}, Color(0.78f, 0.66f, 0.5f, 1), Shape::RoundRect, " ");
    a.panelMax = Pic("board_panel_max", {120, 120}, Color(0.95f, 0.78f, 0.3f, 1), Shape::RoundRect, "MAX");
    a.panelOK = Pic("board_panel_ok", {120, 120}, Color(0.55f, 0.95f, 0.55f, 1), Shape::RoundRect, " ");
    a.timer = Pic("board_timer", {100, 100}, Color(0.2f, 0.15f, 0.1f, 0.55f), Shape::Ellipse, " ");
    a.slime = Pic("food_slime", {84, 84}, Color(0.35f, 0.65f, 0.95f, 1), Shape::Ellipse, "ゼリー");
    a.skelton = Pic("food_skelton", {84, 84}, Color(0.92f, 0.9f, 0.82f, 1), Shape::Diamond, "骨");
    a.kinoko = Pic("food_kinoko", {84, 84}, Color(0.85f, 0.35f, 0.3f, 1), Shape::Ellipse, "茸");
    a.golem = Pic("food_golem", {84, 84}, Color(0.55f, 0.5f, 0.45f, 1), Shape::Rect, "岩");
    a.witch = Pic("food_witch", {84, 84}, Color(0.6f, 0.35f, 0.8f, 1), Shape::Star, "薬草");
    a.dragon = Pic("food_dragon", {84, 84}, Color(0.9f, 0.5f, 0.15f, 1), Shape::Diamond, "卵");
    a.potion = Pic("food_potion", {84, 84}, Color(0.3f, 0.85f, 0.75f, 1), Shape::Ellipse, "薬");
    return a;
}

// Builds one cell with its children: merge mark, spawn timer, smoke and food. The name uses the
// same row-by-row index as the layout, so x = 2, y = 3 gives "FoodPanel17". The FoodPanel
// component is added last, when the children it points to exist.
FoodPanel* MakePanel(const BoardArt& art, Transform* parent, Vector2 local, float scale, int x, int y) {
    GameObject* go = Child("FoodPanel" + std::to_string(x + 5 * y), parent, {local.x, local.y, 0});
    go->transform()->localScale = {scale, scale, 1};
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    sr->sprite = art.panel;
    sr->sortingOrder = kOrderPanel;
    auto* ok = WorldSprite("MargeOK", go->transform(), {0, 0, 0}, art.panelOK, kOrderPanelOK);
    // Hidden at the start; the panel keeps the renderer as MargeOKPanel and can show it without
    // changing its own sprite.
    ok->SetEnabled(false);

    GameObject* timerGo = Child("TimerCanvas", go->transform(), {0, 0, 0});
    // The canvas is laid out in units of 100 per panel unit: its 100x100 rectangle becomes 1x1 in
    // panel space, before the panel's own scale is applied.
    timerGo->transform()->localScale = {0.01f, 0.01f, 1};
    auto* canvas = timerGo->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::WorldSpace;
    canvas->sortingOrder = kOrderTimer;
    // Lets the timer use its own order of 8, between the panel's marks and the food.
    canvas->overrideSorting = true;
    engine::RectTransform::Ensure(timerGo)->sizeDelta = {100, 100};
    engine::Image* timer = UiImage("Timer", timerGo->transform(), {0, 0}, {100, 100}, art.timer);
    timer->type = engine::ImageType::Filled;
    timer->fillMethod = engine::FillMethod::Radial360;
    // A radial fill of 0 draws nothing, so the panel starts without a visible timer; 0.25 would
    // show a quarter of the disc.
    timer->fillAmount = 0;
    // The timer lies over the whole panel and is only for display, so it must not catch pointer
    // input.
    timer->raycastTarget = false;

    GameObject* smokeHolder = Child("SpawnSmoke", go->transform(), {0, 0, 0});
    GameObject* smoke = engine::FigureLibrary::Instantiate("spawn_smoke", smokeHolder->transform());
    if (smoke) smoke->transform()->localScale = {0.01f, 0.01f, 1};
    // The holder is switched off rather than the figure, so the smoke can be shown and hidden
    // without touching the figure's scale or player.
    smokeHolder->SetActive(false);

    GameObject* food = Child("Food", go->transform(), {0, 0, 0});
    // The renderer has no sprite yet, so an empty panel shows no food. FoodsImage gets the seven
    // candidates and this renderer to put one of them on.
    auto* fsr = food->AddComponent<engine::SpriteRenderer>();
    fsr->sortingOrder = kOrderFood;
    auto* fi = food->AddComponent<FoodsImage>();
    fi->foodSlime = art.slime;
    fi->foodSkelton = art.skelton;
    fi->foodKinoko = art.kinoko;
    fi->foodGolem = art.golem;
    fi->foodWitch = art.witch;
    fi->foodDragon = art.dragon;
    fi->foodPotion = art.potion;
    fi->currentImage = fsr;

    auto* panel = go->AddComponent<FoodPanel>();
    panel->foodsImage = fi;
    panel->timerSpawn = timer;
    panel->MargeMaxPanel = art.panelMax;
    panel->MargeOKPanel = ok;
    panel->spawnSmokeRender = smokeHolder;
    // Without the smoke figure or its player, spawnSmokeAnim stays unset while spawnSmokeRender
    // still points to the empty holder. Code using the animation has to allow for that.
    if (smoke)
        if (auto* p = engine::SpriteAnimationPlayer::Find(smoke)) {
            panel->spawnSmokeAnim = p;
            p->sortingOrder = kOrderSmoke;
        }
    panel->currentImage = sr;
    // The normal picture is kept beside the MAX one, because the renderer's sprite can be replaced
    // and the panel then needs a way back.
    panel->BasePanel = art.panel;
    return panel;
}

// The in-battle menu is the options popup in its battle setting: the board opens and closes it
// (its close button), and a new board position from it lays the board out at once.
PopupAnimation* MakeMenu(engine::Camera* camera, SoundMain* sound, GameMain* board, engine::Image* menuButton) {
    engine::Canvas* canvas = CameraCanvas("BoardMenuCanvas", camera, kOrderMenuCanvas);
    engine::RectTransform::Ensure(canvas->gameObject())->sizeDelta = {750, 1334};
    OptionPopup::Parts parts = OptionPopup::Build(canvas->transform(), OptionManager::Scene::Game, sound);
    // The callbacks outlive this function, so they take this handle by value and not the raw board
    // pointer.
    engine::Ref<GameMain> ref = board;
    if (parts.closeButton)
        parts.closeButton->onClick.Add([ref] {
            if (ref) ref->CloseOption();
        });
    // The close button and the manager are each checked, so a popup built without one of them
    // still gets the rest of its wiring.
    if (parts.manager) {
        parts.manager->gameMain = [ref] {
            if (ref) ref->PazzlePosChanger();
        };
        // One image serves both fields: the first for the touch target, the second for the look of
        // the menu button.
        parts.manager->optionButtonRaycast = menuButton;
        parts.manager->optionButtonImage = menuButton;
    }
    return parts.popup;
}

// Builds the victory popup in two layers. The board and its buttons are children of the result
// canvas, while the darkening, the spotlight and the figures are world objects without a parent.
// Hiding the popup's root alone would therefore leave the world objects visible, which is why the
// popup gets a reference to each of them.
PopGameClear* MakeClear(engine::Camera* camera, Transform* resultCanvas, SoundMain* sound) {
    GameObject* root = Child("PopGameClear", resultCanvas);
    engine::RectTransform::Ensure(root)->sizeDelta = {750, 1334};
    auto* pop = root->AddComponent<PopGameClear>();
    pop->soundM = sound;
    auto* bg = WorldSprite("ClearBG", nullptr, {0, 0, 0}, Pic("result_dark", {100, 100}, Color::white(), Shape::Rect),
                           kOrderResultBG);
    bg->color = Color(0, 0, 0, 0.2f);
    bg->transform()->localScale = {80, 140, 1};
    pop->backGround = bg;
    // One step above the darkening, at 351, so the light is not dimmed by it and still lies behind
    // the board at 400 and the figures at 420.
    auto* spot = WorldSprite("SpotLight", nullptr, {0, 3.2f, 0},
                             Pic("spotlight", {500, 420}, Color(1, 0.95f, 0.6f, 0.35f), Shape::Ellipse, " "),
                             kOrderResultBG + 1);
    pop->spotLight = spot->gameObject();
    GameObject* figures = Child("ClearFigures", nullptr, {0, 0, 0});
    (void)camera;
    // Reused for each figure. Its value has to be stored right after each call, since the next
    // call overwrites it.
    GameObject* made = nullptr;
    pop->animLogo = FigureWithPlayer("gameclear_logo", figures->transform(), {0, 4.2f, 0}, 0.01f, &made);
    pop->GameclearLogo = made;
    pop->animKinokoL = FigureWithPlayer("fanfare_left", figures->transform(), {-2.3f, 2.6f, 0}, 0.01f, &made);
    pop->kinokoL = made;
    pop->animKinokoR = FigureWithPlayer("fanfare_right", figures->transform(), {2.3f, 2.6f, 0}, 0.01f, &made);
    pop->kinokoR = made;

    GameObject* board = Child("ResultBoard", root->transform(), {0, -180, 0});
    engine::RectTransform::Ensure(board)->sizeDelta = {620, 560};
    UiImage("Board", board->transform(), {0, 0}, {620, 560}, Pic("result_board_clear", {620, 560}, Color::white()),
            Color(1, 0.96f, 0.86f, 1));
    UiText("Title", board->transform(), {0, 220}, {580, 60}, "獲得した魔力", 34, Color(0.45f, 0.15f, 0.1f, 1));
    // The two amounts have separate displays, the plain one above and the doubled one below, so
    // both can be shown at once.
    pop->mpManagerGotMP = MpDisplay("GotMP", board->transform(), {0, 150}, 48, Color(0.35f, 0.15f, 0.55f, 1));
    UiText("DoubleLabel", board->transform(), {0, 80}, {580, 50}, "動画を見ると", 26, Color(0.3f, 0.2f, 0.15f, 1));
    pop->mpManagerDoubleMP = MpDisplay("DoubleMP", board->transform(), {0, 30}, 40, Color(0.8f, 0.35f, 0.1f, 1));
    pop->resultBoard = board;

    GameObject* buttons = Child("ButtonCanvas", board->transform(), {0, 0, 0});
    engine::RectTransform::Ensure(buttons)->sizeDelta = {620, 560};
    engine::Ref<PopGameClear> ref = pop;
    pop->dougaButtonPic = Pic("douga_ok", {280, 100}, Color(0.9f, 0.45f, 0.2f, 1), Shape::RoundRect, "動画で2倍");
    pop->dougaButtonNGPic = Pic("douga_ng", {280, 100}, Color(0.5f, 0.5f, 0.5f, 1), Shape::RoundRect, "準備中");
    // Starts with the "not ready" picture. The popup holds both pictures and the image, so it can
    // switch to the ready one without rebuilding the button.
    engine::Image* douga = UiImage("VideoButton", buttons->transform(), {-150, -170}, {280, 100}, pop->dougaButtonNGPic);
    douga->gameObject()->AddComponent<engine::Button>()->onClick.Add([ref] {
        if (ref) ref->toVideo();
    });
    pop->dougaButtonImage = douga;
    engine::Image* map = UiImage("MapButton", buttons->transform(), {150, -170}, {280, 100},
                                 Pic("to_map", {280, 100}, Color(0.35f, 0.55f, 0.85f, 1), Shape::RoundRect, "マップへ"));
    map->gameObject()->AddComponent<engine::Button>()->onClick.Add([ref] {
        if (ref) ref->toSelect();
    });
    // The image is stored, not the Button, so the popup can change its picture, for example to the
    // next-story one prepared below.
    pop->mapButton = map;
    pop->nextStoryButtonPic = Pic("next_story", {280, 100}, Color(0.85f, 0.4f, 0.6f, 1), Shape::RoundRect, "次のお話へ");
    // The buttons have a parent of their own, so they can be shown apart from the board and its
    // amounts.
    pop->buttonCanvas = buttons;
    return pop;
}

// Builds the defeat popup with the same split as the victory one: board and buttons on the canvas,
// darkening and figures in the world. It also takes the character and effect objects of the other
// battle half from `links`.
PopGameOver* MakeOver(Transform* resultCanvas, SoundMain* sound, const GameBoardLinks& links) {
    GameObject* root = Child("PopGameOver", resultCanvas);
    engine::RectTransform::Ensure(root)->sizeDelta = {750, 1334};
    auto* pop = root->AddComponent<PopGameOver>();
    pop->soundM = sound;
    auto* bg = WorldSprite("GameOverBG", nullptr, {0, 0, 0}, Pic("result_dark", {100, 100}, Color::white(), Shape::Rect),
                           kOrderResultBG);
    bg->color = Color(0, 0, 0, 0.35f);
    bg->transform()->localScale = {80, 140, 1};
    pop->backGround = bg;
    // An empty object with no size set here; the popup only receives it as a place under its root.
    pop->AdRectan = Child("AdRectan", root->transform());
    GameObject* figures = Child("GameOverFigures", nullptr, {0, 0, 0});
    GameObject* made = nullptr;
    pop->animLogo = FigureWithPlayer("gameover_logo", figures->transform(), {0, 4.2f, 0}, 0.01f, &made);
    pop->GameoverLogo = made;
    pop->animHikizuri = FigureWithPlayer("hikizuri", figures->transform(), {-1.2f, 2.3f, 0}, 0.01f, &made);
    pop->HikizuriAnim = made;
    pop->animBat = FigureWithPlayer("komori", figures->transform(), {1.6f, 2.9f, 0}, 0.01f, &made);
    pop->BatAnim = made;

    GameObject* board = Child("ResultBoard", root->transform(), {0, -180, 0});
    engine::RectTransform::Ensure(board)->sizeDelta = {620, 480};
    UiImage("Board", board->transform(), {0, 0}, {620, 480}, Pic("result_board_over", {620, 480}, Color::white()),
            Color(0.9f, 0.88f, 0.95f, 1));
    UiText("Title", board->transform(), {0, 180}, {580, 60}, "獲得した魔力", 34, Color(0.25f, 0.15f, 0.35f, 1));
    pop->mpManagerGotMP = MpDisplay("GotMP", board->transform(), {20, 100}, 48, Color(0.35f, 0.15f, 0.55f, 1));
    // The same text that the display writes its number to, not a second one. A change through
    // either field shows in the same place.
    pop->mpText = pop->mpManagerGotMP->magicPowerText;
    // The plus sign is a separate object left of the number, so it can be moved or hidden without
    // disturbing the digits.
    pop->plusObj = UiText("Plus", board->transform(), {-40, 100}, {60, 60}, "+", 48, Color(0.35f, 0.15f, 0.55f, 1))
                       ->gameObject();
    pop->resultBoard = board;
    GameObject* buttons = Child("ButtonCanvas", board->transform(), {0, 0, 0});
    engine::RectTransform::Ensure(buttons)->sizeDelta = {620, 480};
    engine::Ref<PopGameOver> ref = pop;
    UiButton("RetryButton", buttons->transform(), {-150, -120}, {260, 100}, "もう一度", Color(0.9f, 0.5f, 0.2f, 1), [ref] {
        if (ref) ref->toRetry();
    });
    engine::Image* map = UiButton("MapButton", buttons->transform(), {150, -120}, {260, 100}, "マップへ",
                                  Color(0.35f, 0.55f, 0.85f, 1), [ref] {
                                      if (ref) ref->toSelect();
                                  });
    // Both fields point to the one map button image, so a change to its look and to its touch
    // handling lands on the same object.
    pop->toMapImage = map;
    pop->toMapRaycast = map;
    pop->buttonCanvas = buttons;
    pop->visoutCharactersPlayer = links.charactersPlayer;
    pop->visoutCharactersEnemy = links.charactersEnemy;
    pop->visoutEffects = links.effects;
    return pop;
}

}  // namespace

// Registers the merge effect and its light under fixed names. Each has its own check, so calling
// this again, for example for a second battle, adds nothing twice. The factories capture no
// variables and use only constants, so they stay valid after this function returns.
void RegisterBoardTemplates() {
    if (!engine::Templates::Has(kLightTemplate))
        engine::Templates::Register(kLightTemplate, [](Transform* parent) {
            GameObject* root = GameObject::Create(kLightTemplate, parent);
            // The two light layers use 103 and 104, inside the range of the dragged item and above
            // the item itself at 100.
            WorldSprite("light1", root->transform(), {0, 0, 0},
                        Pic("marge_light_a", {150, 150}, Color(1, 0.95f, 0.55f, 0.55f), Shape::Star, " "), 103);
            WorldSprite("light2", root->transform(), {0, 0, 0},
                        Pic("marge_light_b", {150, 150}, Color(1, 1, 0.85f, 0.75f), Shape::Ellipse, " "), 104);
            return root;
        });
    if (!engine::Templates::Has(kEffectTemplate))
        engine::Templates::Register(kEffectTemplate, [](Transform* parent) {
            GameObject* root = GameObject::Create(kEffectTemplate, parent);
            auto* a = root->AddComponent<MargeAnimation>();
            // Only the name is stored, not an object, so the light template need not exist at the
            // moment the effect is registered.
            a->baseLightEffect = kLightTemplate;
            a->baseSpawnAnim = "marge_spawn";
            return root;
        });
}

GameMain* BuildGameBoard(const GameBoardLinks& links) {
    RegisterBoardTemplates();
    // The orders are set before this function adds GameMain and MargeAnimManager, and come from
    // one shared table, so the board's place in the frame is not decided here.
    engine::ExecutionOrder::Set<GameMain>(BattleExecutionOrder::ValueOf("GameMain"));
    engine::ExecutionOrder::Set<MargeAnimManager>(BattleExecutionOrder::ValueOf("MargeAnimManager"));
    engine::ExecutionOrder::Set<PotAnim>(BattleExecutionOrder::ValueOf("PotAnim"));
    const BoardLayout layout = BoardLayout::Load();
    const BoardArt art = MakeArt();

    GameObject* boardGo = GameObject::Create("GameMain");
    // From here to the end the board's object stays inactive. GameMain would otherwise become
    // active with empty panel lines and no popups.
    boardGo->SetActive(false);
    auto* board = boardGo->AddComponent<GameMain>();

    // The kitchen floor behind the board.
    auto* floor = WorldSprite("BottomBG", nullptr, {0, layout.panelsPos.y, 0},
                              Pic("kitchen_floor", {100, 100}, Color(0.3f, 0.22f, 0.18f, 1), Shape::Rect, " "),
                              kOrderBoardBG);
    floor->transform()->localScale = {7.6f, 7.4f, 1};

    GameObject* panels = Child("Panels", nullptr, layout.panelsPos);
    // This scale multiplies with each panel's own: 0.9 here and 0.5 on a panel would give 0.45 in
    // the world.
    panels->transform()->localScale = {layout.panelsScale, layout.panelsScale, 1};
    // GameMain has five separate lists instead of a grid; this array lets y choose the list.
    std::vector<engine::Ref<FoodPanel>>* lines[] = {&board->foodPanelLine1, &board->foodPanelLine2, &board->foodPanelLine3,
                                                    &board->foodPanelLine4, &board->foodPanelLine5};
    // Rows are filled from left to right, so x is also the position in the line: x = 3, y = 2 uses
    // layout entry 13 and becomes foodPanelLine3[3]. The layout must supply 25 positions in this
    // order.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            lines[y]->push_back(
                MakePanel(art, panels->transform(), layout.panels[static_cast<size_t>(x + 5 * y)], layout.panelScale, x, y));

    GameObject* swipe = Child("SwipePos", nullptr, {0, layout.swipePosY, 0});
    GameObject* drag = Child("MargeFood", nullptr, {0, 0, 0});
    // The lowest order of the dragged range, so the item passes over all panels. It has no sprite
    // until something is dragged.
    drag->AddComponent<engine::SpriteRenderer>()->sortingOrder = 100;
    auto* spawnOK = WorldSprite("SpawnOKAnim", nullptr, {0, 0, 0},
                                Pic("spawn_ok", {130, 56}, Color(0.95f, 0.3f, 0.25f, 1), Shape::RoundRect, "出撃!"),
                                kOrderSpawnOK);
    auto* black = WorldSprite("GameOverBlack", nullptr, {0, 0, 0}, Pic("gameover_black", {100, 100}, Color::white(), Shape::Rect),
                              kOrderGameOverBlack);
    black->color = Color(0, 0, 0, 0.75f);
    black->transform()->localScale = {80, 140, 1};
    // Built at full size but disabled, so the game-over darkening only has to be enabled when it
    // is needed.
    black->SetEnabled(false);

    GameObject* managerGo = Child("MargeAnimManager", nullptr, {0, 0, 0});
    managerGo->transform()->localScale = {0.01f, 0.01f, 1};
    auto* manager = managerGo->AddComponent<MargeAnimManager>();
    // The manager gets the effect's template name; the template itself was registered at the start
    // of this function.
    manager->margeAnimation = kEffectTemplate;
    manager->soundM = links.sound;

    GameObject* batGo = nullptr;
    // Without a pot position there is no bat, and the board's `bat` is null. With one, the holder
    // exists even if the figure could not be made, so `bat` then points to an empty object.
    if (links.potPos) {
        batGo = Child("bat", links.potPos, {0.75f, 1.05f, 0});
        if (GameObject* b = engine::FigureLibrary::Instantiate("komori", batGo->transform()))
            b->transform()->localScale = {0.006f, 0.006f, 1};
    }

    // One canvas for the clear, game-over and challenge results, so all three share the order 400.
    engine::Canvas* resultCanvas = CameraCanvas("ResultCanvas", links.camera, kOrderResultCanvas);
    PopGameClear* clear = MakeClear(links.camera, resultCanvas->transform(), links.sound);
    PopGameOver* over = MakeOver(resultCanvas->transform(), links.sound, links);

    engine::Ref<PopChallengeEnd> challengeEnd = challenge_battle::BuildResult(resultCanvas->transform(), links.sound);
    // GameMain gets a callback in place of the popup. If the popup was not built or is gone, the
    // call does nothing.
    board->popChallengeEnd = [challengeEnd](int64_t money, float elapsed, bool won) {
        if (challengeEnd) challengeEnd->GenerateChallengeEnd(money, elapsed, won);
    };
    board->popGameover = over;
    board->popGameclear = clear;
    board->battleManager = links.director;
    board->maouAnim = links.maou;
    board->potAnim = links.pot;
    board->scrollObj = links.rig;
    board->margeAnimManager = manager;
    board->soundM = links.sound;
    board->bat = batGo;
    board->TopBG = links.topBG;
    board->BottomBG = floor->gameObject();
    board->panels = panels;
    board->blackBG = black;
    board->spawnOKAnim = spawnOK->gameObject();
    board->jikkyouM = links.jikkyou;
    board->swipePos = swipe;
    board->camera = links.camera;
    board->margeFood = drag;
    // The menu has to come after the board, because its close button and its position setting call
    // back into it. The menu button is passed along too, as the options manager keeps its image.
    board->popOption = MakeMenu(links.camera, links.sound, board, links.menuButton);

    engine::Ref<GameMain> ref = board;
    // The image comes from the other battle half without a click action and gets its Button here.
    // Without an image the board works, but has no such button to open the menu.
    if (links.menuButton)
        links.menuButton->gameObject()->AddComponent<engine::Button>()->onClick.Add([ref] {
            if (ref) ref->OnOpenMenu();
        });
    if (links.minimap) {
        // A clear strip over the minimap's line takes its drags and taps.
        const Vector2 size = engine::RectTransform::Ensure(links.minimap)->sizeDelta;
        // The strip is 20 wider than the minimap on each side and 70 high, so a minimap 600 wide
        // gets a 640x70 touch area. Alpha 0 keeps it invisible.
        engine::Image* hit = UiImage("MinimapTouch", links.minimap->transform(), {0, 0}, {size.x + 40, 70}, nullptr,
                                     Color(1, 1, 1, 0));
        auto* trigger = hit->gameObject()->AddComponent<engine::EventTrigger>();
        // The event's data is not passed on; GameMain only learns that a drag happened and has to
        // find the position itself. The tap below works the same way.
        trigger->AddListener(engine::EventTriggerType::Drag, [ref](engine::PointerEventData&) {
            if (ref) ref->OnDragMinimap();
        });
        trigger->AddListener(engine::EventTriggerType::PointerClick, [ref](engine::PointerEventData&) {
            if (ref) ref->OnTapMinimap();
        });
    }
    // The last step, after every field and callback is set; anything GameMain needs on activation
    // has to be assigned above this line.
    boardGo->SetActive(true);
    return board;
}
