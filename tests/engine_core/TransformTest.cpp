#include <gtest/gtest.h>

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
