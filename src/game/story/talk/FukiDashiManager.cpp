/*
 * Keeps the talk log: each talk becomes a bubble made from the template, animated by its TalkSet
 * and listed for later skipping or deletion. createTalk only raises a flag for the scroll
 * position, and the next FixedUpdate does the layout work once, however many bubbles were added.
 */
#include "game/story/talk/FukiDashiManager.h"

#include "engine/core/Templates.h"
#include "engine/core/Log.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

void FukiDashiManager::createTalk(int /*storyNo*/, const StoryAction& action, bool isLeft) {
    engine::Transform* parent = transform();
    if (sRect && sRect->content()) parent = sRect->content()->transform();
    engine::GameObject* go = fukidashi.empty() ? nullptr : engine::Instantiate(fukidashi, parent);
    TalkSet* talk = go ? go->GetComponent<TalkSet>() : nullptr;
    if (!talk) {
        engine::Log::Error("FukiDashiManager: the bubble template \"" + fukidashi + "\" cannot be made");
        if (go) engine::Object::Destroy(go);
        return;
    }
    // Taken before the bubble is appended, so it is the new bubble's index: with two talks listed,
    // it is 2.
    currentFukidashiNo.push_back(static_cast<int>(talks.size()));
    talk->SetTalk(action, isLeft);
    talks.emplace_back(talk);
    fukidashis.emplace_back(go);
    isCreatedScrollInit = true;
}

void FukiDashiManager::deleteAllTalk() {
    // Tweens are ended before the objects go, so no callback fires for a deleted bubble.
    for (auto& talk : talks)
        if (talk) talk->KillTweens();
    for (auto& go : fukidashis)
        if (go) engine::Object::Destroy(go.get());
    talks.clear();
    fukidashis.clear();
    currentFukidashiNo.clear();
}

void FukiDashiManager::AnimSkip() {
    for (int i : currentFukidashiNo) {
        if (i < 0 || static_cast<size_t>(i) >= talks.size()) continue;
        if (TalkSet* talk = talks[static_cast<size_t>(i)].get(); talk && !talk->IsDestroying()) talk->AnimSkip();
    }
    currentFukidashiNo.clear();
}

void FukiDashiManager::FixedUpdate() {
    if (!isCreatedScrollInit) return;
    isCreatedScrollInit = false;
    if (!sRect) return;
    // The layout is rebuilt first so that the scroll position applies to the content's new size.
    if (auto* content = sRect->content()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    sRect->SetVerticalNormalizedPosition(1);
}

void FukiDashiManager::OnDestroy() { deleteAllTalk(); }
