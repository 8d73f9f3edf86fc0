#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Settings.h"
#include "engine/testing/TestHarness.h"
#include "game/battle/board/BoardLayout.h"

TEST(BoardLayout, TheShippedFileEqualsTheDefaultsAndGivesAWorldPitchAboveTwoHitRadii) {
    engine::TestHarness h;
    const BoardLayout shipped = BoardLayout::Load();
    const BoardLayout defaults;
    EXPECT_EQ(h.CountLogs(engine::LogLevel::Error), 0);
    EXPECT_FLOAT_EQ(shipped.panelsScale, defaults.panelsScale);
    EXPECT_FLOAT_EQ(shipped.swipePosY, defaults.swipePosY);
    for (size_t i = 0; i < 25; ++i) {
        EXPECT_FLOAT_EQ(shipped.panels[i].x, defaults.panels[i].x);
        EXPECT_FLOAT_EQ(shipped.panels[i].y, defaults.panels[i].y);
    }
    // Over a cell's neighbour in a row the hit radius (0.75) reaches past the half pitch, so a
    // held item 0.8 above the finger is over the cell above when the pitch is below 1.55.
    EXPECT_GT(shipped.WorldPitch(), 0.75f);
    EXPECT_LT(shipped.WorldPitch(), 0.8f + 0.75f);
}

TEST(BoardLayout, MissingKeysKeepTheirDefaultsAndBrokenTextLogsOneError) {
    engine::TestHarness h;
    const BoardLayout partial = BoardLayout::Parse(R"({"SwipePos": 2.5})", "partial");
    EXPECT_FLOAT_EQ(partial.swipePosY, 2.5f);
    EXPECT_FLOAT_EQ(partial.panelsScale, BoardLayout{}.panelsScale);
    EXPECT_EQ(h.CountLogs(engine::LogLevel::Error), 0);
    for (const char* bad : {"{", R"({"panelLocal": [[0, 0]]})", R"({"PanelsScale": -1})", R"({"Panels": "x"})"}) {
        h.ClearLogs();
        const BoardLayout l = BoardLayout::Parse(bad, "bad");
        EXPECT_EQ(h.CountLogs(engine::LogLevel::Error), 1) << bad;
        EXPECT_FLOAT_EQ(l.panelsScale, BoardLayout{}.panelsScale) << bad;
    }
}

// Every load reads the file: a changed file is read afresh (the text read well before gives its
// layout again without a second reading), and a broken one logs its error on every load.
TEST(BoardLayout, EveryLoadReadsTheFileAsItIsThen) {
    engine::TestHarness h;
    const std::string shippedAssets = engine::Settings::Get().assetsPath;
    const BoardLayout shipped = BoardLayout::Load();
    const auto dir = std::filesystem::path(h.dataDir()) / "assets";
    std::filesystem::create_directories(dir / "scenes");
    auto write = [&](const std::string& text) { std::ofstream(dir / BoardLayout::kFile, std::ios::trunc) << text; };
    engine::Settings::Get().assetsPath = dir.string();
    struct Step {
        const char* text;  // nullptr: the shipped assets
        float swipe;
        int errors;
    };
    const Step steps[] = {{R"({"SwipePos": 2.5})", 2.5f, 0}, {R"({"SwipePos": 2.5})", 2.5f, 0}, {R"({"SwipePos": 3})", 3, 0},
                          {"{", shipped.swipePosY, 1},        {"{", shipped.swipePosY, 1},        {R"({"SwipePos": 3})", 3, 0},
                          {nullptr, shipped.swipePosY, 0},    {R"({"SwipePos": 2.5})", 2.5f, 0}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.text ? s.text : "shipped");
        h.ClearLogs();
        if (s.text) write(s.text);
        engine::Settings::Get().assetsPath = s.text ? dir.string() : shippedAssets;
        const BoardLayout l = BoardLayout::Load();
        EXPECT_FLOAT_EQ(l.swipePosY, s.swipe);
        EXPECT_FLOAT_EQ(l.panelsScale, shipped.panelsScale);
        EXPECT_EQ(h.CountLogs(engine::LogLevel::Error), s.errors);
    }
    std::filesystem::remove(dir / BoardLayout::kFile);
    engine::Settings::Get().assetsPath = dir.string();
    h.ClearLogs();
    EXPECT_FLOAT_EQ(BoardLayout::Load().swipePosY, BoardLayout{}.swipePosY);
    EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "the file is missing"));
    engine::Settings::Get().assetsPath = shippedAssets;
}
