// Touch tests go over a walk remembered between tests; these compare its answers with a walk
// made from scratch, over random changes and over each kind of change that must renew it.
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine_ui/UiFixture.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScene.h"

using namespace engine;

namespace {

std::vector<UiTouch> Remembered(Vector2 screen) {
    std::vector<UiTouch> out;
    UiScene::Touched(screen, out, false);
    return out;
}

std::vector<UiTouch> FromScratch(Vector2 screen) {
    std::vector<UiBatch> batches;
    UiScene::Collect(batches, true);
    std::vector<UiTouch> out;
    UiScene::TouchedIn(batches, screen, out, false);
    return out;
}

std::string Describe(const std::vector<UiTouch>& touches) {
    std::string s;
    for (const UiTouch& t : touches)
        s += t.graphic->gameObject()->name + (t.camera ? "@" + t.camera->gameObject()->name : "") + " ";
    return s;
}

}  // namespace

// Seeded random changes to a tree of canvases, groups, masks and graphics: objects made,
// destroyed, switched, moved between parents and siblings, components added, destroyed and
// switched, and values changed without any such event (positions, turns, sizes, groups,
// raycastTarget, sorting, render modes, cameras). At random moments every graphic under a few
// screen points, topmost first, is the same through the remembered walk as through a fresh one,
// and so is the object a touch test reports.
class RememberedTouchTest : public UiTest {
protected:
    int compared = 0, hits = 0, stacked = 0;

