/*
 * Turns the world's visible components, the ads and the toast into a list of draw operations in
 * screen pixels, then repaints only the area where that list differs from the last frame's. Draw
 * runs the whole path: components go through DrawComponent to the quad and text helpers, which
 * append to ops_, and Replay is what finally paints an operation. The target must keep its
 * contents between calls, because unchanged parts are not painted again. Sprite textures and fonts
 * stay cached until the destructor, text textures only while each frame still uses them. camera_
 * is set only inside Draw, so the helpers that convert world points work only from there.
 */
#include "app/Renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/Assets.h"
#include "platform/Camera.h"
#include "platform/DrawOrder.h"
#include "platform/Log.h"
#include "platform/ParticleSystem.h"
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

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, int width, int height)
    : renderer_(renderer), width_(width), height_(height) {
    // Particle systems are drawables too, stacked by their own sorting order.
    static const bool registered = [] {
        // Being the initialiser of a local static, this runs once per program, so a second
        // Renderer does not register the kind again.
        DrawOrder::RegisterKind([](const Component& c, int& sortingOrder) {
            auto* system = dynamic_cast<const ParticleSystem*>(&c);
            if (system) sortingOrder = system->sortingOrder;
            return system != nullptr;
        });
        return true;
    }();
    (void)registered;
}

// The SDL renderer is borrowed and must outlive this object, since the textures destroyed here
// belong to it. Fonts have to be closed before TTF_Quit.
Renderer::~Renderer() {
    for (auto& [sprite, texture] : sprites_)
        if (texture) SDL_DestroyTexture(texture);
    // No null test is needed here: TextFor stores an entry only once its texture exists, while
    // sprites_ also remembers failures as null.
    for (auto& [key, text] : texts_) SDL_DestroyTexture(text.texture);
    for (auto& [size, font] : fonts_) TTF_CloseFont(font);
    Assets::ForgetPictures();  // their textures are gone: a later renderer needs them again
    if (ttfStarted_) TTF_Quit();
}

// TOWN_FONT overrides the default; set but empty counts as not set.
std::filesystem::path Renderer::FontFile() {
    if (const char* f = std::getenv("TOWN_FONT"); f && *f) return f;
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

// Returns null for a picture that cannot be drawn, and DrawQuad then shows a plain quad in the
// sprite's colour. The cache is keyed by the address of the sprite data, so that data must stay in
// place while this renderer lives.
SDL_Texture* Renderer::SpriteTexture(const SpriteData* sprite) {
    auto it = sprites_.find(sprite);
    if (it != sprites_.end()) return it->second;
    // Pictures are usually rasterised while their place loaded; the texture takes them over.
    auto picture = Assets::TakePicture(sprite);
    SDL_Texture* texture = nullptr;
    std::string problem;
    if (picture) {
        const Image32& image = (*picture)->image;
        // Whole-picture backgrounds have no see-through pixel; drawing them without blending
        // is many times faster in the software renderer.
        if ((*picture)->opaque) opaque_.insert(sprite);
        texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STATIC,
                                    image.width, image.height);
        if (texture) {
            // The last argument is the length of a row in bytes, four per pixel: a picture 100
            // pixels wide has rows of 400.
            SDL_UpdateTexture(texture, nullptr, image.rgba.data(), image.width * 4);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        } else {
            problem = "sprite " + sprite->name + ": cannot be drawn: " + SDL_GetError();
        }
    } else {
        problem = picture.error().message;
    }
    if (!texture) {
        // The failure is cached below, so each bad sprite is counted and logged once.
        ++missing_;
        Log::Warning(problem);
    }
    sprites_[sprite] = texture;  // a failed picture is not tried again every frame
    return texture;
}

// Keeps one open font per pixel size and starts SDL_ttf only when the first text needs it. A
// single failure, at whatever size, stops the opening of fonts for the rest of this renderer's
// life, so the log gets one warning instead of one per frame.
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

