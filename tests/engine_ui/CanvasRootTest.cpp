// A canvas remembers which canvas is its root (the frame calls ask it twice a frame); these
// compare the remembered answer with a walk up the parents made from scratch, over random
// changes and over each kind of change that must renew it.
#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine_ui/UiFixture.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// The outermost switched-on canvas above `c`, or `c` itself.
Canvas* FreshRoot(const Canvas* c) {
    const Canvas* root = c;
    for (Transform* t = c->transform()->parent(); t; t = t->parent())
        if (auto* above = t->gameObject()->GetComponent<Canvas>(); above && above->enabled()) root = above;
    return const_cast<Canvas*>(root);
}

// Every attached canvas answers as the fresh walk does; returns how many were compared.
int CompareAll(const std::string& where) {
    int compared = 0;
    for (Canvas* c : std::vector<Canvas*>(Canvas::All())) {
        if (!c->gameObject()) continue;
        Canvas* fresh = FreshRoot(c);
        EXPECT_EQ(c->rootCanvas(), fresh) << where << " canvas on " << c->gameObject()->name;
        EXPECT_EQ(c->isRootCanvas(), fresh == c) << where;
        ++compared;
    }
    return compared;
}

}  // namespace

class CanvasRootTest : public UiTest {};

// Seeded random changes to a tree holding several canvases: objects made, destroyed, switched
// and moved between parents, canvases added, destroyed and switched (on active and inactive
// objects), frames stepped (destroyed things are freed, their memory reused by new canvases).
// After every change each canvas's remembered root is the one a fresh walk finds.
TEST_F(CanvasRootTest, MatchesAFreshWalkOverRandomChanges) {
    int compared = 0, nestedSeen = 0;
    for (unsigned seed : {21u, 22u, 23u}) {
        std::mt19937 rng(seed);
        auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        auto chance = [&](int percent) { return pick(100) < percent; };
        std::vector<Ref<GameObject>> objects{canvas->gameObject()};
        int made = 0;
        auto any = [&]() -> GameObject* {
            std::erase_if(objects, [](const Ref<GameObject>& r) { return !r || r->IsDestroying(); });
            if (objects.empty()) return nullptr;
            return objects[static_cast<size_t>(pick(static_cast<int>(objects.size())))].get();
        };
        auto make = [&](GameObject* parent) {
            GameObject* go = GameObject::Create("n" + std::to_string(made++), parent ? parent->transform() : nullptr);
            go->AddComponent<RectTransform>();
            if (chance(30)) go->AddComponent<Canvas>();
            objects.emplace_back(go);
        };
        for (int i = 0; i < 40; ++i) make(any());
        for (int step = 0; step < 1500; ++step) {
            GameObject* a = any();
            GameObject* b = any();
            if (!a || !b) {
                make(nullptr);
                continue;
            }
            switch (pick(10)) {
                case 0: make(chance(10) ? nullptr : a); break;
                case 1:
                    if (a->transform()->childCount() < 4) Object::Destroy(a);
                    break;
                case 2: a->SetActive(!a->activeSelf() || chance(30)); break;
                case 3:
                    if (!b->transform()->IsChildOf(a->transform())) a->transform()->SetParent(chance(10) ? nullptr : b->transform());
                    break;
                case 4: a->AddComponent<Canvas>(); break;
                case 5:
                    if (auto* c = a->GetComponent<Canvas>()) Object::Destroy(c);
                    break;
                case 6:
                case 7:
                    if (auto* c = a->GetComponent<Canvas>()) c->SetEnabled(!c->enabled());
                    break;
                case 8: h.Step(); break;
                default: a->transform()->localPosition.x += 1; break;  // nothing the walk reads
            }
            compared += CompareAll("seed " + std::to_string(seed) + " step " + std::to_string(step));
            if (HasFailure()) return;
            for (Canvas* c : Canvas::All())
                if (c->gameObject() && !c->isRootCanvas()) ++nestedSeen;
        }
        for (GameObject* go : std::vector<GameObject*>(World::Objects())) Object::Destroy(go);
        h.Step();
        SetUp();
    }
    EXPECT_GT(compared, 15000);
    EXPECT_GT(nestedSeen, 5000);  // nested canvases were common enough to mean something
}

