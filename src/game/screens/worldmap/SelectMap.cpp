/*
 * Scrolls and zooms the world map and walks a figure between areas. Start turns the scene's points
 * into map-local paths, which WalkPath joins for MoveToArea. The map's position, currentScale and
 * zurePoint have to agree, as zurePoint is the map-local point at the view's centre: user input
 * moves the map and then the point, while a walk moves the point and then the map. isFocusing
 * switches between the two, stopping Update while FixedUpdate steers. The opening of an area is a
 * state machine in areaOpenStat, advanced by FixedUpdate and by tween completions.
 */
#include "game/screens/worldmap/SelectMap.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/world/Camera.h"
#include "game/common/state/Main.h"
#include "game/common/state/SaveDataManager.h"
#include "game/common/util/KUtil.h"
#include "engine/core/Log.h"

using engine::Tweens;
using engine::Vector2;
using engine::Vector3;

namespace {

// Pointer travel to map position: a move of 100 shifts the map by 0.5.
constexpr float kDragFactor = 0.005f;
// Measured in the scaled units of tapMove, so 0.02 stands for a pointer travel of 4; beyond that a
// press counts as a drag.
constexpr float kTapLimit = 0.02f;

// Clearing an area's last stage is what shows its bridge in Start and lets OnMoveToArea go on to
// the next area.
bool StageFiveCleared(int area) {
    return SaveDataManager::LoadToClearStage(static_cast<uint8_t>(area), Constants::STAGE_PER_AREA) !=
           Constants::ClearStat::None;
}

}  // namespace

void SelectMap::SetisActive(bool value) {
    // Only the change from off to on resets the drag origin. Without it the next swipe would jump
    // by the pointer's whole travel while the map was inactive.
    if (!_isActive && value) {
        tapStart = PointerPosition();
        tapMove = {0, 0};
    }
    _isActive = value;
}

std::vector<engine::Ref<engine::Transform>>* SelectMap::PointList(int area) {
    switch (area) {
        case 1: return &point1;
        case 2: return &point2;
        case 3: return &point3;
        case 4: return &point4;
        case 5: return &point5;
        case 6: return &point6;
        case 7: return &point7;
        case 8: return &point8;
        default: return nullptr;
    }
}

Vector2 SelectMap::PointerPosition() const { return engine::Input::mousePosition(); }

Vector2 SelectMap::PointerWorld() const {
    engine::Camera* cam = engine::Camera::main();
    Vector2 p = PointerPosition();
    if (!cam) return p;
    Vector3 w = cam->ScreenToWorldPoint({p.x, p.y, 0});
    return {w.x, w.y};
}

// Narrows the scroll range, in place, on the axis where the screen is relatively longer than the
// target. With a target ratio t of 1.5, a screen ratio s of 2 and a target height of 900, (1 -
// 0.75) * 900 / 100 takes 2.25 off both vertical ends. Equal ratios change nothing. A second call
// would narrow the same values again.
void SelectMap::AspectCorrect(Vector2& min, Vector2& max, int width, int height) {
    if (width <= 0 || height <= 0) return;
    const float t = Main::TargetSize.y / Main::TargetSize.x;
    const float s = static_cast<float>(height) / static_cast<float>(width);
    if (s > t) {
        float d = (1 - t / s) * Main::TargetSize.y / 100;
        max.y -= d;
        min.y += d;
    } else if (s < t) {
        float d = (1 - s / t) * Main::TargetSize.x / 100;
        max.x -= d;
        min.x += d;
    }
}

// Rounds to two decimals, 1.234 to 1.23.
float SelectMap::RoundScale(float scale) {
    return static_cast<float>(std::nearbyint(static_cast<double>(scale) * 100.0) / 100.0);
}

