#pragma once
#include <string>
#include <utility>

// A file's reading kept with the text it came from: while the text read again is the same, the
// kept result is given back instead of reading it once more. Only a good reading is kept, so a
// broken text is read (and reported) every time.
template <typename T>
class LastGoodReading {
public:
    // `read(text, ok)` gives the result and sets `ok` when the text was read well.
    template <typename Read>
    T Get(std::string text, Read&& read) {
        if (known_ && text == text_) return value_;
        bool ok = false;
        T value = read(text, ok);
        known_ = ok;
        if (ok) {
            text_ = std::move(text);
            value_ = value;
        }
        return value;
    }

private:
    std::string text_;
    T value_{};
    bool known_ = false;
};
