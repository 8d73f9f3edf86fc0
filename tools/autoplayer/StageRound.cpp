/*
 * Takes the scripted player from wherever it stands to the battle scene of one story stage. Enter
 * walks to the map, brings up the start popup for the stage and taps start, trying again while the
 * map stays active. SceneWalker then passes the scenes in between until the battle is up.
 */
#include "StageRound.h"

#include "SceneWalker.h"
#include "engine/core/World.h"
#include "game/screens/stageselect/PopSelectArea.h"
#include "game/screens/stageselect/PopSelectStart.h"
#include "game/screens/stageselect/SpriteLockChange.h"
#include "game/screens/stageselect/StageSelectManager.h"

std::string StageRound::Label() const { return std::to_string(area_) + "-" + std::to_string(stage_); }

bool StageRound::Enter(PlayerHand& hand) {
    if (!SceneWalker::WalkTo(hand, "Select")) return false;
    auto* ctl = engine::FindObjectOfType<StageSelectManager>();
    if (!ctl || !ctl->popSelectStart) return false;
    PopSelectStart* pop = ctl->popSelectStart.get();
    for (int tries = 0; tries < 10 && SceneWalker::Active() == "Select"; ++tries) {
        // A popup that already shows this stage is kept, so a retry after a missed start only taps
        // start again.
        if (!pop->isActive || pop->nextArea != area_ || pop->nextStage != stage_) {
            // The stage's button on the area panel when it shows this area; otherwise the
            // popup is asked for the stage as the map's pins ask it.
            PopSelectArea* panel = ctl->popSelectArea.get();
            SpriteLockChange* buttons[] = {panel ? panel->stage1.get() : nullptr, panel ? panel->stage2.get() : nullptr,
                                           panel ? panel->stage3.get() : nullptr, panel ? panel->stage4.get() : nullptr,
                                           panel ? panel->stage5.get() : nullptr};
            // Stages count from 1, so stage 3 reads buttons[2]; the stage must be 1 to 5.
            SpriteLockChange* b = buttons[stage_ - 1];
            if (!(panel && panel->currentAreaNo == area_ && b && hand.TapIfReachable(b->gameObject())))
                pop->OpenSelectStart(area_, stage_);
            hand.WaitUntil([&] { return pop->isActive && pop->nextStage == stage_; }, 60);
            hand.Wait(15);
        }
        if (hand.TapNamed("StartButton", pop->gameObject())) {
            // Leaving the map is enough here, since a story scene may come before the battle.
            if (hand.WaitUntil([] { return SceneWalker::Active() != "Select"; }, 30 * 10)) break;
        } else {
            hand.Wait(30);
        }
    }
    return SceneWalker::WalkTo(hand, "Game");
}
