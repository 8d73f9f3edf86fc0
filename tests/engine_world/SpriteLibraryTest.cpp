#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Files.h"
#include "engine/core/Settings.h"
#include "engine/testing/TestHarness.h"
#include "engine/world/SpriteLibrary.h"

using engine::SpriteLibrary;

TEST(SpriteLibrary, BrokenPictureFilesAreRejectedNamingTheFileAndTheSprite) {
    struct Case {
        const char* text;
        const char* says;
    };
    const Case cases[] = {
        {"{ not json", "not valid JSON"},
        {"[]", "must hold a JSON object"},
        {R"({"sprite": []})", "unknown key 'sprite'"},
        {R"({"sprites": {}})", "'sprites' must be a list"},
        {R"({"sprites": [{"size": [1, 1]}]})", "sprite #0: 'name' is missing"},
        {R"({"sprites": [{"name": "a", "size": [0, 1]}]})", "sprite 'a': 'size'"},
        {R"({"sprites": [{"name": "a"}]})", "sprite 'a': 'size'"},
        {R"({"sprites": [{"name": "a", "size": [1, 1], "shape": "blob"}]})", "sprite 'a': 'shape'"},
        {R"({"sprites": [{"name": "a", "size": [1, 1], "color": "red"}]})", "sprite 'a': 'color'"},
        {R"({"sprites": [{"name": "a", "size": [1, 1], "colour": "#FFFFFF"}]})", "sprite 'a': unknown key 'colour'"},
        {R"({"sprites": [{"name": "a", "size": [1, 1], "file": "../secret.png"}]})", "sprite 'a': 'file'"},
        {R"({"sprites": [{"name": "a", "size": [1, 1]}, {"name": "a", "size": [1, 1]}]})", "sprite 'a': the sprite is defined twice"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(SpriteLibrary::Parse(c.text, "pictures/bad.json", &error).has_value()) << c.text;
        EXPECT_NE(error.find("Picture file 'pictures/bad.json'"), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    std::string error;
    auto ok = SpriteLibrary::Parse(R"({"sprites": [{"name": "Sky", "size": [20, 10], "shape": "ellipse",
        "color": "#FF000080", "label": "Blue sky", "file": "pictures/sky.png"}, {"name": "Plain", "size": [5, 5]}]})",
                                   "pictures/ok.json", &error);
    ASSERT_TRUE(ok.has_value()) << error;
    ASSERT_EQ(ok->size(), 2u);
    const auto& sky = *(*ok)[0];
    EXPECT_EQ(sky.shape, engine::PlaceholderShape::Ellipse);
    EXPECT_EQ(sky.color, engine::Color(1, 0, 0, 128 / 255.0f));
    EXPECT_EQ(sky.size, (engine::Vector2{20, 10}));
    EXPECT_EQ(sky.label, "Blue sky");
    EXPECT_EQ(sky.file, "pictures/sky.png");
    const auto& plain = *(*ok)[1];
    EXPECT_EQ(plain.label, "Plain");
    EXPECT_EQ(plain.shape, engine::PlaceholderShape::Rect);
    EXPECT_EQ(plain.color, engine::Color::white());
}

TEST(SpriteLibrary, SetsAreReadOnceAndMissingPicturesLoggedOnce) {
    engine::TestHarness h;
    const std::string assets = h.dataDir() + "/assets";
    std::filesystem::create_directories(assets + "/pictures");
    ASSERT_TRUE(engine::Files::WriteAtomic(assets + "/pictures/faces.json", R"({"sprites": [{"name": "Smile", "size": [8, 8]}]})"));
    ASSERT_TRUE(engine::Files::WriteAtomic(assets + "/pictures/broken.json", "{"));
    engine::Settings::Get().assetsPath = assets;
    SpriteLibrary::ResetForTests();

    auto smile = SpriteLibrary::Get("faces", "Smile");
    ASSERT_NE(smile, nullptr);
    EXPECT_EQ(SpriteLibrary::Get("faces", "Smile"), smile);  // shared, compared by identity
    EXPECT_EQ(SpriteLibrary::Get("faces", "Frown"), nullptr);
    EXPECT_EQ(SpriteLibrary::Get("faces", "Frown"), nullptr);
    EXPECT_EQ(h.CountLogs(engine::LogLevel::Error), 1);
    EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "no sprite 'Frown'"));
    // A broken or missing set: one line for the file, none for each name asked of it.
    h.ClearLogs();
    EXPECT_EQ(SpriteLibrary::Get("broken", "A"), nullptr);
    EXPECT_EQ(SpriteLibrary::Get("broken", "B"), nullptr);
    EXPECT_EQ(SpriteLibrary::Get("missing", "A"), nullptr);
    EXPECT_EQ(SpriteLibrary::Get("../faces", "Smile"), nullptr);
    EXPECT_EQ(h.CountLogs(engine::LogLevel::Error), 3);
    EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "broken.json"));
    // Back to a set read before, then after a reset (which reads the changed file anew).
    EXPECT_EQ(SpriteLibrary::Get("faces", "Smile"), smile);
    ASSERT_TRUE(engine::Files::WriteAtomic(assets + "/pictures/faces.json", R"({"sprites": [{"name": "Smile", "size": [9, 9]}]})"));
    EXPECT_EQ(SpriteLibrary::Get("faces", "Smile"), smile);
    SpriteLibrary::ResetForTests();
    auto reread = SpriteLibrary::Get("faces", "Smile");
    ASSERT_NE(reread, nullptr);
    EXPECT_NE(reread, smile);
    EXPECT_EQ(reread->size.x, 9);
}
