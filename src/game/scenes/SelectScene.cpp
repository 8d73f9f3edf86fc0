// The map scene "Select": the world map with its stage selection, the power-up screen, the data
// book, and the options, idle, developer-info and first-time challenge popups over them.
//
// Every part is built on inactive roots and activated at the end. Creation order is start
// order: the map, the area panel, the stage-start popups, the power-up screen, the idle
// content, the data book, the counter and the options content are made before the controller
// StageSelectManager, whose start calls into all of them.
#include "game/scenes/SelectScene.h"

#include <string>
#include <vector>

#include "engine/anim/FigureLibrary.h"
#include "engine/anim/SpriteAnimationPlayer.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/world/BoxCollider2D.h"
#include "engine/world/SpriteRenderer.h"
#include "game/common/widgets/ButtonAnimation.h"
#include "game/common/widgets/MagicPowerManager.h"
#include "game/scenes/SceneParts.h"
#include "game/screens/ScreenUi.h"
#include "game/screens/challenge/ChallengeOpenPopup.h"
#include "game/screens/databook/DataBook.h"
#include "game/screens/idle/PopIdle.h"
#include "game/screens/options/OptionPopup.h"
#include "game/screens/powerups/PopPowerUp.h"
#include "game/screens/powerups/PowerUpAnimations.h"
#include "game/screens/powerups/PowerUpSelected.h"
#include "game/screens/powerups/PowerupManager.h"
#include "game/screens/stageselect/PopSelectArea.h"
#include "game/screens/stageselect/PopSelectStart.h"
#include "game/screens/stageselect/StageButton.h"
#include "game/screens/stageselect/StageButtonManager.h"
#include "game/screens/stageselect/StageSelectManager.h"
#include "game/screens/worldmap/BridgeAnim.h"
#include "game/screens/worldmap/KujiraManager.h"
#include "game/screens/worldmap/SelectMap.h"

using engine::Color;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

// The sprite set for each picture that Pic looks up.
constexpr const char* kSet = "select";
// Dark brown for text on the boards; captions made through Button are white unless a colour is
// passed.
const Color kInk(0.24f, 0.16f, 0.1f, 1);

// Shortens a lookup to the picture's name. Names put together from numbers mostly count from 1, as
// in Area1 to Area8 and Lv1 to Lv9, but IconPow counts from 0.
engine::SpritePtr Pic(const std::string& name) { return ScreenUi::Sprite(kSet, name); }

// Sorting orders of the scene's canvases (layer 0) and sprites.
constexpr int kMapOrder = -100;
// Order of the main canvas. The challenge button's canvas is derived from it and lies at 105,
// still under the area panel at 110.
constexpr int kUiOrder = 100;
constexpr int kAreaPanelOrder = 110;
// Above the bar canvas at 200, so the dimmer darkens the bars too, and below the start popup at
// 400.
constexpr int kUnlockDimmerOrder = 250;
constexpr int kStartPopOrder = 400;
// Base for further orders: the shop's figures add 5, the data book's canvas 10, its figures 20 and
// the bar canvas 50. The highest, 200, has to stay below the unlock dimmer at 250.
constexpr int kShopOrder = 150;
// Order of the idle, developer-info and options popups; the mimic figures add 5 to it to stand in
// front of their board.
constexpr int kPopupOrder = 600;
constexpr int kWipeOrder = 900;

// ----- the world map -----

// Area positions and the bends of the path on to the next area, in map units (the picture is
// 16 x 24 units); the last area has no path on.
struct AreaSpot {
    // Local to the map root, whose origin is the middle of the 16 x 24 box, so x runs from -8 to 8
    // and y from -12 to 12.
    Vector2 pos;
    std::vector<Vector2> bends;
};
// The order is the order of the path: entry a becomes Area a+1, and its bends lead towards entry
// a+1. BuildMap runs over exactly eight entries and pairs them with point1 to point8, so another
// area needs changes there as well as a new row.
const AreaSpot kAreas[8] = {
    {{-3.5f, -9.5f}, {{-1.5f, -9.8f}, {0.5f, -9.0f}, {2.0f, -8.0f}}},
    {{3.0f, -6.5f}, {{3.6f, -5.2f}, {2.8f, -4.2f}, {1.0f, -3.8f}}},
    {{-1.5f, -3.5f}, {{-3.0f, -3.0f}, {-4.4f, -2.0f}, {-4.4f, -0.8f}}},
    {{-3.8f, 0.3f}, {{-2.6f, 1.0f}, {-0.8f, 1.0f}, {1.0f, 0.9f}}},
    {{3.2f, 1.5f}, {{4.2f, 2.6f}, {4.0f, 3.8f}, {2.8f, 4.6f}}},
    {{0.5f, 4.8f}, {{-1.2f, 5.2f}, {-2.8f, 5.8f}, {-3.8f, 6.8f}}},
    {{-3.5f, 8.0f}, {{-2.0f, 8.8f}, {-0.4f, 9.0f}, {1.0f, 9.2f}}},
    {{3.0f, 9.8f}, {}},
};
// Each spot is used twice, for a Water sprite and for the whale above it, so changing a value
// moves both.
const Vector2 kWhales[4] = {{5.2f, -2.5f}, {-5.6f, 3.6f}, {5.4f, 6.8f}, {-5.0f, -7.0f}};

