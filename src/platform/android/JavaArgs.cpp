/*
 * Unpacks bridge arguments by position and throws JavaException, naming the method, when the count
 * or a kind does not fit. Kinds must match exactly, with no conversion: an int64_t argument is not
 * accepted by Int.
 */
#include "platform/android/JavaArgs.h"

namespace platform {

JavaValue JavaObject::Get(const std::string& field) {
    throw JavaException("java.lang.NoSuchFieldError: " + ClassName() + "." + field);
}

void JavaArgReader::ExpectCount(size_t n) const {
    if (args_.size() != n)
        throw JavaException("java.lang.NoSuchMethodError: " + method_ + " takes " + std::to_string(n) +
                            " arguments, given " + std::to_string(args_.size()));
}

// Never returns, which lets the readers below end in a call to it without a return statement.
void JavaArgReader::Fail(size_t i, const char* expected) const {
    throw JavaException("java.lang.IllegalArgumentException: " + method_ + " argument " + std::to_string(i) +
                        " is not " + expected);
}

// An explicit null and an empty string look the same to the caller, but an argument missing from
// the list fails.
std::string JavaArgReader::String(size_t i) const {
    if (i >= args_.size()) Fail(i, "a string");
    if (std::holds_alternative<std::monostate>(args_[i])) return {};
    if (auto* s = std::get_if<std::string>(&args_[i])) return *s;
    Fail(i, "a string");
}

// The index is tested before the element is touched, because reading past the end of the vector is
// undefined. Null fails here, unlike in String and Object.
int32_t JavaArgReader::Int(size_t i) const {
    if (i < args_.size())
        if (auto* v = std::get_if<int32_t>(&args_[i])) return *v;
    Fail(i, "an int");
}

bool JavaArgReader::Bool(size_t i) const {
    if (i < args_.size())
        if (auto* v = std::get_if<bool>(&args_[i])) return *v;
    Fail(i, "a boolean");
}

std::shared_ptr<JavaObject> JavaArgReader::Object(size_t i) const {
    if (i >= args_.size()) Fail(i, "an object");
    if (std::holds_alternative<std::monostate>(args_[i])) return nullptr;
    if (auto* o = std::get_if<std::shared_ptr<JavaObject>>(&args_[i])) return *o;
    Fail(i, "an object");
}

}  // namespace platform
