/*
 * Reads JSON in one forward pass by recursive descent. A Reader keeps a cursor into the text:
 * Document starts it, Value picks a method by the next character, and Object and Array call Value
 * again for what they contain. On success each leaves the cursor just past what it read. A false
 * from one of them ends the whole read, with cursor and output left part-way, so a Reader serves
 * one text and is not resumed. Objects collect their members in lists owned by the Reader before
 * the output object is built.
 */
#include "engine/core/JsonReader.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/JsonUtility.h"

namespace engine {
namespace {

// Bounds the recursion, and with it the stack used. The outermost container has depth 1, so 200
// nested containers pass and the 201st is refused.
constexpr int kMaxDepth = 200;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool InRange(unsigned char c, unsigned char low, unsigned char high) { return c >= low && c <= high; }

// The length of the well-formed UTF-8 sequence of two to four bytes at `p`, 0 if there is none
// (overlong forms, surrogates and code points past U+10FFFF are not well formed).
size_t Utf8Length(const char* p, const char* end) {
    // Plain char may be signed, which would make bytes from 0x80 up compare as negative. The
    // caller must make sure p is before end, as the first byte is read without a check.
    const auto at = [&](size_t i) { return static_cast<unsigned char>(p[i]); };
    const size_t left = static_cast<size_t>(end - p);
    const unsigned char c = at(0);
    // Tests the length before touching the following bytes, so a sequence cut off by the end of
    // the text is refused without reading past it.
    auto tail = [&](size_t n) {
        if (left < n) return false;
        for (size_t i = 1; i < n; ++i)
            if (!InRange(at(i), 0x80, 0xBF)) return false;
        return true;
    };
    // Lead bytes C0 and C1 could only start overlong forms of ASCII, so the range begins at C2.
    if (InRange(c, 0xC2, 0xDF)) return tail(2) ? 2 : 0;
    // A second byte below A0 would encode something under U+0800, which fits in two bytes. F0 has
    // the same kind of lower limit below.
    if (c == 0xE0) return left >= 3 && InRange(at(1), 0xA0, 0xBF) && tail(3) ? 3 : 0;
    if (InRange(c, 0xE1, 0xEC) || c == 0xEE || c == 0xEF) return tail(3) ? 3 : 0;
    // ED followed by A0 or more would land in the surrogates, which start at U+D800.
    if (c == 0xED) return left >= 3 && InRange(at(1), 0x80, 0x9F) && tail(3) ? 3 : 0;
    if (c == 0xF0) return left >= 4 && InRange(at(1), 0x90, 0xBF) && tail(4) ? 4 : 0;
    if (InRange(c, 0xF1, 0xF3)) return tail(4) ? 4 : 0;
    // F4 90 would already be U+110000, one past the last code point.
    if (c == 0xF4) return left >= 4 && InRange(at(1), 0x80, 0x8F) && tail(4) ? 4 : 0;
    return 0;
}

// Points into the caller's text without copying it, so the text must outlive the Reader. That text
// need not end in a null, so the cursor is compared with the end before it is read.
template <typename BasicJson>
class Reader {
public:
    explicit Reader(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

    bool Document(BasicJson& out) {
        // A leading byte-order mark (or what starts like one) is left to the library's handling.
        if (p_ != end_ && static_cast<unsigned char>(*p_) == 0xEF) return false;
        SkipSpace();
        if (!Value(out, 0)) return false;
        SkipSpace();
        // Anything but space after the value refuses the text: "1 2" reads 1 and then fails here.
        return p_ == end_;
    }

private:
    struct Member {
        std::string key;
        uint64_t hash = 0;  // of the key, so that looking for a repeated key seldom compares texts
        BasicJson value;
    };

    const char* p_;
    const char* end_;
    std::deque<std::vector<Member>> pool_;  // by depth; a deque keeps outer lists in place

    void SkipSpace() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }

    // The depth passed in is the number of containers already open around this value.
    bool Value(BasicJson& out, int depth) {
        if (p_ == end_) return false;
        switch (*p_) {
            case '{': return Object(out, depth + 1);
            case '[': return Array(out, depth + 1);
            case '"': {
                std::string s;
                if (!String(s)) return false;
                out = std::move(s);
                return true;
            }
            case 't':
                if (!Literal("true", 4)) return false;
                out = true;
                return true;
            case 'f':
                if (!Literal("false", 5)) return false;
                out = false;
                return true;
            case 'n':
                if (!Literal("null", 4)) return false;
                out = nullptr;
                return true;
            default: return Number(out);
        }
    }

    // Does not look at what follows the word: in "truex" the word matches, and the caller then
    // fails on the x.
    bool Literal(const char* word, size_t n) {
        if (static_cast<size_t>(end_ - p_) < n || std::memcmp(p_, word, n) != 0) return false;
        p_ += n;
        return true;
    }