// One change of each kind after the answers were remembered: the next question sees it.
TEST_F(CanvasRootTest, EachKindOfChangeRenewsTheAnswer) {
    struct Case {
        std::string change;
        // Outer (the fixture's canvas) > Middle (a canvas) > Holder > Inner (a canvas).
        std::function<void(Canvas* middle, GameObject* holder, Canvas* inner)> apply;
        std::string innerRoot;  // the object of Inner's root afterwards
    };
    const std::vector<Case> cases{
        {"nothing", [](Canvas*, GameObject*, Canvas*) {}, "Canvas"},
        {"outer disabled", [this](Canvas*, GameObject*, Canvas*) { canvas->SetEnabled(false); }, "Middle"},
        {"outer disabled on an inactive object",
         [this](Canvas*, GameObject*, Canvas*) {
             canvas->gameObject()->SetActive(false);
             canvas->SetEnabled(false);
         },
         "Middle"},
        {"outer and middle disabled",
         [this](Canvas* middle, GameObject*, Canvas*) {
             canvas->SetEnabled(false);
             middle->SetEnabled(false);
         },
         "Inner"},
        {"outer destroyed", [this](Canvas*, GameObject*, Canvas*) { Object::Destroy(canvas); }, "Middle"},
        {"outer freed",
         [this](Canvas*, GameObject*, Canvas*) {
             Object::Destroy(canvas);
             h.Step();
         },
         "Middle"},
        {"outer's object destroyed", [this](Canvas*, GameObject*, Canvas*) { Object::Destroy(canvas->gameObject()); }, "Inner"},
        {"holder moved out",
         [](Canvas*, GameObject* holder, Canvas*) { holder->transform()->SetParent(nullptr); },
         "Inner"},
        {"middle moved to the top",
         [this](Canvas* middle, GameObject*, Canvas*) {
             middle->transform()->SetParent(nullptr);
             EXPECT_EQ(canvas->rootCanvas(), canvas);
         },
         "Middle"},
        {"canvas added above",
         [](Canvas*, GameObject* holder, Canvas*) {
             GameObject* top = GameObject::Create("Top");
             holder->transform()->root()->SetParent(top->transform());
             top->AddComponent<Canvas>();
         },
         "Top"},
        {"canvas added on the holder, outer disabled",
         [this](Canvas*, GameObject* holder, Canvas*) {
             holder->AddComponent<Canvas>();
             canvas->SetEnabled(false);
         },
         "Middle"},
        {"outer disabled, then enabled again",
         [this](Canvas*, GameObject*, Canvas* inner) {
             canvas->SetEnabled(false);
             EXPECT_EQ(inner->rootCanvas()->gameObject()->name, "Middle");
             canvas->SetEnabled(true);
         },
         "Canvas"},
        {"outer freed and a canvas made in its place",
         [this](Canvas*, GameObject* holder, Canvas*) {
             canvas->SetEnabled(false);
             Object::Destroy(canvas);
             h.Step();
             holder->AddComponent<Canvas>()->SetEnabled(true);
         },
         "Middle"},
        {"inner moved to the top", [](Canvas*, GameObject*, Canvas* inner) { inner->transform()->SetParent(nullptr); }, "Inner"},
    };
    for (const Case& c : cases) {
        Canvas* middle = GameObject::Create("Middle", canvas->transform())->AddComponent<Canvas>();
        GameObject* holder = GameObject::Create("Holder", middle->transform());
        Canvas* inner = GameObject::Create("Inner", holder->transform())->AddComponent<Canvas>();
        ASSERT_EQ(inner->rootCanvas(), canvas) << c.change;
        ASSERT_EQ(middle->rootCanvas(), canvas) << c.change;
        c.apply(middle, holder, inner);
        EXPECT_EQ(inner->rootCanvas()->gameObject()->name, c.innerRoot) << c.change;
        CompareAll(c.change);
        for (GameObject* go : std::vector<GameObject*>(World::Objects())) Object::Destroy(go);
        h.Step();
        SetUp();
    }
}