void SelectMap::Start() {
    maxArea = SaveDataManager::LoadToMaxArea();
    // Both saved numbers are brought into range first, because currentArea - 1 is used as an index
    // further down.
    if (maxArea < 1 || maxArea > ALL_AREA) maxArea = 1;
    currentArea = SaveDataManager::LoadToPrevArea();
    if (currentArea < 1 || currentArea > maxArea) {
        engine::Log::Warning("SelectMap: saved area " + std::to_string(currentArea) + " is not open; area 1 is shown");
        currentArea = 1;
    }

    // Paths in the map's local space. The walk of every path joined is bounded; a scene with
    // more points is cut there.
    engine::Transform* map = transform();
    // areaPoints and areaLength are indexed by the area number, with slot 0 unused; areaMainPoint
    // is indexed by the number minus 1.
    areaPoints.assign(ALL_AREA + 1, {});
    areaLength.assign(Constants::AREA_MAX + 1, 0);
    areaMainPoint.assign(ALL_AREA, Vector3{0, 0, 0});
    size_t total = 0;
    for (int a = 1; a <= ALL_AREA; ++a) {
        auto* list = PointList(a);
        std::vector<Vector3>& path = areaPoints[static_cast<size_t>(a)];
        if (list) {
            for (const auto& p : *list) {
                if (!p) continue;
                // The total runs across the areas, so once it is reached, later areas get no
                // points either and take the fallback below.
                if (total >= WALK_POINT_MAX) {
                    engine::Log::Error("SelectMap: scene data error: the walk paths hold more than " +
                               std::to_string(WALK_POINT_MAX) + " points; area " + std::to_string(a) +
                               "'s path is cut");
                    break;
                }
                // Stored relative to the map, so the points stay valid while the map scrolls and
                // scales.
                path.push_back(map->InverseTransformPoint(p->position()));
                ++total;
                if (a == ALL_AREA) break;  // area 8: its position only
            }
        }
        if (path.empty()) {
            engine::Log::Error("SelectMap: scene data error: area " + std::to_string(a) + " has no position");
            // No path may stay empty, since front() below and back() for the next area depend on
            // it. An area without points lands on the last point of the area before it.
            path.push_back(a > 1 ? areaPoints[static_cast<size_t>(a - 1)].back() : Vector3{0, 0, 0});
        }
        areaLength[static_cast<size_t>(a)] = static_cast<int>(path.size());
        areaMainPoint[static_cast<size_t>(a - 1)] = path.front();
    }

    for (int a = 1; a < ALL_AREA; ++a) {
        // Slot a holds the bridge that appears once area a's last stage is cleared; slot 0 is not
        // read.
        if (static_cast<size_t>(a) < bridgeAnims.size() && bridgeAnims[static_cast<size_t>(a)])
            bridgeAnims[static_cast<size_t>(a)]->gameObject()->SetActive(StageFiveCleared(a));
    }

    currentScale = map->localScale;
    if (mapPic) {
        Vector3 s = mapPic->bounds().size;
        // The picture's size before any zoom is the base from which RenewAdjustSize measures
        // growth.
        startBounds = {s.x, s.y};
    }
    // Has to come before the clamp below, which reads these limits.
    AspectCorrect(scrollMin, scrollMax, engine::Screen::width, engine::Screen::height);

    Vector3 pos = ClampPosition(map->localPosition);
    pos.z = 0;
    map->localPosition = pos;
    if (zurePoint) zurePoint->SetActive(KUtil::isWindowsEditor());

    Vector3 here = areaMainPoint[currentArea - 1u];
    if (moveCharacter) moveCharacter->transform()->localPosition = here;
    if (zurePoint) zurePoint->transform()->localPosition = here;
    // Replaces the clamped x and y when a focus point exists; without one the clamped position
    // stands.
    CenterOnFocus();
}

// Returns whether the limit was passed, and the value to use. The limits grow with the scale: at
// scale 1.5, scrollMax.x 4 and adjustSize.x 1 the upper one is 1.5 * 5 = 7.5. A value exactly on a
// limit does not count as limited.
std::pair<bool, float> SelectMap::isPosLimitX(float x) const {
    float hi = currentScale.x * (scrollMax.x + adjustSize.x);
    float lo = currentScale.x * (scrollMin.x - adjustSize.x);
    if (x > hi) return {true, hi};
    if (x < lo) return {true, lo};
    return {false, x};
}

// The x scale serves here as well, since ApplyScale copies it to y.
std::pair<bool, float> SelectMap::isPosLimitY(float y) const {
    float hi = currentScale.x * (scrollMax.y + adjustSize.y);
    float lo = currentScale.x * (scrollMin.y - adjustSize.y);
    if (y > hi) return {true, hi};
    if (y < lo) return {true, lo};
    return {false, y};
}

Vector3 SelectMap::ClampPosition(Vector3 pos) const {
    pos.x = isPosLimitX(pos.x).second;
    pos.y = isPosLimitY(pos.y).second;
    return pos;
}

