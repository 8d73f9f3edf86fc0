#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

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

namespace {

// A picture file's text: a valid set of random sprites, or one of the ways a file can be broken.
std::string RandomPictureText(std::mt19937& rng) {
    switch (rng() % 6) {
        case 0: return "{ not json";
        case 1: return R"({"sprites": [{"name": "A", "size": [1, 1]}, {"name": "A", "size": [2, 2]}]})";
        case 2: return R"({"sprites": [{"name": "A", "size": [1, 1], "colour": "#FFFFFF"}]})";
        default: break;
    }
    static const char* const kShapes[] = {"rect", "ellipse", "star", "diamond"};
    std::string text = R"({"sprites": [)";
    const int n = 1 + static_cast<int>(rng() % 4);
    for (int i = 0; i < n; ++i) {
        if (i) text += ", ";
        text += R"({"name": "S)" + std::to_string(i) + R"(", "size": [)" + std::to_string(1 + rng() % 300) + ", " +
                std::to_string(1 + rng() % 300) + "]";
        if (rng() % 2) text += R"(, "shape": ")" + std::string(kShapes[rng() % 4]) + "\"";
        if (rng() % 2) text += R"(, "color": "#)" + std::string(rng() % 2 ? "FF8000" : "10203040") + "\"";
        if (rng() % 2) text += R"(, "label": "L)" + std::to_string(rng() % 10) + "\"";
        if (rng() % 3 == 0) text += R"(, "file": "pictures/p)" + std::to_string(rng() % 5) + ".png\"";
        text += "}";
    }
    return text + "]}";
}

}  // namespace

// Picture files are parsed once per process (and read ahead when the library first looks in a
// folder); a set asked for again after a reset reuses what an unchanged text gave. Random
// rewrites (valid, broken, removed) and resets: every set the library hands out is what parsing
// the file as it is now gives, with new sprites after each reset, and a broken or missing file
// logs the same one line as before, when its set is first asked for.
TEST(SpriteLibrary, RememberedFilesAnswerAsParsingTheFileNowWould) {
    engine::TestHarness h;
    const std::string assets = h.dataDir() + "/assets-remembered";
    const std::string folder = assets + "/pictures";
    std::filesystem::create_directories(folder);
    std::mt19937 rng(53);
    const std::vector<std::string> sets = {"one", "two", "three"};
    auto write = [&](const std::string& set) {
        const std::string file = folder + "/" + set + ".json";
        if (rng() % 5 == 0) std::filesystem::remove(file);
        else ASSERT_TRUE(engine::Files::WriteAtomic(file, RandomPictureText(rng)));
    };
    for (const std::string& set : sets) write(set);
    engine::Settings::Get().assetsPath = assets;
    SpriteLibrary::ResetForTests();
    std::vector<std::vector<engine::SpritePtr>> before(sets.size());
    for (int round = 0; round < 60; ++round) {
        for (const std::string& set : sets)
            if (rng() % 2) write(set);
        SpriteLibrary::ResetForTests();
        h.ClearLogs();
        for (size_t k = 0; k < sets.size(); ++k) {
            const std::string file = folder + "/" + sets[k] + ".json";
            const auto text = engine::Files::ReadText(file);
            std::string error;
            const auto fresh = text ? SpriteLibrary::Parse(*text, file, &error) : std::nullopt;
            const auto& got = SpriteLibrary::LoadSet(sets[k]);
            if (!text) {
                EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "no picture file '" + file + "'"));
            } else if (!fresh) {
                EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, error)) << error;
            }
            ASSERT_EQ(got.size(), fresh ? fresh->size() : 0u) << "round " << round;
            for (size_t i = 0; i < got.size(); ++i) {
                const engine::Sprite& a = *got[i];
                const engine::Sprite& b = *(*fresh)[i];
                EXPECT_EQ(a.name, b.name);
                EXPECT_EQ(a.size, b.size);
                EXPECT_EQ(a.pivot, b.pivot);
                EXPECT_EQ(a.pixelsPerUnit, b.pixelsPerUnit);
                EXPECT_EQ(a.color, b.color);
                EXPECT_EQ(a.shape, b.shape);
                EXPECT_EQ(a.label, b.label);
                EXPECT_EQ(a.file, b.file);
                EXPECT_EQ(SpriteLibrary::Get(sets[k], a.name), got[i]);  // one sprite per name until the reset
                for (const auto& old : before[k]) EXPECT_NE(old, got[i]);  // new ones after it
            }
            before[k] = got;
        }
        // One line for each set that could not be read, none for the rest, and none more on a second look.
        int broken = 0;
        for (const std::string& set : sets) broken += SpriteLibrary::LoadSet(set).empty() ? 1 : 0;
        EXPECT_EQ(h.CountLogs(engine::LogLevel::Error), broken) << "round " << round;
    }
}

// Reading a folder ahead logs nothing: a broken file is reported only when its set is asked for.
TEST(SpriteLibrary, ReadingAheadReportsNothingUntilASetIsAskedFor) {
    engine::TestHarness h;
    const std::string assets = h.dataDir() + "/assets-ahead";
    std::filesystem::create_directories(assets + "/pictures");
    ASSERT_TRUE(engine::Files::WriteAtomic(assets + "/pictures/good.json", R"({"sprites": [{"name": "G", "size": [4, 4]}]})"));
    ASSERT_TRUE(engine::Files::WriteAtomic(assets + "/pictures/bad.json", R"({"sprites": [{"name": "B"}]})"));
    engine::Settings::Get().assetsPath = assets;
    SpriteLibrary::ResetForTests();
    h.ClearLogs();
    ASSERT_NE(SpriteLibrary::Get("good", "G"), nullptr);
    EXPECT_EQ(h.CountLogs(engine::LogLevel::Error), 0);
    EXPECT_EQ(SpriteLibrary::Get("bad", "B"), nullptr);
    EXPECT_EQ(h.CountLogs(engine::LogLevel::Error), 1);
    EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "Picture file '" + assets + "/pictures/bad.json', sprite 'B': 'size'"));
}
