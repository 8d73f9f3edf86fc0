/*
 * Hands out one rating object through "with" and logs the request for the rating dialog. The
 * object's "setRemindInterval" answers the object itself, so calls can be chained. The dialog
 * branch does not consult the stored interval and answers true each time.
 */
#include "platform/rating/DesktopRatePlugin.h"

#include "engine/core/Log.h"
#include "platform/android/AndroidNames.h"
#include "platform/android/JavaArgs.h"

namespace platform {
namespace {

class DesktopRater : public JavaObject {
public:
    std::string ClassName() const override { return AndroidNames::kRateClass; }
    JavaValue Call(const std::string& method, const JavaArgs& args) override {
        JavaArgReader a(method, args);
        if (method == "setRemindInterval") {
            a.ExpectCount(1);
            remindInterval_ = a.Int(0);
            engine::Log::Info("[DesktopAppRate] remind interval " + std::to_string(remindInterval_) + " day(s)");
            return self_.lock();
        }
        throw JavaException("java.lang.NoSuchMethodError: " + ClassName() + "." + method);
    }
    // Weak because an owning pointer to itself would keep the object alive forever. It must be set
    // once a shared_ptr owns the object; until then "setRemindInterval" would answer an empty
    // pointer.
    std::weak_ptr<JavaObject> self_;

private:
    int remindInterval_ = 0;
};

}  // namespace

JavaValue DesktopRatePlugin::CallStatic(const std::string& method, const JavaArgs& args) {
    JavaArgReader a(method, args);
    if (method == "with") {
        a.ExpectCount(1);
        // Static, so an interval set through one "with" call is still there after the next.
        static std::shared_ptr<DesktopRater> rater = [] {
            auto r = std::make_shared<DesktopRater>();
            r->self_ = r;
            return r;
        }();
        return std::shared_ptr<JavaObject>(rater);
    }
    if (method == "showRateDialogIfMeetsConditions") {
        a.ExpectCount(1);
        engine::Log::Info("[DesktopAppRate] rating dialog: please rate Quibblepot");
        return true;
    }
    throw JavaException(std::string("java.lang.NoSuchMethodError: ") + AndroidNames::kRateClass + "." + method);
}

}  // namespace platform
