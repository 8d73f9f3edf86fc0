#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <random>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/TestHarness.h"

using namespace engine;

namespace {
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}
}  // namespace

TEST(EngineTransform, WorldPositionComposesScaleRotationAndMirroring) {
    TestHarness h;
    Transform* rig = GameObject::Create("rig")->transform();
    rig->localPosition = {10, 0, 0};
    rig->localScale = {2, 2, 1};
    Transform* arm = GameObject::Create("arm", rig)->transform();
    arm->localPosition = {1, 0, 0};
    ExpectNear(arm->position(), {12, 0, 0});
    rig->localRotationZ = 90;
    ExpectNear(arm->position(), {10, 2, 0});
    rig->localRotationZ = 0;
    rig->localScale = {-1, 1, 1};  // mirrored
    ExpectNear(arm->position(), {9, 0, 0});
    ExpectNear(rig->InverseTransformPoint(arm->position()), arm->localPosition);
}

TEST(EngineTransform, SetPositionAndReparentKeepWorldPlacement) {
    TestHarness h;
    Transform* a = GameObject::Create("a")->transform();
    a->localPosition = {5, 5, 0};
    a->localRotationZ = 30;
    a->localScale = {2, 3, 1};
    Transform* b = GameObject::Create("b")->transform();
    b->SetPosition({1, 2, 0});
    b->SetParent(a);
    ExpectNear(b->position(), {1, 2, 0});
    b->SetPosition({-4, 7, 0});
    ExpectNear(b->position(), {-4, 7, 0});
    b->SetParent(nullptr);
    ExpectNear(b->position(), {-4, 7, 0});
    ExpectNear(b->localPosition, {-4, 7, 0});
}

TEST(EngineTransform, ChildrenKeepOrderAndFindWalksPaths) {
    TestHarness h;
    Transform* root = GameObject::Create("root")->transform();
    Transform* x = GameObject::Create("x", root)->transform();
    Transform* y = GameObject::Create("y", root)->transform();
    GameObject::Create("deep", y);
    EXPECT_EQ(root->GetChild(0), x);
    EXPECT_EQ(root->GetChild(1), y);
    y->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), y);
    EXPECT_EQ(x->GetSiblingIndex(), 1);
    y->gameObject()->SetActive(false);
    EXPECT_NE(root->Find("y/deep"), nullptr);  // inactive children are found too
    EXPECT_EQ(root->Find("y/none"), nullptr);
    EXPECT_EQ(root->GetChild(5), nullptr);
    x->SetParent(y->Find("deep"));
    EXPECT_EQ(root->childCount(), 1);
    // A parent cannot go under its own child.
    y->SetParent(x);
    EXPECT_EQ(y->parent(), root);
    EXPECT_TRUE(h.HasLog(LogLevel::Error, "own child"));
}

namespace {
// The placement worked out one parent at a time by calls up the chain, as written first; the
// loops of Transform must give the very same bits (the battle's positions accumulate them).
Vector3 RecursivePoint(const Transform* t, Vector3 p) {
    Vector3 s = Vector3::Scale(p, t->localScale);
    float rad = t->localRotationZ * Mathf::Deg2Rad;
    float c = 1, sn = rad;
    if (rad != 0) c = std::cos(rad), sn = std::sin(rad);
    Vector3 local = Vector3{s.x * c - s.y * sn, s.x * sn + s.y * c, s.z} + t->localPosition;
    return t->parent() ? RecursivePoint(t->parent(), local) : local;
}
Vector3 RecursiveInverse(const Transform* t, Vector3 world) {
    Vector3 p = t->parent() ? RecursiveInverse(t->parent(), world) : world;
    p -= t->localPosition;
    float rad = -t->localRotationZ * Mathf::Deg2Rad;
    float c = 1, sn = rad;
    if (rad != 0) c = std::cos(rad), sn = std::sin(rad);
    Vector3 r{p.x * c - p.y * sn, p.x * sn + p.y * c, p.z};
    const Vector3& ls = t->localScale;
    return {ls.x != 0 ? r.x / ls.x : 0, ls.y != 0 ? r.y / ls.y : 0, ls.z != 0 ? r.z / ls.z : 0};
}
bool SameBits(Vector3 a, Vector3 b) { return std::memcmp(&a, &b, sizeof a) == 0; }
// Random chains (one 40 levels deep) built from `values`, with turns, mirrors and scales drawn
// from them: position, TransformPoint, InverseTransformPoint and SetPosition give the bits of the
// calls up the chain.
void ExpectPlacementsMatchParentByParent(const std::vector<float>& values, unsigned seed) {
    std::mt19937 rng(seed);
    auto pick = [&] {
        float v = values[rng() % values.size()];
        return rng() % 2 ? v : v * std::uniform_real_distribution<float>(0.1f, 3.0f)(rng);
    };
    std::vector<Transform*> all;
    for (int i = 0; i < 60; ++i) {
        // One chain 40 levels deep, then short branches anywhere.
        Transform* parent = all.empty() || (i >= 40 && rng() % 8 == 0) ? nullptr
                            : i < 40                                   ? all.back()
                                                                       : all[rng() % all.size()];
        all.push_back(GameObject::Create("t", parent)->transform());
    }
    for (int round = 0; round < 30; ++round) {
        for (Transform* t : all) {
            t->localPosition = {pick(), pick(), pick()};
            t->localRotationZ = rng() % 3 ? (rng() % 2 ? 0.0f : -0.0f) : pick();
            t->localScale = rng() % 3 ? Vector3{1, 1, 1} : Vector3{pick(), pick(), pick()};
        }
        for (Transform* t : all) {
            Vector3 p{pick(), pick(), pick()};
            ASSERT_TRUE(SameBits(t->position(), t->parent() ? RecursivePoint(t->parent(), t->localPosition) : t->localPosition));
            ASSERT_TRUE(SameBits(t->TransformPoint(p), RecursivePoint(t, p)));
            ASSERT_TRUE(SameBits(t->InverseTransformPoint(p), RecursiveInverse(t, p)));
            Vector3 expected = t->parent() ? RecursiveInverse(t->parent(), p) : p;
            t->SetPosition(p);
            ASSERT_TRUE(SameBits(t->localPosition, expected));
        }
    }
}
}  // namespace

