// A camera's screen-to-world point is worked out in one pass (the pixel rectangle and the
// position once); these compare it with the two steps it stands for, bit for bit.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <random>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/testing/TestHarness.h"
#include "engine/world/Camera.h"

using namespace engine;

namespace {

bool SameBits(Vector3 a, Vector3 b) {
    return std::bit_cast<uint32_t>(a.x) == std::bit_cast<uint32_t>(b.x) &&
           std::bit_cast<uint32_t>(a.y) == std::bit_cast<uint32_t>(b.y) &&
           std::bit_cast<uint32_t>(a.z) == std::bit_cast<uint32_t>(b.z);
}

}  // namespace

// Seeded random cameras (viewports partly off the screen, empty or of no height, sizes of 0,
// -0 and NaN among the values, positions through a moved and scaled parent) and screens: the
// point is the one ScreenToViewportPoint then ViewportToWorldPoint give, with or without the
// pixel rectangle handed in.
TEST(EngineCameraPoint, ScreenToWorldMatchesViewportSteps) {
    TestHarness h;
    std::mt19937 rng(5);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    auto value = [&](float usual) {
        switch (pick(25)) {
            case 0: return 0.0f;
            case 1: return -0.0f;
            case 2: return std::numeric_limits<float>::quiet_NaN();
            case 3: return -usual;
            default: return usual;
        }
    };
    GameObject* holder = GameObject::Create("Holder");
    auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
    int compared = 0;
    for (int step = 0; step < 5000; ++step) {
        switch (pick(7)) {
            case 0: Screen::width = pick(10) ? 600 + pick(300) : 0; break;
            case 1: Screen::height = 1000 + pick(400); break;
            case 2:
                cam->rect = {value(static_cast<float>(pick(5)) * 0.25f - 0.25f), value(static_cast<float>(pick(3)) * 0.25f),
                             value(static_cast<float>(pick(6)) * 0.25f), value(static_cast<float>(pick(5)) * 0.25f)};
                break;
            case 3: cam->orthographicSize = value(1 + static_cast<float>(pick(900)) / 100); break;
            case 4:
                cam->transform()->localPosition = {value(static_cast<float>(pick(200)) / 10 - 10),
                                                   value(static_cast<float>(pick(200)) / 10 - 10), value(-10)};
                break;
            case 5: cam->transform()->SetParent(pick(2) ? holder->transform() : nullptr, pick(2)); break;
            default:
                holder->transform()->localPosition = {value(static_cast<float>(pick(7))), 1.5f, 0.25f};
                holder->transform()->localScale = {value(1 + static_cast<float>(pick(3))), 2, 1};
                break;
        }
        for (int p = 0; p < 3; ++p) {
            const Vector3 screen{value(static_cast<float>(pick(1000))), static_cast<float>(pick(1500)), value(static_cast<float>(pick(20)))};
            const Vector3 steps = cam->ViewportToWorldPoint(cam->ScreenToViewportPoint(screen));
            ASSERT_TRUE(SameBits(cam->ScreenToWorldPoint(screen), steps)) << "step " << step;
            ASSERT_TRUE(SameBits(cam->ScreenToWorldPoint(screen, cam->pixelRect()), steps)) << "step " << step;
            ++compared;
        }
    }
    Screen::width = 750;
    Screen::height = 1334;
    EXPECT_EQ(compared, 15000);
}
