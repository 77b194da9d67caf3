#pragma once

#include <string>
#include <vector>

#include "engine/app/InputScript.h"

namespace engine {

class ScriptHost;

// Plays an input script, one Tick per frame before the frame runs.
class InputScriptRunner {
  public:
    static constexpr int kTapUiWaitFrames = 600;
    static constexpr int kTapHoldFrames = 2;

    InputScriptRunner(std::vector<ScriptCommand> commands, ScriptHost& host);

    void Tick();
    bool Finished() const { return index_ >= commands_.size() && !active_; }
    // Set when a command could not be carried out; the run should stop with this message.
    bool Failed() const { return !failure_.empty(); }
    const std::string& Failure() const { return failure_; }

  private:
    bool StartCommand(const ScriptCommand& cmd);
    bool Continue();  // true once the active command is done
    void Fail(const ScriptCommand& cmd, const std::string& what);

    std::vector<ScriptCommand> commands_;
    ScriptHost& host_;
    size_t index_ = 0;
    int waited_ = 0;
    bool active_ = false;
    int step_ = 0;
    bool pressed_ = false;
    float ax_ = 0, ay_ = 0, bx_ = 0, by_ = 0;
    std::string failure_;
    std::string why_;  // why the last tap-ui target found could not be tapped
};

}  // namespace engine