TEST(EngineTransform, PlacementsAreBitForBitThoseWorkedOutParentByParent) {
    TestHarness h;
    ExpectPlacementsMatchParentByParent({0.0f, -0.0f, 1.0f, -1.0f, 0.5f, 2.0f, 1.5e-3f, -7.25f, 123.456f, 90.0f, -33.3f}, 3);
}

// The same with the values that take the unusual ways through the arithmetic: infinities and
// NaN (a plain level must not turn them into numbers, nor numbers into them), scales just off 1,
// subnormal turns that vanish once in radians, and huge coordinates.
TEST(EngineTransform, PlacementsKeepTheirBitsWithInfinitiesNaNAndNearlyPlainLevels) {
    TestHarness h;
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float below1 = std::nextafter(1.0f, 0.0f), above1 = std::nextafter(1.0f, 2.0f);
    const float tiny = std::numeric_limits<float>::denorm_min();
    for (unsigned seed : {5u, 6u, 7u})
        ExpectPlacementsMatchParentByParent({0.0f, -0.0f, 1.0f, -1.0f, inf, -inf, nan, -nan, below1, above1, tiny, -tiny,
                                             3e38f, -2.5f, 45.0f},
                                            seed);
}

// The short ways for one and two unturned levels, over every pairing of the values that take
// the unusual ways: two NaNs of different signs meeting in one sum keep the first one's bits,
// a zero scale gives +0 whatever it divides, a NaN scale gives the NaN of the division.
TEST(EngineTransform, ShortWaysKeepTheBitsOfEveryPairingOfUnusualValues) {
    TestHarness h;
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float odd[] = {nan, -nan, inf, -inf, 0.0f, -0.0f, 2.5f, -1e-40f};
    const Vector3 scales[] = {{1, 1, 1}, {0.01f, 0.01f, 1}, {-1, 1, 1}, {0, -0.0f, 0}, {nan, 1, -nan}, {1, 1, 0.5f}};
    Transform* root = GameObject::Create("root")->transform();
    Transform* mid = GameObject::Create("mid", root)->transform();
    Transform* leaf = GameObject::Create("leaf", mid)->transform();
    Transform* top = GameObject::Create("top", root)->transform();  // one level below the root
    int checked = 0;
    for (const Vector3& rootScale : scales)
        for (const Vector3& midScale : scales)
            for (float turn : {0.0f, -0.0f})
                for (float x : odd)
                    for (float y : odd) {
                        root->localPosition = {y, -x, 0.5f};
                        root->localRotationZ = turn;
                        root->localScale = rootScale;
                        mid->localPosition = {x, 1.25f, y};
                        mid->localRotationZ = -turn;
                        mid->localScale = midScale;
                        const Vector3 world{x, y, -x};
                        leaf->SetPosition(world);
                        ASSERT_TRUE(SameBits(leaf->localPosition, RecursiveInverse(mid, world)));
                        top->SetPosition(world);
                        ASSERT_TRUE(SameBits(top->localPosition, RecursiveInverse(root, world)));
                        ASSERT_TRUE(SameBits(leaf->InverseTransformPoint(world), RecursiveInverse(leaf, world)));
                        ++checked;
                    }
    EXPECT_EQ(checked, 6 * 6 * 2 * 8 * 8);
}
