/*
 * Checks the story's screen fades, its item popup and its ending by starting an effect, stepping
 * the clock and reading colours, flags and visibility. The fade manager runs one fade at a time: a
 * release asked for meanwhile is kept in stockAction and starts when the running fade ends, while
 * isNext tells that the next talk is wanted. The popup follows a similar rule, as it ignores a
 * close until its opening has finished. The fade and ending tests use an empty scene, the popup
 * tests the story scene.
 */
#include "StoryTestSupport.h"
#include "engine/tween/Tweens.h"
#include "engine/world/SpriteRenderer.h"
#include "game/scenes/StoryTemplates.h"
#include "game/story/effects/EndingController.h"
#include "game/story/effects/PopStoryGetItems.h"
#include "game/story/effects/ScreenEffectManager.h"

using CID = Constants::CharacterID;
using Effect = Constants::ScreenEffectType;

class ScreenEffectTest : public StoryTest {
protected:
    void SetUp() override {
        // SetUp runs once per test, so the check keeps the scene from being registered again.
        if (!engine::SceneManager::HasScene("EffectsEmpty")) engine::SceneManager::RegisterScene("EffectsEmpty", [] {});
        h.Boot("EffectsEmpty");
        auto* go = engine::GameObject::Create("Cover");
        cover = go->AddComponent<engine::SpriteRenderer>();
        // Starts hidden, as the cover is between effects; a finished release is recognised by the
        // renderer being disabled again.
        cover->SetEnabled(false);
        effects = go->AddComponent<ScreenEffectManager>();
        // No scene data links the two components here, so the manager gets its renderer by hand
        // before its first frame.
        effects->renderer = cover;
        h.Step();
    }
    static StoryAction Fx(Effect e, float seconds) {
        StoryAction a;
        a.ScreenEffect = e;
        a.ScreenEffectTime = seconds;
        return a;
    }
    engine::SpriteRenderer* cover = nullptr;
    ScreenEffectManager* effects = nullptr;
};

// Timeline: the 2 s black-out is half done when the release is asked for. At 2.05 s the release
// has run for only about 0.05 s, so the cover is still nearly opaque. At 3.15 s the 1 s release is
// over and the cover is off.
TEST_F(ScreenEffectTest, AReleaseAskedDuringABlackOutWaitsAndStartsWhenItEnds) {
    effects->ScreenEffectStart(0, Fx(Effect::BlackOut, 2));
    h.StepSeconds(1);
    EXPECT_GT(cover->color.a, 0.3f);
    effects->ScreenEffectStart(0, Fx(Effect::BlackOutRelease, 1));
    ASSERT_TRUE(effects->stockAction.has_value());
    EXPECT_FALSE(effects->isNext);
    h.StepSeconds(1.05);
    EXPECT_TRUE(effects->isNext);
    EXPECT_FALSE(effects->stockAction.has_value());
    EXPECT_TRUE(effects->IsFading()) << "the release runs from the moment the black-out ended";
    EXPECT_GT(cover->color.a, 0.8f);
    h.StepSeconds(1.1);
    EXPECT_FALSE(cover->enabled());
    EXPECT_FLOAT_EQ(cover->color.a, 0);
}

TEST_F(ScreenEffectTest, OfTwoReleasesAskedDuringOneFadeOnlyTheLaterRuns) {
    effects->ScreenEffectStart(0, Fx(Effect::WhiteOut, 0.5f));
    effects->ScreenEffectStart(0, Fx(Effect::BlackOutRelease, 0.3f));
    effects->ScreenEffectStart(0, Fx(Effect::WhiteOutRelease, 0.3f));
    // There is one pending slot, so the later request replaces the earlier one instead of queuing
    // behind it.
    EXPECT_EQ(effects->stockAction->ScreenEffect, Effect::WhiteOutRelease);
    h.StepSeconds(0.55);
    // The white-out ended on opaque white and the white release fades from it to clear black.
    EXPECT_TRUE(effects->IsFading());
    EXPECT_GT(cover->color.a, 0.4f);
    // Red and alpha fall together from 1 to 0, so they stay equal on the way. A fade to clear
    // white would keep red at 1.
    EXPECT_NEAR(cover->color.r, cover->color.a, 1e-4);
    h.StepSeconds(0.4);
    EXPECT_FALSE(cover->enabled());
}

