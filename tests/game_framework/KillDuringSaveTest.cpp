// The save paths survive a process killed at any point of a write, a full disk and a
// read-only folder. A child process saves round after round into the test's data folder while
// the parent traces its system calls and kills it (SIGKILL) just before its Nth file write,
// sync, rename or unlink; the parent then starts the game's readers from the same folder as a
// new run would and reads everything back.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Files.h"
#include "engine/core/JsonUtility.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Settings.h"
#include "engine/testing/TestHarness.h"
#include "game/common/state/SaveDataManager.h"
#include "game/framework/XPlayerPrefs.h"
#include "game/kit/utils/SharedPreferences.h"
#include "platform/save/SaveFile.h"

namespace {

constexpr int kKeys = 3;
constexpr int kRounds = 9;

std::string Key(int i) { return "key" + std::to_string(i); }
// A value long enough that a torn write would show, naming its round and key.
std::string Value(int round, int key) {
    return "round " + std::to_string(round) + " key " + std::to_string(key) + " " + std::string(200, char('a' + round % 26));
}

void ForgetAll() {
    platform::SaveFile::ResetForTests();
    XPlayerPrefs::ResetForTests();
    aak::SharedPreferences::ResetForTests();
    engine::PlayerPrefs::Unload();
    SaveDataManager::ResetForTests();
}

bool IsTestKey(const std::string& key) {
    for (int i = 0; i < kKeys; ++i)
        if (key == Key(i)) return true;
    return false;
}

// The game's own entries of "SaveFile.sav" as they stand on disk (not the test's keys).
engine::Json GameEntries() {
    engine::Json root;
    auto text = engine::Files::ReadText(platform::SaveFile::DefaultFilePath());
    if (!text || !engine::JsonUtility::Parse(*text, root) || !root.is_object()) return engine::Json();
    engine::Json out = engine::Json::object();
    for (auto& [key, value] : root.items())
        if (!IsTestKey(key)) out[key] = value;
    return out;
}

// Some progress beyond the defaults, so a key that fell back to its default would show.
void MakeProgress() {
    SaveDataManager::SaveDataInitialize();
    SaveDataManager::GotMagicPower(1234);
    SaveDataManager::SaveToClearStage(1, 2, Constants::ClearStat::Clear);
    SaveDataManager::SetTutorialEnd(TutorialManager::TutorialNo::BeginSkill);
}

bool HasProgress() {
    return SaveDataManager::CurrentMoney() == 1234 &&
           SaveDataManager::LoadToClearStage(1, 2) == Constants::ClearStat::Clear &&
           SaveDataManager::isTutorialEnd(TutorialManager::TutorialNo::BeginSkill);
}

// One round of every save path: each key of "SaveFile.sav" and "aak.dat" is written on its
// own; "xplayerprefs.sav" (with its backup preference) is written once for all keys.
bool SaveRound(int round) {
    bool ok = true;
    for (int i = 0; i < kKeys; ++i) ok = platform::SaveFile::Save(Key(i), Value(round, i)) && ok;
    for (int i = 0; i < kKeys; ++i) XPlayerPrefs::SetString(Key(i), Value(round, i));
    XPlayerPrefs::Save();
    for (int i = 0; i < kKeys; ++i) aak::SharedPreferences::SetString(Key(i), Value(round, i));
    return ok;
}

// The round a stored value belongs to; -1 when it is missing or not a whole value of any round.
int RoundOf(const std::string& text, int key) {
    for (int r = 0; r <= kRounds; ++r)
        if (text == Value(r, key)) return r;
    return -1;
}

// What a new run reads: per store, the round of each key, and what the start-up said.
struct Readback {
    std::vector<int> save, xprefs, kit;
    engine::Json gameEntries;  // the game's entries of "SaveFile.sav" before the start-up
    bool progress = false;     // the game's progress as the start-up read it
    int errors = 0;            // error lines of the start-up
};

// Starts the game's readers as a new run does (the save's initialisation, the key-value store
// file, the kit's store), then reads every test key.
Readback ReadBack(engine::TestHarness& h) {
    ForgetAll();
    Readback r;
    r.gameEntries = GameEntries();
    h.ClearLogs();
    SaveDataManager::SaveDataInitialize();
    XPlayerPrefs::Init();
    (void)aak::SharedPreferences::GetSaveFile();
    r.errors = h.CountLogs(engine::LogLevel::Error);
    r.progress = HasProgress();
    for (int i = 0; i < kKeys; ++i) {
        r.save.push_back(RoundOf(platform::SaveFile::Load<std::string>(Key(i)).value_or(""), i));
        r.xprefs.push_back(RoundOf(XPlayerPrefs::GetString(Key(i)), i));
        r.kit.push_back(RoundOf(aak::SharedPreferences::GetString(Key(i)).value_or(""), i));
    }
    ForgetAll();
    return r;
}

std::string Show(const std::vector<int>& rounds) {
    std::string s;
    for (int r : rounds) s += std::to_string(r) + " ";
    return s;
}

// Keys written one by one, in order, during rounds `from`.. : each key holds `from` or a later
// round, and the rounds fall by at most one from the first key to the last.
void ExpectWrittenInOrder(const std::vector<int>& rounds, int from, const std::string& what) {
    for (int i = 0; i < kKeys; ++i) {
        ASSERT_GE(rounds[i], from) << what << ": " << Show(rounds);
        if (i > 0) {
            EXPECT_LE(rounds[i], rounds[i - 1]) << what << ": " << Show(rounds);
            EXPECT_GE(rounds[i], rounds[0] - 1) << what << ": " << Show(rounds);
        }
    }
}

#if defined(__x86_64__)
// Whether the system call the child stopped at writes to the data folder's files.
bool IsFileWrite(pid_t child) {
    user_regs_struct regs{};
    if (ptrace(PTRACE_GETREGS, child, nullptr, &regs) != 0) return false;
    switch (regs.orig_rax) {
        case SYS_write:
        case SYS_pwrite64:
        case SYS_writev:
            return regs.rdi > 2;  // not the log's standard streams
        case SYS_fsync:
        case SYS_fdatasync:
        case SYS_ftruncate:
        case SYS_rename:
        case SYS_renameat:
        case SYS_renameat2:
        case SYS_unlink:
        case SYS_unlinkat:
            return true;
        default:
            return false;
    }
}

// Runs `work` in a traced child and kills it before its `killAt`-th file write (never when
// killAt is 0). Answers how many file writes the child reached.
int RunTraced(const std::function<void()>& work, int killAt) {
    pid_t child = fork();
    if (child == 0) {
        ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        raise(SIGSTOP);
        work();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    int count = 0;
    bool entering = true;
    for (;;) {
        if (ptrace(PTRACE_SYSCALL, child, nullptr, nullptr) != 0) break;
        if (waitpid(child, &status, 0) < 0 || WIFEXITED(status) || WIFSIGNALED(status)) break;
        if (!WIFSTOPPED(status) || WSTOPSIG(status) != (SIGTRAP | 0x80)) continue;
        if (entering && IsFileWrite(child) && ++count == killAt) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            break;
        }
        entering = !entering;
    }
    return count;
}
#endif

class KillDuringSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The writer under test syncs every write as the game does (the harness does not).
        engine::Settings::Get().durableWrites = true;
        // Shared memory, where it is, keeps the thousands of synced writes off the disk.
        if (std::filesystem::is_directory("/dev/shm")) {
            folder = "/dev/shm/qp-kill-" + std::to_string(getpid());
            std::filesystem::remove_all(folder);
            std::filesystem::create_directories(folder);
            engine::Settings::Get().persistentDataPath = folder;
        } else {
            folder = h.dataDir();
        }
        // Round 0: the game's first start with some progress, and round 0 of every store.
        ForgetAll();
        MakeProgress();
        SaveRound(0);
        ForgetAll();
        gameEntries = GameEntries();
        ASSERT_TRUE(gameEntries.contains(SaveDataManager::keyCurrentMoney));
        round0 = folder + ".round0";
        std::filesystem::remove_all(round0);
        std::filesystem::copy(folder, round0, std::filesystem::copy_options::recursive);
    }
    void TearDown() override {
        std::filesystem::remove_all(round0);
        if (folder != h.dataDir()) std::filesystem::remove_all(folder);
    }
    // The data folder as round 0 left it.
    void StartFromRound0() {
        std::filesystem::remove_all(folder);
        std::filesystem::copy(round0, folder, std::filesystem::copy_options::recursive);
        ForgetAll();
    }
    // The game starts without an error and finds its own progress as round 0 left it.
    void ExpectTheGameStarts(const Readback& r) {
        EXPECT_EQ(r.errors, 0) << "the start-up logged errors";
        EXPECT_TRUE(r.progress) << "the game's progress was not read back";
        std::string changed;
        for (auto& [key, value] : gameEntries.items()) {
            auto it = r.gameEntries.is_object() ? r.gameEntries.find(key) : r.gameEntries.end();
            if (it == r.gameEntries.end() || *it != value) changed += key + " ";
        }
        EXPECT_EQ(changed, "") << "entries of SaveFile.sav lost or changed";
    }
    engine::TestHarness h;
    std::string folder, round0;
    engine::Json gameEntries;
};

