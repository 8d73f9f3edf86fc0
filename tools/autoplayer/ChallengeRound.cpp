#include "ChallengeRound.h"

#include "ChallengeShopPlayer.h"
#include "SceneWalker.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "game/battle/challenge/ChaLvupBar.h"
#include "game/battle/challenge/ChallengeBattleManager.h"
#include "game/battle/challenge/ChallengeLvup.h"
#include "game/battle/director/BattleManager.h"

using CM = Constants::ChallengeMode;
using SCT = Constants::SkillChallengeType;

std::string ChallengeRound::Label() const {
    switch (mode_) {
    case CM::OneFiveMin: return "challenge 5 min";
    case CM::OneSevenMin: return "challenge 7 min";
    case CM::OneTenMin: return "challenge 10 min";
    case CM::OneMugen: return "challenge endless";
    default: return "challenge " + std::to_string(static_cast<int>(mode_));
    }
}

int64_t ChallengeRound::FrameCap() const { return mode_ == CM::OneMugen ? 30 * 60 * 40 : 0; }

bool ChallengeRound::Enter(PlayerHand& hand) {
    bought_.clear();
    const char* button = mode_ == CM::OneFiveMin    ? "Mode5"
                         : mode_ == CM::OneSevenMin ? "Mode7"
                         : mode_ == CM::OneTenMin   ? "Mode10"
                                                    : "ModeMugen";
    for (int tries = 0; tries < 10 && SceneWalker::Active() != "Challenge"; ++tries) {
        if (!SceneWalker::WalkTo(hand, "Select")) return false;
        // The popup that announces the challenge mode after the last stage, then the map's button.
        engine::GameObject* pop = PlayerHand::Named("PopChallengeOpen");
        if (pop) {
            if (hand.TapNamed("Close", pop)) hand.Wait(30);
        }
        if (hand.TapNamed("ChallengeButton"))
            hand.WaitUntil([] { return SceneWalker::Active() == "Challenge" && !SceneWalker::Fading(); }, 30 * 10);
        else
            hand.Wait(30);
    }
    if (buys_ && SceneWalker::Active() == "Challenge") {
        // Through the screen's fade from black (which may begin a frame late) to the shop.
        SceneWalker::WalkTo(hand, "Challenge");
        hand.Wait(15);
        SceneWalker::WalkTo(hand, "Challenge");
        ChallengeShopPlayer shop(hand);
        for (auto t : shop.BuyGreedily())
            bought_ += (bought_.empty() ? "c" : " c") + std::to_string(static_cast<int>(t));
    }
    // The screen's own fade from black may begin a frame after it loads; a tap while a fade
    // runs is ignored, so the mode button is tapped again until the battle loads.
    for (int tries = 0; tries < 10 && SceneWalker::Active() == "Challenge"; ++tries) {
        hand.Wait(15);
        if (SceneWalker::Fading() || !hand.TapNamed(button)) continue;
        hand.WaitUntil([] { return SceneWalker::Active() != "Challenge"; }, 30 * 5);
    }
    if (SceneWalker::Active() == "Challenge") return false;
    return SceneWalker::WalkTo(hand, "Game");
}

int ChallengeRound::Preference(SCT type) {
    switch (type) {
    // The starting three merge only as far as their cards allow: a merge gives more than any
    // card that adds a tenth.
    case SCT::SlimeUp: return 95;
    case SCT::SkeltonUp: return 94;
    case SCT::KinokoUp: return 93;
    case SCT::MonsterHp: return 90;
    case SCT::MonsterAtk: return 89;
    case SCT::PotHP: return 80;
    case SCT::FoodRespawn: return 75;
    case SCT::SkillWizard: return 70;
    case SCT::SkillBrave: return 69;
    case SCT::SkillQueen: return 68;
    case SCT::SkillFighter: return 67;
    case SCT::SkillHealer: return 66;
    case SCT::SkillManager: return 65;
    case SCT::DragonUp: return 60;
    case SCT::WitchUp: return 59;
    case SCT::GolemUp: return 58;
    case SCT::PotHPHeal: return 40;
    case SCT::SummonSpeedUp: return 30;
    case SCT::GameSpeedUp: return 10;  // the heroes speed up too
    default: return 0;
    }
}

// Waits for the dealt cards to settle, then presses the best card, drags it sideways in four
// moves past the distance that chooses it (in the reference canvas's units) and releases.
BattlePlayer::StopHandler ChallengeRound::StopHandler() {
    return [](PlayerHand& hand) {
        auto* bm = engine::FindObjectOfType<BattleManager>();
        ChallengeBattleManager* clock = bm ? bm->challengeBManager.get() : nullptr;
        ChallengeLvup* lvup = clock ? clock->challengeLvup.get() : nullptr;
        if (!lvup || !lvup->gameObject()->activeInHierarchy() || !lvup->isSelectWait) return false;
        hand.Wait(12);
        if (!lvup->gameObject()->activeInHierarchy() || !lvup->isSelectWait) return false;
        ChaLvupBar* best = nullptr;
        int bestScore = -1;
        for (int n = 1; n <= ChallengeLvup::SKILL_LENGTH; ++n) {
            ChaLvupBar* card = lvup->checkSkills[static_cast<size_t>(n)].get();
            if (!card || !card->isActive || !card->moveObj || !card->moveObj->activeInHierarchy()) continue;
            const int score = Preference(card->skillType);
            if (score > bestScore) bestScore = score, best = card;
        }
        if (!best) return false;
        const engine::Canvas* canvas = best->gameObject()->GetComponentInParent<engine::Canvas>();
        const float scale = canvas ? canvas->rootCanvas()->scaleFactor() : 1.0f;
        const float dx = 1.25f * ChaLvupBar::checkDis * (scale > 0 ? scale : 1.0f);
        const engine::Vector2 p = PlayerHand::ScreenOf(best->moveObj.get());
        hand.Down(p);
        for (int i = 1; i <= 4; ++i) hand.Move({p.x + dx * static_cast<float>(i) / 4, p.y});
        hand.Up({p.x + dx, p.y});
        return true;
    };
}
