/*
 * Drives the game by touches and counts the time they take. Waits and touches all pass through
 * Frame, so the frame count and the afterFrame hook see each step the hand makes. For named
 * objects it searches the world, checks by a raycast that a touch would land on the object, and
 * taps its centre.
 */
#include "PlayerHand.h"

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/world/Camera.h"

// The count goes up before the hook runs, so the hook sees the current frame included. A hook that
// waits or touches would enter Frame again from within itself.
void PlayerHand::Frame() {
    h_.Step();
    ++frames_;
    if (afterFrame) afterFrame();
}

void PlayerHand::Wait(int frames) {
    for (int i = 0; i < frames; ++i) Frame();
}

// Tests before each step, so a condition that already holds costs no frame. With maxFrames 15 it
// steps at most 15 times and tests once more at the end.
bool PlayerHand::WaitUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Frame();
    }
    return done();
}

// The frames after the touch let the game see it before the next one is sent.
void PlayerHand::Down(engine::Vector2 screen) {
    h_.TouchDown(screen);
    Wait(framesPerTouch);
}

void PlayerHand::Move(engine::Vector2 screen) {
    h_.TouchMove(screen);
    Wait(framesPerTouch);
}

void PlayerHand::Up(engine::Vector2 screen) {
    h_.TouchUp(screen);
    Wait(framesPerTouch);
}

// The finger stays down for exactly one frame, whatever framesPerTouch is.
void PlayerHand::Tap(engine::Vector2 screen) {
    h_.TouchDown(screen);
    Frame();
    h_.TouchUp(screen);
    Wait(framesPerTouch);
}

engine::Vector2 PlayerHand::ScreenOf(const engine::Camera* camera, engine::Vector3 world) {
    engine::Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

engine::Vector2 PlayerHand::ScreenOf(const engine::GameObject* ui) {
    auto* rt = ui->GetComponent<engine::RectTransform>();
    if (!rt) return {};
    auto corners = rt->GetWorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so their mean is the centre: (100, 40) and (300,
    // 80) give (200, 60).
    engine::Vector3 c = (corners[0] + corners[2]) * 0.5f;
    auto* canvas = ui->GetComponentInParent<engine::Canvas>();
    engine::Camera* camera = canvas ? canvas->rootCanvas()->EventCamera() : nullptr;
    if (!camera) return {c.x, c.y};  // an overlay canvas is laid out in screen pixels
    return engine::RectTransformUtility::WorldToScreenPoint(camera, c);
}

bool PlayerHand::Reachable(const engine::GameObject* ui) {
    if (!ui || ui->IsDestroying() || !ui->activeInHierarchy()) return false;
    auto hit = engine::EventSystem::Raycast(ScreenOf(ui));
    if (!hit || !hit->gameObject) return false;
    // The ray often hits a child, such as a button's label, so the hit counts when ui is the
    // object itself or one of its ancestors. Anything else in front makes it unreachable.
    for (engine::Transform* t = hit->gameObject->transform(); t; t = t->parent())
        if (t->gameObject() == ui) return true;
    return false;
}

// Null is answered with false, so a failed search by name can be passed straight in.
bool PlayerHand::TapIfReachable(const engine::GameObject* ui) {
    if (!Reachable(ui)) return false;
    Tap(ScreenOf(ui));
    return true;
}

engine::GameObject* PlayerHand::Named(const std::string& name, const engine::GameObject* below) {
    // Most objects differ from the name in length: that is looked at first.
    const size_t length = name.size();
    for (engine::GameObject* go : engine::World::Objects()) {
        if (go->name.size() != length || go->IsDestroying() ||
            std::char_traits<char>::compare(go->name.data(), name.data(), length) != 0 || !go->activeInHierarchy())
            continue;
        if (!below) return go;
        // The search starts at the parent, so an object is not counted as being below itself.
        for (engine::Transform* t = go->transform()->parent(); t; t = t->parent())
            if (t->gameObject() == below) return go;
    }
    return nullptr;
}

// Finds several names in one pass over the world; each gets its first active match in the world's
// order, or null.
void PlayerHand::NamedEach(const std::string* names, engine::GameObject** found, int count) {
    // Most objects differ from every name in length: that is looked at first.
    constexpr int kRoom = 8;
    // The lengths are kept in a fixed array of 8; a longer list is searched name by name instead.
    if (count > kRoom) {
        for (int i = 0; i < count; ++i) found[i] = Named(names[i]);
        return;
    }
    size_t length[kRoom];
    for (int i = 0; i < count; ++i) found[i] = nullptr, length[i] = names[i].size();
    int left = count;
    for (engine::GameObject* go : engine::World::Objects()) {
        const std::string& name = go->name;
        const size_t n = name.size();
        for (int i = 0; i < count; ++i) {
            if (n != length[i] || found[i] || go->IsDestroying() ||
                std::char_traits<char>::compare(name.data(), names[i].data(), n) != 0 || !go->activeInHierarchy())
                continue;
            found[i] = go;
            // Stops as soon as the last name is found.
            if (--left == 0) return;
        }
    }
}

bool PlayerHand::TapNamed(const std::string& name, const engine::GameObject* below) {
    return TapIfReachable(Named(name, below));
}

bool PlayerHand::TapNamedEither(const std::string& first, const std::string& second) {
    const std::string names[2] = {first, second};
    engine::GameObject* found[2];
    NamedEach(names, found, 2);
    // The second is tapped only when the first is absent or cannot be reached.
    return TapIfReachable(found[0]) || TapIfReachable(found[1]);
}
