/*
 * Init records the authored scale, colours and opacities, and the animations work from those
 * records. Opening sets the parts transparent and tweens them to the recorded values, while
 * closing tweens them to zero. currentStat decides whether an opening may start, and the scale
 * tween's completion moves it on to Active or back to None.
 */
#include "game/common/widgets/PopupAnimation.h"

#include "engine/tween/Tweens.h"

namespace {

using engine::Color;
using engine::Ease;
using engine::Tweens;

Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

// A linear fade that no by-target control reaches; it still ends with its target.
void FadeFree(engine::IColorTweenTarget* target, float alpha, float seconds) {
    Tweens::Fade(target, alpha, seconds).SetEase(Ease::Linear).SetTarget(nullptr);
}
void FadeFree(engine::IAlphaTweenTarget* target, float alpha, float seconds) {
    Tweens::Fade(target, alpha, seconds).SetEase(Ease::Linear).SetTarget(nullptr);
}

}  // namespace

void PopupAnimation::Init(float setOpenAnimTime, float setCloseAnimTime) {
    if (isInit) return;
    openAnimTime = setOpenAnimTime;
    closeAnimTime = setCloseAnimTime;
    // This must be read before the first opening sets the scale to zero, or the popup would grow
    // to nothing.
    if (animationPop) startScale = animationPop->transform()->localScale;
    imagesColor.clear();
    textsColor.clear();
    renderColor.clear();
    srootAlpha.clear();
    // A null part still gets a placeholder entry, so the record at index i belongs to the part at
    // index i.
    for (auto& i : images) imagesColor.push_back(i ? i->color : Color::white());
    for (auto& t : texts) textsColor.push_back(t ? t->color : Color::white());
    for (auto& r : spRenders) renderColor.push_back(r ? r->color : Color::white());
    for (auto& s : sRoots) srootAlpha.push_back(s ? s->opacity : 1.0f);
    if (blackBackGround) {
        blackBackGround->gameObject()->SetActive(true);
        blackBGColor = blackBackGround->color;
        // From here on the dimmer is shown and hidden through its enabled flag, while its object
        // stays active.
        blackBackGround->SetEnabled(false);
    }
    currentStat = PopStat::None;
    isInit = true;
}

void PopupAnimation::OpenPopAnimation() {
    // Callers wanting other times must call Init earlier, since the defaults set here are kept
    // from then on.
    if (!isInit) Init(0.25f, 0.2f);
    else if (currentStat != PopStat::None) return;

    currentStat = PopStat::Opening;
    // If opening 1 is closed and the popup reopens as opening 2, a late callback from opening 1
    // finds serial 2 and leaves the state alone.
    uint64_t serial = ++openSerial_;
    engine::Ref<PopupAnimation> self(this);
    if (animationPop) {
        engine::Transform* t = animationPop->transform();
        t->localScale = engine::Vector3::zero();
        Tweens::Scale(t, startScale, openAnimTime).SetEase(Ease::OutBack).OnComplete([self, serial] {
            // A closing that started meanwhile owns the state now.
            if (self && self->openSerial_ == serial && self->currentStat == PopStat::Opening)
                self->currentStat = PopStat::Active;
        });
    } else {
        // With no scale tween to wait for, the popup counts as active at once, while the fades
        // still run.
        currentStat = PopStat::Active;
    }
    // Bounded by both lists, so a part added after Init has no record and is skipped.
    for (size_t i = 0; i < images.size() && i < imagesColor.size(); ++i) {
        if (!images[i]) continue;
        // Only alpha is cleared. The fade ends at the recorded value, so a part authored at 0.6
        // returns to 0.6 and not to 1.
        images[i]->color = WithAlpha(imagesColor[i], 0);
        FadeFree(images[i].get(), imagesColor[i].a, openAnimTime);
    }
    for (size_t i = 0; i < texts.size() && i < textsColor.size(); ++i) {
        if (!texts[i]) continue;
        texts[i]->color = WithAlpha(textsColor[i], 0);
        FadeFree(texts[i].get(), textsColor[i].a, openAnimTime);
    }
    for (size_t i = 0; i < spRenders.size() && i < renderColor.size(); ++i) {
        if (!spRenders[i]) continue;
        spRenders[i]->color = WithAlpha(renderColor[i], 0);
        FadeFree(spRenders[i].get(), renderColor[i].a, openAnimTime);
    }
    for (size_t i = 0; i < sRoots.size() && i < srootAlpha.size(); ++i) {
        if (!sRoots[i]) continue;
        sRoots[i]->opacity = 0;
        FadeFree(sRoots[i].get(), srootAlpha[i], openAnimTime);
    }
    if (blackBackGround) {
        blackBackGround->color = WithAlpha(blackBGColor, 0);
        blackBackGround->SetEnabled(true);
        FadeFree(blackBackGround.get(), blackBGColor.a, openAnimTime * 0.5f);
    }
}

