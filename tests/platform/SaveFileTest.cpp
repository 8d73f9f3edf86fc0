/*
 * Checks the keyed save store by writing through SaveFile, dropping what the process holds with
 * Reopen, and reading the values back from the JSON file on disk. Several tests write the file's
 * text by hand, which also pins its format: one object whose entries each hold a type name and a
 * value. A hand-written file is seen only when the store next loads, so Reopen comes first
 * wherever an earlier call has already loaded it. The last test turns to haptics, first through
 * the desktop's log lines and then through a recording fake.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/core/Files.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/testing/TestHarness.h"
#include "platform/haptics/Haptics.h"
#include "platform/haptics/FakeHaptics.h"
#include "platform/save/SaveFile.h"

using platform::SaveFile;

namespace {
// The process starting again: only the file remains.
void Reopen() { SaveFile::ResetForTests(); }
}  // namespace

TEST(SaveFile, TypedValuesSurviveAReopen) {
    engine::TestHarness h;
    // Compared for equality after the reopen, so the date has to come back to the millisecond and
    // not just to the second.
    const auto when = engine::Time::Now() + std::chrono::milliseconds(1234);
    EXPECT_FALSE(SaveFile::KeyExists("money"));
    // 4000000000 is above the int32_t limit of 2147483647, so the save must not pass through a
    // signed int. The value is replaced below and never read back; only the save's success counts
    // here.
    EXPECT_TRUE(SaveFile::Save<uint32_t>("money", 4000000000u));
    EXPECT_TRUE(SaveFile::Save<int64_t>("big", -999999999999LL));
    EXPECT_TRUE(SaveFile::Save("volume", 0.25f));
    EXPECT_TRUE(SaveFile::Save("flag", true));
    EXPECT_TRUE(SaveFile::Save("when", when));
    // Rows of different lengths, and 65535, the largest uint16_t.
    EXPECT_TRUE(SaveFile::Save("grid", std::vector<std::vector<uint16_t>>{{1, 2}, {65535}}));
    // std::vector<bool> packs its bits and hands out proxies instead of bool references, so it
    // does not follow from the other lists working.
    EXPECT_TRUE(SaveFile::Save("marks", std::vector<bool>{true, false, true}));
    // The u suffix matters: a plain 17 would be stored as an int, and the Load<uint32_t> below
    // would find another type.
    EXPECT_TRUE(SaveFile::Save("money", 17u));  // a second save replaces the value
    Reopen();
    EXPECT_TRUE(SaveFile::KeyExists("money"));
    EXPECT_EQ(SaveFile::Load<uint32_t>("money"), 17u);
    EXPECT_EQ(SaveFile::Load<int64_t>("big"), -999999999999LL);
    EXPECT_EQ(SaveFile::Load<float>("volume"), 0.25f);
    EXPECT_EQ(SaveFile::Load<bool>("flag"), true);
    EXPECT_EQ(SaveFile::Load<platform::SaveDateTime>("when"), when);
    EXPECT_EQ(SaveFile::Load<std::vector<std::vector<uint16_t>>>("grid"),
              (std::vector<std::vector<uint16_t>>{{1, 2}, {65535}}));
    EXPECT_EQ(SaveFile::Load<std::vector<bool>>("marks"), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(SaveFile::Load<uint8_t>("missing", 7), 7);
    // A finished save leaves no temporary file beside the real one.
    EXPECT_FALSE(engine::Files::Exists(SaveFile::DefaultFilePath() + ".tmp"));
}

// A value is read back only as the type it was written as, and only when it fits.
TEST(SaveFile, ValuesOfAnotherTypeAreUnreadable) {
    engine::TestHarness h;
    SaveFile::Save<uint32_t>("money", 300);
    SaveFile::Save("bytes", std::vector<uint8_t>{1, 2});
    // 300 would fit an int32_t, so it is the recorded type that refuses the read, not the range.
    // The same goes for the list below, whose 1 and 2 would fit uint16_t.
    EXPECT_EQ(SaveFile::Load<int32_t>("money"), std::nullopt);
    EXPECT_EQ(SaveFile::Load<std::vector<uint16_t>>("bytes"), std::nullopt);
    EXPECT_TRUE(h.HasLog(engine::LogLevel::Warning, "the value of \"money\" cannot be read as int"));

    // Here the types match and the values decide: 256 is one past a byte, -1 spoils its whole list
    // although 1 fits, and 1.5 is not a whole number. 255 shows that the limit itself is readable.
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // reopen.
    std::ofstream(SaveFile::DefaultFilePath())
        << R"({"b": {"type": "byte", "value": 256}, "l": {"type": "List<byte>", "value": [1, -1]},
              "s": {"type": "short", "value": 1.5}, "ok": {"type": "byte", "value": 255}})";
    Reopen();
    EXPECT_EQ(SaveFile::Load<uint8_t>("b"), std::nullopt);
    EXPECT_EQ(SaveFile::Load<std::vector<uint8_t>>("l"), std::nullopt);
    EXPECT_EQ(SaveFile::Load<int16_t>("s"), std::nullopt);
    EXPECT_EQ(SaveFile::Load<uint8_t>("ok"), 255);
}

// A date is read back only when the clock can hold it: one beyond is unreadable, never wrapped
// around to another date.
TEST(SaveFile, DatesTheClockCannotHoldAreUnreadable) {
    engine::TestHarness h;
    using std::chrono::milliseconds;
    // duration_cast cuts toward zero, so both bounds are whole milliseconds inside the clock's
    // range. With a 64-bit nanosecond clock the last is 9223372036854, and the year 2300, at
    // 10413792000000, lies beyond it.
    const int64_t lastMs = std::chrono::duration_cast<milliseconds>(platform::SaveDateTime::duration::max()).count();
    const int64_t firstMs = std::chrono::duration_cast<milliseconds>(platform::SaveDateTime::duration::min()).count();
    struct Case {
        const char* what;
        int64_t ms;
        bool readable;
    };
    const Case cases[] = {
        {"the epoch", 0, true},
        {"the last millisecond the clock holds", lastMs, true},
        {"one millisecond later", lastMs + 1, false},
        {"the year 2300", 10413792000000LL, false},
        {"the largest stored number", INT64_MAX, false},
        {"the first millisecond the clock holds", firstMs, true},
        {"one millisecond earlier", firstMs - 1, false},
        {"the smallest stored number", INT64_MIN, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Json file = engine::Json::object();
        // Built by hand because a date outside the clock's range cannot exist as a SaveDateTime to
        // be saved.
        file["when"] = {{"type", "DateTime"}, {"value", c.ms}};
        std::ofstream(SaveFile::DefaultFilePath(), std::ios::trunc) << file.dump();
        Reopen();
        auto when = SaveFile::Load<platform::SaveDateTime>("when");
        ASSERT_EQ(when.has_value(), c.readable);
        if (when) {
            EXPECT_EQ(std::chrono::duration_cast<milliseconds>(when->time_since_epoch()).count(), c.ms);
        }
    }
}

TEST(SaveFile, FileThatIsNotAnObjectIsSetAside) {
    engine::TestHarness h;
    std::ofstream(SaveFile::DefaultFilePath()) << "[1, 2, 3]";
    // The first question to the store loads the file, and that is when the array, valid JSON but
    // no object, is moved aside. No Reopen is needed since nothing was loaded before.
    EXPECT_FALSE(SaveFile::KeyExists("x"));
    EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "does not hold a JSON object"));
    EXPECT_EQ(engine::Files::ReadText(SaveFile::DefaultFilePath() + ".corrupt"), "[1, 2, 3]");
    // After setting a file aside the store is empty and can be saved to again.
    EXPECT_TRUE(SaveFile::Save("x", 1));
    Reopen();
    EXPECT_EQ(SaveFile::Load<int>("x"), 1);

    // A second broken file is set aside beside the first, which stays as it was.
    std::ofstream(SaveFile::DefaultFilePath()) << "{\"x\": ";
    Reopen();
    EXPECT_FALSE(SaveFile::KeyExists("x"));
    // The taken name is kept and the next copy gets a number: .corrupt, then .corrupt1.
    EXPECT_EQ(engine::Files::ReadText(SaveFile::DefaultFilePath() + ".corrupt"), "[1, 2, 3]");
    EXPECT_EQ(engine::Files::ReadText(SaveFile::DefaultFilePath() + ".corrupt1"), "{\"x\": ");
}

// The file may nest up to kMaxNesting levels (brackets inside texts do not count); a deeper one
// is set aside before anything copies it.
TEST(SaveFile, FileNestedTooDeepIsSetAside) {
    engine::TestHarness h;
    // nested(3) ends in "x": [[]]}, two lists inside the object. The text in "s" has four unclosed
    // brackets, which would push a count that included them over the limit.
    auto nested = [](int levels) {  // the object itself is the first level
        return R"({"s": {"type": "string", "value": "[[{{"}, "x": )" + std::string(levels - 1, '[') +
               std::string(levels - 1, ']') + "}";
    };
    // Exactly at the limit the file still loads and nothing is set aside.
    std::ofstream(SaveFile::DefaultFilePath()) << nested(SaveFile::kMaxNesting);
    EXPECT_EQ(SaveFile::Load<std::string>("s"), "[[{{");
    EXPECT_FALSE(engine::Files::Exists(SaveFile::DefaultFilePath() + ".corrupt"));

    std::ofstream(SaveFile::DefaultFilePath(), std::ios::trunc) << nested(SaveFile::kMaxNesting + 1);
    Reopen();
    EXPECT_FALSE(SaveFile::KeyExists("s"));
    EXPECT_EQ(engine::Files::ReadText(SaveFile::DefaultFilePath() + ".corrupt"), nested(SaveFile::kMaxNesting + 1));
}

TEST(SaveFile, FailedWriteLeavesTheFileAndReportsFalse) {
    engine::TestHarness h;
    SaveFile::Save("a", 1);
    const auto before = engine::Files::ReadText(SaveFile::DefaultFilePath());
    // The hook answers true whatever it is given, so writes fail until it is cleared below.
    engine::Files::SetWriteFault([](const std::string&) { return true; });
    EXPECT_FALSE(SaveFile::Save("a", 2));
    EXPECT_EQ(engine::Files::ReadText(SaveFile::DefaultFilePath()), before);
    EXPECT_EQ(SaveFile::Load<int>("a"), 2);  // kept in memory for the next write
    engine::Files::SetWriteFault(nullptr);
    // Saving b writes the whole store, which carries the a = 2 that failed earlier to disk with
    // it.
    EXPECT_TRUE(SaveFile::Save("b", 3));
    Reopen();
    EXPECT_EQ(SaveFile::Load<int>("a"), 2);
}

TEST(SaveFile, ASaveAfterTheDataFolderWasDeletedWritesTheWholeFileAgain) {
    engine::TestHarness h;
    ASSERT_TRUE(SaveFile::Save("a", 1));
    // Only the copy in memory is left now, so the next save has to make the folder again and write
    // a as well as b.
    std::filesystem::remove_all(engine::Files::PersistentDataPath());
    EXPECT_EQ(SaveFile::Load<int>("a"), 1);
    EXPECT_TRUE(SaveFile::Save("b", 2));
    Reopen();
    EXPECT_EQ(SaveFile::Load<int>("a"), 1);
    EXPECT_EQ(SaveFile::Load<int>("b"), 2);
}

TEST(SaveFile, AnotherDataFolderIsAnotherFile) {
    engine::TestHarness h;
    const std::string home = engine::Settings::Get().persistentDataPath;
    ASSERT_TRUE(SaveFile::Save("a", 1));
    // No Reopen here: the store itself must notice that its path has changed, and must not carry a
    // over from the first folder.
    engine::Settings::Get().persistentDataPath = home + "/other";
    EXPECT_FALSE(SaveFile::KeyExists("a"));
    ASSERT_TRUE(SaveFile::Save("a", 2));
    engine::Settings::Get().persistentDataPath = home;
    EXPECT_EQ(SaveFile::Load<int>("a"), 1);
}

TEST(Haptics, DesktopLogsAndFakesRecord) {
    engine::TestHarness h;
    EXPECT_TRUE(platform::Haptics::DeviceSupportsHaptics());
    platform::Haptics::PlayPreset(platform::HapticPatterns::PresetType::HeavyImpact);
    platform::Haptics::Stop();
    EXPECT_TRUE(h.HasLog(engine::LogLevel::Info, "Haptics: play HeavyImpact"));
    EXPECT_TRUE(h.HasLog(engine::LogLevel::Info, "Haptics: stop"));

    // The backend takes ownership of the fake; the returned pointer is only for looking at what it
    // recorded.
    auto* fake = platform::Haptics::SetBackend(std::make_unique<platform::FakeHaptics>());
    platform::Haptics::PlayPreset(platform::HapticPatterns::PresetType::Success);
    platform::Haptics::Stop();
    EXPECT_EQ(fake->played, std::vector<platform::HapticPatterns::PresetType>{platform::HapticPatterns::PresetType::Success});
    EXPECT_EQ(fake->stops, 1);
    // Cleared so that the Success line can come only from the play after the reset, which brings
    // the logging backend back.
    h.ClearLogs();
    platform::Haptics::ResetForTests();
    platform::Haptics::PlayPreset(platform::HapticPatterns::PresetType::Success);
    EXPECT_TRUE(h.HasLog("Haptics: play Success"));
}
