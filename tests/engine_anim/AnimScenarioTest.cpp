// A figure made mid-frame plays a cut range three times with a pause in the middle, and the
// object is removed once its plays run out (as a figure wrapper that deletes at the end does).
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine_anim/AnimTestSupport.h"
#include "engine/core/Time.h"

using namespace engine;

TEST(AnimScenario, OffsetsCutsRemainingPlaysAndAPause) {
    TestHarness h;
    animtest::UseFigures(h, {{"hero", animtest::kHero}});
    auto* owner = GameObject::Create("owner")->AddComponent<animtest::Probe>();
    Ref<GameObject> figure;
    bool pauseReserved = false, played = false;
    std::vector<std::pair<int, int>> shown;  // (frame, remaining plays) seen by each fixed step
    owner->update = [&] {
        if (!figure && !played) {
            figure = FigureLibrary::Instantiate("hero");
            // Asked before the player is ready: kept and applied once it is.
            pauseReserved = !SpriteAnimationPlayer::FindReady(figure.get());
        }
    };
    owner->fixedUpdate = [&] {
        if (!figure) return;
        SpriteAnimationPlayer* p = SpriteAnimationPlayer::FindReady(figure.get());
        if (!p) return;
        if (!played) {
            played = p->Play("hero_wait", -1, 1, 1);  // frames 1..3, the clip's own 3 plays
            if (pauseReserved) p->Pause(true);
            pauseReserved = false;
            return;
        }
        shown.emplace_back(p->CurrentFrame(), p->RemainingPlays());
        if (shown.size() == 3) p->Pause(false);
        if (shown.size() == 5) p->Pause(true);
        if (shown.size() == 8) p->Pause(false);
        if (!p->IsPlaying()) Object::Destroy(figure.get());
    };
    h.Step(20);
    EXPECT_TRUE(played);
    const std::vector<std::pair<int, int>> expected = {
        {1, 2}, {1, 2}, {1, 2},           // reserved pause: held on the first frame
        {2, 2}, {3, 2},                   // paused again here for three steps
        {3, 2}, {3, 2}, {3, 2},
        {1, 1}, {2, 1}, {3, 1}, {1, 0}, {2, 0}, {3, 0},
        {3, -1},                          // the plays have run out: the figure goes
    };
    EXPECT_EQ(shown, expected);
    EXPECT_FALSE(figure);
    EXPECT_EQ(SpriteAnimationPlayer::Count(), 0);
}
