#include "engine/backend/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/PngFile.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
struct KeyRow {
    SDL_Keycode sdl;
    KeyCode key;
};
constexpr KeyRow kKeys[] = {
    {SDLK_ESCAPE, KeyCode::Escape},     {SDLK_AC_BACK, KeyCode::Escape},
    {SDLK_RETURN, KeyCode::Return},     {SDLK_KP_ENTER, KeyCode::Return},
    {SDLK_SPACE, KeyCode::Space},       {SDLK_BACKSPACE, KeyCode::Backspace},
    {SDLK_TAB, KeyCode::Tab},           {SDLK_DELETE, KeyCode::Delete},
    {SDLK_UP, KeyCode::UpArrow},        {SDLK_DOWN, KeyCode::DownArrow},
    {SDLK_LEFT, KeyCode::LeftArrow},    {SDLK_RIGHT, KeyCode::RightArrow},
    {SDLK_LSHIFT, KeyCode::LeftShift},  {SDLK_RSHIFT, KeyCode::RightShift},
    {SDLK_LCTRL, KeyCode::LeftControl}, {SDLK_RCTRL, KeyCode::RightControl},
};

KeyCode ToKeyCode(SDL_Keycode sym) {
    for (const auto& row : kKeys)
        if (row.sdl == sym) return row.key;
    if (sym >= SDLK_a && sym <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + static_cast<int>(sym - SDLK_a));
    if (sym >= SDLK_0 && sym <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + static_cast<int>(sym - SDLK_0));
    if (sym >= SDLK_F1 && sym <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + static_cast<int>(sym - SDLK_F1));
    return KeyCode::None;
}
}  // namespace

SdlBackend::~SdlBackend() {
    Close();
}

bool SdlBackend::Start() {
    if (videoStarted_) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(fmt::format("Window: no video: {}", SDL_GetError()));
        return false;
    }
    videoStarted_ = true;
    Log::Info(fmt::format("Window: video driver {}", SDL_GetCurrentVideoDriver()));
    return true;
}

bool SdlBackend::Open(int width, int height) {
    CloseWindow();
    if (!Start()) return false;
    window_ = SDL_CreateWindow("Tessaline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Log::Error(fmt::format("Window: cannot open: {}", SDL_GetError()));
        Close();
        return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        Log::Error(fmt::format("Window: no renderer: {}", SDL_GetError()));
        Close();
        return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_RenderSetLogicalSize(renderer_, width, height);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    width_ = width;
    height_ = height;
    return true;
}

void SdlBackend::CloseWindow() {
    if (renderer_) {
        Texture::ReleaseRenderer(renderer_);
        SDL_DestroyRenderer(renderer_);
    }
    if (window_) SDL_DestroyWindow(window_);
    renderer_ = nullptr;
    window_ = nullptr;
    width_ = height_ = 0;
}

void SdlBackend::Close() {
    CloseWindow();
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    videoStarted_ = false;
}

void SdlBackend::Poll(std::vector<PlatformEvent>& out) {
    if (!window_) return;
    SDL_Event e;
    using T = PlatformEvent::Type;
    while (SDL_PollEvent(&e)) {
        PlatformEvent ev;
        switch (e.type) {
            case SDL_QUIT:
                ev.type = T::Quit;
                out.push_back(ev);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.button != SDL_BUTTON_LEFT) break;
                ev.type = e.type == SDL_MOUSEBUTTONDOWN ? T::PointerDown : T::PointerUp;
                ev.x = static_cast<float>(e.button.x);
                ev.y = static_cast<float>(e.button.y);
                out.push_back(ev);
                break;
            case SDL_MOUSEMOTION:
                ev.type = T::PointerMove;
                ev.x = static_cast<float>(e.motion.x);
                ev.y = static_cast<float>(e.motion.y);
                out.push_back(ev);
                break;
            case SDL_MOUSEWHEEL:
                ev.type = T::Wheel;
                ev.wheel = e.wheel.preciseY;
                out.push_back(ev);
                break;
            case SDL_MULTIGESTURE:
                // Touch coordinates are fractions of the device; the window stands in for it.
                if (e.mgesture.numFingers != 2 || e.mgesture.dDist == 0) break;
                ev.type = T::Pinch;
                ev.pinch =
                    e.mgesture.dDist * std::hypot(static_cast<float>(width_), static_cast<float>(height_));
                ev.x = e.mgesture.x * static_cast<float>(width_);
                ev.y = e.mgesture.y * static_cast<float>(height_);
                out.push_back(ev);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (e.key.repeat) break;
                ev.key = ToKeyCode(e.key.keysym.sym);
                if (ev.key == KeyCode::None) break;
                ev.type = e.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp;
                out.push_back(ev);
                break;
            case SDL_TEXTINPUT:
                ev.type = T::Text;
                ev.text = e.text.text;
                out.push_back(ev);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !minimised_) {
                    minimised_ = true;
                    ev.type = T::Pause;
                    out.push_back(ev);
                } else if ((e.window.event == SDL_WINDOWEVENT_RESTORED ||
                            e.window.event == SDL_WINDOWEVENT_SHOWN) &&
                           minimised_) {
                    minimised_ = false;
                    ev.type = T::Resume;
                    out.push_back(ev);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    ev.type = T::Focus;
                    out.push_back(ev);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    ev.type = T::Blur;
                    out.push_back(ev);
                } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                    ev.type = T::Quit;
                    out.push_back(ev);
                }
                break;
            default:
                break;
        }
    }
}

bool SdlBackend::SaveScreenshot(const std::string& path) {
    if (!renderer_) return false;
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer_, &viewport);
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    int w = static_cast<int>(std::lround(viewport.w * sx));
    int h = static_cast<int>(std::lround(viewport.h * sy));
    SDL_Surface* shot =
        SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) return false;
    bool ok =
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    if (!ok) Log::Error(fmt::format("Screenshot: cannot read the frame: {}", SDL_GetError()));
    if (ok && !PngFile::Write(shot, path)) ok = false;
    SDL_FreeSurface(shot);
    if (ok) Log::Info(fmt::format("Screenshot written to {}", path));
    return ok;
}

void SdlBackend::Present() {
    if (renderer_) SDL_RenderPresent(renderer_);
}

}  // namespace engine
