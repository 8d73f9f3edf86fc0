/*
 * Wraps the engine's random source, settings and URL opening in small stateless helpers. Both
 * ArrayGetRandom overloads draw through WeightedPick and turn its -1 into index 0. The platform
 * tests read the current setting on each call, and the page openers share OpenSetting.
 */
#include "game/common/util/KUtil.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"

using engine::RuntimePlatform;

namespace {

RuntimePlatform Platform() { return engine::Settings::Get().platform; }

// Draws one entry of the pool in which index i appears weights[i] times; -1 for an empty pool.
template <typename W>
int64_t WeightedPick(const std::vector<W>& weights) {
    // Summed in 64 bits, so large int weights don't overflow. Negative weights count as 0, here
    // and in the walk below.
    int64_t total = 0;
    for (W w : weights)
        if (w > 0) total += w;
    if (total <= 0) return -1;
    // The pool can exceed an int only with absurd weights; draw within what Range can express.
    int64_t drawn = engine::Random::Range(0, static_cast<int>(std::min<int64_t>(total, INT32_MAX)));
    // Walks the weights until the draw falls inside one. With {0, 3, 1} and a draw of 3, index 1
    // takes off 3 and leaves 0, which is below 1, so index 2 is picked.
    for (size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] <= 0) continue;
        if (drawn < weights[i]) return static_cast<int64_t>(i);
        drawn -= weights[i];
    }
    return static_cast<int64_t>(weights.size()) - 1;
}

void OpenSetting(const char* key) {
    std::string url = engine::Settings::Get().Value(key);
    // An empty address is logged and nothing is opened.
    if (url.empty()) {
        engine::Log::Warning(std::string("KUtil: no address is set for ") + key);
        return;
    }
    engine::Application::OpenURL(url);
}

}  // namespace

int KUtil::GetRandom(int min, int max) { return engine::Random::Range(min, max); }

float KUtil::GetFloatRandom(float min, float max) { return engine::Random::Range(min, max); }

// A draw of exactly 1 would fail 100 < 100, so 100 percent is tested on its own.
bool KUtil::isRandom(int per) { return per == 100 || engine::Random::value() * 100.0f < static_cast<float>(per); }

uint8_t KUtil::ArrayGetRandom(const std::vector<uint8_t>& randoms) {
    int64_t i = WeightedPick(randoms);
    // The index must fit in a byte, so the list may hold at most 256 weights.
    return i < 0 ? 0 : static_cast<uint8_t>(i);
}

int KUtil::ArrayGetRandom(const std::vector<int>& randoms) {
    int64_t i = WeightedPick(randoms);
    return i < 0 ? 0 : static_cast<int>(i);
}

float KUtil::Abs(float a, float b) { return std::fabs(a - b); }

engine::Vector2 KUtil::Abs(engine::Vector2 a, engine::Vector2 b) { return {std::fabs(a.x - b.x), std::fabs(a.y - b.y)}; }

engine::Vector2 KUtil::Abs2D(engine::Vector3 a, engine::Vector3 b) { return {std::fabs(a.x - b.x), std::fabs(a.y - b.y)}; }

float KUtil::Sqrt(float a, float b) { return a * a + b * b; }

std::string KUtil::NumberFormatComma(int64_t setNumber) {
    // Adding 1 before negating keeps the lowest int64_t in range, as its plain negation would
    // overflow. For -5 this gives 4 + 1 = 5.
    std::string digits = std::to_string(setNumber < 0 ? -(setNumber + 1) + 1ULL : static_cast<uint64_t>(setNumber));
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: in 1234 that is at i = 1.
        // The i > 0 test keeps 123 from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return setNumber < 0 ? "-" + out : out;
}

bool KUtil::isAndroid() { return Platform() == RuntimePlatform::Android; }
bool KUtil::isiPhone() { return Platform() == RuntimePlatform::IPhonePlayer; }
bool KUtil::isMobile() { return isAndroid() || isiPhone(); }
// True for the player only; the editor has its own test, and isPC accepts both.
bool KUtil::isWindows() { return Platform() == RuntimePlatform::WindowsPlayer; }
bool KUtil::isWindowsEditor() { return Platform() == RuntimePlatform::WindowsEditor; }

bool KUtil::isPC() {
    switch (Platform()) {
        case RuntimePlatform::WindowsPlayer:
        case RuntimePlatform::OSXPlayer:
        case RuntimePlatform::WindowsEditor:
        case RuntimePlatform::OSXEditor: return true;
        default: return false;
    }
}

void KUtil::OpenTwitter() { OpenSetting("twitterUrl"); }
void KUtil::OpenForm() { OpenSetting("formUrl"); }
void KUtil::OpenPatron() { OpenSetting("patronUrl"); }
