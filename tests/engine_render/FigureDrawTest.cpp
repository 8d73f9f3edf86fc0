/*
 * Draws animated figures through NullRenderer, which keeps a record of what was drawn, and
 * compares those records with expected screen positions, colours and order. The fixture puts in
 * the renderer and a camera, a helper builds a figure from a small JSON definition, and a harness
 * step animates and draws it; records are read after that step. The camera shows 2 x 6.67 units
 * over 1334 pixels, so one unit is 100 pixels and the world origin lies at screen (375, 667).
 */
#include <gtest/gtest.h>

#include "engine/anim/FigureLibrary.h"
#include "engine/anim/SpriteAnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/render/FigureArt.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/testing/TestHarness.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"

using namespace engine;

namespace {
class FigureDrawTest : public ::testing::Test {
protected:
    TestHarness h;
    NullRenderer* null = nullptr;

    void SetUp() override {
        auto r = std::make_unique<NullRenderer>();
        // Taken before the move empties r; RenderSystem owns the renderer from then on, and this
        // pointer just looks at it.
        null = r.get();
        RenderSystem::SetRenderer(std::move(r));
        auto* cg = GameObject::Create("Main Camera");
        cg->transform()->localPosition = {0, 0, -10};
        cg->AddComponent<Camera>()->orthographicSize = 6.67f;
    }
    SpriteAnimationPlayer* Figure(const std::string& name, Vector3 pos) {
        std::string err;
        // The last two colour digits are alpha, hex 80 = 128. The clips run at 30 frames a second,
        // so a harness frame advances them by one picture.
        auto def = FigureLibrary::Parse(R"({"look":{"shape":"ellipse","color":"#FF000080","size":[120,100]},
            "clips":[{"name":"hero_walk","frames":8,"fps":30,"plays":0},{"name":"hero_attack","frames":6,"fps":30,"plays":1}]})",
                                        name, name + ".json", &err);
        EXPECT_TRUE(def) << err;
        auto* go = GameObject::Create(name);
        go->transform()->localPosition = pos;
        go->transform()->localScale = {0.01f, 0.01f, 1};  // pixel-sized figures, as the game scales them
        auto* p = go->AddComponent<SpriteAnimationPlayer>();
        p->SetDefinition(def);
        return p;
    }
    // Gives a rectangle of -1s when nothing was drawn under the name, so a comparison with a real
    // pose fails instead of reading through null.
    Rect Bounds(const std::string& name) {
        auto* r = null->Find(name);
        return r ? r->bounds : Rect{-1, -1, -1, -1};
    }
};
}  // namespace

TEST_F(FigureDrawTest, AFigureStandsOnItsFeetInItsLookAndItsFramesMoveIt) {
    auto* hero = Figure("Hero", {1, -2, 0});
    h.Step();
    const DrawRecord* r = null->Find("Hero");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->quadKind, QuadKind::Figure);
    EXPECT_EQ(r->shape, PlaceholderShape::Ellipse);
    EXPECT_EQ(r->label, "Hero");  // no label given: the figure's name
    EXPECT_NEAR(r->color.a, 128 / 255.0f, 1e-3);
    EXPECT_NEAR(r->bounds.x, 375 + 100 - 60, 0.01);  // 120 pixels wide around x 1
    EXPECT_NEAR(r->bounds.y, 667 - 200, 0.01);       // feet at y -2
    EXPECT_NEAR(r->bounds.height, 100, 0.01);

    ASSERT_TRUE(hero->Play("hero_walk"));
    std::vector<Rect> walk;
    // Nine steps, since the ninth pose is eight pictures after the first: one whole loop.
    for (int i = 0; i < 9; ++i) {
        h.Step();
        walk.push_back(Bounds("Hero"));
    }
    EXPECT_NE(walk[0], walk[2]);     // the frames move it
    EXPECT_EQ(walk[0], walk[8]);     // a loop of eight frames comes back to its pose
    hero->Pause(true);
    h.Step(3);
    EXPECT_EQ(Bounds("Hero"), walk[8]);  // paused: the pose holds

    ASSERT_TRUE(hero->Play("hero_attack"));
    h.Step(3);
    EXPECT_GT(Bounds("Hero").width, walk[0].width * 1.1f);  // mid-attack it lunges and widens
}

TEST_F(FigureDrawTest, FiguresSortWithSpritesAndShowOpacityAddedColourAndMirroring) {
    auto sprite = [](const std::string& name, int order) {
        auto* sr = GameObject::Create(name)->AddComponent<SpriteRenderer>();
        sr->sprite = Sprite::Create(name, {10, 10});
        sr->sortingOrder = order;
    };
    sprite("Below", 2);
    sprite("Above", 7);
    // Made after both sprites, so creation order alone would put it last.
    auto* a = Figure("A", {0, 0, 0});
    a->sortingOrder = 5;
    auto* b = Figure("B", {2, 0, 0});
    // Overwrites the scale Figure set; the negative x is what mirrors it.
    b->transform()->localScale = {-0.01f, 0.01f, 1};
    b->opacity = 0.5f;
    b->SetAddedColor({0.5f, 0.5f, 0.5f, 1}, ColorBlend::Subtractive);
    auto* c = Figure("C", {-2, 0, 0});
    c->visible = false;
    h.Step();
    EXPECT_LT(null->IndexOf("Below"), null->IndexOf("A"));
    EXPECT_LT(null->IndexOf("A"), null->IndexOf("Above"));
    const DrawRecord* rb = null->Find("B");
    ASSERT_NE(rb, nullptr);
    EXPECT_TRUE(rb->mirroredX);
    EXPECT_NEAR(rb->color.a, 0.5f * 128 / 255.0f, 1e-3);
    EXPECT_TRUE(rb->subtract);
    EXPECT_EQ(rb->addColor, (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(null->Find("C"), nullptr);
    c->visible = true;
    // Zero opacity drops the record altogether, just as visible = false did.
    c->opacity = 0;
    h.Step();
    EXPECT_EQ(null->Find("C"), nullptr);
}
