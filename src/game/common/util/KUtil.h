#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Vector.h"

// Random numbers, percentage tests, weighted picks, small arithmetic, platform tests and the
// developer's outside pages.
class KUtil {
public:
    // Whole number from min (included) to max (excluded).
    static int GetRandom(int min, int max);
    // Float from min to max, both included.
    static float GetFloatRandom(float min, float max);
    // True with a chance of `per` percent; 100 is always true, 0 never.
    static bool isRandom(int per);
    // Index i with probability weight[i] / sum of weights; 0 when every weight is 0 or there are none.
    static uint8_t ArrayGetRandom(const std::vector<uint8_t>& randoms);
    static int ArrayGetRandom(const std::vector<int>& randoms);

    static float Abs(float a, float b);
    static engine::Vector2 Abs(engine::Vector2 a, engine::Vector2 b);
    static engine::Vector2 Abs2D(engine::Vector3 a, engine::Vector3 b);
    // a² + b²; no root is taken, callers compare with squared distances.
    static float Sqrt(float a, float b);
    // Thousands separated by commas: 1234567 -> "1,234,567".
    static std::string NumberFormatComma(int64_t setNumber);

    static bool isAndroid();
    static bool isiPhone();
    static bool isMobile();
    static bool isWindows();
    static bool isWindowsEditor();
    // A Windows or macOS player or editor.
    static bool isPC();

    // Outside pages; their addresses are the settings "twitterUrl", "formUrl" and "patronUrl".
    static void OpenTwitter();
    static void OpenForm();
    static void OpenPatron();
};
