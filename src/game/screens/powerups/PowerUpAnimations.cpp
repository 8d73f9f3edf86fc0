/*
 * Plays the sprite clips of the two figures and moves them with tweens in their parent's space.
 * Init has to run first, since the flights and the standing poses use the start point and way
 * points it records. AnimChange starts a clip, and FixedUpdate retries one that could not start
 * yet and raises isAnimationEnd when a one-shot clip is over. Flights report back through a
 * callback or isMoveEnd, which the owner polls.
 */
#include "game/screens/powerups/PowerUpAnimations.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"

using engine::Tweens;
using engine::Vector3;
using AP = PowerUpAnimations::AnimationPattern;

engine::SpriteAnimationPlayer* PowerUpAnimations::Root() const { return engine::SpriteAnimationPlayer::Find(gameObject()); }

// Way points are converted from world to the parent's local space because the tweens move
// localPosition. This happens once, so markers moved later are not followed.
void PowerUpAnimations::Init() {
    startPoint = transform()->localPosition;
    movePoints.clear();
    engine::Transform* parent = transform()->parent();
    for (auto& p : movePointsObj) {
        if (!p) continue;
        movePoints.push_back(parent ? parent->InverseTransformPoint(p->position()) : p->position());
    }
}

std::string PowerUpAnimations::GetAnimationName(AnimationPattern pattern) {
    switch (pattern) {
        case AP::MaouWait: return "maoh_matibouke";
        case AP::MaouStudy: return "maoh_study";
        case AP::MaouVictory: return "maoh_victory";
        case AP::BatWait: return "maoh_partner";
        case AP::BatRecipeMove: return "maoh_partner2";
    }
    return "";
}

namespace {
// Looping clips are played with a count of 0, the others with 1.
bool Loops(AP p) { return p == AP::MaouWait || p == AP::BatWait || p == AP::BatRecipeMove; }
}  // namespace

// Without a player nothing changes, not even the current pattern. The bat's patterns leave the
// position alone, so its clip can change in mid-flight, while the demon lord is put back on his
// start point, or 30 above it for the victory.
void PowerUpAnimations::AnimChange(AnimationPattern pattern) {
    engine::SpriteAnimationPlayer* root = Root();
    if (!root) return;
    isAnimationEnd = false;
    currentAnimPattern = pattern;
    if (pattern == AP::MaouVictory)
        transform()->localPosition = startPoint + Vector3{0, VICTORY_POS_MOVE_Y, 0};
    else if (pattern == AP::MaouStudy || pattern == AP::MaouWait)
        transform()->localPosition = startPoint;
    pendingPlay_ = !root->Play(GetAnimationName(pattern), Loops(pattern) ? 0 : 1);
}

bool PowerUpAnimations::IsAnimationPlay() const {
    engine::SpriteAnimationPlayer* root = Root();
    return root && root->RemainingPlays() >= 0;
}

void PowerUpAnimations::FixedUpdate() {
    if (pendingPlay_) {
        engine::SpriteAnimationPlayer* root = Root();
        if (root && root->isReady()) pendingPlay_ = !root->Play(GetAnimationName(currentAnimPattern), Loops(currentAnimPattern) ? 0 : 1);
        // Until the clip has really started the player may report nothing playing, which the check
        // below would take for the end of the clip.
        if (pendingPlay_) return;
    }
    if ((currentAnimPattern == AP::MaouStudy || currentAnimPattern == AP::MaouVictory) && !IsAnimationPlay())
        isAnimationEnd = true;
}

void PowerUpAnimations::SetScaleSign(bool positive) {
    Vector3 s = transform()->localScale;
    // Taking the absolute value first makes the call repeatable: asking twice for the same side
    // does not flip the figure back.
    s.x = positive ? std::fabs(s.x) : -std::fabs(s.x);
    transform()->localScale = s;
}

// Flies to the first way point, then along a curve through the others to the start point, and
// calls func on arrival. With 0.2 s of delay, 0.3 s for the first leg and 0.5 s for the curve,
// that is about one second after the call.
void PowerUpAnimations::BatAndRecipeMove(std::function<void()> func) {
    engine::Transform* t = transform();
    SetScaleSign(false);
    // With no way points both legs lead to the start point, and the path still holds that one
    // point.
    Vector3 first = movePoints.empty() ? startPoint : movePoints.front();
    std::vector<Vector3> path(movePoints.begin(), movePoints.end());
    path.push_back(startPoint);
    engine::Ref<PowerUpAnimations> self(this);
    Tweens::MoveLocal(t, first, 0.3f).SetDelay(0.2f).SetEase(engine::Ease::Linear).OnComplete([self, path, first, func] {
        PowerUpAnimations* me = self.get();
        if (!me) return;
        me->AnimChange(AP::BatRecipeMove);
        me->SetScaleSign(true);
        me->transform()->localPosition = first;
        // Leading points on the spot the bat stands add nothing to the curve.
        std::vector<Vector3> rest = path;
        while (rest.size() > 1 && Vector3::Distance(rest.front(), first) < 1e-5f) rest.erase(rest.begin());
        Tweens::Path(me->transform(), rest, 0.5f, engine::PathSpace::Local, 10)
            .SetEase(engine::Ease::OutCubic)
            .OnComplete([self, func] {
                if (self && func) func();
            });
    });
}

// Clears isMoveEnd before the tween starts, so a caller polling it cannot see the result of an
// earlier move.
void PowerUpAnimations::BatRecipeToMaou() {
    isMoveEnd = false;
    engine::Ref<PowerUpAnimations> self(this);
    Tweens::MoveLocalX(transform(), transform()->localPosition.x + 30, 0.25f)
        .SetEase(engine::Ease::OutCubic)
        .OnComplete([self] {
            if (self) self->isMoveEnd = true;
        });
}

// Takes back the 30 units of BatRecipeToMaou. Both count from where the bat stands at the call, so
// that move must have finished for the bat to end where it began.
void PowerUpAnimations::BatMoveBack() {
    Tweens::MoveLocalX(transform(), transform()->localPosition.x - 30, 0.2f).SetEase(engine::Ease::Linear);
}

void PowerUpAnimations::BatMoveGoHome() {
    Vector3 first = movePoints.empty() ? startPoint : movePoints.front();
    SetScaleSign(false);
    Tweens::MoveLocal(transform(), first, 1).SetEase(engine::Ease::Linear);
}