// The inverse of CenterOnFocus: a map at (-3, 2) with scale 2 puts the focus at (1.5, -1). A zero
// scale is replaced by 1 to avoid the division by zero.
void SelectMap::FocusFollowMap() {
    if (!zurePoint) return;
    Vector3 p = transform()->localPosition;
    float sx = currentScale.x != 0 ? currentScale.x : 1;
    float sy = currentScale.y != 0 ? currentScale.y : 1;
    zurePoint->transform()->localPosition = {-p.x / sx, -p.y / sy, 0};
}

void SelectMap::ApplyScale() {
    currentScale.y = currentScale.x;
    transform()->localScale = {currentScale.x, currentScale.y, transform()->localScale.z};
}

// A quarter of the picture's growth since Start widens the scroll limits: a width grown from 10 to
// 14 gives 1. Call it after ApplyScale, or it measures the old size.
void SelectMap::RenewAdjustSize() {
    if (!mapPic) return;
    Vector3 s = mapPic->bounds().size;
    adjustSize = (Vector2{s.x, s.y} - startBounds) * 0.25f;
}

// Places the map so that the focus falls on the parent's origin. There is no clamp here, so a walk
// may centre a point that dragging could not reach.
void SelectMap::CenterOnFocus() {
    if (!zurePoint) return;
    Vector3 f = zurePoint->transform()->localPosition;
    transform()->localPosition = {-currentScale.x * f.x, -currentScale.x * f.y, -currentScale.x * f.z};
}

void SelectMap::Update() {
    if (isFocusing || !_isActive) return;
    engine::Transform* map = transform();

    float a = 0;
    bool zoomRead = true;
    if (engine::Input::touchCount() == 2) {
        engine::Touch t0 = engine::Input::GetTouch(0), t1 = engine::Input::GetTouch(1);
        float dist = Vector2::Distance(t0.position, t1.position);
        // The distance is recorded when the second finger lands and not renewed afterwards, so the
        // zoom speed depends on the spread since then, not on the change since the last frame.
        if (t1.phase == engine::TouchPhase::Began) {
            backDist = dist;
        } else if (t0.phase == engine::TouchPhase::Moved && t1.phase == engine::TouchPhase::Moved) {
            // A spread of 200 gives 0.2, if zoomMin and zoomMax allow it, and a quarter of that,
            // 0.05, is added to the scale in this frame.
            float d = std::clamp((dist - backDist) / 1000.0f, zoomMin, zoomMax);
            if (d != 0) {
                a = d * 0.25f;
                zoomSlide = a * 0.3f;
            }
        } else {
            zoomRead = false;
        }
    } else if (float w = engine::Input::mouseScrollDelta().y; w != 0) {
        a = w * ZOOM_SPEED;
        zoomSlide = a * 0.3f;
    } else if (zoomSlide != 0) {
        // With no zoom input the zoom coasts on: a slide of 0.03 adds 0.024, then 0.0192, until it
        // falls to 0.001 and is ended below.
        zoomSlide *= 0.8f;
        a = zoomSlide;
    }

    if (zoomRead && a != 0) {
        // Scaling moves the focus point in the world. Its position is taken before and after, and
        // the map is shifted by the difference, so the view's centre stays put.
        Vector3 focusBefore = zurePoint ? zurePoint->transform()->position() : Vector3{0, 0, 0};
        currentScale.x += a;
        if (std::fabs(zoomSlide) <= 0.001f) {
            zoomSlide = 0;
            currentScale.x = RoundScale(currentScale.x);
        }
        currentScale.x = std::clamp(currentScale.x, scaleMin, scaleMax);
        ApplyScale();
        if (zurePoint) {
            Vector3 focusAfter = zurePoint->transform()->position();
            Vector3 p = map->localPosition + (focusBefore - focusAfter);
            p.z = 0;
            map->localPosition = p;
        }
        // The order matters: the clamp needs the growth at the new scale, and the focus must
        // follow the position after the clamp.
        RenewAdjustSize();
        map->localPosition = ClampPosition(map->localPosition);
        FocusFollowMap();
    }

    // The last drag step carries on after release and decays.
    if (!isMapTap && inertia.x * inertia.x + inertia.y * inertia.y >= 1e-10f) {
        Vector3 p = map->localPosition;
        if (inertia.x != 0) {
            auto [limited, x] = isPosLimitX(p.x + inertia.x);
            p.x = x;
            // An axis that meets its limit stops, while the other one may glide on.
            if (limited) inertia.x = 0;
        }
        if (inertia.y != 0) {
            auto [limited, y] = isPosLimitY(p.y + inertia.y);
            p.y = y;
            if (limited) inertia.y = 0;
        }
        map->localPosition = p;
        FocusFollowMap();
        inertia = inertia * 0.8f;
    }
}