// Builds the map on an inactive root and returns it still inactive; BuildSelect activates it when
// the rest is linked. Depth comes from offsets to kMapOrder: the picture 0, water 1, path dots and
// whales 2, areas 3, bridges 4 and the walker 10. A new sprite needs an offset that fits this
// ladder.
SelectMap* BuildMap(SoundMain* sound) {
    auto* root = engine::GameObject::Create("SelectMap");
    root->SetActive(false);
    Transform* m = root->transform();
    auto* pic = root->AddComponent<engine::SpriteRenderer>();
    pic->sprite = Pic("SelectMap");
    pic->sortingOrder = kMapOrder;
    auto* box = root->AddComponent<engine::BoxCollider2D>();
    // The same 16 x 24 units enter the pan limits below and bound the positions in kAreas, so a
    // picture of another size means changing all of them.
    box->size = {16, 24};
    auto* map = root->AddComponent<SelectMap>();
    map->mapPic = box;
    map->soundM = sound;
    // The pan limits at scale 1 for the design screen of 7.5 x 13.34 units.
    map->scrollMin = {-(16 - 7.5f) / 2, -(24 - 13.34f) / 2};
    // Half of what the map has beyond the view: (16 - 7.5) / 2 = 4.25 across and (24 - 13.34) / 2
    // = 5.33 up. At these limits the edge of the view just meets the edge of the picture, and no
    // empty background shows.
    map->scrollMax = {(16 - 7.5f) / 2, (24 - 13.34f) / 2};

    // Makes a named sprite as a child of the map root, placed in map units. The order is taken as
    // it stands, so callers add their own offset to kMapOrder.
    auto sprite = [&](const std::string& name, const std::string& picture, Vector2 pos, int order) {
        auto* go = engine::GameObject::Create(name, m);
        go->transform()->localPosition = {pos.x, pos.y, 0};
        auto* r = go->AddComponent<engine::SpriteRenderer>();
        r->sprite = Pic(picture);
        r->sortingOrder = order;
        return go;
    };
    for (int w = 0; w < 4; ++w) sprite("Water" + std::to_string(w + 1), "Water", kWhales[w], kMapOrder + 1);

    // Pointers to the eight separately named lists let the loop fill them by index. Each list
    // begins with the area itself, followed by its dots in walking order: point1 receives Area1,
    // Path1_1, Path1_2 and Path1_3, while point8 receives Area8 alone.
    std::vector<engine::Ref<Transform>>* lists[8] = {&map->point1, &map->point2, &map->point3, &map->point4,
                                                     &map->point5, &map->point6, &map->point7, &map->point8};
    // Sized in advance because the bridges are stored by index, not appended; a slot without a
    // bridge stays null.
    map->bridgeAnims.resize(8);
    for (int a = 0; a < 8; ++a) {
        const AreaSpot& spot = kAreas[a];
        engine::GameObject* area = sprite("Area" + std::to_string(a + 1), "Area" + std::to_string(a + 1), spot.pos,
                                          kMapOrder + 3);
        auto* tap = area->AddComponent<BoxCollision2D>();
        tap->size = {1.0f, 0.8f};
        // Appended in area order, so index a stands for the same area here as in lists[a].
        map->areaTapPoints.emplace_back(tap);
        lists[a]->emplace_back(area->transform());
        int n = 0;
        for (Vector2 b : spot.bends) {
            engine::GameObject* dot = sprite("Path" + std::to_string(a + 1) + "_" + std::to_string(++n), "PathDot", b,
                                             kMapOrder + 2);
            lists[a]->emplace_back(dot->transform());
        }
        if (a < 7) {
            // The bridge halfway along the path to the next area.
            Vector2 mid = spot.bends.size() >= 2 ? spot.bends[spot.bends.size() / 2] : spot.pos;
            // With three bends, size / 2 is 1 and picks the middle dot. For Area1 that is (0.5,
            // -9.0), and the bridge is set 0.3 higher at (0.5, -8.7). If no figure comes back, the
            // map is built without this bridge.
            if (engine::GameObject* bridge = engine::FigureLibrary::Instantiate("bridge", m)) {
                bridge->name = "Bridge" + std::to_string(a + 1);
                bridge->transform()->localPosition = {mid.x, mid.y + 0.3f, 0};
                // Under the map a figure is measured in world units, so it needs roughly a
                // hundredth of the scale it gets under a canvas, where the shop uses 1.2 and 1.0.
                bridge->transform()->localScale = {0.008f, 0.008f, 1};
                auto* player = engine::SpriteAnimationPlayer::Find(bridge);
                if (player) player->sortingOrder = kMapOrder + 4;
                auto* b = bridge->AddComponent<BridgeAnim>();
                b->anim = player;
                // Filed under the area the bridge leads to: slot 1 holds the bridge from Area1 to
                // Area2, and slot 0 is left empty because no path leads to the first area. The
                // player can be null when the figure has none.
                map->bridgeAnims[static_cast<size_t>(a + 1)] = player;
            }
        }
    }

    auto* whales = engine::GameObject::Create("Kujira", m)->AddComponent<KujiraManager>();
    // The same scheme as the point lists: pointers to the four named links, filled by index in the
    // order of kWhales.
    engine::Ref<engine::SpriteAnimationPlayer>* whaleLinks[4] = {&whales->kujira1, &whales->kujira2, &whales->kujira3,
                                                                 &whales->kujira4};
    for (int w = 0; w < 4; ++w) {
        engine::GameObject* k = engine::FigureLibrary::Instantiate("kujira", whales->transform());
        // A whale without a figure, or without a player below, leaves its link null, and the
        // others are still made.
        if (!k) continue;
        k->transform()->localPosition = {kWhales[w].x, kWhales[w].y, 0};
        k->transform()->localScale = {0.012f, 0.012f, 1};
        if (auto* p = engine::SpriteAnimationPlayer::Find(k)) {
            p->sortingOrder = kMapOrder + 2;
            *whaleLinks[w] = p;
        }
    }

    if (engine::GameObject* walker = engine::FigureLibrary::Instantiate("maou", m)) {
        // The walker gets a scale and an order but no position, so it begins at the map's origin.
        // Its order lies well above the bridges so that it is drawn in front of whatever it
        // crosses.
        walker->name = "Walker";
        walker->transform()->localScale = {0.008f, 0.008f, 1};
        if (auto* p = engine::SpriteAnimationPlayer::Find(walker)) p->sortingOrder = kMapOrder + 10;
        map->moveCharacter = walker;
    }
    // Has nothing but its transform, so it can only mark a place; it begins at the map's origin.
    auto* focus = engine::GameObject::Create("ZurePoint", m);
    map->zurePoint = focus;

    // The map's own press, drag and release, beside the user interface.
    auto* trigger = root->AddComponent<engine::EventTrigger>();
    // The listeners capture a Ref and test it before use, so an event that comes after the map is
    // destroyed does nothing. A captured raw pointer would dangle there.
    engine::Ref<SelectMap> ref(map);
    trigger->AddListener(engine::EventTriggerType::PointerDown, [ref](engine::PointerEventData&) {
        if (ref) ref->OnMapTap();
    });
    trigger->AddListener(engine::EventTriggerType::Drag, [ref](engine::PointerEventData&) {
        if (ref) ref->SwipeMove();
    });
    trigger->AddListener(engine::EventTriggerType::PointerUp, [ref](engine::PointerEventData&) {
        if (ref) ref->OnMapTapOut();
    });
    return map;
}

// ----- small parts -----

engine::Button* Button(Transform* parent, const std::string& name, Vector2 pos, Vector2 size, const std::string& sprite,
                       const std::string& caption, int fontSize, Color captionColor = Color::white()) {
    // The white tint leaves the picture's own colours unchanged. Buttons that are only a picture
    // pass an empty caption with font size 0.
    return ScreenUi::PushButton(parent, name, pos, size, Color::white(), Pic(sprite), caption, fontSize, captionColor);
}

// Relies on PushButton placing the Image on the button's own object. The links made with it let
// other components recolour or swap that picture and control its touches.
engine::Image* ImageOf(engine::Button* b) { return b->gameObject()->GetComponent<engine::Image>(); }

// The text and its counter component share one object. The text is aligned to the right, so the
// number grows to the left as digits are added and its last digit stays in place.
MagicPowerManager* Counter(Transform* parent, const std::string& name, Vector2 pos, Vector2 size, int fontSize,
                           Color color) {
    engine::Text* text = ScreenUi::Label(parent, name, pos, size, "0", fontSize, color, engine::TextAnchor::MiddleRight);
    auto* mp = text->gameObject()->AddComponent<MagicPowerManager>();
    mp->magicPowerText = text;
    return mp;
}

// The size of 0 x 0 has no effect, since Stretch ties the image to its parent's edges. Siblings
// made later are drawn over it, so callers create the dimmer before the board it belongs to. It
// comes back enabled, and a caller that wants it hidden must switch it off.
engine::Image* FullDimmer(Transform* parent, const std::string& name, float alpha) {
    engine::Image* d = ScreenUi::Picture(parent, name, {0, 0}, {0, 0}, Color(0, 0, 0, alpha));
    d->rectTransform()->Stretch();
    return d;
}

// ----- the area panel -----