    void RandomRun(unsigned seed) {
        std::mt19937 rng(seed);
        auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        auto chance = [&](int percent) { return pick(100) < percent; };
        auto* otherCamera = GameObject::Create("Other Camera")->AddComponent<Camera>();
        otherCamera->orthographicSize = 4;
        otherCamera->rect = {0.5f, 0, 0.5f, 1};
        otherCamera->transform()->localPosition = {1, 0, -10};
        Canvas* second = MakeCanvas("Second", RenderMode::ScreenSpaceCamera, 2);
        Canvas* overlay = MakeCanvas("Overlay", RenderMode::ScreenSpaceOverlay, 0);
        GameObject* kept = canvas->gameObject();  // never destroyed, so the tree never empties
        std::vector<Ref<GameObject>> objects{kept, second->gameObject(), overlay->gameObject()};
        int made = 0;
        auto live = [&] {
            std::erase_if(objects, [](const Ref<GameObject>& r) { return !r || r->IsDestroying(); });
        };
        // Half the time one of a few objects, so that one object sees several changes in a row.
        auto any = [&]() -> GameObject* {
            live();
            if (objects.empty()) return nullptr;
            const int n = static_cast<int>(objects.size());
            return objects[static_cast<size_t>(chance(50) && n > 12 ? 4 + pick(8) : pick(n))].get();
        };
        // Some are made outside every canvas, to be moved into one later.
        auto make = [&](GameObject* parent) {
            GameObject* go = GameObject::Create("n" + std::to_string(made++), parent ? parent->transform() : nullptr);
            auto* rt = go->AddComponent<RectTransform>();
            rt->sizeDelta = {static_cast<float>(100 + pick(300)), static_cast<float>(100 + pick(300))};
            rt->SetAnchoredPosition({static_cast<float>(pick(400) - 200), static_cast<float>(pick(600) - 300)});
            if (chance(75)) go->AddComponent<Image>();
            objects.emplace_back(go);
        };
        for (int i = 0; i < 60; ++i) make(any());
        for (int i = 0; i < 5; ++i) {
            auto* nested = any()->AddComponent<Canvas>();
            nested->overrideSorting = chance(50);
            nested->sortingOrder = pick(5);
            any()->AddComponent<CanvasGroup>();
            if (i < 3) any()->AddComponent<RectMask2D>();
        }
        auto anyComponent = [&](GameObject* go) -> Component* {
            std::vector<Component*> comps;
            for (auto& c : go->components())
                if (c.get() != go->transform() && !c->IsDestroying()) comps.push_back(c.get());
            return comps.empty() ? nullptr : comps[static_cast<size_t>(pick(static_cast<int>(comps.size())))];
        };

        for (int step = 0; step < 1500; ++step) {
            GameObject* a = any();
            GameObject* b = any();
            if (!a || !b) break;
            // Changes of structure (0-8 and the last) and of values alone (9-16), the latter more
            // often so that remembered walks get used.
            const int op = chance(35) ? (chance(90) ? pick(9) : 17) : 9 + pick(8);
            switch (op) {
                case 0: make(chance(15) ? nullptr : a); break;
                case 1:
                    if (a != kept && a->transform()->childCount() < 3) Object::Destroy(a);
                    break;
                case 2: a->SetActive(!a->activeSelf() || chance(40)); break;
                case 3:
                    if (a != kept && !b->transform()->IsChildOf(a->transform())) a->transform()->SetParent(b->transform(), chance(50));
                    break;
                case 4:
                    if (a->transform()->parent()) a->transform()->SetSiblingIndex(pick(a->transform()->parent()->childCount() + 1));
                    break;
                case 5:
                    switch (pick(5)) {
                        case 0: a->AddComponent<Image>(); break;
                        case 1: a->AddComponent<CanvasGroup>()->blocksRaycasts = chance(75); break;
                        case 2:
                            if (chance(50)) a->AddComponent<RectMask2D>();
                            break;
                        case 3: a->AddComponent<Text>(); break;
                        default: a->AddComponent<Canvas>()->overrideSorting = chance(50); break;
                    }
                    break;
                case 6:
                    if (Component* c = anyComponent(a)) Object::Destroy(c);
                    break;
                case 7:
                    if (Component* c = anyComponent(a)) c->SetEnabled(!c->enabled() || chance(40));
                    break;
                case 8: h.Step(); break;
                case 9: a->transform()->localPosition += {static_cast<float>(pick(81) - 40), static_cast<float>(pick(81) - 40), 0}; break;
                case 10: a->transform()->localRotationZ = static_cast<float>(pick(4) * 30); break;
                case 11: a->transform()->localScale = {0.5f + pick(4) * 0.25f, 0.5f + pick(4) * 0.25f, 1}; break;
                case 12:
                    if (auto* rt = a->GetComponent<RectTransform>()) {
                        rt->sizeDelta = {static_cast<float>(20 + pick(400)), static_cast<float>(20 + pick(400))};
                        // Stretched now and then, so sizes also follow the parents' sizes.
                        if (chance(25)) {
                            rt->anchorMin = {0.1f * static_cast<float>(pick(4)), 0.1f * static_cast<float>(pick(4))};
                            rt->anchorMax = {1 - 0.1f * static_cast<float>(pick(4)), 1 - 0.1f * static_cast<float>(pick(4))};
                            rt->sizeDelta = {static_cast<float>(pick(200) - 150), static_cast<float>(pick(200) - 150)};
                        }
                    } else {
                        a->AddComponent<RectTransform>()->sizeDelta = {static_cast<float>(20 + pick(400)), 200};
                    }
                    break;
                case 13:
                    if (auto* g = a->GetComponent<CanvasGroup>()) {
                        g->blocksRaycasts = chance(70);
                        g->ignoreParentGroups = chance(30);
                        g->alpha = static_cast<float>(pick(3)) * 0.5f;
                    }
                    break;
                case 14:
                    for (Graphic* g : a->GetComponents<Graphic>()) g->raycastTarget = chance(70);
                    break;
                case 15:
                    if (auto* c = a->GetComponent<Canvas>()) {
                        c->sortingOrder = pick(5);
                        c->sortingLayerID = pick(2);
                        c->overrideSorting = chance(50);
                        if (chance(30)) c->renderMode = static_cast<RenderMode>(pick(3));
                        if (chance(30)) c->SetWorldCamera(chance(50) ? camera : otherCamera);
                    }
                    break;
                case 16:
                    otherCamera->depth = static_cast<float>(pick(3) - 1);
                    otherCamera->transform()->localPosition = {static_cast<float>(pick(3)), static_cast<float>(pick(3)) - 1, -10};
                    break;
                default:
                    // Things come back: the object and its components switched on, the main
                    // canvas as it was.
                    a->SetActive(true);
                    for (auto& c : a->components()) c->SetEnabled(true);
                    kept->SetActive(true);
                    if (auto* c = kept->GetComponent<Canvas>()) {
                        c->SetEnabled(true);
                        c->renderMode = RenderMode::ScreenSpaceCamera;
                    } else {
                        kept->AddComponent<Canvas>()->SetWorldCamera(camera);
                    }
                    make(b);
                    break;
            }
            if (!chance(50)) continue;
            for (int p = 0; p < 4; ++p) {
                // Twice where the changed object lies as the main camera sees it, then anywhere or
                // where some other object lies.
                Vector2 screen{static_cast<float>(pick(750)), static_cast<float>(pick(1334))};
                if (GameObject* at = p < 2 ? a : any(); at && (p < 2 || chance(70))) {
                    Vector3 w = camera->WorldToScreenPoint(at->transform()->position());
                    screen = {w.x + static_cast<float>(pick(21) - 10), w.y + static_cast<float>(pick(21) - 10)};
                }
                // Either walk may come first: both place the root canvases the same way.
                std::vector<UiTouch> remembered, fresh;
                if (chance(50)) {
                    remembered = Remembered(screen);
                    fresh = FromScratch(screen);
                } else {
                    fresh = FromScratch(screen);
                    remembered = Remembered(screen);
                }
                ASSERT_EQ(Describe(remembered), Describe(fresh)) << "seed " << seed << " step " << step;
                for (size_t i = 0; i < fresh.size(); ++i) {
                    ASSERT_EQ(remembered[i].graphic, fresh[i].graphic) << "seed " << seed << " step " << step;
                    ASSERT_EQ(remembered[i].camera, fresh[i].camera) << "seed " << seed << " step " << step;
                }
                auto hit = EventSystem::Raycast(screen);
                ASSERT_EQ(hit && hit->isUi ? hit->gameObject : nullptr, fresh.empty() ? nullptr : fresh[0].graphic->gameObject())
                    << "seed " << seed << " step " << step;
                ++compared;
                hits += fresh.empty() ? 0 : 1;
                stacked += fresh.size() > 1 ? 1 : 0;
            }
        }
    }

