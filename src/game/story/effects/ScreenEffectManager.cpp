/*
 * Turns the screen effect of a story action into a colour tween on one cover sprite.
 * ScreenEffectStart picks the start and end colours and Fade runs the tween. Its completion either
 * hides the cover, after a release, or goes through StockCheck and raises isNext, which StoryMain
 * polls to advance the script.
 */
#include "game/story/effects/ScreenEffectManager.h"

#include "engine/tween/Tweens.h"

using Effect = Constants::ScreenEffectType;

namespace {

const engine::Color kClear{0, 0, 0, 0};
const engine::Color kBlack{0, 0, 0, 1};
const engine::Color kWhite{1, 1, 1, 1};

bool IsRelease(Effect e) { return e == Effect::BlackOutRelease || e == Effect::WhiteOutRelease; }

}  // namespace

// Looks only at tweens on the cover, so the button fade of SpecialBlackOut does not count although
// it carries the same id.
bool ScreenEffectManager::IsFading() const { return renderer && engine::Tweens::IsTweening(renderer.get()); }

void ScreenEffectManager::Fade(engine::Color from, engine::Color to, float seconds, bool endsInRelease) {
    engine::SpriteRenderer* cover = renderer.get();
    if (!cover) return;
    cover->SetEnabled(true);
    cover->color = from;
    engine::Ref<ScreenEffectManager> self(this);
    engine::Ref<engine::SpriteRenderer> ref(cover);
    engine::Tweens::ColorTo(cover, to, seconds).SetId(setID).OnComplete([self, ref, endsInRelease] {
        if (!self) return;
        if (endsInRelease) {
            if (ref) ref->SetEnabled(false);
            return;
        }
        self->StockCheck();
        self->isNext = true;
    });
}

void ScreenEffectManager::ScreenEffectStart(int /*storyNo*/, const StoryAction& action) {
    const Effect e = action.ScreenEffect;
    // Only releases wait here, and a second one replaces the first; a black-out or white-out
    // starts even over a running fade.
    if (IsRelease(e) && IsFading()) {
        stockAction = action;
        return;
    }
    const float t = action.ScreenEffectTime;
    switch (e) {
        case Effect::BlackOut:
        case Effect::SPBlackOut: Fade(kClear, kBlack, t, false); break;
        case Effect::BlackOutRelease: Fade(kBlack, kClear, t, true); break;
        case Effect::WhiteOut: Fade(kClear, kWhite, t, false); break;
        case Effect::WhiteOutRelease: Fade(kWhite, kClear, t, true); break;
        default: break;
    }
}

void ScreenEffectManager::SpecialBlackOut(int /*storyNo*/, const StoryAction& action, engine::Image* buttonImage) {
    if (!buttonImage) return;
    engine::Ref<engine::Image> ref(buttonImage);
    engine::Tweens::ColorTo(buttonImage, kClear, action.ScreenEffectTime).SetId(setID).OnComplete([ref] {
        if (ref) ref->SetEnabled(false);
    });
}

void ScreenEffectManager::StockCheck() {
    if (!stockAction) return;
    StoryAction pending = *stockAction;
    // Emptied before Fade starts, so a stocked release runs once.
    stockAction.reset();
    if (pending.ScreenEffect == Effect::WhiteOutRelease) Fade(kWhite, kClear, pending.ScreenEffectTime, true);
    else if (pending.ScreenEffect == Effect::BlackOutRelease) Fade(kBlack, kClear, pending.ScreenEffectTime, true);
}

bool ScreenEffectManager::BlackOutEndCheckAndRelease() {
    // Without a renderer IsFading is false and Fade does nothing, yet the answer is true, so the
    // ending is not held up.
    if (IsFading()) return false;
    Fade(kBlack, kClear, 1, true);
    return true;
}

void ScreenEffectManager::AnimSkip() {
    // StoryMain advances whenever it finds isNext set, so the flag is lowered here for the step to
    // come.
    isNext = false;
    if (IsFading()) engine::Tweens::CompleteById(setID);
}
