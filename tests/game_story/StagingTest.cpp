/*
 * Drives StoryCharaManager directly, without a script or StoryMain, to check where figures stand,
 * which way they face and which clip they play. A figure is staged first and needs one step before
 * it can be animated; after that AnimChange plays a clip together with its move, while MoveAction
 * is called alone to test the move. The manager keeps parallel lists with one entry per figure,
 * and playAnimNos refers to figures by their index in them. Timed moves end by stepping past their
 * duration or through AnimSkip, and the tests read positions, clips and facing on both sides of
 * that.
 */
#include <cmath>

#include "StoryTestSupport.h"
#include "engine/tween/Tweens.h"
#include "game/common/figures/CharaAnmations.h"
#include "game/story/player/StoryCharaManager.h"

using CID = Constants::CharacterID;
using Pattern = Constants::AnimationPattern;

// A stage with the shipped figure templates, in an empty scene.
class StagingTest : public StoryTest {
protected:
    void SetUp() override {
        // The scene registry outlives a single test, so the name is registered by the first test
        // that needs it and reused by the rest.
        if (!engine::SceneManager::HasScene("StagingEmpty")) engine::SceneManager::RegisterScene("StagingEmpty", [] {});
        h.Boot("StagingEmpty");
        auto* go = engine::GameObject::Create("Stage");
        anims = go->AddComponent<CharaAnmations>();
        stage = go->AddComponent<StoryCharaManager>();
        // In this empty scene nothing else links the manager to its animation component, so the
        // link is made by hand before the first step.
        stage->charaAnim = anims;
        h.Step();
    }

    // Speaker and animated figure are the same here; tests that need them to differ set the fields
    // themselves.
    static StoryAction Action(CID id) {
        StoryAction a;
        a.AnimChara = id;
        a.TalkChara = id;
        return a;
    }
    // Stages a figure and steps until its animation is ready.
    engine::GameObject* Stage(CID id) {
        stage->SetAnimChara(Action(id));
        h.Step();
        return stage->FigureOf(id);
    }
    static engine::Vector3 Pos(engine::GameObject* go) { return go->transform()->localPosition; }

    CharaAnmations* anims = nullptr;
    StoryCharaManager* stage = nullptr;
};

TEST_F(StagingTest, FiguresAreMadeOnceParkedLeftOfTheScreen) {
    engine::GameObject* elf = Stage(CID::Elf);
    ASSERT_NE(elf, nullptr);
    // Asking again for a figure that is already staged must not add a second one, so the list
    // below stays at one entry.
    stage->SetAnimChara(Action(CID::Elf));
    EXPECT_EQ(stage->spawnsID.size(), 1u);
    EXPECT_FLOAT_EQ(Pos(elf).x, -6.4f);
    EXPECT_FLOAT_EQ(Pos(elf).y, 2.95f);
    EXPECT_FLOAT_EQ(elf->transform()->localScale.x, 0.01f);
    engine::GameObject* pot = Stage(CID::Nabe);
    ASSERT_NE(pot, nullptr);
    EXPECT_NE(pot->transform()->localScale.x, 0.01f) << "the pot keeps its template's scale";
    // Points 1 to 10 span -3.2 to 3.2, which makes nine gaps of 6.4 / 9 = 0.7111. The camera value
    // has the opposite sign: point 4 is three gaps along and gives about -2.1333.
    EXPECT_FLOAT_EQ(stage->GetPointX(1), -3.2f);
    EXPECT_NEAR(stage->GetPointX(10), 3.2f, 1e-5);
    EXPECT_NEAR(stage->GetCameraX(4), -3 * 0.7111111f, 1e-5);
}

// One row of the move table. The name becomes part of the test's name, so it must be unique and
// made of letters and digits. A row of 0 leaves the height to the other rules, and rows count from
// 1, so row 3 is index 2 for GetStoryFieldY.
struct MoveCase {
    const char* name;
    const char* spawn;
    float moveTo, moveToX;
    uint8_t row;
    engine::Vector2 start;  // NAN: the figure's present coordinate
    engine::Vector2 end;
    bool hidden;
};

class StagingMoveTest : public StagingTest, public ::testing::WithParamInterface<MoveCase> {};

