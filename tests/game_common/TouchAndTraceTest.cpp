/*
 * Checks the trace log text and the touch reading of AppUtils through the harness h. Input is
 * queued with TouchDown or TouchUp, a Step makes it current, and then the static AppUtils getters
 * are read. The platform setting decides whether the same input reads as a touch or as a mouse.
 */
#include "game_common/CommonTest.h"
#include "engine/core/Settings.h"
#include "game/common/util/AppUtils.h"
#include "game/common/util/Log.h"

class TouchAndTrace : public CommonTest {};

namespace {
// The expected log text contains this type's name and Run, so renaming either breaks the test.
struct TraceProbe {
    void Run() { Log::TraceDetails({"one", "two"}); }
};
}  // namespace

TEST_F(TouchAndTrace, TraceDetailsNamesTheCallingClassAndMethod) {
    TraceProbe{}.Run();
    ASSERT_FALSE(h.logs().empty());
    EXPECT_EQ(h.logs().back().text, "one\rtwo\r, \rClass: TraceProbe, \rMehod: Run");
    Log::Trace({"a", ""});
    // An empty item still adds its separator, hence two in a row.
    EXPECT_EQ(h.logs().back().text, "a\r\r");
}

TEST_F(TouchAndTrace, DeviceReadsTheFirstTouchAndEditorReadsTheMouse) {
    EXPECT_EQ(AppUtils::GetTouch(), TouchInfo::None);
    h.TouchDown({100, 200});
    h.Step();
    EXPECT_EQ(AppUtils::GetTouch(), TouchInfo::Began);
    EXPECT_EQ(AppUtils::GetTouchPosition(), (engine::Vector3{100, 200, 0}));
    h.Step();
    EXPECT_EQ(AppUtils::GetTouch(), TouchInfo::Stationary);
    h.TouchUp({100, 200});
    h.Step();
    EXPECT_EQ(AppUtils::GetTouch(), TouchInfo::Ended);
    h.Step();
    EXPECT_EQ(AppUtils::GetTouchPosition(), (engine::Vector3{}));
    EXPECT_EQ(AppUtils::TouchPosition, (engine::Vector3{100, 200, 0}));  // the last one is kept

    // Switched only after the touch has ended and a step has passed, so no device touch carries
    // over.
    engine::Settings::Get().platform = engine::RuntimePlatform::WindowsEditor;
    h.TouchDown({5, 6});
    h.Step();
    EXPECT_EQ(AppUtils::GetTouch(), TouchInfo::Began);
    h.Step();
    EXPECT_EQ(AppUtils::GetTouch(), TouchInfo::Moved);  // held mouse reads as moving
    h.TouchUp({5, 6});
    h.Step();
    EXPECT_EQ(AppUtils::GetTouch(), TouchInfo::Ended);
    h.Step();
    EXPECT_EQ(AppUtils::GetTouchPosition(), (engine::Vector3{}));
}
