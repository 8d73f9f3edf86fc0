#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/TestHarness.h"

using namespace engine;

namespace {
struct Shape : Component {};
struct Square : Shape {};
struct Circle : Shape {};
// An interface beside Component: the component's address as a Clickable differs from its
// address as a Component.
struct Clickable {
    virtual ~Clickable() = default;
    virtual int Clicks() const = 0;
};
struct Padding {
    virtual ~Padding() = default;
    int filler = 7;
};
struct ClickableCircle : Circle, Padding, Clickable {
    int Clicks() const override { return 3; }
};
}  // namespace

TEST(EngineComponentLookup, FindsComponentsByBaseInterfaceAndExactTypeAlike) {
    TestHarness h;
    GameObject* a = GameObject::Create("a");
    auto* square = a->AddComponent<Square>();
    auto* clickable = a->AddComponent<ClickableCircle>();
    GameObject* b = GameObject::Create("b");
    auto* circle = b->AddComponent<Circle>();

    // Each question is asked twice: the first answer per pair of types is remembered.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(a->GetComponent<Shape>(), square);
        EXPECT_EQ(a->GetComponent<Circle>(), clickable);
        EXPECT_EQ(a->GetComponent<Square>(), square);
        EXPECT_EQ(b->GetComponent<Square>(), nullptr);
        EXPECT_EQ(b->GetComponent<Circle>(), circle);
        EXPECT_EQ(b->GetComponent<Clickable>(), nullptr);
        Clickable* c = a->GetComponent<Clickable>();
        ASSERT_EQ(c, static_cast<Clickable*>(clickable));
        EXPECT_EQ(c->Clicks(), 3);
        EXPECT_EQ(a->GetComponent<Padding>()->filler, 7);
        EXPECT_EQ(a->GetComponents<Shape>(), (std::vector<Shape*>{square, clickable}));
        EXPECT_EQ(a->GetComponent<Transform>(), a->transform());
    }

    // A component being destroyed is no longer found; the next one of the kind is.
    Object::Destroy(square);
    EXPECT_EQ(a->GetComponent<Shape>(), clickable);
    h.Step();
    EXPECT_EQ(a->GetComponents<Shape>(), (std::vector<Shape*>{clickable}));
}
