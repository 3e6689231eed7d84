// SDL_Renderer drawing, SDL_image textures and SDL_ttf text for the render context.
#include "engine/sdl/SdlRenderContext.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine::sdl {
namespace {

// Turns draw calls into texture copies on an SDL_Renderer: quads, nine-slices, rounded rectangles
// and texts all end in a copy whose colour and alpha are set as texture modulation. Images, corner
// shapes, fonts and rendered texts are made at first use and looked up in maps afterwards. Quads,
// rounded rectangles and texts multiply their alpha by alpha() and report the area they cover
// through Touched. BeginLayer and EndLayer bracket drawing into a target texture, which DrawLayer
// then copies to the output. The renderer is borrowed and must outlive this object, whose
// destructor destroys textures made from it.
constexpr size_t kMaxCachedTexts = 512;
// Trim keeps a text while lastUsed plus this is not below the current frame: one last drawn in
// frame 10 stays in frame 12 and may go in frame 13.
constexpr uint64_t kTextKeepFrames = 2;
// Keeps the side of a corner texture to at most 2 * 256 + 2 = 514 pixels; larger radii stretch
// that texture through borderScale.
constexpr int kMaxCornerRadius = 256;
// Fonts the desktop system ships (fonts-dejavu-core) stand in while the resources have none.
constexpr const char* kSystemFontDir = "/usr/share/fonts/truetype/dejavu/";

// Clamps before scaling so the result fits a byte: 0.5 gives lround(127.5) = 128, and 1.7 gives
// 255.
Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

float FileScale(const std::filesystem::path& file) {
    std::string stem = file.stem().string();
    if (stem.size() >= 3 && stem.compare(stem.size() - 3, 3, "@3x") == 0) return 3;
    if (stem.size() >= 3 && stem.compare(stem.size() - 3, 3, "@2x") == 0) return 2;
    return 1;
}

}  // namespace

SdlRenderContext::SdlRenderContext(SDL_Renderer* renderer) : renderer_(renderer) {
    // If SDL_ttf is already running it is not started again. After a failed start ttfReady_ stays
    // false, Font returns null, and texts are measured by estimate.
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        Log::Error(std::string("SDL_ttf could not start, texts will not be drawn: ") + TTF_GetError());
    } else {
        ttfReady_ = true;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // A single white pixel, stretched to a quad's size and multiplied by its tint, gives a solid
    // fill, so untextured quads share the textured path in DrawQuad.
    SDL_Surface* pixel = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    if (pixel) {
        SDL_FillRect(pixel, nullptr, 0xffffffffu);
        white_ = SDL_CreateTextureFromSurface(renderer_, pixel);
        if (white_) SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
        SDL_FreeSurface(pixel);
    }
}

SdlRenderContext::~SdlRenderContext() {
    // ReloadImages leaves emptied entries in the vector, hence the null check.
    for (auto& t : textures_) {
        if (t.texture) SDL_DestroyTexture(t.texture);
    }
    for (auto& [key, text] : texts_) SDL_DestroyTexture(text.texture);
    for (auto& [radius, texture] : corners_) SDL_DestroyTexture(texture);
    if (white_) SDL_DestroyTexture(white_);
    if (layer_) SDL_DestroyTexture(layer_);
    if (ttfReady_) {
        for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    }
}

Vec2 SdlRenderContext::OutputSize() const {
    int w = 0, h = 0;
    // While a layer is being drawn its texture is the target, so the size returned is that of the
    // layer.
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer_)) {
        SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
    } else {
        SDL_GetRendererOutputSize(renderer_, &w, &h);
    }
    return {static_cast<float>(w), static_cast<float>(h)};
}

