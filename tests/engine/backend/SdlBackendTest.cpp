/*
 * Feeds hand-made SDL events through the real SDL queue and checks what SdlBackend::Poll makes of
 * them. Small builders fill in the fields a kind of event needs and leave the rest zero. The test
 * then pushes the table's events one at a time, polls after each, and expects either exactly one
 * platform event or none. One backend serves the whole table, so its minimised state carries over
 * from row to row.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "engine/backend/sdl/SdlBackend.h"

namespace {

using engine::KeyCode;
using engine::PlatformEvent;
using Type = PlatformEvent::Type;

SDL_Event Button(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event Motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// The whole-number field loses the fraction, 1.5 becoming 1, so the row that expects 1.5 passes
// only if the precise field is read.
SDL_Event Wheel(float y) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = static_cast<Sint32>(y);
    e.wheel.preciseY = y;
    return e;
}

// dDist is the change in finger distance as a fraction, positive when the fingers part.
SDL_Event Pinch(int fingers, float dDist, float x, float y) {
    SDL_Event e{};
    e.type = SDL_MULTIGESTURE;
    e.mgesture.numFingers = static_cast<Uint16>(fingers);
    e.mgesture.dDist = dDist;
    e.mgesture.x = x;
    e.mgesture.y = y;
    return e;
}

// SDL marks the presses it repeats for a held key with a non-zero repeat field.
SDL_Event Key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event Window(SDL_WindowEventID what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

SDL_Event Quit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    return e;
}

// What the window turns each platform event into, row by row; the rows run in order on one window, so the
// minimise rows see the state left by the ones before.
TEST(SdlBackendTest, TranslatesPlatformEvents) {
    engine::SdlBackend backend;
    // A machine without a usable display skips the test instead of failing it.
    if (!backend.Open(540, 960)) GTEST_SKIP() << "no video driver";
    std::vector<PlatformEvent> out;
    // These would otherwise be counted with the first row's result.
    backend.Poll(out);  // whatever opening the window queued

    struct Row {
        const char* name;
        SDL_Event event;
        // Empty means the event must produce nothing.
        std::optional<Type> type;
        KeyCode key = KeyCode::None;
        // Fields a row leaves out are still compared, so a key event must come with zero position,
        // wheel and pinch.
        float x = 0, y = 0, wheel = 0, pinch = 0;
    };
    // The window's diagonal, about 1101.5 pixels, scales the pinch: 0.1 gives about 110.1. The
    // position scales by side: (0.5, 0.25) becomes (270, 240).
    const float diagonal = std::hypot(540.0f, 960.0f);
    const Row rows[] = {
        {"left press", Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20), Type::PointerDown, KeyCode::None,
         10, 20},
        {"right press is not pointer 0", Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5), std::nullopt},
        {"move", Motion(30, 40), Type::PointerMove, KeyCode::None, 30, 40},
        {"left release", Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 31, 41), Type::PointerUp, KeyCode::None,
         31, 41},
        {"wheel", Wheel(1.5f), Type::Wheel, KeyCode::None, 0, 0, 1.5f},
        // Gesture coordinates are fractions of the touch device: the window's pixels stand in for it.
        {"two fingers apart", Pinch(2, 0.1f, 0.5f, 0.25f), Type::Pinch, KeyCode::None, 270, 240, 0,
         0.1f * diagonal},
        {"two fingers together", Pinch(2, -0.05f, 0, 1), Type::Pinch, KeyCode::None, 0, 960, 0,
         -0.05f * diagonal},
        {"a three-finger gesture is not a pinch", Pinch(3, 0.1f, 0.5f, 0.5f), std::nullopt},
        {"a two-finger turn without a pinch", Pinch(2, 0, 0.5f, 0.5f), std::nullopt},
        {"escape is the back key", Key(SDL_KEYDOWN, SDLK_ESCAPE), Type::KeyDown, KeyCode::Escape},
        {"the system back key too", Key(SDL_KEYUP, SDLK_AC_BACK), Type::KeyUp, KeyCode::Escape},
        {"letters", Key(SDL_KEYDOWN, SDLK_q), Type::KeyDown, KeyCode::Q},
        {"key repeat is dropped", Key(SDL_KEYDOWN, SDLK_ESCAPE, true), std::nullopt},
        {"unmapped key is dropped", Key(SDL_KEYDOWN, SDLK_CAPSLOCK), std::nullopt},
        {"restore while not minimised", Window(SDL_WINDOWEVENT_RESTORED), std::nullopt},
        {"minimise pauses", Window(SDL_WINDOWEVENT_MINIMIZED), Type::Pause},
        {"a second minimise says nothing", Window(SDL_WINDOWEVENT_MINIMIZED), std::nullopt},
        {"restore resumes", Window(SDL_WINDOWEVENT_RESTORED), Type::Resume},
        {"a second restore says nothing", Window(SDL_WINDOWEVENT_RESTORED), std::nullopt},
        {"minimise again", Window(SDL_WINDOWEVENT_MINIMIZED), Type::Pause},
        {"shown also resumes", Window(SDL_WINDOWEVENT_SHOWN), Type::Resume},
        {"focus lost", Window(SDL_WINDOWEVENT_FOCUS_LOST), Type::Blur},
        {"focus gained", Window(SDL_WINDOWEVENT_FOCUS_GAINED), Type::Focus},
        {"closing the window quits", Window(SDL_WINDOWEVENT_CLOSE), Type::Quit},
        {"quit", Quit(), Type::Quit},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A copy, since the row is const and the window id is still to be filled in.
        SDL_Event e = row.event;
        // The id exists only once the window is open, so the builders cannot set it. Wheel,
        // gesture and key events go without one.
        if (e.type == SDL_WINDOWEVENT) e.window.windowID = SDL_GetWindowID(backend.Window());
        if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP)
            e.button.windowID = SDL_GetWindowID(backend.Window());
        if (e.type == SDL_MOUSEMOTION) e.motion.windowID = SDL_GetWindowID(backend.Window());
        // SDL returns 1 when the event was queued, 0 when a filter dropped it and a negative
        // number on error.
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        out.clear();
        backend.Poll(out);
        if (!row.type) {
            EXPECT_TRUE(out.empty());
            // Nothing to compare in a row that expects no event.
            continue;
        }
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].type, *row.type);
        EXPECT_EQ(out[0].key, row.key);
        EXPECT_FLOAT_EQ(out[0].x, row.x);
        EXPECT_FLOAT_EQ(out[0].y, row.y);
        EXPECT_FLOAT_EQ(out[0].wheel, row.wheel);
        // The product may be rounded in a different order, so this allows a small absolute error.
        EXPECT_NEAR(out[0].pinch, row.pinch, 1e-3);
    }
}

}  // namespace