TEST_F(ScreenEffectTest, AdvancingMidFadeCompletesItAndTheBlackOutStillAsksForTheNextTalk) {
    effects->ScreenEffectStart(0, Fx(Effect::BlackOut, 2));
    effects->ScreenEffectStart(0, Fx(Effect::BlackOutRelease, 1));
    h.Step(3);
    // Set by hand to show what the skip does: it clears the flag, then completes the black-out,
    // which sets it again. In the opposite order the request for the next talk would be lost.
    effects->isNext = true;
    effects->AnimSkip();
    EXPECT_TRUE(effects->isNext) << "the completed black-out asked again after the skip cleared it";
    EXPECT_TRUE(effects->IsFading()) << "its pending release plays on";
    // The release has started but no frame has passed since, so the cover is still fully opaque.
    EXPECT_FLOAT_EQ(cover->color.a, 1);
    h.StepSeconds(1.1);
    EXPECT_FALSE(cover->enabled());
    // Now no fade is running, so nothing sets the flag again after the skip has cleared it.
    effects->isNext = true;
    effects->AnimSkip();
    EXPECT_FALSE(effects->isNext);
}

TEST_F(ScreenEffectTest, TheEndingReleaseWaitsForARunningFade) {
    effects->ScreenEffectStart(0, Fx(Effect::BlackOut, 0.5f));
    // While a fade runs, the call returns false and the caller has to ask again. After the fade it
    // returns true and starts the release itself; the alpha of 1 is simply its first moment.
    EXPECT_FALSE(effects->BlackOutEndCheckAndRelease());
    h.StepSeconds(0.6);
    EXPECT_TRUE(effects->BlackOutEndCheckAndRelease());
    EXPECT_FLOAT_EQ(cover->color.a, 1);
    h.StepSeconds(1.1);
    EXPECT_FALSE(cover->enabled());
}

// The story scene's popup, opened for every stage.
class ItemPopupTest : public StoryTest {
protected:
    PopStoryGetItems* Pop() { return story->popGetItem.get(); }
};

TEST_F(ItemPopupTest, EachItemStageShowsItsPictureAndTextsAndOtherStagesOpenNothing) {
    // These talks have no animation number, so the story does not open the popup and the test can
    // open it directly for each row.
    Play(1, 1, Script({R"("TalkNo":0)", R"("TalkNo":1)", R"("TalkNo":2)"}));
    h.Step();
    PopStoryGetItems* pop = Pop();
    EXPECT_FALSE(pop->gameObject()->activeSelf()) << "the popup hides itself at start";
    struct Row {
        int area, stage;
        CID item;
        const char* title;
        const char* message;
        // A pointer to a member: each row names the icon field whose sprite the popup must show.
        engine::SpritePtr StoryGetIcons::*picture;
    };
    const Row rows[] = {
        {1, 5, CID::Golem, "获得了硬硬薯", "可以制作新的魔物\r\n「石怪」了！", &StoryGetIcons::foodGolem},
        {3, 1, CID::Witch, "获得了溜溜面", "可以制作新的魔物\r\n「法师」了！", &StoryGetIcons::foodWitch},
        {4, 3, CID::Dragon, "获得了龙尾肉", "可以制作新的魔物\r\n「龙」了！", &StoryGetIcons::foodDragon},
        {2, 5, CID::Fighter, "武斗家加入了！", "战斗中可以召唤\r\n「武斗家」了！", &StoryGetIcons::skillFighter},
        {3, 5, CID::Healer, "僧侣加入了！", "战斗中可以召唤\r\n「僧侣」了！", &StoryGetIcons::skillHealer},
        {4, 5, CID::Wizard, "魔法师加入了！", "战斗中可以召唤\r\n「魔法师」了！", &StoryGetIcons::skillWizard},
        {6, 5, CID::Brave, "勇者加入了！", "战斗中可以召唤\r\n「勇者」了！", &StoryGetIcons::skillBrave},
    };
    engine::Image* icon = pop->storyGetIcons->GetComponent<engine::Image>();
    for (const Row& r : rows) {
        pop->AnimationStart(r.area, r.stage);
        EXPECT_TRUE(pop->gameObject()->activeSelf()) << r.title;
        EXPECT_EQ(pop->titleText->text, r.title);
        EXPECT_EQ(pop->messageText->text, r.message);
        // Without this, a missing picture would pass the next check, as two null sprites are
        // equal.
        ASSERT_NE(pop->storyGetIcons.get()->*r.picture, nullptr);
        EXPECT_EQ(icon->sprite, pop->storyGetIcons.get()->*r.picture) << r.title;
        // The opening must be over before the close is called, otherwise the close is ignored and
        // the popup stays up for the next row.
        h.StepSeconds(0.7);
        pop->OnPopClose();
        h.StepSeconds(0.4);
        EXPECT_FALSE(pop->gameObject()->activeSelf());
    }
    // Emptied first, so that any text written for a stage without an item would show. Areas 2-1
    // and 8-5 must leave both the text and the hidden state alone.
    pop->titleText->text.clear();
    pop->AnimationStart(2, 1);
    pop->AnimationStart(8, 5);
    h.Step();
    EXPECT_FALSE(pop->gameObject()->activeSelf());
    EXPECT_EQ(pop->titleText->text, "");
}

