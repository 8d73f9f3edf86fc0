/*
 * Builds one talk bubble and sets its animations going. SetTalk keeps the icon of the speaker's
 * side, then either hands over to SetNarration or picks a bubble look, places the lines, queues
 * their typing one after another and lets AnimateBubble pop it. Every tween goes through Keep,
 * which gives it the common id and stores it for KillTweens, while the typing tweens are also
 * listed apart for IsTyping. SetTalk destroys the parts it does not use, so it is meant to run
 * once per object.
 */
#include "game/story/talk/TalkSet.h"

#include "engine/core/Templates.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/TypingTween.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/SpriteRenderer.h"

namespace {

constexpr float kIconSlideSeconds = 0.5f;
constexpr float kIconFadeSeconds = 0.8f;
constexpr float kNarrationSeconds = 0.5f;
constexpr float kNarrationRise = 10;
constexpr const char* kLineNames[3] = {"TalkText/Text_top", "TalkText/Text_center", "TalkText/Text_bottom"};

void DestroyObject(engine::GameObject* go) {
    if (go) engine::Object::Destroy(go);
}

}  // namespace

int TalkSet::FontSizeOf(const std::string& talkSize) {
    if (talkSize == "小") return 29;
    if (talkSize == "大") return 50;
    return 36;
}

// An empty text gives one empty line, so the result is never empty. Empty lines in the middle are
// kept: "a\n\nb" gives three lines.
std::vector<std::string> TalkSet::SplitLines(const std::string& talk) {
    std::vector<std::string> lines;
    size_t from = 0;
    while (true) {
        size_t at = talk.find('\n', from);
        lines.push_back(talk.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) break;
        from = at + 1;
    }
    return lines;
}

// The returned reference points into tweens_, so finish configuring the tween before calling Keep
// again, as growth of the vector can move it.
engine::Tween& TalkSet::Keep(engine::Tween tween) {
    tween.SetId(setID);
    tweens_.push_back(std::move(tween));
    return tweens_.back();
}

void TalkSet::KillTweens() {
    for (auto& t : tweens_) t.Kill();
    tweens_.clear();
    typing_.clear();
}

bool TalkSet::IsTyping() const {
    for (const auto& t : typing_)
        if (t.IsActive()) return true;
    return false;
}

void TalkSet::AnimSkip() {
    // The id is static and common to all bubbles, so this also finishes other bubbles' tweens,
    // along with icon slides and pops. With no line typing, the running animations are left to
    // play out.
    if (IsTyping()) engine::Tweens::CompleteById(setID);
}

