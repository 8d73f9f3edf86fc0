#include <gtest/gtest.h>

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