void SelectMap::SwipeMove() {
    if (isNoTouch) return;
    // Two fingers mean a zoom, which Update handles, so they must not drag the map as well.
    if (engine::Input::touchCount() > 1 && !KUtil::isPC()) return;
    Vector2 pointer = PointerPosition();
    Vector2 step = (pointer - tapStart) * kDragFactor;
    // The origin follows the pointer, so each call applies just the newest step, while tapMove
    // sums the steps for the tap test in OnMapTapOut.
    tapStart = pointer;
    tapMove += step;
    Vector3 p = transform()->localPosition;
    auto [limX, x] = isPosLimitX(p.x + step.x);
    auto [limY, y] = isPosLimitY(p.y + step.y);
    transform()->localPosition = {x, y, p.z};
    FocusFollowMap();
    // Left for Update to continue after release; a limited axis starts with none.
    inertia = {limX ? 0 : step.x, limY ? 0 : step.y};
}

void SelectMap::OnMapTap() {
    if (isNoTouch) return;
    // Holds back the glide in Update until OnMapTapOut clears it.
    isMapTap = true;
    if (engine::Input::touchCount() <= 1 || KUtil::isPC()) {
        tapStart = PointerPosition();
        tapMove = {0, 0};
        prevMouseMoveValue = 0;
    }
}

void SelectMap::OnMapTapOut() {
    if (!isMapTap || isNoTouch) return;
    prevMouseMoveValue = KUtil::Sqrt(tapMove.x, tapMove.y);
    if (prevMouseMoveValue <= kTapLimit && _isActive) {
        Vector2 point = PointerWorld();
        float nearest = 999999;
        int hit = -1;
        for (size_t i = 0; i < areaTapPoints.size(); ++i) {
            if (!areaTapPoints[i]) continue;
            float d = areaTapPoints[i]->GetDistance(point);
            if (d < nearest) {
                nearest = d;
                hit = static_cast<int>(i);
            }
        }
        // Only the nearest point is tested for a hit; if the tap lies outside it, no other point
        // is tried.
        if (hit >= 0 && areaTapPoints[static_cast<size_t>(hit)]->isCheckToPoint(point, {currentScale.x, currentScale.y})) {
            uint8_t before = currentArea;
            MoveToArea(static_cast<uint8_t>(hit + 1));
            // MoveToArea returns silently for the current or a closed area, so a changed
            // currentArea is the sign that a walk began and the sound is due.
            if (currentArea != before && soundM) soundM->SEUI_MAP_Scene_Change();
        }
    }
    prevMouseMoveValue = 0;
    isMapTap = false;
}

// From 2 to 4 the path is the points of areas 2 and 3, then the main point of 4. From 4 to 2 it is
// the main point of 4, then the points of 3 and 2 backwards, ending on the first point of 2.
// Numbers out of range, or a call before Start has built the paths, give an empty path.
std::vector<Vector3> SelectMap::WalkPath(uint8_t from, uint8_t to) const {
    std::vector<Vector3> path;
    if (from < 1 || to < 1 || from > ALL_AREA || to > ALL_AREA || areaPoints.size() <= ALL_AREA) return path;
    if (from < to) {
        for (int a = from; a < to; ++a)
            for (const Vector3& p : areaPoints[static_cast<size_t>(a)]) path.push_back(p);
        path.push_back(areaMainPoint[to - 1u]);
    } else {
        path.push_back(areaMainPoint[from - 1u]);
        for (int a = from - 1; a >= to; --a) {
            const auto& ps = areaPoints[static_cast<size_t>(a)];
            for (auto it = ps.rbegin(); it != ps.rend(); ++it) path.push_back(*it);
        }
    }
    if (path.size() > WALK_POINT_MAX) {
        engine::Log::Error("SelectMap: scene data error: a walk of " + std::to_string(path.size()) + " points is cut to " +
                           std::to_string(WALK_POINT_MAX));
        path.resize(WALK_POINT_MAX);
        // Cutting drops the end of the walk, so the last kept point is overwritten with the target
        // to finish in the right area.
        path.back() = areaMainPoint[to - 1u];
    }
    return path;
}