PopSelectArea* BuildAreaPanel(Transform* canvas, SelectMap* map, engine::Canvas* panelCanvas,
                              engine::Image* unlockDimmer) {
    // The board hangs under the same canvas that is stored as layerChangeCanvas, so one change of
    // that canvas's order carries the whole panel with it.
    engine::Image* board = ScreenUi::Picture(panelCanvas->transform(), "PopSelectArea", {0, -400}, {720, 300},
                                             Color::white(), Pic("AreaPanel"));
    (void)canvas;
    Transform* b = board->transform();
    auto* panel = board->gameObject()->AddComponent<PopSelectArea>();
    panel->layerChangeCanvas = panelCanvas;
    panel->blackBackGround = unlockDimmer;
    panel->areaName = ScreenUi::Label(b, "AreaName", {30, 105}, {420, 56}, "", 36, kInk);
    panel->areaNo = ScreenUi::Label(b, "AreaNo", {-250, 105}, {80, 56}, "1", 40, Color(0.42f, 0.24f, 0.6f, 1));
    engine::Button* left = Button(b, "AreaLeft", {-315, 105}, {60, 60}, "Arrow", "◀", 26);
    engine::Button* right = Button(b, "AreaRight", {315, 105}, {60, 60}, "Arrow", "▶", 26);
    // The arrows call the map, not the panel; the panel only keeps their images.
    ScreenUi::OnClick(left, map, &SelectMap::MoveToPrevArea);
    ScreenUi::OnClick(right, map, &SelectMap::MoveToNextArea);
    panel->LeftArrow = ImageOf(left);
    panel->RightArrow = ImageOf(right);
    engine::Image* mark = ScreenUi::Picture(b, "AreaClearMark", {250, 105}, {70, 70}, Color::white(), Pic("AreaClearMark"));
    // Decoration must not take touches. The mark ends at x = 250 + 35 = 285, exactly where the
    // right arrow begins, so a hit area here would compete with the arrow.
    mark->raycastTarget = false;
    panel->areaClearMark = mark;

    auto* row = ScreenUi::Rect(b, "StageButtons", {0, -30}, {700, 140});
    row->gameObject()->AddComponent<StageButtonManager>();
    // The loop counts stages from 1, because n is also the caption and the argument of StartStage;
    // arrays are therefore read at n - 1.
    engine::Ref<SpriteLockChange>* links[5] = {&panel->stage1, &panel->stage2, &panel->stage3, &panel->stage4,
                                               &panel->stage5};
    for (int n = 1; n <= 5; ++n) {
        // Five buttons centred on the row, at -264, -132, 0, 132 and 264. With a width of 110 this
        // leaves gaps of 22, and the outer edges at 319 stay inside the row's half width of 350.
        engine::Button* sb = Button(row->transform(), "Stage" + std::to_string(n), {-264.0f + 132.0f * (n - 1), 0},
                                    {110, 110}, "StageButton", std::to_string(n), 44, kInk);
        sb->gameObject()->AddComponent<StageButton>();
        engine::Ref<PopSelectArea> pref(panel);
        // n is captured by value, so each button keeps its own stage number after the loop has
        // moved on.
        sb->onClick.Add([pref, n] {
            if (pref) pref->StartStage(n);
        });
        auto* lock = sb->gameObject()->AddComponent<SpriteLockChange>();
        // The lock component works on the button's own image, which already shows the normal
        // picture; the three other pictures are handed over with it.
        lock->selectImage = ImageOf(sb);
        lock->lockSprite = Pic("StageButtonLock");
        lock->lockBackOnlySprite = Pic("StageButtonLockBack");
        lock->selectSprite = Pic("StageButtonSelect");
        if (engine::GameObject* unlock = engine::FigureLibrary::Instantiate("stage_unlock", sb->transform())) {
            unlock->transform()->localScale = {1, 1, 1};
            if (auto* p = engine::SpriteAnimationPlayer::Find(unlock)) {
                // A figure sorts by its own order, not by the canvas it hangs under. 305 puts it
                // above the unlock dimmer at 250 and below the start popup at 400, so it has to be
                // kept in step with those two constants.
                p->sortingOrder = 305;
                lock->unlockAnim = p;
                // One player fills both links, because it plays the figure's animation and draws
                // it too.
                lock->unlockMeshrenderer = p;
            }
        }
        // Appended in stage order, so index 0 is stage 1.
        panel->buttonImages.emplace_back(ImageOf(sb));
        *links[n - 1] = lock;
    }
    return panel;
}

// ----- the stage-start popup (main and sub copies) -----

PopSelectStart* BuildStartPopup(Transform* parent, const std::string& name, bool withDimmer) {
    // The sub copy is built without a dimmer, so two copies on screen do not darken the map twice.
    // Its null is passed on to the animation's blackBackGround, so code using that link has to
    // allow for null.
    engine::Image* dimmer = nullptr;
    if (withDimmer) {
        dimmer = FullDimmer(parent, name + "Dimmer", 0.5f);
        // Only the image is switched off and its object stays active, so enabling the component is
        // enough to show it.
        dimmer->SetEnabled(false);
    }
    engine::Image* board = ScreenUi::Picture(parent, name, {0, 70}, {640, 780}, Color::white(), Pic("PopBoard"));
    Transform* b = board->transform();
    auto* pop = board->gameObject()->AddComponent<PopSelectStart>();
    auto* anim = board->gameObject()->AddComponent<PopupAnimation>();
    anim->animationPop = board->gameObject();
    anim->blackBackGround = dimmer;
    pop->popAnim = anim;
    pop->areaNameText = ScreenUi::Label(b, "AreaName", {0, 320}, {520, 56}, "", 36, kInk);
    pop->areaNoText = ScreenUi::Label(b, "AreaNo", {-90, 250}, {80, 60}, "", 44, Color(0.42f, 0.24f, 0.6f, 1));
    ScreenUi::Label(b, "Hyphen", {0, 250}, {60, 60}, "-", 44, kInk);
    pop->stageNoText = ScreenUi::Label(b, "StageNo", {90, 250}, {80, 60}, "", 44, Color(0.42f, 0.24f, 0.6f, 1));
    ScreenUi::Label(b, "RewardLabel", {-120, 165}, {240, 44}, "クリア報酬", 28, kInk, engine::TextAnchor::MiddleLeft);
    pop->MagicPowerText = ScreenUi::Label(b, "Reward", {130, 165}, {220, 44}, "", 32, kInk, engine::TextAnchor::MiddleRight);
    ScreenUi::Label(b, "TimeLabel", {-120, 110}, {240, 44}, "目安タイム", 28, kInk, engine::TextAnchor::MiddleLeft);
    pop->TimeText = ScreenUi::Label(b, "Time", {130, 110}, {220, 44}, "", 32, kInk, engine::TextAnchor::MiddleRight);
    ScreenUi::Label(b, "EnemyLabel", {0, 50}, {400, 40}, "出現する勇者", 26, kInk);
    // Emptied first so that indices 0 to 7 match the eight slots made below, whatever the list
    // held before.
    pop->icons.clear();
    for (int k = 0; k < 8; ++k) {
        // Four to a row: k % 4 gives the column and the whole-number division k / 4 the row. For k
        // = 5 that is column 1, row 1, at x = -210 + 140 = -70 and y = -40 - 135 = -175. The
        // second row ends at -235, clear of the start button's top at -270.
        Vector2 at{-210.0f + 140.0f * (k % 4), -40.0f - 135.0f * static_cast<float>(k / 4)};
        engine::Image* slot = ScreenUi::Picture(b, "IconSlot" + std::to_string(k + 1), at, {120, 120}, Color::white(),
                                                Pic("IconSlot"));
        slot->raycastTarget = false;
        auto* face = engine::GameObject::Create("Icon", slot->transform());
        // The face is a world sprite under a canvas measured in reference pixels, so a sprite one
        // unit wide becomes 85 pixels wide and fits the 120 pixel slot. At scale 1 it would be a
        // single pixel.
        face->transform()->localScale = {85, 85, 1};
        auto* r = face->AddComponent<engine::SpriteRenderer>();
        // World sprites do not follow the drawing order of the images around them. One step above
        // the popup's canvas brings the faces in front of the board.
        r->sortingOrder = kStartPopOrder + 1;
        auto* icon = face->AddComponent<CharacterIcon>();
        icon->sRenderer = r;
        pop->icons.emplace_back(icon);
    }
    engine::Button* start = Button(b, "StartButton", {0, -320}, {320, 100}, "StartButton", "スタート", 40);
    engine::Button* close = Button(b, "CloseButton", {280, 350}, {80, 80}, "CloseButton", "×", 44);
    engine::Button* left = Button(b, "StageLeft", {-290, 250}, {60, 60}, "Arrow", "◀", 26);
    engine::Button* right = Button(b, "StageRight", {290, 250}, {60, 60}, "Arrow", "▶", 26);
    // Each copy's buttons are bound to its own PopSelectStart, so main and sub react
    // independently.
    ScreenUi::OnClick(start, pop, &PopSelectStart::OnGameStart);
    ScreenUi::OnClick(close, pop, &PopSelectStart::OnClosePop);
    ScreenUi::OnClick(left, pop, &PopSelectStart::OnStageLeft);
    ScreenUi::OnClick(right, pop, &PopSelectStart::OnStageRight);
    pop->LeftArrow = ImageOf(left);
    pop->RightArrow = ImageOf(right);
    anim->images = {board, ImageOf(start), ImageOf(close)};
    anim->texts = {pop->areaNameText.get(), pop->MagicPowerText.get(), pop->TimeText.get()};
    return pop;
}