TEST_F(ItemPopupTest, TheCloseButtonWaitsForTheOpeningAndTheFirstClearHidesTheMark) {
    Main::isFirstClear = true;
    // Animation 1000 on the first talk is what opens the popup here. The first-clear flag is set
    // before it, because the popup has chosen whether to show its mark by the time Play returns.
    Play(1, 5, Script({R"("TalkNo":0,"Animation":1000)", R"("TalkNo":1)"}));
    PopStoryGetItems* pop = Pop();
    EXPECT_TRUE(pop->gameObject()->activeSelf());
    EXPECT_TRUE(pop->blackBG->enabled());
    EXPECT_FALSE(pop->gotMark->enabled());
    h.Step(5);
    // Five frames in, the popup is still opening, so this close has no effect: 0.6 s later it is
    // fully open at scale 1.
    pop->OnPopClose();
    EXPECT_FALSE(pop->isOpenEnd);
    h.StepSeconds(0.6);
    EXPECT_TRUE(pop->isOpenEnd);
    EXPECT_FLOAT_EQ(pop->transform()->localScale.x, 1);
    h.Tap({375, 667 + 140 - 225});  // the popup's OK button
    // The flag drops as soon as the close begins, while the object stays active until the closing
    // animation has ended.
    EXPECT_FALSE(pop->isOpenEnd);
    h.StepSeconds(0.4);
    EXPECT_FALSE(pop->gameObject()->activeSelf());
    EXPECT_FALSE(pop->blackBG->enabled());
}

TEST_F(ItemPopupTest, APopupClosedAfterItsObjectWasDestroyedDoesNothing) {
    Play(1, 5, Script({R"("TalkNo":0,"Animation":1000)", R"("TalkNo":1)"}));
    h.StepSeconds(0.7);
    Pop()->OnPopClose();
    // Destroyed while the closing animation is still pending. The 0.5 s below outlast that
    // animation, so its end is reached with the popup gone and must not raise an exception.
    engine::Object::Destroy(Pop()->gameObject());
    h.StepSeconds(0.5);
    EXPECT_EQ(h.CountLogs(engine::LogLevel::Exception), 0);
}

TEST_F(ScreenEffectTest, TheEndingSwitchesFromItsMainPartToItsLoop) {
    engine::GameObject* go = engine::Instantiate(StoryTemplates::kEnding, nullptr);
    ASSERT_NE(go, nullptr);
    auto* ending = go->GetComponent<EndingController>();
    ASSERT_NE(ending, nullptr);
    EXPECT_FALSE(ending->isEndEndingMovie()) << "not ended before its main part has played";
    h.Step(2);
    EXPECT_EQ(ending->mainMeshRender->CurrentClip()->name, "ending_stand");
    EXPECT_FALSE(ending->loopMeshRender->visible);
    // 102 frames after creation the main part is still playing; the switch must then come within
    // the next 60.
    h.Step(100);
    EXPECT_FALSE(ending->isEndEndingMovie());
    EXPECT_TRUE(h.StepUntil([&] { return ending->isEndEndingMovie(); }, 60));
    EXPECT_FALSE(ending->mainMeshRender->visible);
    EXPECT_TRUE(ending->loopMeshRender->visible);
    EXPECT_TRUE(ending->loopMeshRender->IsPlaying());
    // Asked again after the switch, the answer stays true, so a caller may keep polling.
    EXPECT_TRUE(ending->isEndEndingMovie());
}