// Every entrance, exit and move, taken from a figure standing at point 5 on the ground.
TEST_P(StagingMoveTest, SpawnDirectionsPlaceTheStartAndTheEnd) {
    const MoveCase& c = GetParam();
    engine::GameObject* knight = Stage(CID::Knight);
    ASSERT_NE(knight, nullptr);
    knight->transform()->localPosition = {stage->GetPointX(5), 2.95f, 1};
    StoryAction a = Action(CID::Knight);
    a.SpawnDirection = c.spawn;
    a.MoveTo = c.moveTo;
    a.MoveToX = c.moveToX;
    a.MoveToY = c.row;
    a.MoveTime = 1;
    // Taken before the action, because a NAN in the table stands for this position at the start as
    // well as at the end.
    const engine::Vector3 before = Pos(knight);
    stage->MoveAction(0, a);
    // Read without a step in between: an entrance has to put the figure at its starting edge
    // within the call itself, or it would be seen for a frame at its old place.
    const engine::Vector3 start = Pos(knight);
    // NAN compares unequal to everything, itself included, so it has to be found with isnan.
    EXPECT_NEAR(start.x, std::isnan(c.start.x) ? before.x : c.start.x, 1e-4);
    EXPECT_NEAR(start.y, std::isnan(c.start.y) ? before.y : c.start.y, 1e-4);
    h.StepSeconds(1.2);
    const engine::Vector3 end = Pos(knight);
    EXPECT_NEAR(end.x, std::isnan(c.end.x) ? before.x : c.end.x, 1e-4);
    EXPECT_NEAR(end.y, std::isnan(c.end.y) ? before.y : c.end.y, 1e-4);
    EXPECT_EQ(!knight->activeSelf(), c.hidden);
}

const float kNan = std::nanf("");
const float kRow3 = Constants::GetStoryFieldY(CID::Knight, 2);
const float kPoint = 0.7111111f;

