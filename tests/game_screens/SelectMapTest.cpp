// The world map of the map scene, played with touches: walks, pans, zooms and taps.
#include <cmath>

#include "SelectFixture.h"
#include "engine/core/Input.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Tests of the map that mix real touches from the harness with direct calls to SelectMap. Area and
// walker positions are in the map's local space; touches need canvas points, which OnScreen works
// out from the map's present position and scale.
class SelectMapTest : public SelectFixture {
protected:
    // Opens the map with every area open and the walker on `area`.
    void OpenOn(int area) {
        // ClearAll opens every area and marks the challenge popup as seen. The saved previous area
        // is where the map puts the walker when it starts, so it has to be written in the setup.
        Open([area] {
            ClearAll();
            SaveDataManager::SaveToPrevArea(static_cast<uint8_t>(area));
        });
    }
    // Areas count from 1 and the list from 0: area 5 is entry 4. The result can be compared with
    // WalkerAt directly, as both are local to the map.
    Vector3 AreaPos(int area) const { return map->areaTapPoints[static_cast<size_t>(area - 1)]->transform()->localPosition; }
    // The player has zoomed out to half size with the map's centre on the screen's.
    void ZoomedOut() {
        // The map keeps its own scale beside the transform's, so both are set; with one alone the
        // two would disagree at the next zoom or limit check.
        map->currentScale = {0.5f, 0.5f, 1};
        map->transform()->localScale = {0.5f, 0.5f, 1};
        map->transform()->localPosition = {0, 0, 0};
    }
    // Each touch event gets its own step, so the map sees every move. The points are worked out
    // from the start and not from the last point, so rounding does not pile up and the last move
    // lands on `to`.
    void Drag(Vector2 from, Vector2 to, int steps) {
        h->TouchDown(ToScreen(from));
        h->Step();
        for (int i = 1; i <= steps; ++i) {
            h->TouchMove(ToScreen(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps))));
            h->Step();
        }
        h->TouchUp(ToScreen(to));
        h->Step();
    }
};

TEST_F(SelectMapTest, WalksFollowTheDrawnPathsForwardAndBackAndEndOnTheTargetArea) {
    struct Case {
        int from, to;
        bool walks;
        int maxArea;  // 8 unless the areas after it are closed
    };
    const Case cases[] = {
        {2, 5, true, 8},
        {5, 2, true, 8},
        {3, 3, false, 8},  // the same area
        {2, 5, false, 3},  // above the highest open area
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to) + " of " + std::to_string(c.maxArea));
        // Each case needs a fresh save: areas opened by an earlier case would otherwise stay open
        // and spoil the one with maxArea 3.
        Restart();
        Open([&] {
            // Clearing stage 5 of an area opens the next one, so a highest area of 3 means
            // clearing up to 2-5.
            if (c.maxArea == 8)
                ClearAll();
            else
                ClearUpTo(c.maxArea - 1, 5);
            SaveDataManager::SaveToPrevArea(static_cast<uint8_t>(c.from));
        });
        ASSERT_EQ(map->currentArea, c.from);
        ASSERT_EQ(map->maxArea, c.maxArea);
        if (c.walks) {
            // Each drawn path holds the area and three bends: the areas passed sit every fourth point.
            auto path = map->WalkPath(static_cast<uint8_t>(c.from), static_cast<uint8_t>(c.to));
            // Three legs of four points and the final area make 3 * 4 + 1 = 13. From 2 to 5 the
            // entries 0, 4, 8 and 12 are areas 2, 3, 4 and 5; on the way back the same entries are
            // 5, 4, 3 and 2.
            ASSERT_EQ(path.size(), 13u);
            int step = c.to > c.from ? 1 : -1;
            for (int k = 0; k <= 3; ++k) EXPECT_TRUE(Near(path[static_cast<size_t>(4 * k)], AreaPos(c.from + step * k))) << k;
        }
        map->MoveToArea(static_cast<uint8_t>(c.to));
        EXPECT_EQ(map->isFocusing, c.walks);
        // Long enough for the whole walk. A refused walk waits as long, so that a late start would
        // show.
        h->StepSeconds(1.2);
        EXPECT_EQ(map->currentArea, c.walks ? c.to : c.from);
        EXPECT_TRUE(Near(WalkerAt(), AreaPos(c.walks ? c.to : c.from)));
        EXPECT_EQ(map->isOpenAreaPop, c.walks);
        EXPECT_FALSE(map->isFocusing);
        EXPECT_EQ(panel->currentAreaNo, c.walks ? c.to : c.from);  // the panel followed the walk
        if (c.walks) {
            EXPECT_NEAR(map->currentScale.x, map->scaleMax, 1e-4);  // the follow zoom
        }
    }
}

