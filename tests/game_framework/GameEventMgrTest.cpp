/*
 * Checks the event bus, which joins an event value and a layer into one integer key and calls the
 * listeners subscribed under that key. The listeners write their name and the key they received
 * into a shared list, so one comparison shows who ran, in what order and for which key. The cases
 * cover the value range, repeated subscriptions, changes made during a send, and clearing by
 * layer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/TestHarness.h"
#include "game/framework/GameEventMgr.h"
#include "game/framework/TGlobalEvents.h"

namespace {

// Edge and Over lie on either side of the limit: 65536 is accepted and 65537 is refused.
enum class TestEvents { Small = 7, Edge = 65536, Over = 65537 };

struct Listener {
    std::string name;
    std::vector<std::string>* calls;
    std::function<void()> action = nullptr;
    // The call is noted before the action runs, so a listener that unsubscribes itself still
    // appears in the list.
    void Handle(int key, const EventParams&) {
        calls->push_back(name + ":" + std::to_string(key));
        if (action) action();
    }
    // Builds a new OnEvent each time. Unsubscribing and the duplicate check work only because two
    // of them with the same object and method count as equal.
    OnEvent Fn() { return OnEvent(this, &Listener::Handle); }
};

class GameEventMgrTest : public ::testing::Test {
protected:
    // Declared before the bus, so the harness exists when the bus is fetched and outlives this
    // reference to it.
    engine::TestHarness h;
    std::shared_ptr<GameEventMgr> bus = GameEventMgr::Instance();
    std::vector<std::string> calls;
};

TEST_F(GameEventMgrTest, KeysByLayerAndOnlyTheEventsListenersAreCalled) {
    Listener focus{"focus", &calls}, background{"background", &calls}, audio{"audio", &calls};
    EXPECT_TRUE(bus->Subscribe(TGlobalEvents::APP_ISFOCUS, focus.Fn(), TEventLayer::KERNEL_EVT));
    EXPECT_TRUE(bus->Subscribe(TGlobalEvents::APP_ISBACKGROUND, background.Fn(), TEventLayer::KERNEL_EVT));
    EXPECT_TRUE(bus->Subscribe(TGlobalEvents::APP_ISFOCUS, audio.Fn(), TEventLayer::AUDIO_EVT));
    EXPECT_TRUE(bus->Subscribe(TGlobalEvents::PAUSE_GAME, audio.Fn(), TEventLayer::AUDIO_EVT));

    EXPECT_TRUE(bus->Send(TGlobalEvents::APP_ISFOCUS, TEventLayer::KERNEL_EVT));
    EXPECT_TRUE(bus->Send(TGlobalEvents::PAUSE_GAME, TEventLayer::AUDIO_EVT));
    // KERNEL_EVT leaves the value unchanged, giving 1003, while AUDIO_EVT adds 2 * 65536, so
    // PAUSE_GAME arrives as 131072 + 1000 = 132072. The audio listener for APP_ISFOCUS stays
    // silent because its key differs from the kernel one.
    EXPECT_EQ(calls, (std::vector<std::string>{"focus:1003", "audio:" + std::to_string(2 * 65536 + 1000)}));
    EXPECT_EQ(bus->ListenerCount(1002), 1u);
}

TEST_F(GameEventMgrTest, RepeatedSubscriptionIsRefusedWithTheEventsName) {
    Listener a{"a", &calls};
    EXPECT_TRUE(bus->Subscribe(TGlobalEvents::LIVE_GAME, a.Fn(), TEventLayer::UI_EVT));
    EXPECT_FALSE(bus->Subscribe(TGlobalEvents::LIVE_GAME, a.Fn(), TEventLayer::UI_EVT));
    EXPECT_TRUE(h.HasLog(engine::LogLevel::Warning, "Already Register Same Event:LIVE_GAME"));
    bus->Send(TGlobalEvents::LIVE_GAME, TEventLayer::UI_EVT);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(GameEventMgrTest, RangeOfEventValues) {
    Listener a{"a", &calls};
    EXPECT_TRUE(bus->Subscribe(TestEvents::Edge, a.Fn(), TEventLayer::KERNEL_EVT));
    EXPECT_FALSE(bus->Subscribe(TestEvents::Over, a.Fn(), TEventLayer::KERNEL_EVT));
    EXPECT_FALSE(bus->Send(TestEvents::Over, TEventLayer::KERNEL_EVT));
    EXPECT_TRUE(h.HasLog(engine::LogLevel::Warning, "键值超出TEventLayer的极限范围:65537"));
    EXPECT_FALSE(bus->Send(TestEvents::Small, TEventLayer::KERNEL_EVT));  // never subscribed
    EXPECT_TRUE(bus->Send(TestEvents::Edge, TEventLayer::KERNEL_EVT));
    EXPECT_EQ(calls, (std::vector<std::string>{"a:65536"}));

    // A key that once had a listener still answers true.
    bus->Unsubscribe(TestEvents::Edge, a.Fn(), TEventLayer::KERNEL_EVT);
    EXPECT_TRUE(bus->Send(TestEvents::Edge, TEventLayer::KERNEL_EVT));
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(GameEventMgrTest, RemovalAndSubscriptionDuringASend) {
    Listener first{"first", &calls}, second{"second", &calls}, third{"third", &calls}, late{"late", &calls};
    auto key = TGlobalEvents::UI_LOCALIZE;
    auto layer = TEventLayer::GAMEPLAY_EVT;
    // first removes itself and the listener after next; second subscribes a new one.
    first.action = [&] {
        bus->Unsubscribe(key, first.Fn(), layer);
        bus->Unsubscribe(key, third.Fn(), layer);
    };
    second.action = [&] { bus->Subscribe(key, late.Fn(), layer); };
    bus->Subscribe(key, first.Fn(), layer);
    bus->Subscribe(key, second.Fn(), layer);
    bus->Subscribe(key, third.Fn(), layer);

    bus->Send(key, layer);
    int k = GameEventMgr::BusKey(1004, layer);
    std::string s = std::to_string(k);
    // The send follows the list as it changes: third is removed before its turn and never runs,
    // while late joins the end and is reached in the same send. Removing first during its own call
    // must not cause second to be skipped.
    EXPECT_EQ(calls, (std::vector<std::string>{"first:" + s, "second:" + s, "late:" + s}));

    calls.clear();
    bus->Send(key, layer);
    EXPECT_EQ(calls, (std::vector<std::string>{"second:" + s, "late:" + s}));
    // The action of second subscribed late again during this send; the repeat was refused, so the
    // count stays at two.
    EXPECT_EQ(bus->ListenerCount(k), 2u);
}

TEST_F(GameEventMgrTest, CleanUpForgetsOneLayerOnly) {
    Listener a{"a", &calls};
    bus->Subscribe(TGlobalEvents::PAUSE_GAME, a.Fn(), TEventLayer::UI_EVT);
    bus->Subscribe(TGlobalEvents::PAUSE_GAME, a.Fn(), TEventLayer::AUDIO_EVT);
    bus->CleanUp(TEventLayer::UI_EVT);
    // Clearing a layer forgets its keys, so Send answers false, whereas a key emptied by
    // Unsubscribe still answers true. The same event under AUDIO_EVT has another key and is
    // untouched.
    EXPECT_FALSE(bus->Send(TGlobalEvents::PAUSE_GAME, TEventLayer::UI_EVT));
    EXPECT_TRUE(bus->Send(TGlobalEvents::PAUSE_GAME, TEventLayer::AUDIO_EVT));
    bus->CleanUpAll();
    EXPECT_FALSE(bus->Send(TGlobalEvents::PAUSE_GAME, TEventLayer::AUDIO_EVT));
}

}  // namespace
