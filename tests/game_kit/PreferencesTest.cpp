/*
 * Checks a key-value store that lives in memory and in one scrambled JSON file, and the user
 * records kept on top of it. The first access loads the file, later calls work on the loaded
 * model, and changes are written through a temporary file that then replaces the old one. The
 * tests write raw or scrambled files themselves, drop the model to imitate a new run, and look at
 * what is loaded, set aside or written back. User records are JSON texts in the same store, under
 * a key that ends in the user's token.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Settings.h"
#include "engine/testing/TestHarness.h"
#include "game/kit/services/UserService.h"
#include "game/kit/utils/SharedPreferences.h"
#include "game/kit/utils/SharedPreferencesQuitListener.h"

using namespace aak;
using engine::Files;
using engine::LogLevel;

namespace {

// Has 32 characters, the length that validateToken accepts.
const std::string kToken = "0123456789abcdef0123456789abcdef";

class PreferencesTest : public ::testing::Test {
protected:
    std::string Path() const { return SharedPreferences::GetSaveFilePath(); }
    std::string Temp() const { return SharedPreferences::GetTempSaveFilePath(); }
    // The marker keeps a missing file apart from an empty one in comparisons.
    std::string Raw(const std::string& path) const { return Files::ReadText(path).value_or("<missing>"); }
    void WriteRaw(const std::string& path, const std::string& content) { std::ofstream(path, std::ios::binary) << content; }
    // The scrambler undoes itself, so the same function writes test files here and reads them back
    // in Plain. It returns an optional, which is dereferenced here because the test texts are
    // valid UTF-8.
    void WriteScrambled(const std::string& path, const std::string& json) { WriteRaw(path, *SharedPreferences::DataScrambler(json)); }
    // The stored content, unscrambled.
    std::string Plain() const { return SharedPreferences::DataScrambler(Raw(Path())).value_or("<not UTF-8>"); }
    // Next access reads the file again, as in a new run.
    void Restart() { SharedPreferences::ResetForTests(); }

    // Supplies the clock, the captured log and the scene control. gtest builds a new fixture for
    // each test, so each has its own harness.
    engine::TestHarness h;
};

TEST_F(PreferencesTest, RoundTripsThroughAScrambledOwnerOnlyFile) {
    SharedPreferences::SetString("aak.userToken", kToken);
    // A three-byte character, a four-byte one and quotation marks: text that must survive both the
    // JSON escaping and the scrambling.
    SharedPreferences::SetString("name", "\xE6\xBC\xA2\xF0\x9F\x98\x80 \"quoted\"");
    SharedPreferences::SetInt("count", -42);
    SharedPreferences::SetFloat("ratio", 0.5f);
    SharedPreferences::SetBool("flag", true);
    // From here on the values have to come from the file, not from memory.
    Restart();
    EXPECT_EQ(SharedPreferences::GetString("aak.userToken"), kToken);
    EXPECT_EQ(SharedPreferences::GetString("name"), "\xE6\xBC\xA2\xF0\x9F\x98\x80 \"quoted\"");
    EXPECT_EQ(SharedPreferences::GetInt("count"), -42);
    EXPECT_EQ(SharedPreferences::GetFloat("ratio"), 0.5f);
    EXPECT_TRUE(SharedPreferences::GetBool("flag"));
    EXPECT_EQ(SharedPreferences::GetInt("absent", 7), 7);
    EXPECT_FALSE(SharedPreferences::GetString("absent").has_value());

    std::string raw = Raw(Path());
    EXPECT_EQ(raw.find(kToken), std::string::npos);
    EXPECT_EQ(raw.find("StringData"), std::string::npos);
    // rfind with position 0 can match only at the start, so this is a prefix test: the unscrambled
    // file begins with the string list and its first entry.
    EXPECT_EQ(Plain().rfind(R"({"StringData":[{"Key":"aak.userToken","Value":")" + kToken + "\"}", 0), 0u);
    struct stat st {};
    ASSERT_EQ(::stat(Path().c_str(), &st), 0);
    // The mask leaves the permission bits: read and write for the owner, nothing for others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_FALSE(SharedPreferences::DoesTempSaveFileExist());

    for (std::string text : {std::string("plain ascii"), std::string("\xE6\xBC\xA2\xF0\x9F\x98\x80"), std::string(70, 'x')})
        EXPECT_EQ(SharedPreferences::DataScrambler(*SharedPreferences::DataScrambler(text)), text);
    // A scrambler that did nothing would pass the round trips above, so the text must also come
    // out changed.
    EXPECT_NE(SharedPreferences::DataScrambler("abc"), "abc");
}

TEST_F(PreferencesTest, KeysMatchExactlyExceptWhenGetting) {
    SharedPreferences::SetString("aak.userToken", "old");
    // Setting an existing key replaces its entry, which is why the list still has one.
    SharedPreferences::SetString("aak.userToken", "new");
    EXPECT_EQ(SharedPreferences::GetSaveFile().StringData.size(), 1u);
    // Reading ignores letter case, but HasKey does not. A key can therefore give a value and still
    // be reported as absent.
    EXPECT_EQ(SharedPreferences::GetString("AAK.USERTOKEN"), "new");
    EXPECT_FALSE(SharedPreferences::HasKey("AAK.USERTOKEN"));
    EXPECT_TRUE(SharedPreferences::HasKeyForString("aak.userToken"));
    // The types have separate lists, so a text key does not exist as an integer.
    EXPECT_FALSE(SharedPreferences::HasKeyForInt("aak.userToken"));

    SharedPreferences::SetInt("i", 1);
    SharedPreferences::SetFloat("f", 1);
    SharedPreferences::SetBool("b", true);
    // The keys come back in alphabetical order, not in the order they were set: i was set before f
    // and b.
    EXPECT_EQ(SharedPreferences::Keys(), (std::vector<std::string>{"aak.userToken", "b", "f", "i"}));
}

TEST_F(PreferencesTest, SettingAMissingTextReplacesTheEntry) {
    SharedPreferences::SetString("k", "value");
    // A missing text is stored as an empty one. The key still exists, so a getter returns the
    // empty text and not its default, also after a restart.
    SharedPreferences::SetString("k", std::nullopt);
    EXPECT_EQ(SharedPreferences::GetSaveFile().StringData.size(), 1u);
    EXPECT_EQ(SharedPreferences::GetString("k", "default"), "");
    Restart();
    EXPECT_EQ(SharedPreferences::GetString("k", "default"), "");
}

TEST_F(PreferencesTest, DeletingRemovesEveryEntryOfTheKey) {
    // Duplicates as an older file may hold them, side by side.
    WriteScrambled(Path(), R"({"StringData":[{"Key":"k","Value":"1"},{"Key":"k","Value":"2"},{"Key":"K","Value":"3"},)"
                           R"({"Key":"k","Value":"4"}],"IntData":[{"Key":"k","Value":5}],"FloatData":[],"BoolData":[]})");
    // Entries 1 and 2 are neighbours, so a loop that steps past the next entry after removing one
    // would leave the 2. Entry 4 stands apart, behind the K that must stay.
    SharedPreferences::DeleteString("k");
    EXPECT_FALSE(SharedPreferences::HasKeyForString("k"));
    EXPECT_TRUE(SharedPreferences::HasKeyForString("K"));
    EXPECT_TRUE(SharedPreferences::HasKeyForInt("k"));
    Restart();
    EXPECT_FALSE(SharedPreferences::HasKeyForString("k"));
    EXPECT_EQ(SharedPreferences::GetString("k"), "3");  // only the differently written key is left

    // DeleteKey covers the other types as well, so the integer goes too, yet it matches letter
    // case like DeleteString and leaves K alone.
    SharedPreferences::DeleteKey("k");
    EXPECT_TRUE(SharedPreferences::HasKeyForString("K"));
    EXPECT_FALSE(SharedPreferences::HasKeyForInt("k"));
}

TEST_F(PreferencesTest, SurvivesACrashAroundTheRename) {
    const std::string store = R"({"StringData":[{"Key":"aak.userToken","Value":"kept"}],"IntData":[],"FloatData":[],"BoolData":[]})";
    // Crash after the temporary file was written and the old file removed: the temporary file is taken over.
    WriteScrambled(Temp(), store);
    // This first access finds a temporary file and no save file, and turns the one into the other.
    EXPECT_EQ(SharedPreferences::GetString("aak.userToken"), "kept");
    EXPECT_TRUE(SharedPreferences::DoesSaveFileExist());
    EXPECT_FALSE(SharedPreferences::DoesTempSaveFileExist());

    // Crash while the temporary file was being written: the complete old file wins.
    Restart();
    WriteRaw(Temp(), "half a wri");
    EXPECT_EQ(SharedPreferences::GetString("aak.userToken"), "kept");
    // The next write goes through the temporary file again, so the half-written remains must not
    // block it or be left behind.
    SharedPreferences::SetInt("next", 1);
    EXPECT_FALSE(SharedPreferences::DoesTempSaveFileExist());

    // A write that fails leaves the previous file as it was.
    std::string before = Raw(Path());
    // Makes every write fail. The new value then exists in memory alone, Save reports false and
    // the file keeps its old bytes.
    Files::SetWriteFault([](const std::string&) { return true; });
    SharedPreferences::SetString("aak.userToken", "lost");
    EXPECT_FALSE(SharedPreferences::Save());
    // Taken out before the test ends, so that later writes are not made to fail.
    Files::SetWriteFault(nullptr);
    EXPECT_EQ(Raw(Path()), before);
}

TEST_F(PreferencesTest, AnUnreadableFileIsSetAsideAndTheStoreStartsEmpty) {
    // Each content holds the word secret, which lets the loop check that the error message does
    // not repeat what was in the file.
    struct Case {
        const char* name;
        std::string content;
    } cases[] = {
        {"garbage", "\xFF\xFE secret-garbage-\x01"},
        {"not JSON", *SharedPreferences::DataScrambler("secret-text {")},
        {"wrong shape", *SharedPreferences::DataScrambler(R"({"StringData": "secret-value"})")},
        {"number out of range", *SharedPreferences::DataScrambler(R"({"StringData": [71e3092036854]} secret)")},
        {"other key", [] {
             // The key is changed just for scrambling this text and removed again before the store
             // reads it. The JSON itself is valid, but under the usual key it comes out
             // unreadable.
             engine::Settings::Get().Set(SharedPreferences::kScrambleKeySetting, "another key of thirty-two chars!");
             std::string s = *SharedPreferences::DataScrambler(
                 R"({"StringData":[{"Key":"secret-key","Value":"v"}],"IntData":[],"FloatData":[],"BoolData":[]})");
             engine::Settings::Get().values.erase(SharedPreferences::kScrambleKeySetting);
             return s;
         }()},
    };
    // Every unreadable file is kept, each under the next free name.
    std::vector<std::string> asideNames;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous round left a loaded, empty model, which would hide the new file.
        Restart();
        // Without this, the message from the round before would satisfy the check below.
        h.ClearLogs();
        WriteRaw(Path(), c.content);
        EXPECT_TRUE(SharedPreferences::Keys().empty());
        EXPECT_TRUE(h.HasLog(LogLevel::Error, "SAVE FILE IN WRONG FORMAT, CREATING NEW SAVE FILE : "));
        EXPECT_FALSE(h.HasLog("secret"));
        // The size is taken before the name is added, so the five rounds expect .bad, .bad1,
        // .bad2, .bad3 and .bad4.
        asideNames.push_back(Path() + (asideNames.empty() ? ".bad" : ".bad" + std::to_string(asideNames.size())));
        // Looks at the files of earlier rounds too, as a later one must not overwrite them.
        for (size_t i = 0; i < asideNames.size(); ++i) EXPECT_EQ(Raw(asideNames[i]), cases[i].content) << asideNames[i];
        // A new, empty save file already stands in place of the unreadable one.
        EXPECT_EQ(Plain(), R"({"StringData":[],"IntData":[],"FloatData":[],"BoolData":[]})");
    }
}

// With no free name left to set an unreadable file aside under, the file stays as it is: the
// run goes on with an empty store in memory and writes nothing.
TEST_F(PreferencesTest, AnUnreadableFileThatCannotBeSetAsideIsNotOverwritten) {
    // Together with the loop this takes 1000 names, .bad and .bad1 to .bad999, so none is left.
    WriteRaw(Path() + ".bad", "earlier");
    for (int n = 1; n < 1000; ++n) WriteRaw(Path() + ".bad" + std::to_string(n), "earlier");
    WriteRaw(Path(), "unreadable");
    EXPECT_TRUE(SharedPreferences::Keys().empty());
    EXPECT_TRUE(h.HasLog(LogLevel::Error, "cannot be set aside"));
    SharedPreferences::SetString("aak.userToken", kToken);
    EXPECT_EQ(SharedPreferences::GetString("aak.userToken"), kToken);
    // Setting and reading work in memory, but Save has to report that nothing was stored.
    // DeleteAll must not touch the file either.
    EXPECT_FALSE(SharedPreferences::Save());
    SharedPreferences::DeleteAll();
    EXPECT_EQ(Raw(Path()), "unreadable");
    EXPECT_EQ(Raw(Path() + ".bad"), "earlier");
    EXPECT_FALSE(SharedPreferences::DoesTempSaveFileExist());
}

TEST_F(PreferencesTest, OverwriteForgetsTheModelAndDeleteAllLeavesAnEmptyFile) {
    SharedPreferences::SetInt("old", 1);
    SharedPreferences::OverwriteLocalSaveFile(R"({"StringData":[],"IntData":[{"Key":"new","Value":2}],"FloatData":[],"BoolData":[]})");
    // The old key was set in the model, so its absence shows that the model was dropped and the
    // new file read.
    EXPECT_FALSE(SharedPreferences::HasKey("old"));
    EXPECT_EQ(SharedPreferences::GetInt("new"), 2);
    // Despite its name this returns the file as stored, still scrambled, so IntData cannot be
    // found in it.
    EXPECT_EQ(SharedPreferences::GetSaveFileAsJson(), Raw(Path()));
    EXPECT_EQ(SharedPreferences::GetSaveFileAsJson().find("IntData"), std::string::npos);

    SharedPreferences::DeleteAll();
    EXPECT_TRUE(SharedPreferences::Keys().empty());
    EXPECT_EQ(Plain(), R"({"StringData":[],"IntData":[],"FloatData":[],"BoolData":[]})");
}

TEST_F(PreferencesTest, QuitListenerKeepsOneInstanceAndWritesOnFocusChange) {
    engine::SceneManager::RegisterScene("KitPrefs", [] {
        engine::GameObject::Create("first")->AddComponent<SharedPreferencesQuitListener>();
        // The second listener removes its whole game object, not just itself, so Find no longer
        // sees it after the step.
        engine::GameObject::Create("second")->AddComponent<SharedPreferencesQuitListener>();
    });
    h.Boot("KitPrefs");
    h.Step();
    EXPECT_NE(engine::GameObject::Find("first"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("second"), nullptr);
    // With the file deleted, its presence at the end can come only from the write made on going to
    // the background.
    Files::Delete(Path());
    h.SendToBackground();
    h.Step();
    EXPECT_TRUE(SharedPreferences::DoesSaveFileExist());
}

TEST_F(PreferencesTest, UserRecordsAndTokens) {
    // The rejected tokens have 0, 33 and 31 characters, one on either side of the valid length.
    for (auto [token, valid] : std::vector<std::pair<std::string, bool>>{
             {kToken, true}, {"", false}, {kToken + "0", false}, {kToken.substr(1), false}})
        EXPECT_EQ(UserService::validateToken(token), valid) << token;
    // The types change at 8, 16 and 18, and both sides of each limit are tried. Age 0 has a type
    // of its own, while a negative age falls in with the youngest.
    for (auto [age, type] : std::vector<std::pair<int, int>>{{0, 0}, {-3, 1}, {1, 1}, {7, 1}, {8, 2}, {15, 2}, {16, 3}, {17, 3}, {18, 4}, {99, 4}})
        EXPECT_EQ(UserService::getUserTypeByAge(age), type) << age;

    UserData user(kToken);
    user.accountType = 2;
    user.age = 12;
    UserService::saveUser(&user);
    UserService::setCurrentToken(kToken);
    // saveUser puts the time into the caller's object as well as into the record. The value is
    // midnight UTC on 1 January 2026, in milliseconds.
    EXPECT_EQ(user.saveTimeStamp, 1767225600000);  // the harness clock
    EXPECT_EQ(SharedPreferences::GetString("aak.user." + kToken),
              "{\"token\": \"" + kToken +
                  "\",\"accountType\": 2,\"onlineTime\": 0,\"payMonthNum\": 0,\"saveTimeStamp\": 1767225600000,"
                  "\"lastLoginDay\": 0,\"age\": 12}");
    Restart();
    EXPECT_EQ(UserService::getLastestToken(), kToken);
    auto back = UserService::getUserData(kToken);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->accountType, 2);
    EXPECT_EQ(back->age, 12);
    EXPECT_EQ(back->saveTimeStamp, 1767225600000);

    EXPECT_FALSE(UserService::getUserData("").has_value());
    // A well-formed token of the right length that differs in its first character has no record.
    EXPECT_FALSE(UserService::getUserData("f" + kToken.substr(1)).has_value());
    UserData nameless;
    // Neither a user without a token nor a null pointer may store anything; otherwise a record
    // would appear under the bare prefix checked below.
    UserService::saveUser(&nameless);
    UserService::saveUser(nullptr);
    EXPECT_FALSE(SharedPreferences::HasKey("aak.user."));

    SharedPreferences::SetString("aak.user.x", R"({"accountType": 4, "age": 30})");
    // A record without a token is still loaded, with an empty token and a logged error.
    auto tokenless = UserService::getUserData("x");
    ASSERT_TRUE(tokenless.has_value());
    EXPECT_EQ(tokenless->token, "");
    EXPECT_TRUE(h.HasLog(LogLevel::Error, "JSONObject: TryGetValue() failed with key token"));
    // Valid JSON that is an array rather than an object gives no user.
    SharedPreferences::SetString("aak.user.y", R"([1])");
    EXPECT_FALSE(UserService::getUserData("y").has_value());
    // The age does not fit a 32-bit integer, and the whole record is refused rather than loaded
    // with a cut-off number.
    SharedPreferences::SetString("aak.user.z", R"({"token": "t", "age": 99999999999})");
    EXPECT_FALSE(UserService::getUserData("z").has_value());

    // Clears the remembered latest token together with the user records.
    UserService::clearLocalUsers();
    EXPECT_EQ(UserService::getLastestToken(), "");
    EXPECT_FALSE(UserService::getUserData(kToken).has_value());
}

}  // namespace