// Each outcome is stored under the path, a failure as kNoTexture, so a missing image is not
// searched for and logged again at every call.
TextureId SdlRenderContext::LoadImage(const std::string& resourcePath) {
    auto found = byPath_.find(resourcePath);
    if (found != byPath_.end()) return found->second;
    TextureId id = kNoTexture;
    if (auto file = Resources::ImageFile(resourcePath, imageScale())) {
        if (SDL_Surface* surface = IMG_Load(file->string().c_str())) {
            SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
            if (texture) {
                SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
                textures_.push_back({texture, {surface->w, surface->h, FileScale(*file)}});
                // The id is the vector's size after the push, so the first image gets 1 and sits
                // at index 0. Entries are never removed, so no id is given out twice.
                id = static_cast<TextureId>(textures_.size());
            } else {
                Log::Warning("Image " + file->string() + " could not become a texture: " + SDL_GetError());
            }
            SDL_FreeSurface(surface);
        } else {
            Log::Warning("Image " + file->string() + " could not be read: " + IMG_GetError());
        }
    }
    byPath_[resourcePath] = id;
    return id;
}

TextureInfo SdlRenderContext::GetTextureInfo(TextureId texture) const {
    // An id equal to size() is valid because ids start at 1. An id from before ReloadImages still
    // reports its old size, as only the texture pointer was cleared.
    if (texture == kNoTexture || texture > textures_.size()) return {};
    return textures_[texture - 1].info;
}

void SdlRenderContext::ForgetMissingImages() {
    for (auto it = byPath_.begin(); it != byPath_.end();) {
        if (it->second == kNoTexture)
            it = byPath_.erase(it);
        else
            ++it;
    }
}

// Emptied slots stay in place, so an old id finds a null texture, which DrawQuad skips, and never
// a different image. With byPath_ cleared, the next LoadImage of a path reads the file again and
// returns a new id.
void SdlRenderContext::ReloadImages() {
    for (auto& t : textures_) {
        if (t.texture) SDL_DestroyTexture(t.texture);
        t.texture = nullptr;
    }
    byPath_.clear();
    // A layer drawn earlier still shows the old images, so the layer cache has to forget it too.
    layerCache().Forget();
}

void SdlRenderContext::Clear(Color color) {
    const Vec2 size = OutputSize();
    // SDL_RenderClear ignores the clip rectangle, so the whole output counts as touched.
    Touched({0, 0, size.x, size.y});
    SDL_SetRenderDrawColor(renderer_, Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
    SDL_RenderClear(renderer_);
}

void SdlRenderContext::ApplyClip(std::optional<Rect> clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // SDL clips in whole pixels: the position rounds down and the size rounds up, so x 10.4 with
    // width 20.2 becomes 10 and 21.
    SDL_Rect r{static_cast<int>(std::floor(clip->x)), static_cast<int>(std::floor(clip->y)),
               static_cast<int>(std::ceil(clip->width)), static_cast<int>(std::ceil(clip->height))};
    // SDL treats an empty clip rect as "no clipping"; an empty clip must hide everything.
    if (r.w <= 0 || r.h <= 0) r = {-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &r);
}

// Cuts source and destination into a 3 by 3 grid and copies cell by cell, so corners keep their
// shape while edges and middle stretch. The caller sets the texture's colour and alpha first; the
// quad's tint, rotation and flips are not read here.
void SdlRenderContext::Draw9Slice(SDL_Texture* texture, const TextureInfo& info, const QuadDraw& quad,
                                  Rect src) {
    float s = info.scale;
    // Borders are given in unscaled units. A border of 10 on an @2x image covers 20 source pixels,
    // while on the destination it is 10 * borderScale.
    float bl = quad.borders.left * s, br = quad.borders.right * s, bt = quad.borders.top * s,
          bb = quad.borders.bottom * s;
    float dl = quad.borders.left * quad.borderScale, dr = quad.borders.right * quad.borderScale;
    float dt = quad.borders.top * quad.borderScale, db = quad.borders.bottom * quad.borderScale;
    // Borders larger than the destination shrink together so the corners still meet.
    float fx = (dl + dr) > quad.size.x && dl + dr > 0 ? quad.size.x / (dl + dr) : 1;
    // Borders of 30 and 30 on a height of 40 give 40 / 60, so each becomes 20. Width and height
    // shrink independently, and the test for a positive sum avoids dividing by zero.
    float fy = (dt + db) > quad.size.y && dt + db > 0 ? quad.size.y / (dt + db) : 1;
    dl *= fx, dr *= fx, dt *= fy, db *= fy;
    float x0 = quad.center.x - quad.size.x / 2, y0 = quad.center.y - quad.size.y / 2;
    const float sx[4] = {src.x, src.x + bl, src.x + src.width - br, src.x + src.width};
    const float sy[4] = {src.y, src.y + bt, src.y + src.height - bb, src.y + src.height};
    // Whole-pixel seams: fractional edges leave hairline gaps between the slices.
    const float dx[4] = {std::round(x0), std::round(x0 + dl), std::round(x0 + quad.size.x - dr),
                         std::round(x0 + quad.size.x)};
    const float dy[4] = {std::round(y0), std::round(y0 + dt), std::round(y0 + quad.size.y - db),
                         std::round(y0 + quad.size.y)};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // A zero border leaves an empty row or column, and borders that meet leave no middle;
            // such cells are skipped.
            if (sx[col + 1] - sx[col] <= 0 || sy[row + 1] - sy[row] <= 0) continue;
            if (dx[col + 1] - dx[col] <= 0 || dy[row + 1] - dy[row] <= 0) continue;
            SDL_Rect s0{static_cast<int>(std::lround(sx[col])), static_cast<int>(std::lround(sy[row])),
                        static_cast<int>(std::lround(sx[col + 1] - sx[col])),
                        static_cast<int>(std::lround(sy[row + 1] - sy[row]))};
            SDL_FRect d0{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            SDL_RenderCopyF(renderer_, texture, &s0, &d0);
        }
    }
}

