/*
 * Holds a requested stage until SelfUpdate, then fills the popup with that stage's name, reward,
 * time and enemy icons. nextArea and nextStage are the stage now shown, with 0 for none; they
 * decide between opening the popup and sliding it, and whether the start button acts. On a slide
 * the main copy hands its old stage to popSub, which moves out while the main copy comes in with
 * the new one. Init has to run before the first SelfUpdate, because the slide returns to the
 * position and scale it records.
 */
#include "game/screens/stageselect/PopSelectStart.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/common/scene/FadeManager.h"
#include "game/common/sound/SoundMain.h"
#include "game/common/state/Main.h"
#include "game/common/state/SaveDataManager.h"
#include "game/common/tables/EnemySpawnData.h"
#include "game/screens/stageselect/PopSelectArea.h"

using engine::Tweens;
using CID = Constants::CharacterID;

namespace {

// How far from its resting x a copy starts or ends a slide, in local units.
constexpr float kSlide = 750;

SoundMain* SceneSound() {
    engine::GameObject* go = engine::GameObject::Find("SoundManager");
    return go ? go->GetComponent<SoundMain>() : nullptr;
}

void SetArrow(engine::Image* arrow, float alpha) {
    if (arrow) arrow->color.a = alpha;
}

bool ValidStage(int area, int stage) {
    return area >= 1 && area <= Constants::AREA_MAX && stage >= 1 && stage <= Constants::STAGE_PER_AREA;
}

}  // namespace

// The main copy also sets up popSub; the false passed there keeps the call from going a level
// deeper.
void PopSelectStart::Init(bool setIsMain) {
    initLocalX = transform()->localPosition.x;
    startScale = transform()->localScale;
    isMain = setIsMain;
    if (popAnim) {
        if (isMain)
            popAnim->Init(0.25f, 0.2f);
        else
            popAnim->Init(0, 0);
    }
    if (isMain && popSub) {
        // The sub copy must record its own initLocalX before it is moved aside below, or its
        // slides would start from kSlide instead of its resting place.
        popSub->Init(false);
        popSub->gameObject()->SetActive(false);
        engine::Vector3 p = popSub->transform()->localPosition;
        popSub->transform()->localPosition = {kSlide, p.y, p.z};
    }
}

// The main copy passes the state on to popSub, whose isMain is false, so it stops there.
void PopSelectStart::SetActive(bool active) {
    gameObject()->SetActive(active);
    if (areaNameText) areaNameText->SetEnabled(active);
    if (stageNoText) stageNoText->SetEnabled(active);
    isActive = active;
    if (isMain && popSub) popSub->SetActive(active);
}

// One request is held at a time: a second one before the next SelfUpdate replaces the first. A
// zero area or stage is ignored.
void PopSelectStart::OpenSelectStart(uint8_t areaNo, uint8_t stageNo) {
    if (areaNo == 0 || stageNo == 0) return;
    reserveArea = areaNo;
    reserveStage = stageNo;
    isReserve = true;
}

// Slots holding (A,1), (B,1), (A,1), (A,2) give three entries, since a figure counts again only
// with another rank. Slots that are not enabled are passed over.
std::vector<std::pair<CID, int>> PopSelectStart::StageEnemies(uint8_t area, uint8_t stage) {
    std::vector<std::pair<CID, int>> list;
    const EnemySpawns& rec = EnemySpawnData::GetEnemys(area, stage);
    for (int slot = 1; slot <= EnemySpawnData::ONE_WAVE_MAX_SPAWN; ++slot) {
        if (!rec.isEnable(slot)) continue;
        std::pair<CID, int> pair{rec.GetID(slot), rec.GetRank(slot)};
        if (std::find(list.begin(), list.end(), pair) == list.end()) list.push_back(pair);
    }
    // Appended after the duplicate check, and only when the first entry is Brave.
    if (!list.empty() && list.front().first == CID::Brave && area == 5) list.emplace_back(CID::Manager1, 2);
    return list;
}

