#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <set>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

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

namespace {
template <int N>
struct Numbered : Component {};

template <int... N>
std::vector<const std::type_info*> NumberedTypes(std::integer_sequence<int, N...>) {
    return {&typeid(Numbered<N>)...};
}
}  // namespace

// The number of a component type is remembered per thread by the address of the type's record:
// over more types than it keeps, asked in a random order, every answer is the first one for its
// type and no two types share one.
TEST(EngineComponentLookup, ATypeKeepsItsNumberHoweverOftenItIsAsked) {
    const std::vector<const std::type_info*> types = NumberedTypes(std::make_integer_sequence<int, 150>{});
    std::map<const std::type_info*, uint32_t> first;
    std::set<uint32_t> seen;
    std::mt19937 rng(5);
    for (int i = 0; i < 20000; ++i) {
        const std::type_info* t = types[rng() % types.size()];
        const uint32_t slot = detail::ComponentTypeSlot(*t);
        auto [it, added] = first.try_emplace(t, slot);
        if (added) EXPECT_TRUE(seen.insert(slot).second) << "two types share a number";
        else ASSERT_EQ(slot, it->second) << t->name();
    }
    EXPECT_EQ(first.size(), types.size());
    // Another thread has its own remembered answers, and the same numbers.
    std::thread other([&] {
        for (const std::type_info* t : types) EXPECT_EQ(detail::ComponentTypeSlot(*t), first[t]);
    });
    other.join();
}

namespace {
// Kinds of shape, each its own type, some also clickable.
template <int N>
struct ShapeKind : std::conditional_t<N % 3 == 0, Square, Circle> {};
template <int N>
struct ClickableKind : ShapeKind<N>, Clickable {
    int Clicks() const override { return N; }
};

template <typename T>
void ExpectAsMatchesCast(Component* c) {
    ASSERT_EQ(c->As<T>(), dynamic_cast<T*>(c)) << typeid(*c).name() << " as " << typeid(T).name();
}

template <int... N>
std::vector<std::function<Component*(GameObject*)>> KindMakers(std::integer_sequence<int, N...>) {
    std::vector<std::function<Component*(GameObject*)>> out;
    (out.push_back([](GameObject* g) -> Component* { return g->AddComponent<ShapeKind<N>>(); }), ...);
    (out.push_back([](GameObject* g) -> Component* { return g->AddComponent<ClickableKind<N>>(); }), ...);
    return out;
}
}  // namespace

// The remembered answers of As<T> grow with each new type asked about: over types met in a
// random order, asked about in a random order, each answer is the cast's; a component not yet
// attached is answered by the cast as well.
TEST(EngineComponentLookup, RememberedAnswersMatchTheCastAsNewTypesTurnUp) {
    TestHarness h;
    const auto makers = KindMakers(std::make_integer_sequence<int, 30>{});
    std::mt19937 rng(11);
    std::vector<Component*> made;
    for (int i = 0; i < 3000; ++i) {
        if (made.empty() || rng() % 4 == 0)
            made.push_back(makers[rng() % makers.size()](GameObject::Create("k")));
        Component* c = made[rng() % made.size()];
        switch (rng() % 5) {
            case 0: ExpectAsMatchesCast<Shape>(c); break;
            case 1: ExpectAsMatchesCast<Square>(c); break;
            case 2: ExpectAsMatchesCast<Circle>(c); break;
            case 3: ExpectAsMatchesCast<Clickable>(c); break;
            default: ExpectAsMatchesCast<Transform>(c); break;
        }
        if (::testing::Test::HasFatalFailure()) return;
    }
    ClickableKind<4> loose;  // never attached
    EXPECT_EQ(loose.As<Circle>(), static_cast<Circle*>(&loose));
    EXPECT_EQ(loose.As<Square>(), nullptr);
    EXPECT_EQ(loose.As<Clickable>(), static_cast<Clickable*>(&loose));
}