TEST_F(KillDuringSaveTest, EveryKeyKeepsItsOldOrNewValueWhereverTheWriterIsKilled) {
#if !defined(__x86_64__)
    GTEST_SKIP() << "system-call tracing is written for x86-64";
#else
    auto work = [] {
        ForgetAll();
        for (int r = 1; r <= kRounds; ++r) SaveRound(r);
    };
    const int points = RunTraced(work, 0);
    ASSERT_GE(points, 200) << "too few kill points";
    RecordProperty("killPoints", points);
    EXPECT_EQ(ReadBack(h).save, std::vector<int>(kKeys, kRounds));
    for (int killAt = 1; killAt <= points; ++killAt) {
        SCOPED_TRACE("killed before file write " + std::to_string(killAt) + " of " + std::to_string(points));
        // Every run starts again from round 0.
        StartFromRound0();
        RunTraced(work, killAt);
        Readback r = ReadBack(h);
        ExpectTheGameStarts(r);
        ExpectWrittenInOrder(r.save, 0, "SaveFile.sav");
        ExpectWrittenInOrder(r.kit, 0, "aak.dat");
        for (int i = 0; i < kKeys; ++i) {
            ASSERT_GE(r.xprefs[i], 0) << "xplayerprefs.sav: " << Show(r.xprefs);
            EXPECT_EQ(r.xprefs[i], r.xprefs[0]) << "xplayerprefs.sav mixes rounds: " << Show(r.xprefs);
        }
        if (HasFatalFailure()) return;
    }
#endif
}

