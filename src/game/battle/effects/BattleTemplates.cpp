/*
 * Builds the battle's small objects in code and registers each builder under a template name. A
 * builder receives the parent transform, creates a root under it, adds renderers and behaviour
 * components, wires their references and returns the root. Pictures come through Pic from one
 * shared set, and the gauge and projectile builders use helpers for their child objects. The order
 * of steps inside a builder matters where a component's Awake reads what was set up before it.
 */
#include "game/battle/effects/BattleTemplates.h"

#include "engine/anim/FigureLibrary.h"
#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/SpriteLibrary.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/battle/characters/ArcherArrowManager.h"
#include "game/battle/effects/DragonBlessManager.h"
#include "game/battle/effects/DragonBlessProperty.h"
#include "game/battle/effects/DropItemAnim.h"
#include "game/battle/effects/EndBlessMove.h"
#include "game/battle/effects/HPController.h"
#include "game/battle/effects/HealEffect.h"
#include "game/battle/effects/HitEffect.h"
#include "game/battle/effects/PotionPic.h"
#include "game/battle/effects/TrapAttack.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

engine::SpritePtr Pic(const std::string& name) { return engine::SpriteLibrary::Get(BattleTemplates::PictureSet, name); }

// Makes a gauge layer as a child of the given parent, with a fixed size and no part in pointer
// hits. The caller places it and stores it in the controller.
engine::Image* GaugeImage(GameObject* parent, const std::string& name, const std::string& sprite, Vector2 size) {
    GameObject* go = GameObject::Create(name, parent->transform());
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->sizeDelta = size;
    auto* img = go->AddComponent<engine::Image>();
    img->sprite = Pic(sprite);
    img->raycastTarget = false;
    return img;
}

// Puts the picture on a child object, so the root stays free for the behaviour component and the
// child can be handled separately.
engine::SpriteRenderer* SpriteChild(GameObject* parent, const std::string& name, const std::string& sprite, int order) {
    GameObject* go = GameObject::Create(name, parent->transform());
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->sprite = Pic(sprite);
    r->sortingOrder = order;
    return r;
}

// The gauge's bars stand 0.6 above the point it is placed at, so that over the figures'
// feet-pivoted placeholder looks the bar clears the head of most of them.
constexpr float kGaugeLift = 60;

// Builds three layers, all raised by kGaugeLift while the root stays at the placed point. The bar
// is 92 by 12 against a 96 by 16 backing, so it is 4 smaller each way. HPController receives the
// layers and both bar pictures.
GameObject* MakeGauge(Transform* parent) {
    GameObject* root = GameObject::Create("HPGauge", parent);
    root->AddComponent<engine::RectTransform>()->sizeDelta = Vector2(96, 16);
    auto* hp = root->AddComponent<HPController>();
    hp->hpUnder = GaugeImage(root, "Under", "gauge_under", Vector2(96, 16));
    hp->hpUnder->transform()->localPosition = Vector3(0, kGaugeLift, 0);
    engine::Image* bar = GaugeImage(root, "Bar", "gauge_player", Vector2(92, 12));
    bar->transform()->localPosition = Vector3(0, kGaugeLift, 0);
    // Filled from the left, so a lower fill amount cuts the bar away from its right end without
    // resizing it.
    bar->type = engine::ImageType::Filled;
    bar->fillMethod = engine::FillMethod::Horizontal;
    bar->fillOrigin = static_cast<int>(engine::OriginHorizontal::Left);
    hp->hpImage = bar;
    hp->hpLine = GaugeImage(root, "Line", "gauge_line", Vector2(92, 3));
    hp->hpLine->transform()->localPosition = Vector3(0, kGaugeLift + 3, 0);
    hp->hpGaugePlayer = Pic("gauge_player");
    hp->hpGaugeEnemy = Pic("gauge_enemy");
    return root;
}

// Text and outline both sit on the root. DamageAnim looks for the outline on the text's own object
// and later moves and destroys that object, so moving the text to a child would break the pairing.
GameObject* MakeDamageText(Transform* parent) {
    GameObject* root = GameObject::Create("DamageText", parent);
    root->AddComponent<engine::RectTransform>()->sizeDelta = Vector2(200, 60);
    auto* text = root->AddComponent<engine::Text>();
    text->fontSize = 40;
    text->fontStyle = engine::FontStyle::Bold;
    text->alignment = engine::TextAnchor::MiddleCenter;
    // A number wider than the 200 box runs past its edges instead of wrapping.
    text->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    text->raycastTarget = false;
    auto* outline = root->AddComponent<engine::Outline>();
    outline->effectColor = engine::Color(0.25f, 0.02f, 0.02f, 1);
    outline->effectDistance = Vector2(3, -3);
    return root;
}

// Shared by arrow and spear. The picture sits on a child that the manager knows both as an object
// and as a renderer; arrowOther is filled only when a second picture is named.
GameObject* MakeProjectile(Transform* parent, const std::string& name, const std::string& sprite, const std::string& other) {
    GameObject* root = GameObject::Create(name, parent);
    engine::SpriteRenderer* r = SpriteChild(root, "arrowObj", sprite, Constants::FIELD_POINT_MAX + 3);
    auto* m = root->AddComponent<ArcherArrowManager>();
    m->arrowObj = r->gameObject();
    m->baseArrow = r;
    if (!other.empty()) m->arrowOther = Pic(other);
    return root;
}

