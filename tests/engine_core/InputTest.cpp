#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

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

// Frames without touch events keep every held finger where it was. Random presses, moves,
// releases and cancels of three fingers (several a frame, so some wait in the queue) between
// runs of quiet frames: once the queue has surely run dry, each frame shows exactly the fingers
// held after the last frame's touches, in finger order, stationary, and the mouse follows
// finger 0.
TEST(EngineInput, QuietFramesShowTheFingersHeldAfterTheLastTouches) {
    TestHarness h;
    std::mt19937 rng(41);
    std::map<int, Vector2> held;  // from the touches seen, frame by frame
    Vector2 mouse = Input::mousePosition();
    int pendingAtMost = 0;  // events fed and not surely taken yet (each frame takes one at least)
    int quietChecked = 0;
    for (int frame = 0; frame < 2000; ++frame) {
        const bool feed = rng() % 3 == 0;
        int fed = 0;
        if (feed) {
            for (int n = 1 + static_cast<int>(rng() % 3); n > 0; --n, ++fed) {
                const int finger = static_cast<int>(rng() % 3);
                const Vector2 at{static_cast<float>(rng() % 700), static_cast<float>(rng() % 1300)};
                switch (rng() % 4) {
                    case 0: Input::FeedTouchDown(finger, at); break;
                    case 1: Input::FeedTouchMove(finger, at); break;
                    case 2: Input::FeedTouchUp(finger, at); break;
                    default: Input::FeedTouchCancel(finger); break;
                }
            }
        }
        const bool quiet = fed == 0 && pendingAtMost == 0;
        pendingAtMost = std::max(0, pendingAtMost + fed - 1);
        h.Step();
        const auto& touches = Input::touches();
        if (quiet) {
            ++quietChecked;
            ASSERT_EQ(touches.size(), held.size()) << "frame " << frame;
            size_t i = 0;
            for (auto& [finger, pos] : held) {
                const Touch& t = touches[i++];
                EXPECT_EQ(t.fingerId, finger);
                EXPECT_EQ(t.phase, TouchPhase::Stationary);
                EXPECT_EQ(t.position, pos);
                EXPECT_EQ(t.deltaPosition, (Vector2{0, 0}));
            }
            EXPECT_EQ(Input::GetMouseButton(0), held.count(0) > 0);
            EXPECT_FALSE(Input::GetMouseButtonDown(0));
            EXPECT_FALSE(Input::GetMouseButtonUp(0));
            EXPECT_EQ(Input::mousePosition(), held.count(0) ? held[0] : mouse) << "frame " << frame;
        }
        ASSERT_TRUE(std::is_sorted(touches.begin(), touches.end(),
                                   [](const Touch& a, const Touch& b) { return a.fingerId < b.fingerId; }));
        held.clear();
        for (const Touch& t : touches)
            if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) held[t.fingerId] = t.position;
        mouse = Input::mousePosition();
    }
    EXPECT_GT(quietChecked, 500);
}