// A root canvas remembers its RectTransform between placings: when that one is destroyed the
// next placing gives the canvas a new one and lays out that, and one added later is left alone
// (the canvas keeps the first, as a lookup finds it).
TEST_F(CanvasRootTest, ARootCanvasPlacesTheRectangleItHasNow) {
    canvas->UpdateRoot();
    auto* first = canvas->GetComponent<RectTransform>();
    const Vector2 placed = first->sizeDelta;
    ASSERT_NE(placed, (Vector2{100, 100}));
    Object::Destroy(first);
    canvas->UpdateRoot();
    auto* second = canvas->GetComponent<RectTransform>();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->sizeDelta, placed);
    h.Step();
    second->sizeDelta = {1, 1};
    auto* third = canvas->gameObject()->AddComponent<RectTransform>();
    canvas->Update();
    EXPECT_EQ(second->sizeDelta, placed);
    EXPECT_EQ(third->sizeDelta, (Vector2{100, 100}));
    EXPECT_EQ(canvas->GetComponent<RectTransform>(), second);
}

namespace {

// Everything placing leaves on a root canvas, bit for bit.
std::string Placed(const Canvas* c) {
    const auto* rt = c->GetComponent<RectTransform>();
    const Transform* t = c->transform();
    const float values[] = {rt->anchorMin.x, rt->anchorMin.y, rt->anchorMax.x, rt->anchorMax.y, rt->pivot.x,
                            rt->pivot.y,     rt->sizeDelta.x, rt->sizeDelta.y, t->localPosition.x, t->localPosition.y,
                            t->localPosition.z, t->localScale.x, t->localScale.y, t->localScale.z, t->localRotationZ};
    std::string s;
    for (float v : values) s += std::to_string(std::bit_cast<uint32_t>(v)) + " ";
    return s;
}

}  // namespace

// A root canvas placed again and again (with its RectTransform remembered and the calls that
// would change nothing left out), over seeded random changes of what placing reads (screen,
// cameras, their views and positions, sizes, modes) and of what it wrote (its rectangle and
// Transform written over from outside, its RectTransform destroyed, a parent for a while, a
// camera hung below it), ends placed exactly as a canvas made afresh with the same settings.
TEST_F(CanvasRootTest, PlacingAgainLeavesWhatAFreshPlacingWould) {
    std::mt19937 rng(31);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    auto* other = GameObject::Create("Other Camera")->AddComponent<Camera>();
    other->orthographicSize = 3;
    GameObject* holder = GameObject::Create("Holder");
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    int compared = 0;
    for (int step = 0; step < 3000; ++step) {
        Transform* t = canvas->transform();
        auto* rt = canvas->GetComponent<RectTransform>();
        Camera* cam = pick(2) ? camera : other;
        switch (pick(16)) {
            case 0: Screen::width = 600 + pick(3) * 75; break;
            case 1: Screen::height = 1200 + pick(3) * 67; break;
            case 2: cam->transform()->localPosition = {static_cast<float>(pick(3)), static_cast<float>(pick(3)) - 1, -10}; break;
            case 3: cam->orthographicSize = 4 + static_cast<float>(pick(3)); break;
            case 4: cam->rect = pick(2) ? Rect{0, 0, 1, 1} : Rect{0.25f, 0, 0.5f, 1}; break;
            case 5: canvas->SetWorldCamera(pick(4) ? cam : nullptr); break;
            case 6: canvas->renderMode = pick(3) ? RenderMode::ScreenSpaceCamera : RenderMode::ScreenSpaceOverlay; break;
            case 7: canvas->referenceResolution = {750.0f - static_cast<float>(pick(2) * 30), 1334}; break;
            case 8: canvas->planeDistance = 50 + static_cast<float>(pick(3)) * 25; break;
            case 9:
                if (rt) rt->sizeDelta = {static_cast<float>(pick(3)), static_cast<float>(pick(3))};
                break;
            case 10:
                if (rt) (pick(2) ? rt->pivot : rt->anchorMax) = {0, static_cast<float>(pick(2))};
                break;
            case 11:
                t->localPosition.x += static_cast<float>(pick(3)) - 1;
                t->localScale.y = pick(2) ? t->localScale.y : -0.0f;
                t->localRotationZ = pick(3) ? t->localRotationZ : -0.0f;
                break;
            case 12:
                if (rt && pick(4) == 0) Object::Destroy(rt);
                break;
            case 13: t->SetParent(t->parent() || pick(3) ? nullptr : holder->transform()); break;
            case 14:
                if (pick(8) == 0) other->transform()->SetParent(t);
                else other->transform()->SetParent(nullptr);
                break;
            default: h.Step(); break;
        }
        if (pick(3) == 0) continue;
        canvas->UpdateRoot();
        if (pick(2)) canvas->UpdateRoot();
        // A fresh canvas has no parent, and a camera below the canvas moves with each placing.
        if (t->parent() || other->transform()->IsChildOf(t)) continue;
        Canvas* fresh = GameObject::Create("Fresh")->AddComponent<Canvas>();
        fresh->renderMode = canvas->renderMode;
        fresh->referenceResolution = canvas->referenceResolution;
        fresh->planeDistance = canvas->planeDistance;
        fresh->SetWorldCamera(canvas->worldCamera());
        fresh->UpdateRoot();
        ASSERT_EQ(Placed(canvas), Placed(fresh)) << "step " << step;
        Object::Destroy(fresh->gameObject());
        ++compared;
    }
    Screen::width = 750;
    Screen::height = 1334;
    EXPECT_GT(compared, 1000);
}

