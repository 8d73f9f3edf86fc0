/*
 * Stages the figures of a story script and carries out their actions. SetAnimChara must have run
 * for a figure before its actions arrive, since they find it by its index in the parallel lists.
 * AnimChange plays the clip and then hands over to MoveCharacter, which places, turns and tweens
 * the figure; MoveEnd settles it on arrival. When the clip cannot play yet, the whole action waits
 * in reAnimations and FixedUpdate tries it again. playAnimNos remembers the figures animated since
 * the last AnimSkip, and skipping and pausing work from that list.
 */
#include "game/story/player/StoryCharaManager.h"

#include <cmath>

#include "engine/anim/SpriteAnimationPlayer.h"
#include "engine/core/Templates.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/common/figures/AnimationName.h"
#include "game/common/state/Main.h"

using CID = Constants::CharacterID;
using Pattern = Constants::AnimationPattern;

namespace {

// Where staged figures wait before their first entrance: left of the screen at ground height.
constexpr engine::Vector3 kParkedPosition{-6.4f, 2.95f, 1.0f};
constexpr float kFigureScale = 0.01f;
// Manager1's standing clip ends this many frames before the end of its walk clip.
constexpr int kManagerWait3EndCut = 26;

// MoveTo needs only a time to count as a timed move. Without MoveTo a SpawnDirection is needed
// too, so an action with just MoveToX and a time keeps its waiting clip.
bool MovesWithTime(const StoryAction& a) {
    if (a.MoveTo != 0) return a.MoveTime != 0;
    return !a.SpawnDirection.empty() && a.MoveTime != 0;
}

int Id(CID id) { return static_cast<int>(id); }

}  // namespace

StoryCharaManager::StoryCharaManager() = default;

bool StoryCharaManager::ArtFacesRight(CID id) {
    int v = Id(id);
    return (v >= 1 && v <= 6) || (v >= 513 && v <= 516) || id == CID::Maou || id == CID::Partner || id == CID::Elf;
}

void StoryCharaManager::Start() {
    // With these values GetPointX spreads the ten points over the width from -MaxX to MaxX: point
    // 1 gives -3.2, and point 10 gives 9 * 0.7111111 - 3.2 = 3.2.
    maxPointX = 10;
    onePoint = 0.7111111f;
    halfPoint = -0.35555553f;
}

int StoryCharaManager::IndexOf(CID id) const {
    for (size_t i = 0; i < spawnsID.size(); ++i)
        if (spawnsID[i] == id) return static_cast<int>(i);
    return -1;
}

engine::GameObject* StoryCharaManager::FigureOf(CID id) const {
    int i = IndexOf(id);
    return i < 0 ? nullptr : spawnsCharas[static_cast<size_t>(i)].get();
}

engine::SpriteAnimationPlayer* StoryCharaManager::ReadyPlayer(engine::GameObject* go) {
    return go ? engine::SpriteAnimationPlayer::FindReady(go) : nullptr;
}

void StoryCharaManager::SetAnimChara(const StoryAction& action) {
    const CID id = action.AnimChara;
    if (IndexOf(id) >= 0) return;
    // From here on both exits must append to all four lists, or the indexes of later figures no
    // longer match.
    spawnsID.push_back(id);
    isRight.push_back(ArtFacesRight(id));
    const std::string templ = charaAnim ? charaAnim->GetAnimationList(id, 1) : std::string();
    engine::GameObject* go = templ.empty() ? nullptr : engine::Instantiate(templ, nullptr);
    if (!go) {
        // The entry stays so the lists keep in step; the figure's actions are skipped.
        engine::Log::Warning("StoryCharaManager: the figure " + std::to_string(Id(id)) +
                             " has no template and is not staged");
        spawnsCharas.emplace_back();
        isSpawnsOnceChange.push_back(false);
        return;
    }
    go->transform()->SetParent(transform(), true);
    // Nabe keeps the scale of its template; other figures are shrunk. Turn later flips only the
    // sign of x, so the size set here lasts.
    if (id != CID::Nabe) go->transform()->localScale = {kFigureScale, kFigureScale, 1};
    go->transform()->localPosition = kParkedPosition;
    spawnsCharas.emplace_back(go);
    bool pending = false;
    if (id == CID::Partner) {
        if (auto* player = ReadyPlayer(go)) player->Play(AnimationName::GetAnimationName(id, Pattern::None), 0);
        else pending = true;
    }
    isSpawnsOnceChange.push_back(pending);
}

