#pragma once
#include <string_view>

// Letter case folded by Unicode's simple case folding (one code point to one code point), so
// that texts differing only in letter case compare equal: "Ärger" and "äRGER", "ΣΟΦΙΑ" and
// "σοφια". Covers Latin (Basic, Latin-1, Extended-A and -B, Extended Additional), Greek,
// Cyrillic, Armenian, the letterlike signs that fold to letters, Roman numerals, circled
// letters and fullwidth Latin. Full foldings that change the number of code points ("ß" and
// "ss") are not applied.
class CaseFolding {
public:
    // The folded form of one code point; the code point itself when it has none.
    static char32_t Fold(char32_t c);

    // Whether two UTF-8 texts are equal once folded. A byte that does not begin a valid UTF-8
    // sequence compares as itself, equal only to the same byte.
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
};
