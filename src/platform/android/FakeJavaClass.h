#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/android/JavaClass.h"

namespace platform {

// One call that reached a recording fake.
struct JavaCall {
    std::string method;  // "<init>" for the constructor
    JavaArgs args;
    bool isStatic = true;
};

// A fake Java class for tests: records every static call, construction and call on the
// objects it hands out, and answers from scripted handlers. A method without a handler
// answers null; with `failAll` set every call throws JavaException.
class FakeJavaClass : public JavaClass {
public:
    using Handler = std::function<JavaValue(const JavaArgs&)>;

    explicit FakeJavaClass(std::string name) : name_(std::move(name)) {}

    std::vector<JavaCall> calls;
    std::map<std::string, Handler> staticHandlers;
    std::map<std::string, Handler> instanceHandlers;
    std::map<std::string, JavaValue> staticFields;
    bool failAll = false;

    void AnswerStatic(const std::string& method, JavaValue value);
    void AnswerInstance(const std::string& method, JavaValue value);
    // The one object that the constructor and any handler may hand out.
    std::shared_ptr<JavaObject> Instance();

    // Calls of `method`, in order.
    std::vector<JavaCall> CallsOf(const std::string& method) const;
    int CountOf(const std::string& method) const;
    // Method names in call order.
    std::vector<std::string> MethodNames() const;

    JavaValue CallStatic(const std::string& method, const JavaArgs& args) override;
    JavaValue GetStatic(const std::string& field) override;
    std::shared_ptr<JavaObject> New(const JavaArgs& args) override;

    const std::string& Name() const { return name_; }
    JavaValue CallInstance(const std::string& method, const JavaArgs& args);

private:
    std::string name_;
    std::shared_ptr<JavaObject> instance_;
};

}  // namespace platform