int StoryCharaManager::ActionIndex(const StoryAction& action) const {
    int i = IndexOf(action.AnimChara);
    if (i < 0) {
        engine::Log::Warning("StoryCharaManager: the figure " + std::to_string(Id(action.AnimChara)) +
                             " was not staged; its action is skipped");
        return -1;
    }
    if (!spawnsCharas[static_cast<size_t>(i)]) {
        engine::Log::Warning("StoryCharaManager: the figure " + std::to_string(Id(action.AnimChara)) +
                             " has no object; its action is skipped");
        return -1;
    }
    return i;
}

void StoryCharaManager::AnimChange(int /*storyNo*/, const StoryAction& action) {
    // Returned before ActionIndex, which would log a warning for an action that names no figure.
    if (action.AnimChara == CID::None) return;
    int i = ActionIndex(action);
    if (i < 0) return;
    // A figure that left the stage was switched off by its last move, so it is switched on before
    // its player is looked up.
    spawnsCharas[static_cast<size_t>(i)]->SetActive(true);
    if (!AnimChangeOnly(i, action)) {
        // The move waits together with the clip; moving now would let the figure slide without its
        // animation.
        reAnimations.push_back(action);
        isReAnimation = true;
        return;
    }
    MoveCharacter(i, action);
}

bool StoryCharaManager::AnimChangeOnly(int i, const StoryAction& action) {
    engine::GameObject* go = spawnsCharas[static_cast<size_t>(i)].get();
    auto* player = ReadyPlayer(go);
    if (!player) return false;
    Pattern pattern = action.Animation;
    // A figure told to wait while it travels walks instead: Wait1 with MoveTo 3 and MoveTime 2
    // plays Walk. The standing clip on arrival comes from the Loop code in MoveEnd.
    if ((pattern == Pattern::Wait1 || pattern == Pattern::Wait2) && MovesWithTime(action)) pattern = Pattern::Walk;
    player->Play(AnimationName::GetAnimationName(action.AnimChara, pattern), action.Loop);
    playAnimNos.push_back(i);
    isSpawnsOnceChange[static_cast<size_t>(i)] = false;
    return true;
}

void StoryCharaManager::FixedUpdate() {
    if (!isReAnimation) return;
    std::vector<StoryAction> queue = std::move(reAnimations);
    // A moved-from vector has no guaranteed content, so it is emptied before new actions may be
    // queued.
    reAnimations.clear();
    std::vector<StoryAction> waiting;
    for (const StoryAction& action : queue) {
        int i = IndexOf(action.AnimChara);
        if (i < 0 || !spawnsCharas[static_cast<size_t>(i)]) continue;
        // A later action of a figure still waiting waits behind it, so its actions keep their order.
        bool behind = false;
        for (const auto& w : waiting) behind = behind || w.AnimChara == action.AnimChara;
        // The order of the test matters: an action that is behind must not reach AnimChangeOnly,
        // which would play its clip at once if the figure had just become ready.
        if (behind || !AnimChangeOnly(i, action)) {
            waiting.push_back(action);
            continue;
        }
        MoveCharacter(i, action);
    }
    // Actions queued while the queue ran come after the ones still waiting.
    for (auto& a : reAnimations) waiting.push_back(std::move(a));
    reAnimations = std::move(waiting);
    isReAnimation = !reAnimations.empty();
}

void StoryCharaManager::MoveAction(int /*storyNo*/, const StoryAction& action) {
    int i = ActionIndex(action);
    if (i < 0) return;
    MoveCharacter(i, action);
}

void StoryCharaManager::DicretionChangeOnly(const StoryAction& action) {
    int i = ActionIndex(action);
    if (i < 0) return;
    DirectionChange(i, action.MoveEndDirection);
}