namespace {

// Placed, with the rectangles below and the cameras' positions, bit for bit.
std::string PlacedWithBelow(const Canvas* c, const std::vector<RectTransform*>& below, const std::vector<Camera*>& cams) {
    std::string s = c->GetComponent<RectTransform>() ? Placed(c) : "no rectangle ";
    auto add = [&](float v) { s += std::to_string(std::bit_cast<uint32_t>(v)) + " "; };
    for (const RectTransform* rt : below) {
        add(rt->transform()->localPosition.x);
        add(rt->transform()->localPosition.y);
    }
    for (const Camera* cam : cams) {
        const Vector3 p = cam->transform()->position();
        add(p.x);
        add(p.y);
        add(p.z);
    }
    return s;
}

}  // namespace

// A placing skipped because nothing it reads or writes changed leaves what a placing from
// scratch leaves. Seeded random changes of everything placing reads (screen, cameras, their
// rectangles, sizes and positions, through a parent too, the canvas's mode, reference size and
// plane distance) and of everything it writes (rectangle and Transform written over from
// outside, with -0 and NaN among the values), its RectTransform destroyed, a parent for a
// while, frames stepped; after each, the placing is asked for once or twice, and a placing from
// scratch straight after must change no bit of the canvas, the rectangles below or the cameras.
TEST_F(CanvasRootTest, ASkippedPlacingLeavesWhatAPlacingFromScratchWould) {
    std::mt19937 rng(57);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    auto value = [&](float usual) {
        switch (pick(30)) {
            case 0:
            case 1: return -0.0f;
            case 2: return 0.0f;
            case 3: return std::numeric_limits<float>::quiet_NaN();
            default: return usual;
        }
    };
    auto* other = GameObject::Create("Other Camera")->AddComponent<Camera>();
    other->orthographicSize = 3;
    GameObject* cameraHolder = GameObject::Create("Camera Holder");
    GameObject* holder = GameObject::Create("Holder");
    // Rectangles stretched over the canvas, and one at its centre: a resize moves the first.
    std::vector<RectTransform*> below;
    for (int i = 0; i < 3; ++i) {
        RectTransform* rt = MakeRect("Below" + std::to_string(i), canvas->gameObject(), {10.0f * i, -5}, {20, 20});
        if (i < 2) rt->SetAnchors({0, 0}, {1, 1});
        below.push_back(rt);
    }
    int compared = 0, skipped = 0;
    for (int step = 0; step < 4000; ++step) {
        Transform* t = canvas->transform();
        auto* rt = canvas->GetComponent<RectTransform>();
        Camera* cam = pick(2) ? camera : other;
        switch (pick(21)) {
            case 0: Screen::width = 600 + pick(3) * 75; break;
            case 1: Screen::height = 1200 + pick(3) * 67; break;
            case 2: cam->transform()->localPosition = {static_cast<float>(pick(3)), value(static_cast<float>(pick(3)) - 1), -10}; break;
            case 3: cam->transform()->SetParent(pick(2) ? cameraHolder->transform() : nullptr, pick(2)); break;
            case 4: cameraHolder->transform()->localPosition.x = value(static_cast<float>(pick(5))); break;
            case 5: cam->orthographicSize = value(4 + static_cast<float>(pick(3))); break;
            case 6: cam->rect = pick(2) ? Rect{0, 0, 1, 1} : Rect{value(0.25f), 0, 0.5f, 1}; break;
            case 7: canvas->SetWorldCamera(pick(4) ? cam : nullptr); break;
            case 8:
                canvas->renderMode = pick(4) ? RenderMode::ScreenSpaceCamera
                                             : (pick(3) ? RenderMode::ScreenSpaceOverlay : RenderMode::WorldSpace);
                break;
            case 9: canvas->referenceResolution = {value(750.0f - static_cast<float>(pick(2) * 30)), 1334}; break;
            case 10: canvas->planeDistance = value(50 + static_cast<float>(pick(3)) * 25); break;
            case 11:
                if (rt) rt->sizeDelta = pick(2) ? Vector2{value(rt->sizeDelta.x), rt->sizeDelta.y}
                                                : Vector2{static_cast<float>(pick(3)), static_cast<float>(pick(3))};
                break;
            case 12:
                if (rt) (pick(2) ? rt->pivot : (pick(2) ? rt->anchorMax : rt->anchorMin)) = {value(0.5f), 0.5f};
                break;
            case 13: t->localPosition = {value(t->localPosition.x), t->localPosition.y, value(t->localPosition.z)}; break;
            case 14:
                t->localScale = {t->localScale.x, value(t->localScale.y), value(t->localScale.z)};
                t->localRotationZ = value(t->localRotationZ);
                break;
            case 15:
                if (rt && pick(4) == 0) Object::Destroy(rt);
                break;
            case 16: t->SetParent(t->parent() || pick(3) ? nullptr : holder->transform()); break;
            case 17: other->transform()->SetParent(pick(8) == 0 ? t : nullptr); break;
            case 18:
            case 19:
                // Written afresh (a NaN size before may have left them NaN).
                below[static_cast<size_t>(pick(3))]->transform()->localPosition = {static_cast<float>(pick(9)), 2, 0};
                break;
            default: h.Step(); break;
        }
        if (pick(3) == 0) continue;
        canvas->UpdateRoot();
        if (pick(2)) canvas->UpdateRoot();
        // A camera below the canvas moves with each placing, and a size that is not a number
        // is resized by each; neither is ever left as it was.
        if (other->transform()->IsChildOf(t)) continue;
        const std::string remembered = PlacedWithBelow(canvas, below, {camera, other});
        if (remembered.find(std::to_string(std::bit_cast<uint32_t>(std::numeric_limits<float>::quiet_NaN()))) != std::string::npos)
            continue;
        canvas->UpdateRootFromScratch();
        ASSERT_EQ(remembered, PlacedWithBelow(canvas, below, {camera, other})) << "step " << step;
        ++compared;
        // Asked again with nothing changed: skipped, and still the same.
        canvas->UpdateRoot();
        skipped += remembered == PlacedWithBelow(canvas, below, {camera, other});
    }
    Screen::width = 750;
    Screen::height = 1334;
    EXPECT_GT(compared, 1000);
    EXPECT_EQ(skipped, compared);
}

