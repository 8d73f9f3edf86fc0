/*
 * Drives the sprite animation player through the harness, where one plain step lasts a thirtieth
 * of a second, so a clip of 30 frames a second moves one frame per step. Most tests write the
 * figure files, make a hero, let one frame pass so that its player is ready, then play a clip and
 * count steps. Frames count from zero, and the remaining plays leave out the one now running: 0
 * during the last play and -1 when nothing plays. The last test compares many players with twins
 * advanced by hand, to show that skipping idle players changes no result.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine_anim/AnimTestSupport.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

using namespace engine;
using animtest::ReadyHero;
using animtest::UseFigures;

TEST(SpriteAnimationPlayer, ReadyOnTheFrameAfterItIsMade) {
    TestHarness h;
    UseFigures(h, {{"hero", animtest::kHero}});
    auto* probe = GameObject::Create("maker")->AddComponent<animtest::Probe>();
    GameObject* figure = nullptr;
    int64_t madeIn = -1;
    // Each flag starts at the opposite of what is expected, so a callback that never runs fails
    // the test.
    bool playedEarly = true, readyLate = true, readyInFixed = false;
    // Makes the figure once, inside a frame, and tries to play it at once; the guard keeps later
    // frames from making another.
    probe->update = [&] {
        if (figure) return;
        figure = FigureLibrary::Instantiate("hero");
        madeIn = Time::frameCount;
        playedEarly = SpriteAnimationPlayer::Find(figure)->Play("hero_walk");
    };
    // Still the frame the figure was made in, but after its update: the player must not be ready
    // yet.
    probe->lateUpdate = [&] {
        if (Time::frameCount == madeIn) readyLate = SpriteAnimationPlayer::Find(figure)->isReady();
    };
    // The fixed step of the very next frame is where game code may first use the player.
    probe->fixedUpdate = [&] {
        if (figure && Time::frameCount == madeIn + 1) readyInFixed = SpriteAnimationPlayer::FindReady(figure) != nullptr;
    };
    h.Step(3);
    EXPECT_FALSE(playedEarly);
    EXPECT_FALSE(readyLate);
    EXPECT_TRUE(readyInFixed);
    // The early play was refused, not stored for later, so nothing is running after three frames.
    EXPECT_EQ(SpriteAnimationPlayer::Find(figure)->RemainingPlays(), -1);
}

TEST(SpriteAnimationPlayer, PlayCountsStartOffsetsAndEndCuts) {
    struct Case {
        const char* clip;
        // A count of -1 takes the clip's own number of plays and 0 loops; start skips frames at
        // the front and cut drops frames at the end.
        int count, start, cut;
        // Both ends are inclusive, so frames is (last - first + 1) times the plays, doubled for
        // the clip of 15 frames a second.
        int first, last, frames;  // play range and frames until the play ends
    };
    // For hero_attack, frames 0 to 11, start 3 and cut 2 leave 3 to 9, seven frames; a cut of -2
    // gives the same. Offsets past the clip are held inside it: start 20 leaves only frame 11, cut
    // 50 only frame 0.
    const Case cases[] = {
        {"hero_attack", 1, 0, 0, 0, 11, 12},  {"hero_attack", 2, 0, 0, 0, 11, 24},
        {"hero_wait", -1, 0, 0, 0, 4, 15},     // the clip's own three plays
        {"hero_attack", 1, 3, 2, 3, 9, 7},    {"hero_attack", 1, 3, -2, 3, 9, 7},  // an end offset of -2
        {"hero_attack", 1, 20, 0, 11, 11, 1},
        {"hero_attack", 1, 0, 50, 0, 0, 1},   {"hero_slow", 1, 0, 0, 0, 3, 8},  // 15 frames a second
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.clip) + " " + std::to_string(c.count) + " " + std::to_string(c.start) + " " +
                     std::to_string(c.cut));
        TestHarness h;
        UseFigures(h, {{"hero", animtest::kHero}});
        SpriteAnimationPlayer* p = ReadyHero(h);
        ASSERT_TRUE(p->Play(c.clip, c.count, c.start, c.cut));
        EXPECT_EQ(p->CurrentFrame(), c.first);
        EXPECT_EQ(p->track(0).lastFrame, c.last);
        int frames = 0;
        // The limit ends the loop for a play that never finishes; the frame count below then fails
        // instead of the test hanging.
        while (p->IsPlaying() && frames < 100) {
            h.Step();
            ++frames;
        }
        EXPECT_EQ(frames, c.frames);
        // A finished play stays on its last frame.
        EXPECT_EQ(p->CurrentFrame(), c.last);
        // A play that names no track drives both tracks of the figure.
        EXPECT_EQ(p->track(1).frame, c.last);
    }
    TestHarness h;
    UseFigures(h, {{"hero", animtest::kHero}});
    SpriteAnimationPlayer* p = ReadyHero(h);
    p->Play(0, 0, 2, 1);  // by index: hero_walk looping over frames 2..6
    h.Step(100);
    // 100 steps are twenty whole rounds of the five frames, so the player is back on frame 2, and
    // a looping play still reports the looping value.
    EXPECT_EQ(p->RemainingPlays(), SpriteAnimationPlayer::kLooping);
    EXPECT_EQ(p->CurrentFrame(), 2 + 100 % 5);
    EXPECT_EQ(p->CurrentClip()->name, "hero_walk");
}

TEST(SpriteAnimationPlayer, PauseStopReplayAndUnknownClips) {
    TestHarness h;
    UseFigures(h, {{"hero", animtest::kHero}});
    SpriteAnimationPlayer* p = ReadyHero(h);
    p->Play("hero_wait");  // 3 plays of 5 frames
    // Five steps finish the first play and start the second, two more reach its frame 2; of three
    // plays one is then left.
    h.Step(7);
    EXPECT_EQ(p->RemainingPlays(), 1);
    EXPECT_EQ(p->CurrentFrame(), 2);
    p->Pause(true);
    h.Step(20);
    EXPECT_EQ(p->CurrentFrame(), 2);
    EXPECT_EQ(p->RemainingPlays(), 1);
    // A paused play still counts as playing, so this can't be used to tell whether frames are
    // moving.
    EXPECT_TRUE(p->IsPlaying());
    p->Pause(false);
    h.Step(1);
    EXPECT_EQ(p->CurrentFrame(), 3);

    // A refused play, by name or by index, returns false and leaves the running clip and its
    // remaining plays as they were. The three refusals add two warnings between them.
    EXPECT_FALSE(p->Play("hero_jump"));
    EXPECT_FALSE(p->Play("hero_jump", 0));
    EXPECT_FALSE(p->Play(9));
    EXPECT_EQ(h.CountLogs(LogLevel::Warning), 2);
    EXPECT_TRUE(h.HasLog("'hero' has no clip 'hero_jump'"));
    EXPECT_EQ(p->CurrentClip()->name, "hero_wait");
    EXPECT_EQ(p->RemainingPlays(), 1);

    // Without an argument the stop ends the play but keeps the frame being shown.
    p->Stop();
    EXPECT_EQ(p->RemainingPlays(), -1);
    EXPECT_EQ(p->CurrentFrame(), 3);
    p->Replay();  // the last play with its count and range, from its start
    EXPECT_EQ(p->RemainingPlays(), 2);
    EXPECT_EQ(p->CurrentFrame(), 0);
    p->Pause(true);
    // Frames 4 to 8 of the twelve are played, so two steps reach 6.
    p->Play("hero_attack", 1, 4, 3);  // a play clears the pause
    h.Step(2);
    EXPECT_EQ(p->CurrentFrame(), 6);
    // Jumps to the end of the range being played, frame 8, not to the clip's last frame, 11.
    p->Stop(true);
    EXPECT_EQ(p->CurrentFrame(), 8);
    h.Step(3);
    EXPECT_EQ(p->CurrentFrame(), 8);
    EXPECT_FALSE(p->IsPlaying());
}

TEST(SpriteAnimationPlayer, TimeScaleAndInactiveObjects) {
    TestHarness h;
    UseFigures(h, {{"hero", animtest::kHero}});
    SpriteAnimationPlayer* slow = ReadyHero(h);
    SpriteAnimationPlayer* hidden = ReadyHero(h);
    slow->Play("hero_attack");
    hidden->Play("hero_attack");
    // Switched off after its play began, so what is tested is that the play is kept but not
    // advanced.
    hidden->gameObject()->SetActive(false);
    Time::timeScale = 0.5f;
    // At half speed a step is worth half a frame: 23 steps make 11.5 frames, still on frame 11,
    // and the 24th completes the twelfth and ends the play.
    h.Step(23);
    EXPECT_EQ(slow->CurrentFrame(), 11);
    EXPECT_TRUE(slow->IsPlaying());
    h.Step(1);
    EXPECT_FALSE(slow->IsPlaying());
    EXPECT_EQ(hidden->CurrentFrame(), 0);
    hidden->gameObject()->SetActive(true);
    // Two half-speed steps make one frame. The play goes on from where it stood and doesn't catch
    // up on the time it was inactive.
    h.Step(2);
    EXPECT_EQ(hidden->CurrentFrame(), 1);
}

TEST(SpriteAnimationPlayer, OpacityTweensAndTheAddedColour) {
    TestHarness h;
    UseFigures(h, {{"hero", animtest::kHero}});
    SpriteAnimationPlayer* p = ReadyHero(h);
    p->opacity = 0;
    Tweens::Fade(p, 0.5f, 0.5f).SetEase(Ease::Linear);
    // Six steps are 0.2 seconds, and fading from 0 to 0.5 within 0.5 seconds gains 1 per second,
    // hence 0.2.
    h.Step(6);
    EXPECT_NEAR(p->opacity, 0.2f, 1e-4);
    EXPECT_TRUE(Tweens::IsTweening(p));
    // A player can be reached through several base classes, whose pointers may hold different
    // addresses. The tween has to be found through each of them.
    EXPECT_TRUE(Tweens::IsTweening(static_cast<IAlphaTweenTarget*>(p)));
    // The true asks for completion: the one tween is removed and the opacity lands exactly on its
    // target.
    EXPECT_EQ(Tweens::KillByTarget(static_cast<const Component*>(p), true), 1);
    EXPECT_EQ(p->opacity, 0.5f);

    p->SetAddedColor({0.5f, 0.5f, 0.5f, 1}, ColorBlend::Subtractive);
    EXPECT_TRUE(p->hasAddedColor());
    EXPECT_EQ(p->addedBlend(), ColorBlend::Subtractive);
    EXPECT_EQ(p->addedColor(), Color(0.5f, 0.5f, 0.5f, 1));
    p->ClearAddedColor();
    EXPECT_FALSE(p->hasAddedColor());
}

TEST(SpriteAnimationPlayer, AdvancesAfterTheTweensOfTheSameFrame) {
    TestHarness h;
    UseFigures(h, {{"hero", animtest::kHero}});
    SpriteAnimationPlayer* fromTween = ReadyHero(h);
    SpriteAnimationPlayer* fromLate = ReadyHero(h);
    // Runs in the tween phase of the next step, which comes before the animation phase.
    Tweens::DelayedCall(0, [&] { fromTween->Play("hero_attack"); });
    auto* probe = GameObject::Create("probe")->AddComponent<animtest::Probe>();
    int seenInLate = -1;
    probe->lateUpdate = [&] {
        // Only the first late update counts. It comes after the animation phase, so the play it
        // starts has its first advance in the second step: 1 against 2 at the end.
        if (seenInLate < 0) {
            seenInLate = fromTween->CurrentFrame();
            fromLate->Play("hero_attack");
        }
    };
    h.Step(2);
    EXPECT_EQ(seenInLate, 1);  // played in the tween phase, advanced in the animation phase
    EXPECT_EQ(fromTween->CurrentFrame(), 2);
    EXPECT_EQ(fromLate->CurrentFrame(), 1);
}

// A figure of one track (the animation phase's short way) with a fast clip that crosses
// several frames in one step and a one-frame clip that ends on the step it starts.
inline const char* kSolo = R"({
  "look": { "shape": "ellipse", "color": "#993366", "size": [80, 80] },
  "clips": [
    { "name": "hero_walk",   "frames": 6,  "fps": 30, "plays": 0 },
    { "name": "hero_attack", "frames": 9,  "fps": 90, "plays": 2 },
    { "name": "hero_wait",   "frames": 1,  "fps": 30, "plays": 1 },
    { "name": "hero_slow",   "frames": 3,  "fps": 12, "plays": 1 }
  ]
})";

// The animation phase visits only players that may be playing. Random plays, stops, pauses,
// figure changes, switches and frames of random length over many players: each player's tracks
// stay equal to those of a twin on an inactive object advanced by hand whenever its player is
// eligible, as a walk over every player would. Run for a figure of two tracks and one of one.
class SkippingIdlePlayers : public ::testing::TestWithParam<const char*> {};

// Each round makes three random changes, runs one frame, advances by hand the twins whose players
// were eligible, and compares all the tracks. A difference means the animation phase skipped a
// player that should have moved, or moved one that should have rested.
TEST_P(SkippingIdlePlayers, MatchesAdvancingEveryOne) {
    TestHarness h;
    UseFigures(h, {{"hero", GetParam()}});
    auto definition = FigureLibrary::Load("hero");
    ASSERT_TRUE(definition);
    GameObject* shelf = GameObject::Create("shelf");
    // The twins live below this inactive object, so the animation phase leaves them alone and only
    // the calls in this test advance them.
    shelf->SetActive(false);
    struct Pair {
        SpriteAnimationPlayer* player;
        SpriteAnimationPlayer* twin;
    };
    std::vector<Pair> pairs;
    auto make = [&] {
        auto* p = GameObject::Create("p")->AddComponent<SpriteAnimationPlayer>();
        auto* t = GameObject::Create("t", shelf->transform())->AddComponent<SpriteAnimationPlayer>();
        p->SetDefinition(definition);
        t->SetDefinition(definition);
        pairs.push_back({p, t});
    };
    for (int i = 0; i < 16; ++i) make();
    // A fixed seed repeats the same run each time, so a failing frame can be reached again. One
    // more or one fewer draw changes everything after it.
    std::mt19937 rng(5);
    const char* clips[] = {"hero_walk", "hero_attack", "hero_wait", "hero_slow"};
    for (int frame = 0; frame < 300; ++frame) {
        for (int change = 0; change < 3; ++change) {
            Pair& pr = pairs[rng() % pairs.size()];
            // Random values are drawn before this is called, so the player and its twin get the
            // same arguments.
            auto both = [&](auto f) {
                f(pr.player);
                f(pr.twin);
            };
            switch (rng() % 10) {
                case 0:
                case 1: {
                    const char* clip = clips[rng() % 4];
                    // From -1 to 2: the clip's own count, looping, one play or two.
                    int count = static_cast<int>(rng() % 4) - 1;
                    both([&](SpriteAnimationPlayer* p) { p->Play(clip, count); });
                    break;
                }
                case 2: both([&](SpriteAnimationPlayer* p) { p->Replay(); }); break;
                case 3: {
                    bool jump = rng() % 2;
                    both([&](SpriteAnimationPlayer* p) { p->Stop(jump); });
                    break;
                }
                case 4: {
                    // Read once from the player; asking each of the two inside the call would hide
                    // a difference between them.
                    bool pause = !pr.player->isPaused();
                    both([&](SpriteAnimationPlayer* p) { p->Pause(pause); });
                    break;
                }
                case 5: {
                    // One time in three the figure is taken away, which must leave both in the
                    // same state.
                    std::shared_ptr<const FigureDefinition> def = rng() % 3 == 0 ? nullptr : definition;
                    both([&](SpriteAnimationPlayer* p) { p->SetDefinition(def); });
                    break;
                }
                // This switch, the next one and the change of parent touch the player only. The
                // twin must stay below the shelf, and eligibility is read from the player.
                case 6: pr.player->gameObject()->SetActive(!pr.player->gameObject()->activeSelf()); break;
                case 7: pr.player->SetEnabled(!pr.player->enabled()); break;
                case 8: {
                    // Under an inactive object, under an active one, or back to the top.
                    Transform* t = pr.player->transform();
                    Transform* to = rng() % 3 == 0 ? shelf->transform()
                                    : rng() % 2    ? pairs[rng() % pairs.size()].player->transform()
                                                   : nullptr;
                    // A parent at or below the moved object would close a loop in the hierarchy,
                    // so such a draw is dropped; null moves the object to the top.
                    if (!to || !to->IsChildOf(t)) t->SetParent(to);
                    break;
                }
                default:
                    // One change in forty destroys an object.
                    if (rng() % 4 == 0) {
                        // The object goes with the players moved below it, and their twins.
                        Transform* gone = pr.player->transform();
                        // Done before the object is destroyed, while the transforms can still be
                        // asked. Twins sit below the shelf, not below their players, so each has
                        // to be destroyed by itself.
                        std::erase_if(pairs, [&](const Pair& x) {
                            if (!x.player->transform()->IsChildOf(gone)) return false;
                            Object::Destroy(x.twin->gameObject());
                            return true;
                        });
                        Object::Destroy(gone->gameObject());
                        // Keeps the list from running empty, which would make the draw of a pair
                        // divide by zero.
                        make();
                    }
                    break;
            }
        }
        // 10 to 59 milliseconds, so a frame may be too short to advance a clip or long enough to
        // cross several frames.
        h.StepFrame((10 + static_cast<int>(rng() % 50)) / 1000.0);
        // Nothing in the frame switched a player, and readiness is that of the frame just run.
        for (const Pair& pr : pairs)
            if (pr.player->isReady() && pr.player->isActiveAndEnabled()) pr.twin->Advance(Time::deltaTime);
        for (const Pair& pr : pairs) {
            ASSERT_EQ(pr.player->TrackCount(), pr.twin->TrackCount());
            for (int k = 0; k < pr.player->TrackCount(); ++k) {
                // The frame time is compared exactly, which works because both sides add the same
                // deltas in the same order.
                const auto &a = pr.player->track(k), &b = pr.twin->track(k);
                ASSERT_TRUE(a.clip == b.clip && a.firstFrame == b.firstFrame && a.lastFrame == b.lastFrame &&
                            a.frame == b.frame && a.remaining == b.remaining && a.frameTime == b.frameTime)
                    << "frame " << frame;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(SpriteAnimationPlayer, SkippingIdlePlayers, ::testing::Values(animtest::kHero, kSolo),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // Tied to the order of the values above: index 0 must stay the figure
                             // with two tracks.
                             return std::string(info.index == 0 ? "TwoTracks" : "OneTrack");
                         });