void TalkSet::SetTalk(const StoryAction& action, bool isLeft) {
    const uint8_t kind = action.GetFukidashi();
    CharacterIcon* kept = isLeft ? iconLeft.get() : iconRight.get();
    CharacterIcon* other = isLeft ? iconRight.get() : iconLeft.get();
    if (other) DestroyObject(other->gameObject());
    if (kept) kept->TalkIconChange(action.TalkChara, action.FacePattern, isLeft);

    if (kind == StoryAction::FukidashiNarration) {
        SetNarration(action);
        return;
    }

    engine::GameObject* bubble = nullptr;
    // An empty template name gives null, which is handled below like a template that cannot be
    // made.
    auto make = [&](const std::string& templ) { return templ.empty() ? nullptr : engine::Instantiate(templ, transform()); };
    if (kind == StoryAction::FukidashiToge) bubble = make(isLeft ? fukidashiToge_L : fukidashiToge_R);
    else if (kind == StoryAction::FukidashiFuwa) bubble = make(isLeft ? fukidashiFuwa_L : fukidashiFuwa_R);
    else if (isLeft) bubble = fukidashiNormal_L.get();
    else bubble = make(fukidashiNormal_R);
    // The normal left bubble is part of this object and not a template, so any other look has to
    // remove it. This also happens when making the other look failed and `bubble` is null.
    if (bubble != fukidashiNormal_L.get()) DestroyObject(fukidashiNormal_L.get());
    if (narration) {
        narration->SetEnabled(false);
        DestroyObject(narration->gameObject());
    }
    currentFukidashi = bubble;
    if (!bubble) {
        engine::Log::Error("TalkSet: the bubble look for kind " + std::to_string(kind) + " cannot be made");
        return;
    }

    fukidashiTexts.clear();
    for (const char* path : kLineNames) {
        engine::Transform* t = bubble->transform()->Find(path);
        // A missing line text still takes its place as null, so index i keeps matching line i and
        // the three slots exist for the fixed indexes below.
        fukidashiTexts.emplace_back(t ? t->gameObject()->GetComponent<engine::Text>() : nullptr);
    }

    if (kept) AnimateIcon(kept, isLeft);

    const int fontSize = FontSizeOf(action.TalkSize);
    for (auto& ref : fukidashiTexts) {
        if (engine::Text* text = ref.get()) {
            text->text.clear();
            text->fontSize = fontSize;
            if (auto* rt = text->GetComponent<engine::RectTransform>()) rt->sizeDelta.y = static_cast<float>(fontSize);
        }
    }

    std::vector<std::string> lines = SplitLines(action.Talk);
    if (lines.size() > fukidashiTexts.size()) {
        engine::Log::Warning("TalkSet: a talk has " + std::to_string(lines.size()) + " lines; only three are shown");
        lines.resize(fukidashiTexts.size());
    }
    engine::Text* top = fukidashiTexts[0].get();
    engine::Text* centre = fukidashiTexts[1].get();
    if (top && centre) {
        engine::Vector3& tp = top->transform()->localPosition;
        engine::Vector3& cp = centre->transform()->localPosition;
        if (lines.size() == 1) {
            // A single line is typed into the top text, so that text is moved to the centre text's
            // place.
            tp = cp;
        } else if (lines.size() == 2) {
            // Two lines sit evenly about the centre text's old place. With line spacing 1 and font
            // size 36, half is 18, so they land 18 above and 18 below. The top must be placed
            // first, because the next step moves the centre. Three lines keep the template's
            // places.
            const float half = top->lineSpacing * static_cast<float>(fontSize) * 0.5f;
            tp.y = cp.y + half;
            cp.y = cp.y - half;
        }
    }

    // Each line starts when the one before it ends. Lines of 4 and 6 units take 0.2 and 0.3
    // seconds, so they start at 0.5 and 0.7 and typing ends at 1.0. An empty line adds no time of
    // its own.
    float start = kPopDelay;
    for (size_t i = 0; i < lines.size(); ++i) {
        engine::Text* text = fukidashiTexts[i].get();
        if (!text) continue;
        const std::string line = lines[i];
        const float seconds = kSecondsPerUnit * static_cast<float>(engine::TypingTween::CountUnits(line, true));
        engine::Ref<engine::Text> ref(text);
        engine::Tween& typing = Keep(engine::Tweens::TypeText(text, line, seconds, kUntyped, true));
        // Completion writes the plain line, so the final text does not depend on the tween's last
        // step. The handle is checked because the text may be gone by then.
        typing.SetEase(engine::Ease::Linear).SetDelay(start).OnComplete([ref, line] {
            if (ref) ref->text = line;
        });
        // Listed apart from tweens_ so that a running pop or icon slide does not count as typing.
        typing_.push_back(typing);
        start += seconds;
    }

    for (auto& ref : fukidashiTexts) {
        if (engine::Text* text = ref.get()) {
            text->text.clear();
            // Any other TalkPos leaves the alignment set in the template.
            if (action.TalkPos == "中央") text->alignment = engine::TextAnchor::MiddleCenter;
        }
    }
    AnimateBubble(kind);
}

