/*
 * Plays a list of script commands against a ScriptHost, one Tick per frame. Tick waits out a
 * command's delay and calls StartCommand; commands that finish at once let the next one run in the
 * same Tick, while taps and drags stay active and are advanced by Continue on later Ticks. index_
 * and waited_ hold the place in the script, step_ and pressed_ the progress of the current
 * command. The first failure stops play for good, since Tick then returns at once.
 */
#include "engine/app/InputScriptRunner.h"

#include <fmt/format.h>

#include "engine/app/ScriptHost.h"
#include "engine/core/Log.h"

namespace engine {

// The host is held by reference and must outlive the runner. commands_ is not changed afterwards,
// so references to its elements stay valid during a Tick.
InputScriptRunner::InputScriptRunner(std::vector<ScriptCommand> commands, ScriptHost& host)
    : commands_(std::move(commands)), host_(host) {}

// The text is never empty because of its prefix, which is what makes Failed() true. index_ stays
// on the failing command, so Finished() remains false after a failure.
void InputScriptRunner::Fail(const ScriptCommand& cmd, const std::string& what) {
    failure_ = fmt::format("input script line {}: {}", cmd.line, what);
    Log::Error(failure_);
    active_ = false;
}

void InputScriptRunner::Tick() {
    if (Failed()) return;
    if (active_) {
        // False means either that the command needs more frames or that it failed; in the second
        // case Fail has already cleared active_.
        if (!Continue()) return;
        active_ = false;
        ++index_;
        waited_ = 0;
    }
    while (index_ < commands_.size() && !Failed()) {
        const ScriptCommand& cmd = commands_[index_];
        // The Tick that ends a command counts as the first waiting one. With delay 3, waited_
        // reaches 1 in that Tick and 3 two Ticks later, so the next command starts exactly three
        // Ticks after the end.
        if (waited_ < cmd.delay) {
            ++waited_;
            return;
        }
        // Must precede StartCommand, which may set pressed_ and, for tap-ui, already calls
        // Continue.
        step_ = 0;
        pressed_ = false;
        if (!StartCommand(cmd)) {
            // StartCommand returns false both for a command that goes on and for one that failed;
            // only the first may become active.
            active_ = !Failed();
            return;
        }
        ++index_;
        waited_ = 0;
    }
}

// False when the command goes on in later frames.
bool InputScriptRunner::StartCommand(const ScriptCommand& cmd) {
    switch (cmd.kind) {
        case ScriptCommandKind::Down:
            host_.PointerDown(cmd.x, cmd.y);
            return true;
        case ScriptCommandKind::Move:
            host_.PointerMove(cmd.x, cmd.y);
            return true;
        case ScriptCommandKind::Up:
            host_.PointerUp(cmd.x, cmd.y);
            return true;
        case ScriptCommandKind::Wheel:
            host_.Wheel(cmd.x, cmd.y, cmd.steps);
            return true;
        case ScriptCommandKind::Key:
            // The parser admits no key but "escape", so the name is not consulted; a further key
            // in its table needs a distinction here.
            host_.BackKey();
            return true;
        case ScriptCommandKind::Pause:
            host_.Pause();
            return true;
        case ScriptCommandKind::Resume:
            host_.Resume();
            return true;
        case ScriptCommandKind::Answer:
            host_.QueueAnswer(cmd.ok);
            return true;
        case ScriptCommandKind::Screenshot:
            host_.Screenshot(cmd.text);
            return true;
        case ScriptCommandKind::Tap:
            ax_ = cmd.x;
            ay_ = cmd.y;
            host_.PointerDown(ax_, ay_);
            pressed_ = true;
            return false;
        case ScriptCommandKind::TapUi:
            // The first search happens in the starting Tick, so an object that is already there is
            // pressed without delay.
            return Continue();
        case ScriptCommandKind::TapCell:
            if (!host_.TryGetCellCentre(cmd.cellX, cmd.cellY, ax_, ay_)) {
                Fail(cmd, fmt::format("tap-cell: no board is present or cell ({}, {}) is not on it on screen",
                                      cmd.cellX, cmd.cellY));
                return false;
            }
            host_.PointerDown(ax_, ay_);
            pressed_ = true;
            return false;
        case ScriptCommandKind::DragCell:
            // Both ends are resolved before the press, so a bad target cell leaves no pointer held
            // down. The positions are not looked up again during the drag.
            if (!host_.TryGetCellCentre(cmd.cellX, cmd.cellY, ax_, ay_) ||
                !host_.TryGetCellCentre(cmd.cellX2, cmd.cellY2, bx_, by_)) {
                Fail(cmd,
                     fmt::format(
                         "drag-cell: no board is present or cell ({}, {}) or ({}, {}) is not on it on screen",
                         cmd.cellX, cmd.cellY, cmd.cellX2, cmd.cellY2));
                return false;
            }
            host_.PointerDown(ax_, ay_);
            pressed_ = true;
            return false;
    }
    return true;
}

bool InputScriptRunner::Continue() {
    const ScriptCommand& cmd = commands_[index_];
    ++step_;
    switch (cmd.kind) {
        case ScriptCommandKind::TapUi:
            if (!pressed_) {
                if (host_.TryGetUiCentre(cmd.text, ax_, ay_, why_)) {
                    host_.PointerDown(ax_, ay_);
                    pressed_ = true;
                    // Restarts the count so that the hold is measured from the press, not from the
                    // start of the search.
                    step_ = 0;
                    return false;
                }
                // The first search has step_ 1, so the object is sought in 601 Ticks, and the
                // command fails 600 frames after it started.
                if (step_ <= kTapUiWaitFrames) return false;
                if (why_.empty())
                    Fail(cmd, fmt::format("tap-ui: no active UI object named \"{}\" within {} frames",
                                          cmd.text, kTapUiWaitFrames));
                else
                    Fail(cmd, fmt::format("tap-ui: \"{}\" cannot be tapped within {} frames: {}", cmd.text,
                                          kTapUiWaitFrames, why_));
                return false;
            }
            [[fallthrough]];
        case ScriptCommandKind::Tap:
        case ScriptCommandKind::TapCell:
            // The press happened at step_ 0, so with a hold of 2 the release comes two Ticks
            // later.
            if (step_ < kTapHoldFrames) return false;
            host_.PointerUp(ax_, ay_);
            return true;
        case ScriptCommandKind::DragCell: {
            int n = cmd.frames;
            // With n = 4 the pointer moves to 1/4, 2/4, 3/4 and all of the way at steps 1 to 4 and
            // is released at step 5. step_ is at least 1 here, so n = 0 never reaches the
            // division.
            if (step_ <= n) {
                float t = static_cast<float>(step_) / static_cast<float>(n);
                host_.PointerMove(ax_ + (bx_ - ax_) * t, ay_ + (by_ - ay_) * t);
                return false;
            }
            // A drag of zero frames still sends one move to the end, and the release follows a
            // Tick later.
            if (n == 0 && step_ == 1) {
                host_.PointerMove(bx_, by_);
                return false;
            }
            host_.PointerUp(bx_, by_);
            return true;
        }
        default:
            return true;
    }
}

}  // namespace engine
