/*
 * Checks the engine's basic services: JSON records, files, random numbers, saved preferences, text
 * resources, settings and Base64. Most of these are reached through static calls that share state
 * across the process, so nearly every test first makes a TestHarness, which supplies a data folder
 * and a record of logged errors. Tests that change shared state follow a fixed order: put the
 * file, script or environment in place, make the call, then read both the result and the log.
 * Failures are expected as false or an empty optional, with the old data kept.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <sys/stat.h>

#include "engine/core/Base64.h"
#include "engine/core/Files.h"
#include "engine/core/JsonUtility.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Settings.h"
#include "engine/testing/TestHarness.h"

using namespace engine;

namespace {
// The defaults are unlike the zero and empty values a plain int or string starts with, so a field
// left alone by the reader can be told from one that was reset.
struct Row {
    int id = 7;
    std::string name = "none";
    std::vector<int> values;
};
// The fields are written out in the order listed here.
JSON_RECORD(Row, id, name, values)

struct Table {
    std::vector<Row> inputData;
};
JSON_RECORD(Table, inputData)
}  // namespace

TEST(EngineJson, MissingKeysKeepDefaultsUnknownKeysAreIgnoredAndBomIsDropped) {
    TestHarness h;
    Table t;
    // The first row lacks id and values and has an unknown key; the second lacks name. The three
    // bytes in front are the UTF-8 byte order mark.
    ASSERT_TRUE(JsonUtility::FromJson("\xEF\xBB\xBF{\"inputData\":[{\"name\":\"a\",\"extra\":1},{\"id\":3,\"values\":[1,2]}]}", t));
    ASSERT_EQ(t.inputData.size(), 2u);
    EXPECT_EQ(t.inputData[0].id, 7);
    EXPECT_EQ(t.inputData[0].name, "a");
    EXPECT_EQ(t.inputData[1].values, (std::vector<int>{1, 2}));
    // The name was absent from the input, yet its default is written out.
    EXPECT_EQ(JsonUtility::ToJson(t.inputData[1]), R"({"id":3,"name":"none","values":[1,2]})");
}

TEST(EngineJson, MalformedTextOrWrongTypesAreLoggedAndRefused) {
    TestHarness h;
    Table t;
    // The third argument labels the log line, so a reader of the log can tell which text was
    // broken.
    EXPECT_FALSE(JsonUtility::FromJson("{\"inputData\":[", t, "Broken"));
    EXPECT_TRUE(h.HasLog(LogLevel::Error, "Broken"));
    // One wrong type deep inside a row refuses the whole text.
    EXPECT_FALSE(JsonUtility::FromJson("{\"inputData\":[{\"id\":\"x\"}]}", t));
    EXPECT_FALSE(JsonUtility::FromJson("[1,2]", t));
}

TEST(EngineFiles, AtomicWriteReplacesWholeFilesAndAFailedWriteKeepsTheOldOne) {
    TestHarness h;
    std::string path = Files::PersistentPath("save.dat");
    ASSERT_TRUE(Files::WriteAtomic(path, "first"));
    EXPECT_EQ(Files::ReadText(path).value_or(""), "first");
    // The fault hook returns true to make a write fail, which stands in for a disk error. It is
    // shared state and stays set until cleared.
    Files::SetWriteFault([](const std::string&) { return true; });
    EXPECT_FALSE(Files::WriteAtomic(path, "second"));
    EXPECT_TRUE(h.HasLog(LogLevel::Error, "save.dat"));
    // Cleared before the later writes, which would otherwise fail because of the hook and not for
    // the reason under test.
    Files::SetWriteFault(nullptr);
    EXPECT_EQ(Files::ReadText(path).value_or(""), "first");
    // A failed write must not leave its temporary file beside the kept one.
    EXPECT_FALSE(Files::Exists(path + ".tmp"));
    // An unwritable folder fails the same way.
    EXPECT_FALSE(Files::WriteAtomic(h.dataDir() + "/no/such/dir/x", "data"));
    ASSERT_TRUE(Files::WriteAtomic(Files::PersistentPath("secret"), "s", true, "~"));
    auto perms = std::filesystem::status(Files::PersistentPath("secret")).permissions();
    // The mask drops bits outside the nine permission bits, and the rest must be 0600. A plain
    // create under the common umask 022 would give 0644.
    EXPECT_EQ(perms & std::filesystem::perms::all, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(EngineFiles, AWriteIntoTheDeletedDataFolderMakesItAgain) {
    TestHarness h;
    const std::string folder = Files::PersistentDataPath();
    ASSERT_TRUE(Files::WriteAtomic(Files::PersistentPath("a"), "1"));
    std::filesystem::remove_all(folder);
    // Emptied here so that the check for "Files:" errors sees just what is logged after the folder
    // was deleted.
    h.ClearLogs();
    EXPECT_EQ(Files::PersistentDataPath(), folder);
    EXPECT_TRUE(Files::WriteAtomic(Files::PersistentPath("a"), "2"));
    EXPECT_EQ(Files::ReadText(Files::PersistentPath("a")).value_or(""), "2");
    EXPECT_FALSE(h.HasLog(LogLevel::Error, "Files:"));
    // Only the data folder itself is made again, not a folder inside it.
    std::filesystem::remove_all(folder);
    EXPECT_FALSE(Files::WriteAtomic(folder + "/sub/b", "3"));
    EXPECT_FALSE(Files::Exists(folder + "/sub"));
}

TEST(EngineRandom, RangesFollowTheEngineRulesWithAScriptedSource) {
    TestHarness h;
    // The script is used in order and starts over after three draws. Over the four values 3 to 6,
    // 0.0 gives 3, 0.999999 gives 3 + 3 = 6 and 0.5 gives 3 + 2 = 5; the fourth draw is 0.0 again,
    // hence the exact 1.0 below.
    Random::SetSource(std::make_unique<ScriptedRandomSource>(std::vector<double>{0.0, 0.999999, 0.5}));
    EXPECT_EQ(Random::Range(3, 7), 3);
    EXPECT_EQ(Random::Range(3, 7), 6);  // top excluded
    EXPECT_EQ(Random::Range(3, 7), 5);
    EXPECT_FLOAT_EQ(Random::Range(1.0f, 2.0f), 1.0f);
    EXPECT_NEAR(Random::Range(1.0f, 2.0f), 2.0f, 1e-5);  // top included
    EXPECT_LT(Random::value(), 1.0f);
    EXPECT_EQ(Random::Range(5, 5), 5);
    // An empty or reversed range gives its first argument, not an error.
    EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST(EngineRandom, SeededSourceRepeats) {
    TestHarness h;
    Random::InitState(42);
    std::vector<int> a, b;
    for (int i = 0; i < 20; ++i) a.push_back(Random::Range(0, 1000));
    // Seeding again rewinds the sequence; without it b would go on from the 21st draw.
    Random::InitState(42);
    for (int i = 0; i < 20; ++i) b.push_back(Random::Range(0, 1000));
    EXPECT_EQ(a, b);
}

TEST(EnginePrefs, ValuesSurviveSaveAndReload) {
    TestHarness h;
    PlayerPrefs::SetInt("i", 5);
    PlayerPrefs::SetFloat("f", 0.25f);
    PlayerPrefs::SetString("s", "テキスト");
    ASSERT_TRUE(PlayerPrefs::Save());
    // Drops the values held in memory, so the reads below have to come from the saved file.
    PlayerPrefs::Unload();
    EXPECT_EQ(PlayerPrefs::GetInt("i"), 5);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("f"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("s"), "テキスト");
    EXPECT_EQ(PlayerPrefs::GetInt("s", -1), -1);  // wrong type gives the default
    PlayerPrefs::DeleteKey("i");
    EXPECT_FALSE(PlayerPrefs::HasKey("i"));
}

TEST(EnginePrefs, UnreadableFileStartsEmptyWithALogLine) {
    // Not JSON; and an object nested so deep that writing it back would overflow the stack.
    std::string deep;
    for (int i = 0; i < 20000; ++i) deep += R"({"a":)";
    deep += "1" + std::string(20000, '}');
    // A new harness for each content keeps the two cases apart. The file is written before the
    // first preference call, so that call is the one that meets the bad content.
    for (const std::string& content : {std::string("{not json"), deep}) {
        TestHarness h;
        ASSERT_TRUE(Files::WriteAtomic(Files::PersistentPath("playerprefs.json"), content));
        EXPECT_EQ(PlayerPrefs::GetInt("x", 9), 9);
        EXPECT_TRUE(h.HasLog(LogLevel::Error, "PlayerPrefs"));
        PlayerPrefs::SetInt("x", 1);
        // A file that could not be read must not block saving: the player starts with no values
        // but can store new ones.
        EXPECT_TRUE(PlayerPrefs::Save());
    }
}

TEST(EngineResources, TextAssetsByNameWithOverrideAndNoEscape) {
    TestHarness h;
    std::string dir = h.dataDir() + "/res";
    ASSERT_TRUE(Files::CreateDirectories(dir + "/Story"));
    ASSERT_TRUE(Files::WriteAtomic(dir + "/Story/S1.json", "{\"a\":1}"));
    Resources::SetOverrideFolder(dir);
    // Assets are asked for without their extension: "Story/S1" finds S1.json.
    EXPECT_EQ(Resources::LoadText("Story/S1").value_or(""), "{\"a\":1}");
    EXPECT_FALSE(Resources::LoadText("Missing"));
    // This path leads back to a file that exists, so the refusal is due to the ".." and not to a
    // missing file.
    EXPECT_FALSE(Resources::LoadText("../res/Story/S1"));
    EXPECT_FALSE(Resources::LoadText("Story"));  // a folder is not a text asset
}

TEST(EngineSettings, DefaultsDescribeAnAndroidPlayer) {
    TestHarness h;
    auto& s = Settings::Get();
    EXPECT_EQ(s.platform, RuntimePlatform::Android);
    EXPECT_EQ(Settings::ParsePlatform("WindowsEditor"), RuntimePlatform::WindowsEditor);
    // An unknown name gives an empty optional, not a default platform.
    EXPECT_FALSE(Settings::ParsePlatform("Amiga"));
    s.Set("service", "https://127.0.0.1:1");
    EXPECT_EQ(s.Value("service"), "https://127.0.0.1:1");
    EXPECT_EQ(s.Value("absent", "fallback"), "fallback");
}

TEST(EngineBase64, RoundTripsAndRefusesWhatIsNotBase64) {
    struct Case {
        std::string bytes, text;
    };
    // One, two and three bytes need two, one and no padding signs. The case with a leading zero
    // byte passes its length, since a plain C string would end at once.
    for (const Case& c : {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"},
                          Case{std::string("\0\xff\x10", 3), "AP8Q"}, Case{"日本", "5pel5pys"}}) {
        EXPECT_EQ(Base64::Encode(c.bytes), c.text);
        // The "?" keeps a refused decode apart from the empty text, whose right answer is an empty
        // string.
        EXPECT_EQ(Base64::Decode(c.text).value_or("?"), c.bytes);
    }
    EXPECT_EQ(Base64::Decode("Zm9v\r\nZg==").value_or("?"), "foof");  // white space ignored
    // In turn: a group of three, a single digit whose 6 bits cannot fill a byte, data after the
    // padding, a sign outside the alphabet, and a digit after a padding sign.
    for (const char* bad : {"Zg=", "Z===", "Zg==Zm9v", "Zm9*", "ab=c"}) EXPECT_FALSE(Base64::Decode(bad)) << bad;
}

namespace {
struct Narrow {
    uint8_t byte = 1;
    int16_t small = 2;
    std::vector<uint8_t> bytes;
};
JSON_RECORD(Narrow, byte, small, bytes)
}  // namespace

TEST(EngineJson, NarrowWholeNumbersThatDoNotFitAreRefusedNotWrapped) {
    TestHarness h;
    Narrow n;
    // 255 and -32768 are the outermost values that fit their types and must still be accepted.
    ASSERT_TRUE(JsonUtility::FromJson(R"({"byte":255,"small":-32768,"bytes":[0,7]})", n));
    EXPECT_EQ(n.byte, 255);
    EXPECT_EQ(n.small, -32768);
    EXPECT_EQ(n.bytes, (std::vector<uint8_t>{0, 7}));
    // Wrapping would turn 300 into 44, -1 into 255, 40000 into -25536 and 256 into 0, all
    // plausible values that would hide the bad data.
    for (const char* bad : {R"({"byte":300})", R"({"byte":-1})", R"({"small":40000})", R"({"bytes":[1,256]})", R"({"byte":1e9})"})
        EXPECT_FALSE(JsonUtility::FromJson(bad, n)) << bad;
    // uint8_t is a character type in C++, so this also checks that it is written as a number and
    // not as a character.
    EXPECT_EQ(JsonUtility::ToJson(Narrow{}), R"({"byte":1,"small":2,"bytes":[]})");
}

TEST(EngineFiles, TheDataFolderFollowsXdgDataHomeWhenItIsAbsolute) {
    engine::TestHarness h;
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied because the pointer from getenv may no longer hold the old value once setenv has run.
    const std::string keep = oldXdg ? oldXdg : "";
    const std::string home = h.dataDir() + "/home";
    const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", home.c_str(), 1);
    struct Case {
        const char* xdg;  // nullptr: unset
        std::string expected;
    };
    const Case cases[] = {
        {"/XDG", h.dataDir() + "/xdg/quibblepot"},
        {nullptr, home + "/.local/share/quibblepot"},
        {"", home + "/.local/share/quibblepot"},
        {"relative/dir", home + "/.local/share/quibblepot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
        // "/XDG" selects a folder below the test's own data folder, so nothing is created at the
        // root of the disk.
        std::string xdg = c.xdg && std::string(c.xdg) == "/XDG" ? h.dataDir() + "/xdg" : (c.xdg ? c.xdg : "");
        if (c.xdg) setenv("XDG_DATA_HOME", xdg.c_str(), 1);
        else unsetenv("XDG_DATA_HOME");
        // Emptied so that the folder is worked out from the environment again for each case.
        engine::Settings::Get().persistentDataPath.clear();
        EXPECT_EQ(engine::Files::PersistentDataPath(), c.expected);
        // Asking for the path also makes the folder, missing parents included: nothing here
        // creates the home folder beforehand.
        EXPECT_TRUE(std::filesystem::is_directory(c.expected));
    }
    // The environment belongs to the whole process and outlives this test. The checks in the loop
    // are EXPECT, not ASSERT, so a failure still reaches these lines.
    if (oldXdg) setenv("XDG_DATA_HOME", keep.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
    setenv("HOME", oldHome.c_str(), 1);
}

TEST(EngineFiles, ReadTextTakesWholeRegularFilesOnly) {
    TestHarness h;
    const std::string folder = Files::PersistentPath("reads");
    ASSERT_TRUE(Files::CreateDirectories(folder));
    std::string big;
    for (int i = 0; i < 30000; ++i) big += static_cast<char>('a' + i % 26);
    // With the zero byte inside, code that treats the content as a C string would lose the last
    // five of the 30005 bytes.
    big += std::string("\0tail", 5);
    ASSERT_TRUE(Files::WriteAtomic(folder + "/big.txt", big));
    ASSERT_TRUE(Files::WriteAtomic(folder + "/empty.txt", ""));
    EXPECT_EQ(Files::ReadText(folder + "/big.txt").value_or(""), big);
    // An empty file is a successful read of nothing, unlike a missing one. ASSERT stops the test
    // before the optional is dereferenced below.
    ASSERT_TRUE(Files::ReadText(folder + "/empty.txt").has_value());
    EXPECT_EQ(*Files::ReadText(folder + "/empty.txt"), "");
    EXPECT_FALSE(Files::ReadText(folder).has_value());
    EXPECT_FALSE(Files::ReadText(folder + "/none.txt").has_value());
    const std::string pipe = folder + "/pipe";
    // A plain blocking open of a pipe for reading waits for a writer, and none ever comes here, so
    // a reader that did not check the file type would hang the test.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(Files::ReadText(pipe).has_value());  // refused, not waited on
}
