#pragma once
#include <string>

#include "platform/android/AndroidJavaObject.h"

namespace platform {

// A handle on a Java class by its full name: static calls and static fields. The class is
// looked up in the bridge at each call, so a stand-in replaced later is the one reached.
class AndroidJavaClass {
public:
    explicit AndroidJavaClass(std::string className) : className_(std::move(className)) {}

    template <typename R = void, typename... A>
    R CallStatic(const std::string& method, const A&... args) const {
        return JavaConvert::FromJava<R>(CallStaticRaw(method, JavaArgs{JavaConvert::ToJava(args)...}), method);
    }
    template <typename R>
    R GetStatic(const std::string& field) const {
        return JavaConvert::FromJava<R>(GetStaticRaw(field), field);
    }

    JavaValue CallStaticRaw(const std::string& method, const JavaArgs& args) const;
    JavaValue GetStaticRaw(const std::string& field) const;
    const std::string& ClassName() const { return className_; }

private:
    std::string className_;
};

}  // namespace platform
