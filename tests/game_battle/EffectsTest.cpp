/*
 * Makes the battle's visual parts one by one, from damage numbers, sparks and gauges to the demon
 * lord, coins, glows and the vanish effect, and checks their state after a known number of steps.
 * Parts come from BattleTemplates or a small helper and hang under the field's rig, canvas or
 * player root. Most move with h.Step alone, but HealEffect and EffectController also need their
 * own ManualUpdate or SelfUpdate after each step. Times are checked from both sides or with a
 * small tolerance, so a changed duration shows up here.
 */
#include "engine/anim/FigureLibrary.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/battle/characters/ArcherArrowManager.h"
#include "game/battle/effects/DragonBlessManager.h"
#include "game/battle/effects/EndBlessMove.h"
#include "game/battle/effects/PotionPic.h"
#include "game/battle/effects/DropItemAnim.h"
#include "game/battle/effects/EffectController.h"
#include "game/battle/effects/HPController.h"
#include "game/battle/effects/HealEffect.h"
#include "game/battle/effects/HitEffect.h"
#include "game/battle/effects/MaouAnim.h"
#include "game_battle/BattleField.h"

using Effects = BattleField;

// A number whose pool text is reused starts at the template's scale, not the shrunken one, and
// the pool does not grow for it.
TEST_F(Effects, ReusedNumberRestartsAtTemplateScale) {
    numbers->CreateAnimation(12, engine::Vector3(0, 3, 0), Constants::BADSTATUS::None);
    ASSERT_EQ(numbers->animationTexts.size(), 1u);
    engine::Text* t = numbers->animationTexts[0].get();
    EXPECT_EQ(t->text, "-12");
    const engine::Vector3 scale = t->transform()->localScale;
    h.Step(10);
    EXPECT_NEAR(t->transform()->localScale.x, 1.0f, 1e-4) << "grown in";
    // A finished number is only switched off and stays in animationTexts; the inactive object is
    // what the next CreateAnimation picks up instead of adding a second one.
    EXPECT_TRUE(h.StepUntil([&] { return !t->gameObject()->activeSelf(); }, 60));
    numbers->CreateAnimation(7, engine::Vector3(1, 3, 0), Constants::BADSTATUS::Poison);
    EXPECT_EQ(numbers->animationTexts.size(), 1u) << "reused";
    EXPECT_TRUE(t->gameObject()->activeSelf());
    EXPECT_EQ(t->text, "-7");
    EXPECT_NEAR(t->color.r, 0.93f, 1e-4) << "poison numbers are coloured";
    h.Step(10);
    EXPECT_NEAR(t->transform()->localScale.x, 1.0f, 1e-4) << "back at the template scale";
    (void)scale;
    // A removed pool makes nothing.
    numbers->OnRemove();
    numbers->CreateAnimation(3, engine::Vector3(0, 3, 0), Constants::BADSTATUS::None);
    EXPECT_TRUE(numbers->animationTexts.empty());
}

// Three quick hits use the three sparks in turn; a fourth reuses the first.
TEST_F(Effects, SparksRoundRobin) {
    CC* k = Make(CID::Knight, false, 1, 9);
    Settle(3);
    HitEffect* e = k->hitEffect.get();
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->animEffect.size(), 3u);
    EXPECT_FALSE(e->isInitCheck) << "all three ready and hidden";
    for (auto& s : e->animEffect) EXPECT_FALSE(s->activeSelf());
    std::vector<int> used;
    for (int i = 0; i < 4; ++i) {
        // The counter is read before the start because AnimationStart moves it on to the next
        // spark. No step runs between the four starts, so the fourth takes spark 0 while it is
        // still playing.
        const int before = e->currentEffectCnt;
        e->AnimationStart();
        used.push_back(before);
    }
    EXPECT_EQ(used, (std::vector<int>{0, 1, 2, 0}));
    EXPECT_TRUE(e->isPlayings[0] && e->isPlayings[1] && e->isPlayings[2]);
    h.Step(12);
    EXPECT_FALSE(e->isPlayings[0] || e->isPlayings[1] || e->isPlayings[2]);
    // Whether a spark is free is told by isPlayings, not by its object being active, so the two
    // must not be used for each other.
    EXPECT_TRUE(e->animEffect[0]->activeSelf()) << "its object stays active";
}

