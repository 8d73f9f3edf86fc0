#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/ScrollRect.h"
#include "game/story/script/StoryAction.h"
#include "game/story/talk/TalkSet.h"

// The scrolling talk log: one bubble object per talk, made from the bubble template. Bubbles
// are held by weak handles, so a bubble destroyed by a screen-effect release is dropped from
// the lists and never touched again.
class FukiDashiManager : public engine::Component {
public:
    int32_t numOfScene = 0;  // not used
    engine::Ref<engine::ScrollRect> sRect;
    engine::Ref<engine::GameObject> button;     // not used
    std::string fukidashi;                      // the bubble template
    engine::Ref<engine::GameObject> scrollbar;  // not used
    std::vector<engine::Ref<engine::GameObject>> fukidashis;
    std::vector<engine::Ref<TalkSet>> talks;
    std::vector<int> currentFukidashiNo;
    float prevPosY = 0;  // not used
    bool isCreatedScrollInit = false;

    void createTalk(int storyNo, const StoryAction& action, bool isLeft);
    // Destroys every bubble made so far and forgets them.
    void deleteAllTalk();
    // Completes the typing of the bubbles made since the last skip.
    void AnimSkip();

    void FixedUpdate() override;
    void OnDestroy() override;
};
