/*
 * Checks how figure definitions go from JSON text to usable objects. The first two tests call the
 * parser directly on text, so they need neither files nor a harness; the other two go through the
 * library, which finds files by name in the assets folder, keeps what it has loaded and makes game
 * objects from it. Because the library keeps that state between calls, the order of the calls in
 * the loading test matters to its error count.
 */
#include <gtest/gtest.h>

#include "engine_anim/AnimTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"

using namespace engine;

TEST(FigureLibrary, BrokenDefinitionsAreRejectedNamingTheFileAndTheClip) {
    // A valid look shared by many cases, so that the fault under test is the one the parser meets.
    const std::string look = R"("look": {"shape": "ellipse", "color": "#FFFFFF", "size": [10, 10]})";
    // Wraps the text in a list of clips; it may hold several objects parted by commas, as the case
    // of the doubled name does.
    auto withClip = [&](const std::string& clip) { return "{" + look + R"(, "clips": [)" + clip + "]}"; };
    struct Case {
        std::string text;
        std::string says;
    };
    // Clip errors name the clip, or give its position when the name itself is missing, as in "clip
    // #0".
    const Case cases[] = {
        {"{ not json", "not valid JSON"},
        {"[1, 2]", "must hold a JSON object"},
        {R"({"clips": []})", "'look' is missing"},
        {"{" + look + "}", "'clips' must be a list"},
        {"{" + look + R"(, "clips": [], "colour": 1})", "unknown key 'colour'"},
        {R"({"look": {"shape": "blob", "color": "#FFFFFF", "size": [1, 1]}, "clips": []})", "not 'blob'"},
        {R"({"look": {"shape": "ellipse", "color": "red", "size": [1, 1]}, "clips": []})", "'look.color'"},
        {R"({"look": {"shape": "ellipse", "color": "#FFFFFF", "size": [0, 1]}, "clips": []})", "'look.size'"},
        {"{" + look + R"(, "tracks": 0, "clips": []})", "'tracks'"},
        {withClip(R"({"frames": 3, "fps": 30, "plays": 1})"), "clip #0: 'name' is missing"},
        {withClip(R"({"name": "walk", "frames": 0, "fps": 30, "plays": 1})"), "clip 'walk': 'frames' must be a whole number of at least 1"},
        {withClip(R"({"name": "walk", "frames": 2.5, "fps": 30, "plays": 1})"), "clip 'walk': 'frames'"},
        {withClip(R"({"name": "walk", "frames": 2, "fps": 0, "plays": 1})"), "clip 'walk': 'fps'"},
        {withClip(R"({"name": "walk", "frames": 2, "fps": 30})"), "clip 'walk': 'plays' is missing"},
        {withClip(R"({"name": "walk", "frames": 2, "fps": 30, "plays": -1})"), "clip 'walk': 'plays'"},
        {withClip(R"({"name": "walk", "frames": 2, "fps": 30, "plays": 1, "loop": true})"), "clip 'walk': unknown key 'loop'"},
        {withClip(R"({"name": "a", "frames": 1, "fps": 30, "plays": 1}, {"name": "a", "frames": 1, "fps": 30, "plays": 1})"),
         "clip 'a': the clip is defined twice"},
        {withClip(R"({"name": "walk", "frames": 2, "fps": 30, "plays": 1, "look": {"shape": "star", "size": [1, 1]}})"),
         "clip 'walk': 'look.color'"},
    };
    for (const Case& c : cases) {
        std::string error;
        // The path is passed only to be quoted in the message: the text comes from the first
        // argument, and no such file has to exist.
        EXPECT_EQ(FigureLibrary::Parse(c.text, "bad", "figures/bad.json", &error), nullptr) << c.text;
        EXPECT_NE(error.find("Figure file 'figures/bad.json'"), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST(FigureLibrary, AClipMayCarryALookOfItsOwn) {
    const char* text = R"({"look": {"shape": "star", "color": "#000000", "size": [10, 20], "label": "Lord"},
        "clips": [{"name": "lord_wait", "frames": 2, "fps": 30, "plays": 0},
                  {"name": "bat_fly", "frames": 2, "fps": 30, "plays": 0,
                   "look": {"shape": "diamond", "color": "#FF0000", "size": [5, 5]}}]})";
    std::string error;
    auto def = FigureLibrary::Parse(text, "lord", "figures/lord.json", &error);
    ASSERT_NE(def, nullptr) << error;
    EXPECT_FALSE(def->clips[0].look.has_value());
    // Addresses are compared, not values: a clip without a look, or no clip at all, yields the
    // figure's own look by reference, not a copy.
    EXPECT_EQ(&def->LookOf(&def->clips[0]), &def->look);
    EXPECT_EQ(&def->LookOf(nullptr), &def->look);
    const FigureLook& bat = def->LookOf(&def->clips[1]);
    EXPECT_EQ(bat.shape, FigureShape::Diamond);
    // Six hex digits carry no alpha, and the colour comes out opaque.
    EXPECT_EQ(bat.color, Color(1, 0, 0, 1));
    EXPECT_EQ(bat.label, "Lord");  // the figure's label unless the clip names one
}

TEST(FigureLibrary, LoadsOnceLogsFailuresOnceAndMakesFigures) {
    TestHarness h;
    animtest::UseFigures(h, {{"hero", animtest::kHero}, {"broken", R"({"look": 1, "clips": []})"}});
    // The broken file is listed too, so a name here is no promise that the figure loads. The order
    // is alphabetical, not the order of writing.
    EXPECT_EQ(FigureLibrary::Names(), (std::vector<std::string>{"broken", "hero"}));
    auto hero = FigureLibrary::Load("hero");
    ASSERT_NE(hero, nullptr);
    // The second load returns the same object as the first.
    EXPECT_EQ(hero, FigureLibrary::Load("hero"));
    // The definition has no label, so the figure's name stands in for it.
    EXPECT_EQ(hero->look.label, "hero");
    // #336699 is 51, 102 and 153 out of 255, which gives 0.2, 0.4 and 0.6.
    EXPECT_EQ(hero->look.color, Color(0.2f, 0.4f, 0.6f, 1));
    EXPECT_EQ(hero->trackCount, 2);
    EXPECT_EQ(hero->ClipIndex("hero_wait"), 2);
    EXPECT_FLOAT_EQ(hero->clips[3].frameRate, 15);

    EXPECT_EQ(FigureLibrary::Load("broken"), nullptr);
    EXPECT_EQ(FigureLibrary::Load("broken"), nullptr);
    EXPECT_EQ(FigureLibrary::Load("missing"), nullptr);
    EXPECT_EQ(FigureLibrary::Load("../hero"), nullptr);
    // One error each for "broken", "missing" and "../hero"; the repeated load of "broken" fails
    // again without logging.
    EXPECT_EQ(h.CountLogs(LogLevel::Error), 3);
    EXPECT_TRUE(h.HasLog(LogLevel::Error, "broken.json"));

    // Of the two files only "hero" can become a template. This must come before the template is
    // instantiated by name.
    EXPECT_EQ(FigureLibrary::RegisterTemplates(), 1);
    GameObject* made = Templates::Instantiate("hero");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name, "hero");
    auto* player = SpriteAnimationPlayer::Find(made);
    ASSERT_NE(player, nullptr);
    // The player points at the very definition the library holds, not at a copy.
    EXPECT_EQ(player->definition(), hero.get());
    EXPECT_EQ(player->TrackCount(), 2);
    EXPECT_EQ(FigureLibrary::Instantiate("broken"), nullptr);
}

TEST(FigureLibrary, EveryFigureInTheAssetsLoads) {
    TestHarness h;
    const auto names = FigureLibrary::Names();
    // Without this an empty assets folder would pass, as the loop would have nothing to load.
    EXPECT_FALSE(names.empty());
    for (const std::string& name : names) EXPECT_NE(FigureLibrary::Load(name), nullptr) << name;
    EXPECT_EQ(h.CountLogs(LogLevel::Error), 0);
}
