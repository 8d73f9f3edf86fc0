/*
 * Shows one commentary line at a time as a sliding bubble. AddMessage fills it, parks it at
 * moveStartPos and starts the slide in; the completion sets isAnimEnd, which lets FixedUpdate
 * count END_TIME and start the slide out. isActive stays true from AddMessage until the slide out
 * completes, and callers use it to tell whether the bubble is taken.
 */
#include "game/battle/commentary/Jikkyou.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Utf8.h"
#include "engine/tween/Tweens.h"

void Jikkyou::Start() {
    if (started_) return;
    started_ = true;
    basePos = transform()->position();
    // The outer position lies moveValue to the left for the player's bubble and to the right for
    // the other: a resting x of 2 gives 0.5 or 3.5.
    moveStartPos = basePos + engine::Vector3{setPlayerFlg ? -moveValue : moveValue, 0, 0};
    if (imageRect) {
        fukidashiStartSize = imageRect->sizeDelta;
        fukidashiPos = imageRect->transform()->localPosition;
    }
    if (setMessage) fontSize = setMessage->fontSize;
    if (!isActive) gameObject()->SetActive(false);
}

void Jikkyou::SetAlphaAll(float alpha) {
    if (icon && icon->GetSpRenderer()) icon->GetSpRenderer()->SetAlpha(alpha);
    if (fukidashiImage) fukidashiImage->SetAlpha(alpha);
    if (setMessage) setMessage->SetAlpha(alpha);
}

void Jikkyou::FadeAll(float alpha) {
    if (icon && icon->GetSpRenderer())
        engine::Tweens::Fade(icon->GetSpRenderer(), alpha, spawnSec).SetEase(engine::Ease::Linear);
    if (fukidashiImage) engine::Tweens::Fade(fukidashiImage.get(), alpha, spawnSec).SetEase(engine::Ease::Linear);
    if (setMessage) engine::Tweens::Fade(setMessage.get(), alpha, spawnSec).SetEase(engine::Ease::Linear);
}

void Jikkyou::AddMessage(const JikkyouWords& row, int rank) {
    gameObject()->SetActive(true);
    if (!started_) {
        // Placed but not yet started (the first frame): take the resting place now.
        Start();
    }
    if (icon) icon->IconChange(row.Character, static_cast<CharacterIcon::FACE>(row.Icon), rank);
    if (setMessage) setMessage->text = row.Serif;
    if (imageRect) {
        // Widen from the size remembered at start, so long and short lines never add up.
        const size_t chars = engine::utf8::Utf16Length(row.Serif);
        // The remembered width already holds one character. With font size 30, five characters add
        // 4 * 30 = 120, and the bubble shifts left by 60; an empty line adds nothing.
        const float widen = static_cast<float>(fontSize) * static_cast<float>(chars > 0 ? chars - 1 : 0);
        imageRect->sizeDelta = {fukidashiStartSize.x + widen, fukidashiStartSize.y};
        imageRect->transform()->localPosition = {fukidashiPos.x - widen * 0.5f, fukidashiPos.y, fukidashiPos.z};
    }
    isActive = true;
    isAnimEnd = false;
    checkTime = 0;
    // An unfinished slide must go before the bubble is placed, or two moves would pull on the same
    // transform.
    engine::Tweens::KillByTarget(transform());
    transform()->SetPosition(moveStartPos);
    SetAlphaAll(0);
    FadeAll(1);
    engine::Tweens::Move(transform(), basePos, spawnSec).SetEase(engine::Ease::Linear).OnComplete([this] {
        isAnimEnd = true;
    });
}

void Jikkyou::FixedUpdate() {
    if (!isActive || !isAnimEnd) return;
    checkTime += engine::Time::deltaTime;
    if (checkTime < END_TIME) return;
    // Clearing the flag keeps the next step from starting the slide out again, while isActive
    // still marks the bubble as taken.
    isAnimEnd = false;
    FadeAll(0);
    engine::Tweens::Move(transform(), moveStartPos, spawnSec).SetEase(engine::Ease::Linear).OnComplete([this] {
        isActive = false;
        gameObject()->SetActive(false);
    });
}

void Jikkyou::RestartDisplayTime() {
    // During either slide isAnimEnd is false, so the call changes nothing then.
    if (isActive && isAnimEnd) checkTime = 0;
}

void Jikkyou::ForceMessageEnd() {
    engine::Tweens::KillByTarget(transform());
    isActive = false;
    isAnimEnd = false;
    gameObject()->SetActive(false);
}
