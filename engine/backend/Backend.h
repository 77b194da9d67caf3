#pragma once

#include <string>
#include <vector>

#include "engine/input/KeyCode.h"

struct SDL_Renderer;

namespace engine {

// What the platform reports between frames, in logical pixels (origin top-left).
struct PlatformEvent {
    enum class Type {
        PointerDown,
        PointerMove,
        PointerUp,
        KeyDown,
        KeyUp,
        Text,
        Wheel,
        Pinch,
        Quit,
        Pause,
        Resume,
        Focus,
        Blur
    };
    Type type = Type::Quit;
    float x = 0, y = 0;
    float wheel = 0;
    float pinch = 0;  // change of the two-finger distance in pixels; x, y is the fingers' midpoint
    KeyCode key = KeyCode::None;  // Escape is the back key
    std::string text;             // typed text (UTF-8)
};

// A place to draw frames: a window or a surface in memory.
class Backend {
  public:
    virtual ~Backend() = default;

    // What must run before any other thread of the game starts (a window's video system may start helper
    // processes, and a process forked while another thread allocates can hang); Open does it where not done.
    virtual bool Start() { return true; }
    // The logical size is what the game draws at; a window scales it with black bars.
    virtual bool Open(int width, int height) = 0;
    virtual void Close() = 0;
    virtual void Poll(std::vector<PlatformEvent>& out) = 0;
    virtual SDL_Renderer* Renderer() = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Writes what was drawn since the last present as PNG; call before Present.
    virtual bool SaveScreenshot(const std::string& path) = 0;
    virtual void Present() = 0;
    virtual bool IsHeadless() const = 0;
};

}  // namespace engine
