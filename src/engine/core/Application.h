#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Application {
public:
    static void Quit();
    static bool QuitRequested();
    static void OpenURL(const std::string& url);
    // Where OpenURL goes; the desktop layer installs a browser launcher. Opened addresses are
    // also kept for tests.
    static void SetUrlOpener(std::function<void(const std::string&)> opener);
    static const std::vector<std::string>& OpenedUrls();
    static bool isFocused();
    static bool isPaused();
};

}  // namespace engine
