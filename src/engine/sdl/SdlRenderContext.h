// The render context on an SDL_Renderer (a window's or a software renderer on a surface).
// Textures are loaded with SDL_image once per resource path; texts are rasterised with SDL_ttf
// in white once per (font, size, style, string) and tinted when drawn; rounded rectangles are
// 9-sliced from an anti-aliased corner texture made once per radius. Text textures nobody drew
// for a while are dropped by Trim(). The cached layer is a target texture of the output's size.
#pragma once

#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/RenderContext.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine::sdl {

class SdlRenderContext : public RenderContext {
public:
    explicit SdlRenderContext(SDL_Renderer* renderer);
    ~SdlRenderContext() override;
    SdlRenderContext(const SdlRenderContext&) = delete;
    SdlRenderContext& operator=(const SdlRenderContext&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }

    Vec2 OutputSize() const override;
    TextureId LoadImage(const std::string& resourcePath) override;
    TextureInfo GetTextureInfo(TextureId texture) const override;
    void Clear(Color color) override;
    void DrawQuad(const QuadDraw& quad) override;
    void FillRoundedRect(Rect screenRect, float radius, Color color) override;
    void DrawTextRun(const FontSpec& font, std::string_view utf8, Vec2 position, Color color) override;
    FontMetrics GetFontMetrics(const FontSpec& font) override;
    float MeasureText(const FontSpec& font, std::string_view utf8) override;
    bool BeginLayer() override;
    void EndLayer() override;
    void DrawLayer() override;

    // Forgets every loaded image (after the image scale changed); ids handed out stay invalid.
    void ReloadImages();
    // Images that could not be found are looked for again at their next use (files that
    // arrived later, as the browser build's second data file).
    void ForgetMissingImages();
    // Drops text textures not drawn in the last few frames once the cache is large.
    void Trim();
    // Reads the current render target into a new ARGB surface (caller frees), nullptr on failure.
    SDL_Surface* ReadPixels();
    size_t cachedTextCount() const { return texts_.size(); }

protected:
    void ApplyClip(std::optional<Rect> clip) override;

private:
    struct Texture {
        SDL_Texture* texture = nullptr;
        TextureInfo info;
    };
    struct CachedText {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        uint64_t lastUsed = 0;
    };
    using FontKey = std::tuple<std::string, int, bool>;

    TTF_Font* Font(const FontSpec& fontSpec);
    SDL_Texture* CornerTexture(int radius);
    void Draw9Slice(SDL_Texture* texture, const TextureInfo& info, const QuadDraw& quad, Rect source);

    SDL_Renderer* renderer_;
    std::vector<Texture> textures_;                      // index = id - 1
    std::unordered_map<std::string, TextureId> byPath_;  // misses are remembered as kNoTexture
    std::map<FontKey, TTF_Font*> fonts_;
    std::map<std::string, bool> fontMissingLogged_;
    std::unordered_map<std::string, CachedText> texts_;
    std::map<int, SDL_Texture*> corners_;
    SDL_Texture* white_ = nullptr;
    SDL_Texture* layer_ = nullptr;
    int layerWidth_ = 0, layerHeight_ = 0;
    SDL_Texture* outputTarget_ = nullptr;  // the target BeginLayer turned away from
    bool inLayer_ = false;
    bool ttfReady_ = false;
};

}  // namespace engine::sdl
