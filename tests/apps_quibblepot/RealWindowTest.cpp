// The release game in a real X window: a virtual X server (Xvfb), SDL's X11 video driver, real
// X mouse events (xdotool) and screenshots of the server's root window (xwd). Proves the
// windowed path, the letterbox and the mouse mapped through it.
#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// POSIX leaves the declaration of this variable to the program; Spawn copies the inherited
// environment from it.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Looks for an executable file of that name in the PATH folders, in order. Empty PATH entries are
// skipped, and an unset PATH finds nothing.
bool OnPath(const std::string& tool) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty() && access((dir + "/" + tool).c_str(), X_OK) == 0) return true;
    return false;
}

// A child process with extra environment entries; its output goes to `log`.
pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, const std::string& log) {
    std::vector<std::string> envText;
    // Entries given here take the place of inherited ones of the same name.
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        std::string name = entry.substr(0, entry.find('='));
        bool replaced = false;
        // The "=" keeps a longer name from matching: a given "PATHEXT=x" does not replace an
        // inherited "PATH=y".
        for (const auto& mine : env) replaced = replaced || mine.rfind(name + "=", 0) == 0;
        if (!replaced) envText.push_back(entry);
    }
    envText.insert(envText.end(), env.begin(), env.end());
    // Both arrays point into the strings of `args` and `envText`, so neither may change from here
    // until the spawn. Each ends with the null pointer that posix_spawnp needs.
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (auto& e : envText) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Appending lets the X server and the game share one log without overwriting each other. The
    // actions run in order, so standard error is joined to standard output once that already leads
    // to the log.
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    // A name without a slash is searched for on PATH. The error comes back as the result, not in
    // errno.
    int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

// Runs a command to its end; its standard output.
std::string Capture(const std::string& command) {
    // popen hands the command to a shell, so pipes and redirections in it work. A command that
    // cannot be started gives an empty string, as one that prints nothing does.
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[512];
        while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
        pclose(p);
    }
    return out;
}