    bool Object(BasicJson& out, int depth) {
        if (depth > kMaxDepth) return false;
        ++p_;
        out = BasicJson(BasicJson::value_t::object);
        SkipSpace();
        if (p_ != end_ && *p_ == '}') {
            ++p_;
            return true;
        }
        // Members are gathered first (in a list kept per depth, so its room is reused) and moved
        // in at the end: the ordered object is a vector whose keys are const, so growing it in
        // place would copy every value read so far.
        while (pool_.size() <= static_cast<size_t>(depth)) pool_.emplace_back();
        // This reference is held across the nested Value calls. Deeper objects use other lists,
        // and objects at the same depth are read one after another, so none disturbs a list still
        // in use.
        std::vector<Member>& members = pool_[static_cast<size_t>(depth)];
        members.clear();
        for (;;) {
            // Stays valid while its value is read, because this list grows only on the next pass
            // of the loop.
            Member& m = members.emplace_back();
            // Also refuses a trailing comma: after the comma in {"a":1,} a quote is required, not
            // a brace.
            if (p_ == end_ || *p_ != '"' || !String(m.key)) return false;
            // Unsigned arithmetic wraps, so overflow is harmless here. Equal keys have equal
            // hashes; different keys that share one are told apart by the text comparison below.
            m.hash = 1469598103934665603ull;
            for (unsigned char c : m.key) m.hash = (m.hash ^ c) * 1099511628211ull;
            SkipSpace();
            if (p_ == end_ || *p_ != ':') return false;
            ++p_;
            SkipSpace();
            if (!Value(m.value, depth)) return false;
            SkipSpace();
            if (p_ == end_) return false;
            if (*p_ == '}') {
                ++p_;
                break;
            }
            if (*p_ != ',') return false;
            ++p_;
            SkipSpace();
        }
        // As the library does: a repeated key keeps its first place and takes the later value.
        size_t kept = 0;
        // Compacts the list in place: the first `kept` entries are the distinct keys so far, and
        // `first == kept` means no match. Keys a, b, a with values 1, 2, 3 end as a = 3, b = 2 and
        // kept = 2. Each member is checked against the kept ones, so the work can grow with the
        // square of their number.
        for (size_t i = 0; i < members.size(); ++i) {
            size_t first = kept;
            for (size_t k = 0; k < kept; ++k) {
                if (members[k].hash == members[i].hash && members[k].key == members[i].key) {
                    first = k;
                    break;
                }
            }
            if (first < kept) {
                members[first].value = std::move(members[i].value);
            } else {
                // Skipped when source and target are the same entry, since moving a string onto
                // itself may lose its text.
                if (kept != i) members[kept] = std::move(members[i]);
                ++kept;
            }
        }
        auto& object = out.template get_ref<typename BasicJson::object_t&>();
        // Tells the two object types apart: the ordered one is a vector and has reserve, while
        // std::map has not.
        constexpr bool kOrdered = requires { object.reserve(size_t{1}); };
        if constexpr (kOrdered) object.reserve(kept);
        for (size_t i = 0; i < kept; ++i) {
            if constexpr (kOrdered) {
                // Appends without searching for the key, which is right only because repeats were
                // merged above.
                object.emplace_back(std::move(members[i].key), std::move(members[i].value));
            } else {
                // The end hint saves a search when keys arrive in ascending order; otherwise the
                // map still finds the right place.
                object.emplace_hint(object.end(), std::move(members[i].key), std::move(members[i].value));
            }
        }
        // Destroys the moved-from members but keeps the list's capacity for the next object at
        // this depth.
        members.clear();
        return true;
    }

    bool Array(BasicJson& out, int depth) {
        if (depth > kMaxDepth) return false;
        ++p_;
        out = BasicJson(BasicJson::value_t::array);
        auto& items = out.template get_ref<typename BasicJson::array_t&>();
        SkipSpace();
        // An empty array needs its own test, because the loop below demands a value straight away.
        // That also refuses "[1,]".
        if (p_ != end_ && *p_ == ']') {
            ++p_;
            return true;
        }
        for (;;) {
            // Elements are read in place, unlike object members: they have no const key, so a
            // growing array can move them. The reference from back() holds because the array does
            // not grow until this value is done.
            items.emplace_back();
            if (!Value(items.back(), depth)) return false;
            SkipSpace();
            if (p_ == end_) return false;
            if (*p_ == ']') {
                ++p_;
                return true;
            }
            if (*p_ != ',') return false;
            ++p_;
            SkipSpace();
        }
    }

