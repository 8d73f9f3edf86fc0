/*
 * Runs real scene changes through FadeManager and watches the cover's alpha, the music volume, the
 * loaded scene and the number of interstitials asked for. Each registered scene except the empty
 * one builds its own changer, so a change starts on the changer of the old scene and ends on that
 * of the new one, and Fade() has to be asked again after a load. Time moves only through the
 * harness, which makes alphas computable by counting steps, with thirty steps to a default fade. A
 * request made while a fade is running is ignored, so tests that make a second change first wait
 * or clear the flag.
 */
#include <cmath>
#include <map>

#include "game_common/FlowTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/world/SpriteRenderer.h"
#include "game/common/scene/FadeManager.h"
#include "game/common/state/Main.h"
#include "game/framework/GameAdManager.h"
#include "platform/ads/FakeAdPlugin.h"

namespace {

using Scene = Constants::SCENE;

// How often each scene was built since the test began.
std::map<std::string, int> gBuilt;

// A scene as the game's scenes hold the changer: a black cover with its two bars and the
// scene's sound object playing music.
void BuildFadeScene(const std::string& name) {
    // Counting inside the builder reveals a scene that gets loaded twice, which the active scene's
    // name alone would not show.
    ++gBuilt[name];
    auto* root = engine::GameObject::Create("Fade");
    // The root is switched off while its parts are hung on and the fields are filled, and switched
    // on last, so the changer is first active with everything it refers to in place.
    root->SetActive(false);
    auto* cover = engine::GameObject::Create("BlackBG", root->transform())->AddComponent<engine::SpriteRenderer>();
    cover->color = engine::Color(0, 0, 0, 1);
    auto* top = engine::GameObject::Create("Top", root->transform())->AddComponent<engine::SpriteRenderer>();
    auto* bottom = engine::GameObject::Create("Bottom", root->transform())->AddComponent<engine::SpriteRenderer>();
    // The touch of red lets a test see that a fade leaves the bars' colour alone; with pure black
    // a colour that was overwritten would look the same.
    top->color = bottom->color = engine::Color(0.1f, 0, 0, 1);
    auto* loading = engine::GameObject::Create("Loading", root->transform());
    auto* fade = root->AddComponent<FadeManager>();
    fade->blackBG = cover;
    fade->blackLongerTopBG = top;
    fade->blackLongerBottomBG = bottom;
    fade->loadScreen = loading;
    fade->soundM = FlowTest::MakeSound();
    root->SetActive(true);
}

// Boots into FlowStart, a scene with a changer of its own, so Fade() has something to find from
// the first line of a test.
class FadeManagerTest : public FlowTest {
protected:
    void SetUp() override {
        // The map is global and outlives a test, so it is emptied before the boot; the build of
        // FlowStart is then the first one counted.
        gBuilt.clear();
        if (!engine::SceneManager::HasScene("FlowEmpty")) engine::SceneManager::RegisterScene("FlowEmpty", [] {});
        // Each builder captures its own std::string copy of the name, so it does not depend on the
        // loop variable when the scene is built later.
        for (const char* name : {"FlowStart", "Select", "Game", "Story", "Title", "Ending", "Challenge", "Test"})
            if (!engine::SceneManager::HasScene(name))
                engine::SceneManager::RegisterScene(name, [n = std::string(name)] { BuildFadeScene(n); });
        h.Boot("FlowStart");
        h.Step();
    }
    static FadeManager* Fade() { return FadeManager::Instance(); }
    static float CoverAlpha() { return Fade()->blackBG->color.a; }
    static std::string Loaded() { return engine::SceneManager::GetActiveScene().name; }
    // Steps until the active scene is `name`; answers the steps taken (0 when it never came).
    int StepsUntilLoaded(const std::string& name, int max = 100) {
        // Steps before it looks, so the smallest success is 1, even when the scene was active
        // already. That keeps 0 free to mean failure.
        for (int i = 1; i <= max; ++i) {
            h.Step();
            if (Loaded() == name) return i;
        }
        return 0;
    }
};

TEST_F(FadeManagerTest, TheFirstSceneShowsAtOnceThenAChangeFadesOutMusicAndCoverAndBackIn) {
    // The first scene has no fade: the cover, built opaque, is already clear after the single step
    // of SetUp.
    EXPECT_FALSE(Main::isStart);
    EXPECT_FALSE(Fade()->GetisFading());
    EXPECT_EQ(CoverAlpha(), 0);
    EXPECT_FALSE(Fade()->loadScreen->activeSelf());

    SoundMain* music = Fade()->soundM.get();
    music->BGMPlayTitle();
    h.StepSeconds(1.2);
    // Switched on by hand so that the check after the request can tell that LoadScene hides it.
    Fade()->loadScreen->SetActive(true);
    Fade()->LoadScene(Scene::MAP);
    EXPECT_TRUE(Fade()->getIsFading());
    EXPECT_FALSE(Fade()->loadScreen->activeSelf());
    EXPECT_EQ(Fade()->GetSceneName(), "Select");
    EXPECT_EQ(Main::sceneChangeInterval, Main::BlackoutTime);

    // The cover runs one step behind the music: after 8 steps its alpha is 7 / 30 * 1.4, about
    // 0.327, while the volume has gone from 0.75 to 0.75 * 22 / 30 = 0.55.
    h.Step(8);
    EXPECT_NEAR(CoverAlpha(), 7.0f / 30 * 1.4f, 1e-4f);
    EXPECT_NEAR(music->bgmPlayer->volume(), 0.75f * (1 - 8.0f / 30), 1e-3f);
    // At 23 steps the formula gives 22 / 30 * 1.4, about 1.03, and the alpha is held at 1.
    h.Step(15);
    EXPECT_EQ(CoverAlpha(), 1);  // opaque from about 0.71 of the fade on
    EXPECT_EQ(Fade()->blackLongerTopBG->color, engine::Color(0.1f, 0, 0, 1));

    // Loaded on the 31st or 32nd step after the request.
    int steps = StepsUntilLoaded("Select") + 23;
    // If the scene never came, the helper's 0 would leave 23 here and fail this lower bound.
    EXPECT_GE(steps, 31);
    EXPECT_LE(steps, 32);
    EXPECT_EQ(gBuilt["Select"], 1);

    // The new scene fades from black over the same time.
    h.Step();
    // Fade() now finds the changer of Select. Its isFadeOut is set while the cover is being taken
    // away.
    EXPECT_TRUE(Fade()->isFadeOut);
    EXPECT_EQ(CoverAlpha(), 1);
    // Eight steps into the new scene the formula is still above 1: (1 - 7 / 30) * 1.4 is about
    // 1.07. Eight steps later it is 0.5 * 1.4 = 0.7.
    h.Step(7);
    EXPECT_EQ(CoverAlpha(), 1);  // the pot stays visible through the first part
    h.Step(8);
    EXPECT_NEAR(CoverAlpha(), (1 - 15.0f / 30) * 1.4f, 1e-4f);
    h.Step(16);
    EXPECT_FALSE(Fade()->GetisFading());
    EXPECT_EQ(CoverAlpha(), 0);
    // Once the fade is over, the same changer takes a new request.
    Fade()->LoadScene(Scene::TITLE);
    EXPECT_TRUE(Fade()->GetisFading());
}

TEST_F(FadeManagerTest, InterstitialsAreAskedAtTheStartAndBeforeTheOneLoad) {
    // The fake has to be in place before Init, so that the manager's requests reach it and can be
    // counted.
    auto ads = platform::FakeAdPlugin::Install();
    GameAdManager::Instance()->Init();
    Fade()->LoadScene(Scene::MAP, -1, true);
    EXPECT_EQ(ads->CountOf("showInterstitialAd"), 1);
    platform::FakeAdPlugin::Reply("onADCloseCallback");  // the player closes it; another may show
    // A second tap changes nothing, not even the interstitial choice.
    Fade()->LoadScene(Scene::Game, -1, false);
    EXPECT_TRUE(Fade()->isStartAd);
    EXPECT_EQ(Fade()->GetSceneName(), "Select");

    // Stops just short of the end of the fade, to show that the second interstitial belongs to the
    // load and not to the time in between.
    h.StepSeconds(29.0 / 30);
    EXPECT_EQ(ads->CountOf("showInterstitialAd"), 1);
    // A long frame runs several steps past the end of the fade: one load, one more interstitial.
    h.StepFrame(0.3);
    h.Step();
    EXPECT_EQ(Loaded(), "Select");
    EXPECT_EQ(gBuilt["Select"], 1);
    EXPECT_EQ(ads->CountOf("showInterstitialAd"), 2);
    // Three more seconds cover the whole fade-in, where a leftover request would show up as
    // another load.
    h.StepSeconds(3);
    EXPECT_EQ(gBuilt["Select"], 1);
    EXPECT_EQ(ads->CountOf("showInterstitialAd"), 2);
}

// The third argument is left out, and that default means no interstitial. The fake is installed
// all the same, so a count of 0 is a real measurement.
TEST_F(FadeManagerTest, AChangeWithoutInterstitialAsksForNone) {
    auto ads = platform::FakeAdPlugin::Install();
    GameAdManager::Instance()->Init();
    Fade()->LoadScene(Scene::STORY);
    EXPECT_EQ(StepsUntilLoaded("Story") > 0, true);
    EXPECT_EQ(ads->CountOf("showInterstitialAd"), 0);
}

// Unknown values and NONE lead to Title. Both battle values lead to the same scene Game, so the
// difference lies in the mode, which LoadScene sets at the request, before anything is loaded.
TEST_F(FadeManagerTest, SceneValuesMapToTheirScenesAndBattleModes) {
    const std::pair<Scene, const char*> names[] = {
        {Scene::Game, "Game"},         {Scene::MAP, "Select"},      {Scene::STORY, "Story"},
        {Scene::TITLE, "Title"},       {Scene::END, "Ending"},      {Scene::CHALLENGE, "Challenge"},
        {Scene::CHALLENGE_Game, "Game"}, {Scene::TEST1, "Test"},    {Scene::NONE, "Title"},
        {static_cast<Scene>(99), "Title"}};
    for (auto [scene, name] : names) EXPECT_EQ(FadeManager::SceneName(scene), name);

    Fade()->LoadScene(Scene::CHALLENGE_Game);
    EXPECT_TRUE(Main::isChallengeBattle());
    ASSERT_GT(StepsUntilLoaded("Game"), 0);
    // Waits out the fade-in of the new scene; until it ends the next LoadScene would be ignored.
    h.StepSeconds(1.2);
    Fade()->LoadScene(Scene::Game);
    EXPECT_TRUE(Main::isNormalBattle());
    // Cleared by hand to have the next request accepted at once, with no load in between. That
    // request is not for a battle and must leave the mode as it was.
    Fade()->isFading = false;
    Fade()->LoadScene(Scene::NONE);
    EXPECT_EQ(Fade()->GetSceneName(), "Title");
    EXPECT_TRUE(Main::isNormalBattle());
}

// With a length of 0, elapsed time over length would be 0 / 0, which is NaN in floating point. The
// cover must go straight to 1 instead, and after the load straight to 0.
TEST_F(FadeManagerTest, AFadeOfNoLengthLoadsAtOnceWithoutBrokenAlphas) {
    Fade()->LoadScene(Scene::TITLE, 0);
    h.Step();
    EXPECT_FALSE(std::isnan(CoverAlpha()));
    EXPECT_EQ(CoverAlpha(), 1);
    ASSERT_GT(StepsUntilLoaded("Title", 2), 0);
    h.Step();
    h.Step();
    EXPECT_FALSE(Fade()->GetisFading());
    EXPECT_EQ(CoverAlpha(), 0);
}

TEST_F(FadeManagerTest, InstanceIsFoundAgainAfterALoadAndIsNoneWithoutOne) {
    FadeManager* first = Fade();
    ASSERT_NE(first, nullptr);
    first->LoadScene(Scene::END);
    ASSERT_GT(StepsUntilLoaded("Ending"), 0);
    FadeManager* second = Fade();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    // Checks that the changer belongs to the loaded scene and is not one left over from the old
    // scene.
    EXPECT_EQ(second->gameObject()->sceneHandle(), engine::SceneManager::GetActiveScene().handle);

    h.LoadScene("FlowEmpty");
    // Cleared after the load, so the error found below can only come from the Instance call.
    h.ClearLogs();
    EXPECT_EQ(FadeManager::Instance(), nullptr);
    EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "FadeManageris nothing"));
}

}  // namespace