void SelectMap::MoveToArea(uint8_t next) {
    if (next == currentArea || next > maxArea || next < 1 || !moveCharacter) return;
    engine::Transform* walker = moveCharacter->transform();
    if (Tweens::IsTweening(walker)) {
        // The old walk is completed before it is killed. Its completion handler clears isFocusing,
        // so it has to run before the flag is set below.
        Tweens::CompleteById(skipTweenID);
        Tweens::KillById(skipTweenID);
    }
    // A leftover slide would otherwise resume when Update takes over again after the walk.
    zoomSlide = 0;
    isAreaChange = true;
    isFocusing = true;

    std::vector<Vector3> path = WalkPath(currentArea, next);
    // The tween starts from where the walker stands; leading points on that spot add nothing.
    Vector3 here = walker->localPosition;
    while (path.size() > 1 && Vector3::Distance(path.front(), here) < 1e-5f) path.erase(path.begin());

    struct Walk {
        int startX;
        bool facingRight;
        Vector3 rightScale, leftScale;
    };
    // Shared with the update callback, which runs after this method has returned.
    auto walk = std::make_shared<Walk>();
    Vector3 s = walker->localScale;
    walk->facingRight = s.x >= 0;
    // A positive x scale means facing right. Building both from the absolute value gives the same
    // pair whichever way the figure faces now.
    walk->rightScale = {std::fabs(s.x), s.y, s.z};
    walk->leftScale = {-std::fabs(s.x), s.y, s.z};
    // Facing is judged against the walk's start in whole units, not against the previous frame:
    // from 10.7 the start is 10, and a left-facing figure turns right on reaching 11.
    walk->startX = static_cast<int>(here.x);

    // The callbacks hold references and test them, since the objects may be gone by the time the
    // tween calls back.
    engine::Ref<SelectMap> self(this);
    engine::Ref<engine::Transform> walkerRef(walker);
    Tweens::Path(walker, path, 1, engine::PathSpace::Local, 10)
        .SetEase(engine::Ease::Linear)
        .SetId(skipTweenID)
        .OnUpdate([walkerRef, walk] {
            engine::Transform* w = walkerRef.get();
            if (!w) return;
            int x = static_cast<int>(w->localPosition.x);
            if (x > walk->startX && !walk->facingRight) {
                walk->facingRight = true;
                w->localScale = walk->rightScale;
            } else if (x < walk->startX && walk->facingRight) {
                walk->facingRight = false;
                w->localScale = walk->leftScale;
            }
        })
        .OnComplete([self] {
            SelectMap* m = self.get();
            if (!m) return;
            m->isOpenAreaPop = true;
            m->isFocusing = false;
            // The walk is the last step of an area's opening; an ordinary walk leaves the state as
            // it is.
            if (m->areaOpenStat == AreaOpenStat::MaouMove) m->areaOpenStat = AreaOpenStat::End;
        });
    // The same id and duration as the walk, so skipping ends both. The focus glides straight to
    // the target while the figure follows the path, and FixedUpdate keeps the map centred on the
    // focus.
    if (zurePoint) Tweens::MoveLocal(zurePoint->transform(), areaMainPoint[next - 1u], 1).SetId(skipTweenID);

    currentScale = transform()->localScale;
    currentArea = next;
    // Scale added per fixed step, so that scaleMax is reached after half of Main::fps steps: from
    // 1.0 to 2.5 at 60 fps, 1.5 / 30 = 0.05.
    focusScale = (scaleMax - currentScale.x) / (static_cast<float>(Main::fps) * 0.5f);
}

void SelectMap::MoveToNextArea() {
    if (currentArea + 1 > maxArea) return;
    MoveToArea(static_cast<uint8_t>(currentArea + 1));
    isAreaChangeTap = true;
}

void SelectMap::MoveToPrevArea() {
    if (currentArea <= 1) return;
    MoveToArea(static_cast<uint8_t>(currentArea - 1));
    isAreaChangeTap = true;
}

// The argument is used as an area number. Area 1 needs no cleared stage, and MoveToArea still
// applies its own maxArea check.
void SelectMap::OnMoveToArea(uint8_t stage) {
    if (isNoTouch) return;
    if (stage < 2 || StageFiveCleared(stage - 1)) MoveToArea(stage);
}

// Lifts the lock set by OpenAreaAnim; until then taps, drags and OnMoveToArea are ignored.
void SelectMap::OpenAreaAnimEnd() {
    isNoTouch = false;
    areaOpenStat = AreaOpenStat::None;
}

