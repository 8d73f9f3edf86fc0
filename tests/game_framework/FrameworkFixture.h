#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/SceneManager.h"
#include "engine/testing/TestHarness.h"
#include "platform/ads/FakeAdPlugin.h"
#include "platform/analytics/FakeSecondAnalytics.h"
#include "platform/analytics/FakeTDAnalytics.h"
#include "platform/analytics/SecondAnalyticsSdk.h"
#include "platform/analytics/TDAnalyticsSdk.h"

// A booted empty scene with the analytics SDKs recorded; the Android side is the desktop
// stand-ins unless a test installs a fake.
class FrameworkFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneManager::RegisterScene("FrameworkEmpty", [] {});
        h.Boot("FrameworkEmpty");
        td = platform::TDAnalyticsSdk::SetBackend(std::make_unique<platform::FakeTDAnalytics>());
        second = platform::SecondAnalyticsSdk::SetBackend(std::make_unique<platform::FakeSecondAnalytics>());
    }

    engine::TestHarness h;
    platform::FakeTDAnalytics* td = nullptr;
    platform::FakeSecondAnalytics* second = nullptr;
};
