/*
 * Checks the KUtil and Appends helpers for random picks, number formatting, platform tests, page
 * opening, null checks and splitting. Random results are made exact by Script, which installs a
 * source of fixed draws in engine::Random before the helper is called. Platform and page addresses
 * go in through the shared engine::Settings, and the results are read back from return values,
 * opened addresses and the log.
 */
#include <memory>

#include "game_common/CommonTest.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/common/util/Appends.h"
#include "game/common/util/KUtil.h"

using engine::RuntimePlatform;

class UtilitiesTest : public CommonTest {
protected:
    // Random takes ownership of the source, so the raw pointer is fetched before the move and is
    // meant for use only until the next Script call replaces it.
    engine::ScriptedRandomSource* Script(std::vector<double> values) {
        auto src = std::make_unique<engine::ScriptedRandomSource>(std::move(values));
        auto* raw = src.get();
        engine::Random::SetSource(std::move(src));
        return raw;
    }
};

TEST_F(UtilitiesTest, WeightedPickFollowsTheWeights) {
    struct Case {
        std::vector<uint8_t> weights;
        double draw;
        uint8_t index;
    };
    // The draw is scaled by the sum of the weights and matched against running totals. For {0, 2,
    // 0, 1}, 0.7 * 3 = 2.1 lies past the first 2, giving index 3. A draw right on a border goes to
    // the later entry: 0.5 * 2 = 1 gives index 1.
    for (const Case& c : {Case{{0, 0, 5}, 0.0, 2}, Case{{0, 0, 5}, 0.99, 2}, Case{{1, 1}, 0.49, 0}, Case{{1, 1}, 0.5, 1},
                          Case{{3, 1}, 0.74, 0}, Case{{3, 1}, 0.76, 1}, Case{{0, 2, 0, 1}, 0.7, 3}}) {
        Script({c.draw});
        EXPECT_EQ(KUtil::ArrayGetRandom(c.weights), c.index) << "draw " << c.draw;
    }
}

TEST_F(UtilitiesTest, WeightedPickOfNothingIsZeroWithoutADraw) {
    auto* src = Script({0.9});
    EXPECT_EQ(KUtil::ArrayGetRandom(std::vector<uint8_t>{0, 0, 0}), 0);
    EXPECT_EQ(KUtil::ArrayGetRandom(std::vector<uint8_t>{}), 0);
    // The whole-number overload answers 0 too instead of indexing an empty pool.
    EXPECT_EQ(KUtil::ArrayGetRandom(std::vector<int>{0, 0, 0}), 0);
    // A negative weight counts as nothing to pick, just like zero.
    EXPECT_EQ(KUtil::ArrayGetRandom(std::vector<int>{0, -4}), 0);
    // Read before the next Script call swaps the source out.
    EXPECT_EQ(src->Draws(), 0u);
    Script({0.8});
    EXPECT_EQ(KUtil::ArrayGetRandom(std::vector<int>{2, -1, 8}), 2);
}

TEST_F(UtilitiesTest, PercentTestsAndArithmetic) {
    Script({0.9999});
    EXPECT_TRUE(KUtil::isRandom(100));
    Script({0.0});
    EXPECT_FALSE(KUtil::isRandom(0));
    // The draws are used in order. A 50 percent test passes below 0.5 and fails at 0.5 itself.
    Script({0.49, 0.5});
    EXPECT_TRUE(KUtil::isRandom(50));
    EXPECT_FALSE(KUtil::isRandom(50));
    Script({0.25});
    // A quarter of the way from 4 to 8 is 5.
    EXPECT_EQ(KUtil::GetRandom(4, 8), 5);
    // The expected 25 is 9 + 16, the sum of squares with no root taken.
    EXPECT_FLOAT_EQ(KUtil::Sqrt(3, 4), 25);
    EXPECT_FLOAT_EQ(KUtil::Abs(2, 5.5f), 3.5f);
    EXPECT_EQ(KUtil::NumberFormatComma(1234567), "1,234,567");
    EXPECT_EQ(KUtil::NumberFormatComma(-1000), "-1,000");
    EXPECT_EQ(KUtil::NumberFormatComma(999), "999");
}

TEST_F(UtilitiesTest, PlatformTests) {
    struct Case {
        RuntimePlatform p;
        bool pc, android, mobile;
    };
    // LinuxPlayer answers false to all three, so isMobile is not simply the opposite of isPC.
    for (Case c : {Case{RuntimePlatform::Android, false, true, true}, Case{RuntimePlatform::IPhonePlayer, false, false, true},
                   Case{RuntimePlatform::WindowsPlayer, true, false, false}, Case{RuntimePlatform::WindowsEditor, true, false, false},
                   Case{RuntimePlatform::OSXPlayer, true, false, false}, Case{RuntimePlatform::OSXEditor, true, false, false},
                   Case{RuntimePlatform::LinuxPlayer, false, false, false}}) {
        engine::Settings::Get().platform = c.p;
        EXPECT_EQ(KUtil::isPC(), c.pc) << engine::Settings::PlatformName(c.p);
        EXPECT_EQ(KUtil::isAndroid(), c.android) << engine::Settings::PlatformName(c.p);
        EXPECT_EQ(KUtil::isMobile(), c.mobile) << engine::Settings::PlatformName(c.p);
    }
}

TEST_F(UtilitiesTest, OutsidePagesComeFromSettings) {
    engine::Settings::Get().Set("twitterUrl", "https://social.example/dev");
    KUtil::OpenTwitter();
    // Must open nothing, so the list below holds one address, and must name the absent setting in
    // a warning.
    KUtil::OpenForm();  // no address set
    EXPECT_EQ(engine::Application::OpenedUrls(), std::vector<std::string>{"https://social.example/dev"});
    EXPECT_TRUE(h.HasLog(engine::LogLevel::Warning, "formUrl"));
}

TEST_F(UtilitiesTest, IsNullAndSplit) {
    auto* go = engine::GameObject::Create("doomed");
    engine::Ref<engine::GameObject> ref(go);
    EXPECT_FALSE(Appends::IsNull(ref));
    engine::Object::Destroy(go);
    h.Step();
    EXPECT_TRUE(Appends::IsNull(ref));
    EXPECT_TRUE(Appends::IsNull(engine::Ref<engine::GameObject>()));

    EXPECT_EQ(Appends::Split("a,,b", ","), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(Appends::Split("a,,b", ",", Appends::SplitOptions::RemoveEmptyEntries), (std::vector<std::string>{"a", "b"}));
    // With a list, each entry is a separator in its own right.
    EXPECT_EQ(Appends::Split("a;b,c", std::vector<std::string>{",", ";"}), (std::vector<std::string>{"a", "b", "c"}));
    // Empty text gives one empty string, not an empty list.
    EXPECT_EQ(Appends::Split("", ","), (std::vector<std::string>{""}));
}
