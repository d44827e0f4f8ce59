// Simple particle effects (shower water, bubbles, sparkles): particles leave the object's
// world position at `rate` a second, fly at `speed` in a direction spread around
// `direction`, fall with `gravity` and vanish after `lifetime` seconds. A renderer draws
// particles() with `sprite`, each at its world position, size and colour.
//
//   {"type": "ParticleSystem", "rate": 20, "lifetime": 1.2, "speed": 3, "direction": 270,
//    "spread": 20, "gravity": 0.5, "startSize": 0.2, "startColor": "#a0d8ff",
//    "sprite": "particle_drop", "loop": true, "playOnAwake": false}
//
// Emission runs for `duration` seconds, again and again when `loop`; exactly
// floor(rate * t) particles have left after t seconds of emission. A system that ends on its
// own reports playing until its last particle is gone; Stop ends emission at once (playing
// turns false) and lets the particles that are out live their lifetime; Clear removes them.
// Directions are drawn from the game's one random source, so a seeded run repeats exactly.
// Deactivating the object clears the particles and stops the system; with playOnAwake it
// plays again whenever it becomes enabled and active.
#pragma once

#include <vector>

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/TypeRegistry.h"

namespace town {

struct Particle {
    Vec3 position;  // world
    Vec2 velocity;  // world units per second
    float age = 0;
    float lifetime = 0;
    float size = 1;  // world units across
    Color color;
};

class ParticleSystem : public Component {
    TOWN_COMPONENT(ParticleSystem, Component)
  public:
    static void Describe(ClassBuilder<ParticleSystem>& c);

    bool playOnAwake = true;
    float duration = 5;  // seconds of one emission cycle
    bool loop = true;
    float rate = 10;       // particles per second
    float lifetime = 5;    // seconds
    float speed = 5;       // world units per second
    float direction = 90;  // degrees from +x, turned with the object (90: up)
    float spread = 30;     // degrees, the full width of the cone
    float gravity = 0;     // multiples of 9.81 units/s^2 downwards
    float startSize = 1;
    Color startColor;
    Sprite sprite;
    int sortingOrder = 0;
    int maxParticles = 1000;

    void Play();
    void Stop();
    void Clear() { particles_.clear(); }
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    // Particles are still out (also after Stop).
    bool IsAlive() const { return !particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }

    Json DumpState() const override;  // adds "playing" and "particles" (the count)

    void OnEnable() override;
    void OnDisable() override;

    // Called by the animation system each frame while enabled and active.
    void Tick(float dt);

  private:
    void Spawn();

    bool playing_ = false;
    bool emitting_ = false;
    double emitTime_ = 0;  // within the current cycle
    double owed_ = 0;      // particles due but not yet spawned (fractional)
    int64_t playFrame_ = -1;
    std::vector<Particle> particles_;
};

}  // namespace town
