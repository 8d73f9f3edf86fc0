#pragma once
#include <cstdint>
#include <vector>

#include "engine/anim/SpriteAnimationPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/ui/Image.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/ui/Text.h"

// The opening and closing shared by the game's popups: the popup object grows from zero with
// an overshoot while its parts fade in to their authored opacity and an optional dimmer fades
// in behind it in half the time; closing runs the reverse and hides the object.
class PopupAnimation : public engine::Component {
public:
    enum class PopStat : uint8_t { None = 0, Opening = 1, Active = 2, Closing = 3, Closed = 4 };

    engine::Ref<engine::GameObject> animationPop;
    engine::Vector3 startScale{1, 1, 1};
    std::vector<engine::Ref<engine::Image>> images;
    std::vector<engine::Ref<engine::Text>> texts;
    std::vector<engine::Ref<engine::SpriteRenderer>> spRenders;
    std::vector<engine::Ref<engine::SpriteAnimationPlayer>> sRoots;
    engine::Ref<engine::Image> blackBackGround;
    std::vector<engine::Color> imagesColor;
    std::vector<engine::Color> textsColor;
    std::vector<engine::Color> renderColor;
    std::vector<float> srootAlpha;
    engine::Color blackBGColor;
    PopStat currentStat = PopStat::None;
    float openAnimTime = 0.25f;
    float closeAnimTime = 0.2f;
    bool isInit = false;

    // One-time set-up with the two times; does nothing once done.
    void Init(float setOpenAnimTime, float setCloseAnimTime);
    // Opens from None (the caller activates the popup object); refused in any other state.
    void OpenPopAnimation();
    // Closes from any state and hides the popup object at the end.
    void ClosePopAnimation();
    // At once: state None, dimmer off, popup object hidden; running tweens are left alone.
    void ForcedClosePop();
    // Kills the tweens registered with the popup object, its parts or the dimmer.
    void ForcedClosePopAndTweenSkip();
    void BlackBackGroundEnable(bool isVis);
    // Take the parts' present red, green and blue as their stored colour (stored alpha kept).
    void TextColorReset();
    void ImageColorReset();

    bool isNonActive() const { return currentStat == PopStat::None; }
    bool OpenComp() const { return currentStat == PopStat::Active; }
    bool isClosing() const { return currentStat == PopStat::Closing; }
    bool CloseComp() const { return currentStat == PopStat::Closed; }

private:
    // Counts openings, so that the end of an opening that a closing overtook changes nothing.
    uint64_t openSerial_ = 0;
};
