/*
 * Builds the story's reusable object trees and registers each under a key from StoryTemplates. A
 * talk bubble is created with its icons, a narration text and one ready look, while its other five
 * looks are passed on as keys to templates registered here. The ending is a dark backdrop with two
 * copies of one animated figure, the second hidden at first. Bubble pictures and icons show only
 * inside a sprite mask, so they depend on being placed in a log that has one.
 */
#include "game/scenes/StoryTemplates.h"

#include "engine/anim/FigureLibrary.h"
#include "engine/anim/SpriteAnimationPlayer.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/SpriteLibrary.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/common/figures/CharacterIcon.h"
#include "game/story/effects/EndingController.h"
#include "game/story/talk/TalkSet.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

// Sprites below a canvas are scaled back up to their pixel size (a canvas unit is 0.01 world).
constexpr float kSpriteInCanvas = 100;
// Dark, for text on a bubble picture. The narration has no picture behind it and uses a light
// colour instead.
const engine::Color kTextColor{0.16f, 0.1f, 0.12f, 1};

engine::RectTransform* Rect(GameObject* go, Vector2 size, Vector2 pos) {
    auto* rt = engine::RectTransform::Ensure(go);
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(pos);
    return rt;
}

// With VisibleInsideMask the sprite is drawn only where a SpriteMask covers it, so it is invisible
// outside the talk log's mask. The call replaces the object's local scale but leaves its position
// alone.
engine::SpriteRenderer* MaskedSprite(GameObject* go, engine::SpritePtr sprite, int order) {
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->sprite = std::move(sprite);
    r->sortingOrder = order;
    r->maskInteraction = engine::SpriteMaskInteraction::VisibleInsideMask;
    go->transform()->localScale = {kSpriteInCanvas, kSpriteInCanvas, 1};
    return r;
}

// One look of a bubble: the inner picture and the canvas with its three lines.
GameObject* BubbleLook(Transform* parent, const std::string& name, const std::string& picture, bool left) {
    auto* look = GameObject::Create(name, parent);
    // The 65 unit shift makes room for the speaker's icon. A left look spans 65 - 280 = -215 to
    // 345, clear of the icon's centre at -285, and a right look mirrors this.
    Rect(look, {560, 170}, {left ? 65.0f : -65.0f, 0});
    MaskedSprite(GameObject::Create("fukidashiIn", look->transform()),
                 engine::SpriteLibrary::Get(StoryTemplates::kPictureSet, picture), StoryTemplates::kOrderBubble);
    auto* talkText = GameObject::Create("TalkText", look->transform());
    Rect(talkText, {520, 150}, {0, 0});
    // The text needs its own sorting: the log's canvas has order 10, which would put the lines
    // behind the bubble picture at 20. Order 30 lifts them above the picture and the icon.
    auto* canvas = talkText->AddComponent<engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = StoryTemplates::kOrderBubbleText;
    // Lines are 46 apart and 36 high, which leaves 10 between them. Together they span -64 to 64,
    // within the 150 high text area.
    const std::pair<const char*, float> lines[] = {{"Text_top", 46}, {"Text_center", 0}, {"Text_bottom", -46}};
    for (const auto& [lineName, y] : lines) {
        auto* go = GameObject::Create(lineName, talkText->transform());
        Rect(go, {520, 36}, {0, y});
        auto* text = go->AddComponent<engine::Text>();
        text->fontSize = 36;
        text->color = kTextColor;
        text->alignment = engine::TextAnchor::MiddleLeft;
        // Overflow in both directions keeps a long line whole on its single row instead of
        // wrapping into the next one or being cut off. Line breaks must therefore be chosen before
        // the text is set.
        text->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
        text->verticalOverflow = engine::VerticalWrapMode::Overflow;
        text->raycastTarget = false;
    }
    return look;
}

// Starts without a picture; CharacterIcon receives the renderer to work on. The x offset survives
// MaskedSprite, which changes only the scale.
CharacterIcon* Icon(Transform* parent, const std::string& name, float x) {
    auto* go = GameObject::Create(name, parent);
    go->transform()->localPosition = {x, 0, 0};
    auto* r = MaskedSprite(go, nullptr, StoryTemplates::kOrderIcon);
    auto* icon = go->AddComponent<CharacterIcon>();
    icon->sRenderer = r;
    return icon;
}