void PopupAnimation::ClosePopAnimation() {
    if (!isInit) Init(0.25f, 0.2f);
    // Set before the tween starts, so an opening's callback that still fires finds Closing and
    // does not report Active.
    currentStat = PopStat::Closing;
    engine::Ref<PopupAnimation> self(this);
    if (animationPop) {
        // Captured apart from self, so the object can still be hidden if the component is gone by
        // then.
        engine::Ref<engine::GameObject> pop = animationPop;
        Tweens::Scale(animationPop->transform(), engine::Vector3::zero(), closeAnimTime)
            .SetEase(Ease::Linear)
            .OnComplete([self, pop] {
                // Hiding comes before None, the state that lets a new opening through, so the two
                // cannot overlap here.
                if (pop) pop->SetActive(false);
                if (self) self->currentStat = PopStat::None;
            });
    } else {
        currentStat = PopStat::None;
    }
    for (auto& i : images)
        if (i) FadeFree(i.get(), 0, closeAnimTime);
    for (auto& t : texts)
        if (t) FadeFree(t.get(), 0, closeAnimTime);
    for (auto& r : spRenders)
        if (r) FadeFree(r.get(), 0, closeAnimTime);
    for (auto& s : sRoots)
        if (s) FadeFree(s.get(), 0, closeAnimTime);
    if (blackBackGround) {
        engine::Ref<engine::Image> dimmer = blackBackGround;
        // Written out because FadeFree returns nothing to attach a callback to, and the dimmer
        // must be disabled after its fade.
        Tweens::Fade(blackBackGround.get(), 0, closeAnimTime * 0.5f)
            .SetEase(Ease::Linear)
            .SetTarget(nullptr)
            .OnComplete([dimmer] {
                if (dimmer) dimmer->SetEnabled(false);
            });
    }
}

void PopupAnimation::ForcedClosePop() {
    // An opening whose callback fires later finds None and does not switch to Active.
    currentStat = PopStat::None;
    if (blackBackGround) blackBackGround->SetEnabled(false);
    if (animationPop) animationPop->SetActive(false);
}

void PopupAnimation::ForcedClosePopAndTweenSkip() {
    if (currentStat == PopStat::None) return;
    if (animationPop) Tweens::KillByTarget(animationPop.get());
    for (auto& i : images)
        if (i) Tweens::KillByTarget(i.get());
    for (auto& t : texts)
        if (t) Tweens::KillByTarget(t.get());
    for (auto& r : spRenders)
        if (r) Tweens::KillByTarget(r.get());
    for (auto& s : sRoots)
        if (s) Tweens::KillByTarget(s.get());
    if (blackBackGround) Tweens::KillByTarget(blackBackGround.get());
}

void PopupAnimation::BlackBackGroundEnable(bool isVis) {
    if (blackBackGround) blackBackGround->SetEnabled(isVis);
}

void PopupAnimation::TextColorReset() {
    // A closed or fading part may have an alpha near 0; storing that would make later openings
    // fade to it.
    for (size_t i = 0; i < texts.size() && i < textsColor.size(); ++i)
        if (texts[i]) textsColor[i] = WithAlpha(texts[i]->color, textsColor[i].a);
}

void PopupAnimation::ImageColorReset() {
    // An image tinted red while at alpha 0, with a stored alpha of 1, next fades in red to 1.
    for (size_t i = 0; i < images.size() && i < imagesColor.size(); ++i)
        if (images[i]) imagesColor[i] = WithAlpha(images[i]->color, imagesColor[i].a);
}