// A request that comes while the popup is closing stays reserved, because isReserve is cleared
// only after this test.
void PopSelectStart::SelfUpdate() {
    if (!isReserve || (popAnim && popAnim->isClosing())) return;
    uint8_t area = reserveArea, stage = reserveStage;
    isReserve = false;
    if (!ValidStage(area, stage)) {
        engine::Log::Warning("PopSelectStart: stage " + std::to_string(area) + "-" + std::to_string(stage) +
                             " does not exist; the request is ignored");
        return;
    }
    // Asking for the stage already shown does nothing. The closing methods therefore set nextArea
    // and nextStage to 0, so that the same stage can be opened again.
    if (area == nextArea && stage == nextStage) return;

    if (isMain) {
        // A stage is already on show, so the two copies slide. popSub takes the old stage and
        // fills itself at once, which must happen before nextArea and nextStage are overwritten
        // below.
        if (nextArea != 0 && popSub) {
            popSub->reserveArea = nextArea;
            popSub->reserveStage = nextStage;
            popSub->isReserve = true;
            popSub->SelfUpdate();
            // Both slides share this ID. A slide still running is stopped before the positions are
            // set anew, or two tweens would drive the same x.
            Tweens::KillById(tweenID);
            // From stage 2 to 3 dist is -750: the main copy starts at 750 and the sub copy ends at
            // -750, so both move left. From 3 to 2 both move right, as they do for an equal stage
            // number in another area.
            const float dist = stage > nextStage ? -kSlide : kSlide;
            engine::Transform* t = transform();
            t->localPosition = {-dist, t->localPosition.y, t->localPosition.z};
            t->localScale = startScale;
            Tweens::MoveLocalX(t, initLocalX, 0.3f).SetId(tweenID);
            PopSelectStart* sub = popSub.get();
            if (sub->popAnim) {
                sub->popAnim->ForcedClosePopAndTweenSkip();
                sub->popAnim->currentStat = PopupAnimation::PopStat::None;
                sub->gameObject()->SetActive(true);
                sub->popAnim->OpenPopAnimation();
            }
            sub->SetActive(true);
            engine::Transform* st = sub->transform();
            st->localPosition = {sub->initLocalX, st->localPosition.y, st->localPosition.z};
            engine::Ref<PopSelectStart> subRef(sub);
            // The sub copy is needed only during the slide and is switched off when it ends.
            Tweens::MoveLocalX(st, dist, 0.3f).SetId(tweenID).OnComplete([subRef] {
                if (subRef) subRef->SetActive(false);
            });
            if (popAnim) popAnim->BlackBackGroundEnable(true);
        } else if (popAnim) {
            // Nothing was on show, so the popup opens with its own animation instead of sliding.
            popAnim->ForcedClosePopAndTweenSkip();
            gameObject()->SetActive(true);
            popAnim->OpenPopAnimation();
            if (popSub && popSub->popAnim) popSub->popAnim->ClosePopAnimation();
        }
    }

    if (areaNameText) areaNameText->text = Constants::GetAreaName(area);
    // Stored only now, because the choice and direction of the slide above compare against the old
    // values.
    nextArea = area;
    nextStage = stage;
    if (isMain && popSelect) popSelect->SelectStage(stage);

    SetArrow(LeftArrow.get(), stage <= 1 ? 0.3f : 1.0f);
    // The saved states are read again only when the area differs from the last one counted. With
    // stages 1 and 2 cleared, i = 2 and i = 3 pass and maxStage becomes 3.
    if (area != backArea) {
        maxStage = 1;
        for (uint8_t i = 2; i <= Constants::STAGE_PER_AREA; ++i)
            if (SaveDataManager::LoadToClearStage(area, static_cast<uint8_t>(i - 1)) != Constants::ClearStat::None)
                maxStage = i;
        backArea = area;
    }
    SetArrow(RightArrow.get(), nextStage < maxStage ? 1.0f : 0.3f);

    if (areaNoText) areaNoText->text = std::to_string(area);
    if (stageNoText) stageNoText->text = std::to_string(stage);
    if (MagicPowerText) MagicPowerText->text = std::to_string(EnemySpawnData::ClearGotMP(area, stage));
    if (TimeText) TimeText->text = std::to_string(EnemySpawnData::ClearTime(area, stage));

    auto enemies = StageEnemies(area, stage);
    for (size_t k = 0; k < icons.size(); ++k) {
        CharacterIcon* icon = icons[k].get();
        if (!icon) continue;
        // Icons beyond the end of the list are hidden, and enemies beyond the last icon are not
        // shown.
        if (k >= enemies.size()) {
            icon->IconVisOut();
            continue;
        }
        auto [cid, rank] = enemies[k];
        const engine::SpritePtr& face = icon->IconOf(cid, CharacterIcon::FACE::Normal, rank);
        // MaouNormal returned for a figure other than Maou counts as a missing picture, so that
        // the wrong face is not shown.
        if (!face || (cid != CID::Maou && face == icon->MaouNormal)) {
            engine::Log::Warning("PopSelectStart: no icon for figure " + std::to_string(static_cast<int>(cid)) +
                                 " rank " + std::to_string(rank) + "; its slot stays empty");
            icon->IconVisOut();
            continue;
        }
        icon->IconChange(cid, CharacterIcon::FACE::Normal, rank);
    }
    SetActive(true);
}

