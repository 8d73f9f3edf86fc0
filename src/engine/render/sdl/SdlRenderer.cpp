/*
 * Draws frames with SDL, into an offscreen surface or into a frame texture that Present scales
 * onto the window. Draw items use a bottom-left origin while SDL counts rows from the top, so y is
 * flipped on the way in and again when pixels are read. Quads become triangles through
 * ShapeTessellator, with a sprite's picture or a labelled placeholder; text is rasterised into
 * cached textures and drawn as textured boxes. BeginFrame must come before a frame's draws,
 * because it selects the target and resets the clip. EndFrame trims the text cache.
 */
#include "engine/render/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/ShapeTessellator.h"

namespace engine {
namespace {

// Rounds to nearest, so 0.5 becomes 128.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }
float Length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

}  // namespace

// Leaves frame_ unset, so drawing goes straight to the surface and Present does nothing. Returns
// null, after logging, when SDL refuses the surface or renderer.
std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(int width, int height) {
    auto r = std::unique_ptr<SdlRenderer>(new SdlRenderer());
    r->width_ = width;
    r->height_ = height;
    r->surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888));
    if (!r->surface_) {
        Log::Error(std::string("Render: cannot make an offscreen surface: ") + SDL_GetError());
        return nullptr;
    }
    r->renderer_.reset(SDL_CreateSoftwareRenderer(r->surface_.get()));
    if (!r->renderer_) {
        Log::Error(std::string("Render: cannot make the software renderer: ") + SDL_GetError());
        return nullptr;
    }
    if (!r->Init()) return nullptr;
    return r;
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateForWindow(SDL_Window* window, int width, int height) {
    auto r = std::unique_ptr<SdlRenderer>(new SdlRenderer());
    r->window_ = window;
    r->width_ = width;
    r->height_ = height;
    // SDL reads this hint when a texture is created, so it has to precede the frame texture. The
    // value "1" asks for linear filtering.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    r->renderer_.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE));
    // Without a suitable accelerated driver, software rendering is tried before giving up.
    if (!r->renderer_) r->renderer_.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE));
    if (!r->renderer_) {
        Log::Error(std::string("Render: cannot make a renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    r->frame_.reset(SDL_CreateTexture(r->renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height));
    if (!r->frame_) {
        Log::Error(std::string("Render: cannot make the frame texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderTarget(r->renderer_.get(), r->frame_.get());
    if (!r->Init()) return nullptr;
    return r;
}

bool SdlRenderer::Init() {
    fonts_ = std::make_shared<SdlFonts>(SdlFonts::ConfiguredPath(), SdlFonts::ConfiguredFallbackPath());
    // Untextured geometry takes its blending from this mode; textures carry their own. Clear
    // changes it briefly and must put it back.
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
    return true;
}

// Scales the frame by the tighter of the two ratios and centres it. A 1280 by 720 frame in a 1920
// by 1200 window scales by 1.5 to 1920 by 1080, with bars of 60 above and below. A size of zero or
// less gives an empty rectangle.
Rect SdlRenderer::Letterbox(int ww, int wh, int fw, int fh) {
    if (ww <= 0 || wh <= 0 || fw <= 0 || fh <= 0) return {0, 0, 0, 0};
    float s = std::min(static_cast<float>(ww) / fw, static_cast<float>(wh) / fh);
    float w = fw * s, h = fh * s;
    return {(ww - w) * 0.5f, (wh - h) * 0.5f, w, h};
}

// Ignores the passed size, since the target's size was fixed at creation. The old picture is not
// erased here; that is left to Clear.
void SdlRenderer::BeginFrame(int, int) {
    ++frameNo_;
    if (frame_) SDL_SetRenderTarget(renderer_.get(), frame_.get());
    // Makes the next SetClip reach SDL even if it asks for the clip remembered from the last
    // frame.
    clipSet_ = false;
    SDL_RenderSetClipRect(renderer_.get(), nullptr);
}

void SdlRenderer::SetClip(const std::optional<Rect>& clip) {
    // Neighbouring draws often share a clip, so an unchanged one skips the SDL call.
    if (clipSet_ && clip == clip_) return;
    clip_ = clip;
    clipSet_ = true;
    if (!clip) {
        SDL_RenderSetClipRect(renderer_.get(), nullptr);
        return;
    }
    // Edges round outwards so that partly covered pixels stay visible. In a frame 720 high, y from
    // 10.5 to 20.2 becomes rows 699 up to, but not including, 710.
    int x0 = static_cast<int>(std::floor(clip->xMin())), x1 = static_cast<int>(std::ceil(clip->xMax()));
    int y0 = height_ - static_cast<int>(std::ceil(clip->yMax())), y1 = height_ - static_cast<int>(std::floor(clip->yMin()));
    SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    SDL_RenderSetClipRect(renderer_.get(), &r);
}

void SdlRenderer::Clear(const Rect& area, Color color) {
    // A clip left by an earlier draw would otherwise cut the cleared area.
    SetClip(std::nullopt);
    // Rounding the edges rather than the size makes areas that share an edge meet without a gap or
    // overlap.
    int x0 = static_cast<int>(std::lround(area.xMin())), x1 = static_cast<int>(std::lround(area.xMax()));
    int y0 = height_ - static_cast<int>(std::lround(area.yMax())), y1 = height_ - static_cast<int>(std::lround(area.yMin()));
    SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
    SDL_Color c = ToSdl(color);
    // Blending is off so the colour replaces what was there; the colour's own alpha is ignored.
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_.get(), c.r, c.g, c.b, 255);
    SDL_RenderFillRect(renderer_.get(), &r);
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
}

// Returns the sprite's picture, loaded on first use and kept by path. Null means the caller should
// draw the placeholder.
SDL_Texture* SdlRenderer::SpriteTexture(const Sprite& sprite) {
    if (sprite.file.empty()) return nullptr;
    std::string path = sprite.file[0] == '/' ? sprite.file : Resources::AssetPath(sprite.file);
    auto it = textures_.find(path);
    if (it != textures_.end()) return it->second.get();
    SDL_Texture* t = IMG_LoadTexture(renderer_.get(), path.c_str());
    if (!t) Log::Warning("Render: cannot read the picture " + path + " (drawn as placeholder): " + IMG_GetError());
    else SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // A failed load is stored as null, so a missing file is read and logged once instead of on
    // each draw.
    textures_[path].reset(t);
    return t;
}

void SdlRenderer::Geometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& v) {
    if (v.empty()) return;
    SDL_RenderGeometry(renderer_.get(), texture, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

// Maps the whole texture onto a box as two triangles. The box's v runs upwards and the texture's
// runs downwards, hence 1 - v for the texture row.
void SdlRenderer::DrawTexture(SDL_Texture* texture, const ScreenAffine& box, SDL_Color color) {
    auto corner = [&](float u, float v) {
        Vector2 s = box.At(u, v);
        return SDL_Vertex{SDL_FPoint{s.x, static_cast<float>(height_) - s.y}, color, SDL_FPoint{u, 1 - v}};
    };
    Geometry(texture, {corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 0), corner(1, 1), corner(0, 1)});
}

// Settles on a texture or placeholder first, then on the colour, and then cuts the shape to the
// fill. Positions and texture coordinates come from the same unit-square points, so a partial fill
// reveals part of the picture without squeezing it.
void SdlRenderer::DrawQuad(const QuadDraw& q) {
    Color fill = q.color;
    SDL_Texture* tex = nullptr;
    PlaceholderShape shape = q.shape;
    const std::string* label = &q.label;
    if (q.sprite) {
        tex = SpriteTexture(*q.sprite);
        if (!tex) {
            shape = q.sprite->shape;
            label = &q.sprite->label;
            const Color& sc = q.sprite->color;
            // The sprite's own colour is used for its placeholder; a loaded picture is tinted by
            // the quad's colour alone.
            fill = {sc.r * q.color.r, sc.g * q.color.g, sc.b * q.color.b, sc.a * q.color.a};
        }
    }
    if (!tex && q.addColor.a > 0) {
        // The added colour is weighted by its alpha. Subtracting a red of 0.4 at alpha 0.5 takes a
        // fill's red from 0.5 to 0.3.
        float k = q.addColor.a * (q.subtract ? -1.0f : 1.0f);
        fill = {std::clamp(fill.r + q.addColor.r * k, 0.0f, 1.0f), std::clamp(fill.g + q.addColor.g * k, 0.0f, 1.0f),
                std::clamp(fill.b + q.addColor.b * k, 0.0f, 1.0f), fill.a};
    }
    if (fill.a <= 0.001f) return;
    // The buffer is reused between calls to save allocations. Triangles appends, so it must be
    // emptied first.
    static thread_local std::vector<Vector2> tris;
    tris.clear();
    // The axis lengths are the quad's size in pixels, even when it is rotated or mirrored.
    Vector2 px{Length(q.quad.axisX), Length(q.quad.axisY)};
    ShapeTessellator::Triangles(tex ? PlaceholderShape::Rect : shape, px, q.fill, tris);
    std::vector<SDL_Vertex> v;
    v.reserve(tris.size());
    SDL_Color c = ToSdl(fill);
    for (Vector2 p : tris) {
        Vector2 s = q.quad.At(p.x, p.y);
        v.push_back(SDL_Vertex{SDL_FPoint{s.x, static_cast<float>(height_) - s.y}, c, SDL_FPoint{p.x, 1 - p.y}});
    }
    SetClip(q.clip);
    if (tex || (shape == PlaceholderShape::Rect && !q.fill.active)) {
        Geometry(tex, v);
    } else {
        // The software renderer takes some pairs of right-angled triangles for a rectangle;
        // a zero-size triangle after each keeps every pair apart.
        std::vector<SDL_Vertex> apart;
        // Three vertices become six for each triangle.
        apart.reserve(v.size() * 2);
        for (size_t i = 0; i + 2 < v.size(); i += 3) {
            apart.insert(apart.end(), {v[i], v[i + 1], v[i + 2], v[i], v[i], v[i]});
        }
        Geometry(nullptr, apart);
    }
    // A partly filled placeholder gets no label, as the text would spill past the visible part.
    if (!tex && !label->empty() && !(q.fill.active && q.fill.amount < 1)) DrawLabel(q.quad, *label, fill);
}

// Returns a cached texture of the text in white, so that vertex colours can tint one texture to
// different colours. DrawLabel holds several of these pointers at once, so the cache must keep its
// entries in place while others are added. Failures are cached as well, and return null.
SdlRenderer::TextTexture* SdlRenderer::TextTextureFor(const std::string& text, int px, bool bold, bool italic, int face) {
    if (text.empty() || !fonts_) return nullptr;
    std::string key = text;
    // The separator keeps the text apart from the settings that follow it. "Hi" with face 1 at 24
    // pixels in bold ends in 124b- after the separator.
    key += '\x1f';
    key += static_cast<char>('0' + face);
    key += std::to_string(px);
    key += bold ? 'b' : '-';
    key += italic ? 'i' : '-';
    auto it = texts_.find(key);
    if (it != texts_.end()) {
        // Marks the entry as in use, which keeps EndFrame from dropping it.
        it->second.lastFrame = frameNo_;
        return it->second.texture ? &it->second : nullptr;
    }
    TextTexture tt;
    tt.lastFrame = frameNo_;
    if (TTF_Font* f = fonts_->Font(px, face)) {
        TTF_SetFontStyle(f, (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0));
        if (SdlPtr<SDL_Surface> s{TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255})}) {
            tt.texture.reset(SDL_CreateTextureFromSurface(renderer_.get(), s.get()));
            tt.w = s->w;
            tt.h = s->h;
            if (tt.texture) SDL_SetTextureBlendMode(tt.texture.get(), SDL_BLENDMODE_BLEND);
        }
        // The font object is shared through SdlFonts, so a style left on it would leak into later
        // measuring and drawing.
        TTF_SetFontStyle(f, TTF_STYLE_NORMAL);
    }
    auto& slot = texts_[key] = std::move(tt);
    return slot.texture ? &slot : nullptr;
}

// Centres a label on a quad, following its rotation. Pieces from different faces are lined up on
// one baseline.
void SdlRenderer::DrawLabel(const ScreenAffine& quad, const std::string& label, Color fill) {
    float w = Length(quad.axisX), h = Length(quad.axisY);
    if (w < 4 || h < 4) return;
    size_t chars = 0;
    for (unsigned char ch : label)
        if ((ch & 0xC0) != 0x80) ++chars;
    // Takes 30% of the height, or less if the width is tighter at an assumed 0.6 of the size per
    // character. Five characters on 200 by 50 allow 60 by width and 15 by height, so 15 is used.
    float size = std::min(h * 0.3f, w * 0.9f / (std::max<size_t>(1, chars) * 0.6f));
    int px = std::clamp(static_cast<int>(size), 6, 64);
    std::vector<std::pair<TextTexture*, int>> pieces;  // texture and the ascent of its face
    float tw = 0, th = 0, ascent = 0;
    for (auto& piece : fonts_->Split(label)) {
        TextTexture* tt = TextTextureFor(piece.text, px, false, false, piece.face);
        if (!tt) continue;
        TTF_Font* f = fonts_->Font(px, piece.face);
        int a = f ? TTF_FontAscent(f) : px;
        pieces.push_back({tt, a});
        tw += static_cast<float>(tt->w);
        ascent = std::max(ascent, static_cast<float>(a));
    }
    if (pieces.empty()) return;
    // Needs its own pass because the largest ascent is known only after the first loop.
    for (auto& [tt, a] : pieces) th = std::max(th, ascent - a + static_cast<float>(tt->h));
    // Weighted brightness picks a contrasting text colour: a white fill gives 1 and dark text,
    // pure red gives 0.3 and white text.
    float lum = 0.3f * fill.r + 0.59f * fill.g + 0.11f * fill.b;
    Color tc = lum > 0.55f ? Color{0.1f, 0.1f, 0.1f, fill.a} : Color{1, 1, 1, fill.a};
    Vector2 ex = quad.axisX / w;
    if (ex.x < 0) ex = ex * -1.0f;  // labels read left to right on mirrored figures too
    // A quarter turn from ex, so the text stays upright relative to its reading direction even if
    // the quad is flipped vertically.
    Vector2 ey{-ex.y, ex.x};
    float shrink = tw > w ? w / tw : 1;  // a long label is squeezed to the shape's width
    Vector2 centre = quad.At(0.5f, 0.5f);
    // The top left corner of the centred text block.
    Vector2 top = centre - ex * (tw * shrink * 0.5f) + ey * (th * 0.5f);
    SDL_Color c = ToSdl(tc);
    float x = 0;
    for (auto& [tt, a] : pieces) {
        float pw = static_cast<float>(tt->w) * shrink, ph = static_cast<float>(tt->h);
        // The piece's bottom left corner. With a shared ascent of 20, a piece of ascent 15 and
        // height 18 starts 5 below the top and ends 23 below it.
        Vector2 o = top + ex * x - ey * ((ascent - static_cast<float>(a)) + ph);
        DrawTexture(tt->texture.get(), ScreenAffine{o, ex * pw, ey * ph}, c);
        x += pw;
    }
}

// Rasterises at the size seen on the screen, then divides the measures by scale to place the
// result in layout units. Size 20 at scale 1.5 is drawn at 30 pixels, and a texture 90 wide covers
// 60 units.
void SdlRenderer::DrawRun(const TextDraw& t, const TextLine& line, const TextRun& run, float scale, Color color, Vector2 offset) {
    int px = static_cast<int>(std::lround(run.size * scale));
    if (px < 1 || color.a <= 0.001f) return;
    px = std::min(px, 400);
    SDL_Color c = ToSdl(color);
    float x = line.x + run.x + offset.x;
    for (auto& piece : fonts_->Split(run.text)) {
        float advance = 0;  // in layout units, as the layout measured it
        // Uses the unscaled size the layout used, so pieces start where the layout put them even
        // if the rasterised width differs slightly.
        for (char32_t cp : piece.chars) advance += fonts_->Advance(cp, run.size, run.bold);
        TextTexture* tt = TextTextureFor(piece.text, px, run.bold, run.italic, piece.face);
        if (tt) {
            TTF_Font* f = fonts_->Font(px, piece.face);
            float ascent = f ? static_cast<float>(TTF_FontAscent(f)) / scale : run.size * 0.95f;
            float wL = tt->w / scale, hL = tt->h / scale;
            float top = line.baseline - ascent + offset.y;
            // Layout y grows downwards, so the box starts at the lower edge and its y axis is
            // negated to run up the texture.
            DrawTexture(tt->texture.get(), ScreenAffine{t.frame.At(x, top + hL), t.frame.axisX * wL, t.frame.axisY * -hL}, c);
        }
        // Moves on even when a piece has no texture, so the following text keeps its place.
        x += advance;
    }
}

void SdlRenderer::DrawText(const TextDraw& t) {
    if (!t.layout) return;
    // Pixels per layout unit. Zero has to stop here because DrawRun divides by it.
    float scale = Length(t.frame.axisY);
    if (scale <= 0) return;
    SetClip(t.clip);
    for (const TextLine& line : t.layout->lines) {
        for (const TextRun& run : line.runs) {
            // A run's own colour replaces the text's colour but still fades with it: alphas of 0.5
            // and 0.8 give 0.4.
            Color c = run.hasColor ? Color{run.color.r, run.color.g, run.color.b, run.color.a * t.color.a} : t.color;
            if (t.outline) {
                Vector2 d = t.outlineDistance;
                Color oc = t.outlineColor;
                oc.a *= run.hasColor ? run.color.a : 1.0f;
                // The outline is four copies shifted diagonally, drawn first so that the text
                // covers their middle.
                const Vector2 offsets[4] = {{d.x, -d.y}, {d.x, d.y}, {-d.x, -d.y}, {-d.x, d.y}};
                for (Vector2 o : offsets) DrawRun(t, line, run, scale, oc, o);
            }
            DrawRun(t, line, run, scale, c, {0, 0});
        }
    }
}

void SdlRenderer::EndFrame() {
    SetClip(std::nullopt);
    // Trimming starts above 256 entries and drops those unused for more than 90 frames. The cache
    // can stay larger while its texts are in use.
    if (texts_.size() > 256) {
        for (auto it = texts_.begin(); it != texts_.end();) {
            if (frameNo_ - it->second.lastFrame > 90) {
                it = texts_.erase(it);
            } else {
                ++it;
            }
        }
    }
}

Picture SdlRenderer::ReadPixels(int x, int y, int w, int h) {
    Picture pic(w, h);
    // Only the part inside the frame is read; the rest of the picture keeps its initial black.
    int x0 = std::max(x, 0), y0 = std::max(y, 0), x1 = std::min(x + w, width_), y1 = std::min(y + h, height_);
    if (x1 <= x0 || y1 <= y0) return pic;
    int rw = x1 - x0, rh = y1 - y0;
    std::vector<uint8_t> buf(static_cast<size_t>(rw) * rh * 3);
    // In a frame 720 high, y 100 with height 50 starts at SDL row 570.
    SDL_Rect r{x0, height_ - y1, rw, rh};
    // SDL reads from the current target, so the frame texture has to be selected.
    if (frame_) SDL_SetRenderTarget(renderer_.get(), frame_.get());
    if (SDL_RenderReadPixels(renderer_.get(), &r, SDL_PIXELFORMAT_RGB24, buf.data(), rw * 3) != 0) {
        Log::Error(std::string("Render: cannot read the screen: ") + SDL_GetError());
        return pic;
    }
    for (int k = 0; k < rh; ++k) {
        // The buffer's first row is the topmost one, which is the highest y in the picture.
        int sy = y1 - 1 - k;
        for (int i = 0; i < rw; ++i) {
            const uint8_t* p = &buf[(static_cast<size_t>(k) * rw + i) * 3];
            pic.SetPixel(x0 + i - x, sy - y, {p[0], p[1], p[2]});
        }
    }
    return pic;
}

bool SdlRenderer::SavePng(const std::string& path) {
    Picture p = ReadPixels(0, 0, width_, height_);
    SdlPtr<SDL_Surface> s{SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 24, SDL_PIXELFORMAT_RGB24)};
    if (!s) return false;
    for (int row = 0; row < height_; ++row) {
        // Rows are located by pitch, since SDL may pad them beyond three bytes per pixel.
        auto* dst = static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(row) * s->pitch;
        // The picture stores its bottom row first and the PNG its top row, so rows are copied in
        // reverse order.
        const uint8_t* src = &p.rgb[static_cast<size_t>(height_ - 1 - row) * width_ * 3];
        std::copy(src, src + static_cast<size_t>(width_) * 3, dst);
    }
    int rc = IMG_SavePNG(s.get(), path.c_str());
    if (rc != 0) Log::Error("Render: cannot write " + path + ": " + IMG_GetError());
    return rc == 0;
}

// Shows the finished frame in the window, centred with black bars where the proportions differ.
void SdlRenderer::Present() {
    if (!window_ || !frame_) return;
    // A null target selects the window itself.
    SDL_SetRenderTarget(renderer_.get(), nullptr);
    int ww = 0, wh = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &ww, &wh);
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    SDL_RenderSetClipRect(renderer_.get(), nullptr);
    SDL_RenderClear(renderer_.get());
    Rect lb = Letterbox(ww, wh, width_, height_);
    SDL_Rect dst{static_cast<int>(lb.x), static_cast<int>(lb.y), static_cast<int>(lb.width), static_cast<int>(lb.height)};
    SDL_RenderCopy(renderer_.get(), frame_.get(), nullptr, &dst);
    SDL_RenderPresent(renderer_.get());
    // Returns to the frame texture, so drawing and reading after this do not touch the window.
    SDL_SetRenderTarget(renderer_.get(), frame_.get());
    // The clip was changed without SetClip, so the remembered one can no longer be relied on.
    clipSet_ = false;
}

}  // namespace engine