// ----- the power-up screen -----

struct CardLooks {
    // The index equals the number in the picture's name, 0 to 14.
    std::vector<engine::SpritePtr> icons;
    std::vector<engine::SpritePtr> levels;  // lv1 .. lv9, lvMax
};

// Looks the pictures up once, and the cards and the detail popup then share them. In levels the
// index is one less than the level: levels[0] is Lv1, levels[8] is Lv9 and levels[9] is LvMax.
// BuildLevel depends on that order.
CardLooks LoadCardLooks() {
    CardLooks l;
    for (int i = 0; i < 15; ++i) l.icons.push_back(Pic("IconPow" + std::to_string(i)));
    for (int i = 1; i <= 9; ++i) l.levels.push_back(Pic("Lv" + std::to_string(i)));
    l.levels.push_back(Pic("LvMax"));
    return l;
}

// Shows the level 1 picture at first and hands all ten to PowerupLv. The slots array pairs the
// named members with levels by index, so both must keep the order lv1 to lv9, then lvMax.
PowerupLv* BuildLevel(Transform* parent, Vector2 pos, const CardLooks& looks) {
    engine::Image* img = ScreenUi::Picture(parent, "Level", pos, {110, 40}, Color::white(), looks.levels[0]);
    img->raycastTarget = false;
    auto* lv = img->gameObject()->AddComponent<PowerupLv>();
    lv->lvImage = img;
    engine::SpritePtr* slots[10] = {&lv->lv1, &lv->lv2, &lv->lv3, &lv->lv4, &lv->lv5,
                                    &lv->lv6, &lv->lv7, &lv->lv8, &lv->lv9, &lv->lvMax};
    for (int i = 0; i < 10; ++i) *slots[i] = looks.levels[static_cast<size_t>(i)];
    return lv;
}

// Starts on icon 0 but receives the whole list, so the component can change to another power's
// picture by index without a lookup.
IconPowerup* BuildPowIcon(Transform* parent, Vector2 pos, Vector2 size, const CardLooks& looks) {
    engine::Image* img = ScreenUi::Picture(parent, "Icon", pos, size, Color::white(), looks.icons[0]);
    img->raycastTarget = false;
    auto* icon = img->gameObject()->AddComponent<IconPowerup>();
    icon->icon = img;
    icon->iconPics = looks.icons;
    return icon;
}

// The button's own object is a nearly invisible touch area, and all that can be seen hangs under
// the child Bundle. The press animation works on Bundle alone, so the touch area keeps its size
// and place while the card moves. Each visible child has raycasts switched off, and a new one
// needs the same, or it would take the touch meant for the button.
PowerupCard* BuildCard(Transform* container, const std::string& name, Vector2 pos, const CardLooks& looks) {
    engine::Button* button = ScreenUi::PushButton(container, name, pos, {330, 200}, Color(1, 1, 1, 0.01f), nullptr, "", 0);
    auto* card = button->gameObject()->AddComponent<PowerupCard>();
    ScreenUi::OnClick(button, card, &PowerupCard::OnCardTap);
    engine::Image* bundle = ScreenUi::Picture(button->transform(), "Bundle", {0, 0}, {330, 200}, Color::white(),
                                              Pic("CardBack"));
    bundle->raycastTarget = false;
    Transform* c = bundle->transform();
    card->bundleObj = bundle->gameObject();
    card->backBase = bundle;
    card->backNormal = Pic("CardBack");
    card->backMax = Pic("CardBackMax");
    card->icon = BuildPowIcon(c, {-105, 25}, {90, 90}, looks);
    card->pLv = BuildLevel(c, {-105, -60}, looks);
    card->powerupName = ScreenUi::Label(c, "Name", {50, 45}, {210, 80}, "", 24, Color::white());
    card->useMP = ScreenUi::Label(c, "Price", {50, -45}, {210, 50}, "", 32, Color::white());
    card->useMP->gameObject()->AddComponent<engine::Outline>();
    // The casts give both texts one common type, which the braced list needs.
    for (engine::Graphic* g : {static_cast<engine::Graphic*>(card->powerupName.get()),
                               static_cast<engine::Graphic*>(card->useMP.get())})
        g->raycastTarget = false;
    auto* press = button->gameObject()->AddComponent<ButtonAnimation>();
    press->animButton = bundle->gameObject();
    card->buttonAnim = press;
    return card;
}