// Only the normal left look is built along with the bubble. The other fields get template keys,
// which spares each bubble five more trees of pictures and texts. Those keys must match the ones
// used in Register.
GameObject* Bubble(Transform* parent) {
    auto* root = GameObject::Create("Fukidashi", parent);
    Rect(root, {710, 180}, {0, 0});
    auto* talk = root->AddComponent<TalkSet>();
    talk->iconLeft = Icon(root->transform(), "IconLeft", -285);
    talk->iconRight = Icon(root->transform(), "IconRight", 285);
    talk->fukidashiNormal_L = BubbleLook(root->transform(), "fukidashiNormal_L", "FukidashiNormalL", true);
    talk->fukidashiNormal_R = StoryTemplates::kNormalR;
    talk->fukidashiFuwa_L = StoryTemplates::kFuwaL;
    talk->fukidashiFuwa_R = StoryTemplates::kFuwaR;
    talk->fukidashiToge_L = StoryTemplates::kTogeL;
    talk->fukidashiToge_R = StoryTemplates::kTogeR;
    // Centred and 660 wide, because it stands without a bubble or icon beside it. It has no canvas
    // of its own, so it sorts with the canvas the bubble is placed in.
    auto* narration = GameObject::Create("Narration", root->transform());
    Rect(narration, {660, 150}, {0, 0});
    auto* text = narration->AddComponent<engine::Text>();
    text->fontSize = 34;
    text->color = engine::Color(1, 0.95f, 0.8f, 1);
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    talk->narration = text;
    return root;
}

// Returns null if the figure can't be created, and Ending copes with that. A hidden part still
// exists in full; only its player's visible flag is off, so it can be shown later without being
// built again.
GameObject* EndingPart(Transform* parent, const std::string& name, bool shown) {
    GameObject* go = engine::FigureLibrary::Instantiate("ending", parent);
    if (!go) return nullptr;
    go->name = name;
    go->transform()->localPosition = {0, -2.3f, 0};
    go->transform()->localScale = {0.01f, 0.01f, 1};
    if (auto* player = engine::SpriteAnimationPlayer::Find(go)) {
        player->sortingOrder = StoryTemplates::kOrderEnding;
        player->visible = shown;
    }
    return go;
}

// Both parts use the same figure at the same place, and only the main one is visible at first. The
// controller gets the objects and their players, so it can switch from one to the other.
GameObject* Ending(Transform* parent) {
    auto* root = GameObject::Create("Ending", parent);
    // In front of the camera that carries it.
    root->transform()->localPosition = {0, 0, 10};
    // A dark backdrop over the whole story behind the ending's two parts.
    auto* backdrop = GameObject::Create("EndingBackdrop", root->transform());
    backdrop->transform()->localScale = {9, 14, 1};
    auto* dim = backdrop->AddComponent<engine::SpriteRenderer>();
    dim->sprite = engine::SpriteLibrary::Get(StoryTemplates::kPictureSet, "StoryCover");
    dim->color = engine::Color(0.05f, 0.02f, 0.08f, 0.9f);
    // One below the two parts, 42 - 1 = 41, which is still above the screen cover at 40. The 0.9
    // alpha lets a trace of the story show through.
    dim->sortingOrder = StoryTemplates::kOrderEnding - 1;
    auto* ending = root->AddComponent<EndingController>();
    GameObject* main = EndingPart(root->transform(), "EndingMain", true);
    GameObject* loop = EndingPart(root->transform(), "EndingLoop", false);
    ending->mainEDObj = main;
    ending->loopEDObj = loop;
    // A part may be null when its figure is missing, so the lookup is skipped and the controller
    // gets a null player for it.
    ending->mainMeshRender = main ? engine::SpriteAnimationPlayer::Find(main) : nullptr;
    ending->loopMeshRender = loop ? engine::SpriteAnimationPlayer::Find(loop) : nullptr;
    return root;
}

}  // namespace

// Must run before anything asks for a bubble or an ending by key; RegisterStoryScene calls it
// ahead of registering the scene.
void StoryTemplates::Register() {
    engine::Templates::Register(kBubble, Bubble);
    // The looks share one builder and differ in object name, picture and side. The flag must agree
    // with the L or R in the key, since it decides which way the look is shifted away from the
    // icon.
    engine::Templates::Register(kNormalR, [](Transform* p) { return BubbleLook(p, "fukidashiNormal_R", "FukidashiNormalR", false); });
    engine::Templates::Register(kFuwaL, [](Transform* p) { return BubbleLook(p, "fukidashiFuwa_L", "FukidashiFuwaL", true); });
    engine::Templates::Register(kFuwaR, [](Transform* p) { return BubbleLook(p, "fukidashiFuwa_R", "FukidashiFuwaR", false); });
    engine::Templates::Register(kTogeL, [](Transform* p) { return BubbleLook(p, "fukidashiToge_L", "FukidashiTogeL", true); });
    engine::Templates::Register(kTogeR, [](Transform* p) { return BubbleLook(p, "fukidashiToge_R", "FukidashiTogeR", false); });
    engine::Templates::Register(kEnding, Ending);
}