// Works out a start and an end position from the action, puts the figure at the start and tweens
// it to the end, or sets it there directly when there is no time. Zero means "not given" for
// MoveTo, MoveToX and MoveToY, and MoveTo wins over MoveToX. An action with none of these and no
// SpawnDirection only turns the figure.
void StoryCharaManager::MoveCharacter(int i, const StoryAction& action) {
    engine::GameObject* go = spawnsCharas[static_cast<size_t>(i)].get();
    if (!go) return;
    if (action.MoveTo == 0 && action.MoveToX == 0 && action.MoveToY == 0 && action.SpawnDirection.empty()) {
        DirectionChange(i, action.MoveEndDirection);
        return;
    }
    const float m = action.MoveTo != 0 ? action.MoveTo : action.MoveToX;
    const bool hasRow = action.MoveToY != 0;
    // Script rows count from 1 while GetStoryFieldY is given the row less one.
    const float rowY = hasRow ? Constants::GetStoryFieldY(action.AnimChara, action.MoveToY - 1) : 0.0f;
    engine::Transform* t = go->transform();
    engine::Vector3 start = t->localPosition, end = t->localPosition;
    go->SetActive(true);
    bool leaving = false;
    engine::Ease ease = engine::Ease::Linear;
    const std::string& dir = action.SpawnDirection;
    if (dir == "FallToGround") {
        // OutX serves as a height here: the fall starts at y 8.5 and ends on the given row, or at
        // fieldGroundY without one.
        start.y = OutX;
        if (m != 0) start.x = end.x = GetPointX(m);
        end.y = hasRow ? rowY : fieldGroundY;
        ease = engine::Ease::InSine;
    } else if (dir == "GroundToSky") {
        end.y = OutX;
    } else if (dir == "RightIn" || dir == "Rightin" || dir == "LeftIn" || dir == "Leftin") {
        start.x = (dir[0] == 'R') ? OutX : -OutX;
        if (hasRow) start.y = end.y = rowY;
        end.x = GetPointX(m);
    } else if (dir == "RightOut" || dir == "Rightout") {
        end.x = OutX;
        leaving = true;
    } else if (dir == "LeftOut" || dir == "Leftout") {
        end.x = -OutX;
        leaving = true;
    } else {
        if (m != 0) end.x = GetPointX(m);
        if (hasRow) end.y = rowY;
    }
    if (hasRow) {
        // A larger row number gives a smaller sortingOrder, while HealEffect has a fixed one
        // whatever its row.
        if (auto* player = ReadyPlayer(go))
            player->sortingOrder = action.AnimChara == CID::HealEffect ? 9 : Constants::FIELD_POINT_MAX - action.MoveToY;
    }
    t->localPosition = start;
    // The figure turns towards its travel before it sets off. Below 0.1 of sideways movement, as
    // in a straight drop, it keeps its facing.
    if (std::fabs(end.x - start.x) >= 0.1f) Turn(i, end.x > start.x);
    if (action.MoveTime > 0) {
        engine::Ref<StoryCharaManager> self(this);
        engine::Ref<engine::GameObject> figure(go);
        // The callback holds its own copy of the action because FixedUpdate passes in elements of
        // a local queue that is gone by then. The index stays good because this class only appends
        // to the figure lists.
        engine::Tweens::MoveLocal(t, end, action.MoveTime)
            .SetEase(ease)
            .SetId(setID)
            .OnComplete([self, figure, i, action, leaving] {
                if (!self || !figure) return;
                self->MoveEnd(i, action, leaving);
            });
        return;
    }
    // A move without time does not pass through MoveEnd, so its Loop code starts no standing clip.
    t->localPosition = end;
    DirectionChange(i, action.MoveEndDirection);
    if (leaving && ReadyPlayer(go)) go->SetActive(false);
}