// Point n lies at (n - 1) * kPoint - 3.2, so 8 gives 7 * 0.7111 - 3.2 = 1.7778. A MoveTo of 0
// depends on the direction: LeftIn walks to point 0 at -3.9111, while a fall or a plain move keeps
// its x or uses MoveToX. Both spellings of a direction are listed because both must work. Of these
// moves, just the two exits hide the figure.
INSTANTIATE_TEST_SUITE_P(
    Directions, StagingMoveTest,
    ::testing::Values(MoveCase{"RightIn", "RightIn", 8, 0, 0, {8.5f, kNan}, {7 * kPoint - 3.2f, kNan}, false},
                      MoveCase{"Rightin", "Rightin", 8, 0, 0, {8.5f, kNan}, {7 * kPoint - 3.2f, kNan}, false},
                      MoveCase{"LeftInToPointZero", "LeftIn", 0, 0, 0, {-8.5f, kNan}, {-kPoint - 3.2f, kNan}, false},
                      MoveCase{"LeftinOnRow", "Leftin", 2, 0, 3, {-8.5f, kRow3}, {-3.2f + kPoint, kRow3}, false},
                      MoveCase{"RightOut", "RightOut", 0, 0, 0, {kNan, kNan}, {8.5f, kNan}, true},
                      MoveCase{"Leftout", "Leftout", 0, 0, 0, {kNan, kNan}, {-8.5f, kNan}, true},
                      MoveCase{"FallToGround", "FallToGround", 3, 0, 0, {2 * kPoint - 3.2f, 8.5f}, {2 * kPoint - 3.2f, 2.95f}, false},
                      MoveCase{"FallToRow", "FallToGround", 0, 0, 3, {kNan, 8.5f}, {kNan, kRow3}, false},
                      MoveCase{"GroundToSky", "GroundToSky", 0, 0, 0, {kNan, kNan}, {kNan, 8.5f}, false},
                      MoveCase{"MoveToWinsOverMoveToX", "", 3, 7, 0, {kNan, kNan}, {2 * kPoint - 3.2f, kNan}, false},
                      MoveCase{"MoveToX", "", 0, 7, 0, {kNan, kNan}, {6 * kPoint - 3.2f, kNan}, false},
                      MoveCase{"AnyOtherTextMovesLikeNone", "Sideways", 9, 0, 2, {kNan, kNan},
                               {8 * kPoint - 3.2f, Constants::GetStoryFieldY(CID::Knight, 1)}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StagingTest, AWalkInPlaysTheWalkAndStandsInTheWaitClipWhenItArrives) {
    engine::GameObject* knight = Stage(CID::Knight);
    StoryAction a = Action(CID::Knight);
    a.Animation = Pattern::Wait1;
    a.Loop = 100;
    a.SpawnDirection = "RightIn";
    a.MoveTo = 8;
    a.MoveTime = 1;
    stage->AnimChange(0, a);
    // The action asks for the wait clip, but the walk replaces it while the figure is moving; the
    // requested clip shows on arrival.
    EXPECT_EQ(ClipOf(knight), "knight_walk");
    EXPECT_FALSE(stage->FacesRight(0));
    h.StepSeconds(1.1);
    EXPECT_NEAR(Pos(knight).x, 1.7778f, 1e-3);
    EXPECT_EQ(ClipOf(knight), "knight_wait");
    // A move of 0.05 does not turn it; "右" afterwards does.
    StoryAction nudge = Action(CID::Knight);
    // The target is 7.07 * 0.7111 - 3.2 = 1.8276, about 0.05 to the right of point 8. No time is
    // set, so the move and its end direction are both done when MoveAction returns.
    nudge.MoveToX = 8.07f;
    nudge.MoveEndDirection = "右";
    stage->MoveAction(0, nudge);
    EXPECT_TRUE(stage->FacesRight(0));
    EXPECT_LT(knight->transform()->localScale.x, 0) << "a left-facing figure turns by a negative x scale";
}

TEST_F(StagingTest, ALeaveWithoutTimeHidesTheFigureAtOnce) {
    engine::GameObject* elf = Stage(CID::Elf);
    StoryAction a = Action(CID::Elf);
    a.SpawnDirection = "LeftOut";
    // MoveTime is left at its default of 0, so position and hiding are checked with no step after
    // the call.
    stage->MoveAction(0, a);
    EXPECT_FLOAT_EQ(Pos(elf).x, -8.5f);
    EXPECT_FALSE(elf->activeSelf());
}

TEST_F(StagingTest, AFallToARowDrawsBehindLowerRows) {
    engine::GameObject* maou = Stage(CID::Maou);
    StoryAction a = Action(CID::Maou);
    a.SpawnDirection = "FallToGround";
    a.MoveToY = 3;
    a.MoveTime = 0.5f;
    a.Animation = Pattern::Fall;
    stage->AnimChange(0, a);
    // The drawing order is already that of the target row while the figure is still in the air.
    EXPECT_EQ(PlayerOf(maou)->sortingOrder, 5);
    h.StepSeconds(0.7);
    EXPECT_EQ(ClipOf(maou), "maoh_wait") << "a fall always ends standing";
}

TEST_F(StagingTest, OneAdvanceCompletesTwoWalksWithTheirMoveEnds) {
    engine::GameObject* knight = Stage(CID::Knight);
    engine::GameObject* elf = Stage(CID::Elf);
    for (auto [id, to] : {std::pair{CID::Knight, 8.0f}, std::pair{CID::Elf, 3.0f}}) {
        StoryAction a = Action(id);
        a.Animation = Pattern::Wait1;
        a.Loop = 100;
        a.MoveTo = to;
        a.MoveTime = 3;
        stage->AnimChange(0, a);
    }
    // Five steps leave both three-second walks unfinished, so the final positions below can come
    // from AnimSkip alone.
    h.Step(5);
    stage->AnimSkip();
    EXPECT_NEAR(Pos(knight).x, stage->GetPointX(8), 1e-4);
    EXPECT_NEAR(Pos(elf).x, stage->GetPointX(3), 1e-4);
    // The wait clips show that skipping also runs what belongs to the end of each move, not just
    // the change of position.
    EXPECT_EQ(ClipOf(knight), "knight_wait");
    EXPECT_EQ(ClipOf(elf), "elf_wait");
    EXPECT_TRUE(stage->playAnimNos.empty());
}

TEST_F(StagingTest, AnAnimationForAFigureNotReadyPlaysOnALaterStepWithItsMove) {
    StoryAction a = Action(CID::Elf);
    stage->SetAnimChara(a);
    a.Animation = Pattern::Smile;
    a.MoveTo = 6;
    // No step has passed since the figure was staged, so the whole action is queued. The move
    // waits with the clip, which is why the figure is still parked at -6.4 below.
    stage->AnimChange(0, a);
    engine::GameObject* elf = stage->FigureOf(CID::Elf);
    EXPECT_TRUE(stage->isReAnimation);
    EXPECT_EQ(ClipOf(elf), "");
    EXPECT_FLOAT_EQ(Pos(elf).x, -6.4f);
    h.Step();
    EXPECT_FALSE(stage->isReAnimation);
    EXPECT_EQ(ClipOf(elf), "elf_smile");
    EXPECT_NEAR(Pos(elf).x, stage->GetPointX(6), 1e-4);
}

TEST_F(StagingTest, TheBubbleSideFollowsTheSpeaker) {
    Stage(CID::Maou);
    Stage(CID::Knight);
    StoryAction a;
    // A speaker who is not on the stage has no facing, so the area decides: left in area 2, not
    // left in area 1. Once the speaker is staged, facing right means the left side.
    a.TalkChara = CID::Elf;  // not staged
    Main::currentArea = 2;
    EXPECT_TRUE(stage->GetisLeft(a));
    Main::currentArea = 1;
    EXPECT_FALSE(stage->GetisLeft(a));
    a.TalkChara = CID::Maou;  // faces right in its art
    EXPECT_TRUE(stage->GetisLeft(a));
    a.TalkChara = CID::Knight;  // faces left in its art
    EXPECT_FALSE(stage->GetisLeft(a));
    // The end direction of the same action counts before it has been carried out, provided that it
    // belongs to the speaker: the knight still faces left, yet the answer is already left side.
    a.AnimChara = CID::Knight;
    a.MoveEndDirection = "右";
    EXPECT_TRUE(stage->GetisLeft(a));
    a.TalkChara = a.AnimChara = CID::Maou;
    a.MoveEndDirection = "左";
    EXPECT_FALSE(stage->GetisLeft(a));
    // This carries out the turn. With the text cleared afterwards, the answer has to come from the
    // stored facing.
    stage->DicretionChangeOnly(a);
    a.MoveEndDirection.clear();
    EXPECT_FALSE(stage->GetisLeft(a)) << "the demon lord turned left speaks from the right";
}

// A figure without a template keeps the four lists in step; its actions are skipped and the
// figures after it are animated as themselves.
TEST_F(StagingTest, AFigureWithoutATemplateKeepsTheListsInStep) {
    Stage(CID::Hatena);
    Stage(CID::DUMMY);
    engine::GameObject* elf = Stage(CID::Elf);
    ASSERT_NE(elf, nullptr);
    EXPECT_EQ(stage->spawnsID.size(), 3u);
    EXPECT_EQ(stage->spawnsCharas.size(), 3u);
    EXPECT_EQ(stage->isRight.size(), 3u);
    EXPECT_EQ(stage->isSpawnsOnceChange.size(), 3u);
    EXPECT_TRUE(h.HasLog(engine::LogLevel::Warning, "2564 has no template"));
    StoryAction hatena = Action(CID::Hatena);
    hatena.Animation = Pattern::Wait1;
    hatena.MoveTo = 4;
    stage->AnimChange(0, hatena);
    stage->MoveAction(0, hatena);
    // The log is not cleared between the two calls above, so one warning from either of them is
    // enough here.
    EXPECT_TRUE(h.HasLog(engine::LogLevel::Warning, "2564 has no object; its action is skipped"));
    StoryAction smile = Action(CID::Elf);
    smile.Animation = Pattern::Smile;
    stage->AnimChange(0, smile);
    EXPECT_EQ(ClipOf(elf), "elf_smile");
    // The two figures without a template hold indexes 0 and 1, so the elf is 2. Without their
    // entries the index would point at the wrong figure.
    EXPECT_EQ(stage->playAnimNos, std::vector<int>{2});
    stage->AnimSkip();
    EXPECT_TRUE(stage->GetisLeft(smile)) << "the elf faces right in its art";
}

// A move whose figure is destroyed before it ends does nothing at its end.
TEST_F(StagingTest, AMoveEndOfADestroyedFigureDoesNothing) {
    engine::GameObject* knight = Stage(CID::Knight);
    StoryAction a = Action(CID::Knight);
    a.Animation = Pattern::Walk;
    a.Loop = 100;
    a.MoveTo = 3;
    a.MoveTime = 0.5f;
    stage->AnimChange(0, a);
    engine::Object::Destroy(knight);
    // The figure is gone after this step, while its half-second move would still have time to run.
    h.Step();
    EXPECT_EQ(stage->FigureOf(CID::Knight), nullptr);
    h.StepSeconds(1);
    stage->AnimSkip();
    // A result of 0 means that no move is left under the manager's shared id.
    EXPECT_EQ(engine::Tweens::CompleteById(StoryCharaManager::setID), 0);
}

TEST_F(StagingTest, AQueuedAnimationOfADestroyedFigureIsDropped) {
    StoryAction a = Action(CID::Elf);
    stage->SetAnimChara(a);
    a.Animation = Pattern::Smile;
    a.MoveTo = 6;
    a.MoveTime = 1;
    stage->AnimChange(0, a);
    // The case needs an action that is still waiting when its figure is destroyed, so the test
    // stops here if it was not queued.
    ASSERT_TRUE(stage->isReAnimation);
    engine::Object::Destroy(stage->FigureOf(CID::Elf));
    h.Step(3);
    // The flag has to fall together with the list; otherwise the manager would keep waiting for a
    // figure that can no longer become ready.
    EXPECT_FALSE(stage->isReAnimation);
    EXPECT_TRUE(stage->reAnimations.empty());
}