// The gauge keeps its last fill when health drops to 0 or below.
TEST_F(Effects, GaugeKeepsItsLastFill) {
    engine::GameObject* g = engine::Instantiate(BattleTemplates::HPGauge, canvas->transform());
    HPController* hp = g->GetComponent<HPController>();
    hp->SetStatus(200, true);
    EXPECT_FLOAT_EQ(hp->Fill(), 1);
    EXPECT_EQ(hp->hpImage->sprite, hp->hpGaugePlayer);
    hp->SetCurrentHP(50);
    // The fill is the current health over the maximum given to SetStatus: 50 of 200 is 0.25. The
    // calls with 0 and -40 leave that value standing instead of emptying the bar.
    EXPECT_FLOAT_EQ(hp->Fill(), 0.25f);
    hp->SetCurrentHP(0);
    EXPECT_FLOAT_EQ(hp->Fill(), 0.25f);
    hp->SetCurrentHP(-40);
    EXPECT_FLOAT_EQ(hp->Fill(), 0.25f);
    // The second argument picks the picture: true gave the player's gauge above, false gives the
    // enemy's.
    hp->SetStatus(100, false);
    EXPECT_EQ(hp->hpImage->sprite, hp->hpGaugeEnemy);
    hp->SetEnable(false);
    EXPECT_FALSE(hp->hpImage->enabled());
    EXPECT_FALSE(hp->hpUnder->enabled());
}

// Adds a demon lord to the battle field for the tests on his gestures, with a way to read which
// clip he is playing.
class MaouFigure : public BattleField {
protected:
    // Builds the component on a new object under the rig and hangs the figure below it. The figure
    // is assigned before the caller's first step, and its name can be changed to try one with
    // other clips.
    MaouAnim* Maou(const std::string& figure = "maou") {
        auto* go = engine::GameObject::Create("MaouPos", rig->transform());
        auto* m = go->AddComponent<MaouAnim>();
        m->anim = engine::Instantiate(figure, go->transform());
        return m;
    }
    // Gives an empty name while the player is not ready or has no clip, so a comparison then fails
    // with a readable message instead of a crash.
    static std::string Clip(MaouAnim* m) {
        auto* p = engine::SpriteAnimationPlayer::FindReady(m->anim.get());
        return p && p->CurrentClip() ? p->CurrentClip()->name : "";
    }
};

// The summoning gesture starts 10 steps after the request; a second request meanwhile
// restarts the count.
TEST_F(MaouFigure, GestureTenStepsAfterSpawn) {
    MaouAnim* m = Maou();
    h.Step(3);
    EXPECT_EQ(Clip(m), "maoh_wait");
    m->AnimationChange(AP::Spawn);
    h.Step(5);
    m->AnimationChange(AP::Spawn);
    // This is step 14 after the first request but only step 9 after the second. Without the
    // restart the gesture would have begun five steps after the second request.
    h.Step(9);
    EXPECT_EQ(Clip(m), "maoh_wait") << "the count restarted";
    h.Step(1);
    EXPECT_EQ(Clip(m), "maoh_appe");
    EXPECT_TRUE(h.StepUntil([&] { return Clip(m) == "maoh_wait"; }, 40)) << "then it waits again";
}

