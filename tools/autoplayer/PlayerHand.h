#pragma once
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Vector.h"
#include "engine/testing/TestHarness.h"

namespace engine {
class Camera;
}

// The scripted player's finger: presses, moves and releases on the screen through the harness,
// each followed by a few frames as a person's hand needs them, and the screen points of world
// points and of user-interface objects. Every frame it runs is counted, and a watcher given by
// the caller is told after each one.
class PlayerHand {
public:
    explicit PlayerHand(engine::TestHarness& h) : h_(h) {}

    // Frames after each touch event (3 frames: a tenth of a second).
    int framesPerTouch = 3;
    // Called after every frame the hand runs.
    std::function<void()> afterFrame;

    void Wait(int frames);
    bool WaitUntil(const std::function<bool()>& done, int maxFrames);
    void Down(engine::Vector2 screen);
    void Move(engine::Vector2 screen);
    void Up(engine::Vector2 screen);
    void Tap(engine::Vector2 screen);

    // The screen point of a world point seen through `camera`.
    static engine::Vector2 ScreenOf(const engine::Camera* camera, engine::Vector3 world);
    // The centre of a user-interface object's rectangle on the screen.
    static engine::Vector2 ScreenOf(const engine::GameObject* ui);
    // Whether a touch at the object's centre reaches it (or one of its children) first.
    static bool Reachable(const engine::GameObject* ui);
    // Taps the object when it is shown and a touch reaches it; answers whether it tapped.
    bool TapIfReachable(const engine::GameObject* ui);
    // The first shown object of that name (with `below` among its parents when given).
    static engine::GameObject* Named(const std::string& name, const engine::GameObject* below = nullptr);
    // Named for each of `count` names, in one walk over the objects.
    static void NamedEach(const std::string* names, engine::GameObject** found, int count);
    bool TapNamed(const std::string& name, const engine::GameObject* below = nullptr);
    // TapNamed(first) || TapNamed(second): an untapped object changes nothing, so both are looked
    // up in one walk.
    bool TapNamedEither(const std::string& first, const std::string& second);

    int64_t frames() const { return frames_; }
    engine::TestHarness& harness() { return h_; }

private:
    void Frame();
    engine::TestHarness& h_;
    int64_t frames_ = 0;
};