// Drops the shown stage without the cancel sound and without raising isClosePop;
// StageSelectManager uses it when the map is left.
void PopSelectStart::SelectAreaStageReset() {
    if (isMain) {
        if (popSelect) popSelect->SelectRelease();
        if (popAnim) popAnim->ClosePopAnimation();
    }
    nextArea = 0;
    nextStage = 0;
}

void PopSelectStart::OnGameStart() {
    // The popup stays on screen while it closes; no stage is shown then.
    if (nextArea == 0 || nextStage == 0) return;
    // The story number below is looked up from Main::currentStage, so the stage is set first.
    Main::NextStageSet(nextArea, nextStage);
    if (SoundMain* s = SceneSound()) s->SEUI_OK();
    uint8_t storyNo = Constants::StagenoToStoryno(Main::currentStage);
    bool watched = storyNo == Constants::NoStory || SaveDataManager::isLoockedStory(nextArea, storyNo);
    SaveDataManager::SaveToPrevArea(nextArea);
    FadeManager* fade = FadeManager::Instance();
    if (!fade) return;
    // Battle comes directly when the stage has no story, or when story skip is on and
    // isLoockedStory answered true. Otherwise the story scene comes first.
    bool toBattle = storyNo == Constants::NoStory || (SaveDataManager::LoadToIsStorySkip() && watched);
    fade->LoadScene(toBattle ? Constants::SCENE::Game : Constants::SCENE::STORY, -1, false);
}

// The step counts from the stage shown, not from a waiting request: two taps before the next
// SelfUpdate ask for the same stage. The highlight in the area panel moves at once.
void PopSelectStart::OnStageLeft() {
    if (nextStage <= 1) return;
    uint8_t s = static_cast<uint8_t>(nextStage - 1);
    if (popSelect) popSelect->SelectStage(s);
    OpenSelectStart(nextArea, s);
    if (SoundMain* snd = SceneSound()) snd->SEUI_PageChange();
}

void PopSelectStart::OnStageRight() {
    // The same limit dims the right arrow in SelfUpdate.
    if (nextStage >= maxStage) return;
    uint8_t s = static_cast<uint8_t>(nextStage + 1);
    if (popSelect) popSelect->SelectStage(s);
    OpenSelectStart(nextArea, s);
    if (SoundMain* snd = SceneSound()) snd->SEUI_PageChange();
}

// StageSelectManager::FixedUpdate picks up isClosePop and turns the map's input back on.
void PopSelectStart::OnClosePop() {
    isClosePop = true;
    if (isMain) {
        if (popSelect) popSelect->SelectRelease();
        if (SoundMain* s = SceneSound()) s->SEUI_Cancel();
        if (popAnim) popAnim->ClosePopAnimation();
        nextArea = 0;
        nextStage = 0;
        if (popSub) popSub->SetActive(false);
    } else {
        nextArea = 0;
        nextStage = 0;
    }
}

void PopSelectStart::BlackBackClose() {
    if (isMain && popAnim) popAnim->BlackBackGroundEnable(false);
}
