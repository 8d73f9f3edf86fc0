/*
 * Builds JSON text in one string while a stack of scopes records what is open and what may come
 * next. Opening brackets and values pass through beforeValue and keys through beforeKey; these
 * check the top scope, write the comma, colon or line break that is due, and move the scope on.
 * Every value overload needs an open scope, so a root has to start with array() or object(). A
 * call that does not fit the top scope raises JSONException.
 */
#include "game/kit/json/JSONStringer.h"

#include "game/kit/json/JSONArray.h"
#include "game/kit/json/JSONException.h"
#include "game/kit/json/JSONObject.h"
#include "game/kit/json/JsonHelper.h"
#include "game/kit/json/JsonQuoting.h"

namespace aak {

// A negative count becomes 0. Even then indent holds a value, so JSONStringer(0) breaks lines
// without indenting them, while the default constructor leaves indent unset and writes no line
// breaks.
JSONStringer::JSONStringer(int indentSpaces) {
    std::string spaces(static_cast<size_t>(indentSpaces > 0 ? indentSpaces : 0), '\0');
    JsonHelper::ArrayFill(spaces, ' ');
    indent = spaces;
}

JSONStringer& JSONStringer::array() { return open(Scope::EMPTY_ARRAY, "["); }
JSONStringer& JSONStringer::endArray() { return close(Scope::EMPTY_ARRAY, Scope::NONEMPTY_ARRAY, "]"); }
JSONStringer& JSONStringer::object() { return open(Scope::EMPTY_OBJECT, "{"); }
JSONStringer& JSONStringer::endObject() { return close(Scope::EMPTY_OBJECT, Scope::NONEMPTY_OBJECT, "}"); }

JSONStringer& JSONStringer::open(Scope empty, const char* bracket) {
    // An empty stack with text already in out means that one root has been closed, so a second is
    // refused.
    if (stack.empty() && !out.empty()) throw JSONException("Nesting problem: multiple top-level roots");
    beforeValue();
    stack.push_back(empty);
    out += bracket;
    return *this;
}

JSONStringer& JSONStringer::close(Scope empty, Scope nonempty, const char* bracket) {
    Scope context = peek();
    // DANGLING_KEY matches neither argument, so an object cannot be closed between a key and its
    // value.
    if (context != empty && context != nonempty) throw JSONException("Nesting problem");
    // Popped before the line break so that the bracket lines up with the outer level. An empty
    // container skips the break and closes as [] or {}.
    stack.pop_back();
    if (context == nonempty) newline();
    out += bracket;
    return *this;
}

JSONStringer::Scope JSONStringer::peek() const {
    if (stack.empty()) throw JSONException("Nesting problem");
    return stack.back();
}

void JSONStringer::replaceTop(Scope scope) { stack.back() = scope; }

void JSONStringer::newline() {
    if (!indent) return;
    out += '\n';
    for (size_t i = 0; i < stack.size(); ++i) out += *indent;
}

void JSONStringer::beforeKey() {
    Scope context = peek();
    if (context == Scope::NONEMPTY_OBJECT) out += ',';
    else if (context != Scope::EMPTY_OBJECT) throw JSONException("Nesting problem");
    newline();
    // Until a value arrives, this scope refuses another key.
    replaceTop(Scope::DANGLING_KEY);
}

// With an indent of 2, object().key("a").value(1) writes the brace, a line break with two spaces,
// "a", a colon with a space, and 1, while the scope goes EMPTY_OBJECT, DANGLING_KEY,
// NONEMPTY_OBJECT. A value placed in an object without a key reaches the default case and raises.
void JSONStringer::beforeValue() {
    if (stack.empty()) return;
    switch (peek()) {
        case Scope::EMPTY_ARRAY:
            replaceTop(Scope::NONEMPTY_ARRAY);
            newline();
            break;
        case Scope::NONEMPTY_ARRAY:
            out += ',';
            newline();
            break;
        case Scope::DANGLING_KEY:
            out += indent ? ": " : ":";
            replaceTop(Scope::NONEMPTY_OBJECT);
            break;
        case Scope::NULL_: break;
        default: throw JSONException("Nesting problem");
    }
}

JSONStringer& JSONStringer::key(const char* name) {
    if (!name) throw JSONException("Names must be non-null");
    return key(std::string(name));
}

JSONStringer& JSONStringer::key(const std::string& name) {
    beforeKey();
    string(name);
    return *this;
}

JSONStringer& JSONStringer::value(const JSONValue& v) {
    if (stack.empty()) throw JSONException("Nesting problem");
    if (auto a = v.array()) {
        a->writeTo(*this);
        return *this;
    }
    if (auto o = v.object()) {
        o->writeTo(*this);
        return *this;
    }
    switch (v.kind()) {
        case JSONValue::Kind::Boolean: return value(*v.boolean());
        case JSONValue::Kind::Int32: return value(static_cast<int64_t>(*v.int32()));
        case JSONValue::Kind::Int64: return value(*v.int64());
        case JSONValue::Kind::Double: return value(*v.real());
        case JSONValue::Kind::None:
        case JSONValue::Kind::Placeholder:
            beforeValue();
            out += "null";
            return *this;
        // Arrays and objects returned above, so what remains is text, which is quoted and escaped.
        default:
            beforeValue();
            string(v.ToText());
            return *this;
    }
}

JSONStringer& JSONStringer::value(bool b) {
    if (stack.empty()) throw JSONException("Nesting problem");
    beforeValue();
    out += b ? "true" : "false";
    return *this;
}

JSONStringer& JSONStringer::value(int64_t n) {
    if (stack.empty()) throw JSONException("Nesting problem");
    beforeValue();
    out += JSONObject::numberToString(n);
    return *this;
}

JSONStringer& JSONStringer::value(float n) {
    if (stack.empty()) throw JSONException("Nesting problem");
    // Converted before beforeValue, so that a conversion that raises leaves neither a stray comma
    // nor a changed scope.
    std::string text = JSONObject::numberToString(n);
    beforeValue();
    out += text;
    return *this;
}

JSONStringer& JSONStringer::value(double n) {
    if (stack.empty()) throw JSONException("Nesting problem");
    std::string text = JSONObject::numberToString(n);
    beforeValue();
    out += text;
    return *this;
}

void JSONStringer::string(const std::string& text) { appendQuoted(out, text, true); }

std::optional<std::string> JSONStringer::toString() const {
    if (out.empty()) return std::nullopt;
    return out;
}

}  // namespace aak