GameObject* MakeBreath(Transform* parent) {
    GameObject* root = GameObject::Create("DragonBless", parent);
    // The breath is laid out in world units under a figure drawn at 0.01 per pixel.
    root->transform()->localScale = Vector3(100, 100, 1);
    // Flames stand at x 0.6, 1.2 and so on up to 5.4, near to far. DragonBlessManager shows them
    // by index, so creation order is what makes the breath grow outward.
    for (int i = 0; i < DragonBlessManager::BLESS_MAX; ++i) {
        GameObject* f = GameObject::Create("Bless" + std::to_string(i + 1), root->transform());
        // Position and scale are set before DragonBlessProperty is added, because its Awake takes
        // the flame's start height and start size from the transform.
        f->transform()->localPosition = Vector3(0.6f * static_cast<float>(i + 1), 0.5f, 0);
        f->transform()->localScale = Vector3(0.7f, 0.7f, 1);
        auto* r = f->AddComponent<engine::SpriteRenderer>();
        r->sprite = Pic("flame");
        auto* p = f->AddComponent<DragonBlessProperty>();
        p->spRender = r;
        p->blueFire = Pic("flame_blue");
        // Target heights climb from 0.42 to 0.58, while target sizes repeat 0.85, 0.90, 0.95. The
        // sixth flame (i = 5) gets height 0.52 and size 0.95.
        p->ToPosY = 0.42f + 0.02f * static_cast<float>(i);
        p->ToSize = 0.85f + 0.05f * static_cast<float>(i % 3);
    }
    GameObject* end = GameObject::Create("EndBless", root->transform());
    end->transform()->localPosition = Vector3(5.42f, 0.45f, 0);
    auto* er = end->AddComponent<engine::SpriteRenderer>();
    er->sprite = Pic("end_flame1");
    auto* e = end->AddComponent<EndBlessMove>();
    e->spRenderer = er;
    e->endBless1 = Pic("end_flame1");
    e->endBless2 = Pic("end_flame2");
    e->endBlueBless1 = Pic("end_blue1");
    e->endBlueBless2 = Pic("end_blue2");
    // Added last, since the manager's Awake gathers the flames and the end flame from the children
    // and hides the flames.
    root->AddComponent<DragonBlessManager>();
    return root;
}

// PotionPic gets the renderer and all three pictures; the renderer starts on the first.
GameObject* MakeFlask(Transform* parent) {
    GameObject* root = GameObject::Create("Potion", parent);
    auto* r = root->AddComponent<engine::SpriteRenderer>();
    r->sprite = Pic("flask1");
    auto* p = root->AddComponent<PotionPic>();
    p->basePot = r;
    p->potion1 = Pic("flask1");
    p->potion2 = Pic("flask2");
    p->potion3 = Pic("flask3");
    return root;
}

GameObject* MakeCoin(Transform* parent) {
    GameObject* root = GameObject::Create("Coin", parent);
    auto* r = root->AddComponent<engine::SpriteRenderer>();
    r->sprite = Pic("coin");
    r->sortingOrder = 20;
    // The animation is given the root's own renderer; there is no child object here.
    root->AddComponent<DropItemAnim>()->moveObj = r;
    return root;
}

GameObject* MakeCrown(Transform* parent) {
    GameObject* root = GameObject::Create("KingMark", parent);
    auto* r = root->AddComponent<engine::SpriteRenderer>();
    r->sprite = Pic("crown");
    // One above the projectiles' order, which is FIELD_POINT_MAX + 3.
    r->sortingOrder = Constants::FIELD_POINT_MAX + 4;
    return root;
}

// The root carries no renderer here; HitEffect is only told the animation base name.
GameObject* MakeHitEffect(Transform* parent) {
    GameObject* root = GameObject::Create("HitEffect", parent);
    root->AddComponent<HitEffect>()->AnimationBase = "hit_spark";
    return root;
}

GameObject* MakeHealEffect(Transform* parent) {
    GameObject* root = GameObject::Create("HealEffect", parent);
    GameObject* glow = engine::FigureLibrary::Instantiate("heal_glow", root->transform());
    // If the figure cannot be made, the effect is still returned, just without its glow.
    if (glow) glow->transform()->localScale = Vector3(0.01f, 0.01f, 1);
    root->AddComponent<HealEffect>();
    return root;
}

GameObject* MakeTrap(Transform* parent) {
    GameObject* root = GameObject::Create("Trap", parent);
    root->AddComponent<TrapAttack>();
    return root;
}

}  // namespace

// Each name is tied to a builder that takes only a parent; the lambdas supply the extra names that
// MakeProjectile needs.
int BattleTemplates::Register() {
    engine::Templates::Register(HPGauge, MakeGauge);
    engine::Templates::Register(DamageText, MakeDamageText);
    engine::Templates::Register(Crown, MakeCrown);
    engine::Templates::Register(Arrow, [](Transform* p) { return MakeProjectile(p, "ArcherArrow", "arrow", "arrow_other"); });
    engine::Templates::Register(Spear, [](Transform* p) { return MakeProjectile(p, "Spear", "spear", ""); });
    engine::Templates::Register(Breath, MakeBreath);
    engine::Templates::Register(Flask, MakeFlask);
    engine::Templates::Register(Coin, MakeCoin);
    engine::Templates::Register(HitEffect, MakeHitEffect);
    engine::Templates::Register(HealEffect, MakeHealEffect);
    engine::Templates::Register(Trap, MakeTrap);
    // Written by hand, so it must change whenever a registration is added or removed.
    return 11;
}
