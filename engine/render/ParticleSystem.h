#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A small emitter: particles leave the object's position in random directions and fade over their life.
// Its own random source keeps the game's random sequence untouched.
class ParticleSystem : public Component {
  public:
    struct Particle {
        Vector2 position, velocity;
        float age = 0, lifetime = 1;
    };

    float duration = 1;
    bool loop = false;
    bool playOnAwake = true;
    float startLifetime = 1;
    float startSpeed = 1;
    float startSize = 0.1f;
    float emissionRate = 20;  // per second
    int burst = 0;            // emitted at once when playing starts
    Color startColor = Color::white;
    int sortingOrder = 0;

    void Play(bool withChildren = true);
    // Stops emitting; with clear the living particles go too.
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    bool isPlaying() const { return playing_; }
    // Emitting or with living particles (children included when asked).
    bool IsAlive(bool withChildren = true) const;
    const std::vector<Particle>& particles() const { return particles_; }

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void Emit(int count);
    float NextUnit();

    bool playing_ = false;
    bool everPlayed_ = false;
    float elapsed_ = 0;
    float emitDebt_ = 0;
    uint32_t seed_ = 0x9e3779b9u;
    std::vector<Particle> particles_;
};

}  // namespace engine