// Looks up or renders a text; a wrap of 0 means no wrapping. Marking the entry as used is what
// saves it from the clean-up at the end of Draw.
Renderer::TextTexture* Renderer::TextFor(const std::string& text, int pixels, int wrap) {
    TextKey key{text, pixels, wrap};
    auto it = texts_.find(key);
    if (it != texts_.end()) {
        it->second.used = true;
        return &it->second;
    }
    TTF_Font* font = Font(pixels);
    if (!font) return nullptr;
    // Rendered in white because Replay multiplies the texture by the operation's colour; labels
    // that differ only in colour share one texture.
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
    // Nothing is cached on failure, so the text is tried again the next time it is drawn.
    if (!t.texture) return nullptr;
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    return &(texts_[key] = t);
}

// Appends one operation for a quad given in world units. The corner order matters, since the edges
// from corner 0 give size, angle and mirroring. An upright quad has ex = (100, 0) and ey = (0,
// -50), so the cross product is -5000 and it is not mirrored; with ex = (-100, 0) it is +5000 and
// it is.
void Renderer::DrawQuad(const Vec2 world[4], SDL_Texture* texture, const UvRect& uv, bool flipX,
                        Color color, bool opaquePicture) {
    // Corners bottom-left, bottom-right, top-right, top-left, in screen pixels.
    Vec2 p[4];
    for (int i = 0; i < 4; ++i) p[i] = camera_->WorldToScreenPoint(world[i]);
    Vec2 ex = p[1] - p[0], ey = p[3] - p[0];
    float w = ex.Length(), h = ey.Length();
    // Edges this short would show nothing, and their direction would give a meaningless angle.
    if (w < 0.01f || h < 0.01f) return;
    // A copy with a rotation rather than two textured triangles: the software renderer
    // samples triangles unevenly along their shared edge.
    bool mirrored = ex.x * ey.y - ex.y * ey.x > 0;  // y points down on the screen
    // A mirrored quad's x edge runs backwards; the picture's own x axis is its reverse, and
    // the horizontal flip below does the mirroring (else it would come out upside down).
    float angle = (mirrored ? std::atan2(-ex.y, -ex.x) : std::atan2(ex.y, ex.x)) * kRadToDeg;
    // The middle of the diagonal is the centre at any rotation. SDL turns a copy about the centre
    // of dst when given no other point, so dst is the unrotated rectangle placed there.
    Vec2 centre = (p[0] + p[2]) * 0.5f;
    SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
    SDL_Color c = ToSdl(color);
    DrawOp op;
    op.color = c;
    // Taken from the real corners and not from dst, which does not cover a rotated quad.
    op.bounds = BoundsOf(p, 4);
    if (!texture) {
        // A filled rectangle cannot be rotated, so a turned one keeps its corners and is drawn as
        // triangles.
        if (std::fabs(angle) < 0.01f) {
            op.kind = DrawOp::Fill;
            op.dst = dst;
            ops_.push_back(op);
            return;
        }
        op.kind = DrawOp::Geometry;
        for (int i = 0; i < 4; ++i) op.corners[i] = p[i];
        ops_.push_back(op);
        return;
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    // Scales the 0 to 1 range to texture pixels: with u0 = 0, u1 = 0.25 and a texture 80 wide, the
    // source starts at 0 and is 20 wide.
    SDL_Rect src{static_cast<int>(std::lround(uv.u0 * tw)),
                 static_cast<int>(std::lround(uv.v0 * th)),
                 static_cast<int>(std::lround((uv.u1 - uv.u0) * tw)),
                 static_cast<int>(std::lround((uv.v1 - uv.v0) * th))};
    // A very small filled part can round to no pixels: 0.004 of 100 is 0.4, which becomes 0. A
    // failed texture query, leaving the size at 0, also ends here.
    if (src.w <= 0 || src.h <= 0) return;
    op.texture = texture;
    op.src = src;
    op.dst = dst;
    // Two mirrorings cancel out: a flipped sprite on a mirrored object is drawn unflipped.
    op.flip = (flipX != mirrored) ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
    // The plain copy is much faster than the rotating one in the software renderer, and an
    // opaque picture is copied without blending.
    if (std::fabs(angle) < 0.01f && op.flip == SDL_FLIP_NONE) {
        op.kind = DrawOp::Copy;
        // A picture without see-through pixels still needs blending when its colour fades it.
        op.blend = !(opaquePicture && c.a == 255);
    } else {
        op.kind = DrawOp::CopyEx;
        op.angle = angle;
    }
    ops_.push_back(op);
}

// Needs at least one point. For x from 10.2 to 20.5 the left is 10 - 1 = 9 and the width 21 + 1 -
// 9 = 13. Bounds that are too small would leave old pixels behind, as Draw clears and repaints by
// them.
SDL_Rect Renderer::BoundsOf(const Vec2* points, int n) {
    float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
    for (int i = 1; i < n; ++i) {
        x0 = std::min(x0, points[i].x);
        x1 = std::max(x1, points[i].x);
        y0 = std::min(y0, points[i].y);
        y1 = std::max(y1, points[i].y);
    }
    // A pixel of margin: the renderers round edges their own way.
    int left = static_cast<int>(std::floor(x0)) - 1, top = static_cast<int>(std::floor(y0)) - 1;
    return {left, top, static_cast<int>(std::ceil(x1)) + 1 - left,
            static_cast<int>(std::ceil(y1)) + 1 - top};
}

// Sets colour and texture state anew for each operation, because several operations can share a
// texture with different colours. Fills, lines and triangles use the blend mode that Draw has set
// on the renderer.
void Renderer::Replay(const DrawOp& op) {
    const SDL_Color& c = op.color;
    switch (op.kind) {
        case DrawOp::Fill:
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(renderer_, &op.dst);
            break;
        case DrawOp::Line:
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
            SDL_RenderDrawLineF(renderer_, op.corners[0].x, op.corners[0].y, op.corners[1].x,
                                op.corners[1].y);
            break;
        case DrawOp::Geometry: {
            SDL_Vertex v[4];
            for (int i = 0; i < 4; ++i) v[i] = {{op.corners[i].x, op.corners[i].y}, c, {0, 0}};
            // Two triangles that share the diagonal from corner 0 to corner 2.
            static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
            SDL_RenderGeometry(renderer_, nullptr, v, 4, kIndices, 6);
            break;
        }
        case DrawOp::Copy:
        case DrawOp::CopyEx:
            SDL_SetTextureColorMod(op.texture, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(op.texture, c.a);
            SDL_SetTextureBlendMode(op.texture,
                                    op.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            // Without a source width the pointer is null, which SDL takes as the whole texture.
            // Operations from DrawQuad have a width, since it drops empty sources.
            if (op.kind == DrawOp::Copy)
                SDL_RenderCopyF(renderer_, op.texture, op.src.w > 0 ? &op.src : nullptr, &op.dst);
            else
                SDL_RenderCopyExF(renderer_, op.texture, &op.src, &op.dst, op.angle, nullptr,
                                  static_cast<SDL_RendererFlip>(op.flip));
            break;
    }
}

// A text or toast texture copied as it is at (x, y).
void Renderer::CopyText(SDL_Texture* texture, float x, float y, float w, float h, SDL_Color c) {
    DrawOp op;
    op.kind = DrawOp::Copy;
    op.texture = texture;
    op.dst = {x, y, w, h};
    op.color = c;
    Vec2 corners[2] = {{x, y}, {x + w, y + h}};
    op.bounds = BoundsOf(corners, 2);
    ops_.push_back(op);
}

// Compares the lists position by position and returns one rectangle round all differences; zero
// size means no change. Both bounds count, the old to erase and the new to draw: a box moved from
// 10..20 to 30..40 gives 10..40. An operation inserted early shifts the later ones, so they may
// count as changed too, which costs time but stays correct.
SDL_Rect Renderer::ChangedArea(const std::vector<DrawOp>& before, const std::vector<DrawOp>& now) {
    SDL_Rect area{0, 0, 0, 0};
    auto add = [&](const SDL_Rect& r) {
        if (area.w <= 0 || area.h <= 0)
            area = r;
        else
            SDL_UnionRect(&area, &r, &area);
    };
    size_t n = std::max(before.size(), now.size());
    for (size_t i = 0; i < n; ++i) {
        bool inBefore = i < before.size(), inNow = i < now.size();
        if (inBefore && inNow && before[i] == now[i]) continue;
        if (inBefore) add(before[i].bounds);
        if (inNow) add(now[i].bounds);
    }
    return area;
}

void Renderer::DrawSprite(const Transform& t, const SpriteData* sprite, bool flipX, Color color) {
    if (!sprite || color.a <= 0) return;
    // Size in world units: a picture of 200 by 100 pixels is 2 by 1.
    Vec2 size{sprite->width / kPixelsPerUnit, sprite->height / kPixelsPerUnit};
    // Mirroring is about the pivot: the corners come from the mirrored pivot.
    Vec2 pivot = flipX ? Vec2{1 - sprite->pivot.x, sprite->pivot.y} : sprite->pivot;
    auto corners = WorldCorners(t, size, pivot);
    SDL_Texture* texture = SpriteTexture(sprite);  // first: loading finds out if it is opaque
    DrawQuad(corners.data(), texture, UvRect{}, flipX, color, opaque_.count(sprite) > 0);
}

// The last branch takes whatever is left; DrawParticles checks the type again and ignores a
// component that is not a particle system.
void Renderer::DrawComponent(Component& c) {
    if (auto* s = dynamic_cast<SpriteRenderer*>(&c)) {
        DrawSprite(*s->transform(), s->sprite.data(), s->flipX, s->color);
    } else if (auto* s = dynamic_cast<tk2dSprite*>(&c)) {
        DrawSprite(*s->transform(), s->sprite.data(), false, s->color);
    } else if (auto* img = dynamic_cast<Image*>(&c)) {
        const Transform& t = *img->transform();
        // The test for zero height also protects the division by size.y below.
        if (img->color.a <= 0 || t.sizeDelta.x == 0 || t.sizeDelta.y == 0) return;
        Vec2 size = t.sizeDelta;
        const SpriteData* sprite = img->sprite.data();
        if (img->preserveAspect && sprite && sprite->width > 0 && sprite->height > 0) {
            float aspect = static_cast<float>(sprite->width) / sprite->height;
            // Shrinks the side that is too long: a square picture in a 200 by 100 rect has aspect
            // 1, 2 is more than 1, so the width becomes 100.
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
                // The quad and the texture range shrink together, so the picture is cut off and
                // not squeezed: at f = 0.25 a quad 200 wide becomes 50 wide and shows the left
                // quarter.
                q[1] = Lerp(full[0], full[1], f);
                q[2] = Lerp(full[3], full[2], f);
                uv.u1 = f;
            } else {
                q[2] = Lerp(full[1], full[2], f);
                q[3] = Lerp(full[0], full[3], f);
                // Texture rows count from the top, so the bottom quarter is 0.75 to 1.
                uv.v0 = 1 - f;
            }
        }
        // An image without a sprite gets no texture and becomes a plain quad in its colour.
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
    // Size 24 on a screen 1080 high at scale 0.5 gives 24 * 1.5 * 0.5 = 18 pixels.
    int pixels = static_cast<int>(std::lround(label.fontSize * height_ / 720.0 * scale));
    if (pixels < 1) return;
    Rect r = WorldRect(t);
    Vec2 a = camera_->WorldToScreenPoint({r.x, r.y + r.height});  // top-left
    Vec2 b = camera_->WorldToScreenPoint({r.x + r.width, r.y});   // bottom-right
    float boxW = b.x - a.x, boxH = b.y - a.y;
    // Only a rect with some width wraps its text.
    int wrap = t.isRect && boxW >= 1 ? static_cast<int>(boxW) : 0;
    TextTexture* tex = TextFor(label.text, pixels, wrap);
    if (!tex) return;
    // The alignment must count row by row from the top left, three to a row: 5 is column 2, row 1,
    // so right and middle. With a box 200 wide and a text 80 wide, column 2 starts the text 120
    // from the left. A text larger than its box gives a negative rest and spills over on the side
    // away from its anchor, or on both sides when centred.
    int anchor = static_cast<int>(label.alignment);
    int col = anchor % 3, row = anchor / 3;
    float x = a.x + (boxW - tex->w) * 0.5f * col;
    float y = a.y + (boxH - tex->h) * 0.5f * row;
    CopyText(tex->texture, x, y, static_cast<float>(tex->w), static_cast<float>(tex->h),
             ToSdl(label.color));
}

void Renderer::DrawParticles(Component& c) {
    auto* system = dynamic_cast<ParticleSystem*>(&c);
    if (!system) return;
    const SpriteData* sprite = system->sprite.data();
    SDL_Texture* texture = sprite ? SpriteTexture(sprite) : nullptr;
    for (const Particle& p : system->particles()) {
        if (p.color.a <= 0 || p.size <= 0) continue;
        // The size is the full edge in world units, and the position is the centre of an unrotated
        // square.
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
    // The box is the text plus padding, centred across the screen. On 1280 by 720 the letters are
    // 24 pixels, the text ends at 612 and the box at 624.
    SDL_FRect box{(width_ - tex->w) / 2.0f - padX, height_ * 0.85f - tex->h - padY,
                  tex->w + 2 * padX, tex->h + 2 * padY};
    FillRect(box, {40, 40, 40, 220});
    CopyText(tex->texture, box.x + padX, box.y + padY, static_cast<float>(tex->w),
             static_cast<float>(tex->h), {255, 255, 255, 255});
}

// The gap to the right edge equals the gap to the top, 0.4 of a side. On 1280 by 720 the side is
// 64.8 and both gaps are 25.92.
Renderer::PixelRect Renderer::AdCloseButton(int width, int height) {
    float side = height * 0.09f;
    return {width - side * 1.4f, side * 0.4f, side, side};
}

void Renderer::DrawLabel(const std::string& text, int pixels, float centreX, float centreY) {
    TextTexture* tex = TextFor(text, pixels, width_);
    if (!tex) return;
    CopyText(tex->texture, centreX - tex->w / 2.0f, centreY - tex->h / 2.0f,
             static_cast<float>(tex->w), static_cast<float>(tex->h), {255, 255, 255, 255});
}

// Takes screen pixels, not world units, so ads and toasts can be drawn without a camera.
void Renderer::FillRect(const SDL_FRect& box, SDL_Color c) {
    DrawOp op;
    op.kind = DrawOp::Fill;
    op.dst = box;
    op.color = c;
    Vec2 corners[2] = {{box.x, box.y}, {box.x + box.w, box.y + box.h}};
    op.bounds = BoundsOf(corners, 2);
    ops_.push_back(op);
}

void Renderer::DrawLine(Vec2 from, Vec2 to, SDL_Color c) {
    DrawOp op;
    op.kind = DrawOp::Line;
    op.corners[0] = from;
    op.corners[1] = to;
    op.color = c;
    op.bounds = BoundsOf(op.corners, 2);
    ops_.push_back(op);
}

void Renderer::DrawAds() {
    auto scaled = [&](double px) {
        return std::max(1, static_cast<int>(std::lround(px * height_ / 720.0)));
    };
    // Banners are added before the full-screen ad, which therefore covers them.
    for (AdNetwork* network : {&AdNetworks::Max(), &AdNetworks::AdMob()}) {
        const auto& banner = network->banner();
        if (!banner || !banner->loaded || !banner->visible) continue;
        // On 1280 by 720 a banner is about 730 by 90, at y 0 or 630.
        float w = width_ * 0.57f, h = height_ * 0.125f;
        SDL_FRect box{(width_ - w) / 2, banner->top ? 0 : height_ - h, w, h};
        FillRect(box, {20, 20, 20, 255});
        DrawLabel("Ad - " + network->name() + " banner", scaled(24), box.x + w / 2, box.y + h / 2);
    }
    AdNetwork* shown = AdNetworks::OnScreen();
    if (!shown) return;
    const AdNetwork::Screen& screen = *shown->screen();
    SDL_FRect all{0, 0, static_cast<float>(width_), static_cast<float>(height_)};
    FillRect(all, {24, 42, 86, 255});
    DrawLabel("Advertisement", scaled(72), width_ / 2.0f, height_ * 0.42f);
    DrawLabel(shown->name() + "  " + AdFormatName(screen.format), scaled(32), width_ / 2.0f,
              height_ * 0.56f);
    PixelRect close = AdCloseButton(width_, height_);
    SDL_FRect button{close.x, close.y, close.w, close.h};
    if (screen.CanClose()) {
        FillRect(button, {240, 240, 240, 255});
        // A cross of thick strokes: lines side by side.
        float m = close.w * 0.25f;
        SDL_Color ink{24, 42, 86, 255};
        // Steps of a half are exact in a float, so the loop does reach 2 and each stroke gets nine
        // lines.
        for (float d = -2; d <= 2; d += 0.5f) {
            DrawLine({close.x + m + d, close.y + m},
                     {close.x + close.w - m + d, close.y + close.h - m}, ink);
            DrawLine({close.x + close.w - m + d, close.y + m},
                     {close.x + m + d, close.y + close.h - m}, ink);
        }
    } else {
        // Rounds up, so 2.3 seconds left shows 3; the lower limit of 1 keeps a 0 from showing.
        int left = static_cast<int>(std::ceil(AdNetwork::kCountdownSeconds - screen.seconds));
        DrawLabel(std::to_string(std::max(left, 1)), scaled(40), close.x + close.w / 2,
                  close.y + close.h / 2);
    }
}

void Renderer::Draw(World& world) {
    // Every label starts as unused; TextFor marks those this frame asks for.
    for (auto& [key, text] : texts_) text.used = false;
    camera_ = Camera::main();
    Color bg = camera_ ? camera_->backgroundColor : Color{0, 0, 0, 1};
    SDL_Color clear{Channel(bg.r), Channel(bg.g), Channel(bg.b), 255};
    ops_.clear();
    // Without a camera the world is left out, but the ads and the toast still appear, on black.
    if (camera_)
        for (const DrawItem& item : DrawOrder::Collect(world)) DrawComponent(*item.component);
    // Later operations cover earlier ones, so the ads lie over the world and the toast over the
    // ads.
    DrawAds();
    DrawToast();
    camera_ = nullptr;

    // Only the part of the screen where this frame's drawing differs from the last one's is
    // drawn again; the rest of the target still holds the last frame.
    bool whole = !drawnBefore_ || clear.r != clear_.r || clear.g != clear_.g || clear.b != clear_.b;
    SDL_Rect screen{0, 0, width_, height_};
    // The background is not an operation, so a changed clear colour would go unnoticed by
    // ChangedArea and has to repaint everything.
    SDL_Rect dirty = whole ? screen : ChangedArea(lastOps_, ops_);
    // Cuts the area to the screen; a change wholly outside it paints nothing.
    if (dirty.w > 0 && dirty.h > 0 && SDL_IntersectRect(&dirty, &screen, &dirty)) {
        // The clip matters for operations that reach beyond the area: outside it they would be
        // blended a second time over the last frame.
        SDL_RenderSetClipRect(renderer_, whole ? nullptr : &dirty);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
        SDL_RenderFillRect(renderer_, &dirty);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        // Unchanged operations that touch the area are painted again too, in their old order,
        // because the clear has wiped them out there.
        for (const DrawOp& op : ops_)
            if (SDL_HasIntersection(&op.bounds, &dirty)) Replay(op);
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
    // The operations just built become the ones to compare with; the swap keeps both buffers for
    // reuse.
    lastOps_.swap(ops_);
    clear_ = clear;
    drawnBefore_ = true;
    // Labels that were not drawn this frame let go of their textures.
    for (auto it = texts_.begin(); it != texts_.end();) {
        // Only textures that no operation of this frame uses are destroyed, so lastOps_ holds no
        // pointer to a dead one. A new texture at a reused address thus cannot pass as unchanged
        // in the next comparison.
        if (!it->second.used) {
            SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace town