void SdlRenderContext::DrawQuad(const QuadDraw& quad) {
    float a = quad.tint.a * alpha();
    if (a <= 0 || quad.size.x <= 0 || quad.size.y <= 0) return;
    SDL_Texture* texture = white_;
    TextureInfo info{1, 1, 1};
    if (quad.texture != kNoTexture && quad.texture <= textures_.size() &&
        textures_[quad.texture - 1].texture) {
        texture = textures_[quad.texture - 1].texture;
        info = textures_[quad.texture - 1].info;
    } else if (quad.texture != kNoTexture) {
        return;  // an id from before ReloadImages
    }
    if (!texture) return;
    // Modulation stays on a texture after the copy, and one texture serves many quads, so both
    // values are set again before each draw.
    SDL_SetTextureColorMod(texture, Channel(quad.tint.r), Channel(quad.tint.g), Channel(quad.tint.b));
    SDL_SetTextureAlphaMod(texture, Channel(a));
    Rect src =
        quad.source.value_or(Rect{0, 0, static_cast<float>(info.width), static_cast<float>(info.height)});
    // The white texture has just one pixel, so a source rectangle given by the caller cannot apply
    // to it.
    if (texture == white_) src = {0, 0, 1, 1};
    {
        // The rotated quad's bounding box.
        const float r = quad.rotation * 3.14159265f / 180.0f;
        // Absolute values make the box size right in every quadrant: a 100 by 20 quad turned 90
        // degrees has c = 0 and n = 1, which gives 20 by 100.
        const float c = std::fabs(std::cos(r)), n = std::fabs(std::sin(r));
        const bool turned = quad.rotation != 0 && quad.borders.IsZero();
        const float w = turned ? quad.size.x * c + quad.size.y * n : quad.size.x;
        const float h = turned ? quad.size.x * n + quad.size.y * c : quad.size.y;
        Touched({quad.center.x - w / 2, quad.center.y - h / 2, w, h});
    }
    if (!quad.borders.IsZero() && texture != white_) {
        Draw9Slice(texture, info, quad, src);
        return;
    }
    // At least one source pixel each way: a part 0.3 pixels wide would round to 0 and copy
    // nothing.
    SDL_Rect s0{static_cast<int>(std::lround(src.x)), static_cast<int>(std::lround(src.y)),
                std::max(1, static_cast<int>(std::lround(src.width))),
                std::max(1, static_cast<int>(std::lround(src.height)))};
    SDL_FRect d0{quad.center.x - quad.size.x / 2, quad.center.y - quad.size.y / 2, quad.size.x, quad.size.y};
    int flip = SDL_FLIP_NONE;
    if (quad.flipX) flip |= SDL_FLIP_HORIZONTAL;
    if (quad.flipY) flip |= SDL_FLIP_VERTICAL;
    if (quad.rotation == 0 && flip == SDL_FLIP_NONE) {
        SDL_RenderCopyF(renderer_, texture, &s0, &d0);
    } else {
        // The null centre makes SDL turn the quad about the middle of d0, in degrees clockwise.
        SDL_RenderCopyExF(renderer_, texture, &s0, &d0, quad.rotation, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    }
}

// Builds a white rounded square whose alpha carries the shape, so modulation can give it any
// colour. A failure is stored as null as well, and FillRoundedRect then draws nothing for that
// radius.
SDL_Texture* SdlRenderContext::CornerTexture(int radius) {
    auto found = corners_.find(radius);
    if (found != corners_.end()) return found->second;
    // Two corners plus two solid pixels between them for the nine-slice to stretch: radius 8 gives
    // a side of 18.
    const int n = radius * 2 + 2;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* texture = nullptr;
    if (surface) {
        SDL_LockSurface(surface);
        const float r = static_cast<float>(radius);
        for (int y = 0; y < n; ++y) {
            // Rows lie pitch bytes apart, which may be more than n * 4, so each row's address is
            // computed from the pitch.
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < n; ++x) {
                // Distance of the pixel centre from the nearest corner circle's centre, beyond it.
                float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                // Zero between the two circle centres, growing towards either edge: with radius 8,
                // the pixel at x = 0 gives 8 - 0.5 = 7.5.
                float dx = std::max({r - px, 0.0f, px - (static_cast<float>(n) - r)});
                float dy = std::max({r - py, 0.0f, py - (static_cast<float>(n) - r)});
                // Fades over one pixel across the circle: a distance of r - 0.5 gives 1, r gives
                // 0.5 and r + 0.5 gives 0.
                float coverage = std::clamp(r - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
                // The colour is white even where alpha is 0, so linear filtering does not mix a
                // dark fringe into the edge.
                row[x] = (static_cast<Uint32>(Channel(coverage)) << 24) | 0x00ffffffu;
            }
        }
        SDL_UnlockSurface(surface);
        texture = SDL_CreateTextureFromSurface(renderer_, surface);
        SDL_FreeSurface(surface);
        if (texture) {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        }
    }
    corners_[radius] = texture;
    return texture;
}

void SdlRenderContext::FillRoundedRect(Rect rect, float radius, Color color) {
    float a = color.a * alpha();
    if (a <= 0 || rect.width <= 0 || rect.height <= 0) return;
    // Limits the radius to half the shorter side so that opposite corners cannot overlap: 30 on a
    // 100 by 20 rectangle becomes 10.
    radius = std::min({radius, rect.width / 2, rect.height / 2});
    if (radius < 0.75f) {
        QuadDraw quad;
        quad.center = rect.Center();
        quad.size = {rect.width, rect.height};
        // The colour goes in with its own alpha, because DrawQuad multiplies by alpha() itself and
        // passing a would apply it twice.
        quad.tint = color;
        DrawQuad(quad);
        return;
    }
    int textureRadius = std::min(kMaxCornerRadius, static_cast<int>(std::ceil(radius)));
    SDL_Texture* texture = CornerTexture(textureRadius);
    if (!texture) return;
    Touched(rect);
    SDL_SetTextureColorMod(texture, Channel(color.r), Channel(color.g), Channel(color.b));
    SDL_SetTextureAlphaMod(texture, Channel(a));
    QuadDraw quad;
    quad.center = rect.Center();
    quad.size = {rect.width, rect.height};
    float b = static_cast<float>(textureRadius);
    quad.borders = {b, b, b, b};
    // Brings the whole-number corner back to the wanted radius: 7.5 uses the texture for 8 with a
    // scale of 0.9375.
    quad.borderScale = radius / b;
    int n = textureRadius * 2 + 2;
    Draw9Slice(texture, TextureInfo{n, n, 1}, quad, Rect{0, 0, static_cast<float>(n), static_cast<float>(n)});
}

// Looks for a bold face in the resources, then the regular one there, then the same two in the
// system directory. The result is kept per name, size and boldness, null included, so a font that
// was not found is not looked for again under that key.
TTF_Font* SdlRenderContext::Font(const FontSpec& fontSpec) {
    if (!ttfReady_ || fontSpec.pixelSize <= 0) return nullptr;
    FontKey key{fontSpec.name, fontSpec.pixelSize, fontSpec.bold};
    auto found = fonts_.find(key);
    if (found != fonts_.end()) return found->second;

    // A real bold face when there is one, else the regular face made bold by SDL_ttf.
    std::optional<std::filesystem::path> file;
    bool synthesizeBold = fontSpec.bold;
    const std::string boldName = fontSpec.name + "-Bold";
    if (fontSpec.bold && Resources::Exists("Fonts/" + boldName)) {
        file = Resources::FontFile(boldName);
        synthesizeBold = false;
    }
    if (!file && Resources::Exists("Fonts/" + fontSpec.name)) file = Resources::FontFile(fontSpec.name);
    if (!file) {
        std::filesystem::path system = std::filesystem::path(kSystemFontDir) / (fontSpec.name + ".ttf");
        std::filesystem::path systemBold = std::filesystem::path(kSystemFontDir) / (boldName + ".ttf");
        // With an error_code, exists returns false on a file system error instead of throwing.
        std::error_code error;
        if (fontSpec.bold && std::filesystem::exists(systemBold, error)) {
            file = systemBold;
            synthesizeBold = false;
        } else if (std::filesystem::exists(system, error)) {
            file = system;
        }
        // Logged once per name, although each new size or weight of the font comes through here
        // again.
        if (!fontMissingLogged_[fontSpec.name]) {
            fontMissingLogged_[fontSpec.name] = true;
            Log::Warning("Font Fonts/" + fontSpec.name + " is not in the resources" +
                         (file ? ", using " + file->string() : ", texts in it are not drawn"));
        }
    }
    TTF_Font* font = nullptr;
    if (file) {
        font = TTF_OpenFont(file->string().c_str(), fontSpec.pixelSize);
        if (!font) {
            Log::Warning("Font " + file->string() + " could not be opened: " + TTF_GetError());
        } else if (synthesizeBold) {
            TTF_SetFontStyle(font, TTF_STYLE_BOLD);
        }
    }
    fonts_[key] = font;
    return font;
}

FontMetrics SdlRenderContext::GetFontMetrics(const FontSpec& fontSpec) {
    TTF_Font* font = Font(fontSpec);
    if (!font) {
        float s = static_cast<float>(fontSpec.pixelSize);
        // Estimated metrics keep layout working without a font: size 20 gives ascent 16, descent 4
        // and line height 24.
        return {s * 0.8f, s * 0.2f, s * 1.2f};
    }
    // SDL_ttf gives the descent as a negative number below the baseline; the sign is turned to
    // match the positive estimate above.
    return {static_cast<float>(TTF_FontAscent(font)), static_cast<float>(-TTF_FontDescent(font)),
            static_cast<float>(TTF_FontLineSkip(font))};
}

float SdlRenderContext::MeasureText(const FontSpec& fontSpec, std::string_view utf8) {
    if (utf8.empty()) return 0;
    TTF_Font* font = Font(fontSpec);
    // The estimate counts bytes, not characters: four ASCII letters at size 20 give 4 * 20 * 0.55
    // = 44.
    if (!font) return static_cast<float>(utf8.size()) * static_cast<float>(fontSpec.pixelSize) * 0.55f;
    int w = 0, h = 0;
    // A string_view need not end in a null character, which SDL_ttf relies on, so the text is
    // copied.
    std::string text(utf8);
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

void SdlRenderContext::DrawTextRun(const FontSpec& fontSpec, std::string_view utf8, Vec2 position,
                                   Color color) {
    float a = color.a * alpha();
    if (utf8.empty() || a <= 0) return;
    // The separator keeps the parts apart, so name "A" at size 12 cannot share a key with name
    // "A1" at size 2. Colour is left out because it is applied at each draw.
    std::string key =
        fontSpec.name + '\x1f' + std::to_string(fontSpec.pixelSize) + (fontSpec.bold ? "b" : "r") + '\x1f';
    key.append(utf8);
    auto found = texts_.find(key);
    if (found == texts_.end()) {
        TTF_Font* font = Font(fontSpec);
        if (!font) return;
        std::string text(utf8);
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!surface) return;
        CachedText cached;
        cached.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        cached.width = surface->w;
        cached.height = surface->h;
        SDL_FreeSurface(surface);
        if (!cached.texture) return;
        SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
        found = texts_.emplace(std::move(key), cached).first;
    }
    CachedText& text = found->second;
    // Trim judges age by this, so it is set for cached and new texts alike.
    text.lastUsed = frameIndex();
    SDL_SetTextureColorMod(text.texture, Channel(color.r), Channel(color.g), Channel(color.b));
    SDL_SetTextureAlphaMod(text.texture, Channel(a));
    // Whole pixels keep glyph edges sharp.
    SDL_FRect dest{std::round(position.x), std::round(position.y), static_cast<float>(text.width),
                   static_cast<float>(text.height)};
    Touched({dest.x, dest.y, dest.w, dest.h});
    SDL_RenderCopyF(renderer_, text.texture, nullptr, &dest);
}

void SdlRenderContext::Trim() {
    // Up to 512 texts stay however old they are. Above that only stale ones go, so the cache may
    // remain larger while its texts are in use.
    if (texts_.size() <= kMaxCachedTexts) return;
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (it->second.lastUsed + kTextKeepFrames < frameIndex()) {
            SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

// Returns false without switching targets when a layer is already open, the output is empty or SDL
// refuses; the caller then goes on drawing to the output.
bool SdlRenderContext::BeginLayer() {
    if (inLayer_) return false;
    Vec2 size = OutputSize();
    int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    if (w <= 0 || h <= 0) return false;
    // The texture is kept between calls and remade when the output size changes. A failed creation
    // leaves layer_ null, so the next call tries again.
    if (!layer_ || w != layerWidth_ || h != layerHeight_) {
        if (layer_) SDL_DestroyTexture(layer_);
        layer_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        layerWidth_ = w;
        layerHeight_ = h;
        if (!layer_) {
            Log::Warning(std::string("No cached layer, drawing every frame whole: ") + SDL_GetError());
            return false;
        }
        // Copied over the whole output pixel for pixel: no blending, no filtering.
        SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(layer_, SDL_ScaleModeNearest);
    }
    // Remembered before the switch because the output may itself be a texture, not just the
    // window.
    outputTarget_ = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, layer_) != 0) return false;
    inLayer_ = true;
    // The clip does not carry over to the new target, so it is set again here, and again in
    // EndLayer on the way back.
    ApplyClip(currentClip());
    return true;
}

void SdlRenderContext::EndLayer() {
    if (!inLayer_) return;
    inLayer_ = false;
    SDL_SetRenderTarget(renderer_, outputTarget_);
    ApplyClip(currentClip());
}

void SdlRenderContext::DrawLayer() {
    // A texture cannot be copied while it is the render target, so nothing is drawn between
    // BeginLayer and EndLayer.
    if (!layer_ || inLayer_) return;
    // The layer has to cover the whole output, so the clip is lifted for the copy and put back
    // after it.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, layer_, nullptr, nullptr);
    ApplyClip(currentClip());
}

// Call it before the frame is presented, since SDL does not keep the back buffer's contents
// afterwards.
SDL_Surface* SdlRenderContext::ReadPixels() {
    Vec2 size = OutputSize();
    int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    if (w <= 0 || h <= 0) return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) !=
        0) {
        Log::Warning(std::string("Reading the frame failed: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

}  // namespace engine::sdl
