#pragma once
#include <string>

#include "platform/android/JavaException.h"
#include "platform/android/JavaObject.h"

namespace platform {

// Reading the arguments of a bridge call the way the Android side would: a call whose
// arguments do not fit the method's signature fails.
class JavaArgReader {
public:
    JavaArgReader(const std::string& method, const JavaArgs& args) : method_(method), args_(args) {}

    void ExpectCount(size_t n) const;
    std::string String(size_t i) const;  // Java's null reads as empty text
    int32_t Int(size_t i) const;
    bool Bool(size_t i) const;
    std::shared_ptr<JavaObject> Object(size_t i) const;  // may be null

private:
    [[noreturn]] void Fail(size_t i, const char* expected) const;
    const std::string& method_;
    const JavaArgs& args_;
};

}  // namespace platform
