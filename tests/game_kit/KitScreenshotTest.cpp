// Pictures of the kit's screens, drawn offscreen: written to the test's data folder, and to the
// paths in QP_KIT_LOGIN_PNG and QP_KIT_REALNAME_PNG when set (docs/kit-login.png and
// docs/kit-realname.png are made so).
#include <cstdlib>
#include <filesystem>

#include "KitFixture.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/world/Camera.h"

using namespace aak;
using namespace kittest;

namespace {

// A test calls UseOffscreen first, brings up the screen it wants and then calls Save. Without a
// renderer there is nothing to capture, so the test is skipped.
class KitScreenshotTest : public KitTest {
protected:
    bool UseOffscreen() {
        // The final 0 keeps a video driver already chosen in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        auto sdl = engine::SdlRenderer::CreateOffscreen(engine::Screen::width, engine::Screen::height);
        if (!sdl) return false;
        engine::RenderSystem::SetRenderer(std::move(sdl));
        auto* cam = engine::GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform()->localPosition = {0, 0, -10};
        auto* camera = cam->AddComponent<engine::Camera>();
        camera->backgroundColor = {0.36f, 0.52f, 0.42f, 1};
        return true;
    }
    void Save(const std::string& file, const char* variable) {
        // Lets dialogs finish fading in, so that the picture shows them fully opaque.
        h.StepSeconds(0.5);
        EXPECT_TRUE(engine::ScreenCapture::SavePng((std::filesystem::path(h.dataDir()) / file).string()));
        if (const char* out = std::getenv(variable)) {
            EXPECT_TRUE(engine::ScreenCapture::SavePng(out)) << out;
        }
    }
    // The renderer is shared by the whole process, so it is put back after each test, including a
    // skipped one.
    void TearDown() override { engine::RenderSystem::ResetForTests(); }
};

TEST_F(KitScreenshotTest, TheLoginNoticeOfALimitedMinor) {
    if (!UseOffscreen()) GTEST_SKIP() << "no SDL software renderer";
    // POSIX zones count westward, so CST-8 is eight hours ahead of UTC. It has to be in force
    // before the local time is worked out: 20:30 here is 12:30 UTC.
    TimeZone zone("CST-8");
    const int64_t srvTime = LocalTime(2026, 1, 2, 20, 30, 0);
    ASSERT_TRUE(LoginStoredUserAt(srvTime, 2, 12, 2));
    ASSERT_NE(Notice(), nullptr);
    Save("kit-login.png", "QP_KIT_LOGIN_PNG");
}

TEST_F(KitScreenshotTest, TheRealNameFormFilledIn) {
    if (!UseOffscreen()) GTEST_SKIP() << "no SDL software renderer";
    Init();
    Login();
    ASSERT_NE(Notice(), nullptr);
    TapOn(Notice()->bt_tip_confirm);
    // The form takes no input during its fade-in, so Fill has to wait.
    h.StepSeconds(0.3);
    Fill(kName, kCardNo);
    Save("kit-realname.png", "QP_KIT_REALNAME_PNG");
}

}  // namespace