    // A fresh scene: the camera and the canvas of the fixture.
    void Renew() {
        for (GameObject* go : std::vector<GameObject*>(World::Objects())) Object::Destroy(go);
        h.Step();
        SetUp();
    }
};

TEST_F(RememberedTouchTest, MatchAFreshWalkOverRandomChanges) {
    for (unsigned seed : {11u, 12u, 13u, 14u}) {
        RandomRun(seed);
        if (HasFatalFailure()) return;
        Renew();
    }
    // The changes leave enough on screen for the comparisons to mean something.
    EXPECT_GT(compared, 6000);
    EXPECT_GT(hits, compared / 8);
    EXPECT_GT(stacked, compared / 40);
}

// One change of each kind after a touch test has remembered the walk: the next test sees it.
TEST_F(RememberedTouchTest, EachKindOfChangeRenewsTheWalk) {
    struct Case {
        std::string change;
        std::function<void(GameObject* back, GameObject* front)> apply;
        std::string expected;  // what a touch at the centre hits afterwards
    };
    const std::vector<Case> cases{
        {"nothing", [this](GameObject*, GameObject*) {}, "Front"},
        {"object made", [this](GameObject* back, GameObject*) { Box("Made", back->transform()->parent()->gameObject(), {0, 0}, {50, 50}); }, "Made"},
        {"object destroyed", [this](GameObject*, GameObject* front) { Object::Destroy(front); }, "Back"},
        {"object switched off", [this](GameObject*, GameObject* front) { front->SetActive(false); }, "Back"},
        {"object moved under another", [this](GameObject* back, GameObject* front) { back->transform()->SetParent(front->transform()); }, "Back"},
        {"sibling order", [this](GameObject* back, GameObject*) { back->transform()->SetAsLastSibling(); }, "Back"},
        {"graphic added", [this](GameObject*, GameObject*) { MakeRect("Bare", canvas->gameObject(), {0, 0}, {50, 50})->gameObject()->AddComponent<Image>(); }, "Bare"},
        {"graphic destroyed", [this](GameObject*, GameObject* front) { Object::Destroy(front->GetComponent<Image>()); }, "Back"},
        {"graphic disabled", [this](GameObject*, GameObject* front) { front->GetComponent<Image>()->SetEnabled(false); }, "Back"},
        {"graphic enabled again", [this](GameObject*, GameObject* front) {
             front->GetComponent<Image>()->SetEnabled(false);
             EXPECT_EQ(HitName({0, 0}), "Back");
             front->GetComponent<Image>()->SetEnabled(true);
         }, "Front"},
        {"rect destroyed", [this](GameObject*, GameObject* front) { Object::Destroy(front->GetComponent<RectTransform>()); }, "Back"},
        {"group added", [this](GameObject*, GameObject* front) { front->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, "Back"},
        {"group's blocking", [this](GameObject*, GameObject* front) { front->GetComponentInParent<CanvasGroup>()->blocksRaycasts = false; }, "Back"},
        {"group disabled", [this](GameObject*, GameObject* front) {
             auto* g = front->GetComponentInParent<CanvasGroup>();
             g->blocksRaycasts = false;
             g->SetEnabled(false);
         }, "Front"},
        {"raycastTarget", [this](GameObject*, GameObject* front) { front->GetComponent<Image>()->raycastTarget = false; }, "Back"},
        // The label lets touches through, so switching it did not renew the walk; now it takes them.
        {"label takes touches", [this](GameObject*, GameObject* front) {
             auto* label = front->transform()->Find("Label")->gameObject();
             label->SetActive(false);
             EXPECT_EQ(HitName({0, 0}), "Front");
             label->SetActive(true);
             EXPECT_EQ(HitName({0, 0}), "Front");
             label->GetComponent<Image>()->raycastTarget = true;
         }, "Label"},
        // Another graphic switched on first: the label, still quiet, is read and found so; then
        // switched on, it is found again.
        {"label takes touches after another graphic", [this](GameObject* back, GameObject* front) {
             auto* label = front->transform()->Find("Label")->GetComponent<Image>();
             back->GetComponent<Image>()->raycastTarget = false;
             EXPECT_EQ(HitName({0, 0}), "Front");
             back->GetComponent<Image>()->raycastTarget = true;
             EXPECT_EQ(HitName({0, 0}), "Front");
             EXPECT_EQ(HitName({0, 0}), "Front");
             label->raycastTarget = true;
         }, "Label"},
        {"label made", [this](GameObject*, GameObject* front) {
             Box("Made", front, {0, 0}, {20, 20})->raycastTarget = false;
             EXPECT_EQ(HitName({0, 0}), "Front");
             front->transform()->Find("Made")->GetComponent<Image>()->raycastTarget = true;
         }, "Made"},
        {"object moved in from outside", [this](GameObject* back, GameObject*) {
             auto* loose = GameObject::Create("Loose");
             loose->AddComponent<RectTransform>()->sizeDelta = {50, 50};
             loose->AddComponent<Image>();
             EXPECT_EQ(HitName({0, 0}), "Front");
             loose->transform()->SetParent(back->transform()->parent(), false);
         }, "Loose"},
        {"moved away", [this](GameObject*, GameObject* front) { front->transform()->localPosition.x += 500; }, "Back"},
        // Front stretched over its holder (300 wide) less 200: 100 wide until the holder shrinks
        // below 200 or loses its rectangle, which leaves Front nothing to be touched on.
        {"holder shrinks under a stretched child", [this](GameObject*, GameObject* front) {
             auto* rt = front->GetComponent<RectTransform>();
             rt->SetAnchors({0, 0}, {1, 1});
             rt->sizeDelta = {-200, -200};
             EXPECT_EQ(HitName({0, 0}), "Front");
             front->transform()->parent()->GetComponent<RectTransform>()->sizeDelta = {150, 150};
         }, "Back"},
        {"holder's rectangle destroyed under a stretched child", [this](GameObject*, GameObject* front) {
             auto* rt = front->GetComponent<RectTransform>();
             rt->SetAnchors({0, 0}, {1, 1});
             rt->sizeDelta = {-200, -200};
             EXPECT_EQ(HitName({0, 0}), "Front");
             Object::Destroy(front->transform()->parent()->GetComponent<RectTransform>());
         }, "Back"},
        {"holder's rectangle destroyed and one added", [this](GameObject*, GameObject* front) {
             auto* rt = front->GetComponent<RectTransform>();
             rt->SetAnchors({0, 0}, {1, 1});
             rt->sizeDelta = {-200, -200};
             GameObject* holder = front->transform()->parent()->gameObject();
             Object::Destroy(holder->GetComponent<RectTransform>());
             h.Step();
             EXPECT_EQ(HitName({0, 0}), "Back");
             holder->AddComponent<RectTransform>()->sizeDelta = {400, 400};
         }, "Front"},
        {"mask added", [this](GameObject*, GameObject* front) {
             auto* view = front->transform()->parent()->gameObject();
             view->AddComponent<RectMask2D>();
             view->GetComponent<RectTransform>()->sizeDelta = {10, 10};
             view->transform()->localPosition.x += 300;
             front->transform()->localPosition.x -= 300;  // still at the centre, outside the mask
         }, "Back"},
        {"canvas added in front", [this](GameObject*, GameObject*) {
             Canvas* top = MakeCanvas("Top", RenderMode::ScreenSpaceCamera, 9);
             Box("OnTop", top->gameObject(), {0, 0}, {50, 50});
         }, "OnTop"},
        {"canvas disabled", [this](GameObject*, GameObject*) { canvas->SetEnabled(false); }, ""},
        // The nested canvas becomes a root, an overlay one filling the screen.
        {"canvas destroyed", [this](GameObject*, GameObject*) { Object::Destroy(canvas); }, "Front"},
        {"nested canvas takes its own sorting", [this](GameObject* back, GameObject*) {
             Canvas* other = MakeCanvas("Other", RenderMode::ScreenSpaceCamera, 5);
             Box("Under", other->gameObject(), {0, 0}, {50, 50});
             EXPECT_EQ(HitName({0, 0}), "Under");
             auto* nested = back->transform()->parent()->gameObject()->GetComponent<Canvas>();
             nested->overrideSorting = true;
             nested->sortingOrder = 6;
         }, "Front"},
        {"canvas sorting", [this](GameObject*, GameObject*) {
             Canvas* other = MakeCanvas("Other", RenderMode::ScreenSpaceCamera, -1);
             Box("Under", other->gameObject(), {0, 0}, {50, 50});
             EXPECT_EQ(HitName({0, 0}), "Front");
             other->sortingOrder = 1;
         }, "Under"},
        {"render mode", [this](GameObject*, GameObject*) {
             Canvas* other = MakeCanvas("Other", RenderMode::ScreenSpaceCamera, -1);
             Box("Under", other->gameObject(), {0, 0}, {50, 50});
             EXPECT_EQ(HitName({0, 0}), "Front");
             other->renderMode = RenderMode::ScreenSpaceOverlay;
         }, "Under"},
    };
    for (const Case& c : cases) {
        // Back and, over it, Front inside a group and a plain holder that carries a nested canvas;
        // on Front a label that lets touches through.
        Canvas* nested = GameObject::Create("Nest", canvas->transform())->AddComponent<Canvas>();
        GameObject* back = Box("Back", nested->gameObject(), {0, 0}, {200, 200})->gameObject();
        auto* holder = MakeRect("Holder", nested->gameObject(), {0, 0}, {300, 300})->gameObject();
        holder->AddComponent<CanvasGroup>();
        GameObject* front = Box("Front", holder, {0, 0}, {100, 100})->gameObject();
        Box("Label", front, {0, 0}, {20, 20})->raycastTarget = false;
        ASSERT_EQ(HitName({0, 0}), "Front") << c.change;
        c.apply(back, front);
        EXPECT_EQ(HitName({0, 0}), c.expected) << c.change;
        EXPECT_EQ(Describe(Remembered(ToScreen({0, 0}))), Describe(FromScratch(ToScreen({0, 0})))) << c.change;
        h.Step();
        EXPECT_EQ(HitName({0, 0}), c.expected) << c.change << " (after the frame)";
        Renew();
    }
}

// The switch reads and writes as a bool, and the stamp moves exactly when some graphic's switch
// goes from off to on (which is what a remembered list of graphics letting touches through must
// hear of).
TEST_F(RememberedTouchTest, SwitchingOnMovesTheStamp) {
    Image* a = Box("A", {0, 0}, {10, 10});
    Image* b = Box("B", {0, 0}, {10, 10});
    struct Step {
        Image* graphic;
        bool on;
        bool moves;
    };
    const Step steps[] = {{a, true, false}, {a, false, false}, {a, false, false}, {b, false, false},
                          {a, true, true},  {a, true, false},  {b, true, true}};
    for (const Step& s : steps) {
        const uint64_t before = Graphic::switchedOnStamp();
        s.graphic->raycastTarget = s.on;
        EXPECT_EQ(static_cast<bool>(s.graphic->raycastTarget), s.on);
        EXPECT_EQ(Graphic::switchedOnStamp() != before, s.moves);
    }
    b->raycastTarget = false;
    const uint64_t before = Graphic::switchedOnStamp();
    b->raycastTarget = a->raycastTarget;  // copied as a value
    EXPECT_TRUE(b->raycastTarget);
    EXPECT_NE(Graphic::switchedOnStamp(), before);
}
