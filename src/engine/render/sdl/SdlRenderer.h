#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/sdl/SdlFonts.h"
#include "engine/sdl/SdlDeleter.h"
#include "engine/sdl/SdlLibraries.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
struct SDL_Color;
struct SDL_Vertex;

namespace engine {

// Draws with SDL2 (shapes and pictures as triangle geometry, texts through SDL_ttf) into a
// frame of the screen's size: offscreen into a surface with the software renderer (no
// display needed), or into a texture that Present shows in a window, letterboxed.
class SdlRenderer : public Renderer {
public:
    // Offscreen: a software renderer drawing into a surface of the given size.
    static std::unique_ptr<SdlRenderer> CreateOffscreen(int width, int height);
    // In a window: an accelerated renderer (else the software one) drawing into a frame
    // texture of the given size.
    static std::unique_ptr<SdlRenderer> CreateForWindow(SDL_Window* window, int width, int height);
    ~SdlRenderer() override = default;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void BeginFrame(int width, int height) override;
    void Clear(const Rect& screenArea, Color color) override;
    void DrawQuad(const QuadDraw& quad) override;
    void DrawText(const TextDraw& text) override;
    void EndFrame() override;
    Picture ReadPixels(int x, int y, int width, int height) override;
    bool SavePng(const std::string& path) override;
    std::shared_ptr<FontMetrics> Metrics() override { return fonts_; }

    // Shows the frame in the window, scaled to fit with black bars.
    void Present();
    // Where the frame lies in a window of this size (window pixels, origin top left).
    static Rect Letterbox(int windowWidth, int windowHeight, int frameWidth, int frameHeight);
    int width() const { return width_; }
    int height() const { return height_; }

private:
    SdlRenderer() = default;
    bool Init();
    SDL_Texture* SpriteTexture(const Sprite& sprite);
    struct TextTexture {
        SdlPtr<SDL_Texture> texture;
        int w = 0, h = 0;
        int lastFrame = 0;
    };
    TextTexture* TextTextureFor(const std::string& text, int pixelSize, bool bold, bool italic, int face);
    void SetClip(const std::optional<Rect>& clip);
    void Geometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices);
    // A whole texture over a box, as two triangles.
    void DrawTexture(SDL_Texture* texture, const ScreenAffine& box, SDL_Color color);
    void DrawLabel(const ScreenAffine& quad, const std::string& label, Color fill);
    void DrawRun(const TextDraw& t, const TextLine& line, const TextRun& run, float scale, Color color, Vector2 offset);

    // Declared in the order they were made, so they are freed in the reverse order.
    std::shared_ptr<SdlLibraries> libs_ = SdlLibraries::Acquire();
    SDL_Window* window_ = nullptr;    // the window's own
    SdlPtr<SDL_Surface> surface_;     // offscreen target
    SdlPtr<SDL_Renderer> renderer_;
    SdlPtr<SDL_Texture> frame_;       // window target
    int width_ = 0, height_ = 0;
    int frameNo_ = 0;
    std::shared_ptr<SdlFonts> fonts_;
    std::unordered_map<std::string, SdlPtr<SDL_Texture>> textures_;   // picture files, null when unreadable
    std::unordered_map<std::string, TextTexture> texts_;
    std::optional<Rect> clip_;
    bool clipSet_ = false;
};

}  // namespace engine
