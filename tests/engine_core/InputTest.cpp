#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/testing/TestHarness.h"

using namespace engine;

namespace {
struct InputProbe : Component {
    std::vector<std::string> seen;
    void Update() override {
        for (auto& t : Input::touches()) {
            const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
            seen.push_back(std::to_string(t.fingerId) + names[static_cast<int>(t.phase)]);
        }
        if (Input::GetMouseButtonDown(0)) seen.push_back("mouseDown");
        if (Input::GetMouseButtonUp(0)) seen.push_back("mouseUp");
        if (Input::GetKeyDown(KeyCode::U)) seen.push_back("U");
    }
};
}  // namespace

TEST(EngineInput, PressAndReleaseFedTogetherAreSeenOnTwoFrames) {
    TestHarness h;
    auto* p = GameObject::Create("p")->AddComponent<InputProbe>();
    h.Step();
    h.TouchDown({10, 10});
    h.TouchMove({20, 10});
    h.TouchMove({30, 10});
    h.TouchUp({30, 10});
    h.Step(4);
    EXPECT_EQ(p->seen, (std::vector<std::string>{"0Began", "mouseDown", "0Moved", "0Ended", "mouseUp"}));
}

TEST(EngineInput, HeldFingerIsStationaryAndMovesCarryDeltas) {
    TestHarness h;
    h.TouchDown({100, 200}, 1);
    h.Step();
    h.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_FALSE(Input::GetMouseButton(0));  // finger 1 is not the mouse
    h.TouchMove({110, 190}, 1);
    h.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{10, -10}));
    h.TouchUp({110, 190}, 1);
    h.Step(2);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::GetTouch(3).fingerId, 0);  // out of range gives an empty touch
}

TEST(EngineInput, KeyEdgesLastOneFrame) {
    TestHarness h;
    auto* p = GameObject::Create("p")->AddComponent<InputProbe>();
    h.Step();
    h.PressKey(KeyCode::U);
    h.Step();
    EXPECT_EQ(std::count(p->seen.begin(), p->seen.end(), "U"), 1);
    EXPECT_FALSE(Input::GetKey(KeyCode::U));
}
