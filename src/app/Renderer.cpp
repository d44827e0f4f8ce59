#include "app/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/Assets.h"
#include "platform/Camera.h"
#include "platform/DrawOrder.h"
#include "platform/Log.h"
#include "platform/ParticleSystem.h"
#include "platform/SpritePicture.h"
#include "platform/SpriteRenderer.h"
#include "platform/SpriteToolkit.h"
#include "platform/Text.h"
#include "platform/UiImage.h"
#include "platform/World.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/Device.h"

namespace town {
namespace {

constexpr float kPixelsPerUnit = 100;  // sprite pixels per world unit

Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(Color c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}

bool IsOpaque(SDL_Surface* s) {
    if (!s->format->Amask) return true;
    if (s->format->BytesPerPixel != 4 || SDL_MUSTLOCK(s)) return false;
    for (int y = 0; y < s->h; ++y) {
        const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                            static_cast<size_t>(y) * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] & s->format->Amask) != s->format->Amask) return false;
    }
    return true;
}

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, int width, int height)
    : renderer_(renderer), width_(width), height_(height) {
    // Particle systems are drawables too, stacked by their own sorting order.
    static const bool registered = [] {
        DrawOrder::RegisterKind([](const Component& c, int& sortingOrder) {
            auto* system = dynamic_cast<const ParticleSystem*>(&c);
            if (system) sortingOrder = system->sortingOrder;
            return system != nullptr;
        });
        return true;
    }();
    (void)registered;
}

Renderer::~Renderer() {
    for (auto& [sprite, texture] : sprites_)
        if (texture) SDL_DestroyTexture(texture);
    for (auto& [key, text] : texts_) SDL_DestroyTexture(text.texture);
    for (auto& [size, font] : fonts_) TTF_CloseFont(font);
    if (ttfStarted_) TTF_Quit();
}