// Runs `spoil` and a new round of saves in a child; every save must fail with error lines.
// False when the child could not spoil its folder (nothing was tested).
bool SaveRoundThatCannotBeWritten(engine::TestHarness& h, const std::function<bool()>& spoil) {
    pid_t child = fork();
    if (child == 0) {
        if (!spoil()) _exit(2);
        ForgetAll();
        h.ClearLogs();
        bool ok = SaveRound(1);
        int errors = h.CountLogs(engine::LogLevel::Error);
        // SaveFile reports its failures; the three stores each log theirs.
        _exit(!ok && errors >= 3 ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status)) << "the child ended by a signal";
    if (!WIFEXITED(status)) return true;
    if (WEXITSTATUS(status) == 2) return false;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a failed write was reported as success or not logged";
    return true;
}

TEST_F(KillDuringSaveTest, AFullDiskLosesNothingAndIsLoggedAsAnError) {
    const bool spoiled = SaveRoundThatCannotBeWritten(h, [] {
        // Every write beyond a few bytes fails as on a full disk.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{16, 16};
        return setrlimit(RLIMIT_FSIZE, &limit) == 0;
    });
    ASSERT_TRUE(spoiled) << "the file size limit could not be set";
    Readback r = ReadBack(h);
    ExpectTheGameStarts(r);
    EXPECT_EQ(r.save, std::vector<int>(kKeys, 0));
    EXPECT_EQ(r.xprefs, std::vector<int>(kKeys, 0));
    EXPECT_EQ(r.kit, std::vector<int>(kKeys, 0));
}

TEST_F(KillDuringSaveTest, AReadOnlyFolderLosesNothingAndIsLoggedAsAnError) {
    // Permissions do not hold back root, so a child running as root first hands the folder to
    // an ordinary user and becomes that user.
    const std::string data = folder;
    const bool spoiled = SaveRoundThatCannotBeWritten(h, [data] {
        if (geteuid() == 0) {
            constexpr uid_t kNobody = 65534;
            for (const auto& entry : std::filesystem::recursive_directory_iterator(data))
                if (chown(entry.path().c_str(), kNobody, kNobody) != 0) return false;
            if (chown(data.c_str(), kNobody, kNobody) != 0) return false;
            if (chmod(data.c_str(), 0555) != 0) return false;
            if (setgid(kNobody) != 0 || setuid(kNobody) != 0) return false;
        } else if (chmod(data.c_str(), 0555) != 0) {
            return false;
        }
        // The folder must really refuse a new file, or the test would prove nothing.
        const std::string probe = data + "/probe";
        if (FILE* f = std::fopen(probe.c_str(), "w")) {
            std::fclose(f);
            return false;
        }
        return true;
    });
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    // Root without the right to change owners or users (some containers) cannot test this.
    if (!spoiled) GTEST_SKIP() << "the data folder could not be made read-only for the saving process";
    Readback r = ReadBack(h);
    ExpectTheGameStarts(r);
    EXPECT_EQ(r.save, std::vector<int>(kKeys, 0));
    EXPECT_EQ(r.xprefs, std::vector<int>(kKeys, 0));
    EXPECT_EQ(r.kit, std::vector<int>(kKeys, 0));
}

}  // namespace
