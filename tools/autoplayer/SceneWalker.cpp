#include "SceneWalker.h"

#include "engine/core/SceneManager.h"
#include "game/common/scene/FadeManager.h"

std::string SceneWalker::Active() { return engine::SceneManager::GetActiveScene().name; }

bool SceneWalker::Fading() {
    FadeManager* fade = FadeManager::Instance();
    return fade && fade->GetisFading();
}

bool SceneWalker::Step(PlayerHand& hand) {
    const std::string s = Active();
    if (Fading()) {
        hand.Wait(10);
        return true;
    }
    if (s == "Story") {
        if (hand.TapNamedEither("Close", "NextButton")) {
            hand.Wait(6);
            return true;
        }
        // The ending after the last story has no button: it ends on a tap anywhere.
        hand.Wait(30);
        hand.Tap({375, 667});
        return true;
    } else if (s == "Challenge") {
        if (hand.TapNamed("ToMap")) {
            hand.Wait(6);
            return true;
        }
    } else if (s == "Title" || s == "Ending") {
        // The title takes its start tap after 3 seconds; the ending ends on a tap too.
        hand.Wait(30);
        hand.Tap({375, 667});
        return true;
    }
    hand.Wait(10);
    return false;
}

bool SceneWalker::WalkTo(PlayerHand& hand, const std::string& scene, int maxFrames) {
    const int64_t until = hand.frames() + maxFrames;
    while (hand.frames() < until) {
        if (Active() == scene && !Fading()) return true;
        Step(hand);
    }
    return Active() == scene && !Fading();
}