// setArea picks the bridge and setArea + 1 is where the walk will go, so the last area is refused.
// This only arms the sequence; FixedUpdate runs it after the one-second wait.
void SelectMap::OpenAreaAnim(int setArea) {
    if (setArea < 1 || setArea >= ALL_AREA) {
        engine::Log::Warning("SelectMap: no area opens after area " + std::to_string(setArea));
        return;
    }
    areaOpenStat = AreaOpenStat::Reserve;
    currentBridgeAnim = static_cast<size_t>(setArea) < bridgeAnims.size() ? bridgeAnims[static_cast<size_t>(setArea)]
                                                                          : engine::Ref<engine::SpriteAnimationPlayer>();
    if (currentBridgeAnim) {
        currentBridgeAnim->Play(0, 1);
        currentBridgeAnim->Stop();
    }
    isNoTouch = true;
    nextArea = setArea + 1;
    areaOpenWait = 1;
}

// A missing bridge counts as finished, so it does not hold up the steps that wait for the
// animation.
bool SelectMap::BridgeHasPlays() const { return currentBridgeAnim && currentBridgeAnim->RemainingPlays() >= 0; }

// Slides the map until the focus is centred, then enters the given state. The target is read once
// at the start, so zurePoint must be placed before the call. The wait is stored along with the
// state, for the case that counts it down.
void SelectMap::FocusMapMove(float seconds, AreaOpenStat arrived, float wait) {
    if (!zurePoint) return;
    Vector3 f = zurePoint->transform()->localPosition;
    engine::Ref<SelectMap> self(this);
    Tweens::MoveLocal(transform(), {-currentScale.x * f.x, -currentScale.x * f.y, transform()->localPosition.z}, seconds)
        .OnComplete([self, arrived, wait] {
            if (SelectMap* m = self.get()) {
                m->areaOpenWait = wait;
                m->areaOpenStat = arrived;
            }
        });
}

void SelectMap::FixedUpdate() {
    if (isFocusing) {
        // Zooms in while the focus travels. The new scale has to be set before CenterOnFocus,
        // which multiplies by it.
        currentScale.x = std::min(scaleMax, currentScale.x + focusScale);
        ApplyScale();
        RenewAdjustSize();
        CenterOnFocus();
    }

    const float dt = engine::Time::deltaTime;
    switch (areaOpenStat) {
        case AreaOpenStat::Reserve:
            areaOpenWait -= dt;
            if (areaOpenWait <= 0) {
                // This state has no case here, so the countdown cannot start a second slide; the
                // tween's completion moves the sequence on.
                areaOpenStat = AreaOpenStat::BridgeFocus;
                if (zurePoint && currentBridgeAnim)
                    zurePoint->transform()->localPosition =
                        transform()->InverseTransformPoint(currentBridgeAnim->transform()->position());
                FocusMapMove(0.5f, AreaOpenStat::BridgeFocusEnd, 0.2f);
            }
            break;
        case AreaOpenStat::BridgeFocusEnd:
            areaOpenWait -= dt;
            if (areaOpenWait <= 0) {
                if (soundM) soundM->SEMapBridgeMaking();
                areaOpenStat = AreaOpenStat::Animing;
                if (currentBridgeAnim) {
                    // Start may have hidden the bridge, so it is shown before it plays.
                    currentBridgeAnim->gameObject()->SetActive(true);
                    currentBridgeAnim->Play(0, 1);
                }
            }
            break;
        case AreaOpenStat::Animing:
            if (!BridgeHasPlays()) {
                areaOpenStat = AreaOpenStat::MaouFocus;
                // currentArea is still the old area here, so the view returns to the waiting
                // figure before it walks.
                if (zurePoint) zurePoint->transform()->localPosition = areaMainPoint[currentArea - 1u];
                FocusMapMove(0.5f, AreaOpenStat::MaouFocusEnd, 0);
            }
            break;
        case AreaOpenStat::MaouFocusEnd:
            if (!BridgeHasPlays()) {
                // Set before the walk begins, because its completion turns only this state into
                // End. MoveToArea refuses an area above maxArea, so maxArea must have been raised
                // by now.
                areaOpenStat = AreaOpenStat::MaouMove;
                MoveToArea(static_cast<uint8_t>(nextArea));
            }
            break;
        default:
            break;
    }
}