PowerupManager* BuildPowerups(Transform* shopCanvas, SoundMain* sound, MagicPowerManager* counter) {
    // The backdrop is stretched over the canvas and carries the manager itself; figures, list and
    // detail popup are its children, so they appear and vanish with this one object.
    engine::Image* back = ScreenUi::Picture(shopCanvas, "PowerupScreen", {0, 0}, {0, 0}, Color::white(), Pic("ShopBack"));
    back->rectTransform()->Stretch();
    Transform* s = back->transform();
    auto* mgr = back->gameObject()->AddComponent<PowerupManager>();
    mgr->soundManager = sound;
    mgr->mpManager = counter;
    ScreenUi::Picture(s, "Stage", {0, 330}, {720, 330}, Color::white(), Pic("ShopStage"))->raycastTarget = false;
    ScreenUi::Label(s, "Heading", {-200, 455}, {300, 50}, "魔王さまの勉強部屋", 28, Color::white());

    // The demon lord studies, the bat carries the recipes.
    auto* figures = ScreenUi::Rect(s, "Figures", {0, 300}, {700, 300});
    // Both figures are instances of the same library entry and differ in name, place and scale.
    // The result is null if the figure cannot be made, which is why batAnim is tested before its
    // points are added.
    auto figure = [&](const std::string& name, Vector3 pos, float scale) -> PowerUpAnimations* {
        engine::GameObject* go = engine::FigureLibrary::Instantiate("maou", figures->transform());
        if (!go) return nullptr;
        go->name = name;
        go->transform()->localPosition = pos;
        go->transform()->localScale = {scale, scale, 1};
        // 155 lies between the shop's canvas at 150 and the data book's at 160, so an open data
        // book covers these figures.
        if (auto* p = engine::SpriteAnimationPlayer::Find(go)) p->sortingOrder = kShopOrder + 5;
        return go->AddComponent<PowerUpAnimations>();
    };
    mgr->maouAnim = figure("ShopMaou", {-40, -20, 0}, 1.2f);
    mgr->batAnim = figure("ShopBat", {110, 40, 0}, 1.0f);
    if (mgr->batAnim) {
        // The points become siblings of the bat under Figures, so their positions are in the same
        // local space as the bat's and can be compared directly. They are appended in this order.
        const Vector3 points[] = {{260, 100, 0}, {180, -60, 0}, {20, 60, 0}};
        int n = 0;
        for (Vector3 p : points) {
            auto* pt = engine::GameObject::Create("BatPoint" + std::to_string(++n), figures->transform());
            pt->transform()->localPosition = p;
            mgr->batAnim->movePointsObj.emplace_back(pt->transform());
        }
    }

    // The card list.
    auto* view = ScreenUi::Rect(s, "CardScroll", {0, -180}, {720, 700});
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    // A nearly invisible picture over the whole view gives a drag something to hit in the gaps
    // between the cards.
    view->gameObject()->AddComponent<engine::Image>()->color = Color(0, 0, 0, 0.01f);
    // Cuts off the rows that reach beyond the 720 x 700 view; the content is more than twice as
    // high.
    view->gameObject()->AddComponent<engine::RectMask2D>();
    // Comes to 1510. Seven cards of 200 with six gaps of 10 take 1460, which leaves a margin of 25
    // above the first row and 25 below the last. More rows need a larger value, or the list cannot
    // be scrolled to them.
    constexpr float contentHeight = 7 * 210 + 40;  // seven rows: every card of every monster
    auto* content = ScreenUi::Rect(view->transform(), "Content", {0, 0}, {720, contentHeight});
    // Pivot and anchors at the top centre make position (0, 0) mean that the content's top meets
    // the view's top. The list therefore opens on the first row, and a change of height extends it
    // downwards.
    content->pivot = {0.5f, 1};
    content->anchorMin = content->anchorMax = {0.5f, 1};
    content->SetAnchoredPosition({0, 0});
    scroll->SetContent(content);
    scroll->SetViewport(view);
    mgr->container = content->gameObject();
    mgr->sRect = scroll;
    scroll->onValueChanged.Add([ref = engine::Ref<PowerupManager>(mgr)](Vector2) {
        if (ref) ref->ScrollUpdate();
    });

    CardLooks looks = LoadCardLooks();
    // Places in the content are from its centre; the first row lies at its top.
    const float top = contentHeight / 2;
    // top is 755, so the first row lies at 630 with its upper edge at 730. The three cards set out
    // the grid: the second is 350 to the right of the first, and the third 210 below it at 420.
    mgr->basePowCard = BuildCard(content->transform(), "Card1", {-175, top - 125}, looks);
    mgr->rightPowCard = BuildCard(content->transform(), "Card2", {175, top - 125}, looks);
    mgr->downPowCard = BuildCard(content->transform(), "Card3", {-175, top - 335}, looks);
    mgr->sizeCheck = mgr->basePowCard->bundleObj->GetComponent<engine::Image>();
    int made = 3;
    // made begins at 3 for the cards above, and mutable lets the closure count on in its own copy,
    // so the next names are Card4 and Card5. looks is captured by value because the local is gone
    // by the time the builder runs. A new card comes back at (0, 0) and the caller has to place
    // it.
    mgr->cardBuilder = [looks, made](Transform* container) mutable {
        return BuildCard(container, "Card" + std::to_string(++made), {0, 0}, looks);
    };
    // The strip covers y from -535 to -455, across the lower end of the list at -530. It starts
    // fully transparent and takes no touches, so cards beneath it can still be tapped.
    engine::Image* hide = ScreenUi::Picture(s, "ScrollHide", {0, -495}, {740, 80}, Color(1, 1, 1, 0), Pic("ScrollHide"));
    hide->raycastTarget = false;
    mgr->scrollHide = hide;

    // The detail popup.
    engine::Image* dimmer = FullDimmer(s, "DetailDimmer", 0.4f);
    // The dimmer is a sibling of the board, not its child, so switching the board off below does
    // not hide it; it needs this step of its own.
    dimmer->SetEnabled(false);
    engine::Image* board = ScreenUi::Picture(s, "PowerUpSelected", {0, -60}, {600, 620}, Color::white(), Pic("DetailBoard"));
    Transform* d = board->transform();
    auto* sel = board->gameObject()->AddComponent<PowerUpSelected>();
    auto* anim = board->gameObject()->AddComponent<PopupAnimation>();
    anim->animationPop = board->gameObject();
    anim->blackBackGround = dimmer;
    anim->Init(0.25f, 0.2f);
    sel->popAnim = anim;
    sel->soundM = sound;
    // Icon and level come from the same helpers and pictures as on the cards, so the popup can
    // show a card's state with the same indices.
    sel->powIcon = BuildPowIcon(d, {-200, 210}, {110, 110}, looks);
    sel->pLv = BuildLevel(d, {-200, 120}, looks);
    sel->powerupName = ScreenUi::Label(d, "Name", {60, 215}, {380, 80}, "", 32, kInk);
    sel->powerupDescription = ScreenUi::Label(d, "Description", {0, 10}, {520, 180}, "", 26, kInk,
                                              engine::TextAnchor::UpperLeft);
    ScreenUi::Label(d, "PriceLabel", {-120, -120}, {220, 50}, "必要魔力", 28, kInk);
    sel->powerupUseGold = ScreenUi::Label(d, "Price", {110, -120}, {240, 56}, "", 36, Color::white());
    sel->powerupUseGold->gameObject()->AddComponent<engine::Outline>();
    engine::Button* buy = Button(d, "BuyButton", {0, -225}, {300, 100}, "BuyButton", "覚える", 40);
    engine::Button* close = Button(d, "CloseButton", {260, 270}, {80, 80}, "CloseButton", "×", 44);
    ScreenUi::OnClick(buy, sel, &PowerUpSelected::OnBuy);
    ScreenUi::OnClick(close, sel, &PowerUpSelected::OnClose);
    anim->images = {board, ImageOf(buy), ImageOf(close)};
    anim->texts = {sel->powerupName.get(), sel->powerupDescription.get(), sel->powerupUseGold.get()};
    // Switched off only after its parts and links are in place, so the first opening finds them
    // complete.
    board->gameObject()->SetActive(false);
    mgr->powupSelected = sel;
    return mgr;
}

// ----- the idle popup -----

