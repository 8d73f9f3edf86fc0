/*
 * Checks both directions of the Android bridge on a booted empty scene. Messages sent by object
 * name wait in a queue until a later frame and then reach a receiver component on that object, or
 * end in a warning. Calls to Java classes and objects throw JavaException when they cannot be
 * carried out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/testing/TestHarness.h"
#include "platform/android/AndroidJavaClass.h"
#include "platform/android/AndroidMessageReceiver.h"
#include "platform/android/AndroidMessages.h"
#include "platform/android/AndroidNames.h"
#include "platform/android/JavaException.h"

namespace {

using namespace platform;

// A booted empty scene.
class AndroidBridge : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneManager::RegisterScene("AndroidBridgeEmpty", [] {});
        h.Boot("AndroidBridgeEmpty");
    }

    engine::TestHarness h;
};

// Accepts "ping" and refuses other methods by returning false, which leads to the "no receiver"
// warning.
class Receiver : public engine::Component, public AndroidMessageReceiver {
public:
    std::vector<std::string> got;
    bool OnAndroidMessage(const std::string& method, const std::string& argument) override {
        if (method != "ping") return false;
        got.push_back(argument);
        // Each ping sends another, so delivery within the same frame would never end. Queued, they
        // arrive one per step.
        AndroidMessages::Send("receiver", "ping", "again");  // answered in a later frame
        return true;
    }
};

TEST_F(AndroidBridge, MessagesReachTheNamedObjectInALaterFrame) {
    auto* r = engine::GameObject::Create("receiver")->AddComponent<Receiver>();
    AndroidMessages::Send("receiver", "ping", "one");
    AndroidMessages::Send("receiver", "pong", "");
    AndroidMessages::Send("nobody", "ping", "");
    // Send() returns before anything is delivered, even though the object already exists.
    EXPECT_TRUE(r->got.empty());
    h.Step();
    EXPECT_EQ(r->got, std::vector<std::string>{"one"});
    EXPECT_TRUE(h.HasLog(engine::LogLevel::Warning, "receiver has no receiver for pong"));
    EXPECT_TRUE(h.HasLog(engine::LogLevel::Warning, "no object named nobody"));
    // Delivers the answer sent during the previous step, and that in turn queues the next one.
    h.Step();
    EXPECT_EQ(r->got, (std::vector<std::string>{"one", "again"}));
}

TEST_F(AndroidBridge, BridgeCallsFailAsJavaWould) {
    AndroidJavaClass missing("com.example.Missing");
    EXPECT_THROW(missing.CallStatic("x"), JavaException);
    AndroidJavaClass utils(AndroidNames::kUtilsClass);
    // The class is known here, so the failure comes from the method name, unlike the missing class
    // above.
    EXPECT_THROW(utils.CallStatic("noSuchMethod"), JavaException);
    EXPECT_THROW(utils.CallStatic<std::string>("getAppName"), JavaException);  // the activity is missing
    EXPECT_THROW(utils.CallStatic<int32_t>("encodeBase64", "x"), JavaException);  // answers text, not an int
    // Default-constructed, so it refers to no Java object and any call on it must throw.
    AndroidJavaObject null;
    EXPECT_THROW(null.Call("anything"), JavaException);
}

}  // namespace
