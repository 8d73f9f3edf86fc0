/*
 * Writes a picture to a JPEG file and passes its path with the texts to the Android share dialog.
 * ShareScreenShot and ShareTexture both start ShareRoutine, which spreads the work over several
 * frames: make the folder, take the picture, write it, wait, then call Share. The file path is the
 * same for each share, so a new picture replaces the one before.
 */
#include "game/framework/ZendriksNativeShare.h"

#include <exception>

#include "engine/core/Files.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/render/ScreenCapture.h"
#include "game/framework/FrameworkPlatform.h"
#include "game/framework/ZDCoreUtils.h"
#include "platform/share/JpegEncoder.h"

std::string ZendriksNativeShare::Folder() { return engine::Files::PersistentDataPath() + "/datas"; }

void ZendriksNativeShare::ShareScreenShot(const std::string& title, const std::string& desc, const std::string& url) {
    StartCoroutine(ShareRoutine(title, desc, url, std::nullopt));
}

void ZendriksNativeShare::ShareTexture(const std::string& title, const std::string& desc, const std::string& url,
                                       const engine::Picture* texture) {
    if (!texture) {
        ShareScreenShot(title, desc, url);
        return;
    }
    // The picture is copied into the routine, which goes on after this call returns, so the caller
    // may free its own at once.
    StartCoroutine(ShareRoutine(title, desc, url, *texture));
}

// The parameters are values, not references, because the routine outlives the caller's arguments
// across its waits.
engine::Routine ZendriksNativeShare::ShareRoutine(std::string title, std::string desc, std::string url,
                                                  std::optional<engine::Picture> texture) {
    const std::string folder = Folder();
    if (!engine::Files::Exists(folder)) {
        engine::Log::Info("create temp screenshot directory");
        // A folder that cannot be made does not end the routine; the write below then fails, and
        // that is where sharing stops.
        if (!engine::Files::CreateDirectories(folder))
            engine::Log::Error("cannot create the temp screenshot directory " + folder);
    }
    // The screen is read at the end of the frame, when drawing is done; earlier the picture could
    // be incomplete.
    co_await engine::WaitForEndOfFrame();
    engine::Picture picture = texture ? std::move(*texture)
                                      : engine::ScreenCapture::ReadPixels(engine::Rect(
                                            0, 0, static_cast<float>(engine::Screen::width), static_cast<float>(engine::Screen::height)));
    auto jpeg = platform::JpegEncoder::Encode(picture);
    const std::string path = ImagePath();
    // A failed encoding is tested first, so the empty result is never dereferenced for the write.
    if (!jpeg || !engine::Files::WriteAtomic(path, *jpeg)) {
        engine::Log::Error("ZendriksNativeShare: the picture could not be written; nothing is shared");
        co_return;
    }
    co_await engine::WaitForEndOfFrame();
    co_await engine::WaitForSecondsRealtime(0.2);
    try {
        Share(title, desc, url, path);
    } catch (const std::exception& e) {
        // The routine has no caller to hand the error to.
        engine::Log::Error(std::string("ZendriksNativeShare: sharing failed: ") + e.what());
    }
}

// In the editor this returns quietly, without a dialog. A direct caller must be ready for the
// exception SocialShare can throw; only ShareRoutine catches it.
void ZendriksNativeShare::Share(const std::string& title, const std::string& desc, const std::string& url,
                                const std::string& imagePath) {
    if (FrameworkPlatform::IsEditor()) return;
    ZDCoreUtils::SocialShare(title, desc, url, imagePath);
}
