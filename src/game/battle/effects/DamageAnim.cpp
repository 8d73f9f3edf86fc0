/*
 * Shows damage numbers that pop up, rise, wait and fade, then go back to the pool. CreateAnimation
 * takes the first switched-off text or makes a new one, and starts its pop tween. SelfFixedUpdate
 * does the rest by counting steps, and switching a text off is what marks it free. Four lists
 * share one index per text, so they must grow and be cleared together. After OnRemove both methods
 * do nothing.
 */
#include "game/battle/effects/DamageAnim.h"

#include <string>

#include "engine/core/Templates.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/common/state/Main.h"

DamageAnim::DamageAnim(std::string animBase, engine::GameObject* parentObject)
    : AnimBase(std::move(animBase)), parent(parentObject) {}

void DamageAnim::CreateAnimation(int damage, engine::Vector3 position, Constants::BADSTATUS badStat) {
    if (isDelete) return;  // the pool has been removed
    engine::Text* text = nullptr;
    size_t index = 0;
    for (size_t i = 0; i < animationTexts.size(); ++i) {
        engine::Text* t = animationTexts[i].get();
        // A text destroyed elsewhere reads as null; its slot is skipped but kept, so the indexes
        // stay aligned.
        if (t && !t->gameObject()->activeSelf()) {
            text = t;
            index = i;
            break;
        }
    }
    if (text) {
        text->gameObject()->SetActive(true);
        text->transform()->SetPosition(position);
        text->transform()->localScale = baseScale_[index];
        // The wait is counted in calls to SelfFixedUpdate, not in seconds.
        deleteTime[index] = Main::fps;
        if (auto* o = textsOutline[index].get()) {
            o->SetEnabled(true);
            // The last fade lowered the outline's alpha, so a reused text needs it restored.
            o->SetAlpha(1);
        }
    } else {
        engine::GameObject* parentObject = parent.get();
        if (!parentObject) return;
        engine::GameObject* made = engine::Instantiate(AnimBase, parentObject->transform());
        if (!made) return;
        text = made->GetComponentInChildren<engine::Text>(true);
        if (!text) {
            engine::Object::Destroy(made);
            return;
        }
        made->transform()->SetPosition(position);
        made->transform()->localRotationZ = 0;
        animationTexts.emplace_back(text);
        textsOutline.emplace_back(text->GetComponent<engine::Outline>());
        deleteTime.push_back(Main::fps);
        // Stored before the scale is zeroed below; otherwise later pops would grow to nothing.
        baseScale_.push_back(text->transform()->localScale);
        index = animationTexts.size() - 1;
    }
    engine::Transform* tr = text->transform();
    const engine::Vector3 scale = baseScale_[index];
    // A reused text may still have an earlier pop running, which would fight the new one over the
    // scale.
    engine::Tweens::KillByTarget(tr);
    tr->localScale = engine::Vector3::zero();
    auto seq = engine::Tweens::NewSequence();
    // Grows from zero to 1.2 times the base scale in 0.1 seconds, then settles to the base in 0.2.
    seq.Append(engine::Tweens::Scale(tr, scale * 1.2f, 0.1f).SetEase(engine::Ease::Linear));
    seq.Append(engine::Tweens::Scale(tr, scale, 0.2f).SetEase(engine::Ease::Linear));
    seq.SetTarget(tr).LinkTo(tr);
    const float shift = engine::Random::Range(-0.3f, 0.3f);
    tr->SetPosition(tr->position() + engine::Vector3(shift, 0.35f, 0));
    // Both colours have alpha 1, which also undoes the previous fade.
    text->color = badStat == Constants::BADSTATUS::Poison ? engine::Color(0.93f, 0.51f, 0.93f, 1) : engine::Color::white();
    text->text = "-" + std::to_string(damage);
}

void DamageAnim::SelfFixedUpdate(float /*fieldPosX*/) {
    if (isDelete) return;
    // The pool's arrays are read through local pointers, taken again after the calls that
    // could reach the pool (switching a text off); the transform sums cannot.
    const engine::Vector3 rise(0, 0.6f * engine::Time::deltaTime, 0);
    const engine::Ref<engine::Text>* texts = animationTexts.data();
    size_t n = animationTexts.size();
    int* wait = deleteTime.data();
    for (size_t i = 0; i < n; ++i) {
        engine::Text* t = texts[i].get();
        if (!t || !t->gameObject()->activeSelf()) continue;
        engine::Transform* tr = t->transform();
        tr->SetPosition(tr->position() + rise);
        if (wait[i] > 0) {
            --wait[i];
            continue;
        }
        engine::Outline* o = textsOutline[i].get();
        // From alpha 1, about seven steps of 0.15 bring it below 0.1, and the next step switches
        // the text off. The size shrinks by 8 percent in each fading step.
        if (t->color.a >= 0.1f) {
            tr->localScale = tr->localScale * 0.92f;
            t->color.a -= 0.15f;
            if (o) o->SetAlpha(o->GetAlpha() - 0.15f);
        } else {
            t->gameObject()->SetActive(false);
            if (o) o->SetEnabled(false);
            texts = animationTexts.data();
            n = animationTexts.size();
            wait = deleteTime.data();
        }
    }
}

void DamageAnim::OnRemove() {
    for (auto& t : animationTexts)
        if (auto* text = t.get()) engine::Object::Destroy(text->gameObject());
    animationTexts.clear();
    textsOutline.clear();
    deleteTime.clear();
    baseScale_.clear();
    isRemove = true;
    // Nothing in this class sets this back, so a removed pool stays unusable.
    isDelete = true;
}
