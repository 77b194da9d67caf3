#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "engine/app/CommandLine.h"
#include "engine/app/ScriptHost.h"

namespace engine {
class Backend;
class World;
class RenderSystem;
class EventSystem;
class InputScriptRunner;
class ScriptedDialogService;
class SimulatedClock;
}  // namespace engine

namespace tessaline {

// The desktop app: picks the backend, opens the first scene and runs frames until asked to stop.
class App : public engine::ScriptHost {
  public:
    explicit App(engine::AppOptions options);
    ~App() override;

    // The process exit code: 0 after a normal quit, 1 when the platform fails, 2 for a bad input script,
    // 3 when a script command cannot be carried out, 4 when the persistent folder cannot be written; a signal
    // whose quit cannot end in time ends the process with 128 + its number.
    int Run();

    // Input script actions.
    void PointerDown(float x, float y) override;
    void PointerMove(float x, float y) override;
    void PointerUp(float x, float y) override;
    void Wheel(float x, float y, float steps) override;
    void BackKey() override;
    void Pause() override;
    void Resume() override;
    void QueueAnswer(bool ok) override;
    void Screenshot(const std::string& path) override;
    [[nodiscard]] bool TryGetUiCentre(const std::string& name, float& x, float& y, std::string& why) override;
    [[nodiscard]] bool TryGetCellCentre(int cellX, int cellY, float& x, float& y) override;

  private:
    void PumpPlatform();
    // The application pause, and the preferences written, as when a phone sends the app away.
    void PauseApp();
    // Back from the pause, through the components' resume handlers.
    void ResumeApp();
    void Shutdown();

    engine::AppOptions options_;
    std::unique_ptr<engine::Backend> backend_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::RenderSystem> render_;
    std::unique_ptr<engine::EventSystem> events_;
    std::unique_ptr<engine::InputScriptRunner> script_;
    // A headless run's clock; a window reads the system clock.
    std::unique_ptr<engine::SimulatedClock> clock_;
    engine::ScriptedDialogService* dialogs_ = nullptr;  // owned by the service registry
    bool quit_ = false;
    std::chrono::steady_clock::time_point pausedAt_{};
};

}  // namespace tessaline