// One change of each kind to what placing reads or writes after a placing was remembered: the
// next placing sees it, as a placing from scratch does (a change to what placing reads moves
// the canvas; one to what it writes is written back).
TEST_F(CanvasRootTest, EachChangeToWhatPlacingReadsOrWritesPlacesAgain) {
    struct Case {
        std::string change;
        bool moves;
        std::function<void(Canvas* c, Camera* cam)> apply;
    };
    const std::vector<Case> cases{
        {"screen width", true, [](Canvas*, Camera*) { Screen::width = 700; }},
        {"screen height", true, [](Canvas*, Camera*) { Screen::height = 1200; }},
        {"camera moved", true, [](Canvas*, Camera* cam) { cam->transform()->localPosition.y = 2; }},
        {"camera's parent moved", true,
         [](Canvas*, Camera* cam) {
             GameObject* up = GameObject::Create("Up");
             cam->transform()->SetParent(up->transform());
             up->transform()->localPosition.x = 3;
         }},
        {"camera size", true, [](Canvas*, Camera* cam) { cam->orthographicSize = 3; }},
        {"camera rectangle", true, [](Canvas*, Camera* cam) { cam->rect = {0, 0, 0.5f, 1}; }},
        {"camera at -0", true, [](Canvas*, Camera* cam) { cam->transform()->localPosition.x = -0.0f; }},
        {"reference resolution", true, [](Canvas* c, Camera*) { c->referenceResolution = {640, 1136}; }},
        {"plane distance", true, [](Canvas* c, Camera*) { c->planeDistance = 20; }},
        {"overlay", true, [](Canvas* c, Camera*) { c->renderMode = RenderMode::ScreenSpaceOverlay; }},
        {"another camera", true,
         [](Canvas* c, Camera*) {
             auto* next = GameObject::Create("Next")->AddComponent<Camera>();
             next->transform()->localPosition = {1, 0, -10};
             c->SetWorldCamera(next);
         }},
        {"rectangle size written", false, [](Canvas* c, Camera*) { c->GetComponent<RectTransform>()->sizeDelta.x = 3; }},
        {"pivot written", false, [](Canvas* c, Camera*) { c->GetComponent<RectTransform>()->pivot = {0, 0}; }},
        {"anchor written", false, [](Canvas* c, Camera*) { c->GetComponent<RectTransform>()->anchorMin = {0, 0.5f}; }},
        {"position written", false, [](Canvas* c, Camera*) { c->transform()->localPosition.z = 7; }},
        {"scale written", false, [](Canvas* c, Camera*) { c->transform()->localScale.z = 1; }},
        {"turn written as -0", false, [](Canvas* c, Camera*) { c->transform()->localRotationZ = -0.0f; }},
        {"rectangle destroyed", false, [](Canvas* c, Camera*) { Object::Destroy(c->GetComponent<RectTransform>()); }},
    };
    for (const Case& k : cases) {
        canvas->UpdateRoot();
        canvas->UpdateRoot();
        const std::string before = Placed(canvas);
        k.apply(canvas, camera);
        canvas->UpdateRoot();
        const std::string remembered = Placed(canvas);
        canvas->UpdateRootFromScratch();
        EXPECT_EQ(remembered, Placed(canvas)) << k.change;
        EXPECT_EQ(before != remembered, k.moves) << k.change;
        for (GameObject* go : std::vector<GameObject*>(World::Objects())) Object::Destroy(go);
        h.Step();
        Screen::width = 750;
        Screen::height = 1334;
        SetUp();
    }
}

