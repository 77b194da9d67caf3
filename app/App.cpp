#include "App.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "StartScene.h"
#include "engine/app/AppHooks.h"
#include "engine/app/InputScript.h"
#include "engine/app/InputScriptRunner.h"
#include "engine/app/RunStatus.h"
#include "engine/app/SceneDump.h"
#include "engine/app/SignalWatchdog.h"
#include "engine/app/UiTapTarget.h"
#include "engine/audio/AudioSystem.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SimulatedClock.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextRaster.h"
#include "engine/render/Texture.h"
#include "engine/services/DeviceInfo.h"
#include "engine/services/EngineLifetime.h"
#include "engine/services/LocalTicks.h"
#include "engine/services/NotificationService.h"
#include "engine/services/OverlayToastService.h"
#include "engine/services/ScriptedDialogService.h"
#include "engine/services/SdlDialogService.h"
#include "engine/services/Services.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Preferences.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"

namespace tessaline {

using namespace engine;

namespace {

constexpr double kFixedStep = 1.0 / 60.0;

// Toasts: a dark rounded band near the bottom with the text.
void DrawToast(Painter& painter, int width, int height) {
    std::string text;
    if (!Services::Toast().TryGetCurrent(text) || text.empty()) return;
    int size = std::max(12, height / 40);
    int textW = 0, textH = 0;
    TextRaster::Instance().Measure(text, size, textW, textH);
    auto tex =
        TextRaster::Instance().Render(text, size, std::min(textW + 1, width * 8 / 10), TextLineAlign::Center);
    if (!tex) return;
    float w = static_cast<float>(tex->Width()), h = static_cast<float>(tex->Height());
    float x = (width - w) * 0.5f, y = height * 0.93f - h * 0.5f;
    painter.FillRect({x - size, y - size * 0.5f, w + 2.0f * size, h + size}, {20, 20, 20, 200});
    painter.DrawTexture(*tex, {std::round(x), std::round(y), w, h}, {255, 255, 255, 255});
}

}  // namespace

App::App(AppOptions options) : options_(std::move(options)) {}

App::~App() {
    Shutdown();
}

void App::Shutdown() {
    script_.reset();
    if (dialogs_) Services::SetDialogs(nullptr);
    dialogs_ = nullptr;
    events_.reset();
    render_.reset();
    world_.reset();
    EngineLifetime::EndAll();
    Services::ResetAll();
    clock_.reset();
    if (backend_) backend_->Close();
    backend_.reset();
    IMG_Quit();
    SDL_Quit();
}

int App::Run() {
    RunStatus::Clear();
    // Every "now" of a headless run, or of a window run given a start time, is that start plus the frames it
    // has simulated; such a run steps fixed frames, so that it replays whatever the machine's speed.
    if (options_.headless || options_.hasClock)
        clock_ = std::make_unique<SimulatedClock>(options_.hasClock ? options_.clockUtcTicks
                                                                    : Clock::SystemUtcNowTicks());
    if (!options_.dataDir.empty()) Paths::SetPersistentFolder(options_.dataDir);
    if (!options_.assets.empty()) Paths::SetPackagedFolder(options_.assets);

    // The window's video system first, before any other thread runs: it may fork helper processes.
    if (options_.headless)
        backend_ = std::make_unique<HeadlessBackend>();
    else
        backend_ = std::make_unique<SdlBackend>();
    const bool started = backend_->Start();

    // Nothing is played that could not be saved. The check (a write made durable, slow on a busy disk) runs
    // while the window opens; nothing is read or written in the folder before its answer.
    const std::string folder =
        options_.dataDir.empty() ? Paths::DefaultPersistentFolder() : std::string(options_.dataDir);
    std::future<std::string> writable = std::async(std::launch::async, [folder] {
        std::string why;
        if (!Paths::CheckWritable(folder, why)) return why.empty() ? std::string("unknown") : why;
        AtomicFile::RemoveLeftoverTemporaries(Paths::PersistentFolder());
        return std::string();
    });
    auto unwritable = [&writable, &folder] {
        const std::string why = writable.valid() ? writable.get() : std::string();
        if (why.empty()) return false;
        Log::Error(
            fmt::format("Cannot start: the persistent folder \"{}\" cannot be written ({}); choose another "
                        "with --data-dir",
                        folder, why));
        return true;
    };

    std::vector<ScriptCommand> commands;
    if (!options_.input.empty()) {
        std::string error;
        if (!InputScript::Load(options_.input, commands, error)) {
            if (unwritable()) return 4;
            Log::Error(error);
            return 2;
        }
    }

    SignalWatchdog watchdog;
    IMG_Init(IMG_INIT_PNG);

    const bool opened = started && backend_->Open(options_.width, options_.height);
    if (unwritable()) return 4;
    if (!opened) {
        Log::Error(options_.headless ? "Cannot start the headless renderer"
                                     : "Cannot open the window (try --headless where there is no display)");
        return 1;
    }

    world_ = std::make_unique<World>();
    TweenManager::AttachTo(*world_);
    // Toasts last by the game's unscaled clock, so headless runs see them for the same frames every time.
    Services::SetToast(std::make_unique<OverlayToastService>([] { return Time::unscaledTimeAsDouble(); }));
    // Runs with a script or without a window answer dialogs from the script (OK when none is queued).
    if (options_.headless || !options_.input.empty()) {
        auto scripted = std::make_unique<ScriptedDialogService>();
        dialogs_ = scripted.get();
        Services::SetDialogs(std::move(scripted));
    } else {
        auto desktop = std::make_unique<SdlDialogService>();
        desktop->SetWindow(static_cast<SdlBackend*>(backend_.get())->Window());
        Services::SetDialogs(std::move(desktop));
    }
    if (options_.hasSeed) Random::InitState(options_.seed);
    Input::SetScreenSize(backend_->Width(), backend_->Height());
    Services::Device().SetScreenSize(backend_->Width(), backend_->Height());
    render_ = std::make_unique<RenderSystem>(*world_, *backend_);
    events_ = std::make_unique<EventSystem>(*world_);
    int w = backend_->Width(), h = backend_->Height();
    render_->SetOverlay([w, h](Painter& p) { DrawToast(p, w, h); });
    if (!options_.input.empty()) script_ = std::make_unique<InputScriptRunner>(std::move(commands), *this);

    if (options_.hasNotification)
        Services::Notifications().SetLaunchedFromNotification(options_.fromNotification);
    if (int id = 0; Services::Notifications().TryGetLaunchedNotificationId(id))
        Log::Info(fmt::format("Opened from notification {}", id));
    AppHooks::GameStart start;
    if (AppHooks::TryGetGameStart(start)) {
        start(options_);
    } else {
        StartScene::Register();
        SceneManager::LoadScene(StartScene::kName);
    }
    // A game that refused to start has written nothing and plays nothing.
    if (RunStatus::Code() != 0) return RunStatus::Code();
    Log::Info(fmt::format("Tessaline started ({}, {}x{}, local time {})",
                          options_.headless ? "headless" : "window", w, h,
                          LocalTicks::Format(Clock::NowTicks())));

    int exitCode = 0;
    int frame = 0;
    auto last = std::chrono::steady_clock::now();
    while (!quit_ && !SignalWatchdog::Signalled() && !world_->quitRequested()) {
        PumpPlatform();
        if (quit_) break;
        if (script_) {
            script_->Tick();
            if (script_->Failed()) {
                Log::Error("Stopping: " + script_->Failure());
                exitCode = 3;
                break;
            }
        }
        double dt = kFixedStep;
        auto now = std::chrono::steady_clock::now();
        if (!clock_) dt = std::chrono::duration<double>(now - last).count();
        last = now;
        // A paused app runs no frame: no world step, timer or routine; the platform and the script go on.
        const bool paused = world_->paused();
        if (!paused) {
            world_->Step(dt);
            if (clock_) clock_->Advance(dt);
        }
        ++frame;
        if (options_.frames >= 0 && frame >= options_.frames) break;
        // A headless run with a script and no frame count ends with the script.
        if (options_.headless && options_.frames < 0 && script_ && script_->Finished()) break;
        if (!paused) backend_->Present();
        if (!options_.headless) {
            auto spent = std::chrono::steady_clock::now() - last;
            auto budget = std::chrono::duration<double>(kFixedStep);
            if (spent < budget) std::this_thread::sleep_for(budget - spent);
        }
    }
    watchdog.Acknowledge();
    if (SignalWatchdog::Signalled()) Log::Info("Signal received, quitting");

    // The last frame for the screenshot, then pause and quit like a phone app sent away.
    if (!options_.screenshot.empty()) {
        render_->DrawFrame();
        if (!backend_->SaveScreenshot(options_.screenshot) && exitCode == 0) exitCode = 1;
    }
    PauseApp();
    world_->Quit();
    Preferences::Instance().Save();
    if (!options_.dumpScene.empty() && !SceneDump::Write(options_.dumpScene) && exitCode == 0) exitCode = 1;
    if (exitCode == 0) exitCode = RunStatus::Code();
    watchdog.StandDown();
    Log::Info(fmt::format("Tessaline quit after {} frames", frame));
    Shutdown();
    return exitCode;
}

void App::PumpPlatform() {
    std::vector<PlatformEvent> events;
    backend_->Poll(events);
    using T = PlatformEvent::Type;
    for (const PlatformEvent& e : events) {
        switch (e.type) {
            case T::PointerDown:
                Input::InjectPointerDown({e.x, e.y});
                break;
            case T::PointerMove:
                Input::InjectPointerMove({e.x, e.y});
                break;
            case T::PointerUp:
                Input::InjectPointerUp({e.x, e.y});
                break;
            case T::KeyDown:
                Input::InjectKey(e.key, true);
                break;
            case T::KeyUp:
                Input::InjectKey(e.key, false);
                break;
            case T::Text:
                if (events_) events_->SubmitText(e.text);
                break;
            case T::Wheel:
                Input::InjectWheel({0, e.wheel});
                break;
            case T::Pinch:
                Input::InjectPinch(e.pinch, {e.x, e.y});
                break;
            case T::Quit:
                quit_ = true;
                break;
            case T::Pause:
                PauseApp();
                break;
            case T::Resume:
                ResumeApp();
                break;
            case T::Focus:
                world_->SetFocus(true);
                break;
            case T::Blur:
                world_->SetFocus(false);
                break;
        }
    }
}

void App::PointerDown(float x, float y) {
    Input::InjectPointerDown({x, y});
}
void App::PointerMove(float x, float y) {
    Input::InjectPointerMove({x, y});
}
void App::PointerUp(float x, float y) {
    Input::InjectPointerUp({x, y});
}
void App::Wheel(float x, float y, float steps) {
    Input::InjectPointerMove({x, y});
    Input::InjectWheel({0, steps});
}

void App::BackKey() {
    Input::InjectKey(KeyCode::Escape, true);
    Input::InjectKey(KeyCode::Escape, false);
}

void App::Pause() {
    PauseApp();
}

void App::PauseApp() {
    if (!world_->paused()) pausedAt_ = std::chrono::steady_clock::now();
    world_->SetPaused(true);
    Preferences::Instance().Save();
}

void App::ResumeApp() {
    if (!world_->paused()) return;
    // In a window the time away is real time the resume handlers see; a headless run simulates none.
    if (!options_.headless)
        world_->AddRealtime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - pausedAt_).count());
    world_->SetPaused(false);
}

void App::Resume() {
    ResumeApp();
}

void App::QueueAnswer(bool ok) {
    if (dialogs_) dialogs_->QueueAnswer(ok ? DialogAnswer::Ok : DialogAnswer::Cancel);
}

// The frame as it stands: the input of the commands after this one on the same frame is not in it yet.
void App::Screenshot(const std::string& path) {
    render_->DrawFrame();
    backend_->SaveScreenshot(path);
}

bool App::TryGetUiCentre(const std::string& name, float& x, float& y, std::string& why) {
    Vector2 window;
    if (!UiTapTarget::Find(name, window, why)) return false;
    x = window.x;
    y = window.y;
    return true;
}

bool App::TryGetCellCentre(int cellX, int cellY, float& x, float& y) {
    return AppHooks::TryGetCellCentre(cellX, cellY, x, y);
}

}  // namespace tessaline
