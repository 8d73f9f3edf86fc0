/*
 * Reads the battlefield layout from JSON over a set of built-in defaults. Load fetches the text
 * and passes it through a cache to Read, while Parse calls Read directly. The small readers share
 * one contract: a missing key succeeds and leaves the value alone, and a malformed one fails with
 * a reason. Read accepts a layout as a whole or not at all, so one bad key brings back every
 * default.
 */
#include "game/battle/director/BattleLayout.h"

#include <optional>
#include <utility>

#include "engine/core/Files.h"
#include "engine/core/JsonUtility.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/common/util/LastGoodReading.h"

namespace {

using engine::Json;

// Reads [x, y] or [x, y, z] into `out` when the key holds numbers; false when the key is there
// but malformed.
bool ReadVector(const Json& j, const char* key, engine::Vector3& out, std::string& error) {
    auto it = j.find(key);
    // A missing key counts as success, which is how the caller's default survives.
    if (it == j.end()) return true;
    if (!it->is_array() || it->size() < 2 || it->size() > 3) {
        error = std::string("\"") + key + "\" is not [x, y] or [x, y, z]";
        return false;
    }
    // All the elements are checked before any is written, so a failure leaves the output
    // untouched.
    for (const auto& v : *it)
        if (!v.is_number()) {
            error = std::string("\"") + key + "\" holds a value that is not a number";
            return false;
        }
    out.x = (*it)[0].get<float>();
    out.y = (*it)[1].get<float>();
    // With two numbers z keeps its earlier value: a camera given as [1, 2] stays at z -10.
    if (it->size() == 3) out.z = (*it)[2].get<float>();
    return true;
}

bool ReadVector2(const Json& j, const char* key, engine::Vector2& out, std::string& error) {
    // Starting from the current value keeps the default when the key is missing. A third number is
    // accepted and dropped.
    engine::Vector3 v(out.x, out.y, 0);
    if (!ReadVector(j, key, v, error)) return false;
    out = engine::Vector2(v.x, v.y);
    return true;
}

bool ReadFloat(const Json& j, const char* key, float& out, std::string& error) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_number()) {
        error = std::string("\"") + key + "\" is not a number";
        return false;
    }
    out = it->get<float>();
    return true;
}

}  // namespace

BattleLayout BattleLayout::Parse(std::string_view text, const std::string& what) {
    bool ok = false;
    return Read(text, what, ok);
}

BattleLayout BattleLayout::Read(std::string_view text, const std::string& what, bool& read) {
    read = false;
    BattleLayout defaults;
    Json j;
    std::string error;
    if (!engine::JsonUtility::Parse(text, j, &error) || !j.is_object()) {
        // Valid JSON such as an array parses without an error text, so the reason is supplied
        // here.
        if (error.empty()) error = "not a JSON object";
        engine::Log::Error("BattleLayout: cannot read " + what + ": " + error + "; using the built-in layout");
        return defaults;
    }
    // Values go into a separate object, since a failure halfway leaves it partly filled and the
    // untouched defaults are returned instead.
    BattleLayout l;
    // The chain stops at the first failing key, so the logged error names that key.
    const bool ok = ReadVector(j, "cameraPos", l.cameraPos, error) && ReadFloat(j, "cameraSize", l.cameraSize, error) &&
                    ReadFloat(j, "rigStartX", l.rigStartX, error) && ReadFloat(j, "PlayerGoal", l.playerGoalX, error) &&
                    ReadFloat(j, "EnemyGoal", l.enemyGoalX, error) && ReadFloat(j, "goalY", l.goalY, error) &&
                    ReadVector(j, "MaouPos", l.maouPos, error) && ReadVector(j, "PotPos", l.potPos, error) &&
                    ReadVector(j, "bell", l.bellPos, error) &&
                    ReadVector(j, "CharactaesPlayer", l.charactersPlayerPos, error) &&
                    ReadVector(j, "CharactaesEnemy", l.charactersEnemyPos, error) &&
                    ReadVector(j, "Effects", l.effectsPos, error) &&
                    ReadVector(j, "BattleCanvas", l.battleCanvasPos, error) &&
                    ReadFloat(j, "groundTop", l.groundTop, error) && ReadFloat(j, "groundBottom", l.groundBottom, error) &&
                    ReadFloat(j, "groundLeft", l.groundLeft, error) && ReadFloat(j, "groundRight", l.groundRight, error) &&
                    ReadVector2(j, "minimapPlayerEnd", l.minimapPlayerEnd, error) &&
                    ReadVector2(j, "minimapEnemyEnd", l.minimapEnemyEnd, error);
    // Written as a negated comparison so that a NaN is refused along with zero and negative sizes.
    if (!ok || !(l.cameraSize > 0)) {
        if (ok) error = "\"cameraSize\" must be above 0";
        engine::Log::Error("BattleLayout: cannot read " + what + ": " + error + "; using the built-in layout");
        return defaults;
    }
    read = true;
    return l;
}

BattleLayout BattleLayout::Load() {
    const std::string path = engine::Resources::AssetPath(kFile);
    std::optional<std::string> text = engine::Files::ReadText(path);
    if (!text) {
        engine::Log::Error(std::string("BattleLayout: cannot read ") + kFile + ": the file is missing; using the built-in layout");
        return BattleLayout{};
    }
    // Every battle reads the file; the same text as the last one read well gives its layout again.
    static LastGoodReading<BattleLayout> last;
    // The flag filled in by Read tells the cache whether this layout came from good text or is
    // only the fallback.
    return last.Get(std::move(*text), [](const std::string& t, bool& ok) { return Read(t, kFile, ok); });
}
