#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/SpriteAnimationPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector.h"
#include "engine/world/BoxCollider2D.h"
#include "game/common/sound/SoundMain.h"
#include "game/common/state/Constants.h"
#include "game/common/widgets/BoxCollision2D.h"

// The world map: one picture of the eight areas that the player drags, pinches and taps. The
// walker (a demon lord figure) stands on the current area and walks along the drawn paths to
// the area tapped or stepped to; while it walks the map zooms in and follows it. A newly
// reached area is opened by looking at its bridge, building it, and walking over.
//
// Pinch, wheel, drag and tap are read on each frame, the area opening and the follow zoom run
// on each fixed step, the walk and the camera moves are tweens in seconds. The map object
// carries this component; its press, drag and release events are bound to OnMapTap,
// SwipeMove and OnMapTapOut.
class SelectMap : public engine::Component {
public:
    enum class AreaOpenStat : uint8_t {
        None = 0,
        Reserve = 1,
        BridgeFocus = 2,
        BridgeFocusEnd = 3,
        Animing = 4,
        MaouFocus = 5,
        MaouFocusEnd = 6,
        MaouMove = 7,
        End = 8,
    };
    // The longest walk: every point of the paths of areas 1 to 7 and area 8's position.
    static constexpr size_t WALK_POINT_MAX = 99;

    uint8_t currentArea = 1;
    uint8_t maxArea = 1;
    engine::Ref<engine::GameObject> moveCharacter;
    // point1 .. point7: the path from area a towards area a + 1, its first point area a's own
    // position; point8: area 8's position (its first point only).
    std::vector<engine::Ref<engine::Transform>> point1, point2, point3, point4, point5, point6, point7, point8, point9;
    std::vector<engine::Ref<BoxCollision2D>> areaTapPoints;
    std::vector<engine::Vector3> areaMainPoint;
    std::vector<std::vector<engine::Vector3>> areaPoints;
    std::vector<int> areaLength;
    engine::Vector2 scrollMin{0, 0}, scrollMax{0, 0};
    engine::Vector3 currentScale{1, 1, 1};
    engine::Vector2 adjustSize{0, 0};
    engine::Ref<engine::GameObject> zurePoint;
    engine::Ref<engine::BoxCollider2D> mapPic;
    // Indexed by area (entry 0 unused): bridge a joins area a to area a + 1.
    std::vector<engine::Ref<engine::SpriteAnimationPlayer>> bridgeAnims;
    engine::Ref<SoundMain> soundM;
    engine::Vector2 startBounds{0, 0};
    bool _isActive = true;
    bool isOpenAreaPop = false;
    bool isAreaChange = false;
    bool isFocusing = false;
    AreaOpenStat areaOpenStat = AreaOpenStat::None;
    float areaOpenWait = 0;
    bool isNoTouch = false;
    uint8_t ALL_AREA = Constants::AREA_MAX;
    engine::Ref<engine::SpriteAnimationPlayer> currentBridgeAnim;
    int nextArea = 0;
    bool isAreaChangeTap = false;
    std::string skipTweenID = "selectMove";
    engine::Vector2 tapMove{0, 0}, tapStart{0, 0};
    engine::Vector2 inertia{0, 0};
    static constexpr float ZOOM_SPEED = 0.1f;
    float backDist = 0;
    float zoomMin = -2, zoomMax = 2;
    float scaleMin = 0.3f, scaleMax = 1.2f;
    engine::Vector2 zoomStartPos{0, 0};
    float focusScale = 0;
    float zoomSlide = 0;
    float prevMouseMoveValue = 0;
    bool isMapTap = false;

    bool isActive() const { return _isActive; }
    void SetisActive(bool value);

    void OpenAreaAnim(int setArea);
    void MoveToArea(uint8_t nextArea);
    // Bound to the map's pointer events.
    void OnMapTap();
    void SwipeMove();
    void OnMapTapOut();
    // Bound to the area arrows.
    void MoveToNextArea();
    void MoveToPrevArea();
    void OnMoveToArea(uint8_t stage);

    bool GetisFocusing() const { return isFocusing; }
    bool isBridgeAnimEnd() const { return areaOpenStat == AreaOpenStat::End; }
    bool isBridgeAnimMaouMove() const { return areaOpenStat == AreaOpenStat::MaouMove; }
    float GetPrevMouseMoveValue() const { return prevMouseMoveValue; }
    void OpenAreaAnimEnd();
    void mapSwipe() {}
    void TriggerStage() {}

    // The points a walk from area `from` to area `to` follows, in the map's local space.
    std::vector<engine::Vector3> WalkPath(uint8_t from, uint8_t to) const;

    // Pan limits: whether the value was limited, and the resulting value.
    std::pair<bool, float> isPosLimitX(float scrollPosX) const;
    std::pair<bool, float> isPosLimitY(float scrollPosY) const;

    // The scale rounded to two decimals, a hundredfold value exactly halfway going to the even one.
    static float RoundScale(float scale);
    // The pan limits after the correction for a screen of `width` x `height` pixels.
    static void AspectCorrect(engine::Vector2& min, engine::Vector2& max, int width, int height);

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    std::vector<engine::Ref<engine::Transform>>* PointList(int area);
    engine::Vector2 PointerPosition() const;
    engine::Vector2 PointerWorld() const;
    engine::Vector3 ClampPosition(engine::Vector3 pos) const;
    void FocusFollowMap();
    void ApplyScale();
    void RenewAdjustSize();
    void CenterOnFocus();
    void FocusMapMove(float seconds, AreaOpenStat arrived, float wait);
    bool BridgeHasPlays() const;
};
