#pragma once
#include <functional>

#include "ScreensTest.h"
#include "engine/core/World.h"
#include "game/common/state/Main.h"
#include "game/common/state/SaveDataManager.h"
#include "game/screens/idle/PopIdle.h"
#include "game/screens/powerups/PowerupManager.h"
#include "game/screens/stageselect/PopSelectArea.h"
#include "game/screens/stageselect/PopSelectStart.h"
#include "game/screens/stageselect/StageSelectManager.h"
#include "game/screens/worldmap/SelectMap.h"

// The map scene "Select" as the game builds it, with its controller and parts found.
class SelectFixture : public ScreensTest {
protected:
    using CS = Constants::ClearStat;

    // Boots the scene; `beforeStart` runs once the saved state is loaded and before the scene starts.
    void Open(const std::function<void()>& beforeStart = {}) {
        h->Boot("Select");
        if (beforeStart) beforeStart();
        h->Step();
        ctl = engine::FindObjectOfType<StageSelectManager>(true);
        ASSERT_NE(ctl, nullptr);
        map = ctl->sMap.get();
        panel = ctl->popSelectArea.get();
        pop = ctl->popSelectStart.get();
        shop = ctl->popPowUp.get();
        idle = ctl->idleManager.get();
        Audio().ClearEvents();
    }

    // Every stage before (area, stage) is cleared and shown; that stage itself gets `stat`.
    static void ClearUpTo(int area, int stage, CS stat = CS::StageOpend) {
        for (int a = 1; a <= 8; ++a)
            for (int s = 1; s <= 5; ++s) {
                if (a > area || (a == area && s > stage)) return;
                bool last = a == area && s == stage;
                SaveDataManager::SaveToClearStage(static_cast<uint8_t>(a), static_cast<uint8_t>(s),
                                                  last ? stat : CS::StageOpend);
            }
    }
    // Every stage cleared, the first-time challenge popup already seen.
    static void ClearAll() {
        ClearUpTo(8, 5);
        SaveDataManager::SetTutorialEnd(TutorialManager::TutorialNo::ChallengeOpen);
    }

    // A canvas point over a point of the map given in the map's local space.
    engine::Vector2 OnScreen(engine::Vector3 mapLocal) const {
        engine::Vector3 w = map->transform()->TransformPoint(mapLocal);
        return {w.x * 100, w.y * 100};
    }
    engine::Vector3 WalkerAt() const { return map->moveCharacter->transform()->localPosition; }
    static bool Near(engine::Vector3 a, engine::Vector3 b, float eps = 0.01f) {
        return engine::Vector3::Distance(a, b) < eps;
    }

    StageSelectManager* ctl = nullptr;
    SelectMap* map = nullptr;
    PopSelectArea* panel = nullptr;
    PopSelectStart* pop = nullptr;
    PowerupManager* shop = nullptr;
    PopIdle* idle = nullptr;
};
