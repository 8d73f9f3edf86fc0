/*
 * Drives a key-value store through its life on disk: values are set, saved as a checksummed binary
 * image, copied to an engine preference as Base64 and read back after a simulated restart. A load
 * uses the file if its header, checksum and content hold, otherwise the backup, and starts empty
 * when neither is usable. The damage tests put their own bytes at the save path and then call
 * Restart, since the static store would otherwise go on answering from memory. Set calls alone do
 * not reach the disk; Save, DeleteAll or the application listener writes them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Base64.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/TestHarness.h"
#include "game/framework/ScriptableZDADConfig.h"
#include "game/framework/XPlayerPrefs.h"
#include "game/framework/XPlayerPrefsAppListener.h"

namespace {

// Puts the lowest byte first whatever the byte order of the machine: 258, or 0x0102, becomes 02 01
// 00 00.
std::string Le32(uint32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}

class XPlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::SceneManager::RegisterScene("PrefsEmpty", [] {}); }

    std::string SavePath() const { return h.dataDir() + "/xplayerprefs.sav"; }
    std::string ReadFile() const { return engine::Files::ReadText(SavePath()).value_or(""); }
    // Binary mode keeps newline bytes as they are. The stream is a temporary that closes at the
    // end of the statement, so the bytes are in the file before a test goes on.
    void WriteFile(const std::string& bytes) const {
        std::ofstream(SavePath(), std::ios::binary | std::ios::trunc) << bytes;
    }
    // A new process: the store and the engine preferences are read again from disk.
    void Restart() const {
        // Saving comes first because the backup is an engine preference: one that was set but not
        // yet saved would be lost by the unload.
        EXPECT_TRUE(engine::PlayerPrefs::Save());
        XPlayerPrefs::ResetForTests();
        engine::PlayerPrefs::Unload();
    }
    std::string Backup() const { return engine::PlayerPrefs::GetString("xplayerprefs.sav_bkdata", ""); }

    engine::TestHarness h;
};

TEST_F(XPlayerPrefsTest, FileIsWrittenByteForByte) {
    XPlayerPrefs::SetInt("APPSTART_TIMES", 3);
    XPlayerPrefs::Save();
    const std::string payload =
        R"({"strPool":{},"floatPool":{},"intPool":{"APPSTART_TIMES":{"Key":"APPSTART_TIMES","Value":3}},)"
        R"("boolPool":{},"vector2Pool":{},"vector3Pool":{},"IsLoaded":false})";
    // The image is an 8-byte tag, the CRC at offset 8, the length at 12 and the payload from 16.
    // The CRC covers the payload alone.
    const std::string expected = "SAVEDATA" + Le32(XPlayerPrefsSaveModel::Crc32(payload)) +
                                 Le32(static_cast<uint32_t>(payload.size())) + payload;
    EXPECT_EQ(ReadFile(), expected);
    // The backup holds the whole image with its header, not just the payload.
    EXPECT_EQ(engine::Base64::Decode(Backup()).value_or(""), expected);
    EXPECT_TRUE(h.HasLog("XPlayerPref Data saved."));
    // The standard CRC-32 of a known text.
    EXPECT_EQ(XPlayerPrefsSaveModel::Crc32("123456789"), 0xCBF43926u);
}

TEST_F(XPlayerPrefsTest, EveryTypeReadsBackAfterARestart) {
    XPlayerPrefs::SetInt("i", -7);
    XPlayerPrefs::SetFloat("f", 0.1f);
    // The largest finite float: text that rounded it upwards would no longer read back as a float.
    // 0.1f above has no exact binary form, so equality there needs enough digits to be written.
    XPlayerPrefs::SetFloat("big", 3.4028235e38f);
    XPlayerPrefs::SetString("s", "魔王の台所 \"quoted\"");
    XPlayerPrefs::SetBool("b", true);
    XPlayerPrefs::SetVector2("v2", {1, 2});
    XPlayerPrefs::SetVector3("v3", {1, 2, 3});
    XPlayerPrefs::Save();
    Restart();
    EXPECT_EQ(XPlayerPrefs::GetInt("i"), -7);
    EXPECT_EQ(XPlayerPrefs::GetFloat("f"), 0.1f);
    EXPECT_EQ(XPlayerPrefs::GetFloat("big"), 3.4028235e38f);
    EXPECT_EQ(XPlayerPrefs::GetString("s"), "魔王の台所 \"quoted\"");
    EXPECT_TRUE(XPlayerPrefs::HasKey("b"));
    EXPECT_EQ(XPlayerPrefs::GetVector2("v2"), engine::Vector2(1, 2));
    EXPECT_EQ(XPlayerPrefs::GetVector3("v3"), engine::Vector3(1, 2, 3));
    EXPECT_EQ(XPlayerPrefs::GetInt("missing", 42), 42);
    EXPECT_EQ(XPlayerPrefs::GetString("i", "text pool"), "text pool");  // each type has its own pool
}

TEST_F(XPlayerPrefsTest, KeysIgnoreLetterCaseAndKeepTheirFirstSpelling) {
    XPlayerPrefs::SetInt("Start", 1);
    EXPECT_EQ(XPlayerPrefs::GetInt("START"), 1);
    EXPECT_TRUE(XPlayerPrefs::HasKey("sTaRt"));
    XPlayerPrefs::SetInt("start", 2);
    XPlayerPrefs::SetVector2("Pos", {1, 1});
    XPlayerPrefs::SetVector2("POS", {3, 4});
    XPlayerPrefs::Save();
    std::string file = ReadFile();
    EXPECT_NE(file.find(R"("Start":{"Key":"Start","Value":2})"), std::string::npos) << file;
    // The pools differ here: a vector entry keeps its first spelling as the name but takes the
    // latest one in its Key field, while the int entry above keeps "Start" in both places.
    EXPECT_NE(file.find(R"("Pos":{"Key":"POS","ValueX":3.0,"ValueY":4.0})"), std::string::npos) << file;
}

// Letter case is folded by Unicode's simple case folding, in the store and in the ad id map alike.
TEST_F(XPlayerPrefsTest, KeysFoldLetterCaseBeyondAscii) {
    struct Case {
        const char* stored;
        const char* asked;
        bool same;
    };
    const Case cases[] = {
        {"Start", "sTART", true},             // ASCII as before
        {"Ärger", "äRGER", true},             // Latin-1
        {"ŸÞÀ", "ÿþà", true},                 // Latin-1 and its one letter in Latin Extended-A
        {"ĲSSELŁ", "ĳsselł", true},           // Latin Extended-A
        {"ſ", "S", true},                     // long s
        {"ǄǅǆƏ", "ǆǆǄə", true},               // Latin Extended-B, title case included
        {"ΣΟΦΊΑ", "σοφία", true},             // Greek
        {"ς", "Σ", true},                     // final sigma
        {"ЁЖИК", "ёжик", true},               // Cyrillic
        {"ҐӁ", "ґӂ", true},                   // Cyrillic beyond the basic letters
        {"ԲԱՐԵՎ", "բարեվ", true},             // Armenian
        {"ＡＢＣ", "ａｂｃ", true},           // fullwidth Latin
        {"\u212A\u212B", "kå", true},         // the Kelvin and Angstrom signs
        {"ß", "ss", false},                   // only full folding joins these
        {"Ä", "A", false},                    // accents are not letter case
        {"é", "e", false},
        {"Ж", "Ц", false},
    };
    ScriptableZDADConfig config;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " / " + c.asked);
        XPlayerPrefs::SetInt(c.stored, 7);
        EXPECT_EQ(XPlayerPrefs::GetInt(c.asked, 0), c.same ? 7 : 0);
        EXPECT_EQ(XPlayerPrefs::HasKey(c.asked), c.same);
        // For matching keys this overwrites the 7 with 8. For distinct keys it makes a second
        // entry, and the first still reads 7.
        XPlayerPrefs::SetInt(c.asked, 8);
        EXPECT_EQ(XPlayerPrefs::GetInt(c.stored), c.same ? 8 : 7);
        // Both spellings are deleted, since distinct keys have left two entries that a later case
        // could meet.
        XPlayerPrefs::DeleteKey(c.stored);
        XPlayerPrefs::DeleteKey(c.asked);

        config.AdConfigureIDs = {{c.stored, "id"}};
        EXPECT_EQ(config.GetAdConfigureID(c.asked).has_value(), c.same);
    }
}

TEST_F(XPlayerPrefsTest, DeleteKeyRemovesItFromEveryPoolAndDeleteAllWritesEmptyPools) {
    XPlayerPrefs::SetInt("k", 1);
    // "K" is the same key as "k" but sits in another pool, so the single DeleteKey below has to
    // clear both.
    XPlayerPrefs::SetFloat("K", 2);
    XPlayerPrefs::SetInt("other", 3);
    XPlayerPrefs::DeleteKey("k");
    EXPECT_FALSE(XPlayerPrefs::HasKey("k"));
    XPlayerPrefs::Save();
    EXPECT_EQ(ReadFile().find("\"k\""), std::string::npos);
    EXPECT_EQ(ReadFile().find("\"K\""), std::string::npos);

    // No Save follows: DeleteAll must write the file by itself.
    XPlayerPrefs::DeleteAll();
    EXPECT_NE(ReadFile().find(R"({"strPool":{},"floatPool":{},"intPool":{},"boolPool":{},"vector2Pool":{},"vector3Pool":{},)"),
              std::string::npos);
}

TEST_F(XPlayerPrefsTest, SavingWithoutAChangeWritesNothing) {
    XPlayerPrefs::SetInt("a", 1);
    XPlayerPrefs::Save();
    h.ClearLogs();
    // With the file gone, a write by the next Save would show as a new file.
    std::filesystem::remove(SavePath());
    XPlayerPrefs::Save();
    EXPECT_FALSE(engine::Files::Exists(SavePath()));
    EXPECT_FALSE(h.HasLog("XPlayerPref Data saved."));

    // After a load the first save always writes.
    Restart();
    // The file is still missing at this point, so its return after Save proves that a write took
    // place.
    XPlayerPrefs::Init();
    XPlayerPrefs::Save();
    EXPECT_TRUE(engine::Files::Exists(SavePath()));
}

// Each way a file can be damaged: the store comes back from the backup preference.
TEST_F(XPlayerPrefsTest, ADamagedFileIsRestoredFromTheBackup) {
    XPlayerPrefs::SetInt("APPSTART_TIMES", 5);
    XPlayerPrefs::SetString("name", "pot");
    XPlayerPrefs::Save();
    const std::string good = ReadFile();
    // Replaces bytes 12 to 15, the length field, and leaves the tag, CRC and payload as they were.
    auto withLength = [&](int32_t len) { return good.substr(0, 12) + Le32(static_cast<uint32_t>(len)) + good.substr(16); };

    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string flipped = good;
    // The payload ends in false}, so this turns the s into S, and the stored CRC no longer
    // matches.
    flipped[good.size() - 3] ^= 0x20;
    std::string wrongCrc = good;
    // Byte 8 is the first byte of the stored CRC; here the payload itself is intact.
    wrongCrc[8] ^= 0x01;
    // 15 bytes is one short of the header. A length of -1 is stored as FF FF FF FF. 0x7FFFFFFF is
    // the largest signed 32-bit value, so adding the 16 header bytes to it in that type would
    // overflow.
    const Case cases[] = {
        {"a payload byte altered", flipped},
        {"a wrong CRC", wrongCrc},
        {"truncated", good.substr(0, good.size() - 10)},
        {"15 bytes", good.substr(0, 15)},
        {"a wrong tag", "SAVEDATB" + good.substr(8)},
        {"a negative length", withLength(-1)},
        {"a length beyond the file", withLength(0x7FFFFFFF)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(c.bytes);
        // No Init follows: the first Get after a restart loads the store.
        Restart();
        EXPECT_EQ(XPlayerPrefs::GetInt("APPSTART_TIMES"), 5);
        EXPECT_EQ(XPlayerPrefs::GetString("name"), "pot");
        // True after a restore from the backup; the tests that load a handmade image from the file
        // see false.
        EXPECT_TRUE(XPlayerPrefs::Model().IsLoaded());
    }
}

// The reader takes the payload its length names; bytes after it are ignored, and the store
// comes from the file itself, not from the backup.
TEST_F(XPlayerPrefsTest, BytesAfterThePayloadAreIgnored) {
    // Save puts this key in both places and WriteFile then replaces the file, so finding the key
    // later would mean the backup was read.
    XPlayerPrefs::SetInt("inBackupOnly", 9);
    XPlayerPrefs::Save();
    const std::string image = XPlayerPrefsSaveModel::BuildImage(R"({"intPool":{"n":{"Key":"n","Value":4}}})");
    // The second tail needs its length of 17 spelled out, because it begins with a zero byte at
    // which a plain literal would end. The third is a complete second image, and the first one
    // must still win.
    for (const std::string& tail : {std::string("x"), std::string("\0\xFF trailing bytes", 17), image}) {
        SCOPED_TRACE(tail.size());
        WriteFile(image + tail);
        Restart();
        EXPECT_EQ(XPlayerPrefs::GetInt("n"), 4);
        EXPECT_FALSE(XPlayerPrefs::HasKey("inBackupOnly"));
        EXPECT_FALSE(XPlayerPrefs::Model().IsLoaded());
    }
}

TEST_F(XPlayerPrefsTest, ADamagedFileWithoutAUsableBackupStartsEmptyAndStaysUsable) {
    XPlayerPrefs::SetInt("APPSTART_TIMES", 5);
    XPlayerPrefs::Save();
    std::string flipped = ReadFile();
    flipped.back() ^= 0x01;

    // The null entry takes the DeleteKey branch, so that no backup preference exists at all.
    for (const char* backup : std::initializer_list<const char*>{"", "%%% not base64 %%%", "U0FWRQ==", nullptr}) {
        SCOPED_TRACE(backup ? backup : "no backup");
        // Damaged again in each round, because the Save at the end of the round before wrote a
        // good file.
        WriteFile(flipped);
        if (backup) engine::PlayerPrefs::SetString("xplayerprefs.sav_bkdata", backup);
        else engine::PlayerPrefs::DeleteKey("xplayerprefs.sav_bkdata");
        Restart();
        EXPECT_FALSE(XPlayerPrefs::HasKey("APPSTART_TIMES"));
        XPlayerPrefs::SetInt("fresh", 1);
        XPlayerPrefs::Save();
        EXPECT_EQ(XPlayerPrefs::GetInt("fresh"), 1);
        XPlayerPrefs::DeleteKey("fresh");
    }
}

TEST_F(XPlayerPrefsTest, APayloadThatPassesItsCheckButIsNotTheStoreFallsBackToTheBackup) {
    XPlayerPrefs::SetInt("kept", 9);
    XPlayerPrefs::Save();
    // A float nested 1000 lists deep overflowed the stack while its error line was written.
    const std::string deep = std::string(1000, '[') + std::string(1000, ']');
    // BuildImage gives these texts a correct length and CRC, so the header checks pass and the
    // load can fail only on the content: a text where a number belongs, then lists nested 1000
    // deep in its place.
    const std::string junks[] = {R"({"intPool":{"x":{"Key":"x","Value":"not a number"}}})",
                                 R"({"floatPool":{"x":{"Key":"x","Value":)" + deep + "}}}"};
    for (const std::string& junk : junks) {
        SCOPED_TRACE(junk.substr(0, 40));
        WriteFile(XPlayerPrefsSaveModel::BuildImage(junk));
        Restart();
        // Restart does not load yet. The error line comes with the GetInt below, so clearing here
        // drops only the lines of earlier rounds.
        h.ClearLogs();
        EXPECT_EQ(XPlayerPrefs::GetInt("kept"), 9);
        EXPECT_FALSE(XPlayerPrefs::HasKey("x"));
        EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "holds no readable store"));
    }
}

TEST_F(XPlayerPrefsTest, TextThatIsNotUtf8IsRefusedSoLaterSavesStillWrite) {
    EXPECT_FALSE(XPlayerPrefs::TrySetString("name", "pot\xFF"));
    EXPECT_FALSE(XPlayerPrefs::TrySetInt("bad\xC3", 1));
    EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "not UTF-8"));
    EXPECT_FALSE(XPlayerPrefs::HasKey("name"));
    XPlayerPrefs::SetInt("APPSTART_TIMES", 1);
    XPlayerPrefs::Save();
    EXPECT_TRUE(h.HasLog("XPlayerPref Data saved."));
    Restart();
    EXPECT_EQ(XPlayerPrefs::GetInt("APPSTART_TIMES"), 1);
}

TEST_F(XPlayerPrefsTest, APayloadWithByteOrderMarksIsReadWithoutThem) {
    // EF BB BF is the UTF-8 byte order mark, placed at both ends. The marks are part of the
    // payload that the length and CRC cover.
    WriteFile(XPlayerPrefsSaveModel::BuildImage("\xEF\xBB\xBF{\"intPool\":{\"n\":{\"Key\":\"n\",\"Value\":4}}}\xEF\xBB\xBF"));
    Restart();
    EXPECT_EQ(XPlayerPrefs::GetInt("n"), 4);
    EXPECT_FALSE(XPlayerPrefs::Model().IsLoaded());
}

TEST_F(XPlayerPrefsTest, AFailedWriteIsAnErrorAndTheNextSaveWritesAgain) {
    XPlayerPrefs::SetInt("a", 1);
    const std::string path = SavePath();
    // Fails writes to the save path only; other files can still be written.
    engine::Files::SetWriteFault([path](const std::string& p) { return p == path; });
    XPlayerPrefs::Save();
    EXPECT_FALSE(engine::Files::Exists(path));
    EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "XPlayerPrefs: save failed"));
    EXPECT_FALSE(h.HasLog("XPlayerPref Data saved."));

    // Null takes the fault away again.
    engine::Files::SetWriteFault(nullptr);
    // The failed save must leave the store marked as changed, or this call would be skipped like a
    // save without a change.
    XPlayerPrefs::Save();  // same content: it still has to reach the file
    EXPECT_TRUE(engine::Files::Exists(path));
    EXPECT_TRUE(h.HasLog("XPlayerPref Data saved."));
}

TEST_F(XPlayerPrefsTest, TheListenerSavesWhenFocusIsLostWhilePausedAndOnQuit) {
    h.Boot("PrefsEmpty");
    XPlayerPrefs::Init();
    auto* listener = XPlayerPrefsAppListener::Instance();
    EXPECT_EQ(listener->gameObject()->name, "[Singleton]XPlayerPrefsAppListener");
    // Save is not called in this test, so what reaches the file comes from the listener.
    XPlayerPrefs::SetInt("a", 1);
    h.SendToBackground();
    h.Step();
    EXPECT_NE(ReadFile().find("\"a\""), std::string::npos);

    h.BringToForeground();
    h.Step();
    XPlayerPrefs::SetInt("b", 2);
    // No step follows, so the save has to be done before SendQuit returns.
    engine::Engine::SendQuit();
    EXPECT_NE(ReadFile().find("\"b\""), std::string::npos);
}

}  // namespace
