/*
 * Draws falling particles and a tinted veil over whatever the main camera shows. Setup creates the
 * child sprites once, and LateUpdate then moves and colours them each frame. Particle positions
 * are kept as fractions of the view, so panning or zooming carries the whole field along. The z
 * scale of the object acts as the strength control: Intensity turns it into 0..1, which fades the
 * colours and switches the children off at 0.
 */
#include "content/WeatherGenerator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace {
// The particles fill a little more than the view, so none pops in at an edge.
constexpr float kMargin = 1.15f;
}  // namespace

// A linear congruential step that relies on unsigned wrap-around. The top 24 bits divided by 2^24
// fit a float exactly, so the result can be 0 but never reaches 1. The seed is fixed, so each
// generator repeats the same sequence.
float WeatherGenerator::NextUnit() {
    seed_ = seed_ * 1664525u + 1013904223u;
    return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);
}

// Call it once per object: a second call would add another veil and more particles beside the
// first ones.
void WeatherGenerator::Setup(const Look& look) {
    look_ = look;
    engine::Transform* root = transform();
    if (look_.veil) {
        engine::GameObject* go = engine::GameObject::Create("Veil", root);
        auto* view = go->AddComponent<engine::SpriteRenderer>();
        view->SetSprite(look_.veil);
        view->SetSortingOrder(look_.sortingOrder);
        veil_ = view;
    }
    particles_.reserve(static_cast<size_t>(std::max(0, look_.count)));
    for (int i = 0; i < look_.count; ++i) {
        engine::GameObject* go = engine::GameObject::Create("Particle" + std::to_string(i), root);
        auto* view = go->AddComponent<engine::SpriteRenderer>();
        view->SetSprite(look_.particle);
        view->SetSortingOrder(look_.sortingOrder + 1);
        // The start is spread over the whole view, speed varies from 0.75 to 1.25 times the fall
        // speed, and the phase covers a full turn so that the particles do not sway in step.
        particles_.push_back(
            {view, {NextUnit(), NextUnit()}, 0.75f + 0.5f * NextUnit(), 6.2832f * NextUnit()});
    }
}

float WeatherGenerator::Intensity() const {
    const float z = transform()->localScale().z;
    const float span = 1 - look_.hiddenScaleZ;
    // A hidden value of 1 or more leaves no range to divide by, so the weather is simply on or off
    // at z = 1. Otherwise, with a hidden value of 0.2, z = 0.6 gives 0.4 / 0.8 = 0.5.
    if (span <= 0) return z >= 1 ? 1.0f : 0.0f;
    return std::clamp((z - look_.hiddenScaleZ) / span, 0.0f, 1.0f);
}

int WeatherGenerator::VisibleParticles() const {
    int n = 0;
    for (const Particle& p : particles_)
        if (const engine::SpriteRenderer* view = p.view.Get(); view && view->gameObject()->activeSelf()) ++n;
    return n;
}

void WeatherGenerator::LateUpdate() {
    const float intensity = Intensity();
    const bool show = intensity > 0;
    // Children are switched only on a change. Because shown_ starts true, a generator that begins
    // hidden turns them off in its first LateUpdate.
    if (show != shown_) {
        shown_ = show;
        if (engine::SpriteRenderer* veil = veil_.Get()) veil->gameObject()->SetActive(show);
        for (Particle& p : particles_)
            if (engine::SpriteRenderer* view = p.view.Get()) view->gameObject()->SetActive(show);
    }
    if (!show) return;
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) return;

    // Over the view of the board camera, whatever it pans or zooms to.
    const engine::Vector3 eye = camera->transform()->position();
    const engine::Vector3 scale = transform()->localScale();
    transform()->SetPosition({eye.x, eye.y, transform()->position().z});
    // The orthographic size is half the view's height: a size of 5 gives 2 * 5 * 1.15 = 11.5 world
    // units.
    const float height = 2 * camera->orthographicSize() * kMargin;
    const float width = height * camera->aspect();
    const float dt = engine::Time::deltaTime();
    time_ += dt;

    if (engine::SpriteRenderer* veil = veil_.Get()) {
        engine::Color c = look_.veilColor;
        c.a *= intensity;
        veil->SetColor(c);
        const float w = std::max(0.001f, look_.veil->worldWidth()),
                    h = std::max(0.001f, look_.veil->worldHeight());
        veil->transform()->SetLocalScale({width / w, height / h, 1});
        veil->transform()->SetLocalPosition({0, 0, 0});
    }
    engine::Color tint = look_.particleColor;
    tint.a *= intensity;
    // The root's scale multiplies local positions, so dividing by it keeps the offsets in world
    // units. A zero scale counts as 1 to avoid dividing by zero.
    const float sx = scale.x != 0 ? scale.x : 1, sy = scale.y != 0 ? scale.y : 1;
    for (Particle& p : particles_) {
        engine::SpriteRenderer* view = p.view.Get();
        if (view == nullptr) continue;
        // Dividing by the view's size turns world units into fractions, so the fall keeps its
        // world speed at any zoom.
        p.at.y -= look_.fallSpeed * p.speed * dt / height;
        p.at.x += look_.drift * dt / width;
        if (p.at.y < 0) {
            // A particle leaving at the bottom returns at the top in a new column, so the pattern
            // does not visibly repeat.
            p.at.y += 1;
            p.at.x = NextUnit();
        }
        // Wraps sideways drift in both directions: -0.1 becomes 0.9 and 1.1 becomes 0.1.
        p.at.x -= std::floor(p.at.x);
        const float swing = look_.sway * std::sin(time_ * 2 + p.phase);
        view->transform()->SetLocalPosition(
            {((p.at.x - 0.5f) * width + swing) / sx, (p.at.y - 0.5f) * height / sy, 0});
        view->SetColor(tint);
    }
}
