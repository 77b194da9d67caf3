/*
 * Simulates short-lived particles that leave the object's position in straight lines. Play resets
 * the emission clock and fires the burst; Update then ages and moves what is alive, removes what
 * has expired and, while playing, emits more at a steady rate. Stopping ends emission only, so
 * particles already out live on unless they are cleared. Calls with children pass false down, so a
 * nested system is handled once, not again through its parent.
 */
#include "engine/render/ParticleSystem.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

void ParticleSystem::Awake() {
    // The multiplier is odd, so different ids give different seeds and systems do not move in
    // step.
    seed_ ^= static_cast<uint32_t>(GetInstanceID()) * 2654435761u;
}

// Set-up code runs after the component is added, so playing on awake waits for the first frame.
void ParticleSystem::Start() {
    if (playOnAwake && !everPlayed_) Play(false);
}

void ParticleSystem::Play(bool withChildren) {
    if (withChildren) {
        for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
            if (p != this) p->Play(false);
    }
    playing_ = true;
    everPlayed_ = true;
    elapsed_ = 0;
    emitDebt_ = 0;
    Emit(burst);
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    if (withChildren) {
        for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
            if (p != this) p->Stop(false, clear);
    }
    playing_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Clear(bool withChildren) {
    if (withChildren) {
        for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
            if (p != this) p->Clear(false);
    }
    particles_.clear();
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (playing_ || !particles_.empty()) return true;
    if (!withChildren) return false;
    for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
        if (p != this && p->IsAlive(false)) return true;
    return false;
}

float ParticleSystem::NextUnit() {
    seed_ = seed_ * 1664525u + 1013904223u;
    // The upper 24 bits fit a float exactly, so the result is at least 0 and always below 1.
    return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Emit(int count) {
    Vector3 origin = transform()->position();
    for (int i = 0; i < count; ++i) {
        float angle = NextUnit() * 6.2831853f;
        float speed = startSpeed * (0.5f + 0.5f * NextUnit());
        // The small floor keeps lifetime above zero, because drawing divides age by it.
        particles_.push_back(Particle{{origin.x, origin.y},
                                      {std::cos(angle) * speed, std::sin(angle) * speed},
                                      0,
                                      startLifetime > 0 ? startLifetime : 0.0001f});
    }
}

void ParticleSystem::Update() {
    float dt = Time::deltaTime();
    for (auto& p : particles_) {
        p.age += dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_) return;
    elapsed_ += dt;
    // The frame that reaches duration emits nothing more.
    if (!loop && elapsed_ >= duration) {
        playing_ = false;
        return;
    }
    // Fractions carry over: at 20 per second and 0.016 s frames the debt grows by 0.32, so the
    // fourth frame reaches 1.28, emits one and keeps 0.28.
    emitDebt_ += emissionRate * dt;
    int n = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(n);
    Emit(n);
}

}  // namespace engine