    // At the opening quote; reads up to and past the closing one.
    bool String(std::string& s) {
        s.clear();
        ++p_;
        // Start of the bytes not yet copied. They are appended in one piece at an escape or the
        // closing quote: for ab\ncd, "ab" is copied, then a newline, then "cd".
        const char* run = p_;
        for (;;) {
            if (p_ == end_) return false;
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                s.append(run, p_);
                ++p_;
                return true;
            }
            if (c == '\\') {
                s.append(run, p_);
                if (++p_ == end_) return false;
                switch (*p_) {
                    case '"': s += '"'; break;
                    case '\\': s += '\\'; break;
                    case '/': s += '/'; break;
                    case 'b': s += '\b'; break;
                    case 'f': s += '\f'; break;
                    case 'n': s += '\n'; break;
                    case 'r': s += '\r'; break;
                    case 't': s += '\t'; break;
                    default: return false;  // \u and anything else: the library's reading
                }
                run = ++p_;
                continue;
            }
            // JSON requires control characters inside strings to be escaped, so a raw newline or
            // tab is refused.
            if (c < 0x20) return false;
            if (c < 0x80) {
                ++p_;
                continue;
            }
            // The bytes are only checked here; they stay in the current run and are copied with
            // it.
            const size_t n = Utf8Length(p_, end_);
            if (n == 0) return false;
            p_ += n;
        }
    }

    // Value sends every character it does not recognise here, so this is also where stray text is
    // refused.
    bool Number(BasicJson& out) {
        const char* start = p_;
        const bool negative = *p_ == '-';
        if (negative) ++p_;
        if (p_ == end_) return false;
        // A leading zero stands alone: "012" reads as 0, and the caller then fails on the 1.
        if (*p_ == '0') {
            ++p_;
        } else if (*p_ >= '1' && *p_ <= '9') {
            while (p_ != end_ && IsDigit(*p_)) ++p_;
        } else {
            return false;
        }
        bool whole = true;
        if (p_ != end_ && *p_ == '.') {
            whole = false;
            if (++p_ == end_ || !IsDigit(*p_)) return false;
            while (p_ != end_ && IsDigit(*p_)) ++p_;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            whole = false;
            if (++p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ == end_ || !IsDigit(*p_)) return false;
            while (p_ != end_ && IsDigit(*p_)) ++p_;
        }
        const size_t length = static_cast<size_t>(p_ - start);
        const size_t digits = length - (negative ? 1 : 0);
        // Eighteen digits stay well inside a signed 64-bit number, so neither the sum nor the
        // negation can overflow. "-0" takes this path too and becomes a signed 0.
        if (whole && digits <= 18) {
            // Below 10^18: strtoll and strtoull would give just this.
            uint64_t v = 0;
            for (const char* d = start + (negative ? 1 : 0); d != p_; ++d) v = v * 10 + static_cast<uint64_t>(*d - '0');
            if (negative) out = -static_cast<typename BasicJson::number_integer_t>(v);
            else out = static_cast<typename BasicJson::number_unsigned_t>(v);
            return true;
        }
        // The C conversions need a terminating null, which the text may lack. Tokens of up to 63
        // characters are copied to the stack, longer ones to the heap.
        char small[64];
        std::string large;
        const char* token = small;
        if (length < sizeof small) {
            std::memcpy(small, start, length);
            small[length] = '\0';
        } else {
            large.assign(start, length);
            token = large.c_str();
        }
        char* stop = nullptr;
        // The library's conversions: whole numbers as 64-bit when they fit, else a double.
        if (whole) {
            // The conversions set errno on overflow but do not clear it on success, so an old
            // value would look like a failure. 18446744073709551615 stays unsigned; one more sets
            // errno and falls through to the double below.
            errno = 0;
            if (negative) {
                const long long v = std::strtoll(token, &stop, 10);
                if (errno == 0 && stop == token + length) {
                    out = static_cast<typename BasicJson::number_integer_t>(v);
                    return true;
                }
            } else {
                const unsigned long long v = std::strtoull(token, &stop, 10);
                if (errno == 0 && stop == token + length) {
                    out = static_cast<typename BasicJson::number_unsigned_t>(v);
                    return true;
                }
            }
        }
        // The library reads the point as the locale's; any other locale stops strtod early here
        // and the text is left to the library.
        const double d = std::strtod(token, &stop);
        // Refuses values too large for a double, such as 1e999, which strtod turns into infinity.
        if (stop != token + length || !std::isfinite(d)) return false;
        out = static_cast<typename BasicJson::number_float_t>(d);
        return true;
    }
};

}  // namespace

template <typename BasicJson>
bool JsonReader::TryParse(std::string_view text, BasicJson& out) {
    return Reader<BasicJson>(text).Document(out);
}

// The template's body is visible only in this source file, so a further JSON type needs its own
// line here or its callers will not link.
template bool JsonReader::TryParse<Json>(std::string_view, Json&);
template bool JsonReader::TryParse<nlohmann::json>(std::string_view, nlohmann::json&);

}  // namespace engine
