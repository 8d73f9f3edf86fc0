/*
 * Builds the story scene's whole object tree in code and hands the finished parts to StoryMain,
 * which sits on the camera object. RegisterStoryScene files the builder under the name "Story".
 * The builder makes the backgrounds, the stage, the talk log, the popup and the buttons first,
 * then the cover and the fade as children of the camera, and wires them together by plain
 * pointers. Drawing order comes from the sorting orders in StoryTemplates rather than from
 * creation order. Objects whose components need references stay inactive until those are assigned,
 * so the order of steps inside each builder matters.
 */
#include "game/scenes/StoryScene.h"

#include "engine/anim/FigureLibrary.h"
#include "engine/anim/SpriteAnimationPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/world/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/world/SpriteLibrary.h"
#include "engine/world/SpriteMask.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/common/figures/BackgroundManager.h"
#include "game/common/figures/CharaAnmations.h"
#include "game/common/scene/FadeManager.h"
#include "game/common/sound/SoundMain.h"
#include "game/scenes/SceneParts.h"
#include "game/scenes/StoryTemplates.h"
#include "game/story/effects/PopStoryGetItems.h"
#include "game/story/effects/ScreenEffectManager.h"
#include "game/story/effects/StoryGetIcons.h"
#include "game/story/player/StoryCharaManager.h"
#include "game/story/player/StoryMain.h"
#include "game/story/script/StoryData.h"
#include "game/story/talk/FukiDashiManager.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using T = StoryTemplates;