// Asks the process to end, waits up to 50 x 100 ms = 5 s, then kills it; either way it is reaped.
// The guard matters because kill() takes 0 and negative numbers as groups of processes, and -1 as
// all it may signal.
void Stop(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    for (int i = 0; i < 50; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// A root-window dump of the X server (XWD, 24 or 32 bits a pixel), as 0xRRGGBB pixels.
struct Shot {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    // Pixels lie row by row from the top left. The place is not checked, so callers keep it inside
    // the shot, as Colours does by clipping.
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Fills `shot` and answers true when the dump has a supported layout and is complete; on false the
// shot is left untouched. A file that cannot be opened reads as empty and fails the first size
// check.
bool ReadXwd(const std::string& path, Shot& shot) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (d.size() < 100) return false;
    // Reads the header's 32-bit word number `i`, most significant byte first. The highest word
    // used is 19, in bytes 76 to 79, which the 100-byte check covers.
    auto u32 = [&](size_t i) {
        return static_cast<uint32_t>(d[i * 4]) << 24 | static_cast<uint32_t>(d[i * 4 + 1]) << 16 |
               static_cast<uint32_t>(d[i * 4 + 2]) << 8 | d[i * 4 + 3];
    };
    uint32_t headerSize = u32(0), format = u32(2), width = u32(4), height = u32(5), byteOrder = u32(7);
    uint32_t bitsPerPixel = u32(11), bytesPerLine = u32(12), redMask = u32(14), ncolors = u32(19);
    if (format != 2 || (bitsPerPixel != 32 && bitsPerPixel != 24) || width == 0 || height == 0) return false;
    // The pixels follow the header and a colour map of 12 bytes an entry. The size check below
    // keeps the row reads inside the file.
    size_t start = headerSize + static_cast<size_t>(ncolors) * 12;
    if (d.size() < start + static_cast<size_t>(bytesPerLine) * height) return false;
    shot.width = static_cast<int>(width);
    shot.height = static_cast<int>(height);
    shot.pixels.resize(static_cast<size_t>(width) * height);
    const size_t step = bitsPerPixel / 8;
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            // Rows are stepped by bytesPerLine, since a row may be padded beyond width * step.
            const unsigned char* p = &d[start + y * bytesPerLine + x * step];
            uint32_t v = 0;
            // Order 0 stores the least significant byte first, so the bytes are gathered from the
            // last: 33 22 11 00 gives 0x00112233.
            if (byteOrder == 0) {
                for (size_t b = step; b-- > 0;) v = v << 8 | p[b];
            } else {
                for (size_t b = 0; b < step; ++b) v = v << 8 | p[b];
            }
            // Red in the lowest byte means red and blue must change places: 0x332211 becomes
            // 0x112233. The mask in the next line drops a fourth byte.
            if (redMask == 0xff) v = (v & 0xff) << 16 | (v & 0xff00) | (v >> 16 & 0xff);
            shot.pixels[static_cast<size_t>(y) * width + x] = v & 0xffffff;
        }
    return true;
}

// Counts the different colours in a rectangle, looking at every second pixel both ways. The
// rectangle is clipped to the shot, and an empty one counts 0.
size_t Colours(const Shot& s, int x0, int y0, int w, int h) {
    std::set<uint32_t> seen;
    for (int y = std::max(0, y0); y < std::min(s.height, y0 + h); y += 2)
        for (int x = std::max(0, x0); x < std::min(s.width, x0 + w); x += 2) seen.insert(s.At(x, y));
    return seen.size();
}

// Writes the shot as PNG into $QP_WINDOW_SHOTS when that is set, to look at.
void Keep(const Shot& s, const std::string& name) {
    const char* dir = std::getenv("QP_WINDOW_SHOTS");
    if (!dir || !*dir) return;
    // This format holds a pixel as a 32-bit 0xRRGGBB number, the same as Shot, so rows can be
    // copied whole. They are copied singly because the surface's pitch may exceed width * 4.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, s.width, s.height, 32, SDL_PIXELFORMAT_RGB888);
    if (!surface) return;
    for (int y = 0; y < s.height; ++y)
        std::memcpy(static_cast<char*>(surface->pixels) + y * surface->pitch, &s.pixels[static_cast<size_t>(y) * s.width],
                    static_cast<size_t>(s.width) * 4);
    IMG_SavePNG(surface, (std::string(dir) + "/" + name).c_str());
    SDL_FreeSurface(surface);
}

// Owns the two child processes and a temporary folder for their log, the game's data and the
// screenshots. A test calls StartX before X or Screenshot, which need `display`.
class RealWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test processes running at the same time apart.
        dir = fs::temp_directory_path() / ("qp-window-" + std::to_string(getpid()));
        fs::create_directories(dir / "data");
        log = (dir / "log.txt").string();
    }
    void TearDown() override {
        // The game goes first, while its display still exists. The log is printed before the
        // folder holding it is removed, and only its last 6000 characters.
        Stop(game);
        Stop(xvfb);
        if (HasFailure()) {
            std::ifstream in(log);
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            std::printf("--- log of the X server and the game ---\n%s\n", text.substr(text.size() > 6000 ? text.size() - 6000 : 0).c_str());
        }
        // With an error code, a failed removal does not throw out of the teardown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // Starts Xvfb on a free display it picks itself; false when it cannot run.
    bool StartX() {
        if (!OnPath("Xvfb")) return false;
        int fds[2];
        if (pipe(fds) != 0) return false;
        // The server inherits the pipe's write end and writes its chosen display number there once
        // it is ready, so reading the number also waits for the start.
        xvfb = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1000x1500x24", "-nolisten", "tcp"}, {}, log);
        // With our copy of the write end closed, a server that dies early ends the read below
        // instead of leaving it blocked.
        close(fds[1]);
        if (xvfb <= 0) {
            close(fds[0]);
            return false;
        }
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) return false;
        display = ":" + number;
        return true;
    }

    // Runs a shell command against the test's display. In a pipeline the DISPLAY prefix reaches
    // the first command, the one that talks to the server.
    std::string X(const std::string& args) { return Capture("DISPLAY=" + display + " " + args + " 2>>" + log); }

    bool Screenshot(Shot& shot, const std::string& name) {
        std::string file = (dir / (name + ".xwd")).string();
        X("xwd -root -silent -out " + file);
        // The outcome is judged by the file: when xwd fails and writes none, ReadXwd answers
        // false.
        bool ok = ReadXwd(file, shot);
        if (ok) Keep(shot, name + ".png");
        return ok;
    }

    // Waits real time for the game's frames.
    static void Wait(double seconds) { std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<int>(seconds * 1000))); }

    fs::path dir;
    std::string log;
    std::string display;
    // Both ids are -1 while there is no process to stop, which Stop ignores.
    pid_t xvfb = -1;
    pid_t game = -1;
};

// The environment variable wins, then an existing release build, then this build's own binary. The
// last is returned unchecked; the test asserts that the path exists.
std::string GamePath() {
    if (const char* g = std::getenv("QP_WINDOW_GAME"); g && *g) return g;
    fs::path release = fs::path(QP_SOURCE_DIR) / "build/release/apps/quibblepot/quibblepot";
    if (fs::exists(release)) return release.string();
    return (fs::path(QP_BINARY_DIR) / "apps/quibblepot/quibblepot").string();
}