void StoryCharaManager::MoveEnd(int i, const StoryAction& action, bool leaving) {
    engine::GameObject* go = spawnsCharas[static_cast<size_t>(i)].get();
    if (!go) return;
    auto* player = ReadyPlayer(go);
    if (leaving) {
        if (player) go->SetActive(false);
        return;
    }
    Pattern wait = Pattern::None;
    // On arrival Loop is read as a code: 100, 200 and 300 choose Wait1, Wait2 and Wait3, and other
    // values leave the clip alone. A Fall ends in Wait1 whatever the code, so Fall with 200 still
    // gives Wait1.
    if (action.Loop == 100) wait = Pattern::Wait1;
    else if (action.Loop == 200) wait = Pattern::Wait2;
    else if (action.Loop == 300) wait = Pattern::Wait3;
    if (action.Animation == Pattern::Fall) wait = Pattern::Wait1;
    if (wait != Pattern::None && player) {
        if (action.AnimChara == CID::Manager1 && wait == Pattern::Wait3)
            player->Play(AnimationName::GetAnimationName(CID::Manager1, Pattern::Walk3), 1, 0, kManagerWait3EndCut);
        else
            player->Play(AnimationName::GetAnimationName(action.AnimChara, wait), -1);
    }
    DirectionChange(i, action.MoveEndDirection);
}

bool StoryCharaManager::FacesRight(int i) const {
    engine::GameObject* go = spawnsCharas[static_cast<size_t>(i)].get();
    float sx = go ? go->transform()->localScale.x : 0.0f;
    // The sign of the scale is read against the art's own facing: art that faces left with x scale
    // -0.01 is seen facing right. A scale of zero counts as right for both kinds.
    return isRight[static_cast<size_t>(i)] ? sx >= 0 : sx <= 0;
}

void StoryCharaManager::Turn(int i, bool faceRight) {
    engine::GameObject* go = spawnsCharas[static_cast<size_t>(i)].get();
    // Flipping only on a difference makes repeated calls for the same side harmless.
    if (!go || FacesRight(i) == faceRight) return;
    go->transform()->localScale.x = -go->transform()->localScale.x;
}

void StoryCharaManager::DirectionChange(int i, const std::string& direction) {
    // Any other text, including an empty one, keeps the present facing.
    if (direction == "左") Turn(i, false);
    else if (direction == "右") Turn(i, true);
}

bool StoryCharaManager::GetisLeft(const StoryAction& action) const {
    const CID speaker = action.TalkChara;
    int i = IndexOf(speaker);
    if (i < 0 || !spawnsCharas[static_cast<size_t>(i)]) return Main::currentArea == 2;
    // StoryMain asks for the bubble side before it runs the action's move, so a turn this action
    // will make is taken from the script rather than from the figure.
    if (action.AnimChara == speaker) {
        if (action.MoveEndDirection == "左") return false;
        if (action.MoveEndDirection == "右") return true;
    }
    return FacesRight(i);
}

void StoryCharaManager::AnimSkip() {
    for (int i : playAnimNos) {
        engine::GameObject* go = spawnsCharas[static_cast<size_t>(i)].get();
        if (!go) continue;
        // The id is shared by the moves of this class, so one figure found moving finishes the
        // others' moves too. MoveEnd plays its clips directly and does not add to playAnimNos,
        // which this loop is walking.
        if (engine::Tweens::IsTweening(go->transform())) engine::Tweens::CompleteById(setID);
        if (auto* player = ReadyPlayer(go); player && player->RemainingPlays() <= 0) player->Stop(true);
    }
    playAnimNos.clear();
}

// One listed figure that is not ready or not playing makes the answer false; an empty list answers
// true.
bool StoryCharaManager::IsAnimationPlay() const {
    for (int i : playAnimNos) {
        auto* player = ReadyPlayer(spawnsCharas[static_cast<size_t>(i)].get());
        if (!player || !player->IsPlaying()) return false;
    }
    return true;
}

// Pauses clips only; move tweens run on.
void StoryCharaManager::AnimationPause() {
    for (int i : playAnimNos)
        if (auto* player = ReadyPlayer(spawnsCharas[static_cast<size_t>(i)].get())) player->Pause(true);
}

void StoryCharaManager::AnimationPauseRelease() {
    for (int i : playAnimNos)
        if (auto* player = ReadyPlayer(spawnsCharas[static_cast<size_t>(i)].get())) player->Pause(false);
}
