/*
 * Records a method call or construction before deciding how to answer it, so a test also sees the
 * calls that then throw. Static calls, instance calls and constructions share one list in order of
 * arrival, while their handlers are kept in separate maps. The objects handed out hold no state of
 * their own and forward each call to the owning class.
 */
#include "platform/android/FakeJavaClass.h"

#include "platform/android/JavaException.h"

namespace platform {
namespace {

class FakeJavaObject : public JavaObject {
public:
    explicit FakeJavaObject(FakeJavaClass* owner) : owner_(owner) {}
    std::string ClassName() const override { return owner_->Name(); }
    JavaValue Call(const std::string& method, const JavaArgs& args) override { return owner_->CallInstance(method, args); }

private:
    FakeJavaClass* owner_;  // the class outlives its objects in a test
};

}  // namespace

// The value is copied into the handler, so changing the caller's variable later has no effect.
// Scripting the same method again replaces the earlier answer.
void FakeJavaClass::AnswerStatic(const std::string& method, JavaValue value) {
    staticHandlers[method] = [value](const JavaArgs&) { return value; };
}

void FakeJavaClass::AnswerInstance(const std::string& method, JavaValue value) {
    instanceHandlers[method] = [value](const JavaArgs&) { return value; };
}

std::shared_ptr<JavaObject> FakeJavaClass::Instance() {
    if (!instance_) instance_ = std::make_shared<FakeJavaObject>(this);
    return instance_;
}

std::vector<JavaCall> FakeJavaClass::CallsOf(const std::string& method) const {
    std::vector<JavaCall> out;
    for (auto& c : calls)
        if (c.method == method) out.push_back(c);
    return out;
}

int FakeJavaClass::CountOf(const std::string& method) const { return static_cast<int>(CallsOf(method).size()); }

std::vector<std::string> FakeJavaClass::MethodNames() const {
    std::vector<std::string> out;
    for (auto& c : calls) out.push_back(c.method);
    return out;
}

JavaValue FakeJavaClass::CallStatic(const std::string& method, const JavaArgs& args) {
    calls.push_back({method, args, true});
    if (failAll) throw JavaException("java.lang.RuntimeException: " + name_ + "." + method + " failed");
    auto it = staticHandlers.find(method);
    return it == staticHandlers.end() ? JavaValue() : it->second(args);
}

// Field reads leave no entry in `calls`. A field that was not scripted is passed to the base
// class, unlike an unscripted method, which answers null.
JavaValue FakeJavaClass::GetStatic(const std::string& field) {
    if (failAll) throw JavaException("java.lang.RuntimeException: " + name_ + "." + field + " failed");
    auto it = staticFields.find(field);
    if (it == staticFields.end()) return JavaClass::GetStatic(field);
    return it->second;
}

// Repeated constructions answer the same shared object, so a test counts them by the "<init>"
// entries and not by comparing pointers.
std::shared_ptr<JavaObject> FakeJavaClass::New(const JavaArgs& args) {
    calls.push_back({"<init>", args, true});
    if (failAll) throw JavaException("java.lang.RuntimeException: " + name_ + " cannot be made");
    return Instance();
}

// The false flag tells these entries from static calls of the same name; CallsOf and CountOf match
// on the name alone and return both.
JavaValue FakeJavaClass::CallInstance(const std::string& method, const JavaArgs& args) {
    calls.push_back({method, args, false});
    if (failAll) throw JavaException("java.lang.RuntimeException: " + name_ + "." + method + " failed");
    auto it = instanceHandlers.find(method);
    return it == instanceHandlers.end() ? JavaValue() : it->second(args);
}

}  // namespace platform
