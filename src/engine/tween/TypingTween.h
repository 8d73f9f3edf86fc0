#pragma once
#include <string>
#include <vector>

#include "engine/tween/ITextTweenTarget.h"
#include "engine/tween/TweenCore.h"

namespace engine {

// Types a text into a text widget, evenly by UTF-16 units (a character outside the basic
// plane counts two and appears whole). Every character not yet typed shows as `placeholder`,
// so a line keeps its width. With rich text, markup tags (<...>) take no typing time and appear
// whole as soon as the text before them is typed. The end shows exactly the full text.
class TypingTween : public TweenCore {
public:
    ITextTweenTarget* textTarget = nullptr;
    std::string text;
    std::string placeholder;
    bool richText = true;

    // UTF-16 units of the visible text (tags excluded when `richText`).
    static size_t CountUnits(const std::string& text, bool richText);
    // The text shown after `typedUnits` UTF-16 units have been typed.
    static std::string Shown(const std::string& text, size_t typedUnits, const std::string& placeholder, bool richText);

protected:
    void Startup() override;
    void ApplyProgress(float e) override;

private:
    size_t units_ = 0;
    size_t shown_ = static_cast<size_t>(-1);
};

}  // namespace engine
