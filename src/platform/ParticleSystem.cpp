/*
 * Emits particles from a fractional debt: a tick adds rate times the emission time passed, and
 * each whole unit owed becomes one spawn. OnEnable joins the animation system, whose ticks first
 * age, move and remove the particles already out, then emit new ones. emitting_ covers the
 * emission cycles, while playing_ lasts until a system that ended by itself has no particles left.
 */
#include "platform/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/AnimationSystem.h"
#include "platform/Random.h"
#include "platform/World.h"

namespace town {

TOWN_REGISTER(ParticleSystem)

namespace {
constexpr double kSlack = 1e-5;  // float frame times summed: 60 frames of 1/60 s are 1 s
constexpr float kGravity = 9.81f;
}  // namespace

void ParticleSystem::Describe(ClassBuilder<ParticleSystem>& c) {
    c.Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("duration", &ParticleSystem::duration)
        .Field("loop", &ParticleSystem::loop)
        .Field("rate", &ParticleSystem::rate)
        .Field("lifetime", &ParticleSystem::lifetime)
        .Field("speed", &ParticleSystem::speed)
        .Field("direction", &ParticleSystem::direction)
        .Field("spread", &ParticleSystem::spread)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("sprite", &ParticleSystem::sprite)
        .Field("sortingOrder", &ParticleSystem::sortingOrder)
        .Field("maxParticles", &ParticleSystem::maxParticles);
    c.Op("Play", &ParticleSystem::Play).Op("Stop", &ParticleSystem::Stop);
    c.Validate([](const ParticleSystem& p) -> Status {
        if (p.duration <= 0) return Error{"duration must be above 0"};
        if (p.rate < 0) return Error{"rate must be 0 or more"};
        if (p.lifetime <= 0) return Error{"lifetime must be above 0"};
        if (p.startSize < 0) return Error{"startSize must be 0 or more"};
        if (p.spread < 0 || p.spread > 360) return Error{"spread must be within 0..360"};
        if (p.maxParticles < 0) return Error{"maxParticles must be 0 or more"};
        return {};
    });
}

void ParticleSystem::Play() {
    // A one-shot that has finished emitting but still has particles out passes this check and
    // starts a new cycle alongside them.
    if (playing_ && emitting_) return;  // already running: nothing restarts
    playing_ = true;
    emitting_ = true;
    emitTime_ = 0;
    owed_ = 0;
    playFrame_ = World::Current().frameCount();
}

void ParticleSystem::Stop() {
    playing_ = false;
    emitting_ = false;
}

void ParticleSystem::Spawn() {
    // At the cap the spawn is dropped, yet Tick still takes it off the debt, so no burst follows
    // when room appears.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    Transform* t = transform();
    // Half the spread falls to either side: direction 90 with spread 30 gives 75 to 105 degrees,
    // before the object's turn.
    float angle = direction + t->GetEulerAngles().z + Random::Range(-spread / 2, spread / 2);
    float rad = angle * kDegToRad;
    Particle p;
    p.position = t->GetPosition();
    p.velocity = Vec2(std::cos(rad), std::sin(rad)) * speed;
    p.lifetime = lifetime;
    p.size = startSize;
    p.color = startColor;
    particles_.push_back(p);
}

void ParticleSystem::Tick(float frameDt) {
    // Time stands still in the frame Play was called in, as for clips and sounds.
    double dt = World::Current().frameCount() == playFrame_ ? 0.0 : frameDt;
    // Age and move the particles that are out; those past their lifetime go.
    for (Particle& p : particles_) {
        p.age += static_cast<float>(dt);
        p.velocity.y -= gravity * kGravity * static_cast<float>(dt);
        p.position += Vec3(p.velocity * static_cast<float>(dt));
    }
    std::erase_if(particles_, [](const Particle& p) {
        return p.age >= p.lifetime - static_cast<float>(kSlack);
    });

    if (emitting_ && dt > 0) {
        double left = dt;
        // A long frame can span several cycles: looping with duration 0.5, a dt of 1.2 is split
        // into 0.5, 0.5 and 0.2. The cap bounds the work when duration is tiny.
        for (int cycles = 0; left > 0 && emitting_ && cycles < 10000; ++cycles) {
            double step = std::min(left, std::max(0.0, duration - emitTime_));
            owed_ += rate * step;
            emitTime_ += step;
            left -= step;
            // At rate 20 and 60 frames a second the debt grows by a third per tick, so every third
            // tick spawns; the slack stops rounding from delaying it a frame.
            while (owed_ >= 1 - kSlack) {
                Spawn();
                owed_ -= 1;
            }
            if (emitTime_ >= duration - kSlack) {
                if (loop)
                    emitTime_ = 0;
                else
                    emitting_ = false;
            }
        }
    }
    // Stop clears both flags itself, so this applies to a one-shot that ran out.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

Json ParticleSystem::DumpState() const {
    Json out = Component::DumpState();
    out["playing"] = playing_;
    out["particles"] = particles_.size();
    return out;
}

void ParticleSystem::OnEnable() {
    AnimationSystem::Get().Add(this);
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    AnimationSystem::Get().Remove(this);
    // Stop leaves particles out, and without ticks they would never age, hence the Clear.
    Stop();
    Clear();
}

}  // namespace town