PopIdle* BuildIdle(Transform* parent, SoundMain* sound, engine::Button* idleButton, engine::GameObject* counterObj,
                   MagicPowerManager* counter, PopupAnimation** popOut, engine::Button** closeOut) {
    // The popup and its content are separate components. The content is returned, while the
    // animation and the close button go out through popOut and closeOut, which are written without
    // a test and must not be null. The close button stays unbound here because its handler belongs
    // to the controller, which does not exist yet.
    engine::Image* dimmer = FullDimmer(parent, "IdleDimmer", 0.5f);
    dimmer->SetEnabled(false);
    engine::Image* board = ScreenUi::Picture(parent, "PopIdle", {0, 40}, {620, 760}, Color::white(), Pic("IdleBoard"));
    Transform* b = board->transform();
    auto* pop = board->gameObject()->AddComponent<PopupAnimation>();
    pop->animationPop = board->gameObject();
    pop->blackBackGround = dimmer;
    *popOut = pop;
    // The content stays active while the popup is closed: it keeps the map's idle button.
    auto* idle = ScreenUi::Rect(parent, "IdleContent", {0, 0}, {10, 10})->gameObject()->AddComponent<PopIdle>();
    idle->soundM = sound;
    idle->mpManager = counter;
    // Both links receive the map's counter in the top bar, not something inside the popup.
    idle->shojiMPUI = counterObj;
    idle->dropGoalPoint = counterObj;
    ScreenUi::Label(b, "Title", {0, 320}, {500, 56}, "ミミックのおつかい", 36, kInk);
    idle->batTalk = ScreenUi::Label(b, "BatTalk", {0, 250}, {540, 70}, "1時間たつと 魔力を持ち帰ってくるよ", 24, kInk);
    engine::Button* close = Button(b, "CloseButton", {260, 330}, {80, 80}, "CloseButton", "×", 44);
    *closeOut = close;

    // Makes one of the mimic's poses and returns its player, or null when the figure or its player
    // is missing. At 605 the figure sorts just above the popup canvas.
    auto mimic = [&](Transform* under, const std::string& name, Vector3 pos) -> engine::SpriteAnimationPlayer* {
        engine::GameObject* go = engine::FigureLibrary::Instantiate("mimic", under);
        if (!go) return nullptr;
        go->name = name;
        go->transform()->localPosition = pos;
        go->transform()->localScale = {1.4f, 1.4f, 1};
        // The three poses under WaitIdling stand on the same spot, (0, 70), so each starts
        // inactive to keep them from showing on top of one another.
        go->SetActive(false);
        auto* p = engine::SpriteAnimationPlayer::Find(go);
        if (p) p->sortingOrder = kPopupOrder + 5;
        return p;
    };
    // Waiting or away: the mimic, the time left and the start button.
    auto* waitPart = ScreenUi::Rect(b, "WaitIdling", {0, 0}, {620, 760});
    // WaitIdling and IdleEnd fill the same area of the board and are kept as separate objects, so
    // one can be shown in place of the other. Both are left active here.
    idle->bundleWait_idleing = waitPart->gameObject();
    idle->mimicWait = mimic(waitPart->transform(), "MimicWait", {0, 70, 0});
    idle->mimicWalk = mimic(waitPart->transform(), "MimicWalk", {0, 70, 0});
    idle->mimicIdling = mimic(waitPart->transform(), "MimicAway", {0, 70, 0});
    idle->timeLeft = ScreenUi::Label(waitPart->transform(), "TimeLeft", {0, -120}, {300, 70}, "60:00", 52, kInk);
    engine::Button* startB = Button(waitPart->transform(), "StartIdle", {0, -250}, {300, 100}, "IdleCanButton",
                                    "おつかいに出す", 30);
    ScreenUi::OnClick(startB, idle, &PopIdle::OnStartIdle);
    idle->idleStartButton = ImageOf(startB);
    // The button starts with the first picture; both are linked so that its look can change
    // without a lookup.
    idle->idleCanButtonImage = Pic("IdleCanButton");
    idle->idleCanNotButtonImage = Pic("IdleCanNotButton");

    // The end of a period: the opening and the reward panel.
    auto* endPart = ScreenUi::Rect(b, "IdleEnd", {0, 0}, {620, 760});
    idle->bundleIdleEnd = endPart->gameObject();
    auto* openPart = ScreenUi::Rect(endPart->transform(), "OpenAnim", {0, 0}, {620, 760});
    idle->bundleOpenAnim = openPart->gameObject();
    idle->mimicOpen = mimic(openPart->transform(), "MimicOpen", {0, 40, 0});
    // The counterpart of dropGoalPoint: the start is the middle of the opening part and the goal
    // the counter in the top bar.
    idle->dropStartPoint = openPart->gameObject();

    engine::Image* reward = ScreenUi::Picture(endPart->transform(), "RewardBundle", {0, -40}, {560, 420}, Color::white(),
                                              Pic("RewardBoard"));
    Transform* r = reward->transform();
    // A second popup animation inside the first. It is given no dimmer, since the idle popup
    // around it has one already.
    auto* rewardPop = reward->gameObject()->AddComponent<PopupAnimation>();
    rewardPop->animationPop = reward->gameObject();
    idle->rewardBundle = rewardPop;
    ScreenUi::Label(r, "Heading", {0, 160}, {480, 50}, "おつかいから帰ってきた！", 30, kInk);
    // These two counters show the reward and are separate from the one in the top bar, which is
    // linked as mpManager.
    idle->getBaseMP = Counter(r, "BaseMP", {-120, 40}, {200, 60}, 40, kInk);
    idle->getDoubleMP = Counter(r, "DoubleMP", {150, 40}, {200, 60}, 40, Color(0.85f, 0.4f, 0.1f, 1));
    engine::Button* get = Button(r, "GetButton", {-130, -110}, {230, 90}, "GetButton", "受け取る", 30);
    engine::Button* video = Button(r, "VideoButton", {130, -110}, {230, 90}, "VideoButton", "動画で2倍", 30);
    ScreenUi::OnClick(get, idle, &PopIdle::OnIdleEnd);
    ScreenUi::OnClick(video, idle, &PopIdle::OnIdleVideoEnd);
    idle->dougaButtonImage = ImageOf(video);
    idle->dougaButtonPic = Pic("VideoButton");
    idle->dougaButtonNGPic = Pic("VideoButtonNG");
    rewardPop->images = {reward, ImageOf(get), ImageOf(video)};

    pop->images = {board, ImageOf(close)};
    // The button lies outside the popup on the main canvas, so it must already exist when this
    // function is called.
    idle->idleButtonObj = idleButton->gameObject();
    board->gameObject()->SetActive(false);
    return idle;
}

// ----- the developer-info popup -----

struct TolvexParts {
    // The buttons are handed back unbound, because their handlers are methods of the controller,
    // which is made after the popups.
    PopupAnimation* pop;
    engine::Button *twitter, *form, *close;
};

// This popup has no content component, only its animation; what its three buttons do is decided
// where BuildSelect binds them.
TolvexParts BuildTolvex(Transform* parent) {
    engine::Image* dimmer = FullDimmer(parent, "TolvexDimmer", 0.5f);
    dimmer->SetEnabled(false);
    engine::Image* board = ScreenUi::Picture(parent, "PopTolvex", {0, 0}, {600, 520}, Color::white(), Pic("TolvexBoard"));
    Transform* b = board->transform();
    auto* pop = board->gameObject()->AddComponent<PopupAnimation>();
    pop->animationPop = board->gameObject();
    pop->blackBackGround = dimmer;
    ScreenUi::Label(b, "Title", {0, 190}, {480, 56}, "開発者より", 36, kInk);
    ScreenUi::Label(b, "Body", {0, 90}, {520, 110}, "遊んでくれてありがとう！\n感想をお待ちしています。", 26, kInk);
    engine::Button* tw = Button(b, "Twitter", {0, -40}, {360, 90}, "LinkButton", "開発者のページ", 28);
    engine::Button* form = Button(b, "Form", {0, -160}, {360, 90}, "LinkButton", "ご意見フォーム", 28);
    engine::Button* close = Button(b, "CloseButton", {260, 220}, {80, 80}, "CloseButton", "×", 44);
    pop->images = {board, ImageOf(tw), ImageOf(form), ImageOf(close)};
    board->gameObject()->SetActive(false);
    return {pop, tw, form, close};
}