std::filesystem::path Renderer::FontFile() {
    if (const char* f = std::getenv("TOWN_FONT"); f && *f) return f;
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

SDL_Texture* Renderer::SpriteTexture(const SpriteData* sprite) {
    auto it = sprites_.find(sprite);
    if (it != sprites_.end()) return it->second;
    auto picture = LoadSpritePicture(*sprite);
    SDL_Surface* surface = picture ? *picture : nullptr;
    SDL_Texture* texture = nullptr;
    if (surface) {
        // Whole-picture backgrounds have no see-through pixel; drawing them without blending
        // is many times faster in the software renderer.
        if (IsOpaque(surface)) opaque_.insert(sprite);
        texture = SDL_CreateTextureFromSurface(renderer_, surface);
        SDL_FreeSurface(surface);
        if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    if (!texture) {
        ++missing_;
        Log::Warning(picture ? "sprite " + sprite->name + ": cannot be drawn: " + SDL_GetError()
                             : picture.error().message);
    }
    sprites_[sprite] = texture;  // a failed picture is not tried again every frame
    return texture;
}

TTF_Font* Renderer::Font(int pixels) {
    if (fontFailed_) return nullptr;
    auto it = fonts_.find(pixels);
    if (it != fonts_.end()) return it->second;
    if (!ttfStarted_) {
        if (TTF_Init() != 0) {
            fontFailed_ = true;
            Log::Warning(std::string("Text cannot be drawn: ") + TTF_GetError());
            return nullptr;
        }
        ttfStarted_ = true;
    }
    TTF_Font* font = TTF_OpenFont(FontFile().string().c_str(), pixels);
    if (!font) {
        fontFailed_ = true;
        Log::Warning("Text cannot be drawn: cannot open the font " + FontFile().string() + ": " +
                     TTF_GetError());
        return nullptr;
    }
    fonts_[pixels] = font;
    return font;
}

Renderer::TextTexture* Renderer::TextFor(const std::string& text, int pixels, int wrap) {
    TextKey key{text, pixels, wrap};
    auto it = texts_.find(key);
    if (it != texts_.end()) {
        it->second.used = true;
        return &it->second;
    }
    TTF_Font* font = Font(pixels);
    if (!font) return nullptr;
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = wrap > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white,
                                                               static_cast<Uint32>(wrap))
                              : TTF_RenderUTF8_Blended(font, text.c_str(), white);
    if (!s) return nullptr;
    TextTexture t;
    t.texture = SDL_CreateTextureFromSurface(renderer_, s);
    t.w = s->w;
    t.h = s->h;
    t.used = true;
    SDL_FreeSurface(s);
    if (!t.texture) return nullptr;
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    return &(texts_[key] = t);
}

void Renderer::DrawQuad(const Vec2 world[4], SDL_Texture* texture, const UvRect& uv, bool flipX,
                        Color color, bool opaquePicture) {
    // Corners bottom-left, bottom-right, top-right, top-left, in screen pixels.
    Vec2 p[4];
    for (int i = 0; i < 4; ++i) p[i] = camera_->WorldToScreenPoint(world[i]);
    Vec2 ex = p[1] - p[0], ey = p[3] - p[0];
    float w = ex.Length(), h = ey.Length();
    if (w < 0.01f || h < 0.01f) return;
    // A copy with a rotation rather than two textured triangles: the software renderer
    // samples triangles unevenly along their shared edge.
    bool mirrored = ex.x * ey.y - ex.y * ey.x > 0;  // y points down on the screen
    // A mirrored quad's x edge runs backwards; the picture's own x axis is its reverse, and
    // the horizontal flip below does the mirroring (else it would come out upside down).
    float angle = (mirrored ? std::atan2(-ex.y, -ex.x) : std::atan2(ex.y, ex.x)) * kRadToDeg;
    Vec2 centre = (p[0] + p[2]) * 0.5f;
    SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
    SDL_Color c = ToSdl(color);
    if (!texture) {
        if (std::fabs(angle) < 0.01f) {
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(renderer_, &dst);
            return;
        }
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i) v[i] = {{p[i].x, p[i].y}, c, {0, 0}};
        static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer_, nullptr, v, 4, kIndices, 6);
        return;
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    SDL_Rect src{static_cast<int>(std::lround(uv.u0 * tw)),
                 static_cast<int>(std::lround(uv.v0 * th)),
                 static_cast<int>(std::lround((uv.u1 - uv.u0) * tw)),
                 static_cast<int>(std::lround((uv.v1 - uv.v0) * th))};
    if (src.w <= 0 || src.h <= 0) return;
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_RendererFlip flip = (flipX != mirrored) ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
    // The plain copy is much faster than the rotating one in the software renderer.
    if (std::fabs(angle) < 0.01f && flip == SDL_FLIP_NONE) {
        SDL_SetTextureBlendMode(
            texture, opaquePicture && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderCopyF(renderer_, texture, &src, &dst);
    } else {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_RenderCopyExF(renderer_, texture, &src, &dst, angle, nullptr, flip);
    }
}

void Renderer::DrawSprite(const Transform& t, const SpriteData* sprite, bool flipX, Color color) {
    if (!sprite || color.a <= 0) return;
    Vec2 size{sprite->width / kPixelsPerUnit, sprite->height / kPixelsPerUnit};
    // Mirroring is about the pivot: the corners come from the mirrored pivot.
    Vec2 pivot = flipX ? Vec2{1 - sprite->pivot.x, sprite->pivot.y} : sprite->pivot;
    auto corners = WorldCorners(t, size, pivot);
    SDL_Texture* texture = SpriteTexture(sprite);  // first: loading finds out if it is opaque
    DrawQuad(corners.data(), texture, UvRect{}, flipX, color, opaque_.count(sprite) > 0);
}

void Renderer::DrawComponent(Component& c) {
    if (auto* s = dynamic_cast<SpriteRenderer*>(&c)) {
        DrawSprite(*s->transform(), s->sprite.data(), s->flipX, s->color);
    } else if (auto* s = dynamic_cast<tk2dSprite*>(&c)) {
        DrawSprite(*s->transform(), s->sprite.data(), false, s->color);
    } else if (auto* img = dynamic_cast<Image*>(&c)) {
        const Transform& t = *img->transform();
        if (img->color.a <= 0 || t.sizeDelta.x == 0 || t.sizeDelta.y == 0) return;
        Vec2 size = t.sizeDelta;
        const SpriteData* sprite = img->sprite.data();
        if (img->preserveAspect && sprite && sprite->width > 0 && sprite->height > 0) {
            float aspect = static_cast<float>(sprite->width) / sprite->height;
            if (size.x / size.y > aspect)
                size.x = size.y * aspect;
            else
                size.y = size.x / aspect;
        }
        auto full = WorldCorners(t, size);
        Vec2 q[4] = {full[0], full[1], full[2], full[3]};
        UvRect uv;
        if (img->type == ImageType::Filled) {
            // Only the filled part shows: from the left, or from the bottom.
            float f = std::clamp(img->fillAmount(), 0.0f, 1.0f);
            if (f <= 0) return;
            if (img->fillMethod == FillMethod::Horizontal) {
                q[1] = Lerp(full[0], full[1], f);
                q[2] = Lerp(full[3], full[2], f);
                uv.u1 = f;
            } else {
                q[2] = Lerp(full[1], full[2], f);
                q[3] = Lerp(full[0], full[3], f);
                uv.v0 = 1 - f;
            }
        }
        SDL_Texture* texture = sprite ? SpriteTexture(sprite) : nullptr;
        DrawQuad(q, texture, uv, false, img->color, opaque_.count(sprite) > 0);
    } else if (dynamic_cast<Text*>(&c)) {
        DrawText(c);
    } else {
        DrawParticles(c);
    }
}

void Renderer::DrawText(Component& c) {
    auto& label = static_cast<Text&>(c);
    if (label.text.empty() || label.color.a <= 0) return;
    const Transform& t = *label.transform();
    // Font sizes are given for a screen 720 pixels high and an object at scale 1; the letters
    // grow and shrink with the object, and one scaled to (almost) nothing shows none.
    double scale = std::fabs(t.GetLossyScale().y);
    int pixels = static_cast<int>(std::lround(label.fontSize * height_ / 720.0 * scale));
    if (pixels < 1) return;
    Rect r = WorldRect(t);
    Vec2 a = camera_->WorldToScreenPoint({r.x, r.y + r.height});  // top-left
    Vec2 b = camera_->WorldToScreenPoint({r.x + r.width, r.y});   // bottom-right
    float boxW = b.x - a.x, boxH = b.y - a.y;
    int wrap = t.isRect && boxW >= 1 ? static_cast<int>(boxW) : 0;
    TextTexture* tex = TextFor(label.text, pixels, wrap);
    if (!tex) return;
    int anchor = static_cast<int>(label.alignment);
    int col = anchor % 3, row = anchor / 3;
    float x = a.x + (boxW - tex->w) * 0.5f * col;
    float y = a.y + (boxH - tex->h) * 0.5f * row;
    SDL_Color sc = ToSdl(label.color);
    SDL_SetTextureColorMod(tex->texture, sc.r, sc.g, sc.b);
    SDL_SetTextureAlphaMod(tex->texture, sc.a);
    SDL_FRect dst{x, y, static_cast<float>(tex->w), static_cast<float>(tex->h)};
    SDL_RenderCopyF(renderer_, tex->texture, nullptr, &dst);
}

void Renderer::DrawParticles(Component& c) {
    auto* system = dynamic_cast<ParticleSystem*>(&c);
    if (!system) return;
    const SpriteData* sprite = system->sprite.data();
    SDL_Texture* texture = sprite ? SpriteTexture(sprite) : nullptr;
    for (const Particle& p : system->particles()) {
        if (p.color.a <= 0 || p.size <= 0) continue;
        float h = p.size / 2;
        Vec2 at = p.position.xy();
        Vec2 q[4] = {
            {at.x - h, at.y - h}, {at.x + h, at.y - h}, {at.x + h, at.y + h}, {at.x - h, at.y + h}};
        DrawQuad(q, texture, UvRect{}, false, p.color);
    }
}

void Renderer::DrawToast() {
    const auto& toast = Device::Get().CurrentToast();
    if (!toast || toast->text.empty()) return;
    int pixels = std::max(1, static_cast<int>(std::lround(24.0 * height_ / 720.0)));
    TextTexture* tex = TextFor(toast->text, pixels, width_ * 3 / 4);
    if (!tex) return;
    float padX = pixels * 1.0f, padY = pixels * 0.5f;
    SDL_FRect box{(width_ - tex->w) / 2.0f - padX, height_ * 0.85f - tex->h - padY,
                  tex->w + 2 * padX, tex->h + 2 * padY};
    SDL_SetRenderDrawColor(renderer_, 40, 40, 40, 220);
    SDL_RenderFillRectF(renderer_, &box);
    SDL_SetTextureColorMod(tex->texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex->texture, 255);
    SDL_FRect dst{box.x + padX, box.y + padY, static_cast<float>(tex->w),
                  static_cast<float>(tex->h)};
    SDL_RenderCopyF(renderer_, tex->texture, nullptr, &dst);
}

Renderer::PixelRect Renderer::AdCloseButton(int width, int height) {
    float side = height * 0.09f;
    return {width - side * 1.4f, side * 0.4f, side, side};
}

void Renderer::DrawLabel(const std::string& text, int pixels, float centreX, float centreY) {
    TextTexture* tex = TextFor(text, pixels, width_);
    if (!tex) return;
    SDL_SetTextureColorMod(tex->texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex->texture, 255);
    SDL_FRect dst{centreX - tex->w / 2.0f, centreY - tex->h / 2.0f, static_cast<float>(tex->w),
                  static_cast<float>(tex->h)};
    SDL_RenderCopyF(renderer_, tex->texture, nullptr, &dst);
}

void Renderer::DrawAds() {
    auto scaled = [&](double px) {
        return std::max(1, static_cast<int>(std::lround(px * height_ / 720.0)));
    };
    for (AdNetwork* network : {&AdNetworks::Max(), &AdNetworks::AdMob()}) {
        const auto& banner = network->banner();
        if (!banner || !banner->loaded || !banner->visible) continue;
        float w = width_ * 0.57f, h = height_ * 0.125f;
        SDL_FRect box{(width_ - w) / 2, banner->top ? 0 : height_ - h, w, h};
        SDL_SetRenderDrawColor(renderer_, 20, 20, 20, 255);
        SDL_RenderFillRectF(renderer_, &box);
        DrawLabel("Ad - " + network->name() + " banner", scaled(24), box.x + w / 2, box.y + h / 2);
    }
    AdNetwork* shown = AdNetworks::OnScreen();
    if (!shown) return;
    const AdNetwork::Screen& screen = *shown->screen();
    SDL_SetRenderDrawColor(renderer_, 24, 42, 86, 255);
    SDL_FRect all{0, 0, static_cast<float>(width_), static_cast<float>(height_)};
    SDL_RenderFillRectF(renderer_, &all);
    DrawLabel("Advertisement", scaled(72), width_ / 2.0f, height_ * 0.42f);
    DrawLabel(shown->name() + "  " + AdFormatName(screen.format), scaled(32), width_ / 2.0f,
              height_ * 0.56f);
    PixelRect close = AdCloseButton(width_, height_);
    SDL_FRect button{close.x, close.y, close.w, close.h};
    if (screen.CanClose()) {
        SDL_SetRenderDrawColor(renderer_, 240, 240, 240, 255);
        SDL_RenderFillRectF(renderer_, &button);
        SDL_SetRenderDrawColor(renderer_, 24, 42, 86, 255);
        // A cross of thick strokes: lines side by side.
        float m = close.w * 0.25f;
        for (float d = -2; d <= 2; d += 0.5f) {
            SDL_RenderDrawLineF(renderer_, close.x + m + d, close.y + m, close.x + close.w - m + d,
                                close.y + close.h - m);
            SDL_RenderDrawLineF(renderer_, close.x + close.w - m + d, close.y + m, close.x + m + d,
                                close.y + close.h - m);
        }
    } else {
        int left = static_cast<int>(std::ceil(AdNetwork::kCountdownSeconds - screen.seconds));
        DrawLabel(std::to_string(std::max(left, 1)), scaled(40), close.x + close.w / 2,
                  close.y + close.h / 2);
    }
}

void Renderer::Draw(World& world) {
    for (auto& [key, text] : texts_) text.used = false;
    camera_ = Camera::main();
    Color bg = camera_ ? camera_->backgroundColor : Color{0, 0, 0, 1};
    SDL_SetRenderDrawColor(renderer_, Channel(bg.r), Channel(bg.g), Channel(bg.b), 255);
    SDL_RenderClear(renderer_);
    if (camera_)
        for (const DrawItem& item : DrawOrder::Collect(world)) DrawComponent(*item.component);
    DrawAds();
    DrawToast();
    camera_ = nullptr;
    // Labels that were not drawn this frame let go of their textures.
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (!it->second.used) {
            SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace town