TEST_F(SelectMapTest, AWalkAskedForDuringAWalkFinishesTheFirstOneAtOnce) {
    OpenOn(4);
    map->MoveToArea(5);
    // Ten steps are a third of a second, so the walker is still on its way when the second walk is
    // asked for.
    h->Step(10);
    ASSERT_FALSE(Near(WalkerAt(), AreaPos(5)));
    map->MoveToPrevArea();  // from area 5, where the first walk ends
    // No step lies between the call and these checks. The same call puts the walker on area 5,
    // opens the panel for that arrival and starts the walk back to 4, which is why both flags are
    // set at once.
    EXPECT_TRUE(Near(WalkerAt(), AreaPos(5)));
    EXPECT_TRUE(map->isOpenAreaPop);
    EXPECT_TRUE(map->isFocusing);
    h->StepSeconds(1.2);
    EXPECT_EQ(map->currentArea, 4);
    EXPECT_TRUE(Near(WalkerAt(), AreaPos(4)));
}

TEST_F(SelectMapTest, PanLimitsAreCorrectedForTheScreensAspect) {
    struct Case {
        int width, height;
        Vector2 min, max;
    };
    const Vector2 mn{-4, -5}, mx{4, 5};
    // A taller screen takes room from the vertical limits: 1 - 1334 / 1624 = 0.1786 of the 13.34
    // units of height is about 2.38, so -5 and 5 become about -2.62 and 2.62. The wide case
    // likewise loses 0.25 * 7.5 = 1.875 on each side in x.
    const float tall = (1 - (1334.0f / 750) / (1624.0f / 750)) * 13.34f;
    const float wide = (1 - (1334.0f / 1000) / (1334.0f / 750)) * 7.5f;
    const Case cases[] = {
        {750, 1334, mn, mx},
        {750, 1624, {mn.x, mn.y + tall}, {mx.x, mx.y - tall}},
        {1000, 1334, {mn.x + wide, mn.y}, {mx.x - wide, mx.y}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // AspectCorrect changes its first two arguments in place, so each case works on copies.
        Vector2 lo = mn, hi = mx;
        SelectMap::AspectCorrect(lo, hi, c.width, c.height);
        EXPECT_NEAR(lo.x, c.min.x, 1e-4);
        EXPECT_NEAR(lo.y, c.min.y, 1e-4);
        EXPECT_NEAR(hi.x, c.max.x, 1e-4);
        EXPECT_NEAR(hi.y, c.max.y, 1e-4);
    }

    // The limits scale with the map and widen with the room the zoom adds.
    OpenOn(4);
    map->currentScale = {0.5f, 0.5f, 1};
    map->adjustSize = {1, 2};
    // The pair tells whether the position lies outside the limits and, if so, the limit to use
    // instead. The added room is scaled along with the scroll limit: 0.5 * (scrollMax.x + 1).
    auto [limited, x] = map->isPosLimitX(100);
    EXPECT_TRUE(limited);
    EXPECT_FLOAT_EQ(x, 0.5f * (map->scrollMax.x + 1));
    auto [limitedY, y] = map->isPosLimitY(-100);
    EXPECT_TRUE(limitedY);
    EXPECT_FLOAT_EQ(y, 0.5f * (map->scrollMin.y - 2));
    EXPECT_FALSE(map->isPosLimitX(0).first);
}

TEST_F(SelectMapTest, AShortDragIsATapThatWalksToTheNearestAreaALongOnePansAndGlides) {
    OpenOn(4);
    ZoomedOut();
    Vector2 area5 = OnScreen(AreaPos(5));
    Drag(area5, area5 + Vector2{12, 8}, 2);  // 0.06 x 0.04 units: squared 0.0052
    EXPECT_EQ(map->currentArea, 5);
    EXPECT_TRUE(map->isFocusing);
    EXPECT_EQ(Plays("button_enter"), 1);
    h->StepSeconds(1.2);
    EXPECT_TRUE(Near(WalkerAt(), AreaPos(5)));

    // A longer drag over empty map moves the map, which glides on after the release.
    Restart();
    // The restart destroyed the old scene, so opening again is also what renews `map` and the
    // other pointers.
    OpenOn(4);
    ZoomedOut();
    Vector3 before = map->transform()->localPosition;
    Drag({-200, 300}, {-200, 180}, 4);  // 120 pixels down: 0.6 units
    EXPECT_EQ(map->currentArea, 4);
    Vector3 released = map->transform()->localPosition;
    // Four moves of 30 canvas units shift the map by 0.15 each, which makes 0.6. The step of the
    // release adds the last move once more as the first part of the glide, so the map ends 0.75
    // lower.
    EXPECT_NEAR(released.y - before.y, -0.6f - 0.15f, 0.01f);  // the drag and the first glide of its last step
    h->Step(30);
    Vector3 glided = map->transform()->localPosition;
    EXPECT_LT(glided.y, released.y - 0.05f);
    h->Step(60);
    EXPECT_NEAR(map->transform()->localPosition.y, glided.y, 1e-3);  // the glide has died out
    EXPECT_LT(map->inertia.y * map->inertia.y, 1e-6f);

    // Dragging far stops at the limit.
    Drag({-200, 300}, {-200, -250}, 6);
    // A second long drag pushes on even if the first one fell short of the limit, and the steps
    // after it let the glide end there.
    Drag({-200, 300}, {-200, -250}, 6);
    h->Step(60);
    EXPECT_FLOAT_EQ(map->transform()->localPosition.y, map->isPosLimitY(-1000).second);
}

TEST_F(SelectMapTest, AZoomSnapsToTwoDecimalsHalfToEven) {
    struct Case {
        float scale, snapped;
    };
    // 0.625, 0.875 and 1.125 are exact in binary, so they are true ties: 62.5 goes to 62, 87.5 to
    // 88 and 112.5 to 112. 0.3751 is no tie and rounds up as usual, and 1.2 must come back
    // unchanged.
    for (const Case& c : {Case{0.625f, 0.62f}, Case{0.875f, 0.88f}, Case{1.125f, 1.12f}, Case{0.3751f, 0.38f},
                          Case{1.2f, 1.2f}}) {
        SCOPED_TRACE(c.scale);
        EXPECT_FLOAT_EQ(SelectMap::RoundScale(c.scale), c.snapped);
    }
}

TEST_F(SelectMapTest, APinchZoomsAboutTheFocusPointWithinItsLimitsAndSnapsWhenItSettles) {
    OpenOn(4);
    engine::Transform* focus = map->zurePoint->transform();
    // Scaling alone would move this point on the screen; the zoom has to shift the map as well to
    // hold it in place.
    Vector3 focusOnScreen = focus->position();
    h->TouchDown(ToScreen({0, -100}), 0);
    h->TouchDown(ToScreen({0, 100}), 1);
    h->Step();
    auto spread = [&](float half) {
        h->TouchMove(ToScreen({0, -half}), 0);
        h->TouchMove(ToScreen({0, half}), 1);
        h->Step();
    };
    // The fingers start 200 pixels apart and are now 300 apart, so 100 pixels give 0.025.
    spread(150);  // 100 pixels wider than at the start: +0.025
    EXPECT_NEAR(map->currentScale.x, 1.025f, 1e-4);
    EXPECT_TRUE(Near(focus->position(), focusOnScreen));
    // The fingers part by just 40 pixels more, worth 0.01 if counted once. Reaching 1.2 shows that
    // a spread that is held goes on zooming step after step until the limit.
    for (int i = 0; i < 20; ++i) spread(150 + static_cast<float>(i + 1));
    EXPECT_FLOAT_EQ(map->currentScale.x, 1.2f);
    EXPECT_FLOAT_EQ(map->transform()->localScale.y, 1.2f);
    // Pinching in ends at the smallest scale.
    for (int i = 0; i < 40; ++i) spread(60 - static_cast<float>(i));
    // The distance shrinks from 120 to 42 pixels, well below the 200 at the start.
    EXPECT_FLOAT_EQ(map->currentScale.x, 0.3f);
    h->TouchUp(ToScreen({0, -20}), 0);
    h->TouchUp(ToScreen({0, 20}), 1);
    h->Step(120);
    EXPECT_EQ(map->zoomSlide, 0.0f);
    // A settled scale equals its own rounded value, which is how the snap is seen without knowing
    // where the zoom came to rest.
    EXPECT_FLOAT_EQ(map->currentScale.x, SelectMap::RoundScale(map->currentScale.x));
    EXPECT_GE(map->currentScale.x, 0.3f);
    EXPECT_LE(map->currentScale.x, 1.2f);
}

TEST_F(SelectMapTest, AWalkHoldsAtMostNinetyNinePointsALongerScenePathIsCutWithAnError) {
    Open([] {
        ClearAll();
        // The fixture's `map` is set after this setup has run, so the map is looked up here. The
        // points must be added now for the scene's start to meet them.
        auto* m = engine::FindObjectOfType<SelectMap>(true);
        for (int i = 0; i < 120; ++i) {
            auto* p = engine::GameObject::Create("Extra" + std::to_string(i), m->transform());
            p->transform()->localPosition = {-3.5f + 0.01f * static_cast<float>(i), -9.0f, 0};
            m->point1.emplace_back(p->transform());
        }
    });
    EXPECT_TRUE(h->HasLog(engine::LogLevel::Error, "scene data error"));
    auto path = map->WalkPath(1, 8);
    EXPECT_LE(path.size(), SelectMap::WALK_POINT_MAX);
    ASSERT_FALSE(path.empty());
    // The cut must not cost the end point: the last entry is still area 8, entry 7 of the main
    // points, so the walker lands exactly on it.
    EXPECT_TRUE(Near(path.back(), map->areaMainPoint[7]));
    map->MoveToArea(8);
    h->StepSeconds(1.2);
    EXPECT_EQ(map->currentArea, 8);
    EXPECT_TRUE(Near(WalkerAt(), map->areaMainPoint[7]));
}

TEST_F(SelectMapTest, ASavedAreaThatIsNotOpenShowsAreaOne) {
    Open([] {
        ClearUpTo(1, 5);  // areas 1 and 2 open
        SaveDataManager::SaveToPrevArea(6);
    });
    // The fallback is area 1 and not the highest open area, which would be 2, and the panel has to
    // agree with the map.
    EXPECT_EQ(map->currentArea, 1);
    EXPECT_EQ(panel->currentAreaNo, 1);
    EXPECT_TRUE(h->HasLog("saved area 6 is not open"));
}

}  // namespace