// Builds the scene from back to front and passes each part on to those that need it: the sound
// object to nearly all, the map to the area panel, the counter to the shop and the idle content.
// Links to something made later are set afterwards. No handler of the controller is bound until
// the end, when the controller exists.
void BuildSelect() {
    engine::Camera* camera = SceneParts::MainCamera(Color(0.24f, 0.5f, 0.78f, 1));
    SoundMain* sound = SceneParts::Sound(Constants::SCENE::MAP);
    // The result is dropped: the object stays in the scene by itself, and no part built here holds
    // a link to it.
    SceneParts::Fade(sound);

    SelectMap* map = BuildMap(sound);

    // The controller's object; its component is added last (see the top of this file).
    auto* controllerObj = engine::GameObject::Create("StageSelectManager");
    // Keeps StageSelectManager from waking when it is added below, before its links are set.
    controllerObj->SetActive(false);

    engine::Canvas* ui = SceneParts::CameraCanvas("SelectCanvas", camera, kUiOrder);
    // CameraCanvas returns its canvas active, so it is switched off again before anything is
    // placed under it. Otherwise components would wake while their links are still null.
    ui->gameObject()->SetActive(false);
    Transform* u = ui->transform();

    // The area panel with its own canvas, lifted above the unlock dimmer while stages unlock.
    engine::Canvas* dimCanvas = ScreenUi::NestedCanvas(u, "UnlockDimmerCanvas", 0, kUnlockDimmerOrder);
    engine::Image* unlockDimmer = FullDimmer(dimCanvas->transform(), "UnlockDimmer", 0.55f);
    // Here the whole object is switched off, whereas the popups' dimmers stay active with only
    // their image disabled. Code that shows this dimmer has to activate the object.
    unlockDimmer->gameObject()->SetActive(false);
    engine::Canvas* panelCanvas = ScreenUi::NestedCanvas(u, "AreaPanelCanvas", 0, kAreaPanelOrder);
    PopSelectArea* panel = BuildAreaPanel(u, map, panelCanvas, unlockDimmer);

    engine::Canvas* startCanvas = ScreenUi::NestedCanvas(u, "StartPopCanvas", 0, kStartPopOrder);
    PopSelectStart* startPop = BuildStartPopup(startCanvas->transform(), "PopSelectStart", true);
    // Made second on the same canvas, so the sub copy is drawn over the main one where they
    // overlap.
    PopSelectStart* subPop = BuildStartPopup(startCanvas->transform(), "PopSelectStartSub", false);
    // Only the main popup knows its sub copy; the sub's own popSub stays unset. Both work with the
    // same area panel.
    startPop->popSub = subPop;
    startPop->popSelect = panel;
    subPop->popSelect = panel;

    // The top bar: counter, options, developer info; the idle and challenge buttons.
    ScreenUi::Picture(u, "TopBar", {0, 600}, {740, 110}, Color::white(), Pic("TopBar"))->raycastTarget = false;
    engine::Image* mpBase = ScreenUi::Picture(u, "MPCounter", {-170, 600}, {300, 70}, Color::white(), Pic("MPCounter"));
    mpBase->raycastTarget = false;
    ScreenUi::Picture(mpBase->transform(), "MPIcon", {-120, 0}, {56, 56}, Color::white(), Pic("MPIcon"))->raycastTarget =
        false;
    // The one counter of the scene's magic power. Shop, idle content and controller all get this
    // same object, so a change made by one of them is seen in the top bar at once.
    MagicPowerManager* counter = Counter(mpBase->transform(), "MPText", {25, 0}, {220, 60}, 34, kInk);
    engine::Button* optionB = Button(u, "OptionButton", {310, 600}, {90, 90}, "OptionButton", "", 0);
    engine::Button* tolvexB = Button(u, "TolvexButton", {205, 600}, {90, 90}, "TolvexButton", "", 0);

    // An empty group around the idle button. The controller receives the group, so moving it takes
    // the button, the time and the exclamation mark along.
    auto* mimicGroup = ScreenUi::Rect(u, "IdleGroup", {300, 470}, {110, 140});
    engine::Button* idleB = Button(mimicGroup->transform(), "IdleButton", {0, 0}, {100, 100}, "IdleButton", "", 0);
    engine::Image* timeBase = ScreenUi::Picture(idleB->transform(), "TimeBase", {0, -62}, {110, 36}, Color::white(),
                                                Pic("IdleTimeBase"));
    timeBase->raycastTarget = false;
    engine::Text* uiTime = ScreenUi::Label(idleB->transform(), "Time", {0, -62}, {110, 36}, "", 24, Color::white());
    engine::Image* excl = ScreenUi::Picture(idleB->transform(), "Excl", {40, 40}, {40, 40}, Color::white(), Pic("Excl"));
    excl->raycastTarget = false;
    // The button has a canvas of its own so that its order can be changed without affecting the
    // rest of the interface; the challenge popup gets this canvas as checkCanvas.
    engine::Canvas* challengeCanvas = ScreenUi::NestedCanvas(u, "ChallengeCanvas", 0, kUiOrder + 5);
    engine::Button* challengeB = Button(challengeCanvas->transform(), "ChallengeButton", {320, 470}, {100, 100}, "ChallengeButton", "", 0);
    // Hidden at first. Both the controller and the challenge popup receive links to the button, so
    // either can reveal it.
    challengeB->gameObject()->SetActive(false);

    // The mode buttons.
    const struct {
        const char* name;
        const char* caption;
        float x;
        // The controller does not exist yet, so the table keeps pointers to its methods. They are
        // bound at the end of this function, using the same index as modeButtons.
        void (StageSelectManager::*handler)();
    } modes[] = {
        {"MapModeButton", "マップ", -250, &StageSelectManager::OpenMapMode},
        {"PowerupModeButton", "パワーアップ", 0, &StageSelectManager::OpenPowerupMode},
        {"DataModeButton", "データ", 250, &StageSelectManager::OpenDataMode},
    };
    std::vector<engine::Button*> modeButtons;
    // Places in modeButtons are fixed by the table: 0 is the map, 1 the power-ups and 2 the data
    // book. The two marks below and the handlers at the end rely on that order.
    for (const auto& m : modes) modeButtons.push_back(Button(u, m.name, {m.x, -610}, {230, 100}, "ModeButton", m.caption, 30));
    engine::Image* powNew = ScreenUi::Picture(modeButtons[1]->transform(), "NewMark", {95, 35}, {36, 36}, Color::white(),
                                              Pic("NewMark"));
    powNew->raycastTarget = false;
    engine::Image* dataNew = ScreenUi::Picture(modeButtons[2]->transform(), "NewMark", {95, 35}, {36, 36}, Color::white(),
                                               Pic("NewMark"));
    dataNew->raycastTarget = false;

    // The power-up screen and the data book, under the bars.
    engine::Canvas* shopCanvas = ScreenUi::NestedCanvas(u, "ShopCanvas", 0, kShopOrder);
    PowerupManager* powerups = BuildPowerups(shopCanvas->transform(), sound, counter);
    for (auto* b : modeButtons) {
        powerups->screenMoveButtons.emplace_back(b);
        // The same image goes into two lists, one for the button's look and one for its touches,
        // so the two can be handled separately.
        powerups->underButtonsImage.emplace_back(ImageOf(b));
        powerups->underButtonsRaycast.emplace_back(ImageOf(b));
    }
    // The data book sorts above the map's canvases; its figures above its own canvas.
    DataBook::Options bookOptions;
    bookOptions.sound = sound;
    bookOptions.anim = engine::GameObject::Create("CharaAnmations")->AddComponent<CharaAnmations>();
    bookOptions.mapNoLookMark = dataNew;
    // The data button's mark is given to the data book itself, while the power-up mark goes to the
    // controller as powUpNoLookMark.
    bookOptions.canvasSortingOrder = kShopOrder + 10;
    bookOptions.characterSortingOrder = kShopOrder + 20;
    // The book hangs under the shop's canvas but sorts by the orders passed in, so it lies above
    // the power-up screen.
    DataManager* book = DataBook::Build(shopCanvas->transform(), bookOptions).manager;

    // The bars above the screens.
    engine::Canvas* barCanvas = ScreenUi::NestedCanvas(u, "BarCanvas", 0, kShopOrder + 50);
    // These parts were needed earlier as links and are now moved from the main canvas at 100 to
    // the bars at 200, above the shop and the data book's figures at 170. Passing true keeps their
    // place on screen. The TopBar picture, the idle button and the challenge button stay behind
    // and are covered when a screen is open.
    for (auto* go : {static_cast<engine::GameObject*>(modeButtons[0]->gameObject()), modeButtons[1]->gameObject(),
                     modeButtons[2]->gameObject(), mpBase->gameObject(), optionB->gameObject(), tolvexB->gameObject()})
        go->transform()->SetParent(barCanvas->transform(), true);

    // The popups.
    engine::Canvas* popCanvas = ScreenUi::NestedCanvas(u, "PopupCanvas", 0, kPopupOrder);
    PopupAnimation* idlePop = nullptr;
    engine::Button* idleClose = nullptr;
    PopIdle* idle = BuildIdle(popCanvas->transform(), sound, idleB, mpBase->gameObject(), counter, &idlePop, &idleClose);
    // Time, its base and the mark belong to the idle button on the map, outside the popup, so they
    // are linked here and not in BuildIdle.
    idle->UITime = uiTime;
    idle->UITimeBase = timeBase;
    idle->UIExcl = excl;
    idle->powerupManager = powerups;
    engine::Ref<engine::Image> exclRef(excl);
    // Captures a Ref, so a call after the image is destroyed ends at the test.
    idle->exclAnim = [exclRef] {
        if (!exclRef) return;
        // The punch below loops without end. Stopping the running tween first means a second call
        // replaces it; otherwise two loops would pull at the same scale.
        engine::Tweens::KillByTarget(exclRef->transform());
        engine::Tweens::PunchScale(exclRef->transform(), {0.3f, 0.3f, 0}, 0.8f, 4, 1).SetLoops(-1);
    };
    TolvexParts tolvex = BuildTolvex(popCanvas->transform());
    OptionPopup::Parts options = OptionPopup::Build(popCanvas->transform(), OptionManager::Scene::Select, sound);

    // Built on the main canvas, not the popup canvas. It is then given the challenge button with
    // its image and canvas, and the three mode buttons.
    PopChallengeOpen* challengePop = ChallengeOpenPopup::Build(u, sound);
    challengePop->toChallengeButton = challengeB;
    challengePop->challengeButtonPic = ImageOf(challengeB);
    challengePop->checkCanvas = challengeCanvas;
    for (auto* b : modeButtons) challengePop->offButtons.emplace_back(b);

    // The wipe between the modes.
    engine::Canvas* wipeCanvas = ScreenUi::NestedCanvas(u, "WipeCanvas", 0, kWipeOrder);
    engine::Image* wipe = ScreenUi::Picture(wipeCanvas->transform(), "ScreenMask", {0, 0}, {0, 0}, Color::white(), Pic("Wipe"));
    wipe->rectTransform()->Stretch();
    wipe->fillMethod = engine::FillMethod::Radial360;
    // At 0 the wipe covers nothing, so the scene begins with a clear view; raising the amount
    // sweeps the picture round its centre.
    wipe->SetFillAmount(0);

    // The controller, made last, and its links.
    auto* ctl = controllerObj->AddComponent<StageSelectManager>();
    ctl->sMap = map;
    ctl->popPowUp = powerups;
    ctl->popSelectArea = panel;
    ctl->popSelectStart = startPop;
    ctl->popOption = options.popup;
    ctl->popTolvex = tolvex.pop;
    // popIdle is the popup's animation and idleManager its content. They sit on different objects,
    // and the content stays active while the popup is closed.
    ctl->popIdle = idlePop;
    ctl->popDataBox = book;
    ctl->idleManager = idle;
    // The mask is linked twice, as an object to switch on and off and as an image whose fill can
    // be changed.
    ctl->screenMask = wipe->gameObject();
    ctl->screenPic = wipe;
    ctl->shojiMP = counter;
    ctl->soundM = sound;
    ctl->areaOpenRightArrowImageAlpha = panel->RightArrow;
    ctl->areaOpenImageAlpha = {panel->LeftArrow, panel->areaClearMark};
    ctl->areaOpenTextAlpha = {panel->areaName, panel->areaNo};
    ctl->areaOpenTopAnim = {mpBase->transform(), optionB->transform(), tolvexB->transform()};
    // The three buttons are passed twice, as transforms for movement and as images for their
    // touches.
    for (auto* b : modeButtons) ctl->areaOpenBottomAnim.emplace_back(b->transform());
    for (auto* b : modeButtons) ctl->areaOpenRaycast.emplace_back(ImageOf(b));
    ctl->powUpNoLookMark = powNew;
    ctl->challengeToMoveX_Mimic = mimicGroup->gameObject();
    ctl->challengeToVisChallengeButton = challengeB->gameObject();
    ctl->popChallengeOpen = challengePop;

    ScreenUi::OnClick(optionB, ctl, &StageSelectManager::OpenOptionMode);
    // The options popup may come without a close button, so this binding is made only when there
    // is one. The idle popup's button needs no test, since BuildIdle sets it each time.
    if (options.closeButton) ScreenUi::OnClick(options.closeButton, ctl, &StageSelectManager::CloseOption);
    ScreenUi::OnClick(idleClose, ctl, &StageSelectManager::OnCloseIdle);
    ScreenUi::OnClick(tolvex.twitter, ctl, &StageSelectManager::OnTwitter);
    ScreenUi::OnClick(tolvex.form, ctl, &StageSelectManager::OnForm);
    ScreenUi::OnClick(tolvex.close, ctl, &StageSelectManager::OnCloseTolvex);
    ScreenUi::OnClick(tolvexB, ctl, &StageSelectManager::OnOpenTolvex);
    ScreenUi::OnClick(idleB, ctl, &StageSelectManager::OnOpenIdle);
    ScreenUi::OnClick(challengeB, ctl, &StageSelectManager::OnToChallenge);
    // Index i pairs a button with the table row it was made from, so modes and modeButtons must
    // stay the same length and order.
    for (size_t i = 0; i < modeButtons.size(); ++i) ScreenUi::OnClick(modeButtons[i], ctl, modes[i].handler);

    // Activation in creation order: the map, the user interface, then the controller.
    map->gameObject()->SetActive(true);
    // Wakes everything under the canvas that is not switched off itself. Boards and marks that
    // were deactivated one by one stay hidden until their own code shows them.
    ui->gameObject()->SetActive(true);
    controllerObj->SetActive(true);
}

}  // namespace

// The test makes a repeated call harmless: the name keeps its first builder. BuildSelect is passed
// as a function, so the scene's objects are made when the builder is called, not during
// registration.
void RegisterSelectScene() {
    if (!engine::SceneManager::HasScene("Select")) engine::SceneManager::RegisterScene("Select", BuildSelect);
}
