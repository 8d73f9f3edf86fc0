#pragma once
#include <optional>
#include <string>

#include "engine/core/Routine.h"
#include "engine/render/Picture.h"
#include "game/framework/SingletonMono.h"

// Shares a screenshot, or a given picture, with a text through the utility plug-in's share
// dialog. The picture goes to "screencapture.jpg" in the folder "datas" of the persistent data
// folder first.
class ZendriksNativeShare : public SingletonMono<ZendriksNativeShare> {
public:
    void ShareScreenShot(const std::string& title, const std::string& desc, const std::string& url);
    // Without a picture, as ShareScreenShot.
    void ShareTexture(const std::string& title, const std::string& desc, const std::string& url,
                      const engine::Picture* texture);
    void Share(const std::string& title, const std::string& desc, const std::string& url, const std::string& imagePath);

    static std::string Folder();
    static std::string ImagePath() { return Folder() + "/screencapture.jpg"; }

private:
    engine::Routine ShareRoutine(std::string title, std::string desc, std::string url,
                                 std::optional<engine::Picture> texture);
};