// The fall ends even when the figure has no fall clip.
TEST_F(MaouFigure, FallEndsEvenWithoutItsClip) {
    for (const char* figure : {"maou", "slime1"}) {
        SCOPED_TRACE(figure);
        MaouAnim* m = Maou(figure);
        h.Step(3);
        m->AnimationChange(AP::Fall);
        // Both figures must raise isMaouFallEnd within 60 steps; a flag that waited for a clip to
        // finish would stay false for a figure without one.
        EXPECT_TRUE(h.StepUntil([&] { return m->isMaouFallEnd; }, 60));
        engine::Object::Destroy(m->gameObject());
        // The step lets the destruction take effect, so the next round starts without the earlier
        // demon lord.
        h.Step(1);
    }
}

// Twenty seconds into the battle the demon lord would dance; its dance names a clip no figure
// has, so nothing plays, and that is said once.
TEST_F(MaouFigure, DanceNamesNoClip) {
    MaouAnim* m = Maou();
    h.Step(3);
    m->isBattleStart = true;
    h.ClearLogs();
    // 41 seconds run past the twenty-second mark and again past its double, which leaves room for
    // a repeated attempt to log a second message.
    h.StepSeconds(41);
    EXPECT_EQ(Clip(m), "maoh_wait");
    int said = 0;
    // Each log line naming a clip of this family adds 1, since the comparison's true counts as 1.
    // Logs were cleared after setup, so older lines do not count.
    for (auto& l : h.logs()) said += l.text.find("maoh_") != std::string::npos;
    EXPECT_EQ(said, 1);
}

// A coin is free again 0.2 s after its bounce (1.2 s after the drop), even while fading.
TEST_F(Effects, CoinIsFreeAfterItsBounce) {
    engine::GameObject* c = engine::Instantiate(BattleTemplates::Coin, rig->transform());
    auto* coin = c->GetComponent<DropItemAnim>();
    const float x0 = c->transform()->localPosition.x;
    coin->SetDropAnim(1.0f);
    EXPECT_FALSE(coin->isVisOut());
    // The two looks enclose the 1.2 s mark: at 1.15 s the coin is still taken, at 1.25 s it is
    // free although its colour has not faded out.
    h.StepSeconds(1.15);
    EXPECT_FALSE(coin->isVisOut());
    h.StepSeconds(0.1);
    EXPECT_TRUE(coin->isVisOut());
    EXPECT_GT(coin->moveObj->color.a, 0) << "still fading";
    EXPECT_NEAR(c->transform()->localPosition.x, x0 + 0.5f, 1e-4);
    h.StepSeconds(0.3);
    EXPECT_NEAR(coin->moveObj->color.a, 0, 1e-4);
}

// A heal glow follows its figure and ends with its clip; a glow whose figure is gone ends at once.
TEST_F(Effects, HealGlow) {
    CC* s = Make(CID::Slime, true, 1);
    CC* t = Make(CID::Skelton, true, 1);
    Settle(20);
    // Hangs a new glow under the player root and ties it to the figure's transform, which it
    // follows from then on.
    auto glow = [&](CC* c) {
        engine::GameObject* g = engine::Instantiate(BattleTemplates::HealEffect, playerRoot->transform());
        auto* e = g->GetComponent<HealEffect>();
        e->SetCharacter(c->GetTransform());
        return e;
    };
    HealEffect* a = glow(s);
    HealEffect* b = glow(t);
    EXPECT_TRUE(a->GetisActive());
    // The figure is taken down while its controller still exists, and only then is the controller
    // dropped. It is the last one made, so pop_back removes this one; t must not be used
    // afterwards.
    t->OnDestroy();
    controllers.pop_back();
    h.Step(1);
    b->ManualUpdate();
    EXPECT_FALSE(b->GetisActive()) << "its figure is gone";
    int steps = 0;
    // The cap of 60 ends the loop even if the glow never does, and the check after it then fails.
    while (a->GetisActive() && steps < 60) {
        h.Step(1);
        a->ManualUpdate();
        // ManualUpdate may just have ended the glow, so the place is compared only while it is
        // active and has a picture.
        if (a->GetisActive() && a->currentAnim) {
            EXPECT_EQ(a->currentAnim->transform()->localPosition, s->GetLocalPos());
        }
        ++steps;
    }
    EXPECT_FALSE(a->GetisActive());
    EXPECT_NEAR(steps, 30, 2) << "the length of its clip";
}

