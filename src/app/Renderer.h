// Draws the world through the place's camera, back to front in the stacking order of
// DrawOrder: sprites (sprite renderers and the toolkit's sprites), interface images (colour,
// alpha, filled part), text labels, particles, the simulated ad networks' banners and
// full-screen advertisement, and the device's toast on top of everything.
//
// Pictures become textures the first time they are drawn, from the pixels that the place's
// load made ready (Assets), and are kept at their catalogue size.
// Text is set in DejaVu Sans; label textures are kept while they are drawn every frame.
#pragma once

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/Math.h"

#include <SDL_pixels.h>
#include <SDL_rect.h>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace town {

class World;
class Camera;
class Component;
struct SpriteData;
class Transform;

class Renderer {
  public:
    // `width` x `height` is the logical screen the camera maps onto.
    Renderer(SDL_Renderer* renderer, int width, int height);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws one frame of `world` into the renderer's current target.
    void Draw(World& world);

    // The font file; DejaVu Sans from the system's fonts unless TOWN_FONT names another.
    static std::filesystem::path FontFile();

    // The close button of a full-screen advertisement, in screen pixels (the front-end's
    // finger hits it there).
    struct PixelRect {
        float x, y, w, h;
        bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    };
    static PixelRect AdCloseButton(int width, int height);

    // Sprites whose picture could not be loaded (drawn as plain coloured boxes).
    int missingPictures() const { return missing_; }
    // The next frame is drawn whole (the target's pixels were lost or drawn over).
    void Invalidate() { drawnBefore_ = false; }

  private:
    struct TextKey {
        std::string text;
        int size;
        int wrap;
        bool operator<(const TextKey& o) const {
            return std::tie(text, size, wrap) < std::tie(o.text, o.size, o.wrap);
        }
    };
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        bool used = false;
    };

    SDL_Texture* SpriteTexture(const SpriteData* sprite);
    TTF_Font* Font(int pixels);
    TextTexture* TextFor(const std::string& text, int pixels, int wrap);
    // The part of a picture drawn on a quad, as fractions (v counts down from the top).
    struct UvRect {
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    };
    // One drawing call of a frame. A frame's calls are gathered first, compared with the last
    // frame's, and only the screen area where they differ is drawn again.
    struct DrawOp {
        enum Kind : uint8_t { Fill, Line, Geometry, Copy, CopyEx } kind = Fill;
        uint8_t flip = 0;   // SDL_RendererFlip
        bool blend = true;  // copies: blended, or copied as they are (opaque pictures)
        SDL_Texture* texture = nullptr;
        SDL_Rect src{0, 0, 0, 0};  // empty: the whole texture
        SDL_FRect dst{0, 0, 0, 0};
        Vec2 corners[4];  // geometry: the quad's corners on the screen; a line's two ends
        float angle = 0;
        SDL_Color color{255, 255, 255, 255};
        SDL_Rect bounds{0, 0, 0, 0};  // every pixel it may touch
        bool operator==(const DrawOp& o) const {
            auto same = [](const auto& a, const auto& b) {
                return std::memcmp(&a, &b, sizeof a) == 0;
            };
            return kind == o.kind && flip == o.flip && blend == o.blend && texture == o.texture &&
                   same(src, o.src) && same(dst, o.dst) && same(corners, o.corners) &&
                   angle == o.angle && same(color, o.color) && same(bounds, o.bounds);
        }
    };
    static SDL_Rect BoundsOf(const Vec2* points, int n);
    static SDL_Rect ChangedArea(const std::vector<DrawOp>& before, const std::vector<DrawOp>& now);
    void Replay(const DrawOp& op);
    void CopyText(SDL_Texture* texture, float x, float y, float w, float h, SDL_Color c);
    void FillRect(const SDL_FRect& box, SDL_Color c);
    void DrawLine(Vec2 from, Vec2 to, SDL_Color c);

    // Draws a picture (or a plain colour without one) on the world quad with corners
    // bottom-left, bottom-right, top-right, top-left.
    void DrawQuad(const Vec2 world[4], SDL_Texture* texture, const UvRect& uv, bool flipX,
                  Color color, bool opaquePicture = false);
    void DrawSprite(const Transform& t, const SpriteData* sprite, bool flipX, Color color);
    void DrawComponent(Component& c);
    void DrawText(Component& c);
    void DrawParticles(Component& c);
    void DrawToast();
    void DrawAds();
    void DrawLabel(const std::string& text, int pixels, float centreX, float centreY);

    SDL_Renderer* renderer_;
    int width_, height_;
    const Camera* camera_ = nullptr;
    std::unordered_map<const SpriteData*, SDL_Texture*> sprites_;
    std::unordered_set<const SpriteData*> opaque_;  // pictures without see-through pixels
    std::map<int, TTF_Font*> fonts_;
    std::map<TextKey, TextTexture> texts_;
    std::vector<DrawOp> ops_, lastOps_;
    SDL_Color clear_{0, 0, 0, 255};
    bool drawnBefore_ = false;
    bool ttfStarted_ = false;
    bool fontFailed_ = false;
    int missing_ = 0;
};

}  // namespace town
