#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/kit/json/JSONValue.h"

namespace aak {

// A streaming JSON writer with a scope stack and optional indentation. Nesting mistakes raise
// JSONException ("Nesting problem", "Nesting problem: multiple top-level roots",
// "Names must be non-null").
class JSONStringer {
public:
    enum class Scope { EMPTY_ARRAY = 0, NONEMPTY_ARRAY = 1, EMPTY_OBJECT = 2, DANGLING_KEY = 3, NONEMPTY_OBJECT = 4, NULL_ = 5 };

    JSONStringer() = default;
    // Each nesting level is indented by that many spaces after a line break.
    explicit JSONStringer(int indentSpaces);

    JSONStringer& array();
    JSONStringer& endArray();
    JSONStringer& object();
    JSONStringer& endObject();
    JSONStringer& key(const std::string& name);
    JSONStringer& key(const char* name);

    JSONStringer& value(const JSONValue& value);
    JSONStringer& value(const std::string& text) { return value(JSONValue(text)); }
    JSONStringer& value(const char* text) { return value(text ? JSONValue(text) : JSONValue()); }
    JSONStringer& value(bool b);
    JSONStringer& value(int32_t n) { return value(static_cast<int64_t>(n)); }
    JSONStringer& value(int64_t n);
    JSONStringer& value(float n);
    JSONStringer& value(double n);

    // The text written so far; none when nothing was written.
    std::optional<std::string> toString() const;
    std::optional<std::string> ToString() const { return toString(); }

private:
    JSONStringer& open(Scope empty, const char* bracket);
    JSONStringer& close(Scope empty, Scope nonempty, const char* bracket);
    Scope peek() const;
    void replaceTop(Scope scope);
    void newline();
    void beforeKey();
    void beforeValue();
    void string(const std::string& text);

    std::string out;
    std::vector<Scope> stack;
    std::optional<std::string> indent;
};

}  // namespace aak