// Shows the text by fading it in while it rises into place. Nothing enters typing_, so this
// object's own AnimSkip does not hurry it.
void TalkSet::SetNarration(const StoryAction& action) {
    DestroyObject(fukidashiNormal_L.get());
    if (iconLeft) DestroyObject(iconLeft->gameObject());
    if (iconRight) DestroyObject(iconRight->gameObject());
    engine::Text* text = narration.get();
    if (!text) return;
    // The text is set whole, not split, so the three-line limit of bubbles does not apply.
    text->text = action.Talk;
    text->color.a = 0;
    engine::Ref<engine::Text> ref(text);
    Keep(engine::Tweens::Fade(text, 1, kNarrationSeconds)).OnComplete([ref] {
        if (ref) ref->color.a = 1;
    });
    engine::Transform* t = text->transform();
    // The authored height is the goal: a text at y 100 starts at 90 and is back at 100 after half
    // a second.
    const float place = t->localPosition.y;
    t->localPosition.y = place - kNarrationRise;
    Keep(engine::Tweens::MoveLocalY(t, place, kNarrationSeconds));
}

void TalkSet::AnimateIcon(CharacterIcon* icon, bool isLeft) {
    engine::Transform* t = icon->transform();
    const float place = t->localPosition.x;
    // The icon starts 10 units outward, on its own side, and slides in to its authored place. The
    // fade starts together with the slide but lasts 0.3 seconds longer.
    t->localPosition.x = place + (isLeft ? -ICON_MOVE_X : ICON_MOVE_X);
    Keep(engine::Tweens::MoveLocalX(t, place, kIconSlideSeconds));
    if (engine::SpriteRenderer* r = icon->GetSpRenderer()) {
        r->color.a = 0;
        engine::Ref<engine::SpriteRenderer> ref(r);
        Keep(engine::Tweens::Fade(r, 1, kIconFadeSeconds)).OnComplete([ref] {
            if (ref) ref->color.a = 1;
        });
    }
}

// Needs a live currentFukidashi; SetTalk returns early when no bubble could be made. The effects
// wait for kPopDelay, the same delay as the first line's typing.
void TalkSet::AnimateBubble(uint8_t kind) {
    engine::GameObject* bubble = currentFukidashi.get();
    engine::Transform* t = bubble->transform();
    // Read before any branch changes the scale, since it is both the tween's goal and the value
    // restored at the end.
    const engine::Vector3 authored = t->localScale;
    engine::Ref<engine::Transform> tref(t);
    auto restoreScale = [tref, authored] {
        if (tref) tref->localScale = authored;
    };
    engine::Transform* innerT = t->Find("fukidashiIn");
    engine::SpriteRenderer* inner = innerT ? innerT->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
    engine::Ref<engine::SpriteRenderer> innerRef(inner);

    if (kind == StoryAction::FukidashiFuwa) {
        if (inner) inner->color.a = 0;
        t->localScale = authored * 0.9f;
        // The bubble grows from nine tenths to full size while it sways along x only. The inner
        // picture fades to 0.8, and completion then sets it fully opaque.
        Keep(engine::Tweens::Scale(t, authored, 0.5f)).SetEase(engine::Ease::Linear).SetDelay(kPopDelay).OnComplete(restoreScale);
        Keep(engine::Tweens::ShakePosition(t, 0.5f, {10, 0, 0}, 8, 0, false)).SetDelay(kPopDelay);
        if (inner)
            Keep(engine::Tweens::Fade(inner, 0.8f, 0.8f)).SetDelay(kPopDelay).OnComplete([innerRef] {
                if (innerRef) innerRef->color.a = 1;
            });
    } else if (kind == StoryAction::FukidashiToge) {
        if (inner) inner->color.a = 0;
        Keep(engine::Tweens::ShakePosition(t, 0.3f, {7, 7, 0}, 20, 90, false)).SetDelay(kPopDelay);
        // The delayed call has no target of its own, so it is linked to the inner picture, or to
        // the bubble if there is none.
        Keep(engine::Tweens::DelayedCall(kPopDelay, [innerRef] {
                 if (innerRef) innerRef->color.a = 1;
             })).LinkTo(inner ? static_cast<const engine::Object*>(inner) : static_cast<const engine::Object*>(bubble));
    } else {
        // The bubble stays hidden at scale 0 until it pops.
        t->localScale = {0, 0, 0};
        // OutBack overshoots the authored scale before settling, which gives the pop.
        Keep(engine::Tweens::Scale(t, authored, 0.5f)).SetEase(engine::Ease::OutBack).SetDelay(kPopDelay).OnComplete(restoreScale);
    }
}
