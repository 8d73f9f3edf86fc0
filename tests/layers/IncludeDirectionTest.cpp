/*
 * Reads the source files below src/ and fails when a quoted include breaks the layering rules.
 * Violation() decides on one pair of paths and returns the reason as text, or nothing when the
 * include is allowed. One test checks that function against a fixed table; the other feeds it each
 * include found on disk and reports all offenders together.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

// The include directions of src/: layers point down only (engine knows no platform and no
// game, platform knows no game), and the game's peer subsystems battle, screens and story
// meet only through common, the event bus and scene names; only game/scenes puts them together.

namespace {

namespace fs = std::filesystem;

// The first folder below `prefix` of a path under src ("game/battle/x/Y.h", "game/" -> "battle").
std::string FolderBelow(const std::string& path, const std::string& prefix) {
    // Empty when the path is outside the prefix or the file lies directly in it: "game/Y.h" has no
    // further slash after "game/", so it belongs to no part.
    if (path.rfind(prefix, 0) != 0) return "";
    auto rest = path.substr(prefix.size());
    auto slash = rest.find('/');
    return slash == std::string::npos ? "" : rest.substr(0, slash);
}

bool IsPeer(const std::string& folder) { return folder == "battle" || folder == "screens" || folder == "story"; }

// Why a file (path under src) may not include a project header (path under src); nothing when it may.
std::optional<std::string> Violation(const std::string& from, const std::string& included) {
    // Without a slash, find() gives npos and the whole name becomes the layer. A header such as
    // "Y.h" therefore matches no layer and is allowed by the check three steps below.
    const std::string fromLayer = from.substr(0, from.find('/'));
    const std::string toLayer = included.substr(0, included.find('/'));
    if (fromLayer == "engine" && (toLayer == "platform" || toLayer == "game")) return "the engine knows no " + toLayer;
    if (fromLayer == "platform" && toLayer == "game") return "the platform knows no game";
    // Whatever is left with an end outside game is allowed, such as game including platform or
    // platform including engine. From here on both paths are in game.
    if (fromLayer != "game" || toLayer != "game") return std::nullopt;

    const std::string fromPart = FolderBelow(from, "game/");
    const std::string toPart = FolderBelow(included, "game/");
    // Must come before the next check, or the scene builders could not include one another.
    if (fromPart == toPart || fromPart == "scenes") return std::nullopt;
    if (toPart == "scenes") return "only the application includes the scene builders";
    if (IsPeer(toPart)) {
        // A peer including another peer gets the sideways message; other parts, such as common
        // including battle, are reported as lying below. Includes of non-peer parts fall through
        // and are allowed.
        if (IsPeer(fromPart)) return fromPart + " and " + toPart + " are peers: they meet through common";
        return fromPart + " lies below " + toPart;
    }
    return std::nullopt;
}

TEST(IncludeDirection, RulesTellLayersAndPeersApart) {
    struct Case {
        const char* from;
        const char* included;
        bool allowed;
    };
    const Case cases[] = {
        {"engine/ui/Image.h", "engine/graphics/Rect.h", true},
        {"engine/ui/Image.h", "platform/save/SaveFile.h", false},
        {"engine/render/RenderSystem.cpp", "game/common/state/Main.h", false},
        {"platform/share/JpegEncoder.cpp", "engine/sdl/SdlLibraries.h", true},
        {"platform/ads/DesktopAdPlugin.cpp", "game/framework/GameAdManager.h", false},
        {"game/common/state/Main.cpp", "platform/save/SaveFile.h", true},
        {"game/battle/popups/PopTutorial.cpp", "game/common/state/SaveDataManager.h", true},
        {"game/battle/director/BattleManager.cpp", "game/framework/GameEventMgr.h", true},
        {"game/battle/director/BattleManager.cpp", "game/battle/board/Board.h", true},
        {"game/battle/director/BattleManager.cpp", "game/story/player/StoryPlayer.h", false},
        {"game/screens/worldmap/WorldMap.cpp", "game/battle/director/BattleManager.h", false},
        {"game/story/talk/Talk.cpp", "game/screens/title/Title.h", false},
        {"game/common/scene/FadeManager.cpp", "game/battle/PopTutorial.h", false},
        {"game/screens/title/Title.cpp", "game/scenes/GameScenes.h", false},
        {"game/scenes/TitleScene.cpp", "game/screens/title/Title.h", true},
        {"game/scenes/BattleScene.cpp", "game/battle/director/BattleManager.h", true},
    };
    for (const auto& c : cases) {
        auto why = Violation(c.from, c.included);
        // The reason is added to the failure message, so a wrongly refused pair shows which rule
        // refused it.
        EXPECT_EQ(!why.has_value(), c.allowed) << c.from << " including " << c.included << (why ? ": " + *why : "");
    }
}

TEST(IncludeDirection, EverySourceFileIncludesOnlyDownwardsAndNoPeer) {
    const fs::path src = fs::path(QP_SOURCE_DIR) / "src";
    // Stops here if the folder is absent, since the directory iterator below would throw.
    ASSERT_TRUE(fs::is_directory(src)) << src;
    // Matches quoted includes and leaves angle brackets alone. A line commented out with // does
    // not match, because only blanks may precede the #. The raw string needs its own delimiter, as
    // the pattern contains a bracket followed by a quote, which would end a plain one.
    const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<std::string> found;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        ++files;
        // generic_string() gives forward slashes on each platform, and Violation() splits on
        // those.
        const std::string from = fs::relative(entry.path(), src).generic_string();
        std::ifstream in(entry.path());
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            if (auto why = Violation(from, m[1].str()))
                found.push_back(from + ":" + std::to_string(number) + " includes " + m[1].str() + " (" + *why + ")");
        }
    }
    // Guards against an empty pass: with a wrong folder or filter nothing would be scanned and no
    // offender found.
    EXPECT_GT(files, 100);
    std::string report;
    for (const auto& f : found) report += f + "\n";
    EXPECT_TRUE(found.empty()) << report;
}

}  // namespace