TEST_F(RealWindow, TheTitleTakesARealClickAndTheStoryItsNextButton) {
    // A machine without a virtual server skips the test, but one that has it and lacks the tools
    // fails.
    if (!StartX()) GTEST_SKIP() << "no virtual X server can run here";
    ASSERT_TRUE(OnPath("xdotool") && OnPath("xwd")) << "xdotool and xwd are needed (scripts/deps installs them)";
    const std::string path = GamePath();
    ASSERT_TRUE(fs::exists(path)) << path;
    game = Spawn({path, "--data-dir", (dir / "data").string()},
                 {"DISPLAY=" + display, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                  // A sanitized game (no release build yet) counts the system libraries' own leaks.
                  "ASAN_OPTIONS=detect_leaks=0"},
                 log);
    ASSERT_GT(game, 0);

    std::string window;
    // Polls about 10 s for a visible window. The trailing newline is cut off because the id is put
    // into the middle of later commands.
    for (int i = 0; i < 100 && window.empty(); ++i) {
        window = X("xdotool search --onlyvisible --name Quibblepot | head -n 1");
        while (!window.empty() && (window.back() == '\n' || window.back() == ' ')) window.pop_back();
        if (window.empty()) Wait(0.1);
    }
    ASSERT_FALSE(window.empty()) << "the game's window never showed";
    // A wide window: the portrait frame sits letterboxed in its middle.
    X("xdotool windowmove " + window + " 0 0 windowsize " + window + " 900 800");
    Wait(1);
    // The size and place are read back instead of assumed; the output has one NAME=value pair a
    // line.
    std::istringstream geometry(X("xdotool getwindowgeometry --shell " + window));
    int wx = 0, wy = 0, ww = 0, wh = 0;
    for (std::string line; std::getline(geometry, line);) {
        if (line.rfind("X=", 0) == 0) wx = std::stoi(line.substr(2));
        if (line.rfind("Y=", 0) == 0) wy = std::stoi(line.substr(2));
        if (line.rfind("WIDTH=", 0) == 0) ww = std::stoi(line.substr(6));
        if (line.rfind("HEIGHT=", 0) == 0) wh = std::stoi(line.substr(7));
    }
    ASSERT_GT(ww, 0);
    ASSERT_GT(wh, 0);
    // The 750 x 1334 frame is scaled to fit and centred. For a 900 x 800 window at 0,0 the scale
    // is min(1.2, 0.5997) = 0.5997, the frame is about 450 wide, and lx is about 225 with ly 0.
    const double scale = std::min(ww / 750.0, wh / 1334.0);
    const double lx = wx + (ww - 750 * scale) / 2, ly = wy + (wh - 1334 * scale) / 2;
    // A point of the frame (reference pixels, origin top left) on the screen.
    auto click = [&](double fx, double fy) {
        X("xdotool mousemove " + std::to_string(static_cast<int>(std::lround(lx + fx * scale))) + " " +
          std::to_string(static_cast<int>(std::lround(ly + fy * scale))) + " click 1");
    };

    // The title accepts the start tap after 3 s.
    Wait(4);
    Shot title;
    ASSERT_TRUE(Screenshot(title, "window-1-title"));
    const int fx0 = static_cast<int>(lx), fw = static_cast<int>(750 * scale), fy0 = static_cast<int>(ly),
              fh = static_cast<int>(1334 * scale);
    EXPECT_GT(Colours(title, fx0, fy0, fw, fh), 12u) << "the title does not show";
    // Outside the frame: the letterbox bars are one colour.
    EXPECT_LE(Colours(title, wx, wy, fx0 - wx - 2, wh), 2u);

    click(375, 500);
    Wait(4);
    Shot story;
    ASSERT_TRUE(Screenshot(story, "window-2-story"));
    EXPECT_GT(Colours(story, fx0, fy0, fw, fh), 12u) << "the story does not show";
    size_t changed = 0;
    // Compares every seventh pixel and asks that over a fifth of those differ, as a change of
    // scene would. On the 1000 x 1500 screen that is more than 42857 of about 214285.
    for (size_t i = 0; i < story.pixels.size(); i += 7) changed += story.pixels[i] != title.pixels[i];
    EXPECT_GT(changed, story.pixels.size() / 7 / 5) << "the click on the title led nowhere";

    // The story's next button (bottom right of the frame) moves the talk on.
    Wait(2);
    // A fresh shot, so that what changed during the wait is not credited to the click.
    Shot before;
    ASSERT_TRUE(Screenshot(before, "window-3-story"));
    // The offsets are from the frame's centre (375, 667), giving the point (615, 1274).
    click(375 + 240, 667 + 607);
    Wait(1.5);
    Shot after;
    ASSERT_TRUE(Screenshot(after, "window-4-story-next"));
    size_t moved = 0;
    // Each pixel is compared here, because new text may change just a small part of the screen.
    for (size_t i = 0; i < after.pixels.size(); ++i) moved += after.pixels[i] != before.pixels[i];
    EXPECT_GT(moved, 200u) << "the next button did not move the story on";

    // The quit request a window close makes (SDL turns the terminate signal into the same
    // quit event) ends the game cleanly, its store saved.
    kill(game, SIGTERM);
    int status = 0;
    bool ended = false;
    for (int i = 0; i < 100 && !ended; ++i) {
        ended = waitpid(game, &status, WNOHANG) == game;
        if (!ended) Wait(0.1);
    }
    ASSERT_TRUE(ended) << "the game did not end on the quit request";
    // The process is already reaped and its id may be reused, so the teardown must not signal it.
    // If the assertion above fails, the id stays and the teardown stops the game.
    game = -1;
    // A game ended by the signal itself would fail here: it has to leave by a normal exit with
    // code 0.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(fs::exists(dir / "data" / "xplayerprefs.sav"));
}

}  // namespace