namespace {

// One canvas unit is one design pixel and 0.01 world units: the camera shows 13.34 units.
constexpr float kCameraSize = 6.67f;
// Cancels the canvas scale for sprite objects placed under a canvas: 100 * 0.01 gives back a world
// scale of 1.
constexpr float kSpriteInCanvas = 100;

// Looks only in the story picture set, so each picture name used by the builders below must exist
// there.
engine::SpritePtr Picture(const char* name) { return engine::SpriteLibrary::Get(T::kPictureSet, name); }

// The size goes into sizeDelta, which equals the real size only while both anchors coincide. The
// popup's dimmer passes 0 by 0 and then spreads its anchors.
engine::RectTransform* Rect(GameObject* go, Vector2 size, Vector2 pos) {
    auto* rt = engine::RectTransform::Ensure(go);
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(pos);
    return rt;
}

// A plane distance of 10 from the camera at z -10 puts the canvas at z 0, level with the sprites
// that hang 10 in front of the camera. The order argument ranks the canvas among those sprites and
// the other canvases.
engine::Canvas* CameraCanvas(const std::string& name, engine::Camera* camera, int order) {
    auto* go = GameObject::Create(name);
    engine::RectTransform::Ensure(go);
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
    canvas->planeDistance = 10;
    canvas->sortingOrder = order;
    canvas->SetWorldCamera(camera);
    return canvas;
}

// A null sprite is accepted: the popup's dimmer and the debug button are made without a picture.
engine::Image* ImageAt(const std::string& name, Transform* parent, engine::SpritePtr sprite, Vector2 size, Vector2 pos) {
    auto* go = GameObject::Create(name, parent);
    Rect(go, size, pos);
    auto* image = go->AddComponent<engine::Image>();
    image->sprite = std::move(sprite);
    return image;
}

// Raycasts are off so that a label can't take a click meant for something behind it. The string
// itself is left for the owner to set.
engine::Text* TextAt(const std::string& name, Transform* parent, Vector2 size, Vector2 pos, int fontSize, engine::Color color) {
    auto* go = GameObject::Create(name, parent);
    Rect(go, size, pos);
    auto* text = go->AddComponent<engine::Text>();
    text->fontSize = fontSize;
    text->color = color;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    return text;
}

// The button shares its object with its image, and BuildStoryScene relies on that when it fetches
// nextButtonImage from the next button.
engine::Button* ButtonAt(const std::string& name, Transform* parent, const char* picture, Vector2 size, Vector2 pos) {
    engine::Image* image = ImageAt(name, parent, Picture(picture), size, pos);
    return image->gameObject()->AddComponent<engine::Button>();
}

// The object is inactive while it is put together, so the BackgroundManager becomes active only
// once baseRenseder is set. Scale and tint belong to this object, which lets one component type
// serve the top, the bottom and the divider.
BackgroundManager* Background(const std::string& name, engine::Vector3 pos, Vector2 scale, engine::Color tint, int order) {
    auto* go = GameObject::Create(name);
    go->SetActive(false);
    go->transform()->localPosition = pos;
    go->transform()->localScale = {scale.x, scale.y, 1};
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    renderer->color = tint;
    renderer->sortingOrder = order;
    auto* bg = go->AddComponent<BackgroundManager>();
    bg->baseRenseder = renderer;
    go->SetActive(true);
    return bg;
}

// Meant for a parent at the camera's own position: local z 10 brings the sprite from the camera's
// -10 to world z 0. The scale of 9 by 14 exceeds the 13.34 units of visible height if the picture
// is one unit high.
engine::SpriteRenderer* FullScreenSprite(const std::string& name, Transform* parent, engine::Color color, int order,
                                         float y = 0) {
    auto* go = GameObject::Create(name, parent);
    go->transform()->localPosition = {0, y, 10};
    go->transform()->localScale = {9, 14, 1};
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->sprite = Picture("StoryCover");
    r->color = color;
    r->sortingOrder = order;
    return r;
}

// Everything hangs below the camera, so the fade moves with it. The manager is activated only
// after its covers, pot players and sound are assigned.
FadeManager* MakeFade(Transform* camera, SoundMain* sound) {
    auto* go = GameObject::Create("FadeManager", camera);
    go->SetActive(false);
    auto* fade = go->AddComponent<FadeManager>();
    // Three covers are stacked at y 14, 0 and -14, a step equal to their vertical scale. With a
    // picture one unit high the middle one spans -7 to 7 and the top one 7 to 21, so they meet
    // without a gap.
    fade->blackBG = FullScreenSprite("BlackBG", go->transform(), engine::Color::black(), T::kOrderFade);
    fade->blackLongerTopBG = FullScreenSprite("BlackTop", go->transform(), engine::Color::black(), T::kOrderFade, 14);
    fade->blackLongerBottomBG = FullScreenSprite("BlackBottom", go->transform(), engine::Color::black(), T::kOrderFade, -14);
    // The order doubles as the selector at the end of the loop: kOrderFade + 1 (101) fills
    // fade->pot, and 102 fills fade->potfire, which draws in front of it. Changing one of these
    // numbers means changing that test too.
    const std::pair<const char*, int> pots[] = {{"fade_pot", T::kOrderFade + 1}, {"fade_potfire", T::kOrderFade + 2}};
    for (const auto& [figure, order] : pots) {
        GameObject* pot = engine::FigureLibrary::Instantiate(figure, go->transform());
        // A figure that can't be created is skipped, and the matching field of the fade keeps its
        // initial value.
        if (!pot) continue;
        pot->transform()->localPosition = {2.6f, -6.0f, 10};
        pot->transform()->localScale = {0.01f, 0.01f, 1};
        auto* player = engine::SpriteAnimationPlayer::Find(pot);
        player->sortingOrder = order;
        (order == T::kOrderFade + 1 ? fade->pot : fade->potfire) = player;
    }
    fade->soundM = sound;
    go->SetActive(true);
    return fade;
}

// Builds a clipped, vertically scrolling log. The panel is 690 high and centred at -212, so it
// spans -557 to 133 and ends just above the next button, whose top edge is at -567.
FukiDashiManager* MakeTalkLog(engine::Camera* camera) {
    engine::Canvas* canvas = CameraCanvas("TalkCanvas", camera, T::kOrderTalkLog);
    engine::Image* panel = ImageAt("TalkLog", canvas->transform(), Picture("TalkLogPanel"), {710, 690}, {0, -212});
    GameObject* log = panel->gameObject();
    log->SetActive(false);
    log->AddComponent<engine::RectMask2D>();
    // RectMask2D acts on UI graphics only. The bubble pictures and icons are sprite renderers that
    // show only inside a SpriteMask, so the log needs this second mask to clip them.
    auto* maskGo = GameObject::Create("TalkMask", log->transform());
    maskGo->transform()->localScale = {kSpriteInCanvas, kSpriteInCanvas, 1};
    maskGo->AddComponent<engine::SpriteMask>()->sprite = Picture("TalkLogMask");

    auto* content = GameObject::Create("Content", log->transform());
    auto* crt = engine::RectTransform::Ensure(content);
    // Anchored along the log's top edge with its pivot there: a zero sizeDelta gives it the full
    // log width, and the fitter below grows its height downwards as bubbles are added.
    crt->anchorMin = {0, 1};
    crt->anchorMax = {1, 1};
    crt->pivot = {0.5f, 1};
    crt->sizeDelta = {0, 0};
    crt->SetAnchoredPosition({0, 0});
    auto* layout = content->AddComponent<engine::VerticalLayoutGroup>();
    layout->padding = {0, 0, 12, 12};
    layout->spacing = 8;
    layout->childAlignment = engine::TextAnchor::UpperCenter;
    // The newest bubble is the last child and stands at the top of the log.
    layout->reverseArrangement = true;
    content->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::FitMode::PreferredSize;

    auto* scroll = log->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = engine::MovementType::Clamped;
    scroll->SetContent(crt);
    scroll->SetViewport(panel->rectTransform());
    // Added while the log is inactive, so the scroll rect and the bubble's template name are in
    // place before it is switched on. The name must be registered with StoryTemplates::Register.
    auto* talk = log->AddComponent<FukiDashiManager>();
    talk->sRect = scroll;
    talk->fukidashi = T::kBubble;
    log->SetActive(true);
    return talk;
}

PopStoryGetItems* MakePopup(engine::Camera* camera, SoundMain* sound) {
    engine::Canvas* canvas = CameraCanvas("PopupCanvas", camera, T::kOrderPopup);
    // Created before the frame, so it is the earlier sibling and draws behind it. It is a sibling
    // rather than a child, which keeps it independent of the frame's active state, and it starts
    // disabled so the story isn't darkened.
    engine::Image* dimmer = ImageAt("PopBlackBG", canvas->transform(), nullptr, {0, 0}, {0, 0});
    dimmer->rectTransform()->anchorMin = {0, 0};
    dimmer->rectTransform()->anchorMax = {1, 1};
    dimmer->rectTransform()->Stretch();
    dimmer->color = engine::Color(0, 0, 0, 0.6f);
    dimmer->SetEnabled(false);

    engine::Image* frame = ImageAt("PopStoryGetItems", canvas->transform(), Picture("StoryPopFrame"), {580, 560}, {0, 140});
    GameObject* popGo = frame->gameObject();
    // Kept inactive until the icon, texts, mark and sound are all assigned.
    popGo->SetActive(false);
    Transform* p = popGo->transform();
    auto* pop = popGo->AddComponent<PopStoryGetItems>();
    pop->blackBG = dimmer;
    engine::Image* icon = ImageAt("ItemIcon", p, Picture("foodGolem"), {200, 200}, {0, 40});
    pop->storyGetIcons = icon->gameObject()->AddComponent<StoryGetIcons>();
    const engine::Color ink{0.25f, 0.14f, 0.1f, 1};
    pop->titleText = TextAt("Title", p, {540, 60}, {0, 205}, 40, ink);
    pop->messageText = TextAt("Message", p, {540, 100}, {0, -125}, 30, ink);
    pop->gotMark = ImageAt("GotMark", p, Picture("StoryGotMark"), {130, 130}, {210, 200});
    engine::Button* close = ButtonAt("Close", p, "StoryPopClose", {220, 80}, {0, -225});
    // The handler holds a checked reference instead of a raw pointer, so a click after the popup
    // is gone does nothing.
    engine::Ref<PopStoryGetItems> ref(pop);
    close->onClick.Add([ref] {
        if (ref) ref->OnPopClose();
    });
    pop->soundM = sound;
    popGo->SetActive(true);
    return pop;
}

// Creates the parts in dependency order: whatever StoryMain points to exists before StoryMain is
// added, and the camera object is switched on last.
void BuildStoryScene() {
    SoundMain* sound = SceneParts::Sound(Constants::SCENE::STORY);
    auto* chara = GameObject::Create("CharaAnmations")->AddComponent<CharaAnmations>();

    auto* camGo = GameObject::Create("Main Camera");
    // Stays inactive to the end of this function. StoryMain sits on this object and would
    // otherwise start with empty fields.
    camGo->SetActive(false);
    camGo->tag = "MainCamera";
    camGo->transform()->localPosition = {0, 0, -10};
    auto* camera = camGo->AddComponent<engine::Camera>();
    camera->orthographicSize = kCameraSize;
    camera->backgroundColor = engine::Color::black();

    // The top picture is one order above the bottom one (-20 against -21), so it wins where they
    // overlap. The divider at order 25 covers bubble pictures (20) and icons (21) that reach it,
    // but not bubble text (30).
    BackgroundManager* top = Background("TopBG", {0, 4.2f, 5}, {0.8f, 0.72f}, engine::Color::white(), T::kOrderBackground);
    BackgroundManager* bottom =
        Background("BottomBG", {0, -2.5f, 5}, {0.8f, 1.26f}, engine::Color(0.32f, 0.3f, 0.36f, 1), T::kOrderBackground - 1);
    BackgroundManager* hider =
        Background("TalkHider", {0, 1.68f, 5}, {0.8f, 0.08f}, engine::Color(0.55f, 0.5f, 0.45f, 1), T::kOrderTalkHider);

    auto* stage = GameObject::Create("Stage")->AddComponent<StoryCharaManager>();
    FukiDashiManager* talk = MakeTalkLog(camera);
    PopStoryGetItems* pop = MakePopup(camera, sound);

    // Order 50 keeps the buttons above the screen cover (40) and the ending (42), while the popup
    // (55) and the fade (100 and up) still draw over them.
    engine::Canvas* buttons = CameraCanvas("ButtonCanvas", camera, T::kOrderButtons);
    engine::Button* next = ButtonAt("NextButton", buttons->transform(), "StoryNext", {210, 80}, {240, -607});
    engine::Button* skip = ButtonAt("SkipButton", buttons->transform(), "StorySkip", {170, 64}, {280, 615});
    engine::Image* banner = ImageAt("BonusBanner", buttons->transform(), Picture("StoryBonusBanner"), {250, 80}, {-225, -607});
    banner->raycastTarget = false;
    // The developer load button (hidden outside the desktop editor).
    GameObject* debugLoad = ImageAt("DebugLoadButton", buttons->transform(), nullptr, {120, 60}, {-300, 615})->gameObject();

    // The cover starts both transparent and disabled, so showing it takes an enabled renderer as
    // well as a visible colour.
    auto* coverGo = GameObject::Create("ScreenEffect", camGo->transform());
    engine::SpriteRenderer* cover = FullScreenSprite("Cover", coverGo->transform(), engine::Color(0, 0, 0, 0), T::kOrderCover);
    cover->SetEnabled(false);
    auto* effects = coverGo->AddComponent<ScreenEffectManager>();
    effects->renderer = cover;
    MakeFade(camGo->transform(), sound);

    auto* main = camGo->AddComponent<StoryMain>();
    main->charaAnimBase = chara;
    main->soundM = sound;
    main->fukidashiM = talk;
    main->storyCharaManager = stage;
    main->screenEffect = effects;
    main->TopBG = top;
    main->BottomBG = bottom;
    main->TalkHider = hider;
    main->popGetItem = pop;
    main->debugLoadButton = debugLoad;
    // A template name, not an object: the ending is not built with the scene. Its template sits 10
    // units in front of its parent, which suits the camera.
    main->endingBoardBase = T::kEnding;
    main->skipButton = skip;
    main->nextButton = next;
    main->nextButtonImage = next->GetComponent<engine::Image>();
    main->bonusBanner = banner;
    // Both handlers share this checked reference, so a click that arrives after StoryMain is
    // destroyed is ignored.
    engine::Ref<StoryMain> ref(main);
    next->onClick.Add([ref] {
        if (ref) ref->OnNextStory();
    });
    skip->onClick.Add([ref] {
        if (ref) ref->OnStorySkip();
    });
    camGo->SetActive(true);
}

}  // namespace

// Templates are registered before the scene, because the builder passes on their names.
void RegisterStoryScene() {
    StoryTemplates::Register();
    // Guards only the reset hook, which would otherwise be added again on each call. The templates
    // and the scene are registered every time.
    static bool resetAdded = false;
    if (!resetAdded) {
        resetAdded = true;
        engine::Engine::AddResetHook([] { StoryData::ResetForTests(); });
    }
    engine::SceneManager::RegisterScene("Story", BuildStoryScene);
}
