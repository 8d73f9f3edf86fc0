/*
 * Gives UI tests a ready scene: before each test a main camera and one camera canvas are made, and
 * helpers put rectangles, images and buttons on that canvas. Helpers take positions in canvas
 * units from the parent's centre, while HitName and Tap take canvas points and convert them with
 * ToScreen before raycasting or tapping.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/TestHarness.h"
#include "engine/ui/Button.h"
#include "engine/world/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

// A camera of the design's size (orthographic size 6.67, so one canvas unit is one screen pixel
// and 0.01 world units) with a camera canvas filling the 750 x 1334 screen.
class UiTest : public ::testing::Test {
protected:
    // Being a member, the harness exists before SetUp creates the first object and outlives the
    // test body.
    engine::TestHarness h;
    engine::Camera* camera = nullptr;
    engine::Canvas* canvas = nullptr;

    void SetUp() override {
        auto* cg = engine::GameObject::Create("Main Camera");
        cg->tag = "MainCamera";
        cg->transform()->localPosition = {0, 0, -10};
        camera = cg->AddComponent<engine::Camera>();
        // Half the view height: 2 * 6.67 = 13.34 world units over 1334 pixels gives 0.01 per
        // pixel.
        camera->orthographicSize = 6.67f;
        canvas = MakeCanvas("Canvas", engine::RenderMode::ScreenSpaceCamera, 0);
    }

    // Camera modes use `camera`, so it must be set first; an overlay canvas gets none. UpdateRoot
    // comes last so that it works from the final mode, order and camera.
    engine::Canvas* MakeCanvas(const std::string& name, engine::RenderMode mode, int order) {
        auto* go = engine::GameObject::Create(name);
        auto* c = go->AddComponent<engine::Canvas>();
        c->renderMode = mode;
        c->sortingOrder = order;
        c->SetWorldCamera(mode == engine::RenderMode::ScreenSpaceOverlay ? nullptr : camera);
        c->UpdateRoot();
        return c;
    }

    // A rectangle at `pos` (from its parent's centre) of `size`.
    static engine::RectTransform* MakeRect(const std::string& name, engine::GameObject* parent, engine::Vector2 pos,
                                       engine::Vector2 size) {
        auto* go = engine::GameObject::Create(name, parent->transform());
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->sizeDelta = size;
        rt->SetAnchoredPosition(pos);
        return rt;
    }
    static engine::Image* Box(const std::string& name, engine::GameObject* parent, engine::Vector2 pos, engine::Vector2 size) {
        return MakeRect(name, parent, pos, size)->gameObject()->AddComponent<engine::Image>();
    }
    // Needs the canvas from SetUp, unlike the static overload, which takes any parent.
    engine::Image* Box(const std::string& name, engine::Vector2 pos, engine::Vector2 size) {
        return Box(name, canvas->gameObject(), pos, size);
    }
    engine::Button* MakeButton(const std::string& name, engine::Vector2 pos, engine::Vector2 size, int* clicks) {
        auto* img = Box(name, pos, size);
        auto* b = img->gameObject()->AddComponent<engine::Button>();
        // The pointer is captured, not the count, so `clicks` must outlive the button's last
        // click.
        b->onClick.Add([clicks] { ++*clicks; });
        return b;
    }

    // Canvas point (from the screen's centre) to screen pixels.
    static engine::Vector2 ToScreen(engine::Vector2 p) { return {375 + p.x, 667 + p.y}; }
    // Answers an empty string when nothing is hit, so a test can compare a miss like a name. The
    // canvas point (0, 0) is raycast at pixel (375, 667).
    std::string HitName(engine::Vector2 canvasPoint) {
        auto hit = engine::EventSystem::Raycast(ToScreen(canvasPoint));
        return hit ? hit->gameObject->name : "";
    }
    void Tap(engine::Vector2 canvasPoint) { h.Tap(ToScreen(canvasPoint)); }
};
