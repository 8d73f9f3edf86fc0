/*
 * Static access to application state held in W(), with the URL opener in R(); Quit merely raises a
 * flag for others to read.
 */
#include "engine/core/Application.h"

#include "engine/core/Log.h"
#include "engine/core/detail/WorldState.h"

namespace engine {

using detail::R;
using detail::W;

void Application::Quit() { W().quitRequested = true; }
bool Application::QuitRequested() { return W().quitRequested; }
void Application::OpenURL(const std::string& url) {
    W().openedUrls.push_back(url);
    // The address is already recorded at this point; with an empty opener it is logged instead.
    if (R().urlOpener) R().urlOpener(url);
    else Log::Info("OpenURL: " + url);
}
void Application::SetUrlOpener(std::function<void(const std::string&)> opener) { R().urlOpener = std::move(opener); }
const std::vector<std::string>& Application::OpenedUrls() { return W().openedUrls; }
bool Application::isFocused() { return W().focused; }
bool Application::isPaused() { return W().paused; }

}  // namespace engine