// The vanish effect: prepared, played once, ended.
TEST_F(Effects, VanishEffect) {
    // The controller is a plain local object, not a component on a game object, so nothing moves
    // it unless SelfUpdate is called.
    EffectController e;
    e.AnimationStart({"vanish"}, 1, 3);
    EXPECT_EQ(e.currentAnimStat, EffectController::AnimStat::AnimPreparation);
    ASSERT_TRUE(e.mEffectAnim);
    EXPECT_EQ(e.mEffectAnim->transform()->parent()->gameObject()->name, "Effects");
    EXPECT_NEAR(e.mEffectAnim->transform()->position().x, 1, 1e-5);
    int steps = 0;
    while (!e.isAnimEnd() && steps < 60) {
        h.Step(1);
        e.SelfUpdate();
        ++steps;
    }
    EXPECT_TRUE(e.isAnimEnd());
    EXPECT_NEAR(steps, 21, 2);
    // The reference is taken before OnDestroy and turns false once its object is gone; the step in
    // between carries out the destruction.
    engine::Ref<engine::GameObject> fx = e.mEffectAnim;
    e.OnDestroy();
    h.Step(1);
    EXPECT_FALSE(fx) << "destroyed";
}

// Every battle template is made with the component its users take from it, and every picture it
// names is in the picture set.
TEST_F(Effects, EveryTemplateIsMadeWithItsPictures) {
    h.ClearLogs();
    // Pairs a template's name with a test for the part its users fetch, so a new template needs
    // only one more row.
    struct Row {
        std::string name;
        std::function<bool(engine::GameObject*)> has;
    };
    const Row rows[] = {
        {BattleTemplates::HPGauge, [](engine::GameObject* g) { return g->GetComponent<HPController>() != nullptr; }},
        {BattleTemplates::DamageText, [](engine::GameObject* g) { return g->GetComponent<engine::Text>() != nullptr; }},
        {BattleTemplates::Crown, [](engine::GameObject* g) { return g->GetComponent<engine::SpriteRenderer>() != nullptr; }},
        {BattleTemplates::Arrow, [](engine::GameObject* g) { return g->GetComponent<ArcherArrowManager>() != nullptr; }},
        {BattleTemplates::Spear, [](engine::GameObject* g) { return g->GetComponent<ArcherArrowManager>() != nullptr; }},
        {BattleTemplates::Breath,
         [](engine::GameObject* g) {
             // The breath needs more than its manager: its nine pieces and the end piece must
             // already be linked when it is made.
             auto* b = g->GetComponent<DragonBlessManager>();
             return b && b->bless.size() == 9 && b->endBlessMove;
         }},
        {BattleTemplates::Flask, [](engine::GameObject* g) { return g->GetComponent<PotionPic>() != nullptr; }},
        {BattleTemplates::Coin, [](engine::GameObject* g) { return g->GetComponent<DropItemAnim>() != nullptr; }},
        {BattleTemplates::HitEffect, [](engine::GameObject* g) { return g->GetComponent<HitEffect>() != nullptr; }},
        {BattleTemplates::HealEffect, [](engine::GameObject* g) { return g->GetComponent<HealEffect>() != nullptr; }},
        {BattleTemplates::Trap, [](engine::GameObject* g) { return g->GetComponent<TrapAttack>() != nullptr; }},
    };
    for (const Row& r : rows) {
        engine::GameObject* g = engine::Instantiate(r.name, rig->transform());
        // A null stops the test here, because the check in the row goes straight through the
        // pointer.
        ASSERT_NE(g, nullptr) << r.name;
        EXPECT_TRUE(r.has(g)) << r.name;
    }
    // The log was emptied at the start, so any error counted here comes from making one of these
    // templates, such as a picture that was not found.
    EXPECT_EQ(h.CountLogs(engine::LogLevel::Error), 0);
}