namespace {

// What a placing reads and writes on the canvas itself, to be put back as it was.
struct CanvasState {
    RectTransform* rt;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta;
    Vector3 position, scale;
    float turn;

    explicit CanvasState(Canvas* c)
        : rt(c->GetComponent<RectTransform>()),
          anchorMin(rt->anchorMin),
          anchorMax(rt->anchorMax),
          pivot(rt->pivot),
          sizeDelta(rt->sizeDelta),
          position(c->transform()->localPosition),
          scale(c->transform()->localScale),
          turn(c->transform()->localRotationZ) {}
    void PutBack(Canvas* c) const {
        rt->anchorMin = anchorMin;
        rt->anchorMax = anchorMax;
        rt->pivot = pivot;
        rt->sizeDelta = sizeDelta;
        c->transform()->localPosition = position;
        c->transform()->localScale = scale;
        c->transform()->localRotationZ = turn;
    }
};

}  // namespace

// The frame calls (Update and LateUpdate) place a root canvas as a placing from scratch would
// from the same state. Seeded random changes of what placing reads, of what it writes, and of
// values beside them that it neither reads nor writes (the canvas's sorting, the camera's turn,
// scale, background and depth), with the camera apart, below one parent or more, below the
// canvas or on the canvas's own object (each placing then moves the camera with the canvas, so placing again
// is never skipped unless the plane distance is 0). After each frame call the state before it
// is put back and placed from scratch: no bit may differ.
TEST_F(CanvasRootTest, FrameCallsPlaceAsAPlacingFromScratchWould) {
    std::mt19937 rng(83);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    auto value = [&](float usual) {
        switch (pick(30)) {
            case 0: return -0.0f;
            case 1: return 0.0f;
            default: return usual;
        }
    };
    GameObject* cameraHolder = GameObject::Create("Camera Holder");
    GameObject* innerHolder = GameObject::Create("Inner Holder", cameraHolder->transform());
    GameObject* deepHolder = GameObject::Create("Deep Holder", GameObject::Create("Third", innerHolder->transform())->transform());
    auto* apart = GameObject::Create("Apart")->AddComponent<Camera>();
    apart->transform()->localPosition = {1, 0, -10};
    auto* own = canvas->gameObject()->AddComponent<Camera>();
    own->orthographicSize = 4;
    std::vector<Camera*> cams{camera, apart, own};
    canvas->planeDistance = 0;
    int compared = 0;
    for (int step = 0; step < 4000; ++step) {
        Transform* t = canvas->transform();
        auto* rt = canvas->GetComponent<RectTransform>();
        Camera* cam = cams[static_cast<size_t>(pick(3))];
        switch (pick(18)) {
            case 0: Screen::width = 600 + pick(3) * 75; break;
            case 1: Screen::height = 1200 + pick(3) * 67; break;
            case 2: cam->transform()->localPosition.x = value(static_cast<float>(pick(3))); break;
            case 3:
                // No parent, one (the holder, or the canvas itself), two, or four (more than a
                // placing keeps the bytes of).
                if (cam != own) {
                    Transform* parents[] = {nullptr, cameraHolder->transform(), t, innerHolder->transform(), deepHolder->transform()};
                    cam->transform()->SetParent(parents[pick(5)], pick(2));
                }
                break;
            case 4:
                (pick(2) ? cameraHolder : (pick(2) ? innerHolder : deepHolder))->transform()->localPosition.y =
                    value(static_cast<float>(pick(5)));
                if (pick(3) == 0) cameraHolder->transform()->localScale.x = value(1 + static_cast<float>(pick(2)));
                if (pick(3) == 0) cameraHolder->transform()->localRotationZ = value(static_cast<float>(pick(2)) * 90);
                break;
            case 5: cam->orthographicSize = value(4 + static_cast<float>(pick(3))); break;
            case 6: cam->rect = pick(2) ? Rect{0, 0, 1, 1} : Rect{value(0.25f), 0, 0.5f, 1}; break;
            case 7: canvas->SetWorldCamera(pick(5) ? cam : nullptr); break;
            case 8: canvas->renderMode = pick(4) ? RenderMode::ScreenSpaceCamera : RenderMode::ScreenSpaceOverlay; break;
            case 9: canvas->planeDistance = pick(2) ? 0.0f : value(10 + static_cast<float>(pick(3))); break;
            case 10: canvas->referenceResolution = {value(750.0f - static_cast<float>(pick(2) * 30)), 1334}; break;
            case 11:
                // Beside what placing reads: sorting, and the camera's turn, scale, colour, depth.
                canvas->sortingOrder = pick(3);
                canvas->sortingLayerID = pick(2);
                canvas->overrideSorting = pick(2);
                cam->backgroundColor.g = static_cast<float>(pick(2));
                cam->depth = static_cast<float>(pick(2));
                if (cam != own) {
                    cam->transform()->localRotationZ = value(0);
                    cam->transform()->localScale.x = value(1);
                }
                break;
            case 12: rt->sizeDelta = {value(rt->sizeDelta.x), static_cast<float>(pick(3))}; break;
            case 13: (pick(2) ? rt->pivot : rt->anchorMin) = {value(0.5f), 0.5f}; break;
            case 14: t->localPosition = {value(t->localPosition.x), t->localPosition.y, value(t->localPosition.z)}; break;
            case 15:
                t->localScale.y = value(t->localScale.y);
                t->localRotationZ = value(t->localRotationZ);
                break;
            default: break;  // nothing changed: the frame call may skip the placing
        }
        const CanvasState before(canvas);
        if (pick(2)) canvas->Update();
        else canvas->LateUpdate();
        const std::string framed = Placed(canvas);
        before.PutBack(canvas);
        canvas->UpdateRootFromScratch();
        ASSERT_EQ(framed, Placed(canvas)) << "step " << step;
        ++compared;
    }
    Screen::width = 750;
    Screen::height = 1334;
    EXPECT_EQ(compared, 4000);
}
