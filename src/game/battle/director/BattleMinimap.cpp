/*
 * Places small icons on a strip by scaling battlefield x onto the line between two marker icons.
 * Init reads both markers' positions once: local ones place the icons, world ones turn a tap into
 * a fraction. SetEnemyPosX gives the battlefield ends, WaveAddIcon makes one icon per ordinary
 * hero or switches on the single boss icon, and MapUpdate then hands those icons out again on each
 * call. Outside normal battles isMinimapActivate stays false, so adding and updating icons do
 * nothing.
 */
#include "game/battle/director/BattleMinimap.h"

#include "engine/tween/Tweens.h"
#include "game/battle/characters/CharacterController.h"
#include "game/common/state/Main.h"

void BattleMinimap::Start() { Init(); }

// Reached from Start and from WaveAddIcon, whichever comes first; the flag makes the second call
// harmless, so the marker ends are measured only once.
void BattleMinimap::Init() {
    if (initDone_) return;
    initDone_ = true;
    if (PlayerIcon) {
        const engine::Vector3 l = PlayerIcon->transform()->localPosition;
        playerInitLocalPos = {l.x, l.y};
        playerInitPosX = PlayerIcon->transform()->position().x;
    }
    if (EnemyIcon) {
        const engine::Vector3 l = EnemyIcon->transform()->localPosition;
        enemyInitLocalPos = {l.x, l.y};
        enemyInitPosX = EnemyIcon->transform()->position().x;
        // The enemy marker serves only as a pattern for position, look and size, so it is hidden
        // once measured.
        EnemyIcon->SetActive(false);
    }
    iconDistance = enemyInitLocalPos.x - playerInitLocalPos.x;
    screenIconDistance = enemyInitPosX - playerInitPosX;
    if (BossIcon) BossIcon->gameObject()->SetActive(false);
    isMinimapActivate = Main::isNormalBattle();
}

void BattleMinimap::SetEnemyPosX(float start, float goal) {
    EnemyStartPosX = start;
    EnemyGoalPosX = goal;
    EnemyStartGoalDistance = start - goal;
}

void BattleMinimap::WaveAddIcon(bool isBoss) {
    Init();
    if (!isMinimapActivate) return;
    const engine::Vector3 end{enemyInitLocalPos.x, enemyInitLocalPos.y, 0};
    if (isBoss) {
        if (!BossIcon) return;
        BossIcon->gameObject()->SetActive(true);
        BossIcon->transform()->localPosition = end;
        return;
    }
    if (!EnemyIcon) return;
    engine::GameObject* copy = engine::GameObject::Create("EnemyIcon", SetParent ? SetParent.get() : EnemyIcon->transform()->parent());
    auto* image = copy->AddComponent<engine::Image>();
    if (auto* src = EnemyIcon->GetComponent<engine::Image>()) {
        image->sprite = src->sprite;
        image->color = src->color;
        image->raycastTarget = false;
        if (auto* rt = engine::RectTransform::Ensure(EnemyIcon.get())) engine::RectTransform::Ensure(copy)->sizeDelta = rt->sizeDelta;
    }
    copy->transform()->localPosition = end;
    copy->transform()->localScale = EnemyIcon->transform()->localScale;
    EnemyIcons.push_back(image);
}

// Maps the goal to the player marker and the start to the enemy marker, without clamping. With
// goal 100, start 900, markers at -200 and 200, a hero at 500 gives -200 + 400 / 800 * 400 = 0.
// Equal start and goal use DEFAULT_DISTANCE, which avoids a division by zero.
float BattleMinimap::IconX(float heroLocalX) const {
    const float d = EnemyStartGoalDistance != 0 ? EnemyStartGoalDistance : DEFAULT_DISTANCE;
    return playerInitLocalPos.x + (heroLocalX - EnemyGoalPosX) / d * iconDistance;
}

// Icons are matched to non-boss heroes by list order, not by identity. A dead hero still uses up
// its icon, so those after it keep theirs while the list order holds.
void BattleMinimap::MapUpdate(const std::vector<std::unique_ptr<CharacterController>>& characters) {
    if (!isMinimapActivate) return;
    size_t next = 0;
    for (const auto& c : characters) {
        if (!c || c->GetisPlayer()) continue;
        const engine::Vector3 place{IconX(c->GetLocalPos().x), playerInitLocalPos.y, 0};
        if (c->isBoss()) {
            if (BossIcon) BossIcon->transform()->localPosition = place;
            continue;
        }
        // One icon per hero spawned; a hero beyond them (none should be) shows none.
        if (next >= EnemyIcons.size()) continue;
        engine::Image* icon = EnemyIcons[next++].get();
        if (!icon) continue;
        const bool alive = c->GetCurrentHP() > 0;
        // Switched only on a change: every switch makes the engine recheck what is shown.
        if (icon->gameObject()->activeSelf() != alive) icon->gameObject()->SetActive(alive);
        if (alive) icon->transform()->localPosition = place;
    }
    // Icons left without a hero are switched off.
    for (; next < EnemyIcons.size(); ++next)
        if (EnemyIcons[next] && EnemyIcons[next]->gameObject()->activeSelf()) EnemyIcons[next]->gameObject()->SetActive(false);
}

// Clamps outside the two markers. With ends at world x 100 and 500, a tap at 200 gives 100 / 400 =
// 0.25.
float BattleMinimap::GetTapPosPercent(float x) const {
    if (x < playerInitPosX) return 0;
    if (x > enemyInitPosX) return 1;
    return screenIconDistance != 0 ? (x - playerInitPosX) / screenIconDistance : 0;
}

void BattleMinimap::VisChange(bool visible) { gameObject()->SetActive(visible); }

void BattleMinimap::OpacityZero(float seconds) {
    for (engine::Image* img : {linePic.get(), leftPointPic.get(), rightPointPic.get(), BossIcon.get()})
        if (img) engine::Tweens::Fade(img, 0, seconds).SetEase(engine::Ease::Linear);
    // The copied icons go to transparent black, so they darken while fading; the images above lose
    // only their alpha.
    for (auto& icon : EnemyIcons)
        if (icon) engine::Tweens::ColorTo(icon.get(), engine::Color(0, 0, 0, 0), seconds).SetEase(engine::Ease::Linear);
}
