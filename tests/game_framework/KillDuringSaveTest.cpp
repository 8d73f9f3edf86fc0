// The save paths survive a process killed at any point of a write, and a full disk.
// A child process saves round after round into the test's data folder while the parent traces
// its system calls and kills it (SIGKILL) just before its Nth file write, sync, rename or
// unlink; the parent then reads everything back from the same folder as a new run would.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/PlayerPrefs.h"
#include "engine/core/Settings.h"
#include "engine/testing/TestHarness.h"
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

// What a new run reads: per store, the round of each key.
struct Readback {
    std::vector<int> save, xprefs, kit;
};

Readback ReadBack() {
    ForgetAll();
    Readback r;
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
        ForgetAll();
        SaveRound(0);
        ForgetAll();
    }
    void TearDown() override {
        if (folder != h.dataDir()) std::filesystem::remove_all(folder);
    }
    engine::TestHarness h;
    std::string folder;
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
    EXPECT_EQ(ReadBack().save, std::vector<int>(kKeys, kRounds));
    for (int killAt = 1; killAt <= points; ++killAt) {
        SCOPED_TRACE("killed before file write " + std::to_string(killAt) + " of " + std::to_string(points));
        // Every run starts again from round 0.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        ForgetAll();
        SaveRound(0);
        ForgetAll();
        RunTraced(work, killAt);
        Readback r = ReadBack();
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

TEST_F(KillDuringSaveTest, AFullDiskLosesNothingAndIsLoggedAsAnError) {
    pid_t child = fork();
    if (child == 0) {
        // Every write beyond a few bytes fails as on a full disk.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{16, 16};
        setrlimit(RLIMIT_FSIZE, &limit);
        ForgetAll();
        h.ClearLogs();
        bool ok = SaveRound(1);
        int errors = h.CountLogs(engine::LogLevel::Error);
        // SaveFile reports its failures; the three stores each log theirs.
        _exit(!ok && errors >= 3 ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a failed write was reported as success or not logged";
    Readback r = ReadBack();
    EXPECT_EQ(r.save, std::vector<int>(kKeys, 0));
    EXPECT_EQ(r.xprefs, std::vector<int>(kKeys, 0));
    EXPECT_EQ(r.kit, std::vector<int>(kKeys, 0));
}

}  // namespace
